#include "data/dataset/dataset.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fieldvalue.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

/**
 * Fetches up to `maxRows` rows (all when negative) from the store's source and
 * appends them to its top rows as loaded data. The values go straight into
 * their rows' cells, and the rows join the table only once every value has
 * converted, so a failing source or value leaves the rows as they were.
 * Drops the source once it has no more rows.
 */
int fetchInto(DataSetStore &store, int maxRows)
{
    RowSource *source = store.rowSource();
    if (!source || maxRows == 0)
        return 0;
    std::vector<QVariantList> fetched;
    const bool more = source->fetch(maxRows, fetched);

    const FieldDefs &level = store.structure();
    const int columns = level.count();
    const bool trimText = store.trimTrailingBlanks();
    Table &table = store.root();
    std::vector<quint32> added;
    added.reserve(fetched.size());
    try {
        for (QVariantList &values : fetched) {
            if (values.size() != columns) {
                throw DataSetError(
                    tr("The row source gave %1 values for %2 fields").arg(values.size()).arg(columns));
            }
            const quint32 slot = table.allocate(RowState::Unmodified);
            added.push_back(slot);
            for (int column = 0; column < columns; ++column) {
                const FieldDef &def = level.at(column);
                if (def.type == ftDataSet)
                    continue;
                QVariant held = FieldValue::fromVariant(def.type, std::move(values[column]), def.name);
                if (!held.isValid())
                    continue;
                if (trimText && isTextType(def.type))
                    held = trimmedRight(held.toString());
                table.setValue(slot, column, std::move(held));
            }
        }
    } catch (...) {
        table.release(added);
        throw;
    }
    for (const quint32 slot : added)
        table.append(slot);
    if (!more || added.empty())
        store.setRowSource(nullptr);
    return int(added.size());
}

} // namespace

void DataSet::setRowSource(std::unique_ptr<RowSource> source)
{
    if (isActive())
        throw DataSetError(tr("Cannot perform this operation on an open dataset"));
    m_rowSource = std::move(source);
}

void DataSet::openFromSource()
{
    checkFieldDefsSet();
    auto store = std::make_shared<DataSetStore>(m_fieldDefs);
    store->setLogChanges(m_logChanges);
    store->setTrimTrailingBlanks(m_trimTrailingBlanks);
    store->setRowSource(std::move(m_rowSource));
    // The first packet is there before the cursor opens, as AfterOpen expects.
    fetchInto(*store, m_packetRecords);
    store->setOwner(this);
    openOn(store, store->structure(), &store->root(), NoSlot, nullptr);
}

int DataSet::getNextPacket()
{
    checkActive();
    return fetchRows(m_packetRecords);
}

RowSource *DataSet::pendingRowSource() const
{
    if (!m_store || m_table != &m_store->root())
        return nullptr;
    return m_store->rowSource();
}

int DataSet::fetchRows(int maxRows)
{
    if (!m_store || !m_store->rowSource() || m_table != &m_store->root())
        return 0;
    const int before = m_view.count();
    const int fetched = fetchInto(*m_store, maxRows);
    if (fetched > 0) {
        m_store->tableChanged(m_table, this);
        // Rows fetched in stored order go after the rows shown; a cursor
        // standing on a row stays there, so the views just grow.
        if (m_view.isDirect() && m_pos >= 0 && m_state == DataSetState::Browse)
            m_notifier.rowsInserted(before, before + fetched - 1);
        else
            resync();
    }
    return fetched;
}

void DataSet::fetchRemaining()
{
    while (fetchRows(-1) > 0) {
    }
}
