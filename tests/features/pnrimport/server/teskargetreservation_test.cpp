/*
 * Checks how reservation XML becomes a TPnrRescard, from the small text conversions up to whole
 * documents. The first tests call the conversions with literal texts; the later ones build a
 * document from fragments for passengers, segments, accounting lines and a price quote, and
 * parse() reads it into the fixture's rescard while log texts gather in logged. Tests that read
 * several good documents through parse() move a fresh record in between, so that counts and
 * indexes belong to one document. Money is held in whole hundredths, so 10000 is 100.00.
 */
#include "features/pnrimport/server/teskargetreservation.h"
#include "features/pnrimport/server/teskarxmlvalues.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <QTime>

#include <thread>
#include <vector>

using namespace TeskarXmlValues;

// ---------------------------------------------------------------------------
// Conversions

TEST(TeskarXmlValues, passenger_types_names_and_name_numbers)
{
    // C05, C and CNN are children, yet CHD falls to Adult like the empty code, so a leading C
    // alone does not decide.
    for (const auto &[code, type] : std::vector<std::pair<QString, QString>>{
             {"C05", "Child"}, {"C", "Child"}, {"CNN", "Child"}, {"CHD", "Adult"}, {"INF", "Infant"},
             {"INS", "Infant"}, {"", "Adult"}, {"ADT", "Adult"}}) {
        EXPECT_EQ(PassengerTypeText(code), type) << code.toStdString();
    }
    EXPECT_EQ(NormalizeName("SMITH III"), "Smith III");
    EXPECT_EQ(NormalizeName("JOHN IVAN"), "John IVan");
    // Without a dot the number is the second part of the pair and the first is 0; parts that are
    // no numbers become 0 too.
    EXPECT_EQ(SplitNameNumber("2.1"), std::make_pair(2, 1));
    EXPECT_EQ(SplitNameNumber("3"), std::make_pair(0, 3));
    EXPECT_EQ(SplitNameNumber("x.y"), std::make_pair(0, 0));
    EXPECT_EQ(AccountingNameNumber("1.1SMITH/JOHN"), "1.1");
    EXPECT_EQ(AccountingNameNumber("SMITH/JOHN"), "");
    EXPECT_EQ(AccountingNameNumber("1.1"), "");
    EXPECT_EQ(StrToIntOrZero("12"), 12);
    EXPECT_EQ(StrToIntOrZero("12A"), 0);
    // Letters far above the digits after a few digits: read as no number, without overflowing on the way.
    EXPECT_EQ(StrToIntOrZero(QString::fromUtf16(u"99999999\uFFFF")), 0);
    EXPECT_EQ(StrToIntOrZero("999999999"), 999999999);
    EXPECT_EQ(StrToIntOrZero("2147483648"), 0);
}

TEST(TeskarXmlValues, money_texts_read_in_hundredths)
{
    // A single decimal is filled up, so 12.5 is 1250 and not 1205. The sign survives here, and
    // text that is no number is 0.
    for (const auto &[text, cents] : std::vector<std::pair<QString, qint64>>{
             {"123.45", 12345}, {"123", 12300}, {"-7.50", -750}, {"12.5", 1250}, {"abc", 0}, {"", 0}}) {
        EXPECT_EQ(CentsFromText(text), cents) << text.toStdString();
    }
    // Unlike CentsFromText this drops letters, commas and also the minus sign: -45.00 becomes
    // 4500. Text without a decimal part gets two zeros, so 45 is 4500 as well.
    EXPECT_EQ(DigitsAmount("USD1,234.50"), 123450);
    EXPECT_EQ(DigitsAmount("45"), 4500);
    EXPECT_EQ(DigitsAmount("-45.00"), 4500);
    EXPECT_EQ(DigitsAmount("none"), 0);

    TPnrReservation r;
    // The first amount includes the tax, so the base is 25000 - 2000 = 23000.
    TotalAndTaxFromText("250.00USD INCL 20.00MC", r);
    EXPECT_EQ(r.TotalTax, 2000);
    EXPECT_EQ(r.TotalBase, 23000);
}

TEST(TeskarXmlValues, rental_rates_multiply_out_over_the_days)
{
    struct Case
    {
        const char *rate;
        int days;
        qint64 base;
    };
    // MY is a rate for 30 days, WY for 7, DY and WD for one. 900.00MY over 45 days is 90000 * 45 /
    // 30 = 135000. The division comes last and drops the fraction: 1515 * 31 / 30 gives 1565,
    // where dividing first would give 50 * 31 = 1550. A week's rate is charged whole for 5 days, 0
    // days count as one, and a rate without a unit is taken as it stands.
    for (const Case &c : {Case{"900.00MY", 45, 135000}, Case{"350.00WY", 10, 50000}, Case{"350.00WY", 5, 35000},
                          Case{"45.00DY", 3, 13500}, Case{"45DY", 2, 9000}, Case{"USD45.00 WD", 2, 9000},
                          Case{"45.00WD", 1, 4500}, Case{"99.00", 4, 9900}, Case{"40.00DY", 0, 4000},
                          Case{"15.15MY", 1, 50}, Case{"15.15MY", 31, 1565}}) {
        TPnrReservation r;
        // A base no case expects, so a call that writes nothing would be noticed.
        r.TotalBase = 777;
        TPnrProvider p;
        p.StartDate = QDate(2027, 3, 1);
        p.EndDate = p.StartDate.addDays(c.days);
        RentalRateToBase(c.rate, r, p);
        EXPECT_EQ(r.TotalBase, c.base) << c.rate << " over " << c.days;
    }
    TPnrReservation untouched;
    untouched.TotalBase = 5;
    RentalRateToBase("", untouched, TPnrProvider());
    EXPECT_EQ(untouched.TotalBase, 5);
}

