#pragma once

#include "features/rescards/model/pnr/pnrownedlist.h"

#include <QString>

/// One tax of a stored fare: whole hundredths and its two-character code.
struct TaxRecord
{
    qint64 Amount = 0;
    QString Code;
};

/// A fare stored in an Amadeus PNR.
struct TAmadeusStoredFare
{
    qint64 Fare = 0;
    PnrOwnedList<TaxRecord> TaxList;
    qint64 Total = 0;
    QString Passengers;
    QString Airlines;
    QString Itinerary;
};
using TAmadeusStoredFareList = PnrOwnedList<TAmadeusStoredFare>;

struct TStoredFare
{
    TAmadeusStoredFareList StoredFares;
};

/// A ticket record read from a Teskar PNR.
struct TTeskarTRMTix
{
    QString StartTicketNo;
    QString EndTicketNo;
    QString PassLastName;
    QString PassFirstName;
    int AirlineNo = 0;
};
using TTeskarTRMTixList = PnrOwnedList<TTeskarTRMTix>;
