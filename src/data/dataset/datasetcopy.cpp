/*
 * Copies data between datasets in two ways. Single records and query results go through the
 * fields: the target appends a row, each matched field is converted and written, and the row is
 * posted. Whole datasets bypass the fields: rows are copied or taken over into a LoadedRows, which
 * the target then adopts together with its structure. Emptying and refilling a top-level dataset
 * work on its store directly, so the cursors have to be resynced once the rows have changed.
 */
#include "data/dataset/datasetcopy.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/fieldvalue.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/tablecopy.h"
#include "data/parsestr.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVarLengthArray>

namespace {

// The context name is part of the key under which translations are looked up, so changing it would
// lose them.
QString tr(const char *text)
{
    return QCoreApplication::translate("DatasetProcs", text);
}

int findSourceField(const FieldNameIndex &source, const QString &prefix, const QString &name, QString &candidate)
{
    // ABC_NAME, AB_NAME, A_NAME, then NAME; one text is rewritten for every candidate.
    for (qsizetype head = prefix.size(); head > 0; --head) {
        candidate.clear();
        candidate.append(QStringView(prefix).left(head)).append(u'_').append(name);
        const int found = source.find(candidate);
        if (found >= 0)
            return found;
    }
    return source.find(name);
}

// The position in the result is the target column and the entry is the source column. A target of
// ID, NAME and a nested LINES against a source of NAME, ID gives 1, 0, -1.
std::vector<int> buildFieldMap(const FieldDefs &source, const FieldDefs &target,
                               const ParseStr *excludeFields, const QString &includeFields,
                               const QString &prefix)
{
    // Names are trimmed, so "ID, NAME" works. A list of nothing but blanks and commas leaves
    // `included` empty and restricts nothing, just like no list.
    QStringList included;
    for (const QString &name : includeFields.split(u',', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            included << name.trimmed();
    }
    const std::shared_ptr<const FieldNameIndex> names = source.nameIndex();
    QString candidate;
    std::vector<int> map;
    map.reserve(size_t(target.count()));
    for (int column = 0; column < target.count(); ++column) {
        const FieldDef &def = target.at(column);
        // Decided before the lookup, so a field left out on purpose may be missing from the source
        // without raising an error.
        const bool skipped = def.type == ftDataSet
                             || (!included.isEmpty() && !included.contains(def.name, Qt::CaseInsensitive))
                             || (excludeFields && excludeFields->FindField(def.name) > 0);
        if (skipped) {
            map.push_back(-1);
            continue;
        }
        const int found = findSourceField(*names, prefix, def.name, candidate);
        if (found < 0)
            throw DataSetError(tr("CopyDatasetRecord: Field Not Found: %1 %2").arg(prefix, def.name));
        map.push_back(found);
    }
    return map;
}

// Indexed by structure column, not display order, so positions agree with field maps and
// FieldDefs. The pointers refer to the dataset's own fields and must not outlive them.
std::vector<Field *> fieldsByColumn(const DataSet &dataSet)
{
    std::vector<Field *> fields;
    fields.reserve(size_t(dataSet.fieldCount()));
    for (int column = 0; column < dataSet.fieldCount(); ++column)
        fields.push_back(&dataSet.fieldOfColumn(column));
    return fields;
}

// A whole number entering a field kept in hundredths is a stored amount.
bool holdsStoredCents(const Field &from, const Field &to)
{
    return to.moneyUnit() == MoneyUnit::Cents && isIntegerType(from.dataType());
}

// Apart from stored hundredths, the value is passed on as it is, nulls included; the per-type
// conversions of copyField() do not apply here.
void copyQueryValue(const Field &from, Field &to)
{
    if (holdsStoredCents(from, to))
        to.setValue(FieldValue::fromStoredMoney(MoneyUnit::Cents, from.value(), to.fieldName()));
    else
        to.setValue(from.value());
}

// Tries to take the stored cell directly first and converts by target type only when
// copyStoredCell() declines. With `nullsAsEmpty`, a null gives text fields an empty text, while
// Largeint, Float and hundredths fields are still cleared.
void copyField(const Field &from, Field &to, bool nullsAsEmpty)
{
    // A NULL copied as empty takes the conversions below.
    if (!(nullsAsEmpty && from.isNull()) && to.copyStoredCell(from))
        return;
    // Has to come before the switch, which goes by the target's data type alone and would miss
    // that 1234 means 12.34.
    if (holdsStoredCents(from, to)) {
        if (from.isNull())
            to.clear();
        else
            to.setAsCurrency(Currency::fromCents(from.asLargeInt()));
        return;
    }
    switch (to.dataType()) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
        if (!from.isNull()) {
            to.setAsString(from.asString());
        } else if (nullsAsEmpty) {
            to.setAsString(QStringLiteral(""));
        } else {
            to.clear();
        }
        break;
    case ftLargeint:
        if (from.isNull())
            to.clear();
        else
            to.setAsLargeInt(from.asLargeInt());
        break;
    case ftFloat:
        if (from.isNull()) {
            to.clear();
        } else {
            // Stays 0.0 when asFloat() raises ConversionError, so a text such as "abc" arrives as
            // 0 while a null was already cleared above. Other exceptions pass through to the
            // caller.
            double value = 0.0;
            try {
                value = from.asFloat();
            } catch (const ConversionError &) {
                // A source that does not read as a number gives 0.
            }
            to.setAsFloat(value);
        }
        break;
    default:
        to.setValue(from.value());
        break;
    }
}

// Nothing to empty: every slot given up already (a result emptied when it was closed) and nothing logged.
bool holdsNoRow(const DataSet &dataSet, DataSetStore &store)
{
    // A pending insert or edit, or a logged change, counts as content even if no slot is taken.
    if (dataSet.state() != DataSetState::Browse || !store.journal().isEmpty())
        return false;
    const Table &root = store.root();
    for (quint32 slot = 0; slot < root.slotCount(); ++slot) {
        // Only Free counts as given up: a slot of a deleted or dead row still makes the dataset
        // non-empty here.
        if (root.state(slot) != RowState::Free)
            return false;
    }
    return true;
}

} // namespace

