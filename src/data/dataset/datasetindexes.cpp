#include "data/dataset/dataset.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fieldvalue.h"
#include "data/dataset/rowcomparator.h"
#include "data/dataset/table.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

// The first row shown whose key does not sort before the probes.
int firstNotBefore(const CursorView &view, const Table &table, const RowComparator &key,
                   const std::vector<Column::Probe> &probes)
{
    int high = view.count();
    const quint32 *rows = view.rows();
    // Deleted rows shown after the sorted ones are not in key order (a filter
    // may hide some of them, so count those shown).
    if (view.statusFilter().testFlag(UpdateStatus::Deleted)) {
        while (high > 0 && table.state(rows[high - 1]) == RowState::Deleted)
            --high;
    }
    int low = 0;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (key.compareProbes(table, rows[middle], probes) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

/// The key made last on this thread from a field list, with that text and the name index of the structure
/// it was made on. A key depends on nothing else; held, the name index cannot be freed and another take its
/// address.
struct LastFieldsKey
{
    std::shared_ptr<const FieldNameIndex> names;
    QString fields;
    std::shared_ptr<const RowComparator> key;
};
thread_local LastFieldsKey lastFieldsKey;

} // namespace

std::shared_ptr<const RowComparator> DataSet::compileIndex(const FieldDefs &level,
                                                           const QString &fields,
                                                           const QString &name) const
{
    if (!fields.trimmed().isEmpty()) {
        // A query module sorts each result it reads by the same fields: the key made for them is taken again
        // while the structure names its columns as it did (a changed structure gets a new name index).
        std::shared_ptr<const FieldNameIndex> names = level.nameIndex();
        LastFieldsKey &last = lastFieldsKey;
        if (last.key && last.names == names && last.fields == fields)
            return last.key;
        auto key = std::make_shared<const RowComparator>(level, fields);
        last = {std::move(names), fields, key};
        return key;
    }
    if (name.isEmpty())
        return nullptr;
    const IndexDef *def = m_indexDefs.find(name);
    if (!def)
        throw DataSetError(tr("Index '%1' not found").arg(name));
    return std::make_shared<RowComparator>(level, def->fields, def->options, def->descFields,
                                           def->caseInsFields);
}

void DataSet::applyIndex(const QString &fields, const QString &name)
{
    if (isActive()) {
        checkBrowseMode();
        // Compile before changing anything, so a bad name leaves the old order.
        std::shared_ptr<const RowComparator> key = compileIndex(*m_level, fields, name);
        m_view.setKey(std::move(key));
    }
    m_indexFieldNames = fields;
    m_indexName = name;
    if (!isActive())
        return;
    const int row = m_pos >= 0 ? m_view.indexOf(m_slot) : -1;
    if (row >= 0)
        m_pos = row;
    notifyDataChanged();
}

void DataSet::setIndexFieldNames(const QString &fields)
{
    applyIndex(fields, QString());
}

void DataSet::setIndexName(const QString &name)
{
    applyIndex(QString(), name);
}

void DataSet::addIndex(const QString &name, const QString &fields, IndexOptions options,
                       const QString &descFields, const QString &caseInsFields)
{
    const IndexDef def{name, fields, options, descFields, caseInsFields};
    if (isActive())
        RowComparator(*m_level, fields, options, descFields, caseInsFields);
    m_indexDefs.add(def);
    if (!m_indexName.isEmpty() && m_indexName.compare(name, Qt::CaseInsensitive) == 0)
        applyIndex(QString(), m_indexName);
}

void DataSet::deleteIndex(const QString &name)
{
    m_indexDefs.remove(name);
    if (!m_indexName.isEmpty() && m_indexName.compare(name, Qt::CaseInsensitive) == 0)
        applyIndex(m_indexFieldNames, QString());
}

void DataSet::clearIndexDefs()
{
    m_indexDefs.clear();
    if (!m_indexName.isEmpty())
        applyIndex(m_indexFieldNames, QString());
}

void DataSet::copySettings(const DataSet &source)
{
    m_indexDefs = source.m_indexDefs;
    m_indexFieldNames = source.m_indexFieldNames;
    m_indexName = source.m_indexName;
    m_view.setStatusFilter(source.statusFilter());
    copyFilterSettings(source);
}

void DataSet::checkUnique() const
{
    const quint32 self = m_state == DataSetState::Insert ? m_pendingSlot : m_slot;
    for (int i = 0; i < m_indexDefs.count(); ++i) {
        const IndexDef &def = m_indexDefs.at(i);
        if (!def.options.testFlag(IndexOption::Unique))
            continue;
        const RowComparator key(*m_level, def.fields, def.options, def.descFields, def.caseInsFields);
        std::vector<QVariant> values;
        bool changed = m_state == DataSetState::Insert;
        for (const RowComparator::Part &part : key.parts()) {
            values.push_back(m_state == DataSetState::Insert
                                 ? m_table->value(self, part.column)
                                 : m_buffer[size_t(part.column)]);
            if (!changed)
                changed = !FieldValue::same(values.back(), m_table->value(self, part.column));
        }
        // An edit that leaves the key alone cannot add a duplicate.
        if (!changed)
            continue;
        for (quint32 slot : m_table->order()) {
            if (slot != self && key.compareKey(*m_table, slot, values, int(values.size())) == 0) {
                throw DataSetError(
                    tr("Key violation: index '%1' already has a row with this key").arg(def.name));
            }
        }
    }
}

std::vector<QVariant> DataSet::keyValues(const RowComparator &key, const QVariantList &values) const
{
    if (values.isEmpty() || values.size() > qsizetype(key.parts().size()))
        throw DataSetError(tr("Wrong number of key values: %1").arg(values.size()));
    std::vector<QVariant> held;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const FieldDef &def = m_level->at(key.parts()[size_t(i)].column);
        held.push_back(FieldValue::fromVariant(def.type, values[i], def.name));
    }
    return held;
}

