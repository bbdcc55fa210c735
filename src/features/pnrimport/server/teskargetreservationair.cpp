// The flights of a GetReservationRS document: grouping by validating carrier,
// fares from the accounting lines or the price quote, hidden stops.
#include "features/pnrimport/server/teskargetreservationreaders.h"
#include "features/pnrimport/server/teskarxmlvalues.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <memory>

using namespace TeskarXml;
using namespace TeskarXmlValues;

namespace {

// The name is whatever follows the first "MARKETED BY ", so "OPERATED BY X MARKETED BY SOME AIR"
// hands "SOME AIR" to ProperCaseName. The match is case-sensitive. A banner without the marker
// loses its first 11 characters instead, and one no longer than that gives an empty name.
QString vendorNameOfBanner(const QString &banner)
{
    static const QString marketed = QStringLiteral("MARKETED BY ");
    const qsizetype at = banner.indexOf(marketed);
    return ProperCaseName(at >= 0 ? banner.mid(at + marketed.size()) : banner.mid(11));
}

} // namespace

// Returns the position of the first SegmentInfo that describes this flight, or -1 when none does
// or the quote's status is not "A". The position matters beyond found or not found:
// ApplyPriceQuote treats 0 as the start of the quote. fareBasis is written only on a match, so on
// -1 the caller keeps what it passed in.
int AirReader::FindFareBasis(Node details, Node flight, QString &fareBasis) const
{
    if (Attribute(details, QStringLiteral("status")) != u"A")
        return -1;
    const QString carrier = Text(flight, u"MarketingAirlineCode");
    const QString departure = Text(flight, u"DepartureAirport");
    const int number = StrToIntOrZero(Text(flight, u"FlightNumber"));
    const QList<Node> infos = Select(details, u"SegmentInfo");
    for (qsizetype i = 0; i < infos.size(); ++i) {
        const Node marketing = First(infos.at(i), u"Flight/MarketingFlight");
        const QString code = Text(marketing, u"");
        const QString city = Text(infos.at(i), u"Flight/Departure/CityCode");
        const QString flightNumber = Attribute(marketing, QStringLiteral("number"));
        // Marketing carrier, departure city and flight number must all agree. Numbers are compared
        // as integers, so "0123" matches "123". Empty quote values are rejected first, since two
        // missing values would otherwise count as equal.
        if (code.isEmpty() || code != carrier || city.isEmpty() || city != departure || flightNumber.isEmpty() ||
            StrToIntOrZero(flightNumber) != number)
            continue;
        fareBasis = Text(infos.at(i), u"FareBasis");
        return int(i);
    }
    return -1;
}

// The first quote that contains the flight decides, even if its ValidatingCarrier is empty; later
// quotes are not tried. An empty result makes ParseReservation fall back to the marketing carrier.
QString AirReader::PriceQuoteValidatingCarrier(Node flight) const
{
    for (const Node details : Select(Context.priceQuoteInfo, u"Details")) {
        QString fareBasis;
        if (FindFareBasis(details, flight, fareBasis) != -1)
            return Text(details, u"MiscellaneousInfo/ValidatingCarrier");
    }
    return {};
}

// Works in two passes over all lines. A line issued on the flight's own marketing carrier wins
// wherever it stands in the list; only when there is none does the ticket number decide, which can
// yield a different carrier.
QString AirReader::AccountingValidatingCarrier(Node flight) const
{
    const QList<Node> lines = Context.accountingLineList;
    const QString carrier = Text(flight, u"MarketingAirlineCode");
    for (const Node line : lines) {
        const QString designator = Text(line, u"AirlineDesignator");
        if (designator == carrier)
            return designator;
    }
    const QString tickets = Text(flight, u"SegmentSpecialRequests/GenericSpecialRequest/TicketNumber");
    for (const Node line : lines) {
        const QString document = Text(line, u"DocumentNumber");
        // The document number only has to occur somewhere inside the ticket text. The empty check
        // is needed because every string contains the empty string, so a line without a number
        // would claim any flight.
        if (!document.isEmpty() && tickets.contains(document))
            return Text(line, u"AirlineDesignator");
    }
    return {};
}

