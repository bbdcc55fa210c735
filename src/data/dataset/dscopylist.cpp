/*
 * Copies records between datasets along a tree of items: the item at position i stands for
 * original column i and holds the matching column of the copy, and the item of a nested field
 * holds the items of its child level. The tree has to be built by matching before anything is
 * copied. CopyRecord passes one record through a temporary dataset, whereas CopyDataSetTable
 * copies rows directly; both rely on copyOneRecord, which calls CopyDataSetTable again for nested
 * rows.
 */
#include "data/dataset/dscopylist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDSCopyList", text);
}

[[noreturn]] void throwNotMatched()
{
    throw DataSetError(tr("Original/Copy Datasets do not have the same number of fields or the "
                          "fields have not been matched"));
}

[[noreturn]] void throwTypeMismatch(const QString &fieldName)
{
    throw DataSetError(tr("Copy Dataset Field does not have matching DataType: %1").arg(fieldName));
}

// Asked only while building the temporary structure, so CopyRecord refuses these types and
// CopyDataSetTable does not.
bool isSupported(FieldType type)
{
    return type != ftBoolean && type != ftUnknown;
}

// The structure of the temporary record: the same names, kinds and sizes.
FieldDefs temporaryStructure(const FieldDefs &source)
{
    FieldDefs defs;
    for (int index = 0; index < source.count(); ++index) {
        const FieldDef &def = source.at(index);
        if (!isSupported(def.type)) {
            throw DataSetError(tr("%1 (ClassName=%2) (DataType=%3) is not supported.")
                                   .arg(def.name, fieldTypeName(def.type) + QStringLiteral("Field"),
                                        QString::number(int(def.type))));
        }
        FieldDef &added = defs.add(def.name, def.type, def.size);
        if (def.type == ftDataSet && def.childDefs)
            *added.childDefs = temporaryStructure(*def.childDefs);
    }
    return defs;
}

// The cursor a module bound to the nested field at `column` of `master`, if any.
DataSet *boundCursor(const DataSet &master, int column)
{
    for (DataSet *detail : master.nestedDataSets()) {
        const Field *field = detail->dataSetField();
        if (field && field->column() == column)
            return detail;
    }
    return nullptr;
}

} // namespace

TDSCopyList::TDSCopyList(QObject *aOwner, qint32 aCopyIndex)
    : m_copyIndex(aCopyIndex)
    , m_owner(aOwner)
{
}

TDSCopyList::~TDSCopyList() = default;

// The list keeps ownership. The reference dies when MatchFields or Ignore clears the items.
TDSCopyList &TDSCopyList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw DataSetError(tr("List index out of bounds (%1)").arg(index));
    return *m_items[size_t(index)];
}

void TDSCopyList::MatchFields(const DataSet &originalDS, const DataSet &copyDS)
{
    m_items.clear();
    AppendMatchFields(originalDS, copyDS);
}

void TDSCopyList::AppendMatchFields(const DataSet &originalDS, const DataSet &copyDS)
{
    appendMatch(originalDS.fieldDefs(), copyDS.fieldDefs());
}

// Matches by name, not position: an original with ID, Name and a copy with Name, ID give the
// indexes 1 and 0. Both sides need the same number of fields.
void TDSCopyList::appendMatch(const FieldDefs &original, const FieldDefs &copy)
{
    if (original.count() != copy.count())
        throw DataSetError(tr("Original and Copy Datasets do not have the same number of fields"));
    for (int index = 0; index < original.count(); ++index) {
        const FieldDef &def = original.at(index);
        const int copyIndex = copy.indexOf(def.name);
        if (copyIndex < 0)
            throw DataSetError(tr("Copy Dataset does not have matching field: %1").arg(def.name));
        if (copy.at(copyIndex).type != def.type)
            throwTypeMismatch(def.name);
        auto item = std::make_unique<TDSCopyList>(m_owner, copyIndex);
        if (def.type == ftDataSet)
            item->appendMatch(*original.childDefs(index), *copy.childDefs(copyIndex));
        // Added only once its nested level has matched too; after a throw the list holds just the
        // fields before the failing one.
        m_items.push_back(std::move(item));
    }
}

// The item itself keeps its place in the parent's list, so the items after it still line up with
// their columns.
void TDSCopyList::Ignore()
{
    m_items.clear();
    m_ignoreField = true;
}

