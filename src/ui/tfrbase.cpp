/*
 * Keeps a frame's changed, loading and read-only state and ties it to the form or frame that owns
 * it. An edit in a watched control calls SetRecordChanged(true), which asks CanSetRecordChanged(),
 * recolours, stores the frame's own flag and passes the change up to the form. While the flag is
 * shared, reading it goes up the same way. Switching read-only mode colours first and then locks
 * or unlocks, through hooks that are empty here.
 */
#include "ui/tfrbase.h"

#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/fieldlink.h"
#include "ui/kspenviron.h"
#include "ui/tfmksbase.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QPalette>

TfrBase::TfrBase(QWidget *parent)
    : TfrmBase(parent)
{
    // Inside a constructor the virtual call reaches this class's version, so a descendant's
    // InitControls() has to wait for DoOnCreateFrame().
    InitControls();
}

TfrBase::~TfrBase()
{
    m_destroying = true;
}

QWidget *TfrBase::Owner() const
{
    return EditControls::OwnerOf(this);
}

void TfrBase::SetReadOnlyMode(bool readOnly)
{
    m_readOnlyMode = readOnly;
    if (readOnly)
        EnterReadOnly();
    else
        LeaveReadOnly();
}

bool TfrBase::RecordChanged() const
{
    if (m_ownerRecordChanged) {
        QWidget *owner = Owner();
        if (auto *frame = qobject_cast<TfrBase *>(owner))
            return frame->RecordChanged();
        if (auto *form = qobject_cast<TfmKSBase *>(owner))
            return form->RecordChanged();
    }
    // Reached when the flag is not shared, or when the owner is neither a frame nor a form.
    return m_recordChanged;
}

bool TfrBase::CanSetRecordChanged(bool changed) const
{
    // The first flag stops recursion: recolouring or telling the owner may lead back here while a
    // change is being set.
    if (m_recordChanging || m_destroying)
        return false;
    // Clearing passes even while loading or in read-only mode.
    return !changed || (!IsLoading() && !m_readOnlyMode);
}

void TfrBase::SetRecordChanged(bool changed)
{
    if (!CanSetRecordChanged(changed))
        return;
    const bool same = changed == RecordChanged();
    // A form that is changed already still learns of each edit: one that held only its own defaults now holds
    // the user's.
    if (changed && same && m_ownerRecordChanged) {
        QWidget *owner = parentWidget();
        while (owner && !qobject_cast<TfmKSBase *>(owner))
            owner = owner->parentWidget();
        if (owner)
            static_cast<TfmKSBase *>(owner)->SetRecordChanged(true);
    }
    // Both flags must agree to stop here. If another control has changed the form and this frame's
    // own flag is still false, same is true, yet the frame goes on to colour itself and store its
    // flag.
    if (same && changed == m_recordChanged)
        return;
    m_recordChanging = true;
    // Lowers the guard on every way out, also when a colour hook throws; left up, it would block
    // all later changes.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_recordChanging};
    // Runs before the flag is stored, so an override must go by its argument and not by
    // RecordChanged().
    RecordChangedColors(changed);
    m_recordChanged = changed;
    // Each level stores its own flag before it tells the next: the inner frame, then the outer
    // one, then the form.
    if (m_ownerRecordChanged && changed && !same) {
        QWidget *owner = Owner();
        if (auto *frame = qobject_cast<TfrBase *>(owner))
            frame->SetRecordChanged(true);
        else if (auto *form = qobject_cast<TfmKSBase *>(owner))
            form->SetRecordChanged(true);
    }
}

bool TfrBase::IsLoading() const
{
    if (m_loadingFrame > 0)
        return true;
    if (!m_ownerRecordChanged)
        return false;
    QWidget *owner = Owner();
    // Reads the direct owner's counter, not its IsLoading(), so this looks one level up.
    if (auto *frame = qobject_cast<TfrBase *>(owner))
        return frame->LoadingFrame() > 0;
    if (auto *form = qobject_cast<TfmKSBase *>(owner))
        return form->LoadingRecord() > 0;
    return false;
}

void TfrBase::ResetFrame()
{
    const LoadingScope loading(*this);
    ResetComponents(this);
    ClearFrame();
}

void TfrBase::SetParentModalResult(int result)
{
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(result);
}

void TfrBase::DoOnCreateFrame()
{
    // Must not run inside a LoadingScope: its end would take the counter from 0 to -1, and the
    // next scope would raise it only to 0, which does not count as loading.
    m_loadingFrame = 0;
    m_readOnlyMode = false;
    setBackgroundRole(QPalette::Window);
    InitControls();
}

void TfrBase::DoOnDestroyFrame()
{
}

void TfrBase::watchForChanges(QWidget *control)
{
    // A bound control also changes when it shows another row, so the link's edited signal is used
    // instead of the control's own.
    if (FieldLink *link = FieldLink::of(control)) {
        connect(link, &FieldLink::edited, this, [this] { SetRecordChanged(true); });
        return;
    }
    EditControls::ConnectChanged(control, this, [this] { SetRecordChanged(true); });
}

void TfrBase::watchOwnedEdits()
{
    for (QWidget *widget : EditControls::OwnedWidgets(this)) {
        if (EditControls::IsEditControl(widget))
            watchForChanges(widget);
    }
}

void TfrBase::ResetComponents(QWidget *)
{
}

void TfrBase::ClearComponents(QWidget *)
{
}

void TfrBase::EnterReadOnly()
{
    SetColors(ReadOnlyColor());
    SetControlsReadOnly(true);
}

void TfrBase::LeaveReadOnly()
{
    // With a shared flag the owner decides: a changed form gives ChangedColor even if this frame
    // was not touched.
    SetColors(RecordChanged() ? ChangedColor() : UnchangedColor());
    SetControlsReadOnly(false);
}

void TfrBase::InitControls()
{
}

void TfrBase::SetControlsReadOnly(bool)
{
}

void TfrBase::SetColors(const QColor &)
{
}

void TfrBase::SetControlColor(const QColor &color, QWidget *control)
{
    EditControls::SetComboColor(this, color, control);
}

void TfrBase::ClearFrame()
{
    ClearComponents(this);
}

void TfrBase::RecordChangedColors(bool changed)
{
    SetColors(changed ? ChangedColor() : UnchangedColor());
}

void TfrBase::ProcessMyLogin()
{
}

void TfrBase::colorOwnedEdits(const QColor &color)
{
    EditControls::SetOwnedBackgrounds(this, color);
}

void TfrBase::setOwnedEditsReadOnly(bool readOnly)
{
    EditControls::SetOwnedReadOnly(this, readOnly);
}
