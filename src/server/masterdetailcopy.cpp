#include "server/masterdetailcopy.h"

#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/formattabargs.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"

#include <memory>
#include <optional>

namespace {

// Trims blanks, tabs and line breaks around a name of a detail level.
QString trimmedLevelNames(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

MasterDetailCopy::MasterDetailCopy(TdmBaseDataSnap &module)
    : m_module(module)
{
}


MasterDetailCopy::RecordKey::RecordKey(const QString &keyFields)
    : m_names(SplitNameList(QString(keyFields).replace(u';', u',')))
    , m_indexFields(m_names.join(u';'))
{
}

bool MasterDetailCopy::CheckAddRecord(DataSet &target, const DataSet &source, bool force, const QString &keyFields,
                                     const ParseStr *excludeFields, const QString &prefix, bool nullsAsEmpty,
                                     std::vector<int> *fieldMap, const AddRecordHandler &addRecord)
{
    RecordKey key(keyFields);
    return CheckAddRecord(target, source, force, key, excludeFields, prefix, nullsAsEmpty, fieldMap, addRecord);
}

bool MasterDetailCopy::CheckAddRecord(DataSet &target, const DataSet &source, bool force, RecordKey &key,
                                     const ParseStr *excludeFields, const QString &prefix, bool nullsAsEmpty,
                                     std::vector<int> *fieldMap, const AddRecordHandler &addRecord)
{
    if (key.m_source != &source) {
        // A nested level's column NAME comes as PREFIX_NAME, the prefix possibly shortened (as the copy reads it).
        key.m_sourceFields.clear();
        for (const QString &name : key.m_names) {
            const Field *found = nullptr;
            for (QString head = prefix; !head.isEmpty() && !found; head.chop(1))
                found = source.findField(head + u'_' + name);
            key.m_sourceFields.push_back(found ? found : &source.fieldByName(name));
        }
        key.m_source = &source;
    }
    QVariantList &values = key.m_values;
    values.clear();
    bool search = false;
    for (const Field *field : key.m_sourceFields) {
        if (field->isNull()) {
            values << (force && isTextType(field->dataType()) ? QVariant(QString()) : QVariant());
        } else {
            values << field->value();
            search = true;
        }
        if (force)
            search = true;
    }
    if (!search)
        return false;
    if (key.m_foundIn == &target && !key.m_found.isNull() && values == key.m_foundValues && target.bookmark() == key.m_found)
        return true;
    bool found = false;
    try {
        found = !target.indexFieldNames().isEmpty() || !target.indexName().isEmpty()
            ? target.findKey(values)
            : target.locate(key.m_indexFields, values);
    } catch (const std::exception &error) {
        QStringList shown;
        for (const QVariant &value : values)
            shown << value.toString();
        m_module.LogDebug(m_module.ClassName()
                     + FormatTabArgs(QStringLiteral(".CheckAddRecord: Error setting Target Lookup Key, "
                                                    "IndexFieldNames=%1, KeyName=%2, KeyValue=%3"),
                                     target.indexFieldNames() + u'\t' + key.m_names.join(u',') + u'\t'
                                         + shown.join(u',')),
                 2);
        throw;
    }
    if (found) {
        key.m_foundIn = &target;
        key.m_found = target.bookmark();
        key.m_foundValues = values;
        return true;
    }
    key.m_foundIn = nullptr;
    if (addRecord)
        return addRecord(source, target);
    const int before = target.recordCount();
    CopyDatasetRecord(source, target, excludeFields, {}, false, nullsAsEmpty, prefix, fieldMap);
    return target.recordCount() > before;
}

void MasterDetailCopy::Process(ServerQuery &query, DataSet &target, const Request &request)
{
    struct Level
    {
        QString nestedField;
        QString keyFields;
        DataSet *cursor = nullptr;
        std::optional<RecordKey> key;
    };
    std::vector<Level> levels;
    levels.push_back({QString(), trimmedLevelNames(request.parentKeyFields), &target, {}});
    for (const QString &detail : request.detailLevels) {
        const qsizetype comma = detail.indexOf(u',');
        Level level;
        level.nestedField = trimmedLevelNames(comma < 0 ? detail : detail.left(comma));
        level.keyFields = comma < 0 ? QString() : trimmedLevelNames(detail.mid(comma + 1));
        levels.push_back(std::move(level));
    }
    // One cursor per nested level, following its parent level's current row; made once the result has rows.
    std::vector<std::unique_ptr<DataSet>> nestedCursors;
    const auto openLevels = [&] {
        DataSet *parent = &target;
        for (size_t i = 1; i < levels.size(); ++i) {
            if (levels[i].nestedField.isEmpty())
                continue;
            auto cursor = std::make_unique<DataSet>();
            cursor->setDataSetField(&parent->fieldByName(levels[i].nestedField));
            levels[i].cursor = cursor.get();
            parent = cursor.get();
            nestedCursors.push_back(std::move(cursor));
        }
        for (Level &level : levels) {
            if (!level.keyFields.isEmpty())
                level.key.emplace(level.keyFields);
            if (level.cursor && !level.keyFields.isEmpty() && level.cursor->indexFieldNames().isEmpty()
                && level.cursor->indexName().isEmpty())
                level.cursor->setIndexFieldNames(QString(level.keyFields).replace(u',', u';'));
        }
    };
    Reuse own;
    Reuse &reuse = request.reuse ? *request.reuse : own;
    if (!reuse.ready || reuse.excludes.size() != levels.size()) {
        reuse.excludes.assign(levels.size(), ParseStr());
        reuse.fieldMaps.assign(levels.size(), {});
        for (size_t i = 0; i < levels.size(); ++i) {
            QString names = request.excludeFields;
            if (qsizetype(i) < request.levelExcludeFields.size())
                names += u',' + request.levelExcludeFields.at(qsizetype(i));
            reuse.excludes[i].Parse(names, u',');
        }
        reuse.ready = true;
    }
    const std::vector<ParseStr> &excludes = reuse.excludes;

    if (!request.sql.isEmpty())
        query.setSql(request.sql);
    m_module.SetQueryParams(query, request.params, request.requireAgency);
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    int rowsRead = 0;
    try {
        OpenRequestQuery(query, request.allowCancel);
        DataSet &rows = query.result();
        if (!rows.isEmpty()) {
            openLevels();
            m_module.LogDebug(m_module.ClassName() + QStringLiteral(".ProcessMasterDetailQuery processing results."), 0);
            const RowWindow window{request.startRow, request.endRow, request.topRows};
            std::vector<std::vector<int>> &fieldMaps = reuse.fieldMaps;
            rowsRead = CopyResultRows(rows, target, window, request.allowCancel, [&](int) {
                for (size_t i = 0; i < levels.size(); ++i) {
                    Level &level = levels[i];
                    if (i > 0 && level.nestedField.isEmpty())
                        continue;
                    const bool levelForce =
                        request.force && i + 1 < levels.size() && !levels[i + 1].nestedField.isEmpty();
                    bool kept = false;
                    if (!level.keyFields.isEmpty()) {
                        kept = CheckAddRecord(*level.cursor, rows, levelForce, *level.key, &excludes[i],
                                              level.nestedField, levelForce, &fieldMaps[i]);
                    } else {
                        const int before = level.cursor->recordCount();
                        CopyDatasetRecord(rows, *level.cursor, &excludes[i], {}, false, levelForce,
                                          level.nestedField, &fieldMaps[i]);
                        kept = level.cursor->recordCount() > before;
                    }
                    if (!kept)
                        break;
                }
                return 0; // progress from the time elapsed
            });
        }
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    m_module.Log().RecordsProcessed(m_module.ClassName(), QLatin1StringView(".ProcessMasterDetailQuery"), rowsRead);
}

void MasterDetailCopy::OpenRequestQuery(ServerQuery &query, bool allowCancel)
{
    if (allowCancel) {
        m_module.LogDebug(QStringLiteral("CanCancel=True"), 0);
        m_module.Progress().RunCancellable(query, false);
    } else {
        query.open(m_module.GetDatabaseDM());
    }
    m_module.LogQueryTime(query);
}

int MasterDetailCopy::CopyResultRows(DataSet &rows, DataSet &target, const RowWindow &window, bool allowCancel,
                                    const std::function<int(int rowNo)> &copyRow)
{
    int rowsRead = 0;
    target.disableControls();
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            ++rowsRead;
            if (window.startRow > 0 && rowsRead < window.startRow)
                continue;
            const int progress = copyRow(rowsRead);
            if (allowCancel)
                m_module.Progress().CheckCancel(progress, false);
            if ((window.endRow > 0 && rowsRead >= window.endRow) || (window.topRows > 0 && rowsRead >= window.topRows))
                break;
        }
    } catch (...) {
        target.enableControls();
        throw;
    }
    target.enableControls();
    return rowsRead;
}
