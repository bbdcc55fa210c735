#pragma once

class TfrQueryManager;

/// Sets the process-wide flag that a level-1 query runs, and clears it when the run ends, also on failure.
class QueryRunningScope
{
public:
    QueryRunningScope();
    ~QueryRunningScope();
    QueryRunningScope(const QueryRunningScope &) = delete;
    QueryRunningScope &operator=(const QueryRunningScope &) = delete;
};

/**
 * How a query manager frame runs its levels through its client module:
 * level 1 from the fields of its level-1 frame (one level-1 query at a time
 * in the process), level 2 from its dialog (run at once, after OK only with
 * auto-query, or for a re-query and a merge), level 3 from its filter
 * streams; and the count of the current result. Each run takes the grid's
 * column layout first and puts it back on the new result.
 */
class QueryManagerRun final
{
public:
    explicit QueryManagerRun(TfrQueryManager &frame) : m_frame(frame) {}

    void StartLevel1();
    /// Level 1 as its filter stands (the process-wide running flag set by the caller).
    void Level1Body();
    /// The level-2 dialog; after OK the query runs when `alwaysRun` or auto-query says so.
    void Level2Dialog(bool alwaysRun, bool processLogin);
    void StoredLevel2();
    /// The level-2 dialog for a merge; false when its filter cannot be merged by re-query.
    bool MergeToReQuery();
    void StoredLevel3();
    /// Counts the rows of the current result ("Counting..." while it waits).
    void Count();
    bool Counting() const { return m_counting; }

private:
    TfrQueryManager &m_frame;
    bool m_counting = false;
};
