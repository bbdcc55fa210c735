#pragma once

#include "data/dataset/bookmark.h"
#include "data/dataset/cursorfields.h"
#include "data/dataset/cursorfilter.h"
#include "data/dataset/cursorindex.h"
#include "data/dataset/cursorview.h"
#include "data/dataset/datasetbookmarks.h"
#include "data/dataset/datasetchangelog.h"
#include "data/dataset/datasetevents.h"
#include "data/dataset/datasetnotifier.h"
#include "data/dataset/datasetrowaccess.h"
#include "data/dataset/datasetsearch.h"
#include "data/dataset/detaillinks.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldnameindex.h"
#include "data/dataset/filterexpression.h"
#include "data/dataset/indexdefs.h"
#include "data/dataset/params.h"
#include "data/dataset/roweditor.h"
#include "data/dataset/rowsource.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DataSetObserver;
class DataSetStore;
class FieldHandle;
class LoadedRows;
class QIODevice;
class RowComparator;
class Table;

DataSet &CopyToClientDataset(DataSet &source, DataSet &target);
void emptyDataSet(DataSet &dataSet);
void snapshotDataSet(const DataSet &source, DataSet &target);
namespace DataSetStream {
void saveToStream(const DataSet &dataSet, QIODevice &device);
}

enum class DataSetState { Inactive, Browse, Edit, Insert };

