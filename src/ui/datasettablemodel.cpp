/*
 * Feeds a DataSet's rows to Qt views by turning the dataset's notices into model signals. Listener
 * passes them on to reset(), rowsInserted(), rowsRemoved(), rowMoved() or rowEdited(). The dataset
 * has already changed by then, so m_pending maps the rows the view still knows to their new places
 * until the change is complete, and data() reads through that mapping. Counts that do not add up
 * lead to a full reset. Fetched rows arrive through the same notices, so fetchMore() puts itself
 * off while m_announcing is set and rowsReady() resumes it.
 */
#include "ui/datasettablemodel.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetobserver.h"
#include "data/dataset/fieldvalue.h"
#include "data/dataset/rowsource.h"
#include "platform/exception.h"

#include <QPointer>
#include <QtDebug>

namespace {

// Marks the model busy announcing a change for as long as it is in scope.
struct Announcing
{
    explicit Announcing(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Announcing() { m_flag = false; }
    bool &m_flag;
};

} // namespace

// Turns dataset notices into calls on the model that owns it. Being a class apart keeps the
// observer's dataChanged() from clashing with Qt's signal of that name.
class DataSetTableModel::Listener final : public DataSetObserver
{
public:
    explicit Listener(DataSetTableModel &model)
        : m_model(model)
    {
    }

    void dataChanged(DataSet &) override { m_model.reset(); }
    void rowsInserted(DataSet &, int first, int last) override { m_model.rowsInserted(first, last); }
    void rowsRemoved(DataSet &, int first, int last) override { m_model.rowsRemoved(first, last); }
    void rowMoved(DataSet &, int from, int to) override { m_model.rowMoved(from, to); }
    void rowEdited(DataSet &, const Field *field) override { m_model.rowEdited(field); }
    // An unposted row is not among the rows shown.
    void pendingRowChanged(DataSet &) override {}

private:
    DataSetTableModel &m_model;
};

DataSetTableModel::DataSetTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_listener(std::make_unique<Listener>(*this))
{
}

DataSetTableModel::~DataSetTableModel()
{
    // The listener refers to this model, so it has to leave the dataset before the two are
    // destroyed.
    if (m_dataSet)
        m_dataSet->removeObserver(m_listener.get());
}

void DataSetTableModel::setDataSet(DataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    beginResetModel();
    if (m_dataSet)
        m_dataSet->removeObserver(m_listener.get());
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->addObserver(m_listener.get());
    readLayout();
    endResetModel();
}

void DataSetTableModel::refresh()
{
    // A reset now would find canRead() false and empty the model; the reset that follows enabling
    // does the work instead.
    if (m_dataSet && m_dataSet->controlsDisabled())
        return;
    reset();
}

void DataSetTableModel::reset()
{
    const Announcing announcing(m_announcing);
    beginResetModel();
    m_pending = {};
    readLayout();
    endResetModel();
}

void DataSetTableModel::rowsInserted(int first, int last)
{
    const int count = last - first + 1;
    // An insert can be announced only if the old count plus the new rows gives the dataset's
    // count: with 10 rows, inserting 4 to 6 must make 13. Otherwise the model is out of step and a
    // reset reads everything afresh.
    if (!canRead() || m_fieldNames.isEmpty() || first < 0 || first > m_rowCount || count <= 0
        || m_rowCount + count != m_dataSet->recordCount()) {
        reset();
        return;
    }
    const Announcing announcing(m_announcing);
    m_pending = {Pending::Kind::Insert, first, count};
    beginInsertRows(QModelIndex(), first, last);
    m_rowCount += count;
    // Cleared before endInsertRows(), whose signal lets views read rows by their new numbers.
    m_pending = {};
    endInsertRows();
}

void DataSetTableModel::rowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    if (!canRead() || m_fieldNames.isEmpty() || first < 0 || last >= m_rowCount || count <= 0
        || m_rowCount - count != m_dataSet->recordCount()) {
        reset();
        return;
    }
    const Announcing announcing(m_announcing);
    // While beginRemoveRows() runs, views may still ask for the rows going away; dataSetRow()
    // answers -1 for them and data() an empty cell.
    m_pending = {Pending::Kind::Remove, first, count};
    beginRemoveRows(QModelIndex(), first, last);
    m_rowCount -= count;
    m_pending = {};
    endRemoveRows();
}

void DataSetTableModel::rowMoved(int from, int to)
{
    if (!canRead() || m_fieldNames.isEmpty() || from < 0 || from >= m_rowCount || to < 0
        || to >= m_rowCount || m_rowCount != m_dataSet->recordCount()) {
        reset();
        return;
    }
    const Announcing announcing(m_announcing);
    // With from equal to to there is nothing to move, and beginMoveRows() would refuse it, so just
    // the dataChanged() below is sent. Moving row 1 to 3 passes 4 as the destination, moving 3 to
    // 1 passes 1.
    if (from != to) {
        m_pending = {Pending::Kind::Move, from, to};
        // Qt counts the destination among the rows as they were.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        m_pending = {};
        endMoveRows();
    }
    emit dataChanged(index(to, 0), index(to, int(m_fieldNames.size()) - 1));
}

// After 3 rows inserted at 2, the view's row 2 is dataset row 5. After 3 rows removed at 2, the
// view's rows 2 to 4 give -1 and its row 5 is dataset row 2.
int DataSetTableModel::dataSetRow(int row) const
{
    const int first = m_pending.first;
    switch (m_pending.kind) {
    case Pending::Kind::None:
        return row;
    case Pending::Kind::Insert:
        return row < first ? row : row + m_pending.count;
    case Pending::Kind::Remove:
        if (row < first)
            return row;
        return row < first + m_pending.count ? -1 : row - m_pending.count;
    // Moving row 1 to 3 turns A B C D into A C D B: the view's row 1 is now at 3, rows 2 and 3 are
    // at 1 and 2, and row 0 stays.
    case Pending::Kind::Move: {
        const int to = m_pending.count;
        if (row == first)
            return to;
        if (first < to && row > first && row <= to)
            return row - 1;
        if (to < first && row >= to && row < first)
            return row + 1;
        return row;
    }
    }
    return row;
}

