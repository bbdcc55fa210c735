// Flights grouped per validating carrier, their price quotes, seats and
// fares, and the accounting lines with tickets and service fees.
#include "features/pnrimport/server/tparsepnrfuncs.h"

#include "features/pnrimport/server/teskarcodes.h"
#include "features/pnrimport/server/tparsepnrfuncsprivate.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "util/lettercase.h"

#include <QCoreApplication>

using namespace TeskarWsValues;

namespace {

/// A flight number as an integer where it is one (0123 matches 123), else as written.
QString flightNumberKey(const QString &number)
{
    // The text is trimmed only for the conversion, so " 0123" and "123" both give "123", while
    // "12A" is not a number and is returned exactly as written, blanks included.
    bool ok = false;
    const qint64 value = number.trimmed().toLongLong(&ok);
    return ok ? QString::number(value) : number;
}

// The text behind the first occurrence of the marker, or the whole text when the marker is absent:
// "OPERATED BY SKY AIR" gives "SKY AIR" and a plain "SKY AIR" passes unchanged. The search is case
// sensitive.
QString afterMarker(const QString &text, QStringView marker)
{
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? text : text.mid(at + marker.size());
}

/// GST (outside the United States) or the tax slot 1 to 4 whose setting holds the code; slot 1 when none does.
int taxSlot(const QString &code, const TeskarWsSettings &settings)
{
    // A setting matches when it contains the code anywhere in its text, so one setting can list
    // several codes. The empty code has to be ruled out first, because every string contains the
    // empty string and a line without a tax code would then match at once.
    const auto in = [&code](const QString &setting) { return !code.isEmpty() && setting.contains(code); };
    // GST is tested before the four slots, so a code held by both GSTCode and Tax1Code counts as
    // GST.
    if (settings.CountryCode != 1 && in(settings.GSTCode))
        return 0;
    const QString *taxes[] = {&settings.Tax1Code, &settings.Tax2Code, &settings.Tax3Code, &settings.Tax4Code};
    // The lowest slot wins: a code found in both Tax1Code and Tax3Code gives 1.
    for (int i = 0; i < 4; ++i) {
        if (in(*taxes[i]))
            return i + 1;
    }
    return 1;
}

// Adds one passenger's figures to the reservation's running totals, or takes them out again with a
// sign of -1. A caller that overwrites an entry already counted must take the old figures out
// first, otherwise the totals no longer equal the sum of the entries.
void addToTotals(TPnrReservation &r, const TPnrResPassengerAmount &a, int sign = 1)
{
    r.TotalBase += sign * a.Base;
    r.TotalTax += sign * a.Tax;
    r.TotalClientGST += sign * a.ClientGST;
    r.TotalCommission += sign * a.Comm;
    r.TotalTax1 += sign * a.Tax1;
    r.TotalTax2 += sign * a.Tax2;
    r.TotalTax3 += sign * a.Tax3;
    r.TotalTax4 += sign * a.Tax4;
}

// The first entry with both name numbers, or null when the passenger has none.
// applyLineToPassenger can append further entries for the same passenger, one for another ticket;
// those are not reached here, because the earliest entry is returned.
TPnrResPassengerAmount *findAmount(TPnrReservation &r, int fNameNo, int lNameNo)
{
    for (TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
        if (a.FNameNo == fNameNo && a.LNameNo == lNameNo)
            return &a;
    }
    return nullptr;
}

} // namespace

// Both the index and the two lookups build their keys here, so "0123" in a quote meets "123" in a
// flight. The control character between the parts keeps their borders apart, so the end of one
// part cannot be read as the start of the next.
QString TParsePNRFuncs::PriceQuoteIndex::Key(const QString &airline, const QString &flightNo, const QString &origin)
{
    return airline + u'\x1f' + flightNumberKey(flightNo) + u'\x1f' + origin;
}

