/*
 * Puts an entry panel above a list and moves one record between the two. Selecting a row reads it
 * into the entry; Insert and Update validate the entry, write it to the data set and post it, and
 * New blanks it. The record-changed flag drives the buttons through applyButtonRules(), and
 * m_isNewRecord tells whether the entry belongs to a row that exists. A save point taken on
 * creation and after a load lets RestoreSavePoints() take later edits back.
 */
#include "features/rescards/ui/tfrdataentrylistview.h"

#include "data/dataset/dataset.h"
#include "ui/cdslistview.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrDataEntryListView::TfrDataEntryListView(QWidget *parent)
    : TfrListView(parent)
{
    setObjectName(QStringLiteral("frDataEntryListView"));
    SetSetRecordChangedAfterChange(false);
    SetOwnerRecordChanged(false);

    pnTop = new QWidget(this);
    pnTop->setObjectName(QStringLiteral("pnTop"));
    pnlDataEntry = new QWidget(pnTop);
    pnlDataEntry->setObjectName(QStringLiteral("pnlDataEntry"));
    pnlRight = new QWidget(pnTop);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    btnReset = NamedButton(pnlRight, "btnReset", QStringLiteral("New"), ButtonKind::Panel);
    btnUpdate = NamedButton(pnlRight, "btnUpdate", QStringLiteral("Update"), ButtonKind::Panel);
    btnInsert = NamedButton(pnlRight, "btnInsert", QStringLiteral("Insert"), ButtonKind::Panel);
    btnDelete = NamedButton(pnlListViewRight, "btnDelete", QStringLiteral("Delete"), ButtonKind::Panel);

    miAdd->setText(QStringLiteral("Insert"));
    miModify->setText(QStringLiteral("Update"));
    miReset = new QAction(QStringLiteral("New"), pmListView);
    miReset->setObjectName(QStringLiteral("miReset"));
    pmListView->insertAction(miAdd, miReset);

    auto *right = new QVBoxLayout(pnlRight);
    right->setContentsMargins(4, 0, 0, 0);
    right->addWidget(btnReset);
    right->addWidget(btnUpdate);
    right->addWidget(btnInsert);
    right->addStretch();
    auto *top = new QHBoxLayout(pnTop);
    top->setContentsMargins(0, 0, 0, 4);
    top->addWidget(pnlDataEntry, 1);
    top->addWidget(pnlRight);
    // Both casts rely on the base class using vertical box layouts; another layout type there
    // would make them undefined behaviour.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, pnTop);
    // Delete heads the list's right-hand panel; the arrows below it show only where rows move.
    static_cast<QVBoxLayout *>(pnlListViewRight->layout())->insertWidget(0, btnDelete);
    pnlListViewRight->show();
    SetArrowsVisible(false);

    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    connect(miReset, &QAction::triggered, this, [this] { miResetClick(); });
}

TfrDataEntryListView::~TfrDataEntryListView() = default;

void TfrDataEntryListView::ensureSubjectArea()
{
    if (m_subjectAreaRead)
        return;
    // Set before the call, so that an InitSubjectArea() that reads either name does not start
    // itself again.
    m_subjectAreaRead = true;
    InitSubjectArea(m_subjectAreaSingular, m_subjectAreaPlural);
}

const QString &TfrDataEntryListView::SubjectAreaSingular()
{
    ensureSubjectArea();
    return m_subjectAreaSingular;
}

const QString &TfrDataEntryListView::SubjectAreaPlural()
{
    ensureSubjectArea();
    return m_subjectAreaPlural;
}

void TfrDataEntryListView::SetArrowsVisible(bool visible)
{
    btnUp->setVisible(visible);
    btnDown->setVisible(visible);
}

void TfrDataEntryListView::DoOnCreateFrame(QWidget *sender)
{
    ensureSubjectArea();
    TfrListView::DoOnCreateFrame(sender);
    SetSavePoints();
    applyButtonRules(RecordChanged());
}

void TfrDataEntryListView::LoadFrameFromData()
{
    TfrListView::LoadFrameFromData();
    m_isNewRecord = false;
    SetSavePoints();
    LoadingScope loading(*this);
    DataSet *dataSet = GetDataSet();
    if (dataSet && dataSet->isActive() && !dataSet->isEmpty())
        SetFocusToCurrentRecord();
    else
        ResetRecord();
}

