#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class DataSet;
class FieldDefs;
class QObject;

/**
 * A field map for copying a record, with its nested detail records, from one
 * dataset into another of the same shape (a passenger to another profile,
 * res card parts to another res card). The map is built once by field name
 * (MatchFields); callers then mark the fields not to copy (Ignore) and copy
 * as often as they like.
 *
 * The list has one item per field of the original dataset, in the order of
 * its structure (Field::column(), which reordering fields for display does
 * not change): Items(field.column()) is the item of `field`. The item of a
 * nested dataset field holds the map of the nested datasets.
 *
 * Supported kinds: text (strings and memos, with their size), whole numbers,
 * floating point, money, dates, times, date-times, time stamps, blobs and
 * nested datasets. Booleans (and untyped fields) are not supported: copying
 * a record with one raises DataSetError. Money is supported because this
 * program keeps money as Currency, never as floating point.
 *
 * Copied rows are written through the target's cursors: a row appended to
 * the target, or to a nested dataset of it, gets what the cursor's
 * afterInsert handler gives a new row, which is how ignored keys, links and
 * sort numbers get their values. Nested rows are written through the cursor
 * already bound to the target's nested field when there is one (so its
 * handlers run), else through a cursor of the copy's own.
 */
class TDSCopyList
{
public:
    /// `aOwner` stands for the module making the copies (not owned); items
    /// get the list's owner, and CopyRecord refuses to run without one.
    explicit TDSCopyList(QObject *aOwner = nullptr, qint32 aCopyIndex = -1);
    ~TDSCopyList();
    TDSCopyList(const TDSCopyList &) = delete;
    TDSCopyList &operator=(const TDSCopyList &) = delete;

    int Count() const { return int(m_items.size()); }
    /// The item of the field at structure position `index`.
    TDSCopyList &Items(int index) const;
    /// Position of the matching field in the copy dataset's structure.
    qint32 CopyIndex() const { return m_copyIndex; }
    void SetCopyIndex(qint32 index) { m_copyIndex = index; }
    bool IgnoreField() const { return m_ignoreField; }
    QObject *Owner() const { return m_owner; }
    void SetOwner(QObject *owner) { m_owner = owner; }

    /// Clears the map and rebuilds it with AppendMatchFields.
    void MatchFields(const DataSet &originalDS, const DataSet &copyDS);
    /**
     * Adds one item per field of `originalDS`, paired with the field of the
     * same name (ignoring case) in `copyDS`; nested dataset fields are
     * matched the same way into their item. Raises DataSetError when the
     * field counts differ, a field has no namesake, or the two types differ.
     */
    void AppendMatchFields(const DataSet &originalDS, const DataSet &copyDS);
    /// Marks this item's field as not copied and drops its nested map.
    void Ignore();

    /**
     * Copies the current record of `originalDS`, nested records included,
     * into `copyDS`: with `newTopRecord` over the current record of copyDS
     * (edited; an empty copyDS gets a new one), else as a new record. The
     * record goes through a temporary dataset first, so both may be the same
     * dataset. Nothing happens when originalDS has no records.
     */
    void CopyRecord(DataSet &originalDS, DataSet &copyDS, bool newTopRecord) const;
    /**
     * Appends every record of `originalDS` (those there when it starts, from
     * the first) to `copyDS`, nested records included; fields pair through
     * the map with `useCopyIndex`, else by position.
     */
    void CopyDataSetTable(DataSet &originalDS, DataSet &copyDS, bool useCopyIndex) const;

    /**
     * The largest value of the whole-number field at `fieldIndex`
     * (DataSet::field()) over the records, at least 0. Controls are disabled
     * meanwhile and the current record is restored.
     */
    static qint64 GetMaxFieldValue(DataSet &dataSet, int fieldIndex);

private:
    void appendMatch(const FieldDefs &original, const FieldDefs &copy);
    void checkMatched(const FieldDefs &original, const FieldDefs &copy) const;
    void copyOneRecord(DataSet &source, DataSet &target, bool useCopyIndex, bool overwrite) const;

    qint32 m_copyIndex;
    bool m_ignoreField = false;
    QObject *m_owner;
    std::vector<std::unique_ptr<TDSCopyList>> m_items;
};
