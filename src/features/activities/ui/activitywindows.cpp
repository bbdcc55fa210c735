/*
 * Opens, tracks and closes the activity windows of one login. New activities go through openNew,
 * which creates the window, fills in profile, res card and time and marks these as defaults;
 * existing ones go through ShowActivity, which first looks for an open window. Both add the window
 * to m_windows only after it has been shown without an exception. The list holds QPointers, so a
 * window deleted elsewhere turns into a null entry, which OpenWindow clears out.
 */
#include "features/activities/ui/activitywindows.h"

#include "features/activities/client/activityrecord.h"
#include "features/activities/ui/tfmbaseactivitydsp.h"
#include "features/activities/ui/tfmmailerdsp.h"
#include "features/activities/ui/tfmnotedsp.h"
#include "features/activities/ui/tfmreminderdsp.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/profiles/client/profileopener.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace {

QString windowsText(const char *text)
{
    return QCoreApplication::translate("ActivityWindows", text);
}

/// The hourglass while a window opens.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A window shown as an MDI child is owned by its frame, so deleting the frame deletes both and
// leaves no empty frame behind; without a frame the window itself is deleted. Either way no close
// event is sent.
void release(TfmBaseActivityDSP *window)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        delete frame;
    else
        delete window;
}

/// The stored type of `activityNo`; -1 when it cannot be read (the window then says why).
int activityTypeOf(TDMAppServerClient *connection, qint64 activityNo)
{
    try {
        ActivityRecord record(connection);
        record.Load(activityNo);
        return record.ActType();
    } catch (const std::exception &) {
        // The caller takes -1 as a type without a window class of its own and falls back to the
        // base window.
        return -1;
    }
}

} // namespace

ActivityWindows::ActivityWindows(ContextProvider context, QMdiArea *mdiArea, QMenu *windowsMenu)
    : m_context(std::move(context))
    , m_mdiArea(mdiArea)
    , m_windowsMenu(windowsMenu)
{
}

// Deleting a window only nulls its QPointer and leaves the list's length alone, so the loop can
// release while it iterates.
ActivityWindows::~ActivityWindows()
{
    // The windows' modules run on the login's connection: they go with it.
    for (const QPointer<TfmBaseActivityDSP> &window : std::as_const(m_windows))
        if (window)
            release(window.data());
    // Another opener may have been set since Install, and that one must stay in place.
    if (m_installed && ActivityWindowOpener::Instance() == this)
        ActivityWindowOpener::SetInstance(nullptr);
    // The handler set by Install captures this, so it must not outlive the object.
    if (m_installed)
        ProfileCommandOpeners::instance().activity = nullptr;
}

void ActivityWindows::Install()
{
    m_installed = true;
    ActivityWindowOpener::SetInstance(this);
    // The profile window's Remind, Note and Mailer buttons open a new activity of the profile, now.
    ProfileCommandOpeners::instance().activity = [this](QWidget *, ProfileCommandOpeners::ActivityKind kind,
                                                        qint64 profileNo) {
        switch (kind) {
        case ProfileCommandOpeners::ActivityKind::Reminder:
            CreateNewReminder(profileNo, -1, QDateTime::currentDateTime());
            break;
        case ProfileCommandOpeners::ActivityKind::Note:
            // The -1 stands for no res card, as an activity opened from the profile window has
            // none.
            CreateNewNote(profileNo, -1);
            break;
        case ProfileCommandOpeners::ActivityKind::Mailer:
            CreateNewMailer(profileNo, -1);
            break;
        }
    };
}

TfmBaseActivityDSP *ActivityWindows::createWindow(Kind kind)
{
    // The context is asked for anew with each window. Mailer leaves the switch and is handled by
    // the last return, so the function returns a window on every path.
    switch (kind) {
    case Kind::Reminder:
        return new TfmReminderDSP(m_context(), m_mdiArea, m_windowsMenu);
    case Kind::Note:
        return new TfmNoteDSP(m_context(), m_mdiArea, m_windowsMenu);
    case Kind::Mailer:
        break;
    }
    return new TfmMailerDSP(m_context(), m_mdiArea, m_windowsMenu);
}