// Walks the price quotes once and files every usable fare segment under airline, flight number and
// origin, so that each flight needs one lookup instead of a search through all quotes. It has to
// run before findFlightPriceQuote and findValidatingCarrier, which both read m_priceQuotes. A new
// index replaces that of an earlier parse.
void TParsePNRFuncs::indexPriceQuotes()
{
    m_priceQuotes = std::make_unique<PriceQuoteIndex>();
    for (const Node quote : m_itinerary.select(u"ItineraryInfo/ItineraryPricing/PriceQuote")) {
        for (const Node priced : quote.select(u"PricedItinerary")) {
            // A priced itinerary with another status code, or with none, never reaches the index,
            // so it can supply neither a fare nor a validating carrier.
            if (priced.attribute(u"StatusCode") != u"A")
                continue;
            for (const Node breakdown : priced.select(u"AirItineraryPricingInfo/PTC_FareBreakdown")) {
                for (const Node segment : breakdown.select(u"FlightSegment")) {
                    if (segment.attribute(u"SegmentNumber").isEmpty())
                        continue;
                    const Node airline = segment.first(u"MarketingAirline");
                    const QString key =
                        PriceQuoteIndex::Key(airline.attribute(u"Code"), airline.attribute(u"FlightNumber"),
                                             segment.first(u"OriginLocation").attribute(u"LocationCode"));
                    // The first quote in document order keeps the key; later quotes for the same
                    // flight are ignored.
                    if (!m_priceQuotes->byFlight.contains(key))
                        m_priceQuotes->byFlight.insert(key, {quote, priced, segment});
                }
            }
        }
    }
}

// Copies the fare, the tax and the priced passengers of the matching quote into the flight.
// Without a match the flight keeps its empty passenger list, which is what makes
// parseFlightSeatsAndFares do nothing for it.
void TParsePNRFuncs::findFlightPriceQuote(Flight &flight, const QString &airline, const QString &flightNo,
                                          const QString &origin)
{
    // With accounting information the amounts come from the accounting lines, and reading the
    // quote as well would give the same tickets two sources of figures.
    if (m_hasAccountingInfo)
        return;
    const auto match = m_priceQuotes->byFlight.constFind(PriceQuoteIndex::Key(airline, flightNo, origin));
    if (match == m_priceQuotes->byFlight.constEnd())
        return;
    flight.validatingCarrier = match->pricedItinerary.attribute(u"ValidatingCarrier");
    flight.fareBasis = match->segment.first(u"FareBasis").attribute(u"Code");
    // Each total overwrites the one before, so with several ItinTotalFare elements the last one
    // counts.
    for (const Node total : match->pricedItinerary.select(u"AirItineraryPricingInfo/ItinTotalFare")) {
        flight.baseFare = AmountToCents(total.first(u"BaseFare").attribute(u"Amount"));
        const Node tax = total.first(u"Taxes/Tax");
        flight.taxAmount = DigitsToCents(tax.attribute(u"Amount"));
        flight.taxCode = tax.attribute(u"TaxCode");
    }
    // The pair holds the number before the dot first: "2.1" gives (2, 1), later compared with
    // FNameNo 2 and LNameNo 1.
    for (const Node data : match->priceQuote.select(u"PriceQuotePlus/PassengerInfo/PassengerData"))
        flight.pricedPassengers.append(NameNumbers(data.attribute(u"NameNumber")));
}

// Decides the carrier by which flights are grouped. An accounting line naming the marketing
// airline comes first, then the carrier of the price quote; when neither exists the flight is left
// as it is and parseAirSegments falls back to the marketing airline.
void TParsePNRFuncs::findValidatingCarrier(Flight &flight, const QString &airline, const QString &flightNo,
                                           const QString &origin)
{
    for (const Node line : m_itinerary.select(u"AccountingInfo")) {
        if (line.first(u"Airline").attribute(u"Code") == airline) {
            flight.validatingCarrier = airline;
            return;
        }
    }
    // This lookup does not depend on m_hasAccountingInfo. A flight of airline "AB" in a document
    // whose accounting lines all name "CD" still gets the validating carrier of its quote.
    const auto match = m_priceQuotes->byFlight.constFind(PriceQuoteIndex::Key(airline, flightNo, origin));
    if (match != m_priceQuotes->byFlight.constEnd())
        flight.validatingCarrier = match->pricedItinerary.attribute(u"ValidatingCarrier");
}