/**
 * A cursor over in-memory rows with typed fields, nested detail rows and a
 * change log: the dataset that every data module edits and every list shows.
 *
 * Data and cursor. The rows, the change log and the data options live in a
 * store shared by this dataset, its clones and the cursors bound to its
 * nested fields; this object is one cursor on it, with its own position,
 * state, edit buffer, fields, events and observers. The cursor holds one
 * part per concern: its fields (CursorFields), row editing (RowEditor),
 * order and searches (CursorIndex), filter (CursorFilter), nested cursors
 * (DetailLinks) and observers (DataSetNotifier). Its public interface is
 * divided the same way among the bases it inherits: the event handlers
 * (DataSetEvents), the change log (DataSetChangeLog), the index and
 * searches (DataSetSearch), the bookmarks (DataSetBookmarks) and the
 * reading of rows other than the current one (DataSetRowAccess).
 *
 * Navigation follows the platform rules the modules rely on: Bof after
 * open and first(); next() on the last row sets eof() and stays there;
 * prior() on the first row sets bof(); an empty dataset is both. recNo() is
 * 1-based in the order shown, -1 when empty or inserting.
 *
 * Editing. insert() and append() start an unposted row that only this cursor
 * sees (nested rows may already be added under it); edit() on an empty
 * dataset inserts. Moving, or posting a parent, posts a pending edit when a
 * field was written and cancels it otherwise. After post() the cursor stays
 * on the row; after deleteRow() it stands on the next row, or the previous
 * one when the last was deleted. Deleting a parent removes its nested rows.
 * A pending edit whose row another cursor deletes (or a restore removes) is
 * dropped, and the cursor moves as after a delete.
 *
 * Change log. Each row has an update status; modified and deleted rows keep
 * their loaded values (Field::oldValue). A posted edit that brings a row back
 * to its loaded values makes it unmodified again; a posted edit that changes
 * nothing is not logged. changeCount() counts changed rows of this cursor's
 * level, under every parent, and of the levels nested below it (an
 * inserted-then-deleted row counts nothing, nor do changes below a deleted
 * parent). mergeChangeLog() makes the
 * current data the loaded data for the whole store (this is also the rebase:
 * copying a dataset onto itself).
 *
 * Save points are per level. savePoint() is the number of the store's last
 * logged change (0 = as loaded or merged); restoreSavePoint(p) undoes, newest
 * first, every later change of this cursor's level and of the levels nested
 * below it, whichever cursor or clone made it, and leaves sibling and parent
 * levels alone. So a reservation editor rolling back the reservations also
 * rolls back their providers and segments, while a provider page can give a
 * provider its travelers back without losing segment edits made since. A
 * negative point, or one at or past the last change, does nothing.
 * cancelUpdates() is restoreSavePoint(0) for the level, so on the top level
 * it undoes the whole log.
 *
 * Clones. cloneCursor() shares the source's rows and change log and starts on
 * the source's row; a clone of a nested cursor follows the same parent
 * cursor. When the owner of the data (the dataset that created or loaded it)
 * closes or reloads, every clone is closed: a stale clone cannot write into
 * rows nobody shows any more. Modules drop and re-create their clones after a
 * load.
 *
 * Nested rows. setDataSetField() binds this cursor to an ftDataSet field of
 * another open cursor: it opens, shows the nested rows of that cursor's
 * current row and follows it when it moves (also while its controls are
 * disabled). Each nested cursor keeps its own settings.
 *
 * Delta. loadDelta() fills this dataset with the changed rows of another one:
 * inserted, modified and deleted rows with their statuses and old values,
 * nested changes under their parent, and an unchanged parent of changed
 * nested rows as an unmodified row. The copy is independent: a server may
 * edit it (keys, defaults) without touching the source. setStatusFilter()
 * shows deleted rows only, or the rest.
 *
 * Indexes. Each cursor has its own order: setIndexFieldNames("A;B") sorts
 * ascending with text compared case-sensitively; setIndexName() selects a
 * named definition whose options and field lists make fields descending or
 * case-insensitive. Selecting one clears the other; neither means stored
 * order (appends last). Text compares by character code; NULL sorts first
 * (last in a descending field); equal keys keep their stored order. Changing
 * the index keeps the current row; a post moves the row to its place and the
 * cursor with it. A unique definition makes post() fail with "Key violation"
 * when another row of the same level (the same parent's nested rows) has the
 * key; it is checked on the posting cursor's definitions, by scanning rows.
 *
 * Filters. Each cursor has its own: a filter text (FilterExpression, compiled
 * against the fields, texts ignoring case with FilterOption::CaseInsensitive)
 * and a record-filter handler, applied together while filtered() is on; a row
 * shows when both accept it. The handler is asked only for rows the text
 * accepts, in the cursor's index order, with the dataset's fields reading the
 * row being tested and recordCount() answering the rows accepted so far, so
 * a handler can show at most N rows. It runs again over all rows whenever
 * the rows or their values change. Turning the filter on or off, or changing
 * its text, options or handler while it is on, moves to the first row shown
 * (nested cursors follow). recNo(), recordCount() and searches see only the
 * rows shown; a nested cursor filters its parent row's nested rows; a
 * bookmark of a hidden row is valid again once the row shows.
 *
 * Searching. locate() tests rows in the cursor's order and moves to the first
 * match; findKey() and findNearest() search the current index, a partial key
 * (its leading fields) taking the first match in index order. When nothing is
 * found the cursor stays where it was.
 *
 * Fetching on demand. With a row source set, open() creates the dataset from
 * fieldDefs() and fetches the first packet of packetRecords() rows (-1, the
 * default, fetches every row); getNextPacket() fetches the next one and
 * answers 0 once the source has no more. Fetched rows are loaded data
 * (unmodified, not in the change log) appended after the rows there are.
 * next() on the last row fetches a packet before it sets eof(); last(),
 * locate(), findKey() and findNearest() fetch every remaining row first.
 * recordCount() counts the rows fetched so far. The source belongs to the
 * data: clones fetch through it too, and closing or reloading the owner
 * drops it.
 *
 * Loading. Rows built apart (LoadedRows: a query's result, JSON, a stream)
 * become the dataset's data with adoptRows(), which keeps the structure, or
 * adoptStructureAndRows(), which takes theirs. Either is a reload.
 *
 * Notifications go to DataSetObserver objects unless controls are disabled;
 * disableControls() counts levels and the last enableControls() sends one
 * dataChanged. A row posted, deleted or fetched through a cursor is told to
 * its observers as rows inserted, removed or moved when the cursor can place
 * it without rebuilding its order (always in stored order); anything else,
 * and every reload, is one dataChanged. A change made through one cursor reaches the observers of the
 * other cursors on the same rows. Events are plain handlers that may be
 * swapped at any time; they belong to the cursor (a clone has its own).
 *
 * A dataset and everything sharing its data are used from one thread at a time.
 */
