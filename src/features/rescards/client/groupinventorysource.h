#pragma once

class DataSet;

/**
 * A group-inventory record as a reservation is pulled from it: the record,
 * the chosen detail line (a cabin or room category with its prices), that
 * line's itemized items and shares, and the record's itinerary. The owner
 * positions the record and the detail before the pull; a share taken is
 * marked in the shares (SHAREQTY 0, posted) and saving the record is the
 * owner's.
 *
 * Columns read: the record's VENDOR_LINKNO, VENDORNAME, TRAVELCATEGORY_LINKNO,
 * CONFIRMATIONNUMBER, INVOICEREMARKS, AGENTREMARKS, STARTDATE, ENDDATE,
 * DURATION, GROUPID, SERVICEPROVIDERNAME, SERVICEPROVIDERCODE, the address
 * (ADDRLINE1, ADDRLINE2, CITY, STATE, ZIP, COUNTRY, PHONE, FAX), the flight
 * columns (FLIGHTNO, AIRCRAFTTYPE, MEALSERVICE, FLIGHTLENGTH, CHECKINTIME,
 * SEGMENTMILEAGE, AIRCRAFTLOCATOR, NOOFSTOPS, MISCELLANEOUS) and the due-date
 * rules (DEPOSITDUEREFERENCE, DEPOSITDUEPLUSMINUS, DEPOSITDUENOOFDAYS,
 * VENDEPOSITPAYDATE, FINALPAYREFERENCE, FINALPAYPLUSMINUS, FINALPAYNOOFDAYS,
 * VENFINALPAYDATE); the detail's GROUPRATECODE, DESCRIPTION, CATEGORY, DECK,
 * MISC, AGENTREMARKS, INVOICEREMARKS and prices in whole hundredths (UNIT*,
 * PERPERSON*, SINGLESUPP*, ADULTSUPP*, CHILDSUPP* of BASE, TAX and COMM); the
 * items' QUANTITY, DESCRIPTION, PLUSMINUS, BASE, TAX, TAXPERCENT, COMMISSION,
 * COMMPERCENT; the shares' INVENTORYINSTANCENO, SHAREQTY, SYNCDBGUID_LINKNO;
 * the itinerary's STARTDATETIME, STARTCITYCODE, STARTCITYNAME, STARTTERMINAL,
 * ENDDATETIME, ENDCITYCODE, ENDCITYNAME, ENDTERMINAL, DESCRIPTION.
 */
class GroupInventorySource
{
public:
    virtual ~GroupInventorySource() = default;

    virtual DataSet &inventoryRecord() = 0;
    virtual DataSet &cdsInvDet() = 0;
    virtual DataSet &cdsInvItem() = 0;
    virtual DataSet &cdsInvInst() = 0;
    virtual DataSet &cdsInvItin() = 0;
};
