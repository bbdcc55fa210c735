#include "features/activities/ui/activitieswindowsregistration.h"

#include "client/tdmappserverclient.h"
#include "client/tkscache.h"
#include "data/debuglog.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/client/alarmsessionopening.h"
#include "features/activities/client/batchreminderstore.h"
#include "features/activities/client/tdmalarmsclone.h"
#include "features/activities/client/tdmselectactivityclient.h"
#include "features/activities/client/tksactivitydeleter.h"
#include "features/activities/ui/batchreminderwindows.h"
#include "features/activities/ui/tfmactsummaryrep.h"
#include "features/activities/ui/tfmactivealarms.h"
#include "features/activities/ui/tfmataglance.h"
#include "features/activities/ui/activitywindows.h"
#include "features/activities/ui/smtpremindercalendarmailer.h"
#include "features/activities/ui/tfmactqueryl2.h"
#include "features/activities/ui/tfmbaseactivitydsp.h"
#include "features/activities/ui/tfrl3proffilteractivity.h"
#include "features/activities/ui/tfractivitymanager.h"
#include "features/activities/ui/tfmmergetoactivity.h"
#include "features/activities/ui/tfrprofactivitydsp.h"
#include "features/activities/ui/tfrresactivity.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/client/profileheadersources.h"
#include "features/rescards/client/rescardformhost.h"
#include "features/query/ui/managertabs.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/settingscache.h"
#include "platform/exception.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

/// The frame of the at-a-glance window while it is open.
QPointer<QMdiSubWindow> &atAGlanceFrame()
{
    static QPointer<QMdiSubWindow> frame;
    return frame;
}

/// After a reminder is saved the at-a-glance window, while shown, reads the reminders again.
void RefreshAtAGlance()
{
    QMdiSubWindow *frame = atAGlanceFrame();
    if (!frame || !frame->isVisible())
        return;
    if (auto *glance = qobject_cast<TfmAtAGlance *>(frame->widget()))
        glance->RefreshAtAGlance();
}

/// Shows the login's reminders at a glance in the main window's work area, made on first use.
void ShowAtAGlance(QMdiArea *area, TKSCache &cache)
{
    QPointer<QMdiSubWindow> &shown = atAGlanceFrame();
    if (shown && shown->mdiArea() == area) {
        if (auto *glance = qobject_cast<TfmAtAGlance *>(shown->widget()))
            glance->RefreshAtAGlance();
        area->setActiveSubWindow(shown);
        return;
    }
    auto *glance = new TfmAtAGlance(&cache.DMAppServerClient(), cache.MyLogin());
    shown = area->addSubWindow(glance);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->showMaximized();
}

/**
 * The activity windows and the alarm window of one login; the alarm window
 * counts the due alarms in the main window's alarm pane. Its alarm module
 * opens a second session of the user on the agency database itself; it ends
 * with the login, before the session it was opened from.
 */
class ActivityAlarmsOfLogin final : public DesktopLoginPart
{
public:
    explicit ActivityAlarmsOfLogin(DesktopHost &host)
        : m_host(host)
        , m_windows(
              [&host] {
                  ActivityFormContext context = ActivityFormContext::FromCache(*Cache());
                  context.checkForActiveAlarms = [&host] {
                      host.CheckForActiveAlarms();
                      RefreshAtAGlance();
                  };
                  return context;
              },
              host.MdiArea(), host.WindowsMenu())
        , m_mailer(&Cache()->DMAppServerClient(), Cache()->MyLogin(), &Cache()->KSPEnviron())
        , m_deleter(&Cache()->DMAppServerClient(), Cache()->MyLogin())
        , m_batches(&Cache()->DMAppServerClient(), Cache()->MyLogin().LoginName())
    {
        m_windows.Install();
        // The res card's batch run reads the agency's reminder batches.
        BatchReminderStore::SetInstance(&m_batches);
        // Activities are deleted with the cancellation of their calendar entries.
        m_deleter.Install();
        // Reminders of this login go to the users' calendars by the login's SMTP account.
        ReminderCalendarMailer::SetInstance(&m_mailer);
        // A burst of saves costs one check.
        m_tmCheckForAlarms.setObjectName(QStringLiteral("tmCheckForAlarms"));
        m_tmCheckForAlarms.setSingleShot(true);
        m_tmCheckForAlarms.setInterval(500);
        QObject::connect(&m_tmCheckForAlarms, &QTimer::timeout, [this] { checkNow(); });
        const TBaseDatabaseDataModule *session = Cache()->DMAppServerClient().DatabaseDM();
        if (!session)
            return;
        try {
            m_opening = std::make_unique<AlarmSessionOpening>(*session, [this] {
                QMetaObject::invokeMethod(&m_openingEnded, [this] { openAlarms(); }, Qt::QueuedConnection);
            });
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(m_host.MdiArea(), messageOf(error));
        }
    }

