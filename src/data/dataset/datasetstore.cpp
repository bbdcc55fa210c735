/*
 * Holds the table tree that several cursors share and keeps those cursors in step. Cursors are
 * listed by attach() and detach(); changes are passed on through their sharedChange(), and
 * retire() closes all but one. Such calls can detach further cursors, so each loop runs over a
 * copy and checks that a cursor is still attached before using it. Deleted rows stay in their
 * tables as dead slots until collectGarbage() releases them.
 */
#include "data/dataset/datasetstore.h"

#include "data/dataset/dataset.h"

#include <algorithm>

namespace {

int nestingDepth(const DataSet *cursor)
{
    // Counts the steps up to the top-level dataset: 0 for that one, 1 for its detail, 2 for a
    // detail of the detail.
    int depth = 0;
    for (const Field *field = cursor->dataSetField(); field; field = field->dataSet().dataSetField())
        ++depth;
    return depth;
}

bool isDeadOrFree(RowState state)
{
    return state == RowState::Dead || state == RowState::Free;
}

void releaseDead(Table &table)
{
    std::vector<int> nested;
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.column(column).type() == ftDataSet)
            nested.push_back(column);
    }
    // Dead slots are gathered first and released together after the scan, so the table does not
    // change while it is being walked. Nested tables are visited only for live rows.
    std::vector<quint32> dead;
    for (quint32 slot = 0; slot < table.slotCount(); ++slot) {
        if (table.state(slot) == RowState::Dead) {
            dead.push_back(slot);
            continue;
        }
        if (isDeadOrFree(table.state(slot)))
            continue;
        for (int column : nested) {
            if (Table *child = table.child(slot, column))
                releaseDead(*child);
        }
    }
    if (!dead.empty())
        table.release(dead);
    table.releaseUnusedOriginals();
}

} // namespace

DataSetStore::DataSetStore(const FieldDefs &structure)
    : DataSetStore(std::make_shared<const FieldDefs>(structure))
{
}

DataSetStore::DataSetStore(std::shared_ptr<const FieldDefs> structure)
    : m_structure(std::move(structure))
    , m_root(std::make_unique<Table>(*this, *m_structure, nullptr, 0))
{
}

DataSetStore::~DataSetStore() = default;

void DataSetStore::attach(DataSet *cursor)
{
    if (std::find(m_cursors.begin(), m_cursors.end(), cursor) == m_cursors.end())
        m_cursors.push_back(cursor);
}

void DataSetStore::detach(DataSet *cursor)
{
    m_cursors.erase(std::remove(m_cursors.begin(), m_cursors.end(), cursor), m_cursors.end());
}

void DataSetStore::retire(DataSet *closing)
{
    const std::vector<DataSet *> cursors = m_cursors;
    for (DataSet *cursor : cursors) {
        // The pointer is only compared, not followed, until it is known to be attached; closing a
        // master may already have closed its details.
        const bool attached = std::find(m_cursors.begin(), m_cursors.end(), cursor) != m_cursors.end();
        if (cursor != closing && attached)
            cursor->close();
    }
}

void DataSetStore::tellOthers(const Table *table, DataSet *origin)
{
    const std::vector<DataSet *> cursors = m_cursors;
    for (DataSet *cursor : cursors) {
        const bool attached = std::find(m_cursors.begin(), m_cursors.end(), cursor) != m_cursors.end();
        if (cursor != origin && attached)
            cursor->sharedChange(table);
    }
}

DataSetStore *DataSetStore::ofTopLevel(const DataSet &dataSet)
{
    return dataSet.isTopLevel() ? dataSet.m_store.get() : nullptr;
}

void DataSetStore::resyncAll()
{
    std::vector<DataSet *> cursors = m_cursors;
    // Masters go before their details, because a detail finds its table through its master's
    // current row. The stable sort keeps cursors of equal depth in the order they were attached.
    std::stable_sort(cursors.begin(), cursors.end(), [](const DataSet *a, const DataSet *b) {
        return nestingDepth(a) < nestingDepth(b);
    });
    for (DataSet *cursor : cursors) {
        if (std::find(m_cursors.begin(), m_cursors.end(), cursor) != m_cursors.end())
            cursor->sharedChange(nullptr);
    }
}

void DataSetStore::collectGarbage()
{
    // Dead rows are kept as long as the journal has entries, and the walk over all tables is
    // skipped when there are none to release.
    if (m_journal.isEmpty() && m_deadRows > 0)
        releaseDead(*m_root);
}