// Turns each flight into a provider and gathers the providers in one reservation per validating
// carrier. Three flights, two of them validated by "AB" and one by "CD", give two reservations
// with two providers and one provider.
bool TParsePNRFuncs::parseAirSegments()
{
    const QList<Node> flights = items(u"FlightSegment");
    if (flights.isEmpty())
        return true;
    indexPriceQuotes();
    for (const Node item : flights) {
        Flight flight;
        // Reservation and provider are built apart from the res card, because the validating
        // carrier that decides where the flight belongs is known only further down. When a fitting
        // reservation exists already, only the provider is moved into it and this fresh
        // reservation is discarded at the end of the pass.
        auto fresh = std::make_unique<TPnrReservation>();
        TPnrReservation &r = *fresh;
        r.RecordLocator = m_rescard->RecordLocator;
        r.ResDate = m_resDate;
        r.ResType = 0;
        auto ownProvider = std::make_unique<TPnrProvider>();
        TPnrProvider &p = *ownProvider;

        const Node marketing = item.first(u"MarketingAirline");
        const QString airline = attr(marketing, u"Code");
        const QString name = LetterCase::Capitalized(afterMarker(marketing.textOf(u"Banner"), u"MARKETED BY "));
        r.VendorCode = airline;
        r.VendorName = name;
        r.InvoiceOutsideKSP = hooks().GetInvoiceOutsideKSP();
        r.SourceOfBooking = QStringLiteral("Teskar");
        r.IssuedThroughARC = QStringLiteral("N");
        // An empty number counts as 0, but any other text that is not an integer raises and ends
        // the parse.
        r.NoOfPax = SafeStrToInt(attr(item, u"NumberInParty"));
        const QString status = attr(item, u"Status");
        // Has to come before p.Status is copied from r.Status below.
        setStatus(r, status);

        p.ProviderType = 0;
        p.ServiceProviderCode = airline;
        p.ServiceProviderName = name;
        for (const Node text : item.select(u"Text"))
            AddRemark(p.InvoiceRemarks, text.text());
        // Several meals are joined by a blank; trimming removes the blank that would otherwise
        // stand before the first one.
        for (const Node meal : item.select(u"Meal"))
            p.MealService = (p.MealService + u' ' + TeskarCodes::MealText(attr(meal, u"Code"))).trimmed();
        p.FlightNo = attr(item, u"FlightNumber");
        const QString connection = attr(item, u"ConnectionInd");
        p.ConnectFlight = connection == u"O" ? QStringLiteral("N") : connection == u"X" ? QStringLiteral("Y") : QString();
        const Node origin = item.first(u"OriginLocation");
        const Node destination = item.first(u"DestinationLocation");
        p.DepCityCode = attr(origin, u"LocationCode");
        p.DepCityName = hooks().CityNameForCode(p.DepCityCode);
        p.StartTime = ParseItinTime(attr(item, u"DepartureDateTime"));
        p.CheckInTerminal = attr(origin, u"TerminalCode");
        p.ArrCityCode = attr(destination, u"LocationCode");
        p.ArrCityName = hooks().CityNameForCode(p.ArrCityCode);
        p.EndTime = ParseItinTime(attr(item, u"ArrivalDateTime"));
        p.CheckOutTerminal = attr(destination, u"TerminalCode");
        p.Status = r.Status;
        const QString supplierRef = attr(item.first(u"SupplierRef"), u"ID");
        // The locator is what follows the first asterisk: "AB*XYZ123" gives "XYZ123". A reference
        // without an asterisk gives no locator.
        p.AirLocator = supplierRef.contains(u'*') ? supplierRef.mid(supplierRef.indexOf(u'*') + 1) : QString();
        p.AircraftType = attr(item.first(u"Equipment"), u"AirEquipType");
        // The elapsed time is written with a dot in the document and kept with a colon: "2.35"
        // becomes "2:35".
        p.FlightLength = attr(item, u"ElapsedTime").replace(u'.', u':');
        // Miles and stops use toInt, which gives 0 for unreadable text, so unlike the party size
        // they cannot end the parse.
        p.SegMiles = attr(item, u"AirMilesFlown").toInt();
        p.NoOfStops = attr(item, u"StopQuantity").toInt();
        const QString bookingCode = attr(item, u"ResBookDesigCode");
        p.ClassOfService = TeskarCodes::CabinClass(bookingCode);
        p.ClassCode = bookingCode.left(2);

        if (const Node operating = item.first(u"OperatingAirline")) {
            const QString banner = afterMarker(operating.textOf(u"Banner"), u"OPERATED BY ");
            // Compared without regard to case, since the provider's name went through Capitalized
            // while the banner still has the document's spelling. An operator with the same name
            // as the marketing airline adds no banner text.
            if (banner.toUpper() != p.ServiceProviderName.toUpper())
                p.Description = QStringLiteral("Flight Operated By ") + banner.trimmed();
            const QString code = attr(operating, u"Code");
            if (code != p.ServiceProviderCode)
                p.Description += code.trimmed();
        }

        const QString flightNo = attr(marketing, u"FlightNumber");
        // The quote is read before the carrier is settled, so findValidatingCarrier has the last
        // word: an accounting line can replace the carrier taken from the quote.
        findFlightPriceQuote(flight, airline, flightNo, p.DepCityCode);
        findValidatingCarrier(flight, airline, flightNo, p.DepCityCode);
        if (flight.validatingCarrier.isEmpty())
            flight.validatingCarrier = airline;

        TPnrReservation *chosen = nullptr;
        for (TPnrReservation &existing : m_rescard->Reservations) {
            if (existing.ResType == 0 && existing.ValidatingCarrier == flight.validatingCarrier) {
                chosen = &existing;
                break;
            }
        }
        if (!chosen) {
            // The reservation's own fields, such as VendorCode, VendorName and NoOfPax, come from
            // the flight that opened it. Later flights with the same validating carrier add a
            // provider and may widen the dates, but leave those fields alone.
            chosen = &m_rescard->Reservations.append(std::move(fresh));
            chosen->ValidatingCarrier = flight.validatingCarrier;
        }
        TPnrReservation &res = *chosen;
        TPnrProvider &provider = res.Providers.append(std::move(ownProvider));

        setProviderDates(attr(item, u"DayOfWeekInd"), attr(item, u"DepartureDateTime"),
                         attr(item, u"ArrivalDateTime"), provider);
        // The reservation runs from the earliest departure to the latest arrival of its flights.
        // Invalid dates are left out because a null QDate sorts before every valid one and would
        // win the comparison for the start.
        if (provider.StartDate.isValid() && (!res.StartDate.isValid() || provider.StartDate < res.StartDate))
            res.StartDate = provider.StartDate;
        if (provider.EndDate.isValid() && (!res.EndDate.isValid() || provider.EndDate > res.EndDate))
            res.EndDate = provider.EndDate;
        // The flight is in the res card already when the hook is asked, so a refusal leaves it
        // there without seats, fares or segment, and the remaining flights are not read.
        if (!hooks().CanAddReservation(res, &provider))
            return false;
        parseFlightSeatsAndFares(flight, res, provider, attr(item, u"SegmentNumber"));
        TeskarWs::AddProviderSegment(provider);
    }
    return true;
}

