/*
 * Checks what the parser makes of a reservation document, from a full fixture compared with a
 * stored dump down to single rules for rates, addresses, names, tickets and fees. The smaller
 * tests build XML fragments with the helpers below, wrap them through the shared fixture functions
 * and inspect the resulting card. Expected amounts are whole numbers in hundredths, so 100.00 in a
 * document is 10000 in the card.
 */
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include "teskarwsfixture.h"

#include <gtest/gtest.h>

namespace {

// Times, status and the ORD destination are the same for all flights, so tests vary only the
// carrier, number, origin and segment. The placeholders are numbered by argument, not by place in
// the text, and the flight number fills two attributes. Extra XML goes inside the FlightSegment
// element.
QString flight(const QString &airline, const QString &number, const QString &origin, const QString &segment,
               const QString &extra = {})
{
    return QStringLiteral("<Item><FlightSegment SegmentNumber=\"%4\" FlightNumber=\"%2\" NumberInParty=\"1\" "
                          "Status=\"HK\" DepartureDateTime=\"2027-05-14T10:30\" ArrivalDateTime=\"2027-05-14T13:00\" "
                          "ResBookDesigCode=\"Y\"><MarketingAirline Code=\"%1\" FlightNumber=\"%2\"/>"
                          "<OriginLocation LocationCode=\"%3\"/><DestinationLocation LocationCode=\"ORD\"/>%5"
                          "</FlightSegment></Item>")
        .arg(airline, number, origin, segment, extra);
}

// Each line belongs to name number 1.1, which is the one passenger teskarWsDocument supplies by
// default; a document with other people needs a matching number. Further elements passed in the
// last argument become children of AccountingInfo.
QString accountingLine(const QString &airline, const QString &ticket, const QString &application,
                       const QString &base, const QString &tax, const QString &taxCode = QStringLiteral("US"),
                       const QString &more = {})
{
    return QStringLiteral("<AccountingInfo><Airline Code=\"%1\"/><DocumentInfo><Document Number=\"%2\"/></DocumentInfo>"
                          "<FareApplication>%3</FareApplication><BaseFare Amount=\"%4\"/><Taxes><Tax Amount=\"%5\" "
                          "TaxCode=\"%6\"/></Taxes><PersonName NameNumber=\"1.1\">DOE JOHN</PersonName>%7"
                          "</AccountingInfo>")
        .arg(airline, ticket, application, base, tax, taxCode, more);
}

/// Stops the parse at the first reservation it is asked about.
class StopAtFirst : public TeskarWsHooks
{
public:
    // Refusing does not take the reservation back out of the card; the test using this hook finds
    // it still there.
    bool CanAddReservation(TPnrReservation &, TPnrProvider *) override { return false; }
};

} // namespace

TEST(TParsePNRFuncs, a_whole_itinerary_reads_to_its_golden_dump)
{
    const TPnrRescard rescard = readTeskarWs(teskarWsFixture(QStringLiteral("teskar_ws_itinerary.xml")));
    // The dump is compared as exact text, so any change in element order or formatting fails here.
    // Trimming keeps a final line break in the stored file from counting as a difference.
    const QString golden = teskarWsFixture(QStringLiteral("teskar_ws_itinerary.golden.xml")).trimmed();
    // A missing golden file reads as empty text, and this reports it as such before the
    // comparison.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(rescard.ToTidewireXml(), golden);
}

