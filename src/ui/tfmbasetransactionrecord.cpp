/*
 * Shows one record either inside an MDI sub-window or as a modal dialog, and guards its closing.
 * Each way of showing it first makes sure the form is created, sets the "new" state and clears the
 * controls before filling them, then lets SetIsModal() move the window to the right kind of
 * parent. Closing with unsaved edits leads through FormCloseQuery() to the descendant's
 * DoSaveRecord().
 */
#include "ui/tfmbasetransactionrecord.h"

#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>

TfmBaseTransactionRecord::TfmBaseTransactionRecord(QMdiArea *mdiArea, QMenu *windowsMenu,
                                                   QWidget *parent)
    : TfmKSBase(parent, false)
    , m_mdiArea(mdiArea)
    , m_windowsMenu(windowsMenu)
{
}

// The base step runs InitControls(), so the bounds are set on a form whose controls are ready.
void TfmBaseTransactionRecord::FormCreate()
{
    TfmKSBase::FormCreate();
    SetDefaultBounds();
}

void TfmBaseTransactionRecord::ShowRecordMDIChild(qint64 recNo)
{
    EnsureCreated();
    SetIsNewRecord(false);
    ResetForm();
    {
        // Filling the controls fires their change signals; the scope keeps these from marking the
        // record as changed. ResetForm() has to come earlier, or it would wipe the loaded values.
        const LoadingScope loading(*this);
        SetRecordNo(recNo);
        DoAssignControlValues();
    }
    LinkMenuItem(m_windowsMenu, GetDefaultMenuItemText(), GetDefaultMenuItemIconIndex());
    showAsChild();
}

void TfmBaseTransactionRecord::ShowNewRecordMDIChild()
{
    EnsureCreated();
    SetIsNewRecord(true);
    ResetForm();
    LinkMenuItem(m_windowsMenu, GetDefaultMenuItemText(), GetDefaultMenuItemIconIndex());
    // Runs outside a loading scope, so defaults can mark the record as changed;
    // MarkChangesAsDefaults() then sets that mark apart from real edits.
    DoPrepareNewRecord();
    showAsChild();
    // What the new record was filled in with is no change of the user's.
    MarkChangesAsDefaults();
}

int TfmBaseTransactionRecord::ShowRecordModal(qint64 recNo)
{
    EnsureCreated();
    SetIsNewRecord(false);
    SetRecordNo(recNo);
    ResetForm();
    {
        const LoadingScope loading(*this);
        DoAssignControlValues();
    }
    SetIsModal(true);
    return exec();
}

void TfmBaseTransactionRecord::showAsChild()
{
    SetIsModal(false);
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(parentWidget()))
        subWindow->show();
    // Showing a parent does not show a child that was hidden explicitly, so the window is shown as
    // well as its frame.
    show();
}

bool TfmBaseTransactionRecord::SaveRecord()
{
    if (!ProcessMandatoryFields())
        return false;
    DoAssignFieldValues();
    // Comes after the copy, so DoAssignFieldValues() still sees whether the record is new, and an
    // exception there leaves both the "new" state and the change mark as they were.
    SetIsNewRecord(false);
    SetRecordChanged(false);
    if (QAction *item = WindowMenuItem())
        item->setText(GetDefaultMenuItemText());
    return true;
}

void TfmBaseTransactionRecord::SetIsModal(bool modal)
{
    TfmKSBase::SetIsModal(modal);
    auto *subWindow = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (modal) {
        if (subWindow) {
            if (QMdiArea *area = subWindow->mdiArea())
                area->removeSubWindow(this);
            // removeSubWindow() given the inner widget only takes it out of its frame; the empty
            // frame stays in the area and must be deleted separately.
            subWindow->deleteLater();
        }
        if (!isWindow()) {
            QWidget *owner = m_mdiArea ? m_mdiArea->window() : nullptr;
            setParent(owner, Qt::Dialog);
        }
    } else if (!subWindow && m_mdiArea) {
        QMdiSubWindow *child = m_mdiArea->addSubWindow(this);
        child->setWindowTitle(windowTitle());
        child->setWindowIcon(windowIcon());
    }
}

bool TfmBaseTransactionRecord::FormCloseQuery()
{
    if (!HasUnsavedEdits())
        return true;
    BringFormToFront();
    const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"),
                           QStringLiteral("Save changes before closing?")));
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    try {
        return DoSaveRecord();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return false;
    }
}

// SaveRecord() only returns false on a refusal, so an override has to tell the user what is
// missing.
bool TfmBaseTransactionRecord::ProcessMandatoryFields()
{
    return true;
}

void TfmBaseTransactionRecord::DoPrepareNewRecord()
{
}

void TfmBaseTransactionRecord::SetDefaultBounds()
{
}
