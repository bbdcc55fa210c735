#include "data/dataset/dataset.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

} // namespace

void DataSet::setDataSetField(Field *field)
{
    if (!field) {
        close();
        unlinkFromMaster();
        return;
    }
    if (field->dataType() != ftDataSet)
        throw DataSetError(tr("Field '%1' is not a nested dataset field").arg(field->fieldName()));
    DataSet &master = field->dataSet();
    master.checkActive();
    if (&master == this)
        throw DataSetError(tr("A dataset cannot show its own nested rows"));
    close();
    unlinkFromMaster();
    m_master = &master;
    m_masterColumn = field->column();
    master.m_details.push_back(this);
    openOn(master.m_store, *master.m_level->childDefs(m_masterColumn),
           master.childTableOfCurrent(m_masterColumn), NoSlot, nullptr);
}

Field *DataSet::dataSetField() const
{
    if (!m_master || !m_master->isActive())
        return nullptr;
    return &*m_master->m_fields[size_t(m_masterColumn)];
}

std::vector<DataSet *> DataSet::nestedDataSets() const
{
    std::vector<DataSet *> open;
    for (DataSet *detail : m_details) {
        if (detail->isActive())
            open.push_back(detail);
    }
    return open;
}

void DataSet::cloneCursor(DataSet &source, bool reset, bool keepSettings)
{
    source.checkActive();
    if (&source == this)
        return;
    const std::shared_ptr<DataSetStore> store = source.m_store;
    const quint32 startSlot = source.m_pos >= 0 ? source.m_slot : NoSlot;
    close();
    unlinkFromMaster();
    if (source.m_master) {
        m_master = source.m_master;
        m_masterColumn = source.m_masterColumn;
        m_master->m_details.push_back(this);
    }
    if (reset) {
        m_indexDefs.clear();
        m_indexFieldNames.clear();
        m_indexName.clear();
        m_view.setStatusFilter({});
        clearFilterSettings();
    } else if (keepSettings) {
        copySettings(source);
    }
    openOn(store, *source.m_level, source.m_table, startSlot, &source);
}

quint32 DataSet::currentRowSlot() const
{
    if (m_state == DataSetState::Insert)
        return m_pendingSlot;
    return m_pos >= 0 ? m_slot : NoSlot;
}

Table *DataSet::childTableOfCurrent(int column) const
{
    const quint32 slot = currentRowSlot();
    if (!isActive() || !m_table || slot == NoSlot)
        return nullptr;
    return m_table->child(slot, column);
}

bool DataSet::mayHaveNestedRows(const Field &field) const
{
    if (&field.dataSet() != this || field.dataType() != ftDataSet)
        return true;
    const Table *nested = childTableOfCurrent(field.column());
    return nested && nested->slotCount() > 0;
}

Table &DataSet::ensureTable()
{
    if (m_table)
        return *m_table;
    const quint32 parentSlot = m_master ? m_master->currentRowSlot() : NoSlot;
    if (parentSlot == NoSlot || !m_master->m_table)
        throw DataSetError(tr("Cannot add a nested row without a parent row"));
    m_table = &m_master->m_table->ensureChild(parentSlot, m_masterColumn);
    m_view.setTable(m_table);
    // Other cursors waiting for this parent's nested rows now share the table.
    m_store->tableChanged(m_table, this);
    return *m_table;
}

void DataSet::followMaster()
{
    cancelDetails();
    cancelEdits();
    const Table *oldTable = m_table;
    const quint32 oldSlot = currentRowSlot();
    m_table = m_master->childTableOfCurrent(m_masterColumn);
    m_view.setTable(m_table);
    const int count = m_view.count();
    m_pos = -1;
    setCurrent(count > 0 ? 0 : -1);
    m_bof = true;
    m_eof = count == 0;
    afterCurrentChanged(oldTable, oldSlot);
    notifyDataChanged();
}

void DataSet::sharedChange(const Table *table)
{
    if (!isActive())
        return;
    const bool waiting = !m_table && m_master && table
                         && m_master->childTableOfCurrent(m_masterColumn) == table;
    if (table && m_table != table && !waiting)
        return;
    resync();
}

void DataSet::resync()
{
    const Table *oldTable = m_table;
    const quint32 oldSlot = currentRowSlot();
    const bool hadRow = m_pos >= 0;
    if (m_master && !m_table) {
        m_table = m_master->childTableOfCurrent(m_masterColumn);
        m_view.setTable(m_table);
    }
    if (m_state == DataSetState::Edit
        && !(rowExists(m_slot, m_generation) && m_view.indexOf(m_slot) >= 0)) {
        cancelDetails();
        cancelEdits();
    }
    const int count = m_view.count();
    const int found = hadRow && rowExists(m_slot, m_generation) ? m_view.indexOf(m_slot) : -1;
    if (found >= 0) {
        m_pos = found;
    } else if (count == 0) {
        setCurrent(-1);
        m_bof = m_eof = true;
    } else {
        setCurrent(hadRow ? std::min(m_pos, count - 1) : 0);
        m_bof = !hadRow;
        m_eof = false;
    }
    afterCurrentChanged(oldTable, oldSlot);
    notifyDataChanged();
}

void DataSet::postDetails()
{
    const std::vector<DataSet *> details = m_details;
    for (DataSet *detail : details) {
        if (detail->isActive())
            detail->checkBrowseMode();
    }
}

void DataSet::cancelDetails()
{
    const std::vector<DataSet *> details = m_details;
    for (DataSet *detail : details) {
        if (detail->isActive()) {
            detail->cancelDetails();
            detail->cancelEdits();
        }
    }
}

void DataSet::detachDetails()
{
    const std::vector<DataSet *> details = std::move(m_details);
    m_details.clear();
    for (DataSet *detail : details) {
        detail->close();
        detail->m_master = nullptr;
        detail->m_masterColumn = -1;
    }
}

void DataSet::unlinkFromMaster()
{
    if (!m_master)
        return;
    auto &siblings = m_master->m_details;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_master = nullptr;
    m_masterColumn = -1;
}
