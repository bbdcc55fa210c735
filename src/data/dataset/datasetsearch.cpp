/*
 * Implements the ordering and searching part of a dataset cursor as a base class that works on the
 * state of the DataSet it belongs to. Index changes go through applyIndex(), which sorts an open
 * view at once and otherwise just records the choice for later. The searches share one sequence:
 * browse mode, a scroll scope, fetching the remaining rows, the lookup, and a move if a row was
 * found.
 */
#include "data/dataset/datasetsearch.h"

#include "data/dataset/dataset.h"
#include "data/dataset/rowcomparator.h"

DataSet &DataSetSearch::cursor()
{
    // Valid only because the object is always a DataSet; the protected constructor prevents a
    // DataSetSearch from standing alone.
    return static_cast<DataSet &>(*this);
}

const DataSet &DataSetSearch::cursor() const
{
    return static_cast<const DataSet &>(*this);
}

QString DataSetSearch::indexFieldNames() const
{
    return cursor().m_index.fieldNames();
}

QString DataSetSearch::indexName() const
{
    return cursor().m_index.name();
}

const IndexDefs &DataSetSearch::indexDefs() const
{
    return cursor().m_index.defs();
}

void DataSetSearch::applyIndex(const QString &fields, const QString &name)
{
    DataSet &self = cursor();
    if (self.isActive()) {
        self.checkBrowseMode();
        // Compile before changing anything, so a bad name leaves the old order.
        self.m_view.setKey(self.m_index.compile(*self.m_level, fields, name));
    }
    self.m_index.select(fields, name);
    if (!self.isActive())
        return;
    // Reordering changes positions but not slots, so the current row is found again by its slot.
    // Without a current row, or when the view does not show it, m_pos is left alone.
    const int row = self.m_pos >= 0 ? self.m_view.indexOf(self.m_slot) : -1;
    if (row >= 0)
        self.m_pos = row;
    self.m_notifier.dataChanged();
}

void DataSetSearch::setIndexFieldNames(const QString &fields)
{
    applyIndex(fields, QString());
}

void DataSetSearch::setIndexName(const QString &name)
{
    applyIndex(QString(), name);
}

bool DataSetSearch::usesIndexNamed(const QString &name) const
{
    const CursorIndex &index = cursor().m_index;
    // An empty name means no named index is in use, so it never matches, even against an empty
    // argument. Case is ignored: "ByName" and "BYNAME" are the same index.
    return !index.name().isEmpty() && index.name().compare(name, Qt::CaseInsensitive) == 0;
}

void DataSetSearch::addIndex(const QString &name, const QString &fields, IndexOptions options,
                             const QString &descFields, const QString &caseInsFields)
{
    DataSet &self = cursor();
    const IndexDef def{name, fields, options, descFields, caseInsFields};
    // Built only for its checks and discarded at once; an error here leaves the definitions
    // untouched.
    if (self.isActive())
        RowComparator(*self.m_level, fields, options, descFields, caseInsFields);
    self.m_index.addDef(def);
    // Replacing the definition in use must sort the rows again, or the view would keep the order
    // of the old one.
    if (usesIndexNamed(name))
        applyIndex(QString(), self.m_index.name());
}

void DataSetSearch::deleteIndex(const QString &name)
{
    CursorIndex &index = cursor().m_index;
    index.removeDef(name);
    // The name must not stay selected once its definition is gone, so the index is applied again
    // without a name.
    if (usesIndexNamed(name))
        applyIndex(index.fieldNames(), QString());
}

void DataSetSearch::clearIndexDefs()
{
    CursorIndex &index = cursor().m_index;
    index.clearDefs();
    // An order given by field names alone needs no definition and therefore stays.
    if (!index.name().isEmpty())
        applyIndex(index.fieldNames(), QString());
}

bool DataSetSearch::findKey(const QVariantList &values)
{
    DataSet &self = cursor();
    self.checkBrowseMode();
    // The scope is opened before fetching and lasts until the method returns, so it covers both
    // the fetch and the move.
    const DataSet::ScrollScope scroll(self, self);
    self.fetchRemaining();
    const int row = self.m_index.findKey(self, values);
    if (row < 0)
        return false;
    self.moveTo(row, false, false);
    return true;
}

void DataSetSearch::findNearest(const QVariantList &values)
{
    DataSet &self = cursor();
    self.checkBrowseMode();
    const DataSet::ScrollScope scroll(self, self);
    self.fetchRemaining();
    const int row = self.m_index.findNearest(self, values);
    const int count = self.m_view.count();
    // A negative result leaves the cursor where it is; a result equal to the row count stands for
    // the place after the last row.
    if (row < 0)
        return;
    if (row >= count)
        self.moveTo(count - 1, false, true);
    else
        self.moveTo(row, false, false);
}

bool DataSetSearch::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    DataSet &self = cursor();
    self.checkBrowseMode();
    const DataSet::ScrollScope scroll(self, self);
    self.fetchRemaining();
    const int row = CursorIndex::locate(self, fields, values, options);
    if (row < 0)
        return false;
    self.moveTo(row, false, false);
    return true;
}

// Copies settings only, without sorting or filtering any rows; cloneCursor() calls it while this
// cursor is closed and opens it afterwards.
void DataSet::copySettings(const DataSet &source)
{
    m_index.copySettings(source.m_index);
    m_view.setStatusFilter(source.statusFilter());
    m_filter.copySettings(source.m_filter);
}