    ~ActivityAlarmsOfLogin() override
    {
        // The opening's end must not reach a part that is going.
        m_opening.reset();
        if (ReminderCalendarMailer::Instance() == &m_mailer)
            ReminderCalendarMailer::SetInstance(nullptr);
        if (BatchReminderStore::Instance() == &m_batches)
            BatchReminderStore::SetInstance(nullptr);
        // The at-a-glance window shows this login's reminders: it goes with the login.
        delete atAGlanceFrame().data();
    }

    void CheckForActiveAlarms() override
    {
        if (m_alarms && !m_tmCheckForAlarms.isActive())
            m_tmCheckForAlarms.start();
    }

    void ShowAlarms() override
    {
        if (!m_alarms) {
            // Asked for while the alarm session opens: shown once it is open.
            m_showWhenOpen = m_opening != nullptr;
            return;
        }
        checkNow();
        m_alarms->ShowAlarms();
    }

    void AlarmSettingsChanged() override
    {
        if (!m_alarms)
            return;
        try {
            m_alarms->UpdateAlarmRegister();
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Main window: alarm settings: ") + messageOf(error));
        }
    }

private:
    // The alarm window on the session opened meanwhile; its failure is the user's to know.
    void openAlarms()
    {
        if (!m_opening)
            return;
        TKSCache &cache = *Cache();
        try {
            std::unique_ptr<TBaseDatabaseDataModule> session = m_opening->Take();
            m_opening.reset();
            m_alarms = std::make_unique<TfmActiveAlarms>(cache, std::move(session));
        } catch (const std::exception &error) {
            m_opening.reset();
            MessagePresenter::instance().showError(m_host.MdiArea(), messageOf(error));
            return;
        }
        m_alarms->SetAfterAlarmRefresh(
            [&host = m_host](TdmAlarmsClone &alarms) { host.ShowAlarmCount(alarms.GetAlarmCount()); });
        m_alarms->OnDoOpenReminderAlarm = [this](qint64 activityNo) { m_windows.ShowActivity(activityNo, 0); };
        // A dismissed alarm leaves the open reminder window of its activity without its alarm box.
        m_alarms->OnAfterDismissReminderAlarm = [this](qint64 activityNo) { m_windows.AlarmDismissed(activityNo); };
        try {
            m_alarms->UpdateAlarmRegister();
        } catch (const std::exception &error) {
            // Settings that cannot be read leave the alarms to the checks after a reminder is saved.
            DebugLog().Add(QStringLiteral("Main window: alarm settings: ") + messageOf(error));
        }
        if (std::exchange(m_showWhenOpen, false))
            ShowAlarms();
    }

    void checkNow()
    {
        if (!m_alarms || m_alarms->CheckingAlarms())
            return;
        try {
            m_alarms->CheckForAlarms();
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Alarm check: ") + messageOf(error));
        }
    }

    DesktopHost &m_host;
    ActivityWindows m_windows;
    SmtpReminderCalendarMailer m_mailer;
    LoginActivityDeleter m_deleter;
    DatabaseBatchReminderStore m_batches;
    QTimer m_tmCheckForAlarms;
    std::unique_ptr<TfmActiveAlarms> m_alarms;
    // Receives the end of the opening on this thread; what is still posted to it goes with it.
    QObject m_openingEnded;
    std::unique_ptr<AlarmSessionOpening> m_opening;
    bool m_showWhenOpen = false;
};

/// The profile header's look-up of the profile's open activities (type 4) of a login, on `connection`.
ProfileHeaderSources::ActivitiesLookup OpenActivitiesLookup(TDMAppServerClient *connection)
{
    std::shared_ptr<TdmSelectActivityClient> activities = CreateClientDM<TdmSelectActivityClient>(connection);
    return [activities](qint64 profileNo, const QString &loginName) {
        activities->PrepareQuery();
        activities->ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(profileNo);
        activities->ParamByName(QStringLiteral("USERNAME")).setAsString(loginName);
        activities->ParamByName(QStringLiteral("ACTTYPE")).setAsLargeInt(4);
        activities->RunQuery();
        return !activities->GetMainQueryDataset().isEmpty();
    };
}