// `excludeFields`, `includeFields` and `prefix` matter only while the map is empty; a kept map is
// used as it stands, so a caller changing them must clear it. Map errors are raised before the
// append, leaving the target untouched.
bool CopyDatasetRecord(const DataSet &source, DataSet &target, const ParseStr *excludeFields,
                       const QString &includeFields, bool force, bool nullsAsEmpty,
                       const QString &prefix, std::vector<int> *fieldMap)
{
    source.checkActive();
    target.checkActive();
    const int fromCount = source.fieldCount();
    const int toCount = target.fieldCount();
    std::vector<int> ownMap;
    std::vector<int> &map = fieldMap ? *fieldMap : ownMap;
    // If building fails, the caller's map stays empty and the next call builds it again.
    if (map.empty()) {
        map = buildFieldMap(source.fieldDefs(), target.fieldDefs(), excludeFields, includeFields,
                            prefix);
    } else if (map.size() != size_t(toCount)) {
        throw DataSetError(tr("CopyDatasetRecord: Invalid FieldMap"));
    }

    // One pass over the map per row: a given map is checked while looking for a value to copy, and the
    // columns it copies are noted, as a wide target takes few of its columns from a query.
    bool anyValue = force;
    QVarLengthArray<int, 32> copied;
    for (size_t column = 0; column < map.size(); ++column) {
        const int sourceColumn = map[column];
        // The loop runs on after a value is found so that every entry gets this check. With 5
        // source fields, 4 is valid, 5 raises and -1 is skipped.
        if (sourceColumn >= fromCount)
            throw DataSetError(tr("CopyDatasetRecord: Invalid FieldMap"));
        if (sourceColumn < 0)
            continue;
        copied.append(int(column));
        if (!anyValue && (nullsAsEmpty || !source.fieldOfColumn(sourceColumn).isNull()))
            anyValue = true;
    }
    if (!anyValue)
        return true;

    // Mapped fields are written after the target's afterInsert handler has run, so they replace
    // its defaults; fields mapped to -1 keep them.
    target.append();
    for (const int column : copied)
        copyField(source.fieldOfColumn(map[size_t(column)]), target.fieldOfColumn(column), nullsAsEmpty);
    target.post();
    return true;
}

