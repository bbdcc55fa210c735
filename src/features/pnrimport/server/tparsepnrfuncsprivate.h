#pragma once

// What the parts of the web-services reader share. Used by tparsepnrfuncs*.cpp only.

#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <QHash>
#include <QList>
#include <QString>

/// First and last name of a reservation's "reserve under" text (DOE/JOHN MR, JOHN DOE).
struct TeskarReserveName
{
    bool found = false;
    QString first;
    QString last;
    static TeskarReserveName Of(const QString &text);
};

namespace TeskarWs {

/// A segment from the provider's dates and times, on the place's own clock.
inline void AddProviderSegment(TPnrProvider &provider)
{
    const auto wallClock = [](const QDate &date, const QTime &time) {
        return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC) : QDateTime();
    };
    TPnrSegment &segment = provider.Segments.add();
    segment.StartDateTime = wallClock(provider.StartDate, provider.StartTime);
    segment.EndDateTime = wallClock(provider.EndDate, provider.EndTime);
}

} // namespace TeskarWs

/// The working values of one flight, taken from the price quotes.
struct TParsePNRFuncs::Flight
{
    QString validatingCarrier;
    QString fareBasis;
    qint64 baseFare = 0;
    qint64 taxAmount = 0;
    QString taxCode;
    /// Name numbers (first, last) of the priced passengers.
    QList<std::pair<int, int>> pricedPassengers;
};

/// The working values of one accounting line.
struct TParsePNRFuncs::Line
{
    QString fareApplication;
    QString chargeCategory;
    QString airline;
    QString ticketNumber;
    bool commissionGiven = false;
    qint64 commission = 0;
    qint64 baseFare = 0;
    qint64 totalTax = 0;
    QString taxCode;
    qint64 gst = 0;
    qint64 taxes[4] = {0, 0, 0, 0};
    int conjunctedCount = 0;
    bool serviceFee = false;
    Node node;

    qint64 slotSum() const { return taxes[0] + taxes[1] + taxes[2] + taxes[3]; }
    qint64 taxValue() const { return slotSum() != 0 ? slotSum() : totalTax; }
};

/// The first price-quote match of each (airline, flight number, origin), found in one pass.
struct TParsePNRFuncs::PriceQuoteIndex
{
    struct Match
    {
        Node priceQuote;
        Node pricedItinerary;
        Node segment;
    };
    QHash<QString, Match> byFlight;

    static QString Key(const QString &airline, const QString &flightNo, const QString &origin);
};