TEST(TeskarXmlValues, dates_and_times_of_both_shapes)
{
    EXPECT_EQ(DateFromText("2017-05-12T10:30:00"), QDate(2017, 5, 12));
    EXPECT_EQ(DateFromText("05-12", 2026), QDate(2026, 5, 12));
    EXPECT_FALSE(DateFromText("12MAY").isValid());
    EXPECT_FALSE(DateFromText("2017-13-40").isValid());
    EXPECT_EQ(TimeFromText("2017-05-12T10:30:00"), QTime(10, 30));
    EXPECT_EQ(TimeFromText("05-12T07:05"), QTime(7, 5));
    EXPECT_EQ(TimeFromText("10:30"), QTime(10, 30));
    EXPECT_FALSE(TimeFromText("2017-05-12").isValid());
    EXPECT_FALSE(DateTimeFromText("").isValid());
    EXPECT_EQ(DateTimeFromText("2017-05-12T10:30:00"), QDateTime(QDate(2017, 5, 12), QTime(10, 30), Qt::UTC));
    // Empty text gives an invalid value, but a time without a date raises, so callers have to
    // expect both outcomes.
    EXPECT_THROW(DateTimeFromText("10:30"), Exception);

    QString lines;
    // The line break goes in front of a later entry, so the text has none at its end; an empty
    // value adds neither its label nor a break.
    AppendLine(lines, "", "X: ");
    EXPECT_EQ(lines, "");
    AppendLine(lines, "one", "X: ");
    AppendLine(lines, "two");
    EXPECT_EQ(lines, "X: one\r\ntwo");
}

TEST(TeskarXmlValues, provider_dates_with_and_without_a_weekday)
{
    {
        TPnrProvider p;
        TPnrReservation r;
        SetProviderDates("3", "05-10", "05-12", p, r, 2026);
        // The first year from 2025 on in which 10 May is a Wednesday.
        int year = 2025;
        // Without a year in the text, the weekday picks it, with the search starting one year
        // before the 2026 given. 10 May is a Saturday in 2025, a Sunday in 2026, a Monday in 2027
        // and a Wednesday in 2028, so 2028 is expected here.
        while (QDate(year, 5, 10).dayOfWeek() != 3)
            ++year;
        EXPECT_EQ(p.StartDate, QDate(year, 5, 10));
        EXPECT_EQ(p.EndDate, QDate(year, 5, 12));
        EXPECT_EQ(r.StartDate, p.StartDate);
        EXPECT_EQ(r.EndDate, p.EndDate);
    }
    {
        TPnrProvider p;
        TPnrReservation r;
        // With no weekday, 01-02 in the given year would be 2 January 2026, which lies before the
        // start, so the end moves on to 2027.
        SetProviderDates("", "2026-12-30T10:00", "01-02", p, r, 2026);
        EXPECT_EQ(p.StartDate, QDate(2026, 12, 30));
        EXPECT_EQ(p.EndDate, QDate(2027, 1, 2));
    }
    {
        TPnrProvider p;
        TPnrReservation r;
        SetProviderDates("5", "2027-03-05T10:00", "2027-03-06T12:00", p, r, 2026);
        EXPECT_EQ(p.StartDate, QDate(2027, 3, 5));
        EXPECT_EQ(p.EndDate, QDate(2027, 3, 6));
    }
}

// ---------------------------------------------------------------------------
// Documents

