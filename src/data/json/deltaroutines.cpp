/*
 * Reads and adjusts the rows of a dataset of changed rows. The readers choose between old and new
 * value by whether a new one is assigned, and the change test compares the two. The key fillers
 * share one path: they collect bookmarks, visit the rows through them and let fillKey decide row
 * by row. Both finish by moving the cursor they worked on to its first row, so its position is not
 * kept.
 */
#include "data/json/deltaroutines.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fieldvalue.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

QVariant deltaValue(const Field &field)
{
    // Assignment decides, not NULL: a field newly set to NULL gives NULL here and not its old
    // value.
    return field.isAssigned() ? field.value() : field.oldValue();
}

bool emptyCountsAsNull(FieldType type)
{
    return type == ftString || type == ftMemo || type == ftWideString || type == ftWideMemo;
}

// Rows are visited through bookmarks taken first, so a post that moves a row
// in the cursor's order neither skips nor repeats one.
std::vector<Bookmark> bookmarksFrom(DataSet &dataset, bool fromFirst)
{
    std::vector<Bookmark> marks;
    if (fromFirst)
        dataset.first();
    for (; !dataset.eof(); dataset.next())
        marks.push_back(dataset.bookmark());
    return marks;
}

// Gives the key to the current row when it is inserted and holds 0 or less.
void fillKey(DataSet &dataset, Field &key, qint64 newKey)
{
    // An inserted row with key 0 or -3 gets newKey; one with key 12, or a row that is not
    // inserted, is left without an edit.
    if (dataset.updateStatus() != UpdateStatus::Inserted || key.asLargeInt() > 0)
        return;
    dataset.edit();
    key.setAsLargeInt(newKey);
    dataset.post();
}

void replaceKeys(DataSet &dataset, const QString &fieldName, bool cascade, qint64 newKey)
{
    Field *key = dataset.findField(fieldName);
    // A cursor on a nested table is made once a row holds rows in it: most rows of a delta hold none.
    std::vector<std::pair<Field *, std::unique_ptr<DataSet>>> nested;
    if (cascade) {
        for (int i = 0; i < dataset.fieldCount(); ++i) {
            Field &field = dataset.field(i);
            if (field.dataType() == ftDataSet)
                nested.emplace_back(&field, nullptr);
        }
    }
    for (const Bookmark &mark : bookmarksFrom(dataset, true)) {
        if (!dataset.bookmarkValid(mark))
            continue;
        dataset.gotoBookmark(mark);
        if (key)
            fillKey(dataset, *key, newKey);
        // A child cursor follows the current row of dataset, so one per field serves all rows.
        // Each level gets the same newKey.
        for (auto &[field, child] : nested) {
            if (!child) {
                if (!dataset.mayHaveNestedRows(*field))
                    continue;
                child = std::make_unique<DataSet>();
                child->setDataSetField(field);
            }
            replaceKeys(*child, fieldName, cascade, newKey);
        }
    }
    dataset.first();
}

} // namespace

QString GetDeltaValueAsString(const DataSet &delta, const QString &fieldName)
{
    const Field &field = delta.fieldByName(fieldName);
    return FieldValue::toString(field.dataType(), deltaValue(field));
}

qint64 GetDeltaValueAsInteger(const DataSet &delta, const QString &fieldName)
{
    const Field &field = delta.fieldByName(fieldName);
    return FieldValue::toLargeInt(field.dataType(), deltaValue(field), fieldName);
}

bool DeltaFieldChanged(const DataSet &delta, const QString &fieldName)
{
    return DeltaFieldChanged(delta.fieldByName(fieldName));
}

bool DeltaFieldChanged(const Field &field)
{
    if (field.dataType() == ftDataSet || !field.isAssigned())
        return false;
    QVariant oldValue = field.oldValue();
    QVariant newValue = field.value();
    // With an old NULL and a new empty string, both end up NULL here and the field counts as
    // unchanged.
    if (emptyCountsAsNull(field.dataType())) {
        if (oldValue.isValid() && oldValue.toString().isEmpty())
            oldValue = QVariant();
        if (newValue.isValid() && newValue.toString().isEmpty())
            newValue = QVariant();
    }
    // Contents are not compared: a blob assigned the text it already had counts as changed.
    if (isBlobType(field.dataType()))
        return oldValue.isValid() || newValue.isValid();
    return !FieldValue::same(oldValue, newValue);
}

void ReplaceInsertedKeys(DataSet &dataset, const QString &fieldName, bool cascade, qint64 newKey)
{
    replaceKeys(dataset, fieldName, cascade, newKey);
}

void FillNestedNewKeys(DataSet &dataset, const QString &datasetFieldName,
                       const QString &keyFieldName, qint64 newKey)
{
    Field &nestedField = dataset.fieldByName(datasetFieldName);
    DataSet *nested = nullptr;
    for (DataSet *candidate : dataset.nestedDataSets()) {
        if (candidate->dataSetField() == &nestedField) {
            nested = candidate;
            break;
        }
    }
    // Owns the cursor made when none is bound and frees it on return. A bound cursor is recognized
    // by the address of its field.
    std::unique_ptr<DataSet> temporary;
    if (!nested) {
        temporary = std::make_unique<DataSet>();
        temporary->setDataSetField(&nestedField);
        nested = temporary.get();
    }
    Field &key = nested->fieldByName(keyFieldName);
    // Starts at the nested cursor's present row, so rows before it keep their keys.
    for (const Bookmark &mark : bookmarksFrom(*nested, false)) {
        if (!nested->bookmarkValid(mark))
            continue;
        nested->gotoBookmark(mark);
        fillKey(*nested, key, newKey);
    }
    nested->first();
}
