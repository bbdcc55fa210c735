/*
 * Opens, closes, reloads and navigates one cursor over rows held in a shared store.
 * createDataSet(), open() and adopt() each find a store, a structure level and a table, and
 * openOn() ties the cursor to them; close() undoes that and, for the owner, retires the store.
 * Each navigation call first settles pending edits through checkBrowseMode(), then works out a row
 * and hands it to moveTo(), which sets the position and flags before nested cursors and observers
 * hear of it. Positions are 0-based rows of m_view, while m_slot names the stored row behind the
 * current one.
 */
#include "data/dataset/dataset.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fieldhandle.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/rowcomparator.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

} // namespace

DataSet::DataSet() = default;

// close() returns at once on an inactive dataset, so the links to nested cursors and to the master
// are taken down here as well.
DataSet::~DataSet()
{
    try {
        close();
    } catch (...) {
        // Closing only discards; nothing can be reported from a destructor.
    }
    m_links.detachDetails();
    m_links.unlinkFromMaster();
}

// The store's setting wins while open. The member is kept for the next store that createDataSet()
// or adopt() makes, and a change made while open reaches every cursor on the same store.
bool DataSet::logChanges() const
{
    return m_store ? m_store->logChanges() : m_logChanges;
}

void DataSet::setLogChanges(bool on)
{
    m_logChanges = on;
    if (m_store)
        m_store->setLogChanges(on);
}

bool DataSet::trimTrailingBlanks() const
{
    return m_store ? m_store->trimTrailingBlanks() : m_trimTrailingBlanks;
}

void DataSet::setTrimTrailingBlanks(bool on)
{
    m_trimTrailingBlanks = on;
    if (m_store)
        m_store->setTrimTrailingBlanks(on);
}

const FieldDefs &DataSet::fieldDefs() const
{
    // Static, so the reference returned stays valid when there is no structure at all.
    static const FieldDefs none;
    return m_level ? *m_level : m_fieldDefs ? *m_fieldDefs : none;
}

void DataSet::setFieldDefs(const FieldDefs &defs)
{
    setFieldDefs(std::make_shared<const FieldDefs>(defs));
}

void DataSet::setFieldDefs(std::shared_ptr<const FieldDefs> defs)
{
    if (isActive())
        throw DataSetError(tr("Cannot perform this operation on an open dataset"));
    m_fieldDefs = std::move(defs);
}

std::shared_ptr<const FieldDefs> DataSet::sharedFieldDefs() const
{
    // m_level is a bare pointer that owns nothing, so a level can be shared only when it is the
    // very object m_fieldDefs holds; any other, such as a nested level, is copied.
    if (m_level && m_level != m_fieldDefs.get())
        return std::make_shared<const FieldDefs>(*m_level);
    return m_fieldDefs;
}

void DataSet::checkFieldDefsSet() const
{
    if (!m_fieldDefs || m_fieldDefs->isEmpty())
        throw DataSetError(tr("No fields defined; cannot create the dataset"));
}

void DataSet::createDataSet()
{
    if (isActive())
        throw DataSetError(tr("Cannot perform this operation on an open dataset"));
    checkFieldDefsSet();
    m_links.unlinkFromMaster();
    auto store = std::make_shared<DataSetStore>(m_fieldDefs);
    store->setLogChanges(m_logChanges);
    store->setTrimTrailingBlanks(m_trimTrailingBlanks);
    store->setOwner(this);
    openOn(store, store->structure(), &store->root(), NoSlot, nullptr);
}

void DataSet::open()
{
    if (isActive())
        return;
    // A master link takes precedence: the row source is used only when there is none.
    const DataSet *master = m_links.master();
    if (!master && m_rowSource) {
        openFromSource();
        return;
    }
    if (!master || !master->isActive())
        throw DataSetError(tr("Missing data provider or data packet"));
    openOn(master->m_store, *master->m_level->childDefs(m_links.masterColumn()), m_links.masterTable(),
           NoSlot, nullptr);
}

