#pragma once

#include "data/dataset/bookmark.h"

#include <memory>
#include <vector>

class DataSet;

/**
 * Locks the observers of a dataset and of every cursor bound to its nested
 * fields (recursively) in one call, and restores them in one call, so that
 * walking or rewriting many rows of a record repaints nothing meanwhile.
 *
 * Usage: build it on the main dataset, CacheAndDisableControls(), do the
 * work, RestoreControls() (in a scope guard). A node may be locked again
 * after a restore; locking a locked node raises.
 */
class TKSDataSetList
{
public:
    explicit TKSDataSetList(DataSet &dataSet);
    ~TKSDataSetList();
    TKSDataSetList(const TKSDataSetList &) = delete;
    TKSDataSetList &operator=(const TKSDataSetList &) = delete;

    /**
     * Disables the controls of the whole tree (one more level each); with
     * `BookmarkCursors` every open dataset remembers its row for the restore.
     * Raises "Lock already set.  Please restore controls first." when this
     * node is locked.
     */
    void CacheAndDisableControls(bool BookmarkCursors);
    /**
     * Returns to the remembered rows (each parent before its nested
     * cursors) and enables the controls that were enabled when the lock was
     * set; controls another caller had disabled before keep that caller's
     * level. Nothing for an unlocked node.
     */
    void RestoreControls();

    DataSet &dataSet() const { return *m_dataSet; }
    int Count() const { return int(m_items.size()); }
    TKSDataSetList &Items(int index) const { return *m_items.at(std::size_t(index)); }
    void Add(std::unique_ptr<TKSDataSetList> child) { m_items.push_back(std::move(child)); }
    bool LockSet() const { return m_lockSet; }

private:
    DataSet *m_dataSet;
    bool m_lockSet = false;
    bool m_controlsWereEnabled = false;
    bool m_bookmarkTaken = false;
    Bookmark m_bookmark;
    std::vector<std::unique_ptr<TKSDataSetList>> m_items;
};

/// Locks a TKSDataSetList for the life of the guard.
class DataSetControlLock
{
public:
    DataSetControlLock(DataSet &dataSet, bool bookmarkCursors);
    ~DataSetControlLock();
    DataSetControlLock(const DataSetControlLock &) = delete;
    DataSetControlLock &operator=(const DataSetControlLock &) = delete;

private:
    TKSDataSetList m_list;
};
