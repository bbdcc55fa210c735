#include "server/masterdetailcopy.h"

#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/rowappender.h"
#include "data/formattabargs.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"

#include <algorithm>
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

// Whether `cursor` holds a row of `key`, the values of the key fields `keyFields` (a comma or semicolon list):
// searched on the cursor's index, or field by field where it has none.
bool holdsKey(DataSet &cursor, const QString &keyFields, const QVariantList &key)
{
    return !cursor.indexFieldNames().isEmpty() || !cursor.indexName().isEmpty()
        ? cursor.findKey(key)
        : cursor.locate(QString(keyFields).replace(u',', u';'), key);
}

// Gives `cursor` its level's key fields (a comma list) as its index, unless it has one.
void indexByKey(DataSet &cursor, const QString &keyFields)
{
    if (cursor.indexFieldNames().isEmpty() && cursor.indexName().isEmpty())
        cursor.setIndexFieldNames(QString(keyFields).replace(u',', u';'));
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

void MasterDetailCopy::RecordKey::findSourceFields(const DataSet &source, const QString &prefix)
{
    m_sourceFields.clear();
    std::shared_ptr<const FieldDefs> structure;
    if (m_sourceColumns) {
        structure = source.sharedFieldDefs();
        if (*m_sourceColumnsOf == structure && m_sourceColumns->size() == size_t(m_names.size())) {
            for (const int column : *m_sourceColumns)
                m_sourceFields.push_back(&source.fieldOfColumn(column));
            m_source = &source;
            return;
        }
    }
    // A nested level's column NAME comes as PREFIX_NAME, the prefix possibly shortened (as the copy reads it).
    for (const QString &name : m_names) {
        const Field *found = nullptr;
        for (QString head = prefix; !head.isEmpty() && !found; head.chop(1))
            found = source.findField(head + u'_' + name);
        m_sourceFields.push_back(found ? found : &source.fieldByName(name));
    }
    m_source = &source;
    if (m_sourceColumns) {
        m_sourceColumns->clear();
        for (const Field *field : m_sourceFields)
            m_sourceColumns->push_back(field->column());
        *m_sourceColumnsOf = std::move(structure);
    }
}

MasterDetailCopy::NestedCursors::NestedCursors() = default;

MasterDetailCopy::NestedCursors::~NestedCursors()
{
    // A cursor on a nested level of another goes first.
    while (!m_kept.empty())
        m_kept.pop_back();
}

DataSet &MasterDetailCopy::NestedCursors::on(DataSet &parent, const QString &nestedField)
{
    for (const Kept &kept : m_kept) {
        if (kept.parent == &parent && kept.nestedField.compare(nestedField, Qt::CaseInsensitive) == 0)
            return *kept.cursor;
    }
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(nestedField));
    m_kept.push_back({&parent, nestedField, std::move(cursor)});
    return *m_kept.back().cursor;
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
    if (key.m_source != &source)
        key.findSourceFields(source, prefix);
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
        found = holdsKey(target, key.m_indexFields, values);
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
    Reuse own;
    Reuse &reuse = request.reuse ? *request.reuse : own;
    const size_t levelCount = size_t(request.detailLevels.size()) + 1;
    if (!reuse.ready || reuse.excludes.size() != levelCount) {
        reuse.levelNames.clear();
        reuse.levelNames.emplace_back(QString(), trimmedLevelNames(request.parentKeyFields));
        for (const QString &detail : request.detailLevels) {
            const qsizetype comma = detail.indexOf(u',');
            reuse.levelNames.emplace_back(trimmedLevelNames(comma < 0 ? detail : detail.left(comma)),
                                          comma < 0 ? QString() : trimmedLevelNames(detail.mid(comma + 1)));
        }
        reuse.excludes.assign(levelCount, ParseStr());
        reuse.fieldMaps.assign(levelCount, {});
        reuse.keyColumns.assign(levelCount, {});
        reuse.keyColumnsOf.assign(levelCount, {});
        for (size_t i = 0; i < levelCount; ++i) {
            QString names = request.excludeFields;
            if (qsizetype(i) < request.levelExcludeFields.size())
                names += u',' + request.levelExcludeFields.at(qsizetype(i));
            reuse.excludes[i].Parse(names, u',');
        }
        reuse.ready = true;
    }
    std::vector<Level> levels(levelCount);
    for (size_t i = 0; i < levelCount; ++i) {
        levels[i].nestedField = reuse.levelNames[i].first;
        levels[i].keyFields = reuse.levelNames[i].second;
    }
    levels[0].cursor = &target;
    // One cursor per nested level, following its parent level's current row; made once the result has rows.
    NestedCursors ownCursors;
    NestedCursors &cursors = request.cursors ? *request.cursors : ownCursors;
    const auto openLevels = [&] {
        DataSet *parent = &target;
        for (size_t i = 1; i < levels.size(); ++i) {
            if (levels[i].nestedField.isEmpty())
                continue;
            levels[i].cursor = &cursors.on(*parent, levels[i].nestedField);
            parent = levels[i].cursor;
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            Level &level = levels[i];
            if (!level.keyFields.isEmpty()) {
                level.key.emplace(level.keyFields);
                level.key->m_sourceColumns = &reuse.keyColumns[i];
                level.key->m_sourceColumnsOf = &reuse.keyColumnsOf[i];
            }
            if (level.cursor && !level.keyFields.isEmpty())
                indexByKey(*level.cursor, level.keyFields);
        }
    };
    const std::vector<ParseStr> &excludes = reuse.excludes;

    if (!request.sql.isEmpty())
        query.setSql(request.sql);
    m_module.SetQueryParams(query, request.params, request.requireAgency);
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    int rowsRead = 0;
    if (request.parentsLoaded && processStraight(query, target, request, reuse, rowsRead)) {
        m_module.Log().RecordsProcessed(m_module.ClassName(), QLatin1StringView(".ProcessMasterDetailQuery"), rowsRead);
        return;
    }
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

bool MasterDetailCopy::processStraight(ServerQuery &query, DataSet &target, const Request &request, Reuse &reuse,
                                       int &rowsRead)
{
    const size_t last = reuse.levelNames.size() - 1;
    // The last level's map is made by the first run that copies a row.
    if (last < 1 || request.allowCancel || request.force || request.startRow > 0 || request.endRow > 0
        || request.topRows > 0 || reuse.notStraight || reuse.fieldMaps[last].empty() || target.logChanges()
        || target.state() != DataSetState::Browse)
        return false;
    // Plain references, not a structured binding: the lambdas below capture them.
    const QString &lastField = reuse.levelNames[last].first;
    const auto &lastKeys = reuse.levelNames[last].second;
    if (lastField.isEmpty() || !reuse.levelNames[0].first.isEmpty())
        return false;
    // A last level with a key of its own takes one row per key, as its copy does: the result's rows are grouped
    // by that key too, and a key its rows hold already is passed over.
    const bool lastKeyed = !lastKeys.isEmpty();
    const size_t keyedLevels = lastKeyed ? last + 1 : last;
    const std::shared_ptr<const FieldDefs> structure = query.result().sharedFieldDefs();
    if (!structure)
        return false;
    if (reuse.lastLevelCopied.empty()) {
        reuse.lastLevelCopied = CopiedFields(reuse.fieldMaps[last], structure->count());
        if (reuse.lastLevelCopied.empty())
            return false;
    }
    // The keys of the levels above (and the last one's), as their first run found them in the result.
    QStringList keyColumns;
    std::vector<qsizetype> keyCounts;
    const FieldDefs *targetDefs = &target.fieldDefs();
    int nestedColumn = -1;
    for (size_t i = 0; i < keyedLevels; ++i) {
        if (reuse.levelNames[i].second.isEmpty() || (i > 0 && reuse.levelNames[i].first.isEmpty())
            || reuse.keyColumns[i].empty() || reuse.keyColumnsOf[i] != structure)
            return false;
        for (const int column : reuse.keyColumns[i])
            keyColumns << structure->at(column).name;
        keyCounts.push_back(qsizetype(reuse.keyColumns[i].size()));
    }
    for (size_t i = 1; i <= last && targetDefs; ++i) {
        nestedColumn = targetDefs->nameIndex()->find(reuse.levelNames[i].first);
        targetDefs = nestedColumn >= 0 && targetDefs->at(nestedColumn).type == ftDataSet
            ? targetDefs->childDefs(nestedColumn)
            : nullptr;
    }
    if (!targetDefs || reuse.fieldMaps[last].size() != size_t(targetDefs->count()))
        return false;

    // The cursors of the levels above, each made when a row first reaches it, standing on the row found last.
    NestedCursors ownCursors;
    NestedCursors &cursors = request.cursors ? *request.cursors : ownCursors;
    std::vector<DataSet *> parents(last, nullptr);
    const auto nestedCursor = [&](DataSet &parent, size_t level) -> DataSet & {
        DataSet &cursor = cursors.on(parent, reuse.levelNames[level].first);
        indexByKey(cursor, reuse.levelNames[level].second);
        return cursor;
    };
    const auto parentCursor = [&](size_t level) -> DataSet & {
        if (!parents[level])
            parents[level] = level > 0 ? &nestedCursor(*parents[level - 1], level) : &target;
        return *parents[level];
    };
    std::vector<QVariantList> foundKeys(last);
    bool logged = false;
    const auto targetOf = [&](const QVariantList &key, std::optional<RowAppender> &rows) {
        if (!logged) {
            m_module.LogDebug(m_module.ClassName() + QStringLiteral(".ProcessMasterDetailQuery processing results."),
                              0);
            logged = true;
        }
        qsizetype keyStart = 0;
        for (size_t i = 0; i < last; ++i) {
            QVariantList levelKey = key.mid(keyStart, keyCounts[i]);
            keyStart += keyCounts[i];
            DataSet &cursor = parentCursor(i);
            if (levelKey == foundKeys[i])
                continue;
            // The levels below follow another row now.
            for (size_t below = i; below < last; ++below)
                foundKeys[below].clear();
            if (!holdsKey(cursor, reuse.levelNames[i].second, levelKey))
                return false;
            foundKeys[i] = std::move(levelKey);
        }
        DataSet &parent = *parents[last - 1];
        if (lastKeyed) {
            const QVariantList ownKey = key.mid(keyStart, keyCounts[last]);
            // A row without a value for its key is not copied, nor one whose key the rows hold.
            if (std::all_of(ownKey.begin(), ownKey.end(), [](const QVariant &value) { return value.isNull(); })
                || holdsKey(nestedCursor(parent, last), lastKeys, ownKey))
                return false;
        }
        if (!RowAppender::canAppendNested(parent, nestedColumn, reuse.lastLevelCopied))
            throw DataSetError(QStringLiteral("Cannot add a nested row to %1").arg(lastField));
        rows.emplace(parent, nestedColumn, 0);
        return true;
    };
    const auto copied = [&](const FieldDefs &) { return &reuse.lastLevelCopied; };
    try {
        const auto rowsPerKey = lastKeyed ? ServerQuery::RowsPerKey::First : ServerQuery::RowsPerKey::All;
        if (!query.openGroupsInto(m_module.GetDatabaseDM(), keyColumns, *targetDefs, targetOf, copied, rowsPerKey)) {
            reuse.notStraight = true;
            return false;
        }
    } catch (...) {
        query.close();
        throw;
    }
    m_module.LogQueryTime(query);
    rowsRead = int(query.rowsAffected());
    query.close();
    return true;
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
