/*
 * Connects a res card model to the application cache through two small adapters, one for
 * neighbouring services and one for regional tax rates. The factory at the end builds a model that
 * carries both adapters inside itself, so they share its lifetime. Most answers come from the
 * cache's shared modules, while branch print defaults use a short-lived module.
 */
#include "features/rescards/client/cachedrescardservices.h"

#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/cachedgstregionrates.h"
#include "features/rescards/client/rescardreminderactivities.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/client/tdmbranchclient.h"
#include "client/tkscache.h"

#include <QTime>

namespace {

/// The res card model owning the cache's answers it is handed.
class RescardClientOverCache final : public TdmRescardClient
{
public:
    // The base is constructed before the two adapters, so they are handed over in the body, once
    // they exist. On destruction they go first, so the base destructor must not call through these
    // pointers.
    RescardClientOverCache(TDMAppServerClient *manager, TKSCache &cache)
        : TdmRescardClient(manager)
        , m_services(cache)
        , m_rates(cache)
    {
        SetServices(&m_services);
        SetGstRegionRates(&m_rates);
        SetGlobalSettings(&cache.GlobalSettings());
    }

private:
    CachedRescardServices m_services;
    CachedGstRegionRates m_rates;
};

} // namespace

bool CachedRescardServices::RescardReminderExists(qint64 RescardNo, const QDateTime &ActDateTime,
                                                  const QString &Subject, bool IsResDepPayReminder,
                                                  bool EnableAbsoluteAlarm, const QTime &AbsoluteAlarmTime)
{
    // With no reminder activities instance the answer is false, the same as when no matching
    // reminder is found.
    RescardReminderActivities *activities = RescardReminderActivities::Instance();
    return activities
        && activities->ReminderExists(m_cache, RescardNo, ActDateTime, Subject, IsResDepPayReminder,
                                      EnableAbsoluteAlarm, AbsoluteAlarmTime);
}

TdmNewRescardDefaultClient &CachedRescardServices::dmNewRescardDefault()
{
    return m_cache.dmNewRescardDefault();
}

QString CachedRescardServices::LoginName()
{
    return m_cache.MyLoginUser().LoginName();
}

void CachedRescardServices::GetBranchItinInvoiceDefaults(int SetupInd, qint64 BranchNo, TResInvSettings &InvSettings,
                                                         DataSet &BranchRemarks)
{
    // Loading a branch moves its module: a module of its own per question leaves no one's branch behind.
    auto branch = CreateClientDM<TdmBranchClient>(&m_cache.DMAppServerClient());
    // The module is destroyed on return, so the results have to reach the caller through
    // InvSettings and BranchRemarks.
    branch->GetBranchItinInvoiceDefaults(SetupInd, BranchNo, InvSettings, BranchRemarks);
}

std::unique_ptr<TdmRescardClient> CreateRescardClientOverCache(TKSCache &cache)
{
    return CreateClientDM<RescardClientOverCache>(&cache.DMAppServerClient(), cache);
}
