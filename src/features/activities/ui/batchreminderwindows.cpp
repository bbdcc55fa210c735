/*
 * Gathers what the batch reminder windows need from the session and opens the list window with it.
 * BatchWindowSourcesFromCache copies logins, lookup texts, limits and defaults into one structure,
 * so the window receives ready values, and ShowBatchReminderList passes that on together with a
 * store for the batches.
 */
#include "features/activities/ui/batchreminderwindows.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/debuglog.h"
#include "features/activities/client/batchreminderstore.h"
#include "features/activities/ui/tfmbatchlist.h"
#include "features/activities/ui/tfmbatchreminderdesign.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/settingscache.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

namespace {

// The lookup categories whose free-text setting and maximum length are read below.
constexpr qint64 ReminderTypeCategory = 20;
constexpr qint64 ReminderSubjectCategory = 30;

} // namespace

BatchWindowSources BatchWindowSourcesFromCache(TKSCache &cache)
{
    BatchWindowSources sources;
    auto users = CreateClientDM<TdmSelectUserProfileClient>(&cache.DMAppServerClient());
    QStringList logins;
    users->GetLoginNames(&logins, true, true, false);
    sources.loginNames = logins;
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    sources.reminderTypes = lookups.ReminderTypeItemList().texts();
    sources.subjects = lookups.ReminderRegardingItemList().texts();
    sources.freeReminderTypes = lookups.GetKSPLookupCatIsFreeFlow(ReminderTypeCategory);
    sources.freeSubjects = lookups.GetKSPLookupCatIsFreeFlow(ReminderSubjectCategory);
    // A length below 1 is not taken over, so the structure's own default stays in force.
    if (const int length = lookups.GetKSPLookupCatMaxLen(ReminderTypeCategory); length >= 1)
        sources.reminderTypeMaxLength = length;
    if (const int length = lookups.GetKSPLookupCatMaxLen(ReminderSubjectCategory); length >= 1)
        sources.subjectMaxLength = length;
    // Only the alarm default depends on these settings, so a failure to read them is logged and
    // the windows still open with the structure's default.
    try {
        sources.alarmOnByDefault = cache.GlobalSettings().AlarmSettings().RemindAlarmCheck;
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Batch reminders: alarm settings: ") + messageOf(error));
    }
    // Without a factory, without its methods module or without a login, the sync copy option is
    // off.
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    sources.syncCopy = methods && methods->LoggedIn() && methods->SyncCopyEnabled();
    return sources;
}

void ShowBatchReminderList(QWidget *parent, TKSCache &cache)
{
    // The store is declared before the window that uses it, so it is destroyed after it; exec
    // blocks until the list is closed, which keeps both alive for the whole time.
    DatabaseBatchReminderStore store(&cache.DMAppServerClient(), cache.MyLogin().LoginName());
    TfmBatchList window(store, BatchWindowSourcesFromCache(cache), parent);
    window.exec();
}
