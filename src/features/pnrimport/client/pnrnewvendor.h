#pragma once

#include "features/profiles/client/newvendorprofileeditor.h"

class TDMAppServerClient;
struct TVendorInfo;

/// What a PNR import hands the editor of a new vendor and reads back after its save.
namespace PnrNewVendor {

/**
 * The new vendor's prefill from the booking's vendor information: its name,
 * the first billing address, the primary phones and faxes, the code, the
 * travel category; from a supplier connection (`fromSupplierConnection`) the
 * link to the booking's provider, for an air booking otherwise the airline's
 * own data.
 */
NewVendorPrefill PrefillOf(const TVendorInfo &info, bool fromSupplierConnection);
/**
 * The vendor information from the saved profile: number, name, airline,
 * rate; one more address and phone and fax only where the lists already
 * hold some, so the booking's own address stays first.
 */
void UpdateVendorInfoFromProfile(TDMAppServerClient &connection, qint64 profileNo, TVendorInfo &info);

} // namespace PnrNewVendor
