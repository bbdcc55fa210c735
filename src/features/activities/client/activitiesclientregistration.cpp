#include "features/activities/client/activitiesclientregistration.h"

#include "client/tkscache.h"
#include "features/activities/client/activityexporttexts.h"
#include "features/activities/client/activitymailers.h"
#include "features/activities/client/activityrescardreminders.h"
#include "features/activities/client/tdmlocalactivityquery.h"
#include "features/activities/client/tdmselectactivityclient.h"
#include "features/activities/client/activitycolumngroups.h"
#include "features/activities/server/activitycatalogue.h"
#include "features/activities/server/activityjoinrules.h"
#include "features/settings/client/ksglobalsettings.h"

namespace {

// Reminders take their alarm from the agency's settings, read when asked.
void prepareSelectActivity(TKSCache &cache, void *object)
{
    static_cast<TdmSelectActivityClient *>(object)->SetRemindAlarmCheck(
        [&cache] { return cache.GlobalSettings().AlarmSettings().RemindAlarmCheck; });
}

} // namespace

void RegisterActivitiesClient()
{
    RegisterActivityCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterActivityJoinRules();
    ActivityColumnGroups::Register();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalActivityQuery>();
    TKSCache::RegisterEntry(TKSCache::Item::SelectActivity, TKSCache::madeClientModule<TdmSelectActivityClient>,
                            prepareSelectActivity);
    // A res card's payment reminders are activities of it.
    static ActivityRescardReminders rescardReminders;
    RescardReminderActivities::SetInstance(&rescardReminders);
    RegisterActivityExportTexts();
    // The mail merge records what it sent as mailer activities.
    static ActivityMailers mailers;
    MailerActivities::SetInstance(&mailers);
}
