/*
 * Makes the sort key a cursor asks for and finds rows by key or by field values. compile() turns a
 * field list or a named index into a RowComparator. The key searches take the comparator the view
 * sorts by, bring the values into held form, turn them into probes and bisect the shown rows,
 * while locate() needs no key and scans those rows from the top. All searches answer a position in
 * the view, or -1. checkUnique() instead walks the table's own order, so it does not depend on
 * what the view shows.
 */
#include "data/dataset/cursorindex.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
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
    // Rows before low sort before the probes, and rows from high on do not. Keys 10, 20, 20, 30
    // with probe 20: middle 2 sets high to 2, middle 1 sets it to 1, middle 0 sets low to 1, so
    // the first of the equal rows is answered. With probe 35 low climbs to 4, the end of the
    // sorted rows.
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
// One per thread, so it is read and replaced without a lock. It holds a single key: switching
// between two field lists makes a new one each time.
thread_local LastFieldsKey lastFieldsKey;

} // namespace

bool CursorIndex::hasUniqueDef() const
{
    for (int i = 0; i < m_defs.count(); ++i) {
        if (m_defs.at(i).options.testFlag(IndexOption::Unique))
            return true;
    }
    return false;
}

std::shared_ptr<const RowComparator> CursorIndex::compile(const FieldDefs &level, const QString &fields,
                                                          const QString &name) const
{
    // A field list wins over an index name. One of blanks only counts as none, and with no name
    // either the answer is a null key.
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
    const IndexDef *def = m_defs.find(name);
    if (!def)
        throw DataSetError(tr("Index '%1' not found").arg(name));
    // Made anew on each call: the key kept above is matched by its field text alone, which would
    // miss the options and the descending and case-ignoring fields of a definition.
    return std::make_shared<RowComparator>(level, def->fields, def->options, def->descFields,
                                           def->caseInsFields);
}

void CursorIndex::select(const QString &fields, const QString &name)
{
    m_fieldNames = fields;
    m_name = name;
}

void CursorIndex::clear()
{
    m_defs.clear();
    m_fieldNames.clear();
    m_name.clear();
}

void CursorIndex::copySettings(const CursorIndex &source)
{
    m_defs = source.m_defs;
    m_fieldNames = source.m_fieldNames;
    m_name = source.m_name;
}

void CursorIndex::checkUnique(const DataSet &cursor) const
{
    const bool inserting = cursor.m_state == DataSetState::Insert;
    const Table &table = *cursor.m_table;
    // The row being written is left out of the comparison below, or an insert would meet its own
    // key there.
    const quint32 self = inserting ? cursor.m_editor.pendingSlot() : cursor.m_slot;
    for (int i = 0; i < m_defs.count(); ++i) {
        const IndexDef &def = m_defs.at(i);
        if (!def.options.testFlag(IndexOption::Unique))
            continue;
        const RowComparator key(*cursor.m_level, def.fields, def.options, def.descFields, def.caseInsFields);
        std::vector<QVariant> values;
        // An insert is always checked. Its values are read from its pending slot, those of an edit
        // from the editor's buffer, while the table still answers the old value: editing key 7 to
        // 9 compares 9 with 7 and goes on to the rows, but typing 7 again skips them.
        bool changed = inserting;
        for (const RowComparator::Part &part : key.parts()) {
            values.push_back(inserting ? table.value(self, part.column)
                                       : cursor.m_editor.buffered(part.column));
            // Only the comparison stops after the first difference; the loop runs on because
            // values must hold every part of the key for compareKey().
            if (!changed)
                changed = !FieldValue::same(values.back(), table.value(self, part.column));
        }
        // An edit that leaves the key alone cannot add a duplicate.
        if (!changed)
            continue;
        for (quint32 slot : table.order()) {
            if (slot != self && key.compareKey(table, slot, values, int(values.size())) == 0) {
                throw DataSetError(
                    tr("Key violation: index '%1' already has a row with this key").arg(def.name));
            }
        }
    }
}