// A map of 2, -1, 0 with three source fields gives the pairs (0, 2) and (2, 0).
std::vector<std::pair<int, int>> CopiedFields(const std::vector<int> &fieldMap, int sourceFieldCount)
{
    std::vector<std::pair<int, int>> copied;
    for (size_t column = 0; column < fieldMap.size(); ++column) {
        const int sourceColumn = fieldMap[column];
        if (sourceColumn >= sourceFieldCount)
            throw DataSetError(tr("CopyDatasetRecord: Invalid FieldMap"));
        if (sourceColumn >= 0)
            copied.emplace_back(int(column), sourceColumn);
    }
    return copied;
}

// The pairs are not checked against either dataset here, so they must come from a map made for
// these same two structures.
bool CopyMappedRecord(const DataSet &source, DataSet &target, const std::vector<std::pair<int, int>> &copiedFields,
                      bool force, bool nullsAsEmpty)
{
    source.checkActive();
    target.checkActive();
    // An empty list holds no value even with `nullsAsEmpty`, matching CopyDatasetRecord() for a
    // map of nothing but -1.
    bool anyValue = force || (nullsAsEmpty && !copiedFields.empty());
    for (auto field = copiedFields.begin(); !anyValue && field != copiedFields.end(); ++field)
        anyValue = !source.fieldOfColumn(field->second).isNull();
    if (!anyValue)
        return true;
    target.append();
    for (const auto &[column, sourceColumn] : copiedFields)
        copyField(source.fieldOfColumn(sourceColumn), target.fieldOfColumn(column), nullsAsEmpty);
    target.post();
    return true;
}

DataSet &CopyToClientDataset(DataSet &source, DataSet &target)
{
    // last() first: rows fetched on demand are all there before the copy.
    source.last();
    source.first();
    if (&source == &target) {
        source.mergeChangeLog();
        source.first();
        return target;
    }
    // The copy shares the source's structure rather than copying it.
    LoadedRows rows(source.sharedFieldDefs());
    // Without a table the target still takes the structure, with no rows. Reading through
    // shownRows() is what applies the source's filter and order.
    if (const Table *table = source.m_table)
        TableCopy::copyCurrent(*table, source.shownRows(), rows.rows());
    target.adoptStructureAndRows(std::move(rows));
    return target;
}

DataSet &moveToClientDataset(DataSet &source, DataSet &target)
{
    // Must be caught first: the close() at the end would otherwise close the target too.
    if (&source == &target)
        return CopyToClientDataset(source, target);
    source.checkActive();
    // The rows move whole when the source owns them and shows every one in stored order, as a copy would
    // give them: shown as kept, or through an index that leaves them so (a module's record found by its
    // key), rows still to fetch included.
    const bool ownsRows = source.isTopLevel() && source.m_store->owner() == &source;
    // Rows still to come could change what an indexed or filtered view shows, so they are fetched
    // before showsStoredOrder() is asked. A direct view skips this cost.
    if (ownsRows && !source.m_view.isDirect())
        source.fetchRemaining();
    if (ownsRows && source.m_view.showsStoredOrder()) {
        LoadedRows rows = source.takeRows();
        target.adoptStructureAndRows(std::move(rows));
        return target;
    }
    // The order matters: the rows must be copied before they are removed, and emptyDataSet() needs
    // the source still open.
    CopyToClientDataset(source, target);
    emptyDataSet(source);
    source.close();
    return target;
}

