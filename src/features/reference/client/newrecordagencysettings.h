#pragma once

#include "util/lookuplist.h"

#include <QStringList>

/**
 * What the windows of the defaults of new profiles and new res cards read and
 * write beside their own rows: the agency settings about interface IDs and
 * traveler matching, the travel categories and the lookup lists their combo
 * boxes offer. The settings feature answers it over the application cache.
 */
class NewRecordAgencySettings
{
public:
    /// The items of one lookup category as a combo box takes them.
    struct PickList
    {
        QStringList items;
        int maxLength = 0;
        bool freeText = false;
    };

    virtual ~NewRecordAgencySettings() = default;

    /// The items of lookup category `category` (6 the courtesy titles, 23 the reservation cycles).
    virtual PickList LookupItems(int category) = 0;
    /// Reads the lookup lists again (after the user edited one).
    virtual void ReloadLookupItems() = 0;
    /// The agency's travel categories, each with its number.
    virtual LookupList TravelCategories() = 0;

    /// Each profile needs an interface ID of its own.
    virtual bool UniqueInterfaceIDRequired() = 0;
    /// The next number the interface ID generator gives.
    virtual qint64 NextInterfaceIDNo() = 0;
    /// Stores both interface ID settings together; a refused save raises "Error Saving changes.  Reason: ...".
    virtual void SaveInterfaceIDSettings(bool uniqueRequired, qint64 nextNo) = 0;

    /// Travelers of a supplier connection or PNR import are matched with the res card's travelers.
    virtual bool PromptMatchTravelers() = 0;
    virtual void SavePromptMatchTravelers(bool prompt) = 0;
};
