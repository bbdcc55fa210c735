#pragma once

#include "data/dataset/changejournal.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/rowsource.h"
#include "data/dataset/table.h"

#include <memory>
#include <vector>

class DataSet;

/**
 * The data that one dataset and all its clones and nested cursors share: the
 * structure, the rows of every level, the change journal and the options that
 * belong to the data rather than to a cursor. Cursors hold it through a
 * shared pointer and register themselves, so a change made through one cursor
 * reaches the others.
 *
 * The store has one owner, the cursor that created or loaded it. When the
 * owner closes, reloads or goes away, the store is retired: every other
 * cursor on it is closed, so no clone keeps working on data that its source
 * no longer shows.
 */
class DataSetStore
{
public:
    explicit DataSetStore(const FieldDefs &structure);
    /// Shares `structure`, which nobody changes while the store has it.
    explicit DataSetStore(std::shared_ptr<const FieldDefs> structure);
    ~DataSetStore();
    DataSetStore(const DataSetStore &) = delete;
    DataSetStore &operator=(const DataSetStore &) = delete;

    /// The store whose top level `dataSet` shows; nullptr when it is closed or a nested cursor.
    static DataSetStore *ofTopLevel(const DataSet &dataSet);

    const FieldDefs &structure() const { return *m_structure; }
    const std::shared_ptr<const FieldDefs> &sharedStructure() const { return m_structure; }
    Table &root() { return *m_root; }
    ChangeJournal &journal() { return m_journal; }

    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool on) { m_logChanges = on; }
    bool trimTrailingBlanks() const { return m_trimTrailingBlanks; }
    void setTrimTrailingBlanks(bool on) { m_trimTrailingBlanks = on; }
    /// Where more top-level rows come from; nullptr once every row is fetched.
    RowSource *rowSource() const { return m_rowSource.get(); }
    void setRowSource(std::unique_ptr<RowSource> source) { m_rowSource = std::move(source); }

    DataSet *owner() const { return m_owner; }
    void setOwner(DataSet *owner) { m_owner = owner; }
    void attach(DataSet *cursor);
    void detach(DataSet *cursor);
    const std::vector<DataSet *> &cursors() const { return m_cursors; }
    /// Closes every cursor on the store but `closing`, the owner letting go.
    void retire(DataSet *closing);

    /// Tells every cursor except `origin` that rows of `table` changed.
    void tableChanged(const Table *table, DataSet *origin)
    {
        // The common case, a dataset without clones or nested cursors, has nobody to tell.
        if (m_cursors.size() != 1 || m_cursors.front() != origin)
            tellOthers(table, origin);
    }
    /// Brings every cursor back onto existing rows after a change that may
    /// have touched any table (undo, merge), parents before their details.
    void resyncAll();
    /// Releases the slots of removed rows once the journal no longer needs
    /// them. Call only after the cursors have been resynced.
    void collectGarbage();
    /// Tables keep the count of their dead rows here, so that collecting
    /// garbage with none costs nothing.
    void countDeadRows(int change) { m_deadRows += change; }
    /// Tables tell here that a row of theirs took the Inserted state.
    void noteInsertedRow() { m_hadInsertedRows = true; }
    /// Whether any row of any level ever took the Inserted state: while not, none holds it.
    bool hadInsertedRows() const { return m_hadInsertedRows; }

private:
    void tellOthers(const Table *table, DataSet *origin);

    // Declared before the tables, which report to it as they go.
    qint64 m_deadRows = 0;
    std::shared_ptr<const FieldDefs> m_structure;
    std::unique_ptr<Table> m_root;
    ChangeJournal m_journal;
    bool m_logChanges = true;
    bool m_trimTrailingBlanks = false;
    std::unique_ptr<RowSource> m_rowSource;
    DataSet *m_owner = nullptr;
    std::vector<DataSet *> m_cursors;
    bool m_hadInsertedRows = false;
};
