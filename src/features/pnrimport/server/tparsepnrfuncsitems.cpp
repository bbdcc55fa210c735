// Hotels, cars, cruises, insurance, miscellaneous segments, rail, tours and
// transportation of a web-services document.
#include "features/pnrimport/server/tparsepnrfuncs.h"

#include "features/pnrimport/server/pnrimportfuncs.h"
#include "features/pnrimport/server/teskarcodes.h"
#include "features/pnrimport/server/tparsepnrfuncsprivate.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "util/lettercase.h"

#include <QCoreApplication>
#include <QStringList>

using namespace TeskarWsValues;

namespace {

// Splitting at single blanks yields empty parts wherever several blanks stand together. They are
// dropped because ParseHotelAddressLine2 decides by the number of words: "DENVER  CO 80202" has to
// give three.
QStringList nonEmptyParts(const QString &line)
{
    QStringList parts;
    for (const QString &part : line.split(u' ')) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts;
}

// Also 0 for an empty text and for a number too large for 64 bits, so an unreadable rate or
// duration never ends the parse.
qint64 numberOr0(const QString &digits)
{
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

namespace TeskarWsItems {

// Splits the second address line into city, state, zip and country by its number of words alone.
// Fields for which a form has no word keep the value they had.
void ParseHotelAddressLine2(const QString &line, TPnrProvider &p)
{
    const QStringList parts = nonEmptyParts(line);
    switch (parts.size()) {
    case 0:
        break;
    case 1:
        p.AddrCity = parts.at(0);
        break;
    case 2:
        // Two words are either city and zip, as in "PARIS 75001", or a city of two words, as in
        // "NEW YORK". Whether the second is an integer decides.
        if (IsInteger(parts.at(1))) {
            p.AddrCity = parts.at(0);
            p.AddrZip = parts.at(1);
        } else {
            p.AddrCity = parts.at(0) + u' ' + parts.at(1);
        }
        break;
    case 3:
        // "DENVER CO 80202" fills city, state and zip in turn. With a comma in the first word, the
        // comma is removed and the third word is checked: "DENVER, CO 80202" gives a zip,
        // "TORONTO, ON CANADA" a country.
        if (!parts.at(0).contains(u',')) {
            p.AddrCity = parts.at(0);
            p.AddrState = parts.at(1);
            p.AddrZip = parts.at(2);
        } else {
            p.AddrCity = QString(parts.at(0)).remove(parts.at(0).indexOf(u','), 1);
            p.AddrState = parts.at(1);
            if (IsInteger(parts.at(2)))
                p.AddrZip = parts.at(2);
            else
                p.AddrCountry += u' ' + parts.at(2);
        }
        break;
    default:
        // With four or more words the line is read from its end, since only the city can have
        // several words: "SAN LUIS OBISPO CA 93401" gives zip 93401, state CA and the first three
        // words as city.
        p.AddrZip = parts.last();
        p.AddrState = parts.at(parts.size() - 2);
        p.AddrCity = parts.mid(0, parts.size() - 2).join(u' ').trimmed();
        break;
    }
    // Done after the split so that all forms get the same spelling. It also runs over values that
    // were there before, even for an empty line.
    p.AddrCity = LetterCase::Capitalized(p.AddrCity);
    p.AddrState = LetterCase::CodeOrCapitalized(p.AddrState);
    p.AddrCountry = LetterCase::CodeOrCapitalized(p.AddrCountry);
}

// Works out the price of a rental from the rate text and the rental days. The first marker found,
// in the order WY, WD, DY, MY, selects the calculation. The digits are taken as hundredths without
// scaling, so "45.50" gives 4550.
qint64 ComputeCarRateTotal(const QString &rateText, const QDate &start, const QDate &end)
{
    if (rateText.isEmpty())
        return 0;
    // A car returned on the day of pick-up, or a rental with a missing date, is charged as one
    // day; with 0 days the daily rates would come to nothing.
    qint64 days = start.isValid() && end.isValid() ? start.daysTo(end) : 0;
    if (days == 0)
        days = 1;
    // Up to seven days cost the full week, longer rentals a seventh of it per day. "210.00WY"
    // gives 21000 for 5 days and 10 * 3000 = 30000 for 10 days. The division drops the remainder
    // before multiplying: 20000 / 7 is 2857, so 10 days give 28570.
    if (const qsizetype at = rateText.indexOf(u"WY"); at >= 0) {
        const qint64 weekly = numberOr0(DigitsOnly(rateText.left(at)));
        return days > 7 ? days * (weekly / 7) : weekly;
    }
    // Only the text before the first blank counts, and whatever precedes its first digit, such as
    // a currency code, is skipped. "USD45.50WD" over 3 days becomes "45.50", then 4550, then
    // 13650. Letters left among the digits make the amount 0.
    if (const qsizetype at = rateText.indexOf(u"WD"); at >= 0) {
        QString amount = rateText.left(at);
        if (const qsizetype blank = amount.indexOf(u' '); blank >= 0)
            amount = amount.left(blank);
        qsizetype lead = 0;
        while (lead < amount.size() && !amount.at(lead).isDigit())
            ++lead;
        amount = amount.mid(lead);
        if (const qsizetype point = amount.indexOf(u'.'); point >= 0)
            amount.remove(point, 1);
        return numberOr0(amount) * days;
    }
    // Trimmed before the cut at the first blank, because a leading blank would otherwise leave an
    // empty amount. "39.99 DY" over 4 days gives 3999 * 4 = 15996.
    if (const qsizetype at = rateText.indexOf(u"DY"); at >= 0) {
        QString amount = rateText.left(at).trimmed();
        if (const qsizetype blank = amount.indexOf(u' '); blank >= 0)
            amount = amount.left(blank);
        return numberOr0(DigitsOnly(amount)) * days;
    }
    // The digits before the marker and the number of days go to MonthlyRateOverDays, which spreads
    // the monthly rate over the rental.
    if (const qsizetype at = rateText.indexOf(u"MY"); at >= 0) {
        return PNRImportFuncs::MonthlyRateOverDays(numberOr0(DigitsOnly(rateText.left(at).trimmed())), days);
    }
    // Without a marker the amount is taken as the price of the whole rental and is not multiplied
    // by the days: "150.00" gives 15000 for any length.
    return numberOr0(DigitsOnly(rateText));
}

} // namespace TeskarWsItems

using namespace TeskarWsItems;

// Creates one reservation with one provider per hotel item. As with the other item kinds here, the
// first refusal returns false and leaves the items after it unread.
bool TParsePNRFuncs::parseHotels()
{
    for (const Node item : items(u"Hotel")) {
        const Node property = item.first(u"BasicPropertyInfo");
        const QString hotelCode = attr(property, u"HotelCode");
        const QString chainCode = attr(property, u"ChainCode");
        const QString hotelName = LetterCase::Capitalized(attr(property, u"HotelName"));
        // The vendor code joins chain and hotel: "AB" and "123" give "AB123". Without a hotel code
        // it stays empty, so that a chain code alone is not taken for a hotel.
        TPnrReservation &r = newReservation(1, hotelCode.isEmpty() ? QString() : chainCode + hotelCode);
        TPnrProvider &p = r.Providers.at(0);
        r.VendorChainCode = chainCode;
        r.VendorName = hotelName;
        if (const Node confirmation = property.first(u"ConfirmationNumber"))
            r.ConfirmationNumber = confirmation.text();
        const Node span = item.first(u"TimeSpan");
        // Only the digits are used, so "3" and "3 NIGHTS" both give 3. An empty duration gives 0
        // and leaves ChargedAs unset.
        r.Duration = int(numberOr0(DigitsOnly(attr(span, u"Duration"))));
        if (r.Duration > 0)
            r.ChargedAs = QStringLiteral("1");
        setStatus(r, attr(item, u"Status"));
        r.NoOfPax = SafeStrToInt(attr(item, u"NumberInParty"));
        r.NoOfUnits = SafeStrToInt(attr(item, u"NumberOfUnits"));
        const Node rate = item.first(u"RoomRates/Rate");
        r.TotalBase = DigitsToCents(attr(rate, u"Amount"));
        const Node commission = item.first(u"RoomRates/Commission");
        // Commission is read only when the document says outright that the rate is not without
        // commission. An absent attribute reads empty, which differs from "false", and therefore
        // means no commission.
        if (attr(commission, u"NonCommission") != u"false") {
            r.TotalCommission = 0;
            r.TotalCommPercent = 0;
        } else {
            r.SetCommissionAmountAndRate(AmountToHundredths(attr(commission, u"Amount")),
                                         int(AmountToHundredths(attr(commission, u"Percent")) * 100));
        }
        for (const Node text : item.select(u"Text"))
            AddRemark(r.InvoiceRemarks, text.text());

        p.Status = r.Status;
        p.ServiceProviderName = hotelName;
        p.ServiceProviderCode = hotelCode + chainCode;
        for (const char *path :
             {"RoomRates/Rate/AdditionalGuestAmounts/NumCribs", "RoomRates/Rate/AdditionalGuestAmounts/NumExtraPersons",
              "RoomRates/Rate/AdditionalGuestAmounts/NumRollawys", "SpecialPrefs/Text"}) {
            for (const Node text : item.select(QString::fromLatin1(path)))
                AddRemark(p.InvoiceRemarks, text.text());
        }
        TeskarCodes::SetRoomType(attr(rate, u"RoomTypeCode"), p);
        // The start of the stay gives both the check-in time here and the date below; a text
        // without a time part gives a null time.
        p.CheckInTime = ParseItinTime(attr(span, u"Start"));
        const QList<Node> lines = property.select(u"Address/AddressLine");
        if (!lines.isEmpty())
            p.AddrLine1 = LetterCase::Capitalized(lines.at(0).text());
        // The first address line is the street and the second holds city, state and zip. Further
        // lines are not used.
        if (lines.size() > 1)
            ParseHotelAddressLine2(lines.at(1).text(), p);
        // Has to follow ParseHotelAddressLine2, which may have put a word of the address line into
        // the country; the document's own country code replaces it.
        p.AddrCountry = property.textOf(u"Address/CountryCode");
        const Node contact = property.first(u"ContactNumbers/ContactNumber");
        // The hook receives the provider with its address already filled in, so an override can
        // take the country into account when it formats the number.
        p.Phone = hooks().FormatPhone(attr(contact, u"Phone"), p);
        p.Fax = attr(contact, u"Fax");
        setProviderDates(attr(item, u"DayOfWeekInd"), attr(span, u"Start"), attr(span, u"End"), p);
        // The stay has a single provider, so its dates are also those of the reservation. They can
        // be copied only after setProviderDates has set them.
        r.StartDate = p.StartDate;
        r.EndDate = p.EndDate;
        if (!finishReservation(r, p))
            return false;
        // Amounts are added only once the reservation has been accepted; a refused one stays in
        // the res card without them.
        addAmountsByName(r, item.textOf(u"Customer/ReserveUnderName"));
    }
    return true;
}

// Creates one reservation per rental car and derives its price from the rate text and the rental
// dates, as the total is not taken from a field of its own.
bool TParsePNRFuncs::parseVehicles()
{
    for (const Node item : items(u"Vehicle")) {
        const Node vendor = item.first(u"VehVendorAvail/Vendor");
        const QString code = attr(vendor, u"Code");
        const QString company = LetterCase::Capitalized(attr(vendor, u"CompanyShortName"));
        TPnrReservation &r = newReservation(2, code);
        TPnrProvider &p = r.Providers.at(0);
        const QString status = attr(item, u"Status");
        // BookingStatus keeps the document's code as written, beside whatever setStatus makes of
        // the same code.
        r.BookingStatus = status;
        r.VendorName = company;
        r.ConfirmationNumber = item.textOf(u"ConfirmationNumber");
        setStatus(r, status);
        const Node core = item.first(u"VehVendorAvail/VehResCore");
        const Node commission = core.first(u"VehicleCharges/VehicleCharge/Commission");
        r.SetCommissionAmountAndRate(AmountToHundredths(attr(commission, u"Amount")),
                                     int(AmountToHundredths(attr(commission, u"Percent"))));
        const QString rateText = core.textOf(u"VehicleCharges/VehicleCharge/Amount");
        // The rate text is kept word for word for the agent, since the computed total no longer
        // shows whether it came from a daily, weekly or monthly rate.
        r.AgentRemarks += QCoreApplication::translate("TParsePNRFuncs", "Rate Information") + QStringLiteral(": ")
                          + rateText + QStringLiteral("\r\n");
        r.NoOfUnits = SafeStrToInt(attr(core.first(u"PricedEquip/Equipment"), u"Quantity"));

        p.ServiceProviderCode = code;
        p.ServiceProviderName = company;
        for (const Node text : core.select(u"RentalRate/InvoiceRemarks/Text"))
            AddRemark(p.InvoiceRemarks, text.text());
        // The general remark goes behind the invoice remarks as another line, or becomes the whole
        // text when there are none.
        if (!p.InvoiceRemarks.isEmpty())
            AddRemark(p.InvoiceRemarks, core.textOf(u"RentalRate/Remarks/Text"));
        else
            p.InvoiceRemarks = core.textOf(u"RentalRate/Remarks/Text");
        TeskarCodes::SetCarType(core.textOf(u"RentalRate/VehicleTypes/VehType"), p);
        const Node rental = item.first(u"VehRentalCore");
        const QString pickUp = attr(rental, u"PickUpDateTime");
        const QString dropOff = attr(rental, u"ReturnDateTime");
        p.StartTime = ParseItinTime(pickUp);
        p.EndTime = ParseItinTime(dropOff);
        const Node location = rental.first(u"LocationDetails");
        p.DepCityCode = attr(location, u"LocationCode");
        const QString locationName = attr(location, u"LocationName");
        // The location name in the document has priority; the hook is asked only when it is
        // missing. The drop-off name always comes from the hook, which by default supplies an
        // empty one.
        p.DepCityName = locationName.isEmpty() ? hooks().CityNameForCode(p.DepCityCode) : LetterCase::Capitalized(locationName);
        p.ArrCityCode = attr(rental.first(u"DropOffLocationDetails"), u"LocationCode");
        p.ArrCityName = hooks().CityNameForCode(p.ArrCityCode);
        const Node contact = location.first(u"ContactNumbers/ContactNumber");
        p.Phone = hooks().FormatPhone(attr(contact, u"Phone"), p);
        p.Fax = attr(contact, u"Fax");
        setProviderDates(attr(item, u"DayOfWeekInd"), pickUp, dropOff, p);
        r.StartDate = p.StartDate;
        r.EndDate = p.EndDate;
        // Needs the provider's dates, so it must stay behind setProviderDates. Pick-up on the 10th
        // and return on the 13th with "45.50DY" give 3 * 4550 = 13650.
        r.TotalBase += ComputeCarRateTotal(rateText, p.StartDate, p.EndDate);
        if (!finishReservation(r, p))
            return false;
        addAmountsByName(r, core.textOf(u"RentalRate/ReserveUnderName"));
    }
    return true;
}

// Creates one reservation per cruise. The optional elements are tested before use, so an absent
// one leaves its field as it was instead of overwriting it with an empty text.
bool TParsePNRFuncs::parseCruises()
{
    for (const Node item : items(u"Cruise")) {
        const QString code = attr(item.first(u"Vendor"), u"Code");
        TPnrReservation &r = newReservation(3, code);
        TPnrProvider &p = r.Providers.at(0);
        const QString status = attr(item, u"Status");
        r.BookingStatus = status;
        if (const Node confirmation = item.first(u"ConfirmationNumber"))
            r.ConfirmationNumber = confirmation.text();
        setStatus(r, status);
        if (const Node fare = item.first(u"TotalFare"))
            r.TotalBase = DigitsToCents(fare.text());
        p.ServiceProviderCode = code;
        if (const Node ship = item.first(u"ShipName"))
            p.ServiceProviderName = LetterCase::Capitalized(ship.text());
        if (const Node deck = item.first(u"SpaceReserved"))
            p.Deck = deck.text();
        if (const Node cabin = item.first(u"Cabin"))
            p.CabinRoom = cabin.text();
        if (const Node text = item.first(u"Text"))
            p.Description = text.text();
        // The last argument holds back the usual segment, because the sailing is added by hand
        // below. A hook therefore sees the cruise before its segment exists.
        if (!finishReservation(r, p, false))
            return false;
        // The sailing is the cruise's segment; its reservation and provider keep no dates.
        const Node origin = item.first(u"OriginLocation");
        const Node destination = item.first(u"DestinationLocation");
        TPnrSegment &segment = p.Segments.add();
        segment.StartCityCode = attr(origin, u"LocationCode");
        segment.StartCityName = LetterCase::Capitalized(attr(origin, u"LocationName"));
        segment.EndCityCode = attr(destination, u"LocationCode");
        segment.EndCityName = LetterCase::Capitalized(attr(destination, u"LocationName"));
        // The weekday supplies the year a date may lack. With today in 2024, the years 2023 to
        // 2026 are tried: "03-15" with weekday 6 gives 2025-03-15, the only one of them on which
        // that day is a Saturday.
        const auto [start, end] = ItemDates(attr(item, u"DayOfWeekInd"), origin.textOf(u"DepartureDate"),
                                            destination.textOf(u"ArrivalDate"), today(), m_notBefore);
        const QTime departs = ParseItinTime(origin.textOf(u"DepartureTime"));
        const QTime arrives = ParseItinTime(destination.textOf(u"ArrivalTime"));
        // A known date with an unreadable time starts at midnight; without a date the field stays
        // unset, even if there is a time. UTC keeps the clock time as written, so neither the
        // server's time zone nor daylight saving can shift it.
        if (start.isValid())
            segment.StartDateTime = QDateTime(start, departs.isValid() ? departs : QTime(0, 0), Qt::UTC);
        if (end.isValid())
            segment.EndDateTime = QDateTime(end, arrives.isValid() ? arrives : QTime(0, 0), Qt::UTC);
        if (const Node passenger = item.first(u"Passenger"))
            addAmountsByName(r, passenger.text());
    }
    return true;
}

// Creates one reservation per insurance item and links it to the insured people by name, as the
// passengers are matched here without name numbers.
bool TParsePNRFuncs::parseInsurance()
{
    for (const Node item : items(u"Insurance")) {
        const Node details = item.first(u"InsuranceDetails");
        const QString code = attr(details.first(u"Vendor"), u"Code");
        TPnrReservation &r = newReservation(4, code);
        TPnrProvider &p = r.Providers.at(0);
        const QString status = attr(item, u"Status");
        r.BookingStatus = status;
        r.ConfirmationNumber = details.textOf(u"ConfirmationNumber");
        setStatus(r, status);
        r.NoOfUnits = SafeStrToInt(attr(details, u"NumPolicies"));
        r.TotalBase = DigitsToCents(attr(details, u"PremiumAmount"));
        const QList<Node> people = details.select(u"PersonName");
        for (const Node person : people) {
            // Title and spelling are evened out first, because the comparison with the passengers
            // below is exact. A person who matches nobody adds no amount.
            const QString given = LetterCase::PersonName(TeskarCodes::StripNameTitle(person.textOf(u"GivenName")));
            const QString surname = LetterCase::PersonName(person.textOf(u"Surname"));
            for (const TPnrPassenger &passenger : m_rescard->Passengers) {
                if (given == passenger.FirstName && surname == passenger.LastName)
                    addAmount(r, passenger);
            }
        }
        p.ServiceProviderCode = code;
        for (const Node text : details.select(u"Text"))
            AddRemark(p.InvoiceRemarks, text.text());
        if (const Node coverage = details.first(u"Coverage/Amount"))
            p.MaxCoverage = DigitsToCents(coverage.text());
        p.Description = attr(details, u"PlanType");
        // No weekday is passed for an insurance item, so a date without a year cannot have its
        // year chosen by weekday.
        setProviderDates(QString(), attr(details, u"Start"), attr(details, u"End"), p);
        if (!finishReservation(r, p))
            return false;
        if (!people.isEmpty()) {
            const QString given = people.first().textOf(u"GivenName");
            const QString surname = people.first().textOf(u"Surname");
            for (const TPnrPassenger &passenger : m_rescard->Passengers) {
                if (given == passenger.FirstName && surname == passenger.LastName)
                    addAmount(r, passenger);
            }
        }
    }
    return true;
}

// Creates one reservation per miscellaneous segment and spreads it over all passengers, since no
// name is read from the item.
bool TParsePNRFuncs::parseMiscSegments()
{
    for (const Node item : items(u"MiscSegment")) {
        // Skipped before newReservation, so that such a segment leaves no empty reservation in the
        // res card.
        if (attr(item, u"Type") == u"OTH")
            continue;
        const QString code = attr(item.first(u"Vendor"), u"Code");
        TPnrReservation &r = newReservation(5, code);
        TPnrProvider &p = r.Providers.at(0);
        r.VendorNo = -1;
        r.NoOfPax = SafeStrToInt(attr(item, u"NumberInParty"));
        p.ServiceProviderCode = code;
        p.StartTime = ParseItinTime(attr(item, u"DepartureDateTime"));
        if (const Node text = item.first(u"Text"))
            p.Description = text.text();
        if (!finishReservation(r, p))
            return false;
        addAmountsForAll(r);
    }
    return true;
}

// Gathers all trains of one vendor in a single reservation, each train as its own provider. The
// other item kinds in these routines open a new reservation for every item, which is why this one
// does not go through finishReservation.
bool TParsePNRFuncs::parseRail()
{
    for (const Node item : items(u"Rail")) {
        const QString code = attr(item.first(u"Vendor"), u"Code");
        TPnrReservation *r = nullptr;
        for (TPnrReservation &existing : m_rescard->Reservations) {
            if (existing.ResType == 6 && existing.VendorCode == code) {
                r = &existing;
                break;
            }
        }
        // Has to be noted now, because r is set in either case afterwards and no longer tells
        // whether the reservation is new.
        const bool reused = r != nullptr;
        TPnrProvider *p = nullptr;
        if (reused) {
            p = &r->Providers.add();
            // A provider added to an existing reservation does not come from newReservation, so
            // its type must be set here.
            p->ProviderType = 6;
        } else {
            r = &newReservation(6, code);
            p = &r->Providers.at(0);
        }
        r->VendorCode = code;
        r->IssuedThroughARC = QStringLiteral("N");
        // In a shared reservation the later train replaces the status and number of passengers of
        // the earlier one. The confirmation number changes only when the item has one.
        if (const Node confirmation = item.first(u"ConfirmationNumber"))
            r->ConfirmationNumber = confirmation.text();
        setStatus(*r, attr(item, u"Status"));
        // Takes the status that setStatus has just stored and must therefore follow it; the other
        // kinds keep the document's code here.
        r->BookingStatus = r->Status;
        r->NoOfPax = SafeStrToInt(attr(item, u"NumberInParty"));

        p->ServiceProviderCode = code;
        for (const Node text : item.select(u"ServiceInformation/Text"))
            AddRemark(p->InvoiceRemarks, text.text());
        for (const Node text : item.select(u"Text"))
            AddRemark(p->InvoiceRemarks, text.text());
        p->FlightNo = attr(item.first(u"Train"), u"Number");
        const Node origin = item.first(u"OriginLocation");
        const Node destination = item.first(u"DestinationLocation");
        p->DepCityCode = attr(origin, u"LocationCode");
        if (const Node n = origin.first(u"LocationName"))
            p->DepCityName = LetterCase::Capitalized(n.text());
        if (const Node n = origin.first(u"DepartureTime"))
            p->StartTime = ParseItinTime(n.text());
        if (const Node n = origin.first(u"Point"))
            p->CheckInTerminal = n.text();
        p->ArrCityCode = attr(destination, u"LocationCode");
        if (const Node n = destination.first(u"LocationName"))
            p->ArrCityName = LetterCase::Capitalized(n.text());
        if (const Node n = destination.first(u"ArrivalTime"))
            p->EndTime = ParseItinTime(n.text());
        if (const Node n = destination.first(u"Point"))
            p->CheckOutTerminal = n.text();
        if (const Node n = item.first(u"SpaceReserved"))
            p->Misc = n.text();
        // Dates are set only for an item with an arrival date element; otherwise the provider's
        // dates are left as they were.
        if (const Node arrival = destination.first(u"ArrivalDate"))
            setProviderDates(attr(item, u"DayOfWeekInd"), origin.textOf(u"DepartureDate"), arrival.text(), *p);
        // A vendor's reservation is put to the hook once, with its first train. A reused one was
        // accepted then, as a refusal would have ended the parse.
        if (!reused && !hooks().CanAddReservation(*r, p))
            return false;
        // One entry per traveller, but never more than the passengers known and never a negative
        // number: a party of 5 with 2 passengers gives 2, a party of -1 gives 0. The entries carry
        // no name numbers.
        const qsizetype travelling = std::min<qsizetype>(qMax(r->NoOfPax, 0), m_rescard->Passengers.count());
        for (qsizetype i = 0; i < travelling; ++i)
            p->ARPassengers.add();
        TeskarWs::AddProviderSegment(*p);
        addAmountsForAll(*r);
    }
    return true;
}

// Creates one reservation per tour. Most values stand in TourDetails, where the vendor is an
// attribute and not an element of its own, while status, party size and departure belong to the
// item.
bool TParsePNRFuncs::parseTours()
{
    for (const Node item : items(u"Tour")) {
        const Node details = item.first(u"TourDetails");
        const QString code = attr(details, u"Vendor");
        TPnrReservation &r = newReservation(7, code);
        TPnrProvider &p = r.Providers.at(0);
        const QString status = attr(item, u"Status");
        r.BookingStatus = status;
        // Each confirmation number overwrites the one before, so the last in the document is kept.
        for (const Node confirmation : details.select(u"ConfirmationNumber"))
            r.ConfirmationNumber = confirmation.text();
        setStatus(r, status);
        if (const Node duration = details.first(u"Duration"))
            r.Duration = SafeStrToInt(attr(duration, u"NumDays"));
        r.NoOfPax = SafeStrToInt(attr(item, u"NumberInParty"));
        if (const Node price = details.first(u"Price"))
            r.TotalBase = DigitsToCents(attr(price, u"Amount"));
        p.ServiceProviderCode = code;
        // Only a departure is read for a tour, so the end date is passed as an empty text.
        setProviderDates(attr(item, u"DayOfWeekInd"), attr(item, u"DepartureDateTime"), QString(), p);
        // The order of the paths is the order of the remark lines: meals, options, service
        // information, then free text. A path without elements adds no line.
        for (const char *path : {"Meals", "Options", "ServiceInformation/Text", "Text"}) {
            for (const Node text : details.select(QString::fromLatin1(path)))
                AddRemark(p.InvoiceRemarks, text.text());
        }
        p.Category = attr(details, u"Name");
        if (!finishReservation(r, p))
            return false;
        addAmountsForAll(r);
    }
    return true;
}

// Creates one reservation per transportation item and gives every passenger an amount. No price is
// read, and the two places are kept as codes without asking the hook for their names.
bool TParsePNRFuncs::parseAirTaxis()
{
    for (const Node item : items(u"AirTaxi")) {
        const QString code = attr(item.first(u"Vendor"), u"Code");
        TPnrReservation &r = newReservation(9, code);
        TPnrProvider &p = r.Providers.at(0);
        const QString status = attr(item, u"Status");
        r.BookingStatus = status;
        setStatus(r, status);
        r.NoOfPax = SafeStrToInt(attr(item, u"NumberInParty"));
        for (const Node text : item.select(u"Text"))
            AddRemark(p.InvoiceRemarks, text.text());
        p.ServiceProviderCode = code;
        // As for tours, there is only a departure, and the end date is passed as an empty text.
        setProviderDates(attr(item, u"DayOfWeekInd"), attr(item, u"DepartureDateTime"), QString(), p);
        p.DepCityCode = attr(item.first(u"OriginLocation"), u"LocationCode");
        p.ArrCityCode = attr(item.first(u"DestinationLocation"), u"LocationCode");
        if (!finishReservation(r, p))
            return false;
        addAmountsForAll(r);
    }
    return true;
}
