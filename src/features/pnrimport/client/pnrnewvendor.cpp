/*
 * Carries vendor data from a booking to the new-vendor editor and back from the saved profile.
 * PrefillOf only reads the booking's information, while UpdateVendorInfoFromProfile changes it in
 * place after looking the profile up by number. Both directions use the same codes: address usage
 * 1 for billing, communication type 2 for phone and 1 for fax.
 */
#include "features/pnrimport/client/pnrnewvendor.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "util/displaytexts.h"

namespace AddressCols = ProfilesTables::AddressCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace PnrNewVendor {

namespace {

// The result points into the list held by `info`, so it must not be kept after that list changes.
// It is null when no address has a usage of type 1.
const TAddress *billingAddress(const TVendorInfo &info)
{
    for (const TAddress &address : info.AddressList) {
        for (const TAddrInstance &instance : address.AddrInstanceList) {
            if (instance.AddrType == 1)
                return &address;
        }
    }
    return nullptr;
}

} // namespace

NewVendorPrefill PrefillOf(const TVendorInfo &info, bool fromSupplierConnection)
{
    NewVendorPrefill prefill;
    prefill.name = info.VendorName;
    if (const TAddress *address = billingAddress(info)) {
        prefill.hasAddress = true;
        prefill.address1 = address->Address1;
        prefill.address2 = address->Address2;
        prefill.city = address->City;
        prefill.state = address->State;
        prefill.zip = address->Zip;
        prefill.country = address->Country;
    }
    for (const TCommunication &comm : info.CommList) {
        if (comm.IsPrimary && (comm.CommType == 1 || comm.CommType == 2))
            prefill.communications.append({comm.CommType, comm.CommValue});
    }
    // For other bookings the provider number keeps the default of the prefill.
    if (fromSupplierConnection)
        prefill.supplierProviderNo = info.TidewireNo;
    // The airline's own data and the supplier link exclude each other: reservation type 0 gives
    // true here only without a supplier connection.
    prefill.airlinePrefill = info.ResType == 0 && !fromSupplierConnection;
    prefill.interfaceID = info.VendorID;
    prefill.travelCategory = Display_Travelcategory::TravelCategoryFromIndex(info.ResType);
    return prefill;
}

void UpdateVendorInfoFromProfile(TDMAppServerClient &connection, qint64 profileNo, TVendorInfo &info)
{
    const QHash<QString, QString> texts = CreateClientDM<TdmSelectProfileClient>(&connection)->GetProfileTexts(profileNo);
    // A profile without texts leaves `info` wholly unchanged, its vendor number included.
    if (texts.isEmpty())
        return;
    // The texts are looked up by upper-case column name; a missing column gives an empty text.
    const auto text = [&texts](QStringView column) { return texts.value(column.toString().toUpper()); };
    info.VendorNo = profileNo;
    info.VendorName = text(ProfileCols::Name);
    info.AirlineNo = text(ProfileCols::AirlineNo).toInt();
    // An empty rate keeps the commission the booking already has.
    if (!text(ProfileCols::Rate1).isEmpty())
        info.VendorComm = text(ProfileCols::Rate1).toInt();
    if (!info.AddressList.isEmpty()) {
        TAddress &address = info.AddressList.add();
        address.Address1 = text(AddressCols::Address1);
        address.Address2 = text(AddressCols::Address2);
        address.City = text(AddressCols::City);
        address.State = text(AddressCols::State);
        address.Zip = text(AddressCols::Zip);
        address.Country = text(AddressCols::Country);
        address.AddrInstanceList.add().AddrType = 1;
    }
    if (!info.CommList.isEmpty()) {
        // Each text is paired with its communication type; blank ones add no entry.
        const std::pair<int, QString> comms[] = {{2, text(u"PHONE")}, {1, text(u"FAX")}};
        for (const auto &[type, value] : comms) {
            if (value.trimmed().isEmpty())
                continue;
            TCommunication &comm = info.CommList.add();
            comm.CommType = type;
            comm.CommValue = value;
        }
    }
}

} // namespace PnrNewVendor
