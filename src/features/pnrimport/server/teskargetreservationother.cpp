// The segments of a GetReservationRS document that are no flights: hotel,
// car, rail, cruise, tour, insurance and transportation.
#include "features/pnrimport/server/teskargetreservationreaders.h"
#include "features/pnrimport/server/teskarxmlvalues.h"
#include "data/worddate.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <QCoreApplication>
#include <QStringList>

using namespace TeskarXml;
using namespace TeskarXmlValues;

// ---------------------------------------------------------------------------
// Hotel

void HotelReader::ParseReservationPassengers(Node, TPnrProvider &provider)
{
    // Links the one passenger whose name the room is reserved under, where cruises, tours,
    // insurance and transportation link all of them.
    AssociateOnePassenger(provider, Text(GeneralNode, u"GuestCounts/ReserveUnderName"));
}

// Joins the chain code and the property's own code without a separator, so "XX" and "0123" give
// "XX0123". When one of them is missing, the other stands alone.
QString HotelReader::GetVendorCode()
{
    return Text(GeneralNode, u"ChainCode") + Text(GeneralNode, u"HotelCode");
}

QString HotelReader::GetConfirmationNumber()
{
    return Text(First(Segment, u"Hotel/AdditionalInformation"), u"ConfirmationNumber");
}

// Sets the length of stay first, because the base amount and a commission per night are both
// multiplied by it. Needs Reservation and GeneralNode to be set.
void HotelReader::SetReservationFareTaxesCommission()
{
    TPnrReservation &r = *Reservation;
    r.Duration = StrToIntOrZero(Text(GeneralNode, u"TimeSpanDuration"));
    // With a total pricing block the base is worked back from the total for the whole stay: a
    // total of 500 with tax 60 and surcharge 20 leaves a base of 420. The tax has to be stored
    // before the subtraction that uses it.
    if (const Node pricing = First(GeneralNode, u"HotelTotalPricing")) {
        r.TotalTax = DigitsAmount(Attribute(First(pricing, u"TotalTax"), QStringLiteral("Amount")));
        r.TotalBase = DigitsAmount(Attribute(First(pricing, u"ApproximateTotal"), QStringLiteral("AmountAndCurrency"))) -
                      r.TotalTax - DigitsAmount(Attribute(First(pricing, u"TotalSurcharge"), QStringLiteral("Amount")));
    } else {
        // Without that block the room rate counts as the price of one night, so 100 for three
        // nights gives 300. A duration of 0 or 1 leaves the single rate as it is, and no tax is
        // set here.
        r.TotalBase = DigitsAmount(Text(GeneralNode, u"RoomRates/AmountBeforeTax"));
        if (r.Duration > 1)
            r.TotalBase *= r.Duration;
    }
    const Node commission = First(Segment, u"Hotel/AdditionalInformation/Commission");
    // Without a commission element, whatever commission the reservation already holds stays
    // untouched.
    if (!commission)
        return;
    // The indicator NC sets amount and rate to zero, and the return keeps a PerNight text from
    // replacing them.
    if (Text(commission, u"Indicator") == u"NC") {
        r.SetCommissionAmountAndRate(0, 0);
        return;
    }
    // The ending decides the meaning. "10 PCT" is a rate: the last four characters are cut and
    // "10" is converted, with the amount left at 0. Any other text is an amount for each night, so
    // 15 over three nights gives 45, with the rate left at 0. An empty text changes nothing.
    const QString perNight = Text(commission, u"PerNight");
    if (perNight.endsWith(QStringLiteral(" PCT")))
        r.SetCommissionAmountAndRate(0, int(CentsFromText(perNight.chopped(4))));
    else if (!perNight.isEmpty())
        r.SetCommissionAmountAndRate(DigitsAmount(perNight) * r.Duration, 0);
}

