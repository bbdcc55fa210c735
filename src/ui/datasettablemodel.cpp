#include "ui/datasettablemodel.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetobserver.h"
#include "data/dataset/fieldvalue.h"
#include "platform/exception.h"

#include <QtDebug>

class DataSetTableModel::Listener final : public DataSetObserver
{
public:
    explicit Listener(DataSetTableModel &model)
        : m_model(model)
    {
    }

    void dataChanged(DataSet &) override { m_model.reset(); }
    void rowEdited(DataSet &, const Field *field) override { m_model.rowEdited(field); }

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
    if (m_dataSet && m_dataSet->controlsDisabled())
        return;
    reset();
}

void DataSetTableModel::reset()
{
    beginResetModel();
    readLayout();
    endResetModel();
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
    const int row = m_dataSet->recNo() - 1;
    if (row < 0 || row >= m_rowCount || m_fieldNames.isEmpty())
        return;
    qsizetype first = 0;
    qsizetype last = m_fieldNames.size() - 1;
    if (field) {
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
    const int row = index.row();
    try {
        if (row >= m_dataSet->recordCount())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_dataSet->displayTextAt(row, *field);
        case Qt::EditRole:
            return FieldValue::toString(field->dataType(), m_dataSet->valueAt(row, *field));
        case RawValueRole: {
            QVariant value = m_dataSet->valueAt(row, *field);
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
        if (dataSet.recNo() != index.row() + 1)
            dataSet.setRecNo(index.row() + 1);
        dataSet.edit();
        field->setValue(value);
        dataSet.post();
        return true;
    } catch (const Exception &error) {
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