// Reads the same document as the golden test, but a failure here names the field that changed
// instead of showing two long dumps.
TEST(TParsePNRFuncs, a_whole_itinerary_keeps_its_kinds_names_and_remarks)
{
    const TPnrRescard r = readTeskarWs(teskarWsFixture(QStringLiteral("teskar_ws_itinerary.xml")));
    EXPECT_EQ(r.RecordLocator, QStringLiteral("WSLOC1"));
    ASSERT_EQ(r.Passengers.count(), 2);
    EXPECT_EQ(r.Passengers.at(0).LastName, QStringLiteral("Smith IV"));
    EXPECT_EQ(r.Passengers.at(0).FirstName, QStringLiteral("John"));
    EXPECT_EQ(r.Passengers.at(1).PassType, QStringLiteral("Infant"));
    // The kinds are compared as one list, which fixes both their number and their order. The
    // indexes used further down rely on it: 2 is the hotel, 3 the car, 4 the cruise and 7 the
    // shared rail reservation.
    QList<int> kinds;
    for (const TPnrReservation &res : r.Reservations)
        kinds.append(res.ResType);
    // Two AA flights in one reservation, B6 in its own; OTH adds nothing; both rail items share one reservation.
    EXPECT_EQ(kinds, (QList<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 9}));
    const TPnrReservation &aa = r.Reservations.at(0);
    ASSERT_EQ(aa.Providers.count(), 2);
    EXPECT_EQ(aa.VendorName, QStringLiteral("American Airlines"));
    EXPECT_EQ(aa.Providers.at(1).ServiceProviderName, QStringLiteral("American Airlines"));
    EXPECT_EQ(aa.Providers.at(0).InvoiceRemarks, QStringLiteral("stl: REMARK KEPT"));
    EXPECT_EQ(aa.Providers.at(0).ConnectFlight, QStringLiteral("N"));
    EXPECT_EQ(aa.Providers.at(1).ConnectFlight, QStringLiteral("Y"));
    EXPECT_EQ(aa.Providers.at(0).FlightLength, QStringLiteral("05:30"));
    EXPECT_EQ(aa.Providers.at(0).AirLocator, QStringLiteral("ABC123"));
    EXPECT_EQ(aa.Providers.at(0).MealService, QStringLiteral("Lunch Snack"));
    EXPECT_EQ(aa.Providers.at(0).Description, QStringLiteral("Flight Operated By AMERICAN EAGLE"));
    ASSERT_EQ(aa.Providers.at(0).ARPassengers.count(), 2);
    EXPECT_EQ(aa.Providers.at(0).ARPassengers.at(0).SeatNo, QStringLiteral("12A"));
    EXPECT_EQ(aa.Providers.at(0).ARPassengers.at(0).SeatType, QStringLiteral("Non-smoking. Window."));
    EXPECT_EQ(aa.Providers.at(0).ARPassengers.at(0).FareBasis, QStringLiteral("YOW"));
    // Each further flight of the carrier replaces the passengers' amounts: 400.00 and 55.20 of GST.
    ASSERT_EQ(aa.ResPassengerAmounts.count(), 2);
    // Two passengers at 400.00 make 800.00, and two at 55.20 make 110.40. Had the second flight
    // added to the amounts instead of replacing them, there would be four entries.
    EXPECT_EQ(aa.TotalBase, 80000);
    EXPECT_EQ(aa.TotalClientGST, 11040);
    EXPECT_EQ(aa.StartDate, QDate(2027, 5, 14));
    EXPECT_EQ(aa.EndDate, QDate(2027, 5, 20));

    const TPnrReservation &hotel = r.Reservations.at(2);
    // The reservation and its provider carry the same two parts in opposite order, so the two
    // codes cannot be exchanged.
    EXPECT_EQ(hotel.VendorCode, QStringLiteral("HI12345"));
    EXPECT_EQ(hotel.Providers.at(0).ServiceProviderCode, QStringLiteral("12345HI"));
    EXPECT_EQ(hotel.Duration, 3);
    EXPECT_EQ(hotel.ChargedAs, QStringLiteral("1"));
    // The backslashes are doubled, so the expected remark holds the visible characters of an
    // escape, not a real line break. Agent remarks differ in this: the car rate test expects a
    // true carriage return and line feed.
    EXPECT_EQ(hotel.InvoiceRemarks, QStringLiteral("A\\r\\nB"));
    EXPECT_EQ(hotel.TotalCommPercent, 1000);
    EXPECT_EQ(hotel.Providers.at(0).AddrCity, QStringLiteral("Miami"));
    EXPECT_EQ(hotel.Providers.at(0).AddrState, QStringLiteral("FL"));
    EXPECT_EQ(hotel.Providers.at(0).AddrZip, QStringLiteral("33101"));
    EXPECT_EQ(hotel.Providers.at(0).Category, QStringLiteral("Deluxe"));
    EXPECT_EQ(hotel.ResPassengerAmounts.count(), 1);

    const TPnrReservation &car = r.Reservations.at(3);
    EXPECT_EQ(car.TotalBase, 13500);
    EXPECT_EQ(car.TotalCommPercent, 1000);
    EXPECT_EQ(car.Providers.at(0).Description, QStringLiteral("Economy. Automatic transmission. With air conditioning."));
    EXPECT_EQ(car.ResPassengerAmounts.count(), 1);

    const TPnrReservation &cruise = r.Reservations.at(4);
    // A cruise leaves the dates of both the reservation and the provider unset; its sailing times
    // are found only in the segment.
    EXPECT_FALSE(cruise.StartDate.isValid());
    EXPECT_FALSE(cruise.Providers.at(0).StartDate.isValid());
    ASSERT_EQ(cruise.Providers.at(0).Segments.count(), 1);
    // QDateTime compares moments in time, so the expected value must state UTC. Without it the
    // result would depend on the time zone of the machine.
    EXPECT_EQ(cruise.Providers.at(0).Segments.at(0).StartDateTime, QDateTime(QDate(2027, 5, 22), QTime(16, 0), Qt::UTC));
    EXPECT_EQ(cruise.Providers.at(0).Segments.at(0).EndDateTime, QDateTime(QDate(2027, 5, 29), QTime(7, 0), Qt::UTC));

    const TPnrReservation &rail = r.Reservations.at(7);
    EXPECT_EQ(rail.Providers.count(), 2);
    // Rail amounts pile up per item, unlike those of the flights: two passengers on each of two
    // items give four entries, while each provider still lists two passengers.
    EXPECT_EQ(rail.ResPassengerAmounts.count(), 4);
    EXPECT_EQ(rail.Providers.at(0).ARPassengers.count(), 2);
    EXPECT_EQ(r.Reservations.at(8).ConfirmationNumber, QStringLiteral("T2"));
}