// Opens a window for a new activity. Requests from the res card skip the profile check, the wait
// cursor and the loading scope, and repaint the window at once. An exception on the way deletes
// the window and goes on to the caller.
void ActivityWindows::openNew(const NewActivity &activity)
{
    // The profile window's own check brings it forward with its message.
    if (!activity.fromResCard && activity.profileNo > 0 && ProfileOpener::IsAvailable()
        && ProfileOpener::Instance()->ProfileHasUnsavedChanges(activity.profileNo))
        return;
    // The optional makes the cursor conditional while its destructor still restores it on every
    // way out, exceptions included.
    std::optional<WaitCursor> wait;
    if (!activity.fromResCard)
        wait.emplace();
    TfmBaseActivityDSP *window = createWindow(activity.kind);
    try {
        window->ShowNewRecordMDIChild();
        if (activity.fromResCard)
            window->repaint();
        // A to-do is set as a user would check it; the others while loading, so nothing counts as typed.
        std::optional<TfmBaseActivityDSP::LoadingScope> loading;
        if (!activity.toDo && !activity.fromResCard)
            loading.emplace(*window);
        // Zero and negative numbers are both turned into -1, the one value for no link.
        window->SetProfileNo(activity.profileNo > 0 ? activity.profileNo : -1);
        window->SetResCardNo(activity.rescardNo > 0 ? activity.rescardNo : -1);
        if (auto *reminder = qobject_cast<TfmReminderDSP *>(window)) {
            // An invalid time falls back to the current one; only reminders are given a date here.
            reminder->SetDateAndTime(activity.dateTime.isValid() ? activity.dateTime : QDateTime::currentDateTime());
            if (activity.toDo)
                reminder->ckToDo->setChecked(true);
        }
        // The activity's profile, res card and time are what it was opened with, not what the agent typed.
        window->MarkChangesAsDefaults();
    } catch (...) {
        // The window is not in m_windows yet, so nothing else would delete it.
        release(window);
        throw;
    }
    m_windows << window;
}

void ActivityWindows::CreateNewReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime)
{
    openNew({Kind::Reminder, profileNo, rescardNo, dateTime, false, false});
}

void ActivityWindows::CreateNewToDoReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime)
{
    openNew({Kind::Reminder, profileNo, rescardNo, dateTime, true, false});
}

void ActivityWindows::CreateResCardReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime)
{
    openNew({Kind::Reminder, profileNo, rescardNo, dateTime, false, true});
}

void ActivityWindows::CreateNewNote(qint64 profileNo, qint64 rescardNo)
{
    openNew({Kind::Note, profileNo, rescardNo, {}, false, false});
}

void ActivityWindows::CreateResCardNote(qint64 profileNo, qint64 rescardNo)
{
    openNew({Kind::Note, profileNo, rescardNo, {}, false, true});
}

void ActivityWindows::CreateNewMailer(qint64 profileNo, qint64 rescardNo)
{
    openNew({Kind::Mailer, profileNo, rescardNo, {}, false, false});
}

// Finds the window that shows a stored activity. A window on a new record is passed over whatever
// number it carries, so it is never taken for an existing activity.
TfmBaseActivityDSP *ActivityWindows::OpenWindow(qint64 activityNo) const
{
    // Drops the entries of windows closed since the last call; the list is mutable so that this
    // const lookup can do it.
    m_windows.removeAll(nullptr);
    for (const QPointer<TfmBaseActivityDSP> &window : std::as_const(m_windows))
        if (window && !window->IsNewRecord() && window->ActivityNo() == activityNo)
            return window;
    return nullptr;
}

void ActivityWindows::ShowActivity(qint64 activityNo, int actType)
{
    if (TfmBaseActivityDSP *open = OpenWindow(activityNo)) {
        // The frame is activated in the MDI area first, then the window brings itself forward; a
        // window without a frame gets only the second step.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(open->parentWidget()); frame && m_mdiArea)
            m_mdiArea->setActiveSubWindow(frame);
        open->BringFormToFront();
        return;
    }
    // -1: a list without the type; the window reads it with the activity.
    if (actType < -1 || actType > 2)
        throw Exception(windowsText("ActType not supported"));
    const WaitCursor wait;
    TfmBaseActivityDSP *window = nullptr;
    // For -1 the record is loaded here just to learn its type, because the window class has to be
    // chosen before the window can load the activity itself.
    const int type = actType == -1 ? activityTypeOf(m_context().connection, activityNo) : actType;
    // A type that cannot be read opens in the base window, which says why.
    if (type == 0)
        window = createWindow(Kind::Reminder);
    else if (type == 1)
        window = createWindow(Kind::Note);
    else if (type == 2)
        window = createWindow(Kind::Mailer);
    else
        window = new TfmBaseActivityDSP(m_context(), 0, m_mdiArea, m_windowsMenu);
    try {
        window->ShowRecordMDIChild(activityNo);
    } catch (...) {
        release(window);
        throw;
    }
    m_windows << window;
}

void ActivityWindows::AlarmDismissed(qint64 activityNo)
{
    // The cast gives null both when no window is open and when the open one is not a reminder, so
    // one test covers both.
    auto *reminder = qobject_cast<TfmReminderDSP *>(OpenWindow(activityNo));
    if (!reminder || !reminder->ckSetAlarm->isChecked())
        return;
    // The changed mark is read before the box is touched and written back after the loading scope
    // has ended. A reminder with unsaved typing stays changed, and an untouched one does not
    // become changed through the dismissal.
    const bool changed = reminder->RecordChanged();
    {
        const TfmBaseActivityDSP::LoadingScope loading(*reminder);
        reminder->ckSetAlarm->setChecked(false);
    }
    reminder->SetRecordChanged(changed);
}

void ActivityWindows::CloseActivityWindow(qint64 activityNo)
{
    if (TfmBaseActivityDSP *open = OpenWindow(activityNo))
        release(open);
}
