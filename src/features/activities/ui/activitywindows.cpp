#include "features/activities/ui/activitywindows.h"

#include "features/activities/client/activityrecord.h"
#include "features/activities/ui/tfmbaseactivitydsp.h"
#include "features/activities/ui/tfmreminderdsp.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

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

ActivityWindows::~ActivityWindows()
{
    // The windows' modules run on the login's connection: they go with it.
    for (const QPointer<TfmBaseActivityDSP> &window : std::as_const(m_windows))
        if (window)
            release(window.data());
    if (m_installed && ActivityWindowOpener::Instance() == this)
        ActivityWindowOpener::SetInstance(nullptr);
}

void ActivityWindows::Install()
{
    m_installed = true;
    ActivityWindowOpener::SetInstance(this);
}

void ActivityWindows::notAvailable()
{
    // New reminders, notes and mailers open in their typed windows, which come later.
    MessagePresenter::instance().showInformation(
        m_mdiArea ? m_mdiArea->window() : nullptr,
        QCoreApplication::translate("TfrResActivity", "The activity windows are not available in this version."));
}

void ActivityWindows::CreateNewReminder(const QString &, const QString &, qint64 profileNo, const QDateTime &dateTime,
                                        qint64 rescardNo)
{
    const WaitCursor wait;
    auto *window = new TfmReminderDSP(m_context(), m_mdiArea, m_windowsMenu);
    try {
        window->ShowNewRecordMDIChild();
        const TfmBaseActivityDSP::LoadingScope loading(*window);
        window->SetProfileNo(profileNo > 0 ? profileNo : -1);
        window->SetResCardNo(rescardNo > 0 ? rescardNo : -1);
        window->SetDateAndTime(dateTime.isValid() ? dateTime : QDateTime::currentDateTime());
    } catch (...) {
        release(window);
        throw;
    }
    m_windows << window;
}

void ActivityWindows::CreateNewNote(const QString &, const QString &, qint64, qint64)
{
    notAvailable();
}

void ActivityWindows::CreateNewMailer(const QString &, qint64, qint64)
{
    notAvailable();
}

TfmBaseActivityDSP *ActivityWindows::OpenWindow(qint64 activityNo) const
{
    m_windows.removeAll(nullptr);
    for (const QPointer<TfmBaseActivityDSP> &window : std::as_const(m_windows))
        if (window && !window->IsNewRecord() && window->ActivityNo() == activityNo)
            return window;
    return nullptr;
}

void ActivityWindows::ShowActivity(qint64 activityNo, int actType)
{
    if (TfmBaseActivityDSP *open = OpenWindow(activityNo)) {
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
    // A reminder opens in its own window; notes and mailers in the base window until theirs come.
    if (actType == 0 || (actType == -1 && activityTypeOf(m_context().connection, activityNo) == 0))
        window = new TfmReminderDSP(m_context(), m_mdiArea, m_windowsMenu);
    else
        window = new TfmBaseActivityDSP(m_context(), qMax(actType, 0), m_mdiArea, m_windowsMenu);
    try {
        window->ShowRecordMDIChild(activityNo);
    } catch (...) {
        release(window);
        throw;
    }
    m_windows << window;
}

void ActivityWindows::CloseActivityWindow(qint64 activityNo)
{
    if (TfmBaseActivityDSP *open = OpenWindow(activityNo))
        release(open);
}