TMergeActType mergeActOf(MergeToActivityRequest::Kind kind)
{
    switch (kind) {
    case MergeToActivityRequest::Kind::Reminder: return TMergeActType::mgaReminder;
    case MergeToActivityRequest::Kind::Note: return TMergeActType::mgaNote;
    case MergeToActivityRequest::Kind::Mailer: return TMergeActType::mgaMailer;
    }
    return TMergeActType::mgaReminder;
}

/// The merge-to-activities dialog over the rows of the manager in front; it closes before this returns.
void ShowMergeToActivity(DesktopHost &host, const MergeToActivityRequest &request)
{
    TKSCache *cache = Cache();
    if (!cache)
        return;
    try {
        ActivityFormContext context = ActivityFormContext::FromCache(*cache);
        context.checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
        TfmMergeToActivity dialog(std::move(context), host.MdiArea());
        dialog.SetGrid(request.grid);
        dialog.SetCurCount(request.curCount);
        dialog.SetRerun(request.rerun);
        dialog.SetManager(request.manager);
        dialog.ShowMergeLimitAct(mergeActOf(request.kind));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(host.MdiArea(), messageOf(error));
    }
}

} // namespace

void RegisterRescardActivitiesTab()
{
    RescardTabRegistry::instance().Register(QLatin1String(RescardTabRegistry::Activities),
                                            [](QWidget *parent) -> TfrBaseRecord * { return new TfrResActivity(parent); });
}

void UnregisterRescardActivitiesTab()
{
    RescardTabRegistry::instance().Register(QLatin1String(RescardTabRegistry::Activities), {});
}

void RegisterActivitiesWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("activities");
    feature.install = [](DesktopHost &host) {
        RegisterActivityFilterForms();
        // The activity lists of the Reports menu record their pages here.
        static ActivityListRecorder listReports;
        ActivityListReports::SetInstance(&listReports);
        // The Activities tab of the activity and profile searches.
        RegisterActivityFilterTab();
        // The main menu's "&Batch Reminder Settings".
        MainWindowOpeners::Register(QStringLiteral("BatchReminderSettings1"), ShowBatchReminderList);
        // The main menu's "At A Glance".
        MainWindowOpeners::Register(QStringLiteral("AtAGlance1"), [&host](QWidget *, TKSCache &cache) {
            try {
                ShowAtAGlance(host.MdiArea(), cache);
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(host.MdiArea(), messageOf(error));
            }
        });
        // The profile window's Activities tab; a deletion there asks for the alarm count again.
        ProfileTabRegistry::instance().Register(ProfileTabType::ptActions, [&host](QWidget *parent) -> TfrBaseRecord * {
            auto *tab = new TfrProfActivityDSP(parent);
            tab->checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
            return tab;
        });
        // The res card window's Activities tab; its deletions ask for the alarm count through the res card's context.
        RegisterRescardActivitiesTab();
        // The profile window's header tells whether the profile has open activities of the login.
        ProfileHeaderSources::instance().activities = OpenActivitiesLookup;
        // The tab's activities ask the main window to count the due alarms again.
        ManagerTabs::Register(TManager::mActivity, [&host](TKSCache &cache) {
            ActivityManagerSources sources = ActivityManagerSources::fromCache(cache);
            sources.checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
            sources.showAtAGlance = [&host, &cache] { ShowAtAGlance(host.MdiArea(), cache); };
            // Its Add items and the main window's Merge To > Reminder, Note and Mailer.
            sources.mergeToActivities = [&host](const MergeToActivityRequest &request) {
                ShowMergeToActivity(host, request);
            };
            return TfrActivityManager::Tab(sources);
        });
    };
    feature.uninstall = [] {
        ActivityListReports::SetInstance(nullptr);
        MainWindowOpeners::Register(QStringLiteral("BatchReminderSettings1"), {});
        MainWindowOpeners::Register(QStringLiteral("AtAGlance1"), {});
        ManagerTabs::Register(TManager::mActivity, {});
        ProfileHeaderSources::instance().activities = nullptr;
        UnregisterRescardActivitiesTab();
        UnregisterActivityFilterForms();
        UnregisterActivityFilterTab();
    };
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<ActivityAlarmsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
