/*
 * Answers vendor look-ups by VendorID alone, recording each request before the cancelled check, so
 * asked also lists cancelled and unknown vendors.
 */
#include "features/pnrimport/client/memorypnrlookups.h"

#include "features/rescards/model/pnr/tvendorinfo.h"

bool MemoryPnrLookups::FindVendor(TVendorInfo &info, bool, bool)
{
    asked.append(info.VendorID);
    if (cancelled.contains(info.VendorID))
        return false;
    const auto found = vendors.constFind(info.VendorID);
    if (found == vendors.cend())
        return true;
    info.VendorNo = found->number;
    info.VendorName = found->name;
    info.VendorComm = found->commission;
    return true;
}
