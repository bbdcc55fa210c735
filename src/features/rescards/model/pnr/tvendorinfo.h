#pragma once

#include "features/rescards/model/pnr/pnrownedlist.h"

#include <QString>

/// One address usage of a vendor address, with the months it applies in.
struct TAddrInstance
{
    int AddrType = 0;
    bool Jan = false;
    bool Feb = false;
    bool Mar = false;
    bool Apr = false;
    bool May = false;
    bool Jun = false;
    bool Jul = false;
    bool Aug = false;
    bool Sep = false;
    bool Oct = false;
    bool Nov = false;
    bool Dec = false;
};
using TAddrInstanceList = PnrOwnedList<TAddrInstance>;

struct TAddress
{
    QString Address1;
    QString Address2;
    QString City;
    QString State;
    QString Zip;
    QString Country;
    TAddrInstanceList AddrInstanceList;
};
using TVendorAddrList = PnrOwnedList<TAddress>;

struct TCommunication
{
    int CommType = 0;
    QString CommValue;
    QString CommValueFormatted;
    QString Description;
    bool IsPrimary = true;
    bool PermitMarketing = false;
};
using TVendorCommList = PnrOwnedList<TCommunication>;

/// The vendor found in a PNR, with its addresses and communications.
struct TVendorInfo
{
    qint64 VendorNo = 0;
    QString VendorName;
    int VendorComm = 0; ///< default commission rate
    QString VendorID; ///< the vendor's interface ID
    int ResType = 0; ///< the reservation type the vendor is looked up for
    QString ChainCode;
    qint64 TidewireNo = 0; ///< supplier-connection provider
    QString CourtesyTitle;
    QString FirstName;
    QString LastName;
    QString MiddleInit;
    int AirlineNo = 0;
    QString TravelPref;
    QString Salutation;
    QString Remarks;
    int ImportMode = 0;
    TVendorAddrList AddressList;
    TVendorCommList CommList;

    /// Ready for the next vendor: numbers -1, texts empty, lists emptied,
    /// ImportMode = `Mode`.
    void ClearFields(int Mode);
};