// Fills in what is special to hotels after the base class has done the shared part. The base call
// must come first, since everything below writes to Reservation and its first provider.
void HotelReader::ParseReservation()
{
    SegmentReader::ParseReservation();
    TPnrReservation &r = *Reservation;
    TPnrProvider &p = r.Providers.at(0);
    // The chain code is kept apart here because GetVendorCode merges it with the hotel code.
    r.VendorChainCode = Text(GeneralNode, u"ChainCode");
    r.VendorName = ProperCaseName(Text(GeneralNode, u"HotelName"));
    r.NoOfPax = StrToIntOrZero(Attribute(GeneralNode, QStringLiteral("NumberInParty")));
    r.NoOfUnits = StrToIntOrZero(Text(GeneralNode, u"RoomType/NumberOfUnits"));
    r.ChargedAs = QStringLiteral("2");
    p.ServiceProviderName = r.VendorName;
    p.ServiceProviderCode = r.VendorCode;
    if (const Node info = First(Segment, u"Hotel/AdditionalInformation")) {
        // Uses at most two address lines: the first as it stands apart from its casing, the second
        // through ParseAddressLine2. Further lines are ignored, and the size checks keep at()
        // within the list.
        const QList<Node> lines = Select(info, u"Address/AddressLine");
        if (!lines.isEmpty())
            p.AddrLine1 = ProperCaseName(lines.at(0).text().toString());
        if (lines.size() >= 2)
            p.ParseAddressLine2(lines.at(1).text().toString());
        p.AddrCity = Text(info, u"Address/City");
        p.AddrState = Text(info, u"Address/State");
        p.AddrZip = Text(info, u"Address/ZipCode");
        p.AddrCountry = Text(info, u"Address/CountryCode");
        p.Phone = Text(info, u"ContactNumbers/PhoneNumber");
        p.Fax = Text(info, u"ContactNumbers/FaxNumber");
    }
    // Adds a labelled invoice remark only when the element has text, so that no label appears
    // without a value.
    const auto line = [&](const char *prefix, QStringView path) {
        const QString value = Text(GeneralNode, path);
        if (!value.isEmpty())
            AppendLine(p.InvoiceRemarks, value, QString::fromLatin1(prefix));
    };
    line("Crib Count: ", u"GuestCounts/CribCount");
    line("Extra Guest Count: ", u"GuestCounts/ExtraGuestCount");
    line("Roll Away Count: ", u"GuestCounts/RollAwayCount");
    line("Special Prefs: ", u"SpecialPrefs/Text");
    AddSegmentRemark(p, Attribute(Segment, QStringLiteral("sequence")));
    // The rate description is looked for in the Hotel product details first. The Lodging rate plan
    // texts are read only when that finds no elements, so the two sources are never mixed.
    QList<Node> texts = Select(Segment, u"Product/ProductDetails/Hotel/RateDescription/TextLine");
    if (texts.isEmpty())
        texts = Select(Segment, u"Product/ProductDetails/Lodging/Rooms/Room/RatePlan/RatePlanDescription/Text");
    // A description already on the provider stays in front of the new texts, all joined by single
    // blanks: "Deluxe" with the texts "A" and "B" becomes "Deluxe A B". Empty parts are left out
    // so that they add no double blanks.
    QStringList words;
    if (!p.Description.isEmpty())
        words.append(p.Description);
    for (const Node text : texts) {
        if (!text.text().isEmpty())
            words.append(text.text().toString());
    }
    p.Description = words.join(u' ');
    p.SetHotelRoomType(Text(GeneralNode, u"RoomType/RoomTypeCode"));
    const Node policy = First(Segment, u"Product/ProductDetails/Hotel/HotelPolicy/CheckInCheckOutPolicy");
    p.StartTime = TimeFromText(Attribute(policy, QStringLiteral("CheckIn")));
    p.EndTime = TimeFromText(Attribute(policy, QStringLiteral("CheckOut")));
    SetProviderDates(Attribute(GeneralNode, QStringLiteral("DayOfWeekInd")), Text(GeneralNode, u"TimeSpanStart"),
                     Text(GeneralNode, u"TimeSpanEnd"), p, r, Context.year);
    // Comes last, when the provider already has its address, times, dates and description.
    PNRImportFuncs::AddProviderSegment(p);
}