// Puts the passengers of the price quote on the flight and books the quoted fare for each of them
// in the reservation. A priced passenger who is not among the res card's passengers adds nothing.
void TParsePNRFuncs::parseFlightSeatsAndFares(const Flight &flight, TPnrReservation &r, TPnrProvider &p,
                                              const QString &segmentNumber)
{
    if (m_hasAccountingInfo || flight.pricedPassengers.isEmpty())
        return;
    // The seats of all flights and passengers stand in one list, so each is matched by segment
    // number and name number together.
    const QList<Node> seats = m_itinerary.select(u"ItineraryInfo/ReservationItems/Item/Seats/Seat");
    for (const auto &[fNameNo, lNameNo] : flight.pricedPassengers) {
        for (const TPnrPassenger &passenger : m_rescard->Passengers) {
            if (passenger.LNameNo != lNameNo || passenger.FNameNo != fNameNo)
                continue;
            TPnrARProvPassenger &onFlight = p.ARPassengers.add();
            onFlight.FNameNo = passenger.FNameNo;
            onFlight.LNameNo = passenger.LNameNo;
            onFlight.ClassOfService = p.ClassOfService;
            onFlight.ClassCode = p.ClassCode;
            // The flight's status is only the starting value; a matching seat replaces it with its
            // own.
            onFlight.Status = p.Status;
            for (const Node seat : seats) {
                if (seat.attribute(u"SegmentNumber") != segmentNumber
                    || NameNumbers(seat.attribute(u"NameNumber")) != std::pair(fNameNo, lNameNo))
                    continue;
                onFlight.SeatNo = seat.attribute(u"Number");
                onFlight.SeatType = TeskarCodes::SeatText(seat.attribute(u"TypeTwo"));
                onFlight.Status = seat.attribute(u"Status");
                onFlight.FareBasis = flight.fareBasis;
                break;
            }
            TPnrResPassengerAmount *amount = findAmount(r, passenger.FNameNo, passenger.LNameNo);
            // A fare covers all flights of its quote, so it must count once per passenger. With a
            // base fare of 300.00 over two flights, the first adds 30000; the second takes 30000
            // out, writes the entry again and adds 30000, leaving 30000 and not 60000.
            if (amount)
                addToTotals(r, *amount, -1);
            else
                amount = &r.ResPassengerAmounts.add();
            // Indexed by the result of taxSlot: 0 is GST, 1 to 4 are the tax fields. A tax of
            // 12.50 in slot 2 gives Tax2 and Tax 1250; as GST it gives ClientGST 1250 and Tax 0,
            // since Tax sums only the four slots.
            qint64 taxes[5] = {0, 0, 0, 0, 0};
            taxes[taxSlot(flight.taxCode, m_settings)] = flight.taxAmount;
            amount->Base = flight.baseFare;
            amount->ClientGST = taxes[0];
            amount->Tax1 = taxes[1];
            amount->Tax2 = taxes[2];
            amount->Tax3 = taxes[3];
            amount->Tax4 = taxes[4];
            amount->Tax = taxes[1] + taxes[2] + taxes[3] + taxes[4];
            amount->LNameNo = passenger.LNameNo;
            amount->FNameNo = passenger.FNameNo;
            amount->AbsNameNo = passenger.AbsNameNo;
            amount->PassType = passenger.PassType;
            addToTotals(r, *amount);
            r.IssuedThroughARC = QStringLiteral("Y");
            r.ValidAL = r.VendorCode;
        }
    }
}