void emptyDataSet(DataSet &dataSet)
{
    dataSet.checkActive();
    dataSet.cancel();
    if (!dataSet.isTopLevel()) {
        dataSet.disableControls();
        // Enables the controls again on every way out, also when a beforeDelete handler raises in
        // the loop below.
        struct Enable
        {
            DataSet &dataSet;
            ~Enable() { dataSet.enableControls(); }
        } enable{dataSet};
        dataSet.first();
        while (!dataSet.isEmpty())
            dataSet.deleteRow();
        return;
    }
    DataSetStore &store = *dataSet.m_store;
    store.journal().clear();
    // With nothing logged any more, the rows can go at once, their slots reused in order.
    if (!store.root().releaseAllRows())
        store.root().removeAllRows();
    // The cursors on this store may still stand on rows that are gone, so they are resynced before
    // garbage is collected.
    store.resyncAll();
    store.collectGarbage();
}

void refillDataSet(DataSet &dataSet, const std::function<void(Table &rows)> &fill)
{
    DataSetStore *top = DataSetStore::ofTopLevel(dataSet);
    if (!top)
        throw DataSetError(tr("Only an open top-level dataset can be refilled"));
    DataSetStore &store = *top;
    // Noted before `fill` runs, because the resync at the end can be skipped only if there was no
    // row both before and after.
    const bool heldNoRow = holdsNoRow(dataSet, store);
    if (!heldNoRow)
        emptyDataSet(dataSet);
    try {
        fill(store.root());
    } catch (...) {
        // Drops the rows appended so far: a `fill` failing after 3 of 10 rows leaves none of the
        // 3, and the original exception goes on.
        emptyDataSet(dataSet);
        throw;
    }
    // Still no row (a statement that answered none): the cursors stand where they stood.
    if (!heldNoRow || !holdsNoRow(dataSet, store))
        store.resyncAll();
}

void snapshotDataSet(const DataSet &source, DataSet &target)
{
    source.checkActive();
    LoadedRows rows(source.fieldDefs());
    // Reads the table rather than the shown rows, so the source's filter and index have no
    // influence.
    if (const Table *table = source.m_table)
        TableCopy::copyWithChanges(*table, rows.rows());
    // Needs the rows in place, as the log is made from the changes they carry.
    rows.logCarriedChanges();
    target.adoptStructureAndRows(std::move(rows));
}

void copyQueryToDataSet(DataSet &query, DataSet &target,
                        const std::function<void(FieldDef &def)> &adjustFieldDef,
                        const std::function<bool(const DataSet &query)> &stopBefore)
{
    query.checkActive();
    FieldDefs defs;
    // Leaving out nested fields here must match the filter on `from` below, since the two lists
    // are paired by position.
    defs.assign(query.fieldDefs(), FieldDefs::NestedFields::Skip);
    for (int column = 0; column < defs.count(); ++column) {
        // Cleared before the callback, which may therefore set it again.
        defs.at(column).required = false;
        if (adjustFieldDef)
            adjustFieldDef(defs.at(column));
    }
    target.close();
    target.setFieldDefs(defs);
    target.createDataSet();
    // Taken only now, since createDataSet() has to set up the new structure first.
    const std::vector<Field *> to = fieldsByColumn(target);
    for (Field *field : to)
        field->setReadOnly(false);

    // For a query of ID, a nested LINES and NAME, both lists hold ID and NAME, so from[1] feeds
    // to[1].
    std::vector<Field *> from;
    for (Field *field : fieldsByColumn(query)) {
        if (field->dataType() != ftDataSet)
            from.push_back(field);
    }
    if (!query.isEmpty()) {
        const Bookmark current = query.bookmark();
        for (query.first(); !query.eof(); query.next()) {
            // Asked before the append, so the row that stops the copy is not copied itself.
            if (stopBefore && stopBefore(query))
                break;
            target.append();
            for (size_t column = 0; column < to.size(); ++column)
                copyQueryValue(*from[column], *to[column]);
            target.post();
        }
        if (query.bookmarkValid(current))
            query.gotoBookmark(current);
    }
    target.first();
}
