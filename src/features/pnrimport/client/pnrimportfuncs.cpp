/*
 * Carries vendor data between a booking's TPnrProvider and the TVendorInfo used for vendor
 * look-ups. InitVendorInfo comes first, since it empties the lists that
 * AddProviderAddressToVendorInfo then appends to. ApplyVendorToProvider goes the other way,
 * filling the provider from a TVendorInfo, with ResType choosing the print default. Traveler
 * matching is handed on to RescardTravelerMatch.
 */
#include "features/pnrimport/client/pnrimportfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/rescardtravelermatch.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/rescards/model/rescardscolumns.h"


namespace PNRImportFuncs {

void InitVendorInfo(TVendorInfo &info, int resType, int commission)
{
    info.ClearFields(1);
    info.VendorComm = commission;
    info.ResType = resType;
    info.TidewireNo = 0;
    info.AddressList.clear();
    info.CommList.clear();
}

void AddProviderAddressToVendorInfo(TVendorInfo &info, const TPnrProvider &provider)
{
    TAddress &address = info.AddressList.add();
    address.Address1 = provider.AddrLine1;
    address.Address2 = provider.AddrLine2;
    address.City = provider.AddrCity;
    address.State = provider.AddrState;
    address.Zip = provider.AddrZip;
    address.Country = provider.AddrCountry;
    // Type 1 is the instance type ApplyVendorToProvider looks for when it picks an address to
    // copy.
    address.AddrInstanceList.add().AddrType = 1;
    // A phone of blanks alone adds no entry; otherwise the value is stored untrimmed.
    if (!provider.Phone.trimmed().isEmpty()) {
        TCommunication &phone = info.CommList.add();
        phone.CommType = 2;
        phone.CommValue = provider.Phone;
        phone.CommValueFormatted = provider.PhoneFormatted;
    }
    if (!provider.Fax.trimmed().isEmpty()) {
        TCommunication &fax = info.CommList.add();
        fax.CommType = 1;
        fax.CommValue = provider.Fax;
    }
}

void ApplyVendorToProvider(const TVendorInfo &info, TPnrProvider &provider, const TNewRescardDefaults &defaults)
{
    // Stays false for reservation types without a case below, which gives "N".
    bool print = false;
    switch (info.ResType) {
    case 1: print = defaults.PrintItinAddrHotel; break;
    case 2: print = defaults.PrintItinAddrCar; break;
    case 4: print = defaults.PrintItinAddrIns; break;
    case 5: print = defaults.PrintItinAddrMisc; break;
    case 7: print = defaults.PrintItinAddrTour; break;
    case 9: print = defaults.PrintItinAddrTrans; break;
    default: break;
    }
    provider.PrintProvAddr = print ? QStringLiteral("Y") : QStringLiteral("N");
    // One filled part is enough to keep the booking's own address: with only AddrCountry set,
    // nothing is mixed in from the vendor. The return also leaves Phone and Fax as they were,
    // while PrintProvAddr is already set.
    for (const QString *part : {&provider.AddrLine1, &provider.AddrLine2, &provider.AddrCity, &provider.AddrState,
                                &provider.AddrZip, &provider.AddrCountry}) {
        if (!part->isEmpty())
            return;
    }
    // Copies the first address that has an instance of type 1, even if some of its parts are
    // empty; without such an address the provider's stays empty.
    for (const TAddress &address : info.AddressList) {
        bool billing = false;
        for (const TAddrInstance &instance : address.AddrInstanceList)
            billing = billing || instance.AddrType == 1;
        if (!billing)
            continue;
        provider.AddrLine1 = address.Address1;
        provider.AddrLine2 = address.Address2;
        provider.AddrCity = address.City;
        provider.AddrState = address.State;
        provider.AddrZip = address.Zip;
        provider.AddrCountry = address.Country;
        break;
    }
    // Only primary entries count, type 2 as phone and type 1 as fax. With several primaries of one
    // type the last wins, and an existing number is replaced.
    for (const TCommunication &comm : info.CommList) {
        if (!comm.IsPrimary)
            continue;
        if (comm.CommType == 2)
            provider.Phone = comm.CommValue;
        else if (comm.CommType == 1)
            provider.Fax = comm.CommValue;
    }
}

qint64 FindResPassengerNo(DataSet &resPass, const QString &firstName, const QString &lastName)
{
    return RescardTravelerMatch::FindTraveler(resPass, firstName, lastName);
}

} // namespace PNRImportFuncs
