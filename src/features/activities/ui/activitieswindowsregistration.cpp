#include "features/activities/ui/activitieswindowsregistration.h"

#include "client/tdmappserverclient.h"
#include "client/tkscache.h"
#include "data/debuglog.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/client/alarmcheck.h"
#include "features/activities/ui/activitywindows.h"
#include "features/activities/ui/smtpremindercalendarmailer.h"
#include "features/activities/ui/tfmactqueryl2.h"
#include "features/activities/ui/tfmbaseactivitydsp.h"
#include "features/activities/ui/tfractivitymanager.h"
#include "features/query/ui/managertabs.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/settingscache.h"
#include "platform/exception.h"
#include "ui/desktopfeatures.h"
#include "util/ksenvironment.h"

namespace {

// The poll minutes of the agency's alarm mechanism; none when the settings cannot be read.
std::optional<int> alarmPollMinutes(TKSCache &cache)
{
    try {
        return AlarmCheck::PollMinutesFor(GetAlarmType(cache), cache.GlobalSettings().AlarmSettings().PollInterval,
                                          cache.KSPEnviron().ReminderAlarmPollMin);
    } catch (const std::exception &error) {
        // Settings that cannot be read leave the alarms to the requests after a reminder is saved.
        DebugLog().Add(QStringLiteral("Main window: alarm settings: ") + messageOf(error));
        return std::nullopt;
    }
}

/**
 * The activity windows and the due reminder alarms of one login, counted in
 * the main window's alarm pane. The poller opens a second session of the user
 * on the agency database itself; it ends with the login, before the session
 * it was opened from.
 */
class ActivityAlarmsOfLogin final : public DesktopLoginPart
{
public:
    explicit ActivityAlarmsOfLogin(DesktopHost &host)
        : m_windows(
              [&host] {
                  ActivityFormContext context = ActivityFormContext::FromCache(*Cache());
                  context.checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
                  return context;
              },
              host.MdiArea(), host.WindowsMenu())
        , m_mailer(&Cache()->DMAppServerClient(), Cache()->MyLogin(), &Cache()->KSPEnviron())
        , m_check([&host](int count) { host.ShowAlarmCount(count); })
    {
        m_windows.Install();
        // Reminders of this login go to the users' calendars by the login's SMTP account.
        ReminderCalendarMailer::SetInstance(&m_mailer);
        TKSCache &cache = *Cache();
        if (const TBaseDatabaseDataModule *session = cache.DMAppServerClient().DatabaseDM())
            m_check.Start(*session, alarmPollMinutes(cache));
    }

    ~ActivityAlarmsOfLogin() override
    {
        if (ReminderCalendarMailer::Instance() == &m_mailer)
            ReminderCalendarMailer::SetInstance(nullptr);
    }

    void CheckForActiveAlarms() override { m_check.CheckForActiveAlarms(); }

private:
    ActivityWindows m_windows;
    SmtpReminderCalendarMailer m_mailer;
    AlarmCheck m_check;
};

} // namespace

void RegisterActivitiesWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("activities");
    feature.install = [](DesktopHost &host) {
        RegisterActivityFilterForms();
        // The tab's activities ask the main window to count the due alarms again.
        ManagerTabs::Register(TManager::mActivity, [&host](TKSCache &cache) {
            ActivityManagerSources sources = ActivityManagerSources::fromCache(cache);
            sources.checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
            return TfrActivityManager::Tab(sources);
        });
    };
    feature.uninstall = [] {
        ManagerTabs::Register(TManager::mActivity, {});
        UnregisterActivityFilterForms();
    };
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<ActivityAlarmsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
