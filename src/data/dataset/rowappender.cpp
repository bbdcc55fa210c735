#include "data/dataset/rowappender.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetstore.h"

bool RowAppender::canAppend(const DataSet &target, const std::vector<std::pair<int, int>> &columns)
{
    const DataSetStore *store = DataSetStore::ofTopLevel(target);
    if (!store || store->owner() != &target || store->cursors().size() != 1 || store->rowSource()
        || store->logChanges() || target.m_state != DataSetState::Browse || !target.m_view.isDirect()
        || target.m_afterInsert || target.m_afterPost)
        return false;
    for (int i = 0; i < target.m_indexDefs.count(); ++i) {
        if (target.m_indexDefs.at(i).options.testFlag(IndexOption::Unique))
            return false;
    }
    for (const auto &[column, source] : columns) {
        Q_UNUSED(source);
        const Field &field = target.fieldOfColumn(column);
        if (field.isReadOnly() || field.dataType() == ftDataSet)
            return false;
    }
    return true;
}

RowAppender::RowAppender(DataSet &target)
    : m_target(target)
    , m_table(*target.m_table)
{
}

RowAppender::~RowAppender()
{
    if (m_added > 0) {
        m_target.resync();
        m_target.moveTo(m_target.m_view.count() - 1, false, false);
    }
    if (m_controlsDisabled)
        m_target.enableControls();
}

void RowAppender::rowsRead()
{
    if (!m_controlsDisabled) {
        m_target.disableControls();
        m_controlsDisabled = true;
    }
}

bool RowAppender::trimsTrailingBlanks() const
{
    return m_target.m_store->trimTrailingBlanks();
}

quint32 RowAppender::newRow()
{
    return m_table.allocate(RowState::Pending);
}

void RowAppender::add(quint32 slot)
{
    try {
        m_target.checkRequiredCells(slot);
    } catch (...) {
        m_table.release(slot);
        throw;
    }
    m_table.setState(slot, RowState::Unmodified);
    m_table.append(slot);
    ++m_added;
}