// ---------------------------------------------------------------------------
// Car

QString CarReader::GetVendorCode()
{
    return Text(GeneralNode, u"VendorCode");
}

QString CarReader::GetConfirmationNumber()
{
    return Text(GeneralNode, u"ConfId");
}

// Settles the rental dates before the amounts, so that RentalRateToBase gets a provider whose
// dates are already set.
void CarReader::SetReservationFareTaxesCommission()
{
    TPnrReservation &r = *Reservation;
    TPnrProvider &p = r.Providers.at(0);
    SetProviderDates(Attribute(GeneralNode, QStringLiteral("DayOfWeekInd")), Text(GeneralNode, u"PickUpDateTime"),
                     Text(GeneralNode, u"ReturnDateTime"), p, r, Context.year);
    // The reservation takes over the provider's dates, so these lines must follow
    // SetProviderDates.
    r.StartDate = p.StartDate;
    r.EndDate = p.EndDate;
    // The approximate total is preferred, and TotalAndTaxFromText takes both total and tax from
    // it. Only when it is empty does the plain vehicle charge go through RentalRateToBase instead.
    QString rate = Text(GeneralNode, u"RentalRate/VehicleCharges/ApproximateTotalChargeAmount");
    if (!rate.isEmpty()) {
        TotalAndTaxFromText(rate, r);
    } else {
        rate = Text(GeneralNode, u"RentalRate/VehicleCharges/VehicleChargeAmount");
        RentalRateToBase(rate, r, p);
    }
    // The variable now holds whichever of the two texts was used, so the agent remark shows the
    // same text the amounts came from.
    if (!rate.isEmpty())
        AppendLine(r.AgentRemarks, rate,
                   QCoreApplication::translate("TeskarGetReservation", "Rate Information") + QStringLiteral(": "));
    if (const Node details = First(Segment, u"Product/ProductDetails")) {
        const QString amount = Text(details, u"Vehicle/VehicleResCore/Charge/Commission/Amount");
        const QString percent = Text(details, u"Vehicle/VehicleResCore/Charge/Commission/Percent");
        // One of the two values is enough to set the commission. When both are empty the call is
        // skipped, so a commission set earlier is not overwritten.
        if (!amount.isEmpty() || !percent.isEmpty())
            r.SetCommissionAmountAndRate(DigitsAmount(amount), int(DigitsAmount(percent)));
    }
}

void CarReader::ParseReservation()
{
    // Drops an accounting line linked by an earlier call, so that the base parse starts without
    // one.
    LinkedAccountingLine = {};
    SegmentReader::ParseReservation();
    TPnrReservation &r = *Reservation;
    TPnrProvider &p = r.Providers.at(0);
    p.ServiceProviderCode = r.VendorCode;
    if (const Node details = First(Segment, u"Product/ProductDetails")) {
        r.VendorName = ProperCaseName(Text(details, u"Vehicle/VehicleVendorAvail/Vendor/CompanyShortName"));
        p.ServiceProviderName = r.VendorName;
    }
    r.NoOfUnits = StrToIntOrZero(Text(GeneralNode, u"PricedEquipment/Quantity"));
    AppendLine(p.InvoiceRemarks, Text(GeneralNode, u"VehSegmentInfo/InvoiceRemarks/Text"));
    // The double slash finds Remarks elements at any depth below VehSegmentInfo, while the line
    // before takes only the direct InvoiceRemarks child.
    AppendLine(p.InvoiceRemarks, Text(GeneralNode, u"VehSegmentInfo//Remarks/Text"));
    AddSegmentRemark(p, Attribute(Segment, QStringLiteral("sequence")));
    PNRImportFuncs::SetCarTypeTexts(Text(GeneralNode, u"PricedEquipment/EquipType"), p);
    // The pick-up and return texts are read twice: here for the time of day, and in
    // SetReservationFareTaxesCommission for the dates.
    p.StartTime = TimeFromText(Text(GeneralNode, u"PickUpDateTime"));
    p.EndTime = TimeFromText(Text(GeneralNode, u"ReturnDateTime"));
    p.DepCityCode = Text(GeneralNode, u"PickUpLocation/LocationCode");
    p.DepCityName = ProperCaseName(Text(GeneralNode, u"PickUpLocation/LocationName"));
    p.ArrCityCode = Text(GeneralNode, u"ReturnLocation/LocationCode");
    // The return location is described by its code alone, and any name the provider already had is
    // removed.
    p.ArrCityName.clear();
    p.Phone = Text(GeneralNode, u"Customer/Phone");
    PNRImportFuncs::AddProviderSegment(p);
}