// Reads each accounting line and either opens a separate reservation for a service fee or offers
// the line to every flight reservation. The flights must have been parsed before, because an
// ordinary line creates no reservation of its own.
bool TParsePNRFuncs::parseAccountingInfo()
{
    for (const Node node : m_itinerary.select(u"AccountingInfo")) {
        Line line;
        line.node = node;
        line.fareApplication = node.textOf(u"FareApplication");
        line.chargeCategory = node.textOf(u"ChargeCategory");
        line.airline = attr(node.first(u"Airline"), u"Code");
        line.ticketNumber = attr(node.first(u"DocumentInfo/Document"), u"Number");
        const QString commission = attr(node.first(u"PaymentInfo/Commission"), u"Amount");
        // An absent commission is kept apart from one of 0: a given amount is used as it is, while
        // an absent one makes the setters fall back to the reservation's commission percentage.
        if (!commission.isEmpty()) {
            line.commissionGiven = true;
            line.commission = AmountToCents(commission);
        }
        line.baseFare = AmountToCents(attr(node.first(u"BaseFare"), u"Amount"));
        const Node tax = node.first(u"Taxes/Tax");
        line.totalTax = AmountToCents(attr(tax, u"Amount"));
        line.taxCode = attr(tax, u"TaxCode");
        line.gst = AmountToCents(attr(node.first(u"Taxes/GST"), u"Amount"));
        const int slot = taxSlot(line.taxCode, m_settings);
        // The whole tax goes to exactly one place. As GST it replaces the amount of the Taxes/GST
        // element and leaves all four tax slots untouched.
        if (slot == 0)
            line.gst = line.totalTax;
        else
            line.taxes[slot - 1] = line.totalTax;
        line.conjunctedCount = attr(node.first(u"TicketingInfo/Ticketing"), u"ConjunctedCount").toInt();

        // Any one of the three signs makes the line a service fee. The category is compared
        // without regard to case, the airline codes exactly.
        if (line.airline == u"XD" || line.airline == u"XB" || line.chargeCategory.toUpper() == u"FEE") {
            TPnrReservation &r = m_rescard->Reservations.add();
            r.RecordLocator = m_rescard->RecordLocator;
            r.ResDate = m_resDate;
            r.SourceOfBooking = QStringLiteral("Teskar");
            r.InvoiceOutsideKSP = hooks().GetInvoiceOutsideKSP();
            r.ResType = 8;
            r.VendorNo = -1;
            r.IssuedThroughARC = QStringLiteral("Y");
            TPnrProvider &provider = r.Providers.add();
            provider.ProviderType = 8;
            const QString personName = node.textOf(u"PersonName").toUpper();
            // A fee with both a name and a ticket number is tied to one passenger. Otherwise, or
            // when no name fits, the list stays empty and applyLine creates an entry for every
            // passenger.
            if (!personName.isEmpty() && !line.ticketNumber.isEmpty()) {
                for (const TPnrPassenger &p : m_rescard->Passengers) {
                    const QString full = (p.LastName + u' ' + p.FirstName).toUpper();
                    // Containment is tested both ways so that a name with an addition still fits:
                    // "DOE JANE MS" contains "DOE JANE". The first passenger who fits is taken.
                    if (full.contains(personName) || personName.contains(full)) {
                        TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
                        a.LNameNo = p.LNameNo;
                        a.FNameNo = p.FNameNo;
                        a.AbsNameNo = p.AbsNameNo;
                        // With the ticket number and FromAC set in advance, applyLineToPassenger
                        // finds an equal ticket and adds the line's figures to this entry.
                        a.TicketNo = line.ticketNumber;
                        a.FromAC = true;
                        break;
                    }
                }
            }
            TeskarWs::AddProviderSegment(provider);
            r.VendorCode = line.chargeCategory.toUpper() == u"FEE" ? attr(node.first(u"AccountVendor"), u"Code") : line.airline;
            r.ValidAL = r.VendorCode;
            // Must be set before applyLine, since it exempts the line from the comparison of
            // carriers; a fee reservation is given no validating carrier here.
            line.serviceFee = true;
            if (!hooks().CanAddReservation(r, nullptr))
                return false;
            applyLine(line, r);
            continue;
        }
        for (TPnrReservation &r : m_rescard->Reservations) {
            if (r.ResType != 0)
                continue;
            // Set ahead of applyLine because setTotalsFromLine tests for it.
            r.IssuedThroughARC = QStringLiteral("Y");
            applyLine(line, r);
        }
    }
    return true;
}

