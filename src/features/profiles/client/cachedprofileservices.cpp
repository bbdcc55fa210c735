/*
 * Connects the profile editing model to the application cache. CachedProfileServices passes each
 * question on to the cache when it is asked, and ProfileClientOverCache owns such an object and
 * installs it in its base class. Both hold references into the cache, which therefore has to
 * outlive them.
 */
#include "features/profiles/client/cachedprofileservices.h"

#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/query/client/bufferobjs.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "client/tkscache.h"

namespace {

/// The profile model owning the cache's answers it is handed.
class ProfileClientOverCache final : public TdmProfileClient
{
public:
    ProfileClientOverCache(TDMAppServerClient *manager, TKSCache &cache)
        : TdmProfileClient(manager)
        , m_services(cache)
    {
        // Done in the body because m_services is constructed only after the base class.
        SetServices(&m_services);
        SetGlobalSettings(&cache.GlobalSettings());
    }

private:
    CachedProfileServices m_services;
};

} // namespace

bool CachedProfileServices::InterfaceIDIsProfileNo()
{
    return m_cache.dmNewProfDefault().NewProfDefaults().InterfaceIDFormat == TInterfaceIDFormat::ifProfileNo;
}

QString CachedProfileServices::LoginName()
{
    return m_cache.MyLoginUser().LoginName();
}

qint64 CachedProfileServices::GetProfileLinkNoFromPassenger(qint64 PassengerNo)
{
    return m_cache.dmSelectProfile().GetProfileLinkNoFromPassenger(PassengerNo);
}

QList<ProfileClientServices::MarketingCode> CachedProfileServices::MarketingCodes()
{
    const TMarketingList &list = m_cache.dmMarketingCodes().MarketingList();
    // The entries are copied into a new list, so the result does not change with the cache's own
    // list.
    QList<MarketingCode> codes;
    codes.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TMarketingCode &code = list.Items(i);
        codes.append(MarketingCode{code.CodeID, code.CatID, code.CodeValue});
    }
    return codes;
}

std::unique_ptr<TdmProfileClient> CreateProfileClientOverCache(TKSCache &cache)
{
    return CreateClientDM<ProfileClientOverCache>(&cache.DMAppServerClient(), cache);
}

void RegisterFilterProfileLookup(TKSCache &cache)
{
    // The lambda keeps a reference to `cache`, so the cache must stay alive for as long as names
    // can be looked up.
    TProfileNoObj::SetNameLookup([&cache](qint64 profileNo) { return cache.dmSelectProfile().FindProfileName(profileNo); });
}
