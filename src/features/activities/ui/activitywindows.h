#pragma once

#include "features/activities/client/activitywindows.h"

#include <QList>
#include <QPointer>

#include <functional>

class QMdiArea;
class QMenu;
class TfmBaseActivityDSP;
struct ActivityFormContext;

/**
 * The activity record windows of one login: the program's ActivityWindowOpener
 * while the login lasts. An existing activity opens in its own window (one
 * per activity: an open one comes forward); the windows go with the login.
 */
class ActivityWindows final : public ActivityWindowOpener
{
public:
    using ContextProvider = std::function<ActivityFormContext()>;

    ActivityWindows(ContextProvider context, QMdiArea *mdiArea, QMenu *windowsMenu);
    ~ActivityWindows() override;
    ActivityWindows(const ActivityWindows &) = delete;
    ActivityWindows &operator=(const ActivityWindows &) = delete;

    /// Becomes the program's opener, and the profile window's, until it goes.
    void Install();

    void CreateNewReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime) override;
    void CreateNewToDoReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime) override;
    void CreateResCardReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime) override;
    void CreateNewNote(qint64 profileNo, qint64 rescardNo) override;
    void CreateResCardNote(qint64 profileNo, qint64 rescardNo) override;
    void CreateNewMailer(qint64 profileNo, qint64 rescardNo) override;
    /// Types 0, 1 and 2 (-1: the activity's own); any other fails with "ActType not supported" and leaves no window.
    void ShowActivity(qint64 activityNo, int actType) override;
    void CloseActivityWindow(qint64 activityNo) override;

    /**
     * The alarm of `activityNo` was dismissed: an open reminder window of it
     * unchecks its alarm box, its changed mark kept as it was.
     */
    void AlarmDismissed(qint64 activityNo);

    /// The open window of `activityNo`; nullptr when none.
    TfmBaseActivityDSP *OpenWindow(qint64 activityNo) const;

private:
    enum class Kind { Reminder, Note, Mailer };
    struct NewActivity
    {
        Kind kind = Kind::Reminder;
        qint64 profileNo = -1;
        qint64 rescardNo = -1;
        QDateTime dateTime;
        bool toDo = false;
        /// The res card window's routines: no look at the profile window.
        bool fromResCard = false;
    };
    void openNew(const NewActivity &activity);
    TfmBaseActivityDSP *createWindow(Kind kind);

    ContextProvider m_context;
    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
    mutable QList<QPointer<TfmBaseActivityDSP>> m_windows;
    bool m_installed = false;
};