bool DataSetTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && canRead() && m_dataSet->pendingRowSource() != nullptr;
}

void DataSetTableModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent) || m_dataSet->state() != DataSetState::Browse)
        return;
    if (m_pending.kind != Pending::Kind::None || m_announcing) {
        // Asked from a handler of the change being announced: fetch once it is over.
        if (!m_fetchWanted) {
            // One queued call is enough, however often views ask during the announcement.
            m_fetchWanted = true;
            QMetaObject::invokeMethod(this, &DataSetTableModel::rowsReady, Qt::QueuedConnection);
        }
        return;
    }
    RowSource *source = m_dataSet->pendingRowSource();
    if (source->wouldWait()) {
        // Fetch when the source has rows ready, unless the model is gone by then.
        m_fetchWanted = true;
        source->setReadyHandler([model = QPointer<DataSetTableModel>(this)] {
            if (model)
                model->rowsReady();
        });
        return;
    }
    // Cleared before the fetch, because the notices it sends can make a view ask for more; that
    // request sets the flag again, and clearing it afterwards would lose the request.
    m_fetchWanted = false;
    try {
        m_dataSet->getNextPacket();
    } catch (const Exception &error) {
        emit fetchFailed(error.message());
    }
}

// A fetch made in the meantime has cleared the flag, so a late call does nothing. Otherwise
// fetchMore() repeats its checks, as the dataset's state may have changed since the request.
void DataSetTableModel::rowsReady()
{
    if (m_fetchWanted)
        fetchMore(QModelIndex());
}

void DataSetTableModel::readLayout()
{
    m_fieldNames.clear();
    m_labels.clear();
    m_rowCount = 0;
    if (!canRead())
        return;
    for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
        const Field &field = m_dataSet->field(i);
        if (!field.isVisible())
            continue;
        m_fieldNames << field.fieldName();
        m_labels << field.displayLabel();
    }
    m_rowCount = m_dataSet->recordCount();
}

bool DataSetTableModel::canRead() const
{
    return m_dataSet && m_dataSet->isActive() && !m_dataSet->controlsDisabled();
}

Field *DataSetTableModel::field(int column) const
{
    if (!canRead() || column < 0 || column >= m_fieldNames.size())
        return nullptr;
    return m_dataSet->findField(m_fieldNames[column]);
}

void DataSetTableModel::rowEdited(const Field *field)
{
    // The notice concerns the cursor's row. recNo() counts from 1, so 0 gives row -1 and is
    // ignored.
    const int row = m_dataSet->recNo() - 1;
    if (row < 0 || row >= m_rowCount || m_fieldNames.isEmpty())
        return;
    qsizetype first = 0;
    qsizetype last = m_fieldNames.size() - 1;
    if (field) {
        // A hidden field has no column, so indexOf() gives -1 and nothing is announced.
        first = last = m_fieldNames.indexOf(field->fieldName());
        if (first < 0)
            return;
    }
    emit dataChanged(index(row, int(first)), index(row, int(last)));
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fieldNames.size());
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Field *field = this->field(index.column());
    if (!field)
        return {};
    // Differs from index.row() while a change is being announced; -1 fails the range check below
    // and leaves the cell empty.
    const int row = dataSetRow(index.row());
    try {
        if (row < 0 || row >= m_dataSet->recordCount())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_dataSet->displayTextAt(row, *field);
        case Qt::EditRole:
            return FieldValue::toString(field->dataType(), m_dataSet->valueAt(row, *field));
        case RawValueRole: {
            QVariant value = m_dataSet->valueAt(row, *field);
            // An amount of 12.5 comes out as 125000.
            if (value.metaType() == QMetaType::fromType<Currency>())
                return qlonglong(value.value<Currency>().raw());
            return value;
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(field->alignment() | Qt::AlignVCenter);
        default:
            return {};
        }
    } catch (const Exception &error) {
        // A view painting cannot take an exception; the log gets the reason.
        qWarning().noquote() << "DataSetTableModel:" << error.message();
        return {};
    }
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    Field *field = this->field(index.column());
    if (!field || field->isReadOnly() || field->dataType() == ftDataSet)
        return false;
    DataSet &dataSet = *m_dataSet;
    try {
        // Model row 0 is record 1. The cursor has to be on the row first, since edit() works on
        // the current record.
        if (dataSet.recNo() != index.row() + 1)
            dataSet.setRecNo(index.row() + 1);
        dataSet.edit();
        field->setValue(value);
        dataSet.post();
        return true;
    } catch (const Exception &error) {
        // A failed setValue() or post() can leave the row in edit state, and cancel() drops that
        // edit before the failure is reported. If setRecNo() failed, there may be nothing to
        // cancel.
        if (dataSet.state() == DataSetState::Edit || dataSet.state() == DataSetState::Insert)
            dataSet.cancel();
        emit editFailed(error.message());
        return false;
    }
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    flags |= Qt::ItemNeverHasChildren;
    // field() is null while controls are disabled, so no cell is editable then.
    const Field *field = this->field(index.column());
    if (field && !field->isReadOnly() && field->dataType() != ftDataSet)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_labels.size()) {
        return m_labels[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DataSetTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section >= m_labels.size()) {
        return false;
    }
    m_labels[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}
