/*
 * Tracks whether the user has changed the record and offers the shared form services: clearing,
 * colours, read-only mode, the Windows menu item and the stored form state. Watched controls
 * report to SetRecordChanged(), which drops reports made while a record loads, the form resets or
 * the window is read-only, and recolours when the mark flips. Many hooks are empty here, so a
 * descendant must override them to colour or lock its controls. The form state object exists only
 * after FormCreate().
 */
#include "ui/tfmksbase.h"

#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/fieldlink.h"
#include "ui/formstatereg.h"
#include "ui/kspenviron.h"
#include "ui/velorctl.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// Bound controls show their field: clearing them would write into the record.
bool keepsContent(const QWidget *widget)
{
    return widget->property(EditControls::KeepOnClearProperty).toBool() || FieldLink::of(widget);
}

// The first matching type wins, so special types must stand before general ones. Disabled controls
// keep their content. Spin boxes clamp the 0 to their range: one with a minimum of 1 ends at 1.
void clearControl(QWidget *widget)
{
    if (!widget->isEnabled())
        return;
    if (auto *dateTime = qobject_cast<QDateTimeEdit *>(widget)) {
        dateTime->setDateTime(QDateTime::currentDateTime());
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        spin->setValue(0);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(widget)) {
        doubleSpin->setValue(0);
    } else if (auto *baseEdit = qobject_cast<TBaseEdit *>(widget)) {
        baseEdit->Clear();
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // A plain edit keeps a read-only text; derived edits are emptied regardless.
        if (!edit->isReadOnly() || edit->metaObject() != &QLineEdit::staticMetaObject)
            edit->clear();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
        // A fixed list ends on its blank item or, if it has none, on -1, meaning no selection:
        // "USD", "EUR" gives -1, while "USD" followed by a blank item gives 1.
        if (combo->isEditable())
            combo->setEditText(QString());
        else
            combo->setCurrentIndex(combo->findText(QString()));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        if (!memo->isReadOnly())
            memo->clear();
    } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
        if (!rich->isReadOnly())
            rich->clear();
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        check->setCheckState(Qt::Unchecked);
    }
}

} // namespace

TfmKSBase::TfmKSBase(QWidget *parent, bool modal)
    : TfmBaseDlg(parent, modal)
{
}

TfmKSBase::~TfmKSBase()
{
    // From here on SetRecordChanged() returns at once, so a late signal recolours nothing during
    // teardown.
    m_destroying = true;
}

void TfmKSBase::FormCreate()
{
    TfmBaseDlg::FormCreate();
    // Made before InitControls(), so an override can already use it.
    m_formStateReg = new TFormStateReg(this);
    InitControls();
}

void TfmKSBase::SetReadOnlyMode(bool readOnly)
{
    m_readOnlyMode = readOnly;
    SetColors(readOnly ? ReadOnlyColor() : UnchangedColor());
    SetControlsEnabled(!readOnly);
}

// Clearing the mark is allowed even during loading, resetting and read-only mode; only setting it
// is refused then.
void TfmKSBase::SetRecordChanged(bool changed)
{
    if (m_recordChanging || m_destroying)
        return;
    if (changed && (m_loadingRecord > 0 || m_resettingForm || m_readOnlyMode))
        return;
    // Must precede the equality test. After MarkChangesAsDefaults() the record already counts as
    // changed, so the user's first edit brings no new value and would return below with the
    // defaults flag still set.
    m_onlyDefaults = false;
    if (changed == m_recordChanged)
        return;
    // Recolouring can make controls signal a change; this flag stops such calls from re-entering.
    m_recordChanging = true;
    try {
        RecordChangedColors(changed);
    } catch (...) {
        m_recordChanging = false;
        throw;
    }
    // Stored only once the colours are set: if colouring throws, the old mark remains and the next
    // call tries again.
    m_recordChanged = changed;
    m_recordChanging = false;
}

void TfmKSBase::MarkChangesAsDefaults()
{
    m_onlyDefaults = m_recordChanged;
}