class TeskarGetReservationTest : public ::testing::Test
{
protected:
    // Three passengers, an adult, a child and an infant, stand in each document that document()
    // builds; the counts of 3 in the tests come from them. The caller's segments replace %1.
    static QString passengers()
    {
        return QStringLiteral(
            "<PassengerReservation><Passengers>"
            "<Passenger nameId=\"01.01\" passengerType=\"ADT\"><LastName>SMITH</LastName><FirstName>JOHN MR</FirstName></Passenger>"
            "<Passenger nameId=\"02.01\" passengerType=\"C05\"><LastName>SMITH</LastName><FirstName>ANNA</FirstName></Passenger>"
            "<Passenger nameId=\"03.01\" passengerType=\"INF\"><LastName>SMITH</LastName><FirstName>TOM</FirstName></Passenger>"
            "</Passengers><Segments>%1</Segments></PassengerReservation>");
    }
    // Lines and quote leave out their whole element when empty, so the parser meets a missing
    // block and not an empty one. The outer elements carry the stl19 prefix and the inner ones do
    // not, which makes the parser find both kinds.
    static QString document(const QString &segments, const QString &lines = {}, const QString &quote = {})
    {
        return QStringLiteral("<stl19:GetReservationRS xmlns:stl19=\"urn:x\"><stl19:Reservation>"
                              "<stl19:BookingDetails><stl19:RecordLocator>ABCDEF</stl19:RecordLocator>"
                              "<stl19:CreationTimestamp>2026-11-02T09:15:00</stl19:CreationTimestamp></stl19:BookingDetails>") +
               passengers().arg(segments) +
               (lines.isEmpty() ? QString() : QStringLiteral("<AccountingLines>") + lines + QStringLiteral("</AccountingLines>")) +
               QStringLiteral("</stl19:Reservation>") +
               (quote.isEmpty() ? QString()
                                : QStringLiteral("<PriceQuote><PriceQuoteInfo>") + quote + QStringLiteral("</PriceQuoteInfo></PriceQuote>")) +
               QStringLiteral("</stl19:GetReservationRS>");
    }
    // The flight number doubles as the sequence, so flights with different numbers get different
    // sequences. The strings go in by one arg call, which does not look for markers inside
    // inserted text, so extra may contain a percent sign.
    static QString flight(const QString &carrier, const QString &number, const QString &from, const QString &to,
                          const QString &day, const QString &extra = {})
    {
        return QStringLiteral("<Segment sequence=\"%6\"><Air StopQuantity=\"0\"><MarketingAirlineCode>%1</MarketingAirlineCode>"
                              "<FlightNumber>%2</FlightNumber><DepartureAirport>%3</DepartureAirport>"
                              "<ArrivalAirport>%4</ArrivalAirport><DepartureDateTime>%5T08:00:00</DepartureDateTime>"
                              "<ArrivalDateTime>%5T10:30:00</ArrivalDateTime><ActionCode>HK</ActionCode>"
                              "<ClassOfService>Y</ClassOfService><Cabin Name=\"ECONOMY\"/>%7</Air></Segment>")
            .arg(carrier, number, from, to, day, number, extra);
    }
    static QString line(const QString &fa, const QString &ad, const QString &doc, const QString &name,
                        const QString &base, const QString &tax, const QString &extra = {})
    {
        return QStringLiteral("<AccountingLine><FareApplication>%1</FareApplication><AirlineDesignator>%2</AirlineDesignator>"
                              "<DocumentNumber>%3</DocumentNumber><PassengerName>%4</PassengerName>"
                              "<BaseFare>%5</BaseFare><TaxAmount>%6</TaxAmount>%7</AccountingLine>")
            .arg(fa, ad, doc, name, base, tax, extra);
    }
    // The line type decides the kind of reservation; a link code points to the accounting line
    // with the same LinkCode. The arg call takes the two in the opposite order, since the link
    // code comes first in the text.
    static QString other(const QString &type, const QString &linkCode, const QString &extra = {})
    {
        return QStringLiteral("<Segment sequence=\"9\"><General><LinkCode>%1</LinkCode><Line Type=\"%2\" Status=\"HK\"/>%3</General></Segment>")
            .arg(linkCode, type, extra);
    }

    // A failed ASSERT leaves this function alone, and the calling test runs on. The log callback
    // holds the fixture, which outlives the parser made here.
    void parse(const QString &xml)
    {
        TeskarGetReservation parser(settings, [this](const QString &text) { logged.append(text); });
        ASSERT_TRUE(parser.ParseGetReservationXML(xml, rescard));
    }

    // Filled by position, so the order must match the members of TeskarParseSettings. A test that
    // needs the other country changes CountryCode here or in a copy.
    TeskarParseSettings settings{QStringLiteral("XG"), QStringLiteral("XQ"), {}, {}, QStringLiteral("XG,ZZ"), 1, false, 2026};
    TPnrRescard rescard;
    QStringList logged;
};

TEST_F(TeskarGetReservationTest, empty_text_changes_nothing_and_bad_documents_raise_and_log)
{
    rescard.RecordLocator = QStringLiteral("KEEP");
    // Empty text counts as success: parse asserts that the answer is true, and the locator set
    // above must still be there.
    parse(QString());
    EXPECT_EQ(rescard.RecordLocator, "KEEP");

    // An empty message means that the error text is left open: it is compared for the well-formed
    // document with the wrong root. The last document declares an external entity, and it must
    // raise and not be read in.
    const struct
    {
        QString xml;
        QString message;
    } bad[] = {
        {QStringLiteral("<GetReservationRS><Reservation>"), QString()},
        {QStringLiteral("<Other/>"), QStringLiteral("Not a valid GetReservationRS XML")},
        {QStringLiteral("<!DOCTYPE GetReservationRS [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><GetReservationRS>&x;</GetReservationRS>"),
         QString()},
    };
    for (const auto &c : bad) {
        logged.clear();
        TeskarGetReservation parser(settings, [this](const QString &text) { logged.append(text); });
        try {
            parser.ParseGetReservationXML(c.xml, rescard);
            ADD_FAILURE() << "no error for " << c.xml.toStdString();
        } catch (const Exception &error) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(error.message(), c.message);
            }
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged.first().startsWith("TTeskarGetReservation.ParseGetReservationXML Error: "));
        }
    }
    EXPECT_EQ(rescard.RecordLocator, "KEEP");
}

