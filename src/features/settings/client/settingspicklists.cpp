/*
 * Answers the pick lists and group names of the query windows from the application cache. Two
 * adapters implement the client-wide interfaces, and InstallSettingsPickLists hands one instance
 * of each to them. Both look the cache up again on each call, so they can be installed before it
 * exists and answer a neutral value until then.
 */
#include "features/settings/client/settingspicklists.h"

#include "client/groupnames.h"
#include "client/lookupitemlists.h"
#include "client/tkscache.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"

namespace {

class CachedLookupItemLists final : public LookupItemLists
{
public:
    const LookupList &Items(List list) override
    {
        // Static because the method returns a reference, which must outlive the call when there is
        // no list to give.
        static const LookupList none;
        TKSCache *cache = Cache();
        if (!cache)
            return none;
        const TdmKSPLookupItemsClient &items = cache->dmKSPLookupItems();
        switch (list) {
        case List::Prefix: return items.PrefixItemList();
        case List::ReferredBy: return items.ReferredByItemList();
        case List::PhoneDesc: return items.PhoneDescItemList();
        case List::ResCycle: return items.ResCycleItemList();
        case List::SourceOfBooking: return items.SourceOfBookingItemList();
        case List::ResSourceOfBooking: return items.ResSourceOfBookingItemList();
        case List::ResStatus: return items.ResStatusItemList();
        case List::CruiseDining: return items.CruiseDiningItemList();
        case List::ReminderType: return items.ReminderTypeItemList();
        case List::MailerType: return items.MailerTypeItemList();
        case List::ReminderRegarding: return items.ReminderRegardingItemList();
        case List::MailerRegarding: return items.MailerRegardingItemList();
        case List::NotesRegarding: return items.NotesRegardingItemList();
        case List::ProfileColor: return items.ProfileColorList();
        }
        // Reached only for a value that matches no case above. With no default branch, a compiler
        // can warn when a new list kind lacks its case.
        return none;
    }
};

class CachedGroupNames final : public GroupNames
{
public:
    QStringList Names(Kinds kinds) override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return {};
        // Turns the caller's flags into the group module's own type set: Client and Agent together
        // become gtClient and gtAgent.
        TGroupTypes types;
        for (const auto &[kind, type] : typeOf)
            if (kinds.testFlag(kind))
                types.add(type);
        LookupList groups;
        cache->dmGroups().GetZRDGroups(groups, types);
        return groups.texts();
    }

    // Takes a single kind and compares it for equality, unlike Names, which tests flags. The kind
    // is mapped to its group type, then to that type's number, whose setting gives the answer.
    // Without a cache or a mapping, free text is allowed.
    bool FreeFlow(Kind kind) override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return true;
        for (const auto &[each, type] : typeOf)
            if (each == kind)
                return cache->dmGroupTypeSettings().GetGroupTypeIsFreeFlow(TdmGroupsClient::GetGroupTypeNo(type));
        return true;
    }

private:
    // The one mapping both methods walk. A kind missing here would be ignored by Names and be
    // free-flow in FreeFlow.
    static constexpr std::pair<Kind, TGroupType> typeOf[] = {{Kind::Client, TGroupType::gtClient},
        {Kind::Vendor, TGroupType::gtVendor}, {Kind::Agent, TGroupType::gtAgent}, {Kind::Other, TGroupType::gtOther},
        {Kind::ResCard, TGroupType::gtResCard}, {Kind::Payment, TGroupType::gtPayment},
        {Kind::Inventory, TGroupType::gtInventory}};
};

} // namespace

void InstallSettingsPickLists()
{
    // Static because the interfaces are given bare pointers, which must stay valid after this
    // function returns.
    static CachedLookupItemLists lookupItems;
    static CachedGroupNames groupNames;
    LookupItemLists::SetInstance(&lookupItems);
    GroupNames::SetInstance(&groupNames);
}