const RowComparator &CursorIndex::keyInUse(const DataSet &cursor)
{
    const RowComparator *key = cursor.m_view.key();
    if (!key)
        throw DataSetError(tr("No index is in use"));
    return *key;
}

std::vector<QVariant> CursorIndex::keyValues(const DataSet &cursor, const RowComparator &key,
                                             const QVariantList &values)
{
    // Fewer values than key parts are accepted and belong to the leading parts: a key of three
    // parts takes one to three values.
    if (values.isEmpty() || values.size() > qsizetype(key.parts().size()))
        throw DataSetError(tr("Wrong number of key values: %1").arg(values.size()));
    std::vector<QVariant> held;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const FieldDef &def = cursor.m_level->at(key.parts()[size_t(i)].column);
        held.push_back(FieldValue::fromVariant(def.type, values[i], def.name));
    }
    return held;
}

int CursorIndex::findKey(const DataSet &cursor, const QVariantList &values) const
{
    const RowComparator &key = keyInUse(cursor);
    const std::vector<QVariant> held = keyValues(cursor, key, values);
    // Tested after the values, so that a wrong number of them raises an error even when the cursor
    // has no table.
    if (!cursor.m_table)
        return -1;
    const Table &table = *cursor.m_table;
    const CursorView &view = cursor.m_view;
    const std::vector<Column::Probe> probes = key.probes(table, held);
    const int row = firstNotBefore(view, table, key, probes);
    // The bisection answers where the key would stand, not that it is there: among keys 10 and 30,
    // probe 20 gives row 1, which holds 30 and is refused here.
    if (row >= view.count() || key.compareProbes(table, view.slotAt(row), probes) != 0)
        return -1;
    return row;
}

int CursorIndex::findNearest(const DataSet &cursor, const QVariantList &values) const
{
    const RowComparator &key = keyInUse(cursor);
    const std::vector<QVariant> held = keyValues(cursor, key, values);
    if (cursor.m_view.count() == 0)
        return -1;
    const Table &table = *cursor.m_table;
    // No test for equality here: when every sorted key is before the values, the answer is the
    // position just past the sorted rows, which can equal view.count().
    return firstNotBefore(cursor.m_view, table, key, key.probes(table, held));
}

int CursorIndex::locate(const DataSet &cursor, const QString &fields, const QVariantList &values,
                        LocateOptions options)
{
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
        located.push_back(&cursor.fieldByName(names[i]));
        held.push_back(FieldValue::fromVariant(located.back()->dataType(), values[i],
                                               located.back()->fieldName()));
    }
    if (!cursor.m_table)
        return -1;
    std::vector<Test> tests;
    for (size_t i = 0; i < located.size(); ++i) {
        const Column &column = cursor.m_table->column(located[i]->column());
        // A prefix is enough for text fields only. With PartialKey and the values "An" and 12, a
        // text beginning with "An" matches, but the number must be exactly 12.
        tests.push_back({&column, column.probe(held[i]),
                         options.testFlag(LocateOption::PartialKey)
                             && isTextType(located[i]->dataType())});
    }
    const bool caseInsensitive = options.testFlag(LocateOption::CaseInsensitive);
    const auto matches = [&](quint32 slot) {
        // All fields must match, and the first that does not ends the test of the row. A NULL
        // value finds only NULL cells.
        for (const Test &test : tests) {
            if (!test.column->matches(slot, test.probe, caseInsensitive, test.prefix))
                return false;
        }
        return true;
    };
    const CursorView &view = cursor.m_view;
    const int count = view.count();
    const quint32 *rows = view.rows();
    // With several matching rows the topmost shown is answered, wherever the cursor stands now.
    for (int row = 0; row < count; ++row) {
        if (matches(rows ? rows[row] : view.slotAt(row)))
            return row;
    }
    return -1;
}