TEST_F(TeskarGetReservationTest, passengers_come_only_with_a_segment_that_makes_a_reservation)
{
    // A line like this one makes a service fee in the next test, where a segment is present;
    // without a segment the locator is taken and the line makes nothing.
    parse(document(QString(), line("ONE", "XD", "1", "1.1SMITH/JOHN", "10.00", "0")));
    EXPECT_EQ(rescard.RecordLocator, "ABCDEF");
    EXPECT_TRUE(rescard.Passengers.isEmpty());
    EXPECT_TRUE(rescard.Reservations.isEmpty());

    TPnrRescard second;
    rescard = std::move(second);
    // An OTH segment needs an accounting line behind its link code: the first has no code, the
    // second names one that no line carries.
    parse(document(other("OTH", "") + other("OTH", "NOLINE")));
    EXPECT_TRUE(rescard.Passengers.isEmpty());
    EXPECT_TRUE(rescard.Reservations.isEmpty());

    TPnrRescard third;
    rescard = std::move(third);
    parse(document(other("MCO", "") + other("XYZ", "") + QStringLiteral("<Segment><Unknown>1</Unknown></Segment><Segment/>")));
    ASSERT_EQ(rescard.Passengers.count(), 3);
    const TPnrPassenger &john = rescard.Passengers.at(0);
    // nameId 01.01 splits into two numbers without their leading zeros; the first name loses its
    // MR and its capitals.
    EXPECT_EQ(john.FNameNo, 1);
    EXPECT_EQ(john.LNameNo, 1);
    EXPECT_EQ(john.FirstName, "John");
    EXPECT_EQ(john.Name, "Smith/John");
    EXPECT_EQ(rescard.Passengers.at(1).PassType, "Child");
    EXPECT_EQ(rescard.Passengers.at(2).PassType, "Infant");
    EXPECT_EQ(rescard.Passengers.at(2).AbsNameNo, 3);
    ASSERT_EQ(rescard.Reservations.count(), 1); // an unknown line type and a segment of no known kind make nothing
    EXPECT_EQ(rescard.Reservations.at(0).ResType, 5);
    EXPECT_EQ(rescard.Reservations.at(0).ResDate, QDate(2026, 11, 2));
    EXPECT_EQ(rescard.Reservations.at(0).SourceOfBooking, "Teskar");
    EXPECT_EQ(rescard.Reservations.at(0).Status, "Confirmed");
}

TEST_F(TeskarGetReservationTest, service_fee_lines_and_other_segments_with_their_fare_application)
{
    // The first line has no link code and becomes a fee of its own; the second is bound to the
    // segment by L1 and applies to each passenger through PER.
    const QString lines = line("ONE", "XD", "FEE1", "2.1SMITH/ANNA", "25.00", "0") +
                          QStringLiteral("<AccountingLine><LinkCode>L1</LinkCode><FareApplication>PER</FareApplication>"
                                         "<AirlineDesignator>ZZ</AirlineDesignator><BaseFare>10.00</BaseFare>"
                                         "<TaxAmount>1.5</TaxAmount><TaxSurchargeCode2>XQ</TaxSurchargeCode2></AccountingLine>");
    parse(document(other("OTH", "L1"), lines));
    ASSERT_EQ(rescard.Reservations.count(), 2);
    const TPnrReservation &misc = rescard.Reservations.at(0);
    EXPECT_EQ(misc.ResType, 5);
    EXPECT_EQ(misc.VendorCode, "ZZ");
    ASSERT_EQ(misc.ResPassengerAmounts.count(), 3);
    // PER multiplies by the three passengers: 1000 * 3 = 3000 and 150 * 3 = 450. The code XQ,
    // named in the settings, sends the tax to TotalTax2, and the passengers' own amounts stay 0.
    EXPECT_EQ(misc.TotalBase, 3000);
    EXPECT_EQ(misc.TotalTax, 450);
    EXPECT_EQ(misc.TotalTax2, 450);
    for (const TPnrResPassengerAmount &a : misc.ResPassengerAmounts) {
        EXPECT_EQ(a.Base, 0);
        EXPECT_EQ(a.Tax, 0);
    }
    const TPnrReservation &fee = rescard.Reservations.at(1);
    EXPECT_EQ(fee.ResType, 8);
    EXPECT_EQ(fee.IssuedThroughARC, "Y");
    EXPECT_EQ(fee.ConfirmationNumber, "");
    ASSERT_EQ(fee.ResPassengerAmounts.count(), 1);
    EXPECT_EQ(fee.ResPassengerAmounts.at(0).FName, "Anna");
    EXPECT_EQ(fee.ResPassengerAmounts.at(0).TicketNo, "FEE1");
    EXPECT_EQ(fee.ResPassengerAmounts.at(0).Base, 2500);
}

