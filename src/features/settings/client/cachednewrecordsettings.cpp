/*
 * Answers the new-record windows by forwarding each call to one of three settings modules held by
 * reference. Nothing is cached here, so every read asks the module again, and the modules must
 * outlive this object. The two save methods first set the values on the settings module and then
 * call its matching save.
 */
#include "features/settings/client/cachednewrecordsettings.h"

#include "client/tkscache.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"

namespace {

constexpr int CourtesyTitleCategory = 6;
constexpr int ResCycleCategory = 23;

} // namespace

// Takes the three modules out of the cache and delegates, so both constructors bind the same
// references.
CachedNewRecordSettings::CachedNewRecordSettings(TKSCache &cache)
    : CachedNewRecordSettings(cache.dmKSPLookupItems(), cache.dmTravelType(), cache.dmVelorSettings())
{
}

NewRecordAgencySettings::PickList CachedNewRecordSettings::LookupItems(int category)
{
    TdmKSPLookupItemsClient &lookups = m_lookups;
    PickList list;
    // Only these two categories get item texts. Any other number returns an empty list, still with
    // its maximum length and free-text flag.
    if (category == CourtesyTitleCategory)
        list.items = lookups.PrefixItemList().texts();
    else if (category == ResCycleCategory)
        list.items = lookups.ResCycleItemList().texts();
    list.maxLength = lookups.GetKSPLookupCatMaxLen(category);
    list.freeText = lookups.GetKSPLookupCatIsFreeFlow(category);
    return list;
}

void CachedNewRecordSettings::ReloadLookupItems()
{
    m_lookups.LoadKSPLookupItems();
}

LookupList CachedNewRecordSettings::TravelCategories()
{
    LookupList list;
    m_travelTypes.GetTravelCats(list);
    return list;
}

bool CachedNewRecordSettings::UniqueInterfaceIDRequired()
{
    return m_settings.NotAllowBlankDupeInterfaceID();
}

qint64 CachedNewRecordSettings::NextInterfaceIDNo()
{
    return m_settings.AutoIncIFID();
}

void CachedNewRecordSettings::SaveInterfaceIDSettings(bool uniqueRequired, qint64 nextNo)
{
    TdmVelorSettingsClient &settings = m_settings;
    // Both values are set before the single save, which takes no arguments.
    settings.SetNotAllowBlankDupeInterfaceID(uniqueRequired);
    settings.SetAutoIncIFID(nextNo);
    settings.InterfaceIDSettings_Save();
}

bool CachedNewRecordSettings::PromptMatchTravelers()
{
    return m_settings.PromptMatchTravelers();
}

void CachedNewRecordSettings::SavePromptMatchTravelers(bool prompt)
{
    TdmVelorSettingsClient &settings = m_settings;
    settings.SetPromptMatchTravelers(prompt);
    settings.PromptMatchTravelers_Save();
}