// Attaches the passengers named on the accounting lines to the flight and makes sure each has an
// amount entry in the reservation. No fares are filled in here.
void AirReader::LinkAccountingPassengers(TPnrReservation &r, TPnrProvider &p, const QString &fareBasis,
                                         const QString &validatingCarrier, Node flight)
{
    const QString carrier = Text(flight, u"MarketingAirlineCode");
    for (const Node line : Context.accountingLineList) {
        const QStringView designator = TextView(line, u"AirlineDesignator");
        // The line must match both carriers. If the validating carrier was found by ticket number,
        // say YY for a flight marketed by XX, no line can pass and the flight gets all passengers
        // below.
        if (designator != carrier || designator != validatingCarrier)
            continue;
        // The first part of the split number is compared with FNameNo and the second with LNameNo.
        // ApplyPriceQuote uses the same order.
        const auto [a, b] = SplitNameNumber(AccountingNameNumber(Text(line, u"PassengerName")));
        for (const TPnrPassenger &passenger : Context.rescard.Passengers) {
            if (passenger.LNameNo != b || passenger.FNameNo != a)
                continue;
            AddProviderPassenger(p, passenger.LNameNo, QString(), QString(), passenger.FNameNo);
            bool present = false;
            for (const TPnrResPassengerAmount &amount : r.ResPassengerAmounts)
                present = present || (amount.LNameNo == b && amount.FNameNo == a);
            // Amounts belong to the reservation, while provider passengers belong to one flight. A
            // second flight or a second line for the same person must therefore not add another
            // entry.
            if (!present)
                CopyPassengerIdentity(passenger, r.ResPassengerAmounts.add());
        }
    }
    if (p.ARPassengers.isEmpty())
        AddAllProviderPassengers(p);
    // Runs last so that it also covers passengers added by the fallback above.
    SetProviderPassengerSeats(p, flight, fareBasis);
}

// Uses every quote that contains the flight, not just the first, and links the quote's passengers
// to it. Amounts and reservation totals are added together, so the totals remain the sums of what
// was added.
void AirReader::ApplyPriceQuote(TPnrReservation &r, TPnrProvider &p, bool joined, Node flight)
{
    for (const Node details : Select(Context.priceQuoteInfo, u"Details")) {
        QString fareBasis;
        const int at = FindFareBasis(details, flight, fareBasis);
        if (at == -1)
            continue;
        const qint64 base = CentsFromText(Text(details, u"FareInfo/BaseFare"));
        const qint64 totalTax = CentsFromText(Text(details, u"FareInfo/TotalTax"));
        const QString currency = Attribute(First(details, u"FareInfo/BaseFare"), QStringLiteral("currencyCode"));
        for (const Node name : Select(details, u"NameAssociationInfo")) {
            const auto [a, b] = SplitNameNumber(Attribute(name, QStringLiteral("nameNumber")));
            for (const TPnrPassenger &passenger : Context.rescard.Passengers) {
                if (passenger.LNameNo != b || passenger.FNameNo != a)
                    continue;
                AddProviderPassenger(p, b, fareBasis, FindSeatNumber(flight, b, a), a);
                // The fare is read once per quote, not per flight, so it must not be added again
                // for each flight. With a base of 300.00 over three flights in one reservation,
                // the first adds the amount and the other two (positions 1 and 2) only get their
                // passengers; otherwise the total would be 900.00. A later flight that opens its
                // own reservation still adds it.
                if (at > 0 && joined)
                    continue;
                TPnrResPassengerAmount &amount = r.ResPassengerAmounts.add();
                CopyPassengerIdentity(passenger, amount);
                amount.Base = base;
                qint64 taxes[4] = {0, 0, 0, 0};
                // The whole tax goes into one place, chosen by currency: 0 means ClientGST, 1 to 4
                // the matching Tax field. Bucket 2 with a tax of 12.50 sets Tax2 and Tax to 12.50;
                // bucket 0 leaves Tax at zero, as ClientGST is not part of it.
                const int bucket = LineAmounts::TaxBucket(currency, Context.settings);
                if (bucket == 0)
                    amount.ClientGST = totalTax;
                else
                    taxes[bucket - 1] = totalTax;
                amount.Tax1 = taxes[0];
                amount.Tax2 = taxes[1];
                amount.Tax3 = taxes[2];
                amount.Tax4 = taxes[3];
                amount.Tax = taxes[0] + taxes[1] + taxes[2] + taxes[3];
                r.TotalBase += amount.Base;
                r.TotalTax += amount.Tax;
                r.TotalClientGST += amount.ClientGST;
                r.TotalTax1 += taxes[0];
                r.TotalTax2 += taxes[1];
                r.TotalTax3 += taxes[2];
                r.TotalTax4 += taxes[3];
                r.IssuedThroughARC = QStringLiteral("Y");
                r.ValidAL = r.VendorCode;
            }
        }
    }
}