TEST_F(TeskarGetReservationTest, accounting_lines_per_passenger_sum_chain_and_split_tickets)
{
    const QString flights = flight("XA", "100", "AAA", "BBB", "2026-12-01") + flight("XA", "101", "BBB", "CCC", "2026-12-03") +
                            flight("XC", "7", "CCC", "DDD", "2026-12-05");
    // John has two lines for document 111 and one for 222; Anna has 333 and a conjunctive 334
    // without money. Tom, the infant, has no line, which is why NoOfPax is 2 below.
    const QString lines = line("ONE", "XA", "111", "1.1SMITH/JOHN", "100.00", "10.00") +
                          line("ONE", "XA", "111", "1.1SMITH/JOHN", "50.00", "5.00") +
                          line("ONE", "XA", "222", "1.1SMITH/JOHN", "70.00", "7.00") +
                          line("ONE", "XA", "333", "2.1SMITH/ANNA", "40.00", "4.00") +
                          line("ONE", "XA", "334", "2.1SMITH/ANNA", "0", "0",
                               "<NumberOfConjunctedDocuments>2</NumberOfConjunctedDocuments>") +
                          line("ONE", "XC", "900", "1.1SMITH/JOHN", "20.00", "2.00", "<TaxSurchargeCode2>ZZ</TaxSurchargeCode2>");
    parse(document(flights, lines));
    ASSERT_EQ(rescard.Reservations.count(), 2);
    const TPnrReservation &xa = rescard.Reservations.at(0);
    EXPECT_EQ(xa.ValidatingCarrier, "XA");
    EXPECT_EQ(xa.Providers.count(), 2);
    EXPECT_EQ(xa.IssuedThroughARC, "Y");
    // One amount for each of the two passengers comes first and the extra one for document 222 is
    // appended, which gives the order 111, 333, 222.
    ASSERT_EQ(xa.ResPassengerAmounts.count(), 3);
    // two lines of one document: one amount holding both
    EXPECT_EQ(xa.ResPassengerAmounts.at(0).TicketNo, "111");
    EXPECT_EQ(xa.ResPassengerAmounts.at(0).Base, 15000);
    EXPECT_EQ(xa.ResPassengerAmounts.at(0).Tax, 1500);
    // the flights made the amounts of both passengers; Anna's second document is conjunctive: only the end ticket
    EXPECT_EQ(xa.ResPassengerAmounts.at(1).TicketNo, "333");
    EXPECT_EQ(xa.ResPassengerAmounts.at(1).EndTicketNo, "334");
    // another document, one conjunctive document: a second amount
    EXPECT_EQ(xa.ResPassengerAmounts.at(2).TicketNo, "222");
    EXPECT_EQ(xa.ResPassengerAmounts.at(2).Base, 7000);
    EXPECT_EQ(xa.TotalBase, 15000 + 7000 + 4000);
    EXPECT_EQ(xa.TotalTax, 1500 + 700 + 400);
    EXPECT_EQ(xa.NoOfPax, 2);
    const TPnrReservation &xc = rescard.Reservations.at(1);
    // A US database keeps the GST-listed code as tax 1
    EXPECT_EQ(xc.TotalTax1, 200);
    EXPECT_EQ(xc.TotalClientGST, 0);

    // Same document, other country: the 2.00 under the listed code ZZ moves from TotalTax1 to
    // TotalClientGST. A fresh record goes in first so that the indexes count from this parse.
    settings.CountryCode = 2;
    TPnrRescard canadian;
    rescard = std::move(canadian);
    parse(document(flights, lines));
    EXPECT_EQ(rescard.Reservations.at(1).TotalClientGST, 200);
    EXPECT_EQ(rescard.Reservations.at(1).TotalTax1, 0);
}