void TfrDataEntryListView::RestoreSavePoints()
{
    DoRestoreSavePoints();
    DataSet *dataSet = GetDataSet();
    // The rollback can add or remove rows, so the list's count is set anew; a closed or absent
    // data set gives 0.
    listview->SetItemCount(dataSet && dataSet->isActive() ? dataSet->recordCount() : 0);
    listview->Repaint();
}

void TfrDataEntryListView::DoSetSavePoints()
{
    DataSet *dataSet = GetDataSet();
    m_startSavingPoint = dataSet && dataSet->isActive() ? dataSet->savePoint() : -1;
}

void TfrDataEntryListView::DoRestoreSavePoints()
{
    DataSet *dataSet = GetDataSet();
    // 0 is a valid point; only -1, stored when no open data set was there, means none.
    if (dataSet && dataSet->isActive() && m_startSavingPoint >= 0)
        dataSet->restoreSavePoint(m_startSavingPoint);
}

void TfrDataEntryListView::DoDataChange()
{
    m_dataChanged = true;
    if (OnDataChange)
        OnDataChange(this);
}

// ---------------------------------------------------------------------------
// The entry

void TfrDataEntryListView::ResetRecord()
{
    // Callers in code obey the state of the New action too, so a reset does nothing while New is
    // disabled.
    if (!miReset->isEnabled())
        return;
    if (ClearDataEntry()) {
        // A blank entry counts as pending, the state in which applyButtonRules() asks for Insert
        // and locks the list.
        SetRecordChanged(true);
        // Brings the selected row into view; selecting a row now would read it back into the entry.
        if (HasSelectedRecord())
            SetFocusToCurrentRecord();
    }
}

void TfrDataEntryListView::btnResetClick()
{
    ResetRecord();
    // Set after the reset, because ClearDataEntry() makes the flag false when a row is selected.
    m_isNewRecord = true;
}

bool TfrDataEntryListView::ClearDataEntry()
{
    DataSet *dataSet = GetDataSet();
    // With a row selected the blanked entry still stands for that row; without an open data set,
    // rows or a selection it can only be a new one.
    m_isNewRecord = !dataSet || !dataSet->isActive() || dataSet->isEmpty() || !HasSelectedRecord();
    ResetFrame();
    return true;
}

