#pragma once

#include "features/pnrimport/server/pnrimportfuncs.h"

#include <QString>

struct TPnrProvider;
struct TVendorInfo;
class DataSet;
class TNewRescardDefaults;

/// The importers' routines over the vendor information and the res card's travelers.
namespace PNRImportFuncs {

/// Ready for one reservation's vendor: import mode 1, the commission and type given, no provider number, no lists.
void InitVendorInfo(TVendorInfo &info, int resType, int commission);
/// The provider's address (one usage of type 1), its phone (type 2) and fax (type 1) appended to the vendor.
void AddProviderAddressToVendorInfo(TVendorInfo &info, const TPnrProvider &provider);
/// The print-address flag of the provider's category and, when the provider has no address, the vendor's.
void ApplyVendorToProvider(const TVendorInfo &info, TPnrProvider &provider, const TNewRescardDefaults &defaults);
/**
 * The res card traveler of a PNR passenger by the res card's one traveler
 * rule (`RescardTravelerMatch`): the first row of `resPass` (the res card's
 * travelers) whose linked traveler's or own names take one of the first-name
 * forms the reservation systems send ("JOHN MR", "JOHN Q" ...); -1 when none.
 * The rows are left on the match, or at their end.
 */
qint64 FindResPassengerNo(DataSet &resPass, const QString &firstName, const QString &lastName);

} // namespace PNRImportFuncs