TEST_F(TeskarGetReservationTest, flights_without_lines_use_the_price_quote_once_or_the_marketing_carrier)
{
    // Values in the shapes that need converting: a banner with words before the name, hours and
    // minutes split by a dot, and a True with blanks around it. The seat names passenger 2.1.
    const QString seats = QStringLiteral("<Seats><PreReservedSeats><PreReservedSeat><NameNumber>2.1</NameNumber>"
                                         "<SeatNumber>12C</SeatNumber></PreReservedSeat></PreReservedSeats></Seats>"
                                         "<Banner>MARKETED BY NORTHWIND AIR</Banner><ElapsedTime>05.30</ElapsedTime>"
                                         "<inboundConnection> True </inboundConnection>");
    const QString flights = flight("XA", "100", "AAA", "BBB", "2026-12-01", seats) + flight("XA", "101", "BBB", "CCC", "2026-12-03");
    // The quote writes flight 100 as 0100, so the match must ignore leading zeros. Two of the
    // three passengers are named, which limits the amounts and the passengers of the flights to
    // two.
    const auto details = [](const QString &status, const QString &carrier) {
        return QStringLiteral("<Details status=\"%1\">"
                              "<SegmentInfo><Flight><MarketingFlight number=\"0100\">XA</MarketingFlight><Departure><CityCode>AAA</CityCode></Departure></Flight><FareBasis>YOW</FareBasis></SegmentInfo>"
                              "<SegmentInfo><Flight><MarketingFlight number=\"101\">XA</MarketingFlight><Departure><CityCode>BBB</CityCode></Departure></Flight><FareBasis>YOW2</FareBasis></SegmentInfo>"
                              "<FareInfo><BaseFare currencyCode=\"USD\">300.00</BaseFare><TotalTax>30.00</TotalTax></FareInfo>"
                              "<MiscellaneousInfo><ValidatingCarrier>%2</ValidatingCarrier></MiscellaneousInfo>"
                              "<NameAssociationInfo nameNumber=\"1.1\"/><NameAssociationInfo nameNumber=\"2.1\"/></Details>")
            .arg(status, carrier);
    };
    // The inactive quote stands first, so taking the first one found would show QQ.
    parse(document(flights, {}, details("I", "QQ") + details("A", "VV")));
    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ValidatingCarrier, "VV"); // the inactive quote names no carrier
    EXPECT_EQ(r.VendorName, "Northwind Air");
    ASSERT_EQ(r.Providers.count(), 2);
    const TPnrProvider &first = r.Providers.at(0);
    EXPECT_EQ(first.FlightLength, "05:30");
    EXPECT_EQ(first.ConnectFlight, "Y");
    EXPECT_EQ(first.ClassOfService, "Economy");
    EXPECT_EQ(first.StartDate, QDate(2026, 12, 1));
    ASSERT_EQ(first.ARPassengers.count(), 2);
    EXPECT_EQ(first.ARPassengers.at(0).FareBasis, "YOW");
    EXPECT_EQ(first.ARPassengers.at(1).SeatNo, "12C");
    EXPECT_EQ(r.Providers.at(1).ARPassengers.at(0).FareBasis, "YOW2");
    // applied once although the quote covers both flights
    EXPECT_EQ(r.ResPassengerAmounts.count(), 2);
    // 30000 for two passengers; applied once for each flight it would be 120000.
    EXPECT_EQ(r.TotalBase, 60000);
    EXPECT_EQ(r.TotalTax1, 6000);
    EXPECT_EQ(r.NoOfPax, 2);
    EXPECT_EQ(r.StartDate, QDate(2026, 12, 1));
    EXPECT_EQ(r.EndDate, QDate(2026, 12, 3));

    // Without lines and quote the carrier comes from the flight itself, the passengers are no
    // longer narrowed down, and no amounts are made.
    TPnrRescard plain;
    rescard = std::move(plain);
    parse(document(flights));
    ASSERT_EQ(rescard.Reservations.count(), 1);
    EXPECT_EQ(rescard.Reservations.at(0).ValidatingCarrier, "XA");
    EXPECT_EQ(rescard.Reservations.at(0).Providers.at(1).ARPassengers.count(), 3);
    EXPECT_TRUE(rescard.Reservations.at(0).ResPassengerAmounts.isEmpty());
}

TEST_F(TeskarGetReservationTest, hidden_stops_split_a_flight_into_legs)
{
    const auto stop = [](const QString &airport, const QString &arrive, const QString &leave) {
        return QStringLiteral("<HiddenStop Airport=\"%1\"><ArrivalDateTime>%2</ArrivalDateTime><DepartureDateTime>%3</DepartureDateTime></HiddenStop>")
            .arg(airport, arrive, leave);
    };
    // n stops make n + 1 legs. With two stops the flight runs AAA to MMM 08:00-09:00, MMM to NNN
    // 09:40-10:00 and NNN to BBB 10:10-10:30.
    for (const int stops : {1, 2}) {
        QString extra = QStringLiteral("<ArrivalTerminalCode>T5</ArrivalTerminalCode>") +
                        stop("MMM", "2026-12-01T09:00:00", "2026-12-01T09:40:00");
        if (stops == 2)
            extra += stop("NNN", "2026-12-01T10:00:00", "2026-12-01T10:10:00");
        TPnrRescard fresh;
        rescard = std::move(fresh);
        parse(document(flight("XA", "100", "AAA", "BBB", "2026-12-01", extra)));
        const TPnrReservation &r = rescard.Reservations.at(0);
        ASSERT_EQ(r.Providers.count(), stops + 1);
        EXPECT_EQ(r.Providers.at(0).ArrCityCode, "MMM");
        EXPECT_EQ(r.Providers.at(0).EndTime, QTime(9, 0));
        // The terminal belongs to the final arrival, so it moves to the last leg and the first one
        // ends without it.
        EXPECT_EQ(r.Providers.at(0).CheckOutTerminal, "");
        EXPECT_EQ(r.Providers.at(1).DepCityCode, "MMM");
        EXPECT_EQ(r.Providers.at(1).StartTime, QTime(9, 40));
        const TPnrProvider &last = r.Providers.at(stops);
        EXPECT_EQ(last.ArrCityCode, "BBB");
        EXPECT_EQ(last.EndTime, QTime(10, 30));
        EXPECT_EQ(last.CheckOutTerminal, "T5");
        EXPECT_EQ(last.ARPassengers.count(), 3);
        EXPECT_EQ(last.Segments.count(), 1);
        if (stops == 2) {
            EXPECT_EQ(r.Providers.at(1).ArrCityCode, "NNN");
            EXPECT_EQ(last.DepCityCode, "NNN");
        }
    }
}