// Restores the previous flag instead of false, so a nested reset does not end the outer one early.
// Clearing the controls sets no change mark, but an existing mark stays.
void TfmKSBase::ResetForm()
{
    const bool wasResetting = m_resettingForm;
    m_resettingForm = true;
    try {
        ResetComponents(this);
        ClearForm();
    } catch (...) {
        m_resettingForm = wasResetting;
        throw;
    }
    m_resettingForm = wasResetting;
}

void TfmKSBase::ResetComponents(QWidget *)
{
}

void TfmKSBase::ClearComponents(QWidget *component)
{
    for (QWidget *widget : EditControls::OwnedWidgets(component)) {
        if (!EditControls::IsComponentOwner(widget) && !keepsContent(widget))
            clearControl(widget);
    }
}

void TfmKSBase::InitControls()
{
}

void TfmKSBase::ClearForm()
{
    ClearComponents(this);
}

void TfmKSBase::SetColors(const QColor &)
{
}

void TfmKSBase::SetControlsEnabled(bool)
{
}

void TfmKSBase::RecordChangedColors(bool changed)
{
    SetColors(changed ? ChangedColor() : UnchangedColor());
}

QString TfmKSBase::GetFormStateRegKey()
{
    return {};
}

void TfmKSBase::ProcessMyLogin()
{
}

// Inside the MDI area the surrounding frame is what gets restored and activated, so that case
// returns before the top-level steps.
void TfmKSBase::BringFormToFront()
{
    if (auto *subWindow = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (subWindow->isMinimized())
            subWindow->showNormal();
        subWindow->show();
        if (QMdiArea *area = subWindow->mdiArea())
            area->setActiveSubWindow(subWindow);
        return;
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TfmKSBase::LinkMenuItem(QMenu *parentMenu, const QString &menuCaption, int imageIndex)
{
    if (!parentMenu)
        return;
    // The window owns the action, because addAction() does not take ownership; the item therefore
    // leaves the menu when the window is destroyed.
    auto *item = new QAction(menuCaption, this);
    item->setData(imageIndex);
    connect(item, &QAction::triggered, this, &TfmKSBase::BringFormToFront);
    parentMenu->addAction(item);
    m_windowMenuItem = item;
}

void TfmKSBase::SetControlColor(const QColor &color, QWidget *control)
{
    EditControls::SetComboColor(this, color, control);
}

void TfmKSBase::SaveFormState()
{
    // Creates the form if needed, since m_formStateReg is null until FormCreate() has run.
    EnsureCreated();
    m_formStateReg->SetForm(this);
    m_formStateReg->SetRegPath(GetFormStateRegKey());
    m_formStateReg->SaveState();
}

void TfmKSBase::LoadFormState()
{
    EnsureCreated();
    m_formStateReg->SetForm(this);
    m_formStateReg->SetRegPath(GetFormStateRegKey());
    m_formStateReg->LoadState();
}

// A bound control is watched through its link's edited signal instead of its own change signals.
void TfmKSBase::watchForChanges(QWidget *control)
{
    if (FieldLink *link = FieldLink::of(control)) {
        connect(link, &FieldLink::edited, this, [this] { SetRecordChanged(true); });
        return;
    }
    EditControls::ConnectChanged(control, this, [this] { SetRecordChanged(true); });
}

// Covers only the controls that exist at this moment; one created later needs its own
// watchForChanges().
void TfmKSBase::watchOwnedEdits()
{
    for (QWidget *widget : EditControls::OwnedWidgets(this)) {
        if (EditControls::IsEditControl(widget))
            watchForChanges(widget);
    }
}

void TfmKSBase::colorOwnedEdits(const QColor &color)
{
    EditControls::SetOwnedBackgrounds(this, color);
}

void TfmKSBase::setOwnedEditsReadOnly(bool readOnly)
{
    EditControls::SetOwnedReadOnly(this, readOnly);
}