// ---------------------------------------------------------------------------
// Rail

namespace {

/// A station code of three letters, or else the station's name.
void setStation(Node location, QString &code, QString &name)
{
    const QString value = Attribute(location, QStringLiteral("LocationCode"));
    // Only the length is tested. "NYP" goes to the code and "NEW YORK" to the name, and the other
    // output keeps its former value.
    if (value.size() == 3)
        code = value;
    else
        name = ProperCaseName(value);
}

} // namespace

// Does not call the base ParseReservation. It finds or creates the reservation itself, because
// segments of one vendor share a reservation and each adds a provider to it.
void RailReader::ParseReservation()
{
    const Node general = First(Segment, u"General");
    if (!general)
        return;
    const Node line = First(general, u"Line");
    const QString type = Attribute(line, QStringLiteral("Type"));
    // Skips a line only when it states a type other than RAL. A line without the attribute is
    // still read as rail.
    if (line.hasAttribute(u"Type") && type != u"RAL")
        return;
    const QString vendor = Attribute(First(general, u"Vendor"), QStringLiteral("Code"));
    TPnrReservation *r = nullptr;
    // Looks for a rail reservation of the same vendor. Two segments of vendor A and one of vendor
    // B end as two reservations, with two providers and one.
    for (TPnrReservation &existing : Context.rescard.Reservations) {
        if (existing.ResType == 6 && existing.VendorCode == vendor) {
            r = &existing;
            break;
        }
    }
    // Confirmation number and booking status come from the segment that creates the reservation.
    // Later segments of the same vendor leave them as they are.
    if (!r) {
        r = &NewReservation();
        r->VendorCode = vendor;
        if (const Node confirmation = First(general, u"ConfirmationNumber"))
            r->ConfirmationNumber = confirmation.text().toString();
        r->BookingStatus = Attribute(line, QStringLiteral("Status"));
        SetReservationStatus(r->BookingStatus, *r);
    }
    Reservation = r;
    TPnrProvider &p = r->Providers.add();
    p.ProviderType = 6;
    p.ServiceProviderCode = r->VendorCode;
    AppendLine(p.InvoiceRemarks, Text(general, u"ServiceInformation"));
    p.FlightNo = Text(general, u"ShipOrVehicleName");
    const Node origin = First(general, u"OriginLocation");
    const Node destination = First(general, u"DestinationLocation");
    setStation(origin, p.DepCityCode, p.DepCityName);
    p.StartTime = TimeFromText(Text(general, u"DateTime"));
    p.CheckInTerminal = Attribute(origin, QStringLiteral("Point"));
    setStation(destination, p.ArrCityCode, p.ArrCityName);
    p.EndTime = TimeFromText(Text(general, u"ArrivalDateTime"));
    p.CheckOutTerminal = Attribute(destination, QStringLiteral("Point"));
    p.Misc = Text(general, u"SpaceReserved");
    SetProviderDates(Attribute(general, QStringLiteral("DayOfWeekInd")), Text(general, u"DateTime"),
                     Text(general, u"ArrivalDateTime"), p, *r, Context.year);
    // Without accounting lines every passenger travels and the head count is the one stated in the
    // segment. Otherwise the lines decide who travels, and the count must wait until ApplyLines
    // has added the passengers.
    if (Context.accountingLineList.isEmpty()) {
        AddAllProviderPassengers(p);
        r->NoOfPax = StrToIntOrZero(Text(general, u"NumberInParty"));
    } else {
        ApplyLines(*r, p, general);
        r->NoOfPax = CountDistinctPassengers(r);
    }
    PNRImportFuncs::AddProviderSegment(p);
}