TEST_F(TeskarGetReservationTest, hotel_totals_and_commissions)
{
    const auto hotel = [](const QString &pricing, const QString &commission) {
        // Three nights at 100.00 for a party of 2, booked under Anna's name; the pricing and
        // commission blocks are the parts that vary.
        return QStringLiteral("<Segment sequence=\"3\"><Hotel><Reservation NumberInParty=\"2\" DayOfWeekInd=\"\">"
                              "<LineStatus>HK</LineStatus><ChainCode>HY</ChainCode><HotelCode>1234</HotelCode><HotelName>GRAND PLAZA</HotelName>"
                              "<TimeSpanStart>2026-12-01T15:00:00</TimeSpanStart><TimeSpanEnd>2026-12-04T11:00:00</TimeSpanEnd>"
                              "<TimeSpanDuration>3</TimeSpanDuration><RoomRates><AmountBeforeTax>100.00</AmountBeforeTax></RoomRates>"
                              "<GuestCounts><ReserveUnderName>SMITH/ANNA</ReserveUnderName><CribCount>1</CribCount></GuestCounts>%1</Reservation>"
                              "<AdditionalInformation><ConfirmationNumber>C77</ConfirmationNumber>%2"
                              "<Address><AddressLine>1 MAIN ST</AddressLine><City>Town</City></Address></AdditionalInformation></Hotel></Segment>")
            .arg(pricing, commission);
    };
    const QString pricing = QStringLiteral("<HotelTotalPricing><ApproximateTotal AmountAndCurrency=\"300.00USD\"/>"
                                           "<TotalTax Amount=\"30.00\"/><TotalSurcharge Amount=\"10.00\"/></HotelTotalPricing>");
    struct Case
    {
        QString pricing;
        QString commission;
        qint64 base;
        qint64 tax;
        qint64 comm;
        int rate;
    };
    // With a total the base is what is left of it: 30000 - 3000 - 1000 = 26000. Without one it is
    // 10000 * 3 nights, and the party of 2 does not double it. 10.00 PCT is 10 percent of 30000,
    // with the rate kept in hundredths as 1000; 15.00 without PCT is money per night, 1500 * 3 =
    // 4500. NC cancels the commission although an amount is given.
    const Case cases[] = {
        {pricing, QString(), 26000, 3000, 0, 0},
        {QString(), QStringLiteral("<Commission><PerNight>10.00 PCT</PerNight></Commission>"), 30000, 0, 3000, 1000},
        {QString(), QStringLiteral("<Commission><PerNight>15.00</PerNight></Commission>"), 30000, 0, 4500, 0},
        {QString(), QStringLiteral("<Commission><Indicator>NC</Indicator><PerNight>15.00</PerNight></Commission>"), 30000, 0, 0, 0},
    };
    for (const Case &c : cases) {
        TPnrRescard fresh;
        rescard = std::move(fresh);
        parse(document(hotel(c.pricing, c.commission)));
        ASSERT_EQ(rescard.Reservations.count(), 1);
        const TPnrReservation &r = rescard.Reservations.at(0);
        EXPECT_EQ(r.ResType, 1);
        EXPECT_EQ(r.TotalBase, c.base);
        EXPECT_EQ(r.TotalTax, c.tax);
        EXPECT_EQ(r.TotalCommission, c.comm);
        EXPECT_EQ(r.TotalCommPercent, c.rate);
        EXPECT_EQ(r.VendorCode, "HY1234");
        EXPECT_EQ(r.VendorName, "Grand Plaza");
        EXPECT_EQ(r.ConfirmationNumber, "C77");
        EXPECT_EQ(r.Status, "Confirmed");
        const TPnrProvider &p = r.Providers.at(0);
        EXPECT_EQ(p.StartDate, QDate(2026, 12, 1));
        EXPECT_EQ(p.EndDate, QDate(2026, 12, 4));
        EXPECT_EQ(p.AddrLine1, "1 Main St");
        EXPECT_EQ(p.InvoiceRemarks, "Crib Count: 1");
        ASSERT_EQ(r.ResPassengerAmounts.count(), 1);
        EXPECT_EQ(r.ResPassengerAmounts.at(0).FName, "Anna");
    }
}