// Makes sure the reservation has passenger entries, then books the line for one passenger or for
// the whole reservation. A fare application other than ONE, PER or ALL changes no amounts.
void TParsePNRFuncs::applyLine(Line &line, TPnrReservation &r)
{
    if (r.ResPassengerAmounts.count() == 0) {
        for (const TPnrPassenger &p : m_rescard->Passengers) {
            TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
            a.FNameNo = p.FNameNo;
            a.LNameNo = p.LNameNo;
            a.AbsNameNo = p.AbsNameNo;
            a.FName = p.FirstName;
            a.LName = p.LastName;
        }
    }
    if (line.fareApplication == u"ONE" || line.fareApplication == u"PER")
        applyLineToPassenger(line, r, attr(line.node.first(u"PersonName"), u"NameNumber"));
    else if (line.fareApplication == u"ALL")
        setTotalsFromLine(line, r);
}

// Books a line for the passenger with the given name number. An entry without a ticket is filled,
// a line with the same ticket is added to it, and a different ticket becomes either the end of a
// conjunction or a new entry.
void TParsePNRFuncs::applyLineToPassenger(Line &line, TPnrReservation &r, const QString &nameNumber)
{
    const auto [fNameNo, lNameNo] = NameNumbers(nameNumber);
    for (const TPnrPassenger &p : m_rescard->Passengers) {
        if (p.FNameNo != fNameNo || p.LNameNo != lNameNo)
            continue;
        TPnrResPassengerAmount *amount = findAmount(r, fNameNo, lNameNo);
        if (amount) {
            // A flight reservation still without a carrier adopts the airline of the line, but
            // only in a document without price quotes. With a quote the carrier stays empty and
            // the next test drops a line that names an airline.
            if (!line.serviceFee && r.ValidatingCarrier.isEmpty()
                && !m_itinerary.first(u"ItineraryInfo/ItineraryPricing/PriceQuote"))
                r.ValidatingCarrier = line.airline;
            // Every ordinary line is offered to all flight reservations, and this test keeps it
            // out of those validated by another airline.
            if (!line.serviceFee && r.ValidatingCarrier != line.airline)
                continue;
            if (amount->TicketNo.isEmpty()) {
                amount->TicketNo = line.ticketNumber;
                setPassengerAmount(line, r, *amount, true);
                amount->FromAC = true;
                continue;
            }
            // Further lines for one ticket add up: base fares of 100.00 and 20.00 give 12000 in
            // the entry. The totals grow by the line's figures alone, as the entry's earlier
            // figures are in them already.
            if (amount->TicketNo == line.ticketNumber) {
                if (amount->FromAC) {
                    amount->Base += line.baseFare;
                    amount->Tax += line.taxValue();
                    amount->Tax1 += line.taxes[0];
                    amount->Tax2 += line.taxes[1];
                    amount->Tax3 += line.taxes[2];
                    amount->Tax4 += line.taxes[3];
                    amount->Comm += line.commission;
                    amount->ClientGST += line.gst;
                    r.TotalBase += line.baseFare;
                    r.TotalTax += line.taxValue();
                    r.TotalTax1 += line.taxes[0];
                    r.TotalTax2 += line.taxes[1];
                    r.TotalTax3 += line.taxes[2];
                    r.TotalTax4 += line.taxes[3];
                    r.TotalCommission += line.commission;
                    r.TotalClientGST += line.gst;
                }
                continue;
            }
            // Unless the conjunction count is exactly 1, another ticket number is taken as the
            // last ticket of the same fare: only EndTicketNo changes and no amount is booked. An
            // absent count reads 0 and goes this way too.
            if (line.conjunctedCount != 1) {
                amount->EndTicketNo = line.ticketNumber;
                continue;
            }
        }
        TPnrResPassengerAmount &added = r.ResPassengerAmounts.add();
        added.LNameNo = p.LNameNo;
        added.FNameNo = p.FNameNo;
        added.AbsNameNo = p.AbsNameNo;
        added.TicketNo = line.ticketNumber;
        added.FromAC = true;
        setPassengerAmount(line, r, added, true);
    }
}

