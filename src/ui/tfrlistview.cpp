#include "ui/tfrlistview.h"

#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/kspenviron.h"
#include "ui/tfrmlistview.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Filled once, by the first list made.
QString &openCaption()
{
    static QString text;
    return text;
}

QString &modifyCaption()
{
    static QString text;
    return text;
}

} // namespace

TfrListView::TfrListView(QWidget *parent)
    : TfrBaseRecord(parent)
{
    setObjectName(QStringLiteral("frListView"));
    auto *pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlListViewRight = new QWidget(pnlClient);
    pnlListViewRight->setObjectName(QStringLiteral("pnlListViewRight"));
    btnUp = new QToolButton(pnlListViewRight);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnUp->setArrowType(Qt::UpArrow);
    btnDown = new QToolButton(pnlListViewRight);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnDown->setArrowType(Qt::DownArrow);
    listview = new TCDSListView(pnlClient);
    listview->setObjectName(QStringLiteral("listview"));
    listview->setShowGrid(true);
    listview->AddMissingColumns = true;
    listview->setContextMenuPolicy(Qt::CustomContextMenu);
    pmListView = new QMenu(this);
    pmListView->setObjectName(QStringLiteral("pmListView"));
    miAdd = pmListView->addAction(QStringLiteral("Add"));
    miAdd->setObjectName(QStringLiteral("miAdd"));
    miModify = pmListView->addAction(QStringLiteral("Modify"));
    miModify->setObjectName(QStringLiteral("miModify"));
    miDelete = pmListView->addAction(QStringLiteral("Delete"));
    miDelete->setObjectName(QStringLiteral("miDelete"));

    auto *arrows = new QVBoxLayout(pnlListViewRight);
    arrows->setContentsMargins(2, 0, 0, 0);
    arrows->addStretch();
    arrows->addWidget(btnUp);
    arrows->addWidget(btnDown);
    arrows->addStretch();
    auto *client = new QHBoxLayout(pnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(listview, 1);
    client->addWidget(pnlListViewRight);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(pnlClient);
    pnlListViewRight->hide();

    connect(miAdd, &QAction::triggered, this, [this] { AddRecord(); });
    connect(miModify, &QAction::triggered, this, [this] { ModifyRecord(); });
    connect(miDelete, &QAction::triggered, this, [this] { DeleteRecord(); });
    connect(btnUp, &QToolButton::clicked, this, [this] { MoveRecordUp(); });
    connect(btnDown, &QToolButton::clicked, this, [this] { MoveRecordDown(); });
    connect(listview, &TCDSListView::rowDoubleClicked, this, [this] {
        if (GetModifyEnabled())
            ModifyRecord();
    });
    connect(listview, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmListView->popup(listview->viewport()->mapToGlobal(at)); });
    connect(listview->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
    listview->OnGetFieldText = [this](int tag, QString &text) { GetFieldText(tag, text); };
    listview->installEventFilter(this);
    listview->viewport()->installEventFilter(this);

    if (openCaption().isEmpty())
        openCaption() = LookupString(QStringLiteral("TEXT_OPEN"), QStringLiteral("Open"));
    if (modifyCaption().isEmpty())
        modifyCaption() = LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify"));
}

TfrListView::~TfrListView() = default;

void TfrListView::DoOnCreateFrame()
{
    DoOnCreateFrame(Owner());
}

void TfrListView::DoOnCreateFrame(QWidget *sender)
{
    if (!parentWidget())
        throw Exception(QStringLiteral("TfrListView.DoOnCreateFrame cannot be called because TfrListView.Parent is nil."));
    TfrBaseRecord::DoOnCreateFrame();
    m_ownerForm = GetOwnerForm(sender);
    Translate();
    SetupColumns();
    LoadColumns();
    AfterLoadColumns();
    applyFilter();
    listview->SetDataset(GetDataSet());
    ApplyDefaultSort();
}

void TfrListView::DoOnDestroyFrame()
{
    SaveColumns();
    TfrBaseRecord::DoOnDestroyFrame();
}

void TfrListView::LoadFrameFromData()
{
    ClearSelection();
    DataSet *dataSet = GetDataSet();
    if (dataSet && dataSet->isActive()) {
        listview->SetItemCount(dataSet->recordCount());
        if (listview->AllowSort) {
            listview->SortCDS();
            listview->Repaint();
        }
    }
}

void TfrListView::LoadColumns()
{
    AdjustColumns();
    LoadColumnSettings();
    m_columnsLoaded = true;
}

void TfrListView::SaveColumns()
{
    if (m_columnsLoaded)
        SaveColumnSettings();
}

void TfrListView::LoadColumnSettings()
{
    QString key;
    GetColumnsRegKey(key);
    listview->LoadColumnSettings(key);
}

void TfrListView::SaveColumnSettings()
{
    QString key;
    GetColumnsRegKey(key);
    if (!key.isEmpty())
        listview->SaveColumnSettings(key);
}

void TfrListView::GetColumnsRegKey(QString &key)
{
    key.clear();
}

void TfrListView::GetFilterText(QString &text)
{
    text.clear();
}

void TfrListView::GetDefaultSortField(QString &fieldName)
{
    fieldName.clear();
}

bool TfrListView::DoMoveRecord(bool up)
{
    Q_UNUSED(up);
    return false;
}

void TfrListView::applyFilter()
{
    DataSet *dataSet = GetDataSet();
    if (dataSet) {
        const bool wasDisabled = dataSet->controlsDisabled();
        if (!wasDisabled)
            dataSet->disableControls();
        dataSet->setFiltered(false);
        QString filter;
        GetFilterText(filter);
        if (!filter.isEmpty()) {
            dataSet->setFilter(filter);
            dataSet->setFiltered(true);
        }
        if (!wasDisabled)
            dataSet->enableControls();
    }
    listview->SetItemCount(dataSet && dataSet->isActive() ? dataSet->recordCount() : 0);
    listview->clearSelection();
}

void TfrListView::RefreshFilter()
{
    DataSet *dataSet = listview->Dataset();
    if (!dataSet || !dataSet->isActive())
        return;
    BeforeRefreshFilter();
    SaveColumns();
    applyFilter();
    LoadColumns();
}

int TfrListView::selectedRow() const
{
    const QList<int> rows = listview->SelectedRows();
    if (rows.isEmpty())
        return -1;
    const int focused = listview->FocusedRow();
    return rows.contains(focused) ? focused : rows.first();
}

bool TfrListView::HasSelectedRecord() const
{
    const DataSet *dataSet = listview->Dataset();
    return dataSet && dataSet->isActive() && !dataSet->isEmpty() && selectedRow() >= 0;
}

bool TfrListView::GetModifyEnabled() const
{
    return miModify->isEnabled();
}

void TfrListView::markChanged()
{
    if (m_setRecordChangedAfterChange)
        SetRecordChanged(true);
}

bool TfrListView::AddRecord()
{
    DataSet *dataSet = GetDataSet();
    if (!dataSet || !miAdd->isEnabled())
        return false;
    const int before = dataSet->isActive() ? dataSet->recordCount() : 0;
    if (!DoAddRecord())
        return false;
    markChanged();
    const int after = dataSet->recordCount();
    listview->SetItemCount(after);
    const int row = before == 0 && after == 1 ? 0 : dataSet->recNo() - 1;
    if (row >= 0) {
        listview->SelectRow(row);
        listview->setFocus();
    }
    listview->Repaint();
    return true;
}

bool TfrListView::ModifyRecord()
{
    DataSet *dataSet = GetDataSet();
    const int row = selectedRow();
    if (!dataSet || row < 0 || !miModify->isEnabled())
        return false;
    dataSet->setRecNo(row + 1);
    if (!DoModifyRecord())
        return false;
    markChanged();
    listview->Repaint();
    return true;
}

void TfrListView::DeleteRecord()
{
    DataSet *dataSet = GetDataSet();
    const int row = selectedRow();
    if (!dataSet || row < 0 || !miDelete->isEnabled())
        return;
    BeforeDeleteRecord();
    dataSet->setRecNo(row + 1);
    if (DoDeleteRecord()) {
        markChanged();
        listview->SetItemCount(dataSet->recordCount());
        ClearSelection();
        listview->Repaint();
    }
    AfterDeleteRecord();
}

void TfrListView::MoveRecordUp()
{
    DataSet *dataSet = GetDataSet();
    const int row = selectedRow();
    if (!dataSet || row < 0)
        return;
    dataSet->setRecNo(row + 1);
    if (!DoMoveRecord(true))
        return;
    markChanged();
    listview->SelectRow(row - 1);
    listview->Repaint();
}

void TfrListView::MoveRecordDown()
{
    DataSet *dataSet = GetDataSet();
    const int row = selectedRow();
    if (!dataSet || row < 0)
        return;
    dataSet->setRecNo(row + 1);
    if (!DoMoveRecord(false))
        return;
    markChanged();
    listview->SelectRow(row + 1);
    listview->Repaint();
}

void TfrListView::SetFocusToCurrentRecord()
{
    DataSet *dataSet = listview->Dataset();
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return;
    if (listview->ItemCount() < dataSet->recordCount())
        listview->SetItemCount(dataSet->recordCount());
    listview->SelectRow(dataSet->recNo() - 1);
    listview->setFocus();
}

void TfrListView::SyncSelectionToRecord()
{
    const int row = selectedRow();
    DataSet *dataSet = listview->Dataset();
    if (row < 0 || !dataSet || !dataSet->isActive())
        return;
    listview->setCurrentIndex(listview->model()->index(row, 0));
    dataSet->setRecNo(row + 1);
}

void TfrListView::ClearSelection()
{
    listview->clearSelection();
    ItemSelected(-1, false);
}

void TfrListView::selectionChanged()
{
    if (m_selectItemDisabled)
        return;
    const int row = selectedRow();
    ItemSelected(row, row >= 0);
}

void TfrListView::ItemSelected(int row, bool selected)
{
    DataSet *dataSet = listview->Dataset();
    if (selected && row >= 0 && dataSet && dataSet->isActive() && row < dataSet->recordCount())
        dataSet->setRecNo(row + 1);
    const bool hasItem = selected && row >= 0;
    UpdateModifyEnabled(hasItem);
    UpdateDeleteEnabled(hasItem);
    UpdateMoveUpEnabled(hasItem);
    UpdateMoveDownEnabled(hasItem);
}

// ---------------------------------------------------------------------------
// Button states

void TfrListView::UpdateAddEnabled(bool allowed)
{
    SetAddEnabled(allowed && !ReadOnlyMode() && CanAdd());
}

void TfrListView::UpdateModifyEnabled(bool allowed)
{
    SetModifyEnabled(allowed && HasSelectedRecord() && CanModify());
}

void TfrListView::UpdateDeleteEnabled(bool allowed)
{
    SetDeleteEnabled(allowed && !ReadOnlyMode() && HasSelectedRecord() && CanDelete());
}

void TfrListView::UpdateMoveUpEnabled(bool allowed)
{
    SetMoveUpEnabled(allowed && !ReadOnlyMode() && HasSelectedRecord() && selectedRow() > 0 && CanMoveUp());
}

void TfrListView::UpdateMoveDownEnabled(bool allowed)
{
    const DataSet *dataSet = listview->Dataset();
    SetMoveDownEnabled(allowed && !ReadOnlyMode() && HasSelectedRecord()
                       && selectedRow() < dataSet->recordCount() - 1 && CanMoveDown());
}

void TfrListView::UpdateButtons()
{
    // Add depends on nothing but read-only mode and CanAdd(), so leaving
    // read-only mode enables it again; the others need a selected row.
    const bool selected = HasSelectedRecord();
    UpdateAddEnabled(true);
    UpdateModifyEnabled(selected);
    UpdateDeleteEnabled(selected);
    UpdateMoveUpEnabled(selected);
    UpdateMoveDownEnabled(selected);
}

void TfrListView::SetAddEnabled(bool value)
{
    miAdd->setEnabled(value);
    if (auto *dialog = qobject_cast<TfrmListView *>(m_ownerForm.data()))
        dialog->btnAdd->setEnabled(value);
}

void TfrListView::SetModifyEnabled(bool value)
{
    miModify->setEnabled(value);
    if (auto *dialog = qobject_cast<TfrmListView *>(m_ownerForm.data()))
        dialog->btnModify->setEnabled(value);
}

void TfrListView::SetDeleteEnabled(bool value)
{
    miDelete->setEnabled(value);
    if (auto *dialog = qobject_cast<TfrmListView *>(m_ownerForm.data()))
        dialog->btnDelete->setEnabled(value);
}

void TfrListView::SetMoveUpEnabled(bool value)
{
    btnUp->setEnabled(value);
}

void TfrListView::SetMoveDownEnabled(bool value)
{
    btnDown->setEnabled(value);
}

void TfrListView::SetModifyCaption(bool readOnly)
{
    const QString &caption = readOnly ? openCaption() : modifyCaption();
    if (miModify->text() != caption)
        miModify->setText(caption);
    if (auto *dialog = qobject_cast<TfrmListView *>(m_ownerForm.data()); dialog && dialog->btnModify->text() != caption)
        dialog->btnModify->setText(caption);
}

QWidget *TfrListView::GetOwnerForm(QWidget *sender)
{
    return qobject_cast<TfrmListView *>(sender);
}

void TfrListView::GetFieldText(int columnIndex, QString &text)
{
    text.clear();
    DataSet *dataSet = listview->Dataset();
    if (!dataSet || !dataSet->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count())
        return;
    const QString &name = listview->QueryColFields().Items(columnIndex).FieldName();
    if (Field *field = name.isEmpty() ? nullptr : dataSet->findField(name))
        text = field->displayText();
}

void TfrListView::ApplyDefaultSort()
{
    QString field;
    GetDefaultSortField(field);
    if (!listview->AllowSort || field.isEmpty())
        return;
    if (listview->SortBy[0] == 0) {
        const TCDSListColumns &columns = listview->QueryColFields();
        for (int d = 0; d < columns.Count(); ++d) {
            if (columns.Items(d).FieldName().toUpper() == field) {
                listview->SortBy[0] = DefaultSortDescending() ? -(d + 1) : d + 1;
                break;
            }
        }
    }
    listview->SortCDS();
    listview->Repaint();
}

// ---------------------------------------------------------------------------
// Read-only mode and colours

void TfrListView::EnterReadOnly()
{
    TfrBaseRecord::EnterReadOnly();
    UpdateButtons();
}

void TfrListView::LeaveReadOnly()
{
    TfrBaseRecord::LeaveReadOnly();
    UpdateButtons();
}

void TfrListView::SetControlsReadOnly(bool readOnly)
{
    TfrBaseRecord::SetControlsReadOnly(readOnly);
    SetModifyCaption(readOnly);
}

void TfrListView::SetColors(const QColor &color)
{
    TfrBaseRecord::SetColors(color);
    // A read-only list keeps its normal colour.
    if (color != ReadOnlyColor()) {
        QPalette palette = listview->palette();
        palette.setColor(QPalette::Base, color);
        listview->setPalette(palette);
    }
}

// ---------------------------------------------------------------------------
// Keys and mouse

void TfrListView::HandleKeyDown(int key, Qt::KeyboardModifiers shift)
{
    m_selecting = false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ModifyRecord();
    } else if (key == Qt::Key_Insert) {
        AddRecord();
    } else if (key == Qt::Key_Delete) {
        DeleteRecord();
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && shift == Qt::ShiftModifier) {
        m_selecting = listview->MultiSelect();
    } else if (key == Qt::Key_A && shift == Qt::ControlModifier && listview->MultiSelect()) {
        m_selectItemDisabled = true;
        listview->setUpdatesEnabled(false);
        listview->selectAll();
        listview->setUpdatesEnabled(true);
        m_selectItemDisabled = false;
        AfterSelectAll();
    }
}