TEST_F(TeskarGetReservationTest, car_rail_insurance_and_the_other_kinds)
{
    const QString car = QStringLiteral(
        "<Segment sequence=\"4\"><Vehicle><LineStatus>HK</LineStatus><VendorCode>ZE</VendorCode><ConfId>CAR9</ConfId>"
        "<PickUpDateTime>2026-12-01T09:00:00</PickUpDateTime><ReturnDateTime>2026-12-04T09:00:00</ReturnDateTime>"
        "<RentalRate><VehicleCharges><VehicleChargeAmount>45.00DY</VehicleChargeAmount></VehicleCharges></RentalRate>"
        "<PickUpLocation><LocationCode>AAA</LocationCode></PickUpLocation></Vehicle></Segment>");
    const auto rail = [](const QString &vendor, const QString &origin) {
        return QStringLiteral("<Segment sequence=\"5\"><General><Line Type=\"RAL\" Status=\"HK\"/><Vendor Code=\"%1\"/>"
                              "<DateTime>2026-12-02T08:00:00</DateTime><ArrivalDateTime>2026-12-02T11:00:00</ArrivalDateTime>"
                              "<OriginLocation LocationCode=\"%2\"/><DestinationLocation LocationCode=\"ZZZ\"/></General></Segment>")
            .arg(vendor, origin);
    };
    const QString insurance = other("INS", "", QStringLiteral("<Text>POLICY PD-01JAN17/LD-15JAN17</Text>"));
    // Five segments make four reservations: the two rail segments of 2V follow each other and are
    // joined, and 9F starts a new one.
    parse(document(car + rail("2V", "PARIS NORD") + rail("2V", "LYS") + rail("9F", "LYS") + insurance));
    ASSERT_EQ(rescard.Reservations.count(), 4);
    const TPnrReservation &c = rescard.Reservations.at(0);
    EXPECT_EQ(c.ResType, 2);
    EXPECT_EQ(c.VendorCode, "ZE");
    EXPECT_EQ(c.ConfirmationNumber, "CAR9");
    EXPECT_EQ(c.TotalBase, 13500);
    EXPECT_TRUE(c.AgentRemarks.endsWith("Rate Information: 45.00DY"));
    const TPnrReservation &railOne = rescard.Reservations.at(1);
    EXPECT_EQ(railOne.ResType, 6);
    ASSERT_EQ(railOne.Providers.count(), 2);
    // PARIS NORD is no three-letter code, so it goes into the city name and the code stays empty.
    EXPECT_EQ(railOne.Providers.at(0).DepCityCode, "");
    EXPECT_EQ(railOne.Providers.at(0).DepCityName, "Paris Nord");
    EXPECT_EQ(railOne.Providers.at(1).DepCityCode, "LYS");
    EXPECT_EQ(rescard.Reservations.at(2).VendorCode, "9F");
    const TPnrReservation &ins = rescard.Reservations.at(3);
    EXPECT_EQ(ins.ResType, 4);
    // Read out of the free text: PD- gives the start and LD- the end, and the year 17 becomes
    // 2017.
    EXPECT_EQ(ins.Providers.at(0).StartDate, QDate(2017, 1, 1));
    EXPECT_EQ(ins.Providers.at(0).EndDate, QDate(2017, 1, 15));
    EXPECT_EQ(ins.ResPassengerAmounts.count(), 3);
}

TEST_F(TeskarGetReservationTest, prefixes_stay_in_values_and_parses_on_two_threads_keep_their_settings)
{
    // stl:42 looks like a prefixed name but is a value, so removing prefixes must not touch it.
    // The XG tax shows which country a parse was run with.
    const QString lines = line("ONE", "XA", "stl:42", "1.1SMITH/JOHN", "10.00", "5.00", "<TaxSurchargeCode2>XG</TaxSurchargeCode2>");
    const QString xml = document(flight("XA", "100", "AAA", "BBB", "2026-12-01"), lines);
    TPnrRescard us;
    TPnrRescard canada;
    TeskarParseSettings canadian = settings;
    canadian.CountryCode = 2;
    // Each thread has its own parsers, records and result, and the parsers get no log callback, so
    // the list logged is not shared. If parsers had state in common, the other country's setting
    // could show in the result. The first run's record is kept; the further runs keep the threads
    // busy side by side.
    std::thread a([&] {
        for (int i = 0; i < 50; ++i) {
            TPnrRescard r;
            TeskarGetReservation(settings).ParseGetReservationXML(xml, r);
            if (i == 0)
                us = std::move(r);
        }
    });
    std::thread b([&] {
        for (int i = 0; i < 50; ++i) {
            TPnrRescard r;
            TeskarGetReservation(canadian).ParseGetReservationXML(xml, r);
            if (i == 0)
                canada = std::move(r);
        }
    });
    a.join();
    b.join();
    EXPECT_EQ(us.Reservations.at(0).ResPassengerAmounts.at(0).TicketNo, "stl:42");
    EXPECT_EQ(us.Reservations.at(0).TotalTax1, 500);
    EXPECT_EQ(canada.Reservations.at(0).TotalClientGST, 500);
    EXPECT_EQ(canada.Reservations.at(0).TotalTax1, 0);
}