bool DataSet::findKey(const QVariantList &values)
{
    checkBrowseMode();
    fetchRemaining();
    const RowComparator *key = m_view.key();
    if (!key)
        throw DataSetError(tr("No index is in use"));
    const std::vector<QVariant> held = keyValues(*key, values);
    if (!m_table)
        return false;
    const std::vector<Column::Probe> probes = key->probes(*m_table, held);
    const int row = firstNotBefore(m_view, *m_table, *key, probes);
    if (row >= m_view.count() || key->compareProbes(*m_table, m_view.slotAt(row), probes) != 0)
        return false;
    moveTo(row, false, false);
    return true;
}

void DataSet::findNearest(const QVariantList &values)
{
    checkBrowseMode();
    fetchRemaining();
    const RowComparator *key = m_view.key();
    if (!key)
        throw DataSetError(tr("No index is in use"));
    const std::vector<QVariant> held = keyValues(*key, values);
    const int count = m_view.count();
    if (count == 0)
        return;
    const int row = firstNotBefore(m_view, *m_table, *key, key->probes(*m_table, held));
    if (row >= count)
        moveTo(count - 1, false, true);
    else
        moveTo(row, false, false);
}

bool DataSet::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    checkBrowseMode();
    fetchRemaining();
    const QStringList names = RowComparator::splitNames(fields);
    if (names.isEmpty() || names.size() != values.size())
        throw DataSetError(tr("Wrong number of values to locate: %1").arg(values.size()));
    struct Test
    {
        const Column *column;
        Column::Probe probe;
        bool prefix;
    };
    std::vector<const Field *> located;
    std::vector<QVariant> held;
    for (qsizetype i = 0; i < names.size(); ++i) {
        located.push_back(&fieldByName(names[i]));
        held.push_back(FieldValue::fromVariant(located.back()->dataType(), values[i],
                                               located.back()->fieldName()));
    }
    if (!m_table)
        return false;
    std::vector<Test> tests;
    for (size_t i = 0; i < located.size(); ++i) {
        const Column &column = m_table->column(located[i]->column());
        tests.push_back({&column, column.probe(held[i]),
                         options.testFlag(LocateOption::PartialKey)
                             && isTextType(located[i]->dataType())});
    }
    const bool caseInsensitive = options.testFlag(LocateOption::CaseInsensitive);
    const auto matches = [&](quint32 slot) {
        for (const Test &test : tests) {
            if (!test.column->matches(slot, test.probe, caseInsensitive, test.prefix))
                return false;
        }
        return true;
    };
    const int count = m_view.count();
    const quint32 *rows = m_view.rows();
    for (int row = 0; row < count; ++row) {
        if (matches(rows ? rows[row] : m_view.slotAt(row))) {
            moveTo(row, false, false);
            return true;
        }
    }
    return false;
}
