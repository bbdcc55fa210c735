/*
 * Resets a vendor record in place for reuse; its numbers become -1, whereas a newly created record
 * starts them at 0.
 */
#include "features/rescards/model/pnr/tvendorinfo.h"

void TVendorInfo::ClearFields(int Mode)
{
    VendorNo = -1;
    VendorComm = -1;
    ResType = -1;
    TidewireNo = -1;
    AirlineNo = -1;
    VendorName.clear();
    VendorID.clear();
    ChainCode.clear();
    CourtesyTitle.clear();
    FirstName.clear();
    LastName.clear();
    MiddleInit.clear();
    TravelPref.clear();
    Salutation.clear();
    Remarks.clear();
    ImportMode = Mode;
    AddressList.clear();
    CommList.clear();
}