bool TfrDataEntryListView::ValidateDataEntry()
{
    DataEntryErrors errors;
    GetDataEntryErrors(errors);
    if (errors.isEmpty())
        return true;
    // The first error decides whether a message appears: with no text there, at most the focus
    // moves, whatever later errors say.
    if (!errors.first().text.isEmpty()) {
        QStringList lines;
        for (const DataEntryError &error : std::as_const(errors))
            lines << error.text;
        MessagePresenter::instance().showInformation(this, lines.join(u'\n'));
    }
    if (QWidget *control = errors.first().control; control && control->isEnabled()
                                                  && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
    return false;
}

// This and the other single-step methods below call the data set without a null check, so adding,
// updating and deleting need one that is present and open.
void TfrDataEntryListView::DoAppendRecord()
{
    GetDataSet()->append();
}

void TfrDataEntryListView::DoEditRecord()
{
    GetDataSet()->edit();
}

void TfrDataEntryListView::DoDeleteDataSetRecord()
{
    GetDataSet()->deleteRow();
}

void TfrDataEntryListView::DoPostRecord()
{
    GetDataSet()->post();
}

bool TfrDataEntryListView::ConfirmDelete()
{
    return MessagePresenter::instance().askYesNo(this, LookupString(QStringLiteral("TEXT_DELETE"), QStringLiteral("Delete?")));
}

bool TfrDataEntryListView::DoAddRecord()
{
    if (!ValidateDataEntry())
        return false;
    DataSet *dataSet = GetDataSet();
    DoAppendRecord();
    WriteDataEntryToRecord();
    DoPostRecord();
    // The list update can move the data set's cursor through ItemSelected(), so the posted row's
    // number is kept and set again afterwards.
    const int recNo = dataSet->recNo();
    listview->SetItemCount(dataSet->recordCount());
    listview->clearSelection();
    dataSet->setRecNo(recNo);
    m_isNewRecord = false;
    SetRecordChanged(false);
    DoDataChange();
    AfterDataEntryApplied();
    return true;
}

bool TfrDataEntryListView::DoModifyRecord()
{
    if (!ValidateDataEntry())
        return false;
    DoEditRecord();
    WriteDataEntryToRecord();
    DoPostRecord();
    m_isNewRecord = false;
    SetRecordChanged(false);
    DoDataChange();
    AfterDataEntryApplied();
    return true;
}

bool TfrDataEntryListView::DoDeleteRecord()
{
    if (!ConfirmDelete())
        return false;
    DeleteCurrentRecord();
    DataSet *dataSet = GetDataSet();
    listview->SetItemCount(dataSet->recordCount());
    if (!dataSet->isEmpty()) {
        LoadingScope loading(*this);
        ReadRecordToDataEntry();
    } else {
        ResetRecord();
    }
    // ResetRecord() marks the blank entry as changed; after a deletion nothing is pending, so the
    // mark is removed.
    SetRecordChanged(false);
    DoDataChange();
    AfterDataEntryApplied();
    return true;
}

// ---------------------------------------------------------------------------
// Selection and buttons

void TfrDataEntryListView::ItemSelected(int row, bool selected)
{
    TfrListView::ItemSelected(row, selected);
    UpdateResetEnabled(true);
    UpdateAddEnabled(false);
    UpdateModifyEnabled(false);
    if (row >= 0 && selected) {
        {
            // Writing to the controls can set off their change signals; the scope marks the frame
            // as loading, so they are not taken for user input.
            LoadingScope loading(*this);
            DataSet *dataSet = GetDataSet();
            // List rows count from 0 and records from 1: row 4 is record 5. A row beyond the
            // record count does not move the cursor.
            if (dataSet && dataSet->isActive() && row < dataSet->recordCount())
                dataSet->setRecNo(row + 1);
            ReadRecordToDataEntry();
        }
        SetRecordChanged(false);
    }
}

void TfrDataEntryListView::RecordChangedColors(bool changed)
{
    TfrListView::RecordChangedColors(changed);
    if (changed)
        DoDataChange();
    applyButtonRules(changed);
}

// Splits the buttons into two groups: a pending entry asks for Insert and, for an existing row,
// Update; a settled one asks for New, Delete and the moves. With three rows and m_isNewRecord
// true, a pending entry leaves Insert as the only one asked for.
void TfrDataEntryListView::applyButtonRules(bool changed)
{
    // No other row can be chosen while an entry is pending.
    listview->setEnabled(!changed);
    DataSet *dataSet = GetDataSet();
    const bool hasRows = dataSet && dataSet->isActive() && !dataSet->isEmpty();
    UpdateAddEnabled(changed);
    UpdateModifyEnabled(changed && hasRows && !m_isNewRecord);
    UpdateDeleteEnabled(!changed);
    UpdateResetEnabled(!changed);
    UpdateMoveUpEnabled(!changed);
    UpdateMoveDownEnabled(!changed);
}

void TfrDataEntryListView::UpdateButtons()
{
    // Read-only mode came or went: the rules of the present state, under the new mode.
    applyButtonRules(RecordChanged());
}

bool TfrDataEntryListView::IsResetEnabled() const
{
    return miReset->isEnabled();
}

// The caller's wish is only one condition: read-only mode or CanReset() can still keep New off.
void TfrDataEntryListView::UpdateResetEnabled(bool allowed)
{
    EnableReset(allowed && !ReadOnlyMode() && CanReset());
}

// New and Insert exclude each other: switching one on switches the other off. Only a true value
// triggers the opposite call, and that call passes false, so the mutual calls with SetAddEnabled()
// end after one step.
void TfrDataEntryListView::EnableReset(bool value)
{
    miReset->setEnabled(value);
    btnReset->setEnabled(miReset->isEnabled());
    if (value)
        SetAddEnabled(false);
}

void TfrDataEntryListView::SetAddEnabled(bool value)
{
    TfrListView::SetAddEnabled(value);
    btnInsert->setEnabled(value);
    if (value)
        EnableReset(false);
}

void TfrDataEntryListView::SetModifyEnabled(bool value)
{
    TfrListView::SetModifyEnabled(value);
    btnUpdate->setEnabled(value);
}

void TfrDataEntryListView::SetDeleteEnabled(bool value)
{
    TfrListView::SetDeleteEnabled(value);
    btnDelete->setEnabled(value);
}
