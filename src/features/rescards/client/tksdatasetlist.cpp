/*
 * Keeps a tree of nodes, one for the main dataset and one for each nested dataset found when the
 * list is built. Locking and restoring both handle the node itself and then recurse into its
 * children, so a parent is always treated before its nested cursors. DataSetControlLock ties the
 * pair to a scope.
 */
#include "features/rescards/client/tksdatasetlist.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"

#include <QCoreApplication>

TKSDataSetList::TKSDataSetList(DataSet &dataSet)
    : m_dataSet(&dataSet)
{
    for (DataSet *nested : dataSet.nestedDataSets())
        Add(std::make_unique<TKSDataSetList>(*nested));
}

TKSDataSetList::~TKSDataSetList() = default;

void TKSDataSetList::CacheAndDisableControls(bool BookmarkCursors)
{
    if (m_lockSet)
        throw Exception(QCoreApplication::translate("TKSDataSetList", "Lock already set.  Please restore controls first."));
    m_lockSet = true;
    // Must be read before disableControls(), after which the answer would always be false and the
    // restore would take the wrong branch.
    m_controlsWereEnabled = !m_dataSet->controlsDisabled();
    m_dataSet->disableControls();
    m_bookmarkTaken = false;
    // An empty or closed dataset has no row to remember, so it keeps m_bookmarkTaken false and is
    // not moved on restore.
    if (BookmarkCursors && m_dataSet->isActive() && !m_dataSet->isEmpty()) {
        m_bookmark = m_dataSet->bookmark();
        m_bookmarkTaken = true;
    }
    for (const auto &child : m_items)
        child->CacheAndDisableControls(BookmarkCursors);
}

void TKSDataSetList::RestoreControls()
{
    if (m_lockSet) {
        // The row first: a nested cursor's remembered row is only found under its parent's row.
        if (m_bookmarkTaken && m_dataSet->isActive() && m_dataSet->bookmarkValid(m_bookmark))
            m_dataSet->gotoBookmark(m_bookmark);
        m_bookmarkTaken = false;
        m_bookmark = Bookmark();
        for (const auto &child : m_items)
            child->RestoreControls();
        if (m_controlsWereEnabled) {
            // Drains levels that were added during the lock as well.
            while (m_dataSet->controlsDisabled())
                m_dataSet->enableControls();
        } else if (m_dataSet->controlsDisabled()) {
            // Only the lock's own level goes; the earlier caller's stays until that caller enables.
            m_dataSet->enableControls();
        }
    }
    m_lockSet = false;
}

DataSetControlLock::DataSetControlLock(DataSet &dataSet, bool bookmarkCursors)
    : m_list(dataSet)
{
    m_list.CacheAndDisableControls(bookmarkCursors);
}

DataSetControlLock::~DataSetControlLock()
{
    m_list.RestoreControls();
}
