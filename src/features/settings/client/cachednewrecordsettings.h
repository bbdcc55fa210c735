#pragma once

#include "features/reference/client/newrecordagencysettings.h"

class TKSCache;
class TdmKSPLookupItemsClient;
class TdmTravelTypeClient;
class TdmVelorSettingsClient;

/**
 * The agency settings and lists the defaults windows of new profiles and new
 * res cards read, answered by the settings modules: the lookup items, the
 * travel types and the agency settings (the application cache's, from the
 * cache constructor).
 */
class CachedNewRecordSettings : public NewRecordAgencySettings
{
public:
    CachedNewRecordSettings(TdmKSPLookupItemsClient &lookups, TdmTravelTypeClient &travelTypes,
                            TdmVelorSettingsClient &settings)
        : m_lookups(lookups)
        , m_travelTypes(travelTypes)
        , m_settings(settings)
    {
    }
    explicit CachedNewRecordSettings(TKSCache &cache);

    PickList LookupItems(int category) override;
    void ReloadLookupItems() override;
    LookupList TravelCategories() override;
    bool UniqueInterfaceIDRequired() override;
    qint64 NextInterfaceIDNo() override;
    void SaveInterfaceIDSettings(bool uniqueRequired, qint64 nextNo) override;
    bool PromptMatchTravelers() override;
    void SavePromptMatchTravelers(bool prompt) override;

private:
    TdmKSPLookupItemsClient &m_lookups;
    TdmTravelTypeClient &m_travelTypes;
    TdmVelorSettingsClient &m_settings;
};