class DataSet : public DataSetEvents, public DataSetChangeLog, public DataSetSearch, public DataSetBookmarks,
                public DataSetRowAccess
{
public:
    /// Answers whether to show the row that `dataSet`'s fields read (see class notes).
    using FilterRecordHandler = CursorFilter::RecordHandler;

    DataSet();
    ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    /// Off: edits are not logged (rows stay unmodified, nothing to undo).
    bool logChanges() const;
    void setLogChanges(bool on);
    /// On: trailing blanks of text values are removed when written.
    bool trimTrailingBlanks() const;
    void setTrimTrailingBlanks(bool on);
    /**
     * A table this cursor adds the first row to (its own, or the nested rows of a parent row that had
     * none) makes room for `rows` rows at once, 1 to 16, rather than for 16: a loader that knows how
     * many rows are coming keeps small nested tables small. 0 gives back the usual room.
     */
    void setRowsExpected(int rows) { m_editor.setRowsExpected(rows); }

    /// The structure: the one in use while open, else the one createDataSet() builds.
    const FieldDefs &fieldDefs() const;
    /// Raises DataSetError while the dataset is open.
    void setFieldDefs(const FieldDefs &defs);
    /// The same with `defs` shared rather than copied: nobody may change them afterwards.
    void setFieldDefs(std::shared_ptr<const FieldDefs> defs);
    /// fieldDefs() to share with another dataset: a layout that does not change costs no copy.
    std::shared_ptr<const FieldDefs> sharedFieldDefs() const;
    /// Opens the dataset empty with the structure of fieldDefs().
    void createDataSet();
    /// Reopens a nested cursor on the field it was bound to; any other closed
    /// dataset has no data to open and raises DataSetError.
    void open();
    /// Discards a pending edit, closes nested cursors, and gives up the data
    /// (closing every clone when this dataset owns it).
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    /// Raises DataSetError when the dataset is closed.
    void checkActive() const
    {
        if (!isActive())
            refuseClosed();
    }
    DataSetState state() const { return m_state; }

    int fieldCount() const { return m_fields.count(); }
    /// The field shown at `index` (see Field::setIndex()).
    Field &field(int index) const { return m_fields.at(index); }
    /// The field of structure column `column` (Field::column()), wherever it is shown.
    Field &fieldOfColumn(int column) const { return m_fields.atColumn(column); }
    /// Finds the field ignoring case (as QString::compare does); raises
    /// DataSetError when there is none.
    Field &fieldByName(QStringView name) const { return m_fields.byName(name, m_level); }
    Field &fieldByName(const QString &name) const { return fieldByName(QStringView(name)); }
    Field *findField(QStringView name) const { return m_fields.find(name, m_level); }
    Field *findField(const QString &name) const { return findField(QStringView(name)); }
    /// A handle on the field `name` for loops over many rows (see FieldHandle);
    /// raises DataSetError when there is none.
    FieldHandle fieldHandle(const QString &name) const;

    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    int recNo() const;
    /// Moves to row `recNo` (1-based); a number outside the rows is ignored.
    void setRecNo(int recNo);
    int recordCount() const;
    /// Makes room for `rows` records in all before a fill, on a top-level dataset (else nothing).
    void reserveRecords(int rows);
    bool isEmpty() const { return recordCount() == 0; }

    // Inline, as the many appends and posts of a dataset filled row by row call them.
    void append() { m_editor.startInsert(true); }
    void insert();
    void edit();
    void post() { m_editor.post(); }
    void cancel();
    void deleteRow();
    /// A field was written since edit(), insert() or append().
    bool isModified() const { return m_editor.isModified(); }

    /// Status of the current row (an unposted insert counts as inserted).
    UpdateStatus updateStatus() const;
    QString filter() const { return m_filter.text(); }
    /// While open, compiles `text` first: a bad text raises DataSetError and
    /// keeps the old filter. While filtered, moves to the first row shown.
    void setFilter(const QString &text);
    bool filtered() const { return m_filter.isOn(); }
    void setFiltered(bool on);
    FilterOptions filterOptions() const { return m_filter.options(); }
    void setFilterOptions(FilterOptions options);
    const FilterRecordHandler &onFilterRecord() const { return m_filter.handler(); }
    /// The handler must only read fields and recordCount(), and not swap itself.
    void setOnFilterRecord(FilterRecordHandler handler);

    /// Rows per packet from the row source; -1 (or any negative) fetches all at once.
    int packetRecords() const { return m_packetRecords; }
    void setPacketRecords(int count) { m_packetRecords = count < 0 ? -1 : count; }
    /// The source open() fetches from; it is handed to the data when the
    /// dataset opens. Raises DataSetError while open.
    void setRowSource(std::unique_ptr<RowSource> source);
    /// Fetches the next packet; answers the number of rows fetched, 0 at the end.
    int getNextPacket();
    /// The source still feeding this open dataset's rows; nullptr once every
    /// row is fetched, and for cursors on nested rows.
    RowSource *pendingRowSource() const;

    /**
     * Makes `rows` this dataset's data, as loaded: a reload. The dataset
     * closes (its clones and nested cursors with it) and leaves any parent
     * row it was bound to, then opens as the owner of the rows, keeping its
     * own options, index and filter, and stands on the first row; its
     * change log starts empty (unless the rows carry changes, see
     * LoadedRows::logCarriedChanges()) and afterOpen fires. Observers hear
     * of it once, as one dataChanged.
     *
     * The rows must have the dataset's structure: the same columns in the
     * same order with the same names (ignoring case), types, sizes, money
     * units and required flags, nested ones included; otherwise, or when the
     * dataset has no structure,
     * DataSetError is raised and nothing changes. `rows` is spent either way.
     */
    void adoptRows(LoadedRows &&rows);
    /// As adoptRows(), taking the structure of `rows` in place of its own.
    /// An index or filter of the dataset that the new structure cannot serve
    /// raises DataSetError before anything changes.
    void adoptStructureAndRows(LoadedRows &&rows);
    /**
     * Hands this dataset's rows over whole, for another dataset to adopt:
     * nothing is copied. A pending edit is posted (or cancelled), every row
     * is fetched and the change log merged, so the rows go as they now
     * stand, in stored order (this cursor's index and filter do not go with
     * them). Then the dataset closes, its clones and nested cursors with it.
     * Only the top-level dataset that loaded or created the rows may hand
     * them over; any other raises DataSetError.
     */
    LoadedRows takeRows();

    /// Binds this cursor to an ftDataSet field of an open dataset (nullptr unbinds and closes).
    void setDataSetField(Field *field);
    Field *dataSetField() const { return m_links.masterField(); }
    /// The open cursors bound to this cursor's nested fields (clones of them included).
    std::vector<DataSet *> nestedDataSets() const { return m_links.openDetails(); }
    /// Whether the current row may hold nested rows (shown or deleted) in its ftDataSet field `field`: false
    /// only when none was ever added under it, which is known without opening a cursor on them.
    bool mayHaveNestedRows(const Field &field) const;
    /// Whether a row of the data, at any level, may be an inserted one: false only when none ever was.
    bool mayHaveInsertedRows() const;
    /**
     * Makes this dataset a second cursor on `source`'s data, standing on the
     * same row. `reset` starts with no settings; else `keepSettings` copies
     * the source's settings (index, index definitions, status filter, filter
     * text, options, on/off and record-filter handler); with neither this
     * cursor keeps its own. Fields take the source's display settings.
     */
    void cloneCursor(DataSet &source, bool reset, bool keepSettings = false);

    void addObserver(DataSetObserver *observer);
    void removeObserver(DataSetObserver *observer);
    void disableControls() { m_notifier.disable(); }
    void enableControls() { m_notifier.enable(); }
    bool controlsDisabled() const { return m_notifier.disabled(); }

private:
    friend class CursorFilter;
    friend class DataSetBookmarks;
    friend class DataSetChangeLog;
    friend class DataSetRowAccess;
    friend class DataSetSearch;
    friend class CursorIndex;
    friend class RowEditor;
    friend class DataSetStore;
    friend class DetailLinks;
    friend class Field;
    friend class FieldHandle;
    friend class RowAppender;
    // Routines of the dataset's own library that copy, empty or save whole levels.
    friend DataSet &CopyToClientDataset(DataSet &source, DataSet &target);
    friend DataSet &moveToClientDataset(DataSet &source, DataSet &target);
    friend void emptyDataSet(DataSet &dataSet);
    friend void snapshotDataSet(const DataSet &source, DataSet &target);
    friend void DataSetStream::saveToStream(const DataSet &dataSet, QIODevice &device);

    static constexpr quint32 NoSlot = ~quint32(0);

    // dataset.cpp: lifecycle, fields, navigation (DataSetNotifier tells the observers)
    void openOn(std::shared_ptr<DataSetStore> store, const FieldDefs &level, Table *table,
                quint32 startSlot, const DataSet *displaySource);
    void adopt(std::shared_ptr<DataSetStore> store);
    /// The slots of the rows the cursor shows, in its order.
    std::vector<quint32> shownRows() const;
    /// True for a cursor on the top-level rows (the owner or any clone of it).
    bool isTopLevel() const;
    /// Where the current row's values are when they are in the rows rather
    /// than in an edit buffer (or there is no row): sets `slot` and answers true.
    bool storedSlot(quint32 &slot) const
    {
        if (m_peeking) {
            if (m_state == DataSetState::Edit && m_peekSlot == m_slot)
                return false;
            slot = m_peekSlot;
            return true;
        }
        if (m_state == DataSetState::Insert) {
            slot = m_editor.pendingSlot();
            return true;
        }
        if (m_state != DataSetState::Browse || m_pos < 0)
            return false;
        slot = m_slot;
        return true;
    }
    void checkBrowseMode();
    [[noreturn]] void refuseClosed() const;
    /// Runs `read` with the fields reading row `slot` rather than the current row.
    template<typename Read>
    auto peekAt(quint32 slot, Read read) const
    {
        struct Scope
        {
            const DataSet &dataSet;
            bool wasPeeking;
            quint32 oldSlot;
            ~Scope()
            {
                dataSet.m_peeking = wasPeeking;
                dataSet.m_peekSlot = oldSlot;
            }
        } scope{*this, m_peeking, m_peekSlot};
        m_peeking = true;
        m_peekSlot = slot;
        return read();
    }
    /// Raises DataSetError when there is no structure to open with.
    void checkFieldDefsSet() const;
    void moveTo(int row, bool bof, bool eof);
    void resync();
    /// Tells nested cursors and observers that the current row is no longer `oldSlot` of `oldTable`.
    void afterCurrentChanged(const Table *oldTable, quint32 oldSlot)
    {
        // Every insert and post asks: a cursor without nested cursors or listeners has nobody to tell.
        if (oldTable == m_table && oldSlot == currentRowSlot())
            return;
        if (m_links.hasDetails())
            followedByDetails();
        m_notifier.cursorMoved();
    }
    void followedByDetails();
    void setCurrent(int row)
    {
        if (row >= 0)
            setCurrent(row, m_view.slotAt(row));
        else
            m_pos = row;
    }
    /// setCurrent() of a row whose slot the caller holds: the view is not asked again.
    void setCurrent(int row, quint32 slot)
    {
        m_pos = row;
        m_slot = slot;
        m_generation = m_table->generation(slot);
    }
    void setState(DataSetState state)
    {
        if (m_state == state)
            return;
        m_state = state;
        m_notifier.stateChanged();
    }

    // datasetediting.cpp: reading the current row (editing is the RowEditor's)
    QVariant readValue(int column) const;
    QVariant oldValueOf(int column) const;
    bool isAssignedField(int column) const;
    bool rowExists(quint32 slot, quint32 generation) const;

    // datasetsearch.cpp: the index settings a clone takes (DataSetSearch chooses the index)
    void copySettings(const DataSet &source);

    // datasetfilters.cpp: refiltering as the filter settings (CursorFilter) change
    void refilter();

    // datasetfetch.cpp: rows fetched on demand from a row source
    void openFromSource();
    int fetchRows(int maxRows);
    void fetchRemaining();

    // datasetlinks.cpp: nested cursors, clones and shared changes
    void sharedChange(const Table *table);
    void followMaster();
    quint32 currentRowSlot() const
    {
        if (m_state == DataSetState::Insert)
            return m_editor.pendingSlot();
        return m_pos >= 0 ? m_slot : NoSlot;
    }
    Table *childTableOfCurrent(int column) const;
    /// The cursor's table, a nested cursor's made under its parent row when it has none yet.
    Table &ensureTable() { return m_table ? *m_table : attachNestedTable(); }
    Table &attachNestedTable();

    QString m_name;
    qint64 m_tag = 0;
    Params m_params;
    bool m_logChanges = true;
    bool m_trimTrailingBlanks = false;
    std::shared_ptr<const FieldDefs> m_fieldDefs; ///< nullptr until set; the top-level store's once open
    CursorIndex m_index;
    CursorFilter m_filter;
    int m_packetRecords = -1;
    std::unique_ptr<RowSource> m_rowSource;

    std::shared_ptr<DataSetStore> m_store;
    const FieldDefs *m_level = nullptr;
    Table *m_table = nullptr;
    CursorView m_view;
    DataSetState m_state = DataSetState::Inactive;
    int m_pos = -1;
    quint32 m_slot = 0;
    quint32 m_generation = 0;
    bool m_bof = true;
    bool m_eof = true;

    CursorFields m_fields;

    RowEditor m_editor{*this};
    mutable bool m_peeking = false;
    mutable quint32 m_peekSlot = 0;

    DetailLinks m_links{*this};

    DataSetNotifier m_notifier{*this};
};