void DataSet::openOn(std::shared_ptr<DataSetStore> store, const FieldDefs &level, Table *table,
                     quint32 startSlot, const DataSet *displaySource)
{
    if (m_beforeOpen)
        m_beforeOpen(*this);
    // An index or filter naming a field this structure lacks fails before anything opens.
    std::shared_ptr<const RowComparator> key = m_index.compile(level);
    m_filter.prepare(level);
    m_view.setKey(std::move(key));
    m_store = std::move(store);
    m_store->attach(this);
    m_level = &level;
    m_table = table;
    m_view.setTable(table);
    m_filter.install(*this);
    m_fields.build(*this, level);
    m_editor.resetBuffer(m_fields.count());
    if (displaySource)
        m_fields.takeDisplaySettings(displaySource->m_fields);
    m_editor.clearModified();
    // Assigned directly, as setState() would notify at once; stateChanged() goes out below, when
    // position and flags are settled.
    m_state = DataSetState::Browse;

    // A start slot the view hides gives -1 and is treated like no start slot. A slot shown at row
    // 2 opens there with both flags off; otherwise the cursor takes row 0 with bof set, or -1 with
    // both set when no row shows.
    const int start = startSlot == NoSlot ? -1 : m_view.indexOf(startSlot);
    const int count = m_view.count();
    m_pos = -1;
    if (start >= 0) {
        setCurrent(start);
        m_bof = m_eof = false;
    } else {
        setCurrent(count > 0 ? 0 : -1);
        m_bof = true;
        m_eof = count == 0;
    }
    m_notifier.stateChanged();
    m_notifier.dataChanged();
    if (m_afterOpen)
        m_afterOpen(*this);
}

void DataSet::close()
{
    if (!isActive())
        return;
    m_editor.cancelEdits();
    m_links.detachDetails();
    // m_level, m_table and the view's table point into the store. This reference keeps it alive
    // until they are cleared, even if this is its last cursor.
    std::shared_ptr<DataSetStore> store = m_store;
    if (store->owner() == this) {
        store->setOwner(nullptr);
        store->retire(this);
    }
    store->detach(this);
    m_store.reset();
    m_level = nullptr;
    m_table = nullptr;
    m_view.setTable(nullptr);
    m_fields.drop();
    m_editor.dropBuffer();
    m_pos = -1;
    m_bof = m_eof = true;
    setState(DataSetState::Inactive);
    m_notifier.dataChanged();
}

FieldHandle DataSet::fieldHandle(const QString &name) const
{
    return FieldHandle(*this, name);
}

std::vector<quint32> DataSet::shownRows() const
{
    std::vector<quint32> rows;
    const int count = m_view.count();
    rows.reserve(size_t(count));
    for (int row = 0; row < count; ++row)
        rows.push_back(m_view.slotAt(row));
    return rows;
}

bool DataSet::isTopLevel() const
{
    // Compares addresses, not contents: a nested level with identical columns is still not the top
    // level.
    return m_store && m_level == &m_store->structure();
}

namespace {

// Same columns, names ignoring case, types, sizes, money units and required
// flags, nested levels included.
bool sameStructure(const FieldDefs &a, const FieldDefs &b)
{
    if (a.count() != b.count())
        return false;
    for (int column = 0; column < a.count(); ++column) {
        const FieldDef &left = a.at(column);
        const FieldDef &right = b.at(column);
        if (left.type != right.type || left.size != right.size || left.moneyUnit != right.moneyUnit
            || left.required != right.required || left.name.compare(right.name, Qt::CaseInsensitive) != 0)
            return false;
        // The types were found equal above, so testing the left side is enough before going into
        // both child structures.
        if (left.type == ftDataSet && !sameStructure(*left.childDefs, *right.childDefs))
            return false;
    }
    return true;
}

} // namespace

void DataSet::adoptRows(LoadedRows &&rows)
{
    // Taken before any check, which is why a refused call still leaves `rows` spent.
    std::shared_ptr<DataSetStore> store = std::move(rows.m_store);
    if (!store)
        throw DataSetError(tr("The rows were already taken by a dataset"));
    const FieldDefs &own = fieldDefs();
    if (own.isEmpty() || !sameStructure(own, store->structure()))
        throw DataSetError(tr("The rows do not have the structure of dataset '%1'").arg(m_name));
    adopt(std::move(store));
}

void DataSet::adoptStructureAndRows(LoadedRows &&rows)
{
    std::shared_ptr<DataSetStore> store = std::move(rows.m_store);
    if (!store)
        throw DataSetError(tr("The rows were already taken by a dataset"));
    adopt(std::move(store));
}

LoadedRows DataSet::takeRows()
{
    checkBrowseMode();
    if (!isTopLevel() || m_store->owner() != this)
        throw DataSetError(tr("Only the dataset that owns its rows can hand them over"));
    // Fetching and merging need the open dataset, so both come before close(); the reference taken
    // below then carries the store past it.
    fetchRemaining();
    if (changeCount() > 0)
        mergeChangeLog();
    std::shared_ptr<DataSetStore> store = m_store;
    close();
    return LoadedRows(std::move(store));
}

