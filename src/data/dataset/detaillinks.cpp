/*
 * Each link is stored at both ends, as the detail's master pointer and column and as an entry in
 * the master's list, and binding and unlinking update both. Cursors are held by plain pointers and
 * not owned. Methods that act on the details walk a copy of the list, because those calls may
 * change it.
 */
#include "data/dataset/detaillinks.h"

#include "data/dataset/dataset.h"

#include <algorithm>

void DetailLinks::bindTo(DataSet &master, int column)
{
    m_master = &master;
    m_masterColumn = column;
    master.m_links.m_details.push_back(&m_cursor);
}

void DetailLinks::bindLike(const DetailLinks &source)
{
    if (source.m_master)
        bindTo(*source.m_master, source.m_masterColumn);
}

void DetailLinks::unlinkFromMaster()
{
    if (!m_master)
        return;
    auto &siblings = m_master->m_links.m_details;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &m_cursor), siblings.end());
    m_master = nullptr;
    m_masterColumn = -1;
}

Field *DetailLinks::masterField() const
{
    if (!m_master || !m_master->isActive())
        return nullptr;
    return &m_master->fieldOfColumn(m_masterColumn);
}

Table *DetailLinks::masterTable() const
{
    return m_master ? m_master->childTableOfCurrent(m_masterColumn) : nullptr;
}

std::vector<DataSet *> DetailLinks::openDetails() const
{
    std::vector<DataSet *> open;
    for (DataSet *detail : m_details) {
        if (detail->isActive())
            open.push_back(detail);
    }
    return open;
}

void DetailLinks::postEachDetail() const
{
    const std::vector<DataSet *> details = m_details;
    for (DataSet *detail : details) {
        if (detail->isActive())
            detail->checkBrowseMode();
    }
}

void DetailLinks::cancelDetails() const
{
    const std::vector<DataSet *> details = m_details;
    for (DataSet *detail : details) {
        if (detail->isActive()) {
            // Works from the deepest level up, so no edit is left pending below a row already
            // cancelled.
            detail->m_links.cancelDetails();
            detail->m_editor.cancelEdits();
        }
    }
}

void DetailLinks::detachDetails()
{
    const std::vector<DataSet *> details = std::move(m_details);
    // Emptied before any detail closes, so code run by close() no longer finds them listed; a
    // moved-from vector is not guaranteed to be empty.
    m_details.clear();
    for (DataSet *detail : details) {
        detail->close();
        detail->m_links.m_master = nullptr;
        detail->m_links.m_masterColumn = -1;
    }
}