void TfrListView::HandleKeyUp(int key, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(key);
    Q_UNUSED(shift);
    if (!m_selecting)
        return;
    m_selecting = false;
    m_selectItemDisabled = true;
    AfterMultiSelect();
    m_selectItemDisabled = false;
}

void TfrListView::HandleMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    if (listview->MultiSelect() && button == Qt::LeftButton
        && (shift == Qt::ShiftModifier || shift == Qt::ControlModifier))
        m_selecting = true;
}

void TfrListView::HandleMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    HandleKeyUp(0, shift);
    Q_UNUSED(button);
}

bool TfrListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listview && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        HandleKeyDown(key->key(), key->modifiers() & ~Qt::KeypadModifier);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Insert:
        case Qt::Key_Delete:
            return true;
        case Qt::Key_A:
            // Select-all is ours: exactly Ctrl on a multi-selection list.
            return (key->modifiers() & Qt::ControlModifier) != 0;
        default:
            break;
        }
    } else if (watched == listview && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        HandleKeyUp(key->key(), key->modifiers());
    } else if (watched == listview->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        HandleMouseDown(mouse->button(), mouse->modifiers());
    } else if (watched == listview->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        HandleMouseUp(mouse->button(), mouse->modifiers());
    }
    return TfrBaseRecord::eventFilter(watched, event);
}