// Spreads the accounting lines with this segment's link code over the passengers. ONE and PER
// lines belong to the one passenger they name, and ALL lines to the whole party. Lines with
// another fare application are ignored.
void RailReader::ApplyLines(TPnrReservation &r, TPnrProvider &p, Node general)
{
    const QString linkCode = Text(general, u"LinkCode");
    for (const Node line : Context.accountingLineList) {
        if (Text(line, u"LinkCode") != linkCode)
            continue;
        const QString fa = Text(line, u"FareApplication");
        const QString doc = Text(line, u"DocumentNumber");
        const LineAmounts l = LineAmounts::Read(line, Context.settings);
        if (fa == u"ONE" || fa == u"PER") {
            // The first number is the one of the first name, the second the one of the last name.
            // The helpers below take them in differing order, so watch the arguments when changing
            // a call.
            const auto [a, b] = SplitNameNumber(AccountingNameNumber(Text(line, u"PassengerName")));
            const TPnrPassenger *passenger = PassengerByNumbers(a, b);
            if (!passenger)
                continue;
            AddProviderPassenger(p, b, QString(), FindSeatNumber(general, b, a), a);
            TPnrResPassengerAmount *found = nullptr;
            for (TPnrResPassengerAmount &amount : r.ResPassengerAmounts) {
                if (amount.LNameNo == b && amount.FNameNo == a) {
                    found = &amount;
                    break;
                }
            }
            // A passenger who already has a ticket gets a further entry, unless the line states
            // more than one conjuncted document. Ticket 100 followed by an ordinary line for
            // document 200 thus gives two entries.
            if (found && !found->TicketNo.isEmpty() &&
                StrToIntOrZero(Text(line, u"NumberOfConjunctedDocuments")) <= 1)
                found = nullptr;
            if (found) {
                // A differing document number is stored as the end of the ticket range and its
                // amounts are not added: ticket 100 with a conjuncted line for 101 gets 101 as its
                // end ticket. With the same number, the line's amounts are added to the entry.
                if (found->TicketNo != doc) {
                    found->EndTicketNo = doc;
                    continue;
                }
                AddLineToPassenger(r, *found, l);
                continue;
            }
            TPnrResPassengerAmount &added = r.ResPassengerAmounts.add();
            CopyPassengerIdentity(*passenger, added);
            added.TicketNo = doc;
            added.Base = l.BaseFare;
            added.Tax = l.TaxValue();
            added.Tax1 = l.Tax[0];
            added.Tax2 = l.Tax[1];
            added.Tax3 = l.Tax[2];
            added.Tax4 = l.Tax[3];
            added.ClientGST = l.GSTAmount;
            added.FromAC = true;
            if (l.HasCommission)
                added.SetCommissionAmountAndRate(l.CommissionAmount, l.CommissionPercentage);
            // The commission total takes the value the entry holds after
            // SetCommissionAmountAndRate, so the setter has to run first. A line without
            // commission adds 0.
            AddToTotals(r, added.Base, added.Tax, {added.Tax1, added.Tax2, added.Tax3, added.Tax4},
                        added.ClientGST, l.HasCommission ? added.Comm : 0);
        } else if (fa == u"ALL") {
            // Lines for the whole party are matched by document number, not by passenger. A
            // repeated document adds its amounts to the first entry that carries it.
            TPnrResPassengerAmount *found = nullptr;
            for (TPnrResPassengerAmount &amount : r.ResPassengerAmounts) {
                if (amount.TicketNo == doc) {
                    found = &amount;
                    break;
                }
            }
            if (found) {
                found->Base += l.BaseFare;
                found->Tax += l.TaxValue();
                found->Tax1 += l.Tax[0];
                found->Tax2 += l.Tax[1];
                found->Tax3 += l.Tax[2];
                found->Tax4 += l.Tax[3];
                found->SetCommissionAmountAndRate(found->Comm + l.CommissionAmount, l.CommissionPercentage);
                found->ClientGST += l.GSTAmount;
                AddToTotals(r, l.BaseFare, l.TaxValue(), l.Tax, l.GSTAmount, l.CommissionAmount);
                continue;
            }
            // Must be read before the loop, which itself adds entries. Tested inside, it would
            // turn false after the first passenger and the others would not be linked to the
            // provider.
            const bool none = r.ResPassengerAmounts.isEmpty();
            bool first = true;
            for (const TPnrPassenger &passenger : Context.rescard.Passengers) {
                if (none)
                    AddProviderPassenger(p, passenger.LNameNo, QString(),
                                         FindSeatNumber(general, passenger.LNameNo, passenger.FNameNo),
                                         passenger.FNameNo);
                TPnrResPassengerAmount &added = r.ResPassengerAmounts.add();
                CopyPassengerIdentity(passenger, added);
                added.TicketNo = doc;
                // The first passenger carries the full amounts and the others get entries with the
                // ticket number only. A base of 300 for three people is stored as 300, 0 and 0, so
                // the entries add up to 300 and not 900.
                if (first) {
                    added.Base = l.BaseFare;
                    added.Tax = l.TaxValue();
                    added.Tax1 = l.Tax[0];
                    added.Tax2 = l.Tax[1];
                    added.Tax3 = l.Tax[2];
                    added.Tax4 = l.Tax[3];
                    if (l.HasCommission)
                        added.SetCommissionAmountAndRate(l.CommissionAmount, l.CommissionPercentage);
                    added.ClientGST = l.GSTAmount;
                    first = false;
                }
            }
            AddToTotals(r, l.BaseFare, l.TaxAmount, l.Tax, l.GSTAmount, l.CommissionAmount);
        }
    }
}

