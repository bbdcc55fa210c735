/*
 * Sets the order of a cursor's rows and searches them in that order. A change to the index in use
 * ends in applyIndex(), which keys the view, records the choice and notifies observers. Searches
 * need browse mode, load the rows still waiting in the row source, and move the cursor only when a
 * row is found.
 */
#include "data/dataset/dataset.h"

#include "data/dataset/rowcomparator.h"

void DataSet::applyIndex(const QString &fields, const QString &name)
{
    if (isActive()) {
        checkBrowseMode();
        // Compile before changing anything, so a bad name leaves the old order.
        m_view.setKey(m_index.compile(*m_level, fields, name));
    }
    m_index.select(fields, name);
    if (!isActive())
        return;
    // The cursor stays on its row, as m_slot still names it; only the position is looked up again.
    // A first row that now sorts fifth takes m_pos from 0 to 4.
    const int row = m_pos >= 0 ? m_view.indexOf(m_slot) : -1;
    if (row >= 0)
        m_pos = row;
    m_notifier.dataChanged();
}

void DataSet::setIndexFieldNames(const QString &fields)
{
    applyIndex(fields, QString());
}

void DataSet::setIndexName(const QString &name)
{
    applyIndex(QString(), name);
}

bool DataSet::usesIndexNamed(const QString &name) const
{
    return !m_index.name().isEmpty() && m_index.name().compare(name, Qt::CaseInsensitive) == 0;
}

void DataSet::addIndex(const QString &name, const QString &fields, IndexOptions options,
                       const QString &descFields, const QString &caseInsFields)
{
    const IndexDef def{name, fields, options, descFields, caseInsFields};
    // The temporary comparator exists only to check the definition: an unknown field raises its
    // error here, before addDef() stores anything. While closed, the definition is stored without
    // this check.
    if (isActive())
        RowComparator(*m_level, fields, options, descFields, caseInsFields);
    m_index.addDef(def);
    if (usesIndexNamed(name))
        applyIndex(QString(), m_index.name());
}

void DataSet::deleteIndex(const QString &name)
{
    m_index.removeDef(name);
    if (usesIndexNamed(name))
        applyIndex(m_index.fieldNames(), QString());
}

void DataSet::clearIndexDefs()
{
    m_index.clearDefs();
    if (!m_index.name().isEmpty())
        applyIndex(m_index.fieldNames(), QString());
}

void DataSet::copySettings(const DataSet &source)
{
    m_index.copySettings(source.m_index);
    m_view.setStatusFilter(source.statusFilter());
    m_filter.copySettings(source.m_filter);
}

bool DataSet::findKey(const QVariantList &values)
{
    checkBrowseMode();
    const ScrollScope scroll(*this);
    // A match may lie in rows not fetched yet, so all of them must be in the view before the index
    // is searched.
    fetchRemaining();
    const int row = m_index.findKey(*this, values);
    if (row < 0)
        return false;
    moveTo(row, false, false);
    return true;
}

void DataSet::findNearest(const QVariantList &values)
{
    checkBrowseMode();
    const ScrollScope scroll(*this);
    fetchRemaining();
    const int row = m_index.findNearest(*this, values);
    const int count = m_view.count();
    if (row < 0)
        return;
    // With 5 rows, a result of 5 means the key belongs after the last one, so the cursor goes to
    // row 4 with the end flag set.
    if (row >= count)
        moveTo(count - 1, false, true);
    else
        moveTo(row, false, false);
}

bool DataSet::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    checkBrowseMode();
    const ScrollScope scroll(*this);
    fetchRemaining();
    const int row = CursorIndex::locate(*this, fields, values, options);
    if (row < 0)
        return false;
    moveTo(row, false, false);
    return true;
}