// Overwrites the entry with the figures of the line. The totals are updated last, because
// addToTotals reads the figures back from the entry, commission included.
void TParsePNRFuncs::setPassengerAmount(const Line &line, TPnrReservation &r, TPnrResPassengerAmount &a,
                                        bool addToTotalsToo)
{
    a.Base = line.baseFare;
    a.Tax = line.taxValue();
    a.Tax1 = line.taxes[0];
    a.Tax2 = line.taxes[1];
    a.Tax3 = line.taxes[2];
    a.Tax4 = line.taxes[3];
    if (line.commissionGiven)
        a.SetCommissionAmountAndRate(line.commission, 0);
    else
        a.SetCommissionAmountAndRate(0, r.TotalCommPercent);
    a.ClientGST = line.gst;
    if (addToTotalsToo)
        addToTotals(r, a);
}

// Replaces the reservation's totals instead of adding to them, so of several lines for ALL the
// last one stands.
void TParsePNRFuncs::setTotalsFromLine(const Line &line, TPnrReservation &r)
{
    r.TotalBase = line.baseFare;
    r.TotalTax = line.totalTax;
    if (line.commissionGiven)
        r.SetCommissionAmountAndRate(line.commission, 0);
    else
        r.SetCommissionAmountAndRate(0, r.TotalCommPercent);
    r.TotalClientGST = line.gst;
    r.TotalTax1 = line.taxes[0];
    r.TotalTax2 = line.taxes[1];
    r.TotalTax3 = line.taxes[2];
    r.TotalTax4 = line.taxes[3];
    // A single passenger carries the whole amount. The totals hold the line already, so passing
    // true would count a base fare of 100.00 as 200.00. With several passengers the line is not
    // divided among them.
    if (r.IssuedThroughARC == u"Y" && r.ResPassengerAmounts.count() == 1)
        setPassengerAmount(line, r, r.ResPassengerAmounts.at(0), false);
}