// ---------------------------------------------------------------------------
// Cruise and tour

void SegmentsReader::ParseReservationPassengers(Node, TPnrProvider &provider)
{
    AssociateAllPassengers(provider);
}

namespace {

// A name equal to the code is left alone, so that a bare code such as "MIA" is not recased as if
// it were a place name.
void setCity(Node location, QString &code, QString &name)
{
    code = Attribute(location, QStringLiteral("LocationCode"));
    name = Attribute(location, QStringLiteral("Point"));
    if (name != code)
        name = NormalizeName(name);
}

} // namespace

// Adds the single itinerary segment of a cruise or tour to the provider that the base parse left
// in the reservation.
void SegmentsReader::ParseReservation()
{
    SegmentReader::ParseReservation();
    const Node origin = First(GeneralNode, u"OriginLocation");
    const QString departure = Text(GeneralNode, u"DateTime");
    // Either an origin code or a departure text is enough for a segment. With neither, the
    // reservation stays without one, and the cruise and tour readers still fill in their own
    // fields afterwards.
    if (Attribute(origin, QStringLiteral("LocationCode")).isEmpty() && departure.isEmpty())
        return;
    TPnrSegment &s = Reservation->Providers.at(0).Segments.add();
    s.SegmentNo = 1;
    s.StartDateTime = DateTimeFromText(departure, Context.year);
    setCity(origin, s.StartCityCode, s.StartCityName);
    s.EndDateTime = DateTimeFromText(Text(GeneralNode, u"ArrivalDateTime"), Context.year);
    setCity(First(GeneralNode, u"DestinationLocation"), s.EndCityCode, s.EndCityName);
}

void CruiseReader::ParseReservation()
{
    LinkedAccountingLine = {};
    SegmentsReader::ParseReservation();
    TPnrProvider &p = Reservation->Providers.at(0);
    p.ServiceProviderName = NormalizeName(Text(GeneralNode, u"ShipOrVehicleName"));
    p.CabinRoom = NormalizeName(Text(GeneralNode, u"SpaceReserved"));
    p.Dining = NormalizeName(Text(GeneralNode, u"ServiceInformation"));
    // Cleared after the parent's parse, so that no description set there remains. The ship, cabin
    // and dining texts have fields of their own.
    p.Description.clear();
}

