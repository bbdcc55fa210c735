#pragma once

#include "util/registeredservice.h"

#include <QString>

struct TPnrPassenger;
struct TVendorInfo;
class TPnrPassengerList;

/**
 * The questions a PNR import asks the agent when the booking's codes do not
 * decide: which vendor profile a reservation is for, and which res card
 * traveler an imported traveler is. The PNR import windows register the
 * dialogs; without them every question answers as a cancel.
 */
class PnrImportPickers : public RegisteredService<PnrImportPickers>
{
public:
    /// How the vendor query opens.
    struct VendorQuery
    {
        /// The vendor came from a supplier connection (its code is a supplier's vendor code).
        bool fromSupplierConnection = false;
        /// Several vendors matched: "Use this Vendor" and "Create New Vendor" start enabled and the list filled.
        bool multipleFound = false;
        /// Fills the list with the vendors carrying this interface ID (or, with a provider number,
        /// this supplier-connection vendor code of that provider); empty: the list starts empty.
        QString listKey;
        qint64 listProviderNo = -1;
        /// Replaces the message line when not empty.
        QString message;
    };

    /// What the agent chose in the traveler match.
    struct TravelerChoice
    {
        bool accepted = false;
        /// The imported traveler is to be added to the res card as a new traveler.
        bool isNew = false;
        /// "Remember this match ..." stayed ticked for the chosen traveler.
        bool remember = false;
    };

    virtual ~PnrImportPickers() = default;

    /// The vendor query on `info`; true when a vendor was taken or created (info then holds it).
    virtual bool ShowVendorQuery(TVendorInfo &info, const VendorQuery &query) = 0;
    /// The "Vendor" dialog for a code that matched no vendor; true when the agent asks to query by name.
    virtual bool ShowVendorNotFound(const TVendorInfo &info, bool fromSupplierConnection) = 0;
    /**
     * The "Traveler Match" dialog for `traveler` among `candidates`; on a chosen
     * candidate its number and names are copied into `traveler`. `scrollPosition`
     * carries the list's position from one dialog to the next.
     */
    virtual TravelerChoice ShowTravelerMatch(const TPnrPassengerList &candidates, TPnrPassenger &traveler,
                                             int &scrollPosition) = 0;
};
