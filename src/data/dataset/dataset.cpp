#include "data/dataset/dataset.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetobserver.h"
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

// Restores the cursor's peek slot however a display-text handler ends.
class PeekGuard
{
public:
    PeekGuard(bool &peeking, quint32 &slot, quint32 target)
        : m_peeking(peeking)
        , m_slot(slot)
        , m_wasPeeking(peeking)
        , m_oldSlot(slot)
    {
        m_peeking = true;
        m_slot = target;
    }
    ~PeekGuard()
    {
        m_peeking = m_wasPeeking;
        m_slot = m_oldSlot;
    }

private:
    bool &m_peeking;
    quint32 &m_slot;
    bool m_wasPeeking;
    quint32 m_oldSlot;
};

} // namespace

DataSet::DataSet() = default;

DataSet::~DataSet()
{
    try {
        close();
    } catch (...) {
        // Closing only discards; nothing can be reported from a destructor.
    }
    detachDetails();
    unlinkFromMaster();
    for (DataSetObserver *observer : m_observers) {
        auto &observed = observer->m_observed;
        observed.erase(std::remove(observed.begin(), observed.end(), this), observed.end());
    }
}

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
    unlinkFromMaster();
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
    if (!m_master && m_rowSource) {
        openFromSource();
        return;
    }
    if (!m_master || !m_master->isActive())
        throw DataSetError(tr("Missing data provider or data packet"));
    openOn(m_master->m_store, *m_master->m_level->childDefs(m_masterColumn),
           m_master->childTableOfCurrent(m_masterColumn), NoSlot, nullptr);
}

void DataSet::openOn(std::shared_ptr<DataSetStore> store, const FieldDefs &level, Table *table,
                     quint32 startSlot, const DataSet *displaySource)
{
    // An index or filter naming a field this structure lacks fails before anything opens.
    std::shared_ptr<const RowComparator> key = compileIndex(level, m_indexFieldNames, m_indexName);
    m_filterExpression = compileFilter(level, m_filterText, m_filterOptions);
    m_view.setKey(std::move(key));
    m_store = std::move(store);
    m_store->attach(this);
    m_level = &level;
    m_table = table;
    m_view.setTable(table);
    installFilter();
    buildFields();
    if (displaySource) {
        const size_t shared = std::min(m_fieldOrder.size(), displaySource->m_fieldOrder.size());
        for (size_t i = 0; i < shared; ++i)
            m_fields[i]->assignDisplaySettings(*displaySource->m_fields[i]);
    }
    m_modified = false;
    m_state = DataSetState::Browse;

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
    notifyStateChanged();
    notifyDataChanged();
    if (m_afterOpen)
        m_afterOpen(*this);
}

void DataSet::close()
{
    if (!isActive())
        return;
    cancelEdits();
    detachDetails();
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
    m_fieldOrder.clear();
    m_fieldIndex.reset();
    m_fields.reset();
    m_requiredFields.clear();
    ++m_fieldsEpoch;
    m_buffer.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    setState(DataSetState::Inactive);
    notifyDataChanged();
}

void DataSet::buildFields()
{
    m_fieldOrder.clear();
    m_fields.reset();
    m_requiredFields.clear();
    ++m_fieldsEpoch;
    const int count = m_level->count();
    m_fields = std::make_unique<std::optional<Field>[]>(size_t(count));
    m_fieldOrder.reserve(size_t(count));
    for (int column = 0; column < count; ++column) {
        Field &field = m_fields[size_t(column)].emplace(*this, column, m_level->at(column));
        m_fieldOrder.push_back(&field);
        if (field.isRequired() && field.dataType() != ftDataSet)
            m_requiredFields.push_back(&field);
    }
    m_fieldIndex.reset();
    m_buffer.assign(size_t(count), QVariant());
}

Field &DataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DataSetError(tr("Field index %1 out of range").arg(index));
    return *m_fieldOrder[size_t(index)];
}

Field &DataSet::fieldOfColumn(int column) const
{
    if (column < 0 || column >= fieldCount())
        throw DataSetError(tr("Field index %1 out of range").arg(column));
    return *m_fields[size_t(column)];
}

Field &DataSet::fieldByName(QStringView name) const
{
    if (Field *found = findField(name))
        return *found;
    throw DataSetError(tr("Field '%1' not found").arg(name));
}

Field *DataSet::findField(QStringView name) const
{
    if (!m_fieldIndex) {
        if (!m_level)
            return nullptr;
        m_fieldIndex = m_level->nameIndex();
    }
    const int column = m_fieldIndex->find(name);
    return column < 0 ? nullptr : &*m_fields[size_t(column)];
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
        if (left.type == ftDataSet && !sameStructure(*left.childDefs, *right.childDefs))
            return false;
    }
    return true;
}

} // namespace

void DataSet::adoptRows(LoadedRows &&rows)
{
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
    compileIndex(store->structure(), m_indexFieldNames, m_indexName);
    compileFilter(store->structure(), m_filterText, m_filterOptions);
    disableControls();
    struct Enable
    {
        DataSet &dataSet;
        ~Enable() { dataSet.enableControls(); }
    } enable{*this};
    close();
    unlinkFromMaster();
    m_fieldDefs = store->sharedStructure();
    store->setLogChanges(m_logChanges);
    store->setTrimTrailingBlanks(m_trimTrailingBlanks);
    store->setOwner(this);
    const FieldDefs &structure = store->structure();
    Table *root = &store->root();
    openOn(std::move(store), structure, root, NoSlot, nullptr);
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw DataSetError(tr("Cannot perform this operation on a closed dataset"));
}