void TourReader::SetReservationFareTaxesCommission()
{
    Reservation->TotalBase = DigitsAmount(Text(GeneralNode, u"Tour/Price"));
}

void TourReader::ParseReservation()
{
    LinkedAccountingLine = {};
    SegmentsReader::ParseReservation();
    Reservation->Duration = StrToIntOrZero(Text(GeneralNode, u"Tour/NumberOfNights"));
    TPnrProvider &p = Reservation->Providers.at(0);
    // Assigned rather than appended: the segment's own text replaces invoice remarks from the base
    // parse, even when it is empty. The agent remarks below are treated the same way.
    p.InvoiceRemarks = Text(GeneralNode, u"ServiceInformation");
    p.Category = Text(GeneralNode, u"Tour/Name");
    p.Description.clear();
    p.AgentRemarks = Text(GeneralNode, u"Text");
}

// ---------------------------------------------------------------------------
// Insurance and transportation

void InsuranceReader::ParseReservationPassengers(Node, TPnrProvider &provider)
{
    AssociateAllPassengers(provider);
}

namespace {

// Turns a day count in which 1 stands for 1 January 1980 into a date, so 32 gives 1 February 1980.
// A count of 0 means no date and gives an invalid QDate, which the caller tests for.
QDate typedDate(const QString &text)
{
    const quint16 day = TextToWordDate(text, 0);
    return day == 0 ? QDate() : QDate(1980, 1, 1).addDays(day - 1);
}

} // namespace

void InsuranceReader::ParseReservation()
{
    SegmentReader::ParseReservation();
    // Set before the early return, so that the head count is stored even when the segment has no
    // text.
    Reservation->NoOfPax = StrToIntOrZero(Text(GeneralNode, u"NumberInParty"));
    const QString text = Text(GeneralNode, u"Text");
    if (text.isEmpty())
        return;
    TPnrProvider &p = Reservation->Providers.at(0);
    bool start = false;
    bool end = false;
    // Slashes count as blanks, so "PD-x/LD-y" gives the items "PD-x" and "LD-y". The copy is
    // needed because replace() changes the string it is called on.
    for (const QString &item : QString(text).replace(u'/', u' ').split(u' ', Qt::SkipEmptyParts)) {
        if (!start && item.startsWith(QStringLiteral("PD-"))) {
            // The flag is set before the date is checked, so only the first PD- item counts. If
            // its date can't be read, the start date stays as it was and later PD- items are
            // ignored. LD- items set the end date by the same rule.
            start = true;
            if (const QDate d = typedDate(item.mid(3)); d.isValid())
                p.StartDate = d;
        } else if (!end && item.startsWith(QStringLiteral("LD-"))) {
            end = true;
            if (const QDate d = typedDate(item.mid(3)); d.isValid())
                p.EndDate = d;
        }
    }
}

void TransportationReader::ParseReservationPassengers(Node, TPnrProvider &provider)
{
    AssociateAllPassengers(provider);
}

// Replaces the description and invoice remarks left by the base parse, then sets the places and
// dates from the general node.
void TransportationReader::ParseReservation()
{
    SegmentReader::ParseReservation();
    TPnrProvider &p = Reservation->Providers.at(0);
    p.Description.clear();
    p.InvoiceRemarks = Text(GeneralNode, u"Text");
    p.DepCityCode = Attribute(First(GeneralNode, u"OriginLocation"), QStringLiteral("LocationCode"));
    p.ArrCityCode = Attribute(First(GeneralNode, u"DestinationLocation"), QStringLiteral("LocationCode"));
    // Without a valid end date the journey ends when it starts. Date and time are copied together,
    // before SetProviderDates works on the provider with the segment's own texts.
    if (!p.EndDate.isValid()) {
        p.EndDate = p.StartDate;
        p.EndTime = p.StartTime;
    }
    SetProviderDates(Attribute(GeneralNode, QStringLiteral("DayOfWeekInd")), Text(GeneralNode, u"DateTime"),
                     Text(GeneralNode, u"ArrivalDateTime"), p, *Reservation, Context.year);
}