TEST(TParsePNRFuncs, an_itinerary_without_items_holds_its_locator_and_passengers)
{
    // The wrapper still contains an empty ReservationItems element, so this is the case of no
    // items, not of a missing list. The locator and the passenger come from the wrapper's own
    // defaults.
    const TPnrRescard r = readTeskarWs(teskarWsDocument({}));
    EXPECT_EQ(r.RecordLocator, QStringLiteral("LOC1"));
    EXPECT_EQ(r.Passengers.count(), 1);
    EXPECT_EQ(r.Reservations.count(), 0);
}

TEST(TParsePNRFuncs, documents_it_cannot_read_are_refused)
{
    TeskarWsSettings small = teskarWsSettings();
    // The wrapper alone is longer than 100 bytes, so even a document without items exceeds this
    // limit.
    small.MaxDocumentBytes = 100;
    const QString oversized = teskarWsDocument({});
    // The document declares an external entity and uses it inside the itinerary. It has to end in
    // an exception, not in a card holding the entity's content.
    const QString doctype =
        QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x><TravelItinerary>&e;</TravelItinerary></x>");
    struct Case
    {
        const char *what;
        QString text;
        TeskarWsSettings settings;
    };
    const Case cases[] = {
        {"oversized", oversized, small},
        {"doctype", doctype, teskarWsSettings()},
        {"no xml", QStringLiteral("not xml"), teskarWsSettings()},
        {"no itinerary", QStringLiteral("<a><b/></a>"), teskarWsSettings()},
        {"name number", teskarWsDocument({}, {}, QStringLiteral("<PersonName NameNumber=\"A.1\"/>")), teskarWsSettings()},
    };
    for (const Case &c : cases) {
        TPnrRescard rescard;
        // Any other exception type fails the check as well, so every kind of refusal must surface
        // as the platform's Exception. The card is new for each case, and the label tells which
        // one failed.
        EXPECT_THROW(TParsePNRFuncs(c.settings).ParseTeskarWebServicesXml(c.text, rescard), Exception) << c.what;
    }
}