// The items may have been matched against other datasets, so counts, indexes and types are tested
// again, through all nested levels and before any row is touched. Ignored fields skip the type
// test but still count.
void TDSCopyList::checkMatched(const FieldDefs &original, const FieldDefs &copy) const
{
    if (original.count() != Count() || copy.count() != Count())
        throwNotMatched();
    for (int index = 0; index < Count(); ++index) {
        const TDSCopyList &item = *m_items[size_t(index)];
        if (item.m_ignoreField)
            continue;
        if (item.m_copyIndex < 0 || item.m_copyIndex >= copy.count())
            throwNotMatched();
        const FieldDef &def = original.at(index);
        if (copy.at(item.m_copyIndex).type != def.type)
            throwTypeMismatch(def.name);
        if (def.type == ftDataSet)
            item.checkMatched(*original.childDefs(index), *copy.childDefs(item.m_copyIndex));
    }
}

// With newTopRecord the current row of copyDS is overwritten, otherwise a row is appended. An
// empty original returns quietly, even before the owner is tested.
void TDSCopyList::CopyRecord(DataSet &originalDS, DataSet &copyDS, bool newTopRecord) const
{
    if (originalDS.isEmpty())
        return;
    if (!m_owner)
        throw DataSetError(tr("Owner Not Assigned"));
    checkMatched(originalDS.fieldDefs(), copyDS.fieldDefs());

    DataSet temporary;
    temporary.setLogChanges(false);
    temporary.setFieldDefs(temporaryStructure(originalDS.fieldDefs()));
    temporary.createDataSet();
    // The first pass goes column to column, as the temporary has the original's layout; the second
    // maps through the copy indexes. The record is read completely before copyDS changes, so both
    // may show the same rows. Ignored fields are skipped in both passes.
    copyOneRecord(originalDS, temporary, false, false);
    copyOneRecord(temporary, copyDS, true, newTopRecord);
}

// Appends a copy of each row and moves the cursor of originalDS, leaving it behind the last row
// copied. Nested levels come through here as well, with the nested field's item as the list.
void TDSCopyList::CopyDataSetTable(DataSet &originalDS, DataSet &copyDS, bool useCopyIndex) const
{
    // Counted first: rows appended to a dataset sharing the original's rows
    // must not be copied again.
    const int count = originalDS.recordCount();
    originalDS.first();
    for (int copied = 0; copied < count && !originalDS.eof(); ++copied) {
        copyOneRecord(originalDS, copyDS, useCopyIndex, false);
        originalDS.next();
    }
}

// Overwriting concerns this row only: nested rows are appended in either case.
void TDSCopyList::copyOneRecord(DataSet &source, DataSet &target, bool useCopyIndex,
                                bool overwrite) const
{
    source.checkActive();
    target.checkActive();
    if (source.fieldCount() != Count())
        throwNotMatched();
    if (overwrite)
        target.edit();
    else
        target.append();
    for (int column = 0; column < Count(); ++column) {
        const TDSCopyList &item = *m_items[size_t(column)];
        if (item.m_ignoreField)
            continue;
        const int targetColumn = useCopyIndex ? item.m_copyIndex : column;
        if (targetColumn < 0 || targetColumn >= target.fieldCount())
            throwNotMatched();
        Field &sourceField = source.fieldOfColumn(column);
        Field &targetField = target.fieldOfColumn(targetColumn);
        if (sourceField.dataType() == ftDataSet) {
            // The nested rows go under a posted parent row.
            target.post();
            DataSet sourceRows;
            sourceRows.setDataSetField(&sourceField);
            DataSet ownTargetRows;
            // A cursor already bound to the nested field is used in preference to a new one;
            // otherwise a local one serves until the end of this block.
            DataSet *targetRows = boundCursor(target, targetColumn);
            if (!targetRows) {
                ownTargetRows.setDataSetField(&targetField);
                targetRows = &ownTargetRows;
            }
            item.CopyDataSetTable(sourceRows, *targetRows, useCopyIndex);
            // The row was posted for its nested rows, so it goes back into edit state for the
            // remaining columns and the final post.
            target.edit();
            continue;
        }
        if (sourceField.isNull())
            targetField.clear();
        else
            targetField.setValue(sourceField.value());
    }
    target.post();
}

// The maximum starts at 0, so an empty dataset gives 0, and so do the values -5 and -2. The field
// reference follows the cursor and reads the value of whichever row is current.
qint64 TDSCopyList::GetMaxFieldValue(DataSet &dataSet, int fieldIndex)
{
    const Field &field = dataSet.field(fieldIndex);
    dataSet.disableControls();
    // Enables the controls again on every way out, after the old position is restored, so they are
    // not updated for each row visited.
    struct Enable
    {
        DataSet &dataSet;
        ~Enable() { dataSet.enableControls(); }
    } enable{dataSet};

    const Bookmark current = dataSet.bookmark();
    const auto restore = [&] {
        // The bookmark is tested first, as there may be no row to go back to.
        if (dataSet.bookmarkValid(current))
            dataSet.gotoBookmark(current);
    };
    qint64 result = 0;
    try {
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            result = std::max(result, field.asLargeInt());
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}
