#include "features/profiles/client/profilepicklistsource.h"

#include "client/lookupitemlists.h"
#include "client/profilebalances.h"
#include "client/profilecolors.h"
#include "client/profilepicklists.h"
#include "client/tkscache.h"
#include "features/profiles/client/profilecolorfuncs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"

#include <QColor>

namespace {

class CachedProfilePickLists final : public ProfilePickLists
{
public:
    TDMBaseLocalDatasnap *ProfileLookup() override
    {
        TKSCache *cache = Cache();
        return cache && cache->IsAvailable(TKSCache::Item::SelectProfile) ? &cache->dmSelectProfile() : nullptr;
    }

    QStringList AirCodes() override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return {};
        LookupList codes;
        cache->dmSelectProfileAirline().GetAirCodes(&codes, nullptr);
        return codes.texts();
    }

    QList<QPair<QString, qint64>> Vendors() override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return {};
        LookupList list;
        cache->dmSelectProfile().GetVendors(list, false);
        QList<QPair<QString, qint64>> vendors;
        for (qsizetype i = 0; i < list.count(); ++i)
            vendors.append({list.text(i), list.object(i)});
        return vendors;
    }

    QList<QPair<QString, qint64>> Agents() override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return {};
        LookupList list;
        cache->dmSelectProfile().GetAgents(list);
        QList<QPair<QString, qint64>> agents;
        for (qsizetype i = 0; i < list.count(); ++i)
            agents.append({list.text(i), list.object(i)});
        return agents;
    }

    QString ProfileName(qint64 profileNo) override
    {
        TKSCache *cache = Cache();
        return cache ? cache->dmSelectProfile().GetProfileName(profileNo) : QString();
    }
};

class StoredProfileColors final : public ProfileColors
{
public:
    QList<Color> Colors() override
    {
        const LookupList &stored = LookupItemLists::Of(LookupItemLists::List::ProfileColor);
        QList<Color> colors;
        for (qsizetype i = 0; i < stored.count(); ++i) {
            QColor shade;
            QString title;
            ProfileColorFuncs::DecodeProfileColor(stored.text(i), shade, title);
            colors.append({stored.object(i), stored.text(i), title, shade.isValid() ? shade.name() : QString()});
        }
        return colors;
    }

    QString ShadeOf(qint64 itemNo) override
    {
        const LookupList &stored = LookupItemLists::Of(LookupItemLists::List::ProfileColor);
        const qsizetype at = stored.indexOfObject(itemNo);
        if (at < 0)
            return {};
        QColor shade;
        QString title;
        ProfileColorFuncs::DecodeProfileColor(stored.text(at), shade, title);
        return shade.name();
    }
};

class StoredProfileBalances final : public ProfileBalances
{
public:
    Credit CreditOf(TDMAppServerClient &connection, qint64 profileNo) override
    {
        std::unique_ptr<TdmProfileClient> profile = CreateClientDM<TdmProfileClient>(&connection);
        return {profile->GetProfileCreditLimit(profileNo), profile->GetProfileOpenBalance(profileNo)};
    }
};

} // namespace

void InstallProfilePickLists()
{
    static CachedProfilePickLists lists;
    static StoredProfileColors colors;
    static StoredProfileBalances balances;
    ProfilePickLists::SetInstance(&lists);
    ProfileColors::SetInstance(&colors);
    ProfileBalances::SetInstance(&balances);
}