TEST(TParsePNRFuncs, a_refusing_hook_ends_the_parse_keeping_what_was_read)
{
    StopAtFirst stop;
    TPnrRescard rescard;
    // The hotel after the flight shows that parsing really stops: if the hook's answer were
    // ignored, two reservations would be found below.
    const QString doc = teskarWsDocument(flight(QStringLiteral("AA"), QStringLiteral("1"), QStringLiteral("JFK"),
                                                QStringLiteral("1"))
                                         + QStringLiteral("<Item><Hotel Status=\"HK\"/></Item>"));
    // A stop asked for by the hook is reported by a false result, not by an exception, and the
    // card stays usable, including its dump.
    EXPECT_FALSE(TParsePNRFuncs(teskarWsSettings(), &stop).ParseTeskarWebServicesXml(doc, rescard));
    ASSERT_EQ(rescard.Reservations.count(), 1);
    EXPECT_EQ(rescard.Reservations.at(0).ResType, 0);
    EXPECT_TRUE(rescard.ToTidewireXml().contains(QStringLiteral("<RESTYPE>0</RESTYPE>")));
}

// A daily rate is multiplied by the days, with a same-day return counting as one: 45.00 over three
// days is 135.00, and over nine hours 45.00. A weekly rate is charged in full for a shorter hire,
// so five days cost 199.00. Ten days cost 284.20, which is a seventh of 199.00 cut to 28.42 and
// taken ten times.
TEST(TParsePNRFuncs, car_rates_by_plan)
{
    struct Case
    {
        const char *rate;
        const char *pickUp;
        const char *drop;
        qint64 total;
    };
    // The monthly rows fit a thirtieth of the rate per day: 900.00 gives 30.00, and 45 days make
    // 1350.00. There is no minimum of a full month, and fractions of a cent are dropped, so 15.15
    // for one day becomes 0.50. A currency prefix is skipped, WD is charged by the day (39.00
    // twice is 78.00), and a rate without a number gives zero.
    const Case cases[] = {
        {"45.00DY", "2027-05-14T09:00", "2027-05-17T09:00", 13500},
        {"45.00DY", "2027-05-14T09:00", "2027-05-14T18:00", 4500},
        {"199.00WY", "2027-05-14T09:00", "2027-05-24T09:00", 28420},
        {"199.00WY", "2027-05-14T09:00", "2027-05-19T09:00", 19900},
        {"900.00MY", "2027-05-01T09:00", "2027-06-15T09:00", 135000},
        {"15.15MY", "2027-05-01T09:00", "2027-05-02T09:00", 50},
        {"USD 120.00", "2027-05-14T09:00", "2027-05-15T09:00", 12000},
        {"USD WD", "2027-05-14T09:00", "2027-05-16T09:00", 0},
        {"USD39.00WD", "2027-05-14T09:00", "2027-05-16T09:00", 7800},
    };
    for (const Case &c : cases) {
        const QString item = QStringLiteral("<Item><Vehicle Status=\"HK\"><VehRentalCore PickUpDateTime=\"%1\" "
                                            "ReturnDateTime=\"%2\"/><VehVendorAvail><Vendor Code=\"ZE\"/><VehResCore>"
                                            "<VehicleCharges><VehicleCharge><Amount>%3</Amount></VehicleCharge>"
                                            "</VehicleCharges></VehResCore></VehVendorAvail></Vehicle></Item>")
                                 .arg(QLatin1String(c.pickUp), QLatin1String(c.drop), QLatin1String(c.rate));
        const TPnrRescard r = readTeskarWs(teskarWsDocument(item));
        ASSERT_EQ(r.Reservations.count(), 1);
        EXPECT_EQ(r.Reservations.at(0).TotalBase, c.total) << c.rate << " " << c.drop;
        // The rate text is kept in the remarks exactly as it came, even when no amount could be
        // read from it.
        EXPECT_TRUE(r.Reservations.at(0).AgentRemarks.endsWith(QStringLiteral("Rate Information: ") +
                                                               QLatin1String(c.rate) + QStringLiteral("\r\n")));
    }
}