// Splits a flight with k hidden stops into k + 1 legs. A to D with stops B and C turns p into A to
// B and appends B to C and C to D. Without stops nothing changes. The dates and passengers of p
// must already be set, since the new legs take them from it.
void AirReader::AddHiddenStops(TPnrReservation &r, TPnrProvider &p, Node flight)
{
    const QList<Node> stops = Select(flight, u"HiddenStop");
    const qsizetype k = stops.size();
    // Saved before the loop because its first pass overwrites the arrival of p, which the last leg
    // still needs.
    const QString arrivalCity = p.ArrCityCode;
    const QDate arrivalDate = p.EndDate;
    const QTime arrivalTime = p.EndTime;
    const QString arrivalTerminal = Text(flight, u"ArrivalTerminalCode");
    const auto airport = [&](qsizetype i) { return Attribute(stops.at(i), QStringLiteral("Airport")); };
    const auto departure = [&](qsizetype i) { return Text(stops.at(i), u"DepartureDateTime"); };
    const auto arrival = [&](qsizetype i) { return Text(stops.at(i), u"ArrivalDateTime"); };
    const auto legFrom = [&](TPnrProvider &q, qsizetype i) {
        q.DepCityCode = airport(i);
        q.StartDate = DateFromText(departure(i), Context.year);
        q.StartTime = TimeFromText(departure(i));
    };
    const auto legTo = [&](TPnrProvider &q, qsizetype i) {
        q.ArrCityCode = airport(i);
        q.EndDate = DateFromText(arrival(i), Context.year);
        q.EndTime = TimeFromText(arrival(i));
    };
    for (qsizetype i = 0; i < k; ++i) {
        auto leg = std::make_unique<TPnrProvider>();
        TPnrProvider &q = *leg;
        q.ProviderType = r.ResType;
        q.ServiceProviderCode = p.ServiceProviderCode;
        q.ServiceProviderName = p.ServiceProviderName;
        q.MealService = p.MealService;
        q.FlightNo = p.FlightNo;
        q.AircraftType = p.AircraftType;
        q.AirLocator = p.AirLocator;
        q.NoOfStops = p.NoOfStops;
        q.ClassOfService = p.ClassOfService;
        q.ClassCode = p.ClassCode;
        q.Description = p.Description;
        q.Status = r.Status;
        if (i == 0) {
            // The flight itself now ends at the first stop.
            legTo(p, 0);
            p.CheckOutTerminal.clear();
        }
        legFrom(q, i);
        if (i + 1 < k) {
            legTo(q, i + 1);
        } else {
            q.ArrCityCode = arrivalCity;
            q.EndDate = arrivalDate;
            q.EndTime = arrivalTime;
            q.CheckOutTerminal = arrivalTerminal;
        }
        // The new legs keep each passenger's seat but carry no fare basis.
        for (const TPnrARProvPassenger &a : p.ARPassengers)
            AddProviderPassenger(q, a.LNameNo, QString(), a.SeatNo, a.FNameNo);
        PNRImportFuncs::AddProviderSegment(q);
        r.Providers.append(std::move(leg));
    }
}