void DataSet::adopt(std::shared_ptr<DataSetStore> store)
{
    // Fails here, while the dataset still holds its old data.
    m_index.compile(store->structure());
    m_filter.compile(store->structure(), m_filter.text());
    // Holds notifications back across the close and the reopening; the guard enables them again
    // even when an exception leaves this function.
    disableControls();
    struct Enable
    {
        DataSet &dataSet;
        ~Enable() { dataSet.enableControls(); }
    } enable{*this};
    close();
    m_links.unlinkFromMaster();
    m_fieldDefs = store->sharedStructure();
    store->setLogChanges(m_logChanges);
    store->setTrimTrailingBlanks(m_trimTrailingBlanks);
    store->setOwner(this);
    // Both are taken before the call because `store` is moved into it and must not be read
    // afterwards.
    const FieldDefs &structure = store->structure();
    Table *root = &store->root();
    openOn(std::move(store), structure, root, NoSlot, nullptr);
}

void DataSet::refuseClosed() const
{
    throw DataSetError(tr("Cannot perform this operation on a closed dataset"));
}

void DataSet::checkBrowseMode()
{
    checkActive();
    // Nested edits are settled before this cursor's own row. If post() throws, the exception also
    // leaves the calling navigation method, so the cursor does not move.
    m_links.postDetails();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_editor.isModified())
            post();
        else
            cancel();
    }
}


void DataSet::moveTo(int row, bool bof, bool eof)
{
    // The old row must be read before setCurrent() overwrites it, since afterCurrentChanged()
    // compares the two. When next() stays on the last row they are equal: eof changes, but nobody
    // is told of a move.
    const Table *oldTable = m_table;
    const quint32 oldSlot = currentRowSlot();
    setCurrent(row);
    m_bof = bof;
    m_eof = eof;
    afterCurrentChanged(oldTable, oldSlot);
}

void DataSet::followedByDetails()
{
    // Nested cursors follow the new row before any view hears of the move.
    const std::vector<DataSet *> details = m_links.details();
    // Walks a copy of the list, so links changed while a detail follows do not disturb the loop.
    for (DataSet *detail : details) {
        if (detail->isActive())
            detail->followMaster();
    }
}

void DataSet::first()
{
    checkBrowseMode();
    const ScrollScope scroll(*this, *this);
    // Counted after checkBrowseMode(), as a post or cancel can change which rows show.
    const int count = m_view.count();
    moveTo(count > 0 ? 0 : -1, true, count == 0);
}

void DataSet::last()
{
    checkBrowseMode();
    const ScrollScope scroll(*this, *this);
    fetchRemaining();
    const int count = m_view.count();
    // With no rows this becomes moveTo(-1, true, true).
    moveTo(count - 1, count == 0, true);
}

void DataSet::next()
{
    checkBrowseMode();
    const ScrollScope scroll(*this, *this);
    int count = m_view.count();
    // On row 49 of 50, a packet of 50 visible rows raises the count to 100 and the cursor goes to
    // row 50. If nothing arrives, or the filter hides what did, it stays and sets eof. An empty
    // view tries a fetch too, since -1 >= -1.
    if (m_pos >= count - 1 && fetchRows(m_packetRecords) > 0)
        count = m_view.count();
    if (count == 0)
        moveTo(-1, true, true);
    else if (m_pos >= count - 1)
        moveTo(count - 1, false, true);
    else
        moveTo(m_pos + 1, false, false);
}

void DataSet::prior()
{
    checkBrowseMode();
    const ScrollScope scroll(*this, *this);
    const int count = m_view.count();
    if (count == 0)
        moveTo(-1, true, true);
    else if (m_pos <= 0)
        moveTo(0, true, false);
    else
        moveTo(m_pos - 1, false, false);
}

int DataSet::recNo() const
{
    if (!isActive() || m_state == DataSetState::Insert || m_pos < 0)
        return -1;
    return m_pos + 1;
}

void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    const ScrollScope scroll(*this, *this);
    // An out-of-range number leaves the position alone, but a pending edit has already been posted
    // or cancelled by then.
    if (recNo < 1 || recNo > m_view.count())
        return;
    moveTo(recNo - 1, false, false);
}

int DataSet::recordCount() const
{
    return isActive() ? m_view.count() : 0;
}

void DataSet::reserveRecords(int rows)
{
    if (isActive() && isTopLevel() && m_table && rows > 0)
        m_table->reserve(size_t(rows));
}

void DataSet::addObserver(DataSetObserver *observer)
{
    m_notifier.add(observer);
}

void DataSet::removeObserver(DataSetObserver *observer)
{
    m_notifier.remove(observer);
}