// The words are assigned by position from the end, not by meaning: the last is the zip, the one
// before it the state, and the rest the city. That is why a trailing USA becomes the zip and 10001
// the state. With two words there is no state, and a single word is the city alone.
TEST(TParsePNRFuncs, hotel_address_line_two)
{
    struct Case
    {
        const char *line;
        const char *city;
        const char *state;
        const char *zip;
    };
    const Case cases[] = {
        {"MIAMI FL 33101", "Miami", "FL", "33101"},
        {"MIAMI, FL 33101", "Miami", "FL", "33101"},
        {"NEW YORK NY 10001 USA", "New York Ny", "10001", "USA"},
        {"LONDON", "London", "", ""},
        {"PARIS 75001", "Paris", "", "75001"},
        {"   ", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString item = QStringLiteral("<Item><Hotel Status=\"HK\"><BasicPropertyInfo HotelCode=\"1\" ChainCode=\"HI\">"
                                            "<Address><AddressLine>1 MAIN ST</AddressLine><AddressLine>%1</AddressLine>"
                                            "</Address></BasicPropertyInfo></Hotel></Item>")
                                 .arg(QLatin1String(c.line));
        const TPnrRescard r = readTeskarWs(teskarWsDocument(item));
        const TPnrProvider &p = r.Reservations.at(0).Providers.at(0);
        // Upper-case street and city text is turned into capitalised words, while state and zip
        // keep their case. A comma after the city is dropped.
        EXPECT_EQ(p.AddrLine1, QStringLiteral("1 Main St"));
        EXPECT_EQ(p.AddrCity, QLatin1String(c.city)) << c.line;
        EXPECT_EQ(p.AddrState, QLatin1String(c.state)) << c.line;
        EXPECT_EQ(p.AddrZip, QLatin1String(c.zip)) << c.line;
    }
}

TEST(TParsePNRFuncs, reserve_names_and_unknown_statuses)
{
    const QString people = QStringLiteral("<PersonName NameNumber=\"1.1\" PassengerType=\"ADT\"><GivenName>JOHN MR"
                                          "</GivenName><Surname>DOE</Surname></PersonName>");
    // The surname may come first with a slash or last with spaces, and a title may be absent or
    // differ from the passenger's MR. Each spelling must still end in exactly one passenger
    // amount.
    for (const char *name : {"DOE/JOHN MR", "JOHN DOE", "JOHN MRS DOE"}) {
        const QString item = QStringLiteral("<Item><Hotel Status=\"ZZ\"><Customer><ReserveUnderName>%1"
                                            "</ReserveUnderName></Customer></Hotel></Item>")
                                 .arg(QLatin1String(name));
        const TPnrRescard r = readTeskarWs(teskarWsDocument(item, {}, people));
        EXPECT_EQ(r.Reservations.at(0).ResPassengerAmounts.count(), 1) << name;
        // A status code the parser does not know becomes Quoted, and the code itself survives in
        // the remarks, trailing space included.
        EXPECT_EQ(r.Reservations.at(0).Status, QStringLiteral("Quoted"));
        EXPECT_EQ(r.Reservations.at(0).AgentRemarks, QStringLiteral("Status: ZZ "));
    }
}

TEST(TParsePNRFuncs, accounting_lines_carry_tickets_and_amounts)
{
    // Every block below starts from this one AA flight, so differences in the results come from
    // what is added to it.
    const QString two = flight(QStringLiteral("AA"), QStringLiteral("1"), QStringLiteral("JFK"), QStringLiteral("1"));
    // Accounting lines are passed as the extra content, which puts them after the ItineraryInfo
    // that holds the flight.
    const auto read = [&](const QString &lines) {
        return readTeskarWs(teskarWsDocument(two, lines));
    };
    {
        SCOPED_TRACE("two lines of one ticket add up");
        // The same ticket number merges the lines into one amount: 100.00 and 50.00 make 150.00,
        // and the taxes 10.00 and 5.00 make 15.00.
        const TPnrRescard r = read(accountingLine("AA", "0011", "ONE", "100.00", "10.00") +
                                   accountingLine("AA", "0011", "ONE", "50.00", "5.00"));
        const TPnrReservation &res = r.Reservations.at(0);
        ASSERT_EQ(res.ResPassengerAmounts.count(), 1);
        EXPECT_EQ(res.ResPassengerAmounts.at(0).Base, 15000);
        EXPECT_EQ(res.ResPassengerAmounts.at(0).Tax, 1500);
        EXPECT_EQ(res.TotalBase, 15000);
        EXPECT_EQ(res.TotalTax1, 1500);
        EXPECT_EQ(res.IssuedThroughARC, QStringLiteral("Y"));
    }
    {
        SCOPED_TRACE("a second ticket: conjunction 1 adds an amount, 2 only ends the first");
        const QString conjunction = QStringLiteral("<TicketingInfo><Ticketing ConjunctedCount=\"%1\"/></TicketingInfo>");
        const TPnrRescard single = read(accountingLine("AA", "0011", "ONE", "100.00", "0") +
                                        accountingLine("AA", "0012", "ONE", "100.00", "0", "US", conjunction.arg(1)));
        EXPECT_EQ(single.Reservations.at(0).ResPassengerAmounts.count(), 2);
        // With a count of 2 the second document continues the first ticket. Its number becomes the
        // end of the ticket range and its 100.00 is not counted again, so the total is 10000 and
        // not 20000.
        const TPnrRescard joined = read(accountingLine("AA", "0011", "ONE", "100.00", "0") +
                                        accountingLine("AA", "0012", "ONE", "100.00", "0", "US", conjunction.arg(2)));
        ASSERT_EQ(joined.Reservations.at(0).ResPassengerAmounts.count(), 1);
        EXPECT_EQ(joined.Reservations.at(0).ResPassengerAmounts.at(0).EndTicketNo, QStringLiteral("0012"));
        EXPECT_EQ(joined.Reservations.at(0).TotalBase, 10000);
    }
    {
        SCOPED_TRACE("with accounting lines the price quotes give no amounts and place no seats");
        // The quote prices the same flight and passenger at 400.00, against 100.00 in the
        // accounting line, so the amount found below shows which source was used.
        const QString quote = QStringLiteral(
            "<ItineraryInfo><ItineraryPricing><PriceQuote><PricedItinerary StatusCode=\"A\" ValidatingCarrier=\"AA\">"
            "<AirItineraryPricingInfo><ItinTotalFare><BaseFare Amount=\"400.00\"/></ItinTotalFare><PTC_FareBreakdown>"
            "<FlightSegment SegmentNumber=\"1\"><MarketingAirline Code=\"AA\" FlightNumber=\"1\"/>"
            "<OriginLocation LocationCode=\"JFK\"/></FlightSegment></PTC_FareBreakdown></AirItineraryPricingInfo>"
            "</PricedItinerary><PriceQuotePlus><PassengerInfo><PassengerData NameNumber=\"1.1\"/></PassengerInfo>"
            "</PriceQuotePlus></PriceQuote></ItineraryPricing></ItineraryInfo>");
        // The seat names an existing segment and passenger, so the empty passenger list checked
        // below is not caused by a failed match.
        const QString seat = QStringLiteral("<Item><Seats><Seat SegmentNumber=\"1\" NameNumber=\"1.1\" Number=\"9C\"/>"
                                            "</Seats></Item>");
        // The document's own ItineraryInfo holds the items; the price quote goes in a second one, read alike.
        const TPnrRescard r = readTeskarWs(teskarWsDocument(two + seat, quote + accountingLine("AA", "0011", "ONE",
                                                                                             "100.00", "0")));
        const TPnrReservation &res = r.Reservations.at(0);
        EXPECT_EQ(res.Providers.at(0).ARPassengers.count(), 0);
        ASSERT_EQ(res.ResPassengerAmounts.count(), 1);
        EXPECT_EQ(res.ResPassengerAmounts.at(0).Base, 10000);
    }
    {
        SCOPED_TRACE("ALL sets the totals, and the one passenger's amount");
        // ZZ is none of the configured tax codes. Such a tax is not lost: its 30.00 is counted in
        // the overall tax and in the first tax field.
        const TPnrRescard r = read(accountingLine("AA", "0011", "ALL", "300.00", "30.00", "ZZ"));
        const TPnrReservation &res = r.Reservations.at(0);
        EXPECT_EQ(res.TotalBase, 30000);
        EXPECT_EQ(res.TotalTax, 3000);
        EXPECT_EQ(res.TotalTax1, 3000);
        EXPECT_EQ(res.ResPassengerAmounts.at(0).Base, 30000);
    }
    {
        SCOPED_TRACE("GST counts as GST outside the United States only");
        TeskarWsSettings us = teskarWsSettings();
        us.CountryCode = 1;
        // XG is one of the two codes in the GST setting, so matching one entry of that list is
        // enough. With country code 1 the same 7.00 moves to the first tax field instead.
        const QString doc = teskarWsDocument(two, accountingLine("AA", "0011", "ONE", "100.00", "7.00", "XG"));
        EXPECT_EQ(readTeskarWs(doc).Reservations.at(0).TotalClientGST, 700);
        const TPnrRescard inUs = readTeskarWs(doc, nullptr, us);
        EXPECT_EQ(inUs.Reservations.at(0).TotalClientGST, 0);
        EXPECT_EQ(inUs.Reservations.at(0).TotalTax1, 700);
    }
    {
        SCOPED_TRACE("service fees: XD and a fee charge category");
        // Either sign makes a separate reservation of kind 8. For the second fee the vendor comes
        // from AccountVendor, not from the airline, and the lower-case category is accepted. The
        // flight's own total stays zero although that line names its carrier.
        const TPnrRescard r = read(accountingLine("XD", "8800", "ONE", "25.00", "0") +
                                   accountingLine("AA", "8801", "PER", "15.00", "0", "US",
                                                  QStringLiteral("<ChargeCategory>fee</ChargeCategory>"
                                                                 "<AccountVendor Code=\"SVC\"/>")));
        ASSERT_EQ(r.Reservations.count(), 3);
        EXPECT_EQ(r.Reservations.at(1).ResType, 8);
        EXPECT_EQ(r.Reservations.at(1).VendorCode, QStringLiteral("XD"));
        EXPECT_EQ(r.Reservations.at(1).TotalBase, 2500);
        EXPECT_EQ(r.Reservations.at(2).VendorCode, QStringLiteral("SVC"));
        EXPECT_EQ(r.Reservations.at(0).TotalBase, 0);
    }
}

TEST(TParsePNRFuncs, flights_group_per_validating_carrier)
{
    // The accounting lines carry zero amounts and an application other than ONE, ALL or PER, so
    // what they contribute here is their carrier. Both AA flights share the first reservation as
    // two providers, and the UA flight gets its own.
    const QString doc = teskarWsDocument(
        flight("AA", "1", "JFK", "1") + flight("AA", "2", "ORD", "2") + flight("UA", "3", "ORD", "3"),
        accountingLine("AA", "001", "XX", "0", "0") + accountingLine("UA", "002", "XX", "0", "0"));
    const TPnrRescard r = readTeskarWs(doc);
    ASSERT_EQ(r.Reservations.count(), 2);
    EXPECT_EQ(r.Reservations.at(0).Providers.count(), 2);
    EXPECT_EQ(r.Reservations.at(0).ValidatingCarrier, QStringLiteral("AA"));
    EXPECT_EQ(r.Reservations.at(1).ValidatingCarrier, QStringLiteral("UA"));
}