void DataSet::checkBrowseMode()
{
    checkActive();
    postDetails();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void DataSet::setCurrent(int row)
{
    m_pos = row;
    if (row >= 0) {
        m_slot = m_view.slotAt(row);
        m_generation = m_table->generation(m_slot);
    }
}

void DataSet::moveTo(int row, bool bof, bool eof)
{
    const Table *oldTable = m_table;
    const quint32 oldSlot = currentRowSlot();
    setCurrent(row);
    m_bof = bof;
    m_eof = eof;
    afterCurrentChanged(oldTable, oldSlot);
}

void DataSet::afterCurrentChanged(const Table *oldTable, quint32 oldSlot)
{
    if (oldTable == m_table && oldSlot == currentRowSlot())
        return;
    // Nested cursors follow the new row before any view hears of the move.
    const std::vector<DataSet *> details = m_details;
    for (DataSet *detail : details) {
        if (detail->isActive())
            detail->followMaster();
    }
    notifyCursorMoved();
}

void DataSet::first()
{
    checkBrowseMode();
    const int count = m_view.count();
    moveTo(count > 0 ? 0 : -1, true, count == 0);
}

void DataSet::last()
{
    checkBrowseMode();
    fetchRemaining();
    const int count = m_view.count();
    moveTo(count - 1, count == 0, true);
}

void DataSet::next()
{
    checkBrowseMode();
    int count = m_view.count();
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

QVariant DataSet::valueAt(int row, const Field &field) const
{
    checkActive();
    if (row < 0 || row >= m_view.count())
        throw DataSetError(tr("Row %1 out of range").arg(row));
    return m_table->value(m_view.slotAt(row), field.column());
}

QString DataSet::displayTextAt(int row, const Field &field) const
{
    checkActive();
    if (row < 0 || row >= m_view.count())
        throw DataSetError(tr("Row %1 out of range").arg(row));
    PeekGuard guard(m_peeking, m_peekSlot, m_view.slotAt(row));
    return field.displayText();
}

Bookmark DataSet::bookmark() const
{
    Bookmark mark;
    if (isActive() && m_state != DataSetState::Insert && m_pos >= 0) {
        mark.m_table = m_table->id();
        mark.m_slot = m_slot;
        mark.m_generation = m_generation;
    }
    return mark;
}

bool DataSet::bookmarkValid(const Bookmark &bookmark) const
{
    if (!isActive() || bookmark.isNull() || !m_table || bookmark.m_table != m_table->id())
        return false;
    if (!rowExists(bookmark.m_slot, bookmark.m_generation))
        return false;
    return m_view.indexOf(bookmark.m_slot) >= 0;
}

void DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkBrowseMode();
    if (!bookmarkValid(bookmark))
        throw DataSetError(tr("Record not found"));
    moveTo(m_view.indexOf(bookmark.m_slot), false, false);
}

int DataSet::compareBookmarks(const Bookmark &left, const Bookmark &right) const
{
    if (left == right)
        return 0;
    if (left.isNull() || right.isNull())
        return left.isNull() ? -1 : 1;
    const int a = bookmarkValid(left) ? m_view.indexOf(left.m_slot) : -1;
    const int b = bookmarkValid(right) ? m_view.indexOf(right.m_slot) : -1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notifyStateChanged();
}

void DataSet::addObserver(DataSetObserver *observer)
{
    if (!observer || std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return;
    m_observers.push_back(observer);
    observer->m_observed.push_back(this);
}

void DataSet::removeObserver(DataSetObserver *observer)
{
    const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end())
        return;
    m_observers.erase(it);
    auto &observed = observer->m_observed;
    observed.erase(std::remove(observed.begin(), observed.end(), this), observed.end());
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0)
        notifyDataChanged();
}

namespace {

// Calls `notice` on each observer still registered when its turn comes, so an
// observer may unregister itself or others from inside a notice.
template<typename Notice>
void notifyEach(const std::vector<DataSetObserver *> &observers, int disableCount, Notice notice)
{
    if (disableCount > 0 || observers.empty())
        return;
    const std::vector<DataSetObserver *> copy = observers;
    for (DataSetObserver *observer : copy) {
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            notice(observer);
    }
}

} // namespace

void DataSet::notifyDataChanged()
{
    notifyEach(m_observers, m_disableCount, [this](DataSetObserver *o) { o->dataChanged(*this); });
}

void DataSet::notifyCursorMoved()
{
    notifyEach(m_observers, m_disableCount, [this](DataSetObserver *o) { o->cursorMoved(*this); });
}

void DataSet::notifyStateChanged()
{
    notifyEach(m_observers, m_disableCount, [this](DataSetObserver *o) { o->stateChanged(*this); });
}

void DataSet::notifyRowEdited(const Field *field)
{
    notifyEach(m_observers, m_disableCount,
               [this, field](DataSetObserver *o) { o->rowEdited(*this, field); });
}

void DataSet::notifyRowsInserted(int first, int last)
{
    notifyEach(m_observers, m_disableCount,
               [&](DataSetObserver *o) { o->rowsInserted(*this, first, last); });
}

void DataSet::notifyRowsRemoved(int first, int last)
{
    notifyEach(m_observers, m_disableCount,
               [&](DataSetObserver *o) { o->rowsRemoved(*this, first, last); });
}

void DataSet::notifyRowMoved(int from, int to)
{
    notifyEach(m_observers, m_disableCount, [&](DataSetObserver *o) { o->rowMoved(*this, from, to); });
}

void DataSet::notifyPendingRowChanged()
{
    notifyEach(m_observers, m_disableCount, [this](DataSetObserver *o) { o->pendingRowChanged(*this); });
}