// Builds a reservation and a provider for the flight, finds the validating carrier, then either
// joins an existing reservation or appends the new one. Passengers, segment, hidden stops and the
// passenger count follow, as they need the final reservation.
void AirReader::ParseReservation()
{
    const Node flight = First(Segment, u"Air");
    if (!flight)
        return;
    auto created = std::make_unique<TPnrReservation>();
    // Only a candidate: if the flight joins an existing reservation, r is redirected and this
    // object is discarded, so its header fields never reach the existing one. The provider takes
    // its status and vendor name from it before that.
    TPnrReservation *r = created.get();
    const QString carrier = Text(flight, u"MarketingAirlineCode");
    r->ResDate = Context.creationDate;
    r->ResType = 0;
    r->VendorCode = carrier;
    r->VendorName = vendorNameOfBanner(Text(flight, u"Banner"));
    r->InvoiceOutsideKSP = InvoiceOutsideFlag();
    r->IssuedThroughARC = QStringLiteral("N");
    r->RecordLocator = Context.rescard.RecordLocator;
    r->SourceOfBooking = QStringLiteral("Teskar");
    SetReservationStatus(Text(flight, u"ActionCode"), *r);

    auto provider = std::make_unique<TPnrProvider>();
    TPnrProvider &p = *provider;
    p.ProviderType = 0;
    p.ServiceProviderCode = carrier;
    p.ServiceProviderName = r->VendorName;
    for (const Node meal : Select(Segment, u"Air/Meal")) {
        const QString code = Attribute(meal, QStringLiteral("Code"));
        if (code.isEmpty())
            continue;
        p.MealService = p.MealService.isEmpty() ? TeskarCodes::MealText(code)
                                                : p.MealService + u' ' + TeskarCodes::MealText(code);
    }
    p.FlightNo = Text(flight, u"FlightNumber");
    p.ConnectFlight = Text(flight, u"inboundConnection").trimmed().toUpper() == u"TRUE" ? QStringLiteral("Y")
                                                                                        : QStringLiteral("N");
    p.DepCityCode = Text(flight, u"DepartureAirport");
    p.StartTime = TimeFromText(Text(flight, u"DepartureDateTime"));
    p.CheckInTerminal = Text(flight, u"DepartureTerminalCode");
    p.ArrCityCode = Text(flight, u"ArrivalAirport");
    p.EndTime = TimeFromText(Text(flight, u"ArrivalDateTime"));
    p.CheckOutTerminal = Text(flight, u"ArrivalTerminalCode");
    p.Status = r->Status;
    p.AircraftType = Text(flight, u"EquipmentType");
    p.FlightLength = Text(flight, u"ElapsedTime").replace(u'.', u':');
    p.SegMiles = StrToIntOrZero(Text(flight, u"AirMilesFlown"));
    AddSegmentRemark(p, Attribute(Segment, QStringLiteral("sequence")));
    const QString locator = Text(flight, u"AirlineRefId");
    // Keeps what follows the first star: "XX*ABC123" becomes "ABC123". Without a star the whole
    // text is the locator.
    const qsizetype star = locator.indexOf(u'*');
    p.AirLocator = star < 0 ? locator : locator.mid(star + 1);
    p.NoOfStops = StrToIntOrZero(Attribute(flight, QStringLiteral("StopQuantity")));
    p.ClassOfService = ProperCaseName(Attribute(First(flight, u"Cabin"), QStringLiteral("Name")).left(20));
    p.ClassCode = Text(flight, u"ClassOfService").left(2);
    const Node disclosure = First(flight, u"DisclosureCarrier");
    const QString operatedBy = Text(disclosure, u"Banner").trimmed();
    if (disclosure && Attribute(disclosure, QStringLiteral("DOT")).toUpper() == u"TRUE" && !operatedBy.isEmpty())
        p.Description = QStringLiteral("Flight Operated By ") + operatedBy;

    bool hasLines = !Context.accountingLineList.isEmpty();
    QString vc;
    if (hasLines)
        vc = AccountingValidatingCarrier(flight);
    if (!hasLines || vc.isEmpty()) {
        vc = PriceQuoteValidatingCarrier(flight);
        // Clearing the flag also steers the passenger step below to the price quote, so carrier
        // and passengers do not come from different sources.
        hasLines = false;
    }
    bool fallback = false;
    if (vc.isEmpty()) {
        vc = carrier;
        fallback = true;
    }

    bool joined = false;
    for (TPnrReservation &existing : Context.rescard.Reservations) {
        // Only air reservations (type 0) can be joined. Flights with no carrier at all are not
        // merged; each gets its own reservation.
        if (!vc.isEmpty() && existing.ResType == 0 && existing.ValidatingCarrier == vc) {
            r = &existing;
            joined = true;
            break;
        }
    }
    if (!joined) {
        r = &Context.rescard.Reservations.append(std::move(created));
        r->ValidatingCarrier = vc;
        // Replaces the marketing carrier set earlier. ValidAL is later copied from this field, so
        // it must hold the validating carrier by then.
        r->VendorCode = vc;
    }
    Reservation = r;
    TPnrProvider &added = r->Providers.append(std::move(provider));

    SetProviderDates(Text(flight, u"DayOfWeekInd"), Text(flight, u"DepartureDateTime"),
                     Text(flight, u"ArrivalDateTime"), added, *r, Context.year);
    if (hasLines) {
        QString fareBasis;
        for (const Node details : Select(Context.priceQuoteInfo, u"Details")) {
            if (FindFareBasis(details, flight, fareBasis) != -1)
                break;
            fareBasis.clear();
        }
        LinkAccountingPassengers(*r, added, fareBasis, vc, flight);
        r->ValidAL = r->VendorCode;
    } else if (Context.priceQuoteInfo) {
        ApplyPriceQuote(*r, added, joined, flight);
    } else {
        AddAllProviderPassengers(added);
    }
    PNRImportFuncs::AddProviderSegment(added);
    AddHiddenStops(*r, added, flight);
    r->NoOfPax = StrToIntOrZero(Text(flight, u"NumberInParty"));
    // Counting passengers replaces NumberInParty only if a price quote exists and the validating
    // carrier was really found, not assumed from the marketing carrier. In a joined reservation
    // the latest flight sets the number again.
    if (!fallback && Context.priceQuoteInfo)
        r->NoOfPax = CountDistinctPassengers(r);
}
