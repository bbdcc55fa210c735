#pragma once

#include "util/lookuplist.h"
#include "util/registeredservice.h"

#include <QStringList>

/**
 * The reference feature's pick lists as the query filters read them: the
 * user's branches, places (city, state and zip entries, world regions and
 * their destinations, city codes), host codes, special date types and the
 * partner segments. The
 * reference feature installs the one implementation; a list its program
 * cannot read is empty.
 */
class ReferencePickLists : public RegisteredService<ReferencePickLists>
{
public:
    enum class Place { City, State, Zip };

    virtual ~ReferencePickLists() = default;

    /// False while the branch list cannot be read in this program.
    virtual bool HasBranches() = 0;
    /// The branches the logged-in user may use, with their numbers.
    virtual const LookupList &Branches() = 0;
    /// The entries typed in the address fields before.
    virtual const LookupList &Places(Place place) = 0;
    /// City, state and country of a zip code; unchanged when the zip is unknown.
    virtual void ZipInfo(const QString &zip, QString &city, QString &state, QString &country) = 0;
    /// Region names with their numbers (an empty first entry).
    virtual const LookupList &Regions() = 0;
    /// The destinations of a region; 0 gives every destination once.
    virtual QStringList DestinationsOf(qint64 regionNo) = 0;
    /// City codes and city names.
    virtual void Cities(QStringList &codes, QStringList &names) = 0;
    /// Host codes with their ids (an empty first entry).
    virtual const LookupList &HostCodes() = 0;
    /// The special date types with their numbers.
    virtual const LookupList &SpecialDateTypes() = 0;
    /// The partner segments' names and their numbers, each list in the same order.
    virtual const LookupList &PartnerSegmentNames() = 0;
    virtual const LookupList &PartnerSegmentNumbers() = 0;
};
