/*
 * Feeds PNR records in the decoder's text form through the Teskar import and checks the resulting
 * passengers, reservations and messages. Small builders write the text; run() drives the record
 * loop with a fixed year and fixed tax lists, while decode() goes through DecodePNR with its
 * message id check. Vendor questions are answered from memory and noted in lookups.asked. The
 * fixture's rescard, lookups, log and errors collect across calls, so a test that imports twice
 * clears what it needs in between. The code tables and value parsers are tested directly, without
 * the fixture, and a scripted decoder at the end plays the failures that a text decoder is not
 * asked for.
 */
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/pnrimport/server/teskarcodes.h"
#include "features/pnrimport/client/teskardecoder.h"
#include "features/pnrimport/client/teskarrecords.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace {

using Elements = std::initializer_list<std::pair<const char *, const char *>>;

/// One record in the decoder's text form.
QString rec(const char *tag, Elements elements)
{
    // A record is a line with @ and the tag, then one line per element: GRM000 with 0002 gives
    // "@GRM000", "0002 CLIENT VIP".
    QString text = QStringLiteral("@") + QString::fromLatin1(tag) + u'\n';
    // Elements keep their order and may repeat, and both matter: what precedes 001N can be
    // skipped, and 01NZ comes once per tax.
    for (const auto &[id, value] : elements)
        text += QString::fromLatin1(id) + u' ' + QString::fromUtf8(value) + u'\n';
    return text;
}

// The # line with the message id comes first. The default id is one that DecodePNR accepts as a
// PNR display; run() does not check it.
QString pnr(std::initializer_list<QString> records, const char *messageId = "AIRAALSAD0PNR0")
{
    QString text = QStringLiteral("#") + QString::fromLatin1(messageId) + u'\n';
    for (const QString &r : records)
        text += r;
    return text;
}

QString travelers()
{
    // Two travelers of one family, numbered 01.01 and 01.02. The 05 in 00SI makes the second a
    // child; without 00SI the first counts as an adult.
    return rec("PAX000", {{"00TF", "01.01"}, {"00SH", "SMITH III"}, {"000O", "JOHN MR"}})
        + rec("PAX000", {{"00TF", "01.02"}, {"00SH", "SMITH"}, {"000O", "AMY"}, {"00SI", "05"}});
}

QString air(const char *airline, const char *segment)
{
    // Airline and segment number vary; the status HK and the 100 in 000I are fixed. The stored
    // fare test repeats that 100 to find this flight again.
    return rec("AIR000", {{"000B", airline}, {"001N", segment}, {"00SJ", "HK"}, {"007V", "Y"}, {"000I", "100"}});
}

} // namespace

class TeskarImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keys are the codes as the importer asks for them, not as the records spell them: XY42 is
        // built from XY and 0042, and ABC is the part of "ABC*Best Tours" before the star.
        lookups.vendors = {{"AA", {11, "AMERICAN", 500}}, {"BB", {12, "BRAVO AIR", 0}}, {"ZE", {13, "ZED CARS", 0}},
                           {"XD", {14, "FEES INC", 0}}, {"XY42", {15, "XY HOTELS", 1000}},
                           {"2V", {16, "AMTRAK", 0}}, {"CR", {17, "CRUISES", 0}}, {"ABC", {18, "BEST TOURS", 0}}};
    }

    /// The record text through the record loop; the tax lists as the agency keeps them.
    bool run(const QString &text)
    {
        // The importer gets plain pointers to the fixture's members, so results and log stay
        // readable after it is gone.
        TTeskarPNR importer(GdsHosts::Platform());
        importer.Rescard = &rescard;
        importer.Lookups = &lookups;
        importer.ImportFormLogLines = &log;
        // Collects the messages that would otherwise be shown to the user, so that tests can count
        // them.
        importer.ErrorBox = [this](const QString &message) { errors << message; };
        TextTeskarDecoder decoder;
        // Any code but 0 means that the message was not loaded, and there is nothing to read.
        if (decoder.AllocMsg(text.toUtf8()) != 0)
            return false;
        QString id;
        // The id is taken before the records are read, but its value is not checked here.
        decoder.GetMsgID(id);
        TeskarRecordReader reader(importer, decoder, [this](const QString &line, bool) { log << line; });
        // Decides which field a tax item goes to: 10.00US counts as Tax1 and 4.50XF as Tax2. The
        // lists are written with a comma after the code.
        reader.Tax1Code = QStringLiteral("US,");
        reader.Tax2Code = QStringLiteral("XF,");
        // Day and month texts such as 13JAN carry no year; with a fixed one they give the same
        // date whenever the tests run.
        reader.CurrentYear = 2027;
        return reader.Run();
    }
    /// The whole decode of the importer, message id check included.
    bool decode(const QString &text)
    {
        // Sets neither year nor tax lists, so texts passed this way should hold full dates such as
        // 02FEB27 and no result that depends on those settings.
        TTeskarPNR importer(GdsHosts::Platform());
        importer.Rescard = &rescard;
        importer.Lookups = &lookups;
        importer.ImportFormLogLines = &log;
        importer.ErrorBox = [this](const QString &message) { errors << message; };
        TextTeskarDecoder decoder;
        return importer.DecodePNR(text.toUtf8(), decoder);
    }
    // Finds the nth reservation of a type, counting from 0. The reference points into rescard and
    // is void once rescard is assigned anew.
    const TPnrReservation &ofType(int type, int nth = 0) const
    {
        // The decrement sits behind the type test, so reservations of other types do not use up
        // the count.
        for (const TPnrReservation &r : rescard.Reservations)
            if (r.ResType == type && nth-- == 0)
                return r;
        // A reference cannot stand for "none", so a missing reservation ends the test with a
        // message.
        throw Exception(QStringLiteral("no reservation of that type"));
    }

    MemoryPnrLookups lookups;
    TPnrRescard rescard;
    QStringList log;
    QStringList errors;
};

TEST(TeskarCodes, status_meal_and_seat_texts_are_the_tables_own)
{
    // Codes are case-sensitive, and an unknown one such as ZZ or hk falls back to Quoted, whereas
    // its description is empty.
    const std::pair<const char *, const char *> statuses[] = {
        {"HK", "Confirmed"}, {"LL", "Quoted"}, {"HL", "Waitlist"}, {"ZZ", "Quoted"}, {"XK", "Cancelled"}, {"hk", "Quoted"},
    };
    for (const auto &[code, text] : statuses)
        EXPECT_EQ(TeskarCodes::StatusText(QString::fromLatin1(code)), QString::fromLatin1(text)) << code;
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("HK")), "Holds confirmed status.");
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("NS")), "No show. Airline use only. No further action required. ");
    // The texts are compared as the tables hold them, with their spelling and, in NS and GO, a
    // trailing blank.
    EXPECT_TRUE(TeskarCodes::StatusDescription(QStringLiteral("HX")).contains(QStringLiteral("a segmet was cancelled")));
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("GO")),
              "\"Option\" booking merged from host system for a SEA or TOR segment. ");
    EXPECT_EQ(TeskarCodes::StatusDescription(QStringLiteral("ZZ")), "");
    // The letters are translated one after the other, N and then W; a third letter A adds nothing,
    // and a code without a meaning gives an empty text.
    EXPECT_EQ(TeskarCodes::SeatText(QStringLiteral("NW")), "Non-smoking. Window.");
    EXPECT_EQ(TeskarCodes::SeatText(QStringLiteral("NWA")), "Non-smoking. Window.");
    EXPECT_EQ(TeskarCodes::SeatText(QStringLiteral("X")), "");
    // A code of two letters yields nothing, although B alone means Breakfast in the flight test
    // below.
    EXPECT_EQ(TeskarCodes::MealText(QStringLiteral("BL")), "");
    EXPECT_EQ(TeskarCodes::MealText(QStringLiteral("K")), "Continental breakfast");
}

TEST(TeskarValues, amounts_times_dates_and_ticket_lines_read_with_their_points_and_bounds)
{
    // Amounts are whole hundredths. A single decimal counts as tenths, so 12.5 is 1250, and 45
    // without a point is 4500. Empty or non-numeric text gives 0, not an error.
    const std::pair<const char *, qint64> amounts[] = {{"12.5", 1250}, {"45", 4500}, {"100.00", 10000}, {"", 0}, {"AB", 0}};
    for (const auto &[text, hundredths] : amounts)
        EXPECT_EQ(TeskarValues::ParseAmount(QString::fromLatin1(text)), hundredths) << text;
    // This variant skips currency letters, blanks and the thousands comma: 1234 units become
    // 123400.
    EXPECT_EQ(TeskarValues::ParseAmountDigits(QStringLiteral("USD 1,234")), 123400);
    EXPECT_EQ(TeskarValues::ParseAmountDigits(QStringLiteral("12.5")), 1250);

    // A or P marks a 12-hour time: 230P is 14:30, while 1215P stays 12:15 because noon gains no
    // twelve hours. One digit is a bare hour, no letter means 24 hours, and unreadable text gives
    // an invalid QTime.
    const std::pair<const char *, QTime> times[] = {
        {"1030A", QTime(10, 30)}, {"230P", QTime(14, 30)}, {"1215P", QTime(12, 15)}, {"0745", QTime(7, 45)},
        {"7P", QTime(19, 0)},     {"7A", QTime(7, 0)},     {"", QTime()},           {"X", QTime()},
    };
    for (const auto &[text, time] : times)
        EXPECT_EQ(TeskarValues::ParseTime12(QString::fromLatin1(text)), time) << text;

    QStringList lines;
    const TeskarValues::Log log = [&lines](const QString &line) { lines << line; };
    EXPECT_EQ(TeskarValues::ParseDate7(QStringLiteral("13JAN27"), log), QDate(2027, 1, 13));
    EXPECT_EQ(TeskarValues::ParseDate7(QStringLiteral("13XYZ27"), log), QDate()) << "no January for a month unknown";
    EXPECT_EQ(lines, QStringList{"Unknown month: XYZ"});
    // Too short to hold day, month and year, so the result is an invalid date as well.
    EXPECT_EQ(TeskarValues::ParseDate7(QStringLiteral("13JA"), log), QDate());

    // After TKT come three digits for the airline, 001, and ten for the ticket. The 91 after the
    // slash replaces the last two digits of the start number, so 1234567890 ends at 1234567891.
    // The title MR is dropped from the first name.
    TTeskarTRMTix tix = TeskarValues::TicketLine(QStringLiteral("TKT0011234567890/91-XX SMITH/JOHN MR"));
    EXPECT_EQ(tix.AirlineNo, 1);
    EXPECT_EQ(tix.StartTicketNo, "1234567890");
    EXPECT_EQ(tix.EndTicketNo, "1234567891");
    EXPECT_EQ(tix.PassLastName, "SMITH");
    EXPECT_EQ(tix.PassFirstName, "JOHN");
    tix = TeskarValues::TicketLine(QStringLiteral("TK"));
    EXPECT_EQ(tix.AirlineNo, 0) << "a short line reads as empty past its end";
}

TEST(TeskarValues, provider_dates_from_day_month_texts_with_and_without_a_weekday)
{
    TPnrProvider p;
    // Without a weekday the given year is taken as it is.
    TeskarValues::SetProviderDates({}, QStringLiteral("13JAN"), p, QStringLiteral("15JAN"), 2027);
    EXPECT_EQ(p.StartDate, QDate(2027, 1, 13));
    EXPECT_EQ(p.EndDate, QDate(2027, 1, 15));

    // 13 January is a Monday in 2025 and next in 2031.
    for (const int current : {2024, 2025, 2026}) {
        TPnrProvider monday;
        // With a weekday, the year is the one in which the date falls on that day, searched from
        // one year before the current one to two after. For 2024, 2025 and 2026 that span includes
        // 2025; for 2027 it starts at 2026 and finds no Monday.
        TeskarValues::SetProviderDates(QStringLiteral("1"), QStringLiteral("13JAN"), monday, QStringLiteral("15JAN"),
                                       current);
        EXPECT_EQ(monday.StartDate, QDate(2025, 1, 13)) << current;
        EXPECT_EQ(monday.EndDate, QDate(2025, 1, 15)) << current;
    }
    TPnrProvider noYear;
    TeskarValues::SetProviderDates(QStringLiteral("1"), QStringLiteral("13JAN"), noYear, QStringLiteral("15JAN"), 2027);
    EXPECT_FALSE(noYear.StartDate.isValid()) << "no year from 2026 to 2029 fits";

    TPnrProvider overNewYear;
    // Holds a weekday, not a year: Qt counts Monday as 1 to Sunday as 7, and 30 December 2026 is a
    // Wednesday, so 3.
    const int year = QDate(2026, 12, 30).dayOfWeek();
    TeskarValues::SetProviderDates(QString::number(year), QStringLiteral("30DEC"), overNewYear, QStringLiteral("2JAN"),
                                   2027);
    EXPECT_EQ(overNewYear.StartDate, QDate(2026, 12, 30));
    // 2 January lies before 30 December within one year, so the end date moves on to the next.
    EXPECT_EQ(overNewYear.EndDate, QDate(2027, 1, 2));

    TPnrProvider unset;
    TeskarValues::SetProviderDates(QStringLiteral("X"), QStringLiteral("13JAN"), unset, QStringLiteral("15JAN"), 2027);
    // An unreadable weekday leaves the dates unset; it is not treated like a missing one.
    EXPECT_FALSE(unset.StartDate.isValid());
}

TEST(TeskarValues, car_rates_and_hotel_address_lines)
{
    // Rates are in hundredths. 350.00WY is 5000 a day, so 10 days cost 50000, but 5 days still
    // cost the whole week, 35000. 1200.00MY is 4000 a day, so 35 days cost 140000. A daily rate
    // counts at least one day, and a text without a unit, RATE 12, is a flat 1200. A thirtieth of
    // 1515 is 50.5 and becomes 50, so 31 days give 1515 + 50 = 1565; 51.5 becomes 52.
    const struct
    {
        const char *rate;
        qint64 days;
        qint64 base;
    } rates[] = {
        {"350.00WY", 10, 50000}, {"350.00WY", 5, 35000}, {"1200.00MY", 35, 140000}, {"49.99 DY", 0, 4999},
        {"45DY", 2, 9000},       {"USD39.50WD", 3, 11850}, {"RATE 12", 4, 1200},    {"WY", 3, 0},
        // A thirtieth of a monthly rate rounds halves to even, as every reader of rates does.
        {"15.15MY", 1, 50},      {"15.15MY", 31, 1565},    {"15.45MY", 1, 52},
    };
    for (const auto &c : rates)
        EXPECT_EQ(TeskarValues::ComputeCarRate(QString::fromLatin1(c.rate), c.days), c.base) << c.rate;

    // The line is taken apart from its end: country, zip and a two-letter state are split off if
    // present, and the rest is the city in mixed case. YORK is no state, so NEW YORK stays whole,
    // and a zip may follow the city without a state.
    const struct
    {
        const char *line;
        const char *city, *state, *zip, *country;
    } addresses[] = {
        {"DENVER CO 80202", "Denver", "CO", "80202", ""},
        {"PARIS", "Paris", "", "", ""},
        {"PARIS 75001", "Paris", "", "75001", ""},
        {"NEW YORK", "New York", "", "", ""},
        {"DENVER, CO USA", "Denver", "CO", "", "USA"},
        {"SALT LAKE CITY UT 84101", "Salt Lake City", "UT", "84101", ""},
    };
    for (const auto &a : addresses) {
        TPnrProvider p;
        EXPECT_TRUE(TeskarValues::SplitCityStateZip(QString::fromLatin1(a.line), p));
        EXPECT_EQ(p.AddrCity, a.city) << a.line;
        EXPECT_EQ(p.AddrState, a.state) << a.line;
        EXPECT_EQ(p.AddrZip, a.zip) << a.line;
        EXPECT_EQ(p.AddrCountry, a.country) << a.line;
    }
    TPnrProvider none;
    // A blank line is reported as unusable, in contrast to a line that holds a city alone.
    EXPECT_FALSE(TeskarValues::SplitCityStateZip(QStringLiteral("   "), none));
}

TEST_F(TeskarImportTest, travelers_and_air_group_by_airline_with_legs_and_seats)
{
    // Segments 1 and 11 both belong to AA, so a lookup that compared part of the number, or
    // searched the text "1;3;11;", could take one for the other.
    ASSERT_TRUE(run(pnr({travelers(), air("AA", "1"), air("BB", "2"), air("AA", "3"),
                         rec("AIR000", {{"000B", "AA"}, {"001N", "11"}, {"00SN", "XX*ABC123"}, {"004E", "1"}}),
                         rec("CPA000", {{"0020", "738"}, {"001N", "1"}, {"00G3", "DFW"}, {"00GJ", "ORD"},
                                        {"00CA", "13JAN"}, {"00CB", "13JAN"}, {"007X", "0800"}, {"00CR", "B"}, {"015N", ""}}),
                         rec("CPA000", {{"001N", "11"}, {"00G3", "ORD"}, {"00GJ", "DEN"}, {"0137", "QX"}}),
                         rec("CPA000", {{"001N", "11"}, {"00G3", "DEN"}, {"00GJ", "LAX"}}),
                         rec("PRS000", {{"001N", "11"}, {"004W", "12A"}, {"00CQ", "NW"}, {"00TF", "01.02"}})})));
    ASSERT_EQ(rescard.Passengers.count(), 2);
    // The numeral keeps its capitals while the name is put in mixed case, and the title MR is
    // removed from the first name.
    EXPECT_EQ(rescard.Passengers.at(0).LastName, "Smith III");
    EXPECT_EQ(rescard.Passengers.at(0).FirstName, "John");
    EXPECT_EQ(rescard.Passengers.at(0).PassType, "Adult");
    EXPECT_EQ(rescard.Passengers.at(1).PassType, "Child");
    EXPECT_EQ(rescard.Passengers.at(1).Name, "Smith/Amy");

    // Four AIR records make two reservations, because flights of one airline share a reservation,
    // in the order in which the airlines first appear.
    ASSERT_EQ(rescard.Reservations.count(), 2);
    const TPnrReservation &aa = rescard.Reservations.at(0);
    EXPECT_EQ(aa.VendorCode, "AA");
    EXPECT_EQ(aa.SegmentNos, "1;3;11;");
    EXPECT_EQ(aa.Status, "Confirmed");
    EXPECT_EQ(aa.AgentRemarks, "Status: HK Holds confirmed status.");
    EXPECT_EQ(rescard.Reservations.at(1).SegmentNos, "2;");

    // Segment 1's leg went to the provider of segment 1, not of 11; 11 got two legs.
    ASSERT_EQ(aa.Providers.count(), 4);
    EXPECT_EQ(aa.Providers.at(0).DepCityCode, "DFW");
    EXPECT_EQ(aa.Providers.at(0).MealService, "Breakfast");
    EXPECT_EQ(aa.Providers.at(0).StartDate, QDate(2027, 1, 13));
    EXPECT_EQ(aa.Providers.at(0).StartTime, QTime(8, 0));
    EXPECT_TRUE(aa.Providers.at(0).AircraftType.isEmpty()) << "elements before 001N are skipped";
    // Segment 3 has no CPA000 record, so its provider exists without cities.
    EXPECT_TRUE(aa.Providers.at(1).DepCityCode.isEmpty());
    const TPnrProvider &first = aa.Providers.at(2);
    const TPnrProvider &second = aa.Providers.at(3);
    // The airline's locator is the part of XX*ABC123 after the star.
    EXPECT_EQ(first.AirLocator, "ABC123");
    EXPECT_EQ(first.Description, "Flight Operated By QX");
    // The second leg of segment 11 is a provider of its own under the same segment number. It is
    // marked as a connection and carries the stop count from the AIR record.
    EXPECT_EQ(second.SegmentNo, 11);
    EXPECT_EQ(second.DepCityCode, "DEN");
    EXPECT_EQ(second.ConnectFlight, "Y");
    EXPECT_EQ(second.NoOfStops, 1);
    // The one seat record names segment 11, not a leg, so both legs get the seat. Its 01.02 leads
    // to traveler number 2, and a traveler without a seat record is not listed.
    for (const TPnrProvider *leg : {&first, &second}) {
        ASSERT_EQ(leg->ARPassengers.count(), 1);
        EXPECT_EQ(leg->ARPassengers.at(0).SeatNo, "12A");
        EXPECT_EQ(leg->ARPassengers.at(0).SeatType, "Non-smoking. Window.");
        EXPECT_EQ(leg->ARPassengers.at(0).FNameNo, 2);
    }
    // The vendor is looked up once per AIR record, even when its airline already has a
    // reservation.
    EXPECT_EQ(lookups.asked, (QStringList{"AA", "BB", "AA", "AA"}));
}

TEST_F(TeskarImportTest, the_loop_reads_only_pnr_displays_skips_unknown_and_inactive_records_and_files_remarks)
{
    // A refused message id ends the decode before any record is read, so rescard stays empty.
    EXPECT_FALSE(decode(pnr({travelers()}, "AIRAALSAD0XYZ0")));
    EXPECT_EQ(errors, QStringList{"Teskar response does not contain PNR data."});
    EXPECT_TRUE(rescard.Passengers.isEmpty());

    // The message of the refused decode would otherwise still be there when the next one is
    // checked.
    errors.clear();
    // The remark for segment 2 comes before the flight and the car, so it has to be kept until
    // they exist. Its first 0002 precedes 001N and is dropped, since no segment is known yet.
    ASSERT_TRUE(decode(pnr({rec("GEN000", {{"001B", "QQ1234"}, {"001H", "02FEB27"}}), travelers(),
                            rec("ITN000", {{"0002", "no segment"}, {"001N", "2"}, {"0002", "WINDOW PLEASE"}}),
                            rec("WSR002", {{"00UG", "ADT"}, {"001P", "99.00"}}), rec("ZZZ999", {{"0002", "x"}}),
                            air("AA", "1"), rec("CAR000", {{"00VS", "ZE"}, {"00SJ", "HK"}}),
                            rec("GRM000", {{"0002", "CLIENT VIP"}, {"0003", "x"}})})));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(rescard.RecordLocator, "QQ1234");
    EXPECT_EQ(rescard.ResDate, QDate(2027, 2, 2));
    // Each remark line is closed with a carriage return and newline; the 0003 element of the same
    // record adds nothing.
    EXPECT_EQ(rescard.AgentRemarks, "CLIENT VIP\r\n");
    ASSERT_EQ(rescard.Reservations.count(), 2);
    EXPECT_TRUE(ofType(0).ResPassengerAmounts.isEmpty()) << "a stored fare before an active WSR001 is skipped";
    // The locator from GEN000 is copied to the reservation as well as to the whole import.
    EXPECT_EQ(ofType(0).RecordLocator, "QQ1234");
    EXPECT_EQ(ofType(0).SourceOfBooking, "Teskar");
    EXPECT_TRUE(ofType(0).Providers.at(0).InvoiceRemarks.isEmpty());
    // The car record has no segment number of its own, yet the remark for segment 2 reaches it,
    // not the flight numbered 1.
    EXPECT_EQ(ofType(2).Providers.at(0).InvoiceRemarks, "WINDOW PLEASE\r\n");
    EXPECT_EQ(ofType(2).VendorName, "ZED CARS");
}

TEST_F(TeskarImportTest, other_airlines_merge_into_the_validating_one_by_day)
{
    // The accounting line names AA as the airline that issued the ticket. The BB flight of 12
    // January lies between the AA flights of the 10th and 15th, so its place after the merge shows
    // that days decide the order.
    ASSERT_TRUE(run(pnr({travelers(), air("AA", "1"), air("BB", "2"), air("AA", "3"),
                         rec("CPA000", {{"001N", "1"}, {"00G3", "DFW"}, {"00GJ", "ORD"}, {"00CA", "10JAN"}, {"00CB", "10JAN"}, {"015N", ""}}),
                         rec("CPA000", {{"001N", "2"}, {"00G3", "ORD"}, {"00GJ", "JFK"}, {"00CA", "12JAN"}, {"00CB", "12JAN"}, {"015N", ""}}),
                         rec("CPA000", {{"001N", "3"}, {"00G3", "JFK"}, {"00GJ", "DFW"}, {"00CA", "15JAN"}, {"00CB", "15JAN"}, {"015N", ""}}),
                         rec("ACC000", {{"000B", "AA"}, {"00W1", "ALL"}, {"001P", "100.00"}, {"00Y9", "0011234567890"}})})));
    // The BB reservation is gone once its flight has moved.
    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &aa = rescard.Reservations.at(0);
    ASSERT_EQ(aa.Providers.count(), 3);
    EXPECT_EQ(aa.Providers.at(1).DepCityCode, "ORD");
    // Marks the flight taken over from the other airline; AA's own last flight is not marked.
    EXPECT_TRUE(aa.Providers.at(1).Merged);
    EXPECT_FALSE(aa.Providers.at(2).Merged);
    // The reservation spans its first to its last flight, the merged one included.
    EXPECT_EQ(aa.StartDate, QDate(2027, 1, 10));
    EXPECT_EQ(aa.EndDate, QDate(2027, 1, 15));
    EXPECT_EQ(aa.TotalBase, 10000);
    EXPECT_EQ(aa.IssuedThroughARC, "Y");
    EXPECT_EQ(aa.ValidAL, "AA");
}

TEST_F(TeskarImportTest, stored_fares_classify_taxes_and_reach_the_reservation_of_their_first_flight)
{
    // The fare finds this leg by city, date, time and number. The leg says 0800 and the fare 800,
    // so the times have to be compared as values, not as texts.
    const QString leg = rec("CPA000", {{"001N", "1"}, {"00G3", "DFW"}, {"00GJ", "ORD"}, {"00CA", "13JAN"},
                                       {"00CB", "13JAN"}, {"007X", "0800"}, {"015N", ""}});
    // WSR001 with status A opens an active fare; the WSR002 lines after it count because of that.
    // The third traveler, with C01, is treated as an infant, unlike the child with 05.
    ASSERT_TRUE(run(pnr({travelers(), rec("PAX000", {{"00TF", "02.01"}, {"00SH", "DOE"}, {"000O", "BABY"}, {"00SI", "C01"}}),
                         air("AA", "1"), leg, rec("WSR001", {{"00SJ", "A"}}),
                         rec("WSR002", {{"00UG", "ADT"}, {"001P", "200.00"}, {"001Q", "99.99"}, {"01NZ", "10.00US"},
                                        {"01NZ", "4.50XF"}}),
                         rec("WSR002", {{"00UG", "C05"}, {"001P", "20.00"}}),
                         rec("WSR005", {{"00G3", "DFW"}, {"00CA", "13JAN"}, {"007X", "800"}, {"000I", "100"}, {"00Z1", "YOWUS"}}),
                         rec("WSR006", {})})));
    const TPnrReservation &aa = ofType(0);
    ASSERT_EQ(aa.ResPassengerAmounts.count(), 3);
    const TPnrResPassengerAmount &adult = aa.ResPassengerAmounts.at(0);
    // The ADT amount of 200.00 goes to the adult alone.
    EXPECT_EQ(adult.Base, 20000);
    EXPECT_EQ(adult.Tax1, 1000);
    EXPECT_EQ(adult.Tax2, 450);
    // 1000 + 450 = 1450; the 99.99 given as a total in 001Q is discarded.
    EXPECT_EQ(adult.Tax, 1450) << "the tax items replace the tax total";
    EXPECT_EQ(aa.ResPassengerAmounts.at(1).Base, 0) << "a child is no infant";
    EXPECT_EQ(aa.ResPassengerAmounts.at(2).Base, 2000) << "C05 applies to infants";
    // 20000 for the adult and 2000 for the infant; the child adds nothing.
    EXPECT_EQ(aa.TotalBase, 22000);
    EXPECT_EQ(aa.TotalTax, 1450);
    EXPECT_EQ(aa.IssuedThroughARC, "Y");
    // There is no seat record here, so the fare itself puts no travelers on the flight.
    EXPECT_EQ(aa.Providers.at(0).ARPassengers.count(), 0);
}

TEST_F(TeskarImportTest, accounting_lines_share_out_to_all_one_or_a_fee)
{
    // Imports one line of 100.00 for all of the given number of travelers and returns their
    // shares. It starts from a fresh rescard, since travelers of an earlier call would otherwise
    // take a share too.
    const auto allFor = [this](int travelersCount) {
        rescard = TPnrRescard();
        QString pax;
        // Numbers run 01.01, 02.01 and so on. The pointer from constData is valid until the end of
        // the statement, by which time rec has copied the text.
        for (int i = 1; i <= travelersCount; ++i)
            pax += rec("PAX000", {{"00TF", QStringLiteral("0%1.01").arg(i).toLatin1().constData()}, {"00SH", "A"}});
        EXPECT_TRUE(run(pnr({pax, air("AA", "1"),
                             rec("ACC000", {{"000B", "AA"}, {"00W1", "ALL"}, {"001P", "100.00"}, {"00Y9", "1"}})})));
        QList<qint64> shares;
        for (const TPnrResPassengerAmount &a : ofType(0).ResPassengerAmounts)
            shares << a.Base;
        EXPECT_EQ(ofType(0).TotalBase, 10000);
        return shares;
    };
    EXPECT_EQ(allFor(2), (QList<qint64>{5000, 5000}));
    // 10000 / 3 leaves a remainder of 1, which goes to the last traveler so that the shares add up
    // to the total.
    EXPECT_EQ(allFor(3), (QList<qint64>{3333, 3333, 3334}));

    rescard = TPnrRescard();
    ASSERT_TRUE(run(pnr({travelers(), air("AA", "1"),
                         rec("ACC000", {{"000B", "AA"}, {"00W1", "ONE"}, {"00TF", "01.01"}, {"001P", "50.00"},
                                        {"00Y9", "0011111111111"}}),
                         rec("ACC000", {{"000B", "AA"}, {"00W1", "ONE"}, {"00TF", "01.01"}, {"001P", "30.00"},
                                        {"00Y9", "0012222222222"}, {"00W9", "1"}})})));
    // Each traveler has an amount from the start. The first ticket fills the first traveler's
    // amount, and the second ticket, for the same traveler, is appended at index 2 and leaves the
    // first untouched.
    const TPnrReservation &aa = ofType(0);
    ASSERT_EQ(aa.ResPassengerAmounts.count(), 3) << "a second amount for the second ticket";
    EXPECT_EQ(aa.ResPassengerAmounts.at(0).TicketNo, "0011111111111");
    EXPECT_EQ(aa.ResPassengerAmounts.at(0).Base, 5000);
    EXPECT_EQ(aa.ResPassengerAmounts.at(2).TicketNo, "0012222222222");
    EXPECT_EQ(aa.ResPassengerAmounts.at(2).Base, 3000);
    // 5000 and 3000: the reservation's total covers both tickets.
    EXPECT_EQ(aa.TotalBase, 8000);

    rescard = TPnrRescard();
    // Clears the codes noted by the imports above, so that the check for XD sees this run alone.
    lookups.asked.clear();
    ASSERT_TRUE(run(pnr({travelers(), rec("ACC000", {{"000B", "XD"}, {"00W1", "ALL"}, {"001P", "25.00"},
                                                      {"00TM", "SMITH III JOHN"}, {"00Y9", "8901234567"}})})));
    // No flight belongs to XD, so the line becomes a reservation of its own, of type 8. Although
    // it says ALL, it names one traveler in 00TM and gets a single amount.
    const TPnrReservation &fee = ofType(8);
    EXPECT_EQ(fee.VendorName, "FEES INC");
    EXPECT_EQ(fee.TotalBase, 2500);
    ASSERT_EQ(fee.ResPassengerAmounts.count(), 1);
    EXPECT_EQ(fee.ResPassengerAmounts.at(0).TicketNo, "8901234567");
    EXPECT_EQ(lookups.asked, QStringList{"XD"});
}

TEST_F(TeskarImportTest, a_cancelled_vendor_choice_stops_the_run_at_once)
{
    // Lookups of a code in this list behave as if the user had cancelled the vendor choice.
    lookups.cancelled = {"BB"};
    EXPECT_FALSE(run(pnr({travelers(), air("AA", "1"), air("BB", "2"), air("CC", "3")})));
    EXPECT_EQ(lookups.asked, (QStringList{"AA", "BB"})) << "no record after the cancel is read";

    rescard = TPnrRescard();
    lookups.asked.clear();
    lookups.cancelled = {"**"};
    const QString tour = rec("TORTSK", {{"00VV", "TOR"}, {"00VS", "**"}, {"00WL", "13JAN"}, {"01P7", "15JAN"}});
    // Neither record settles its vendor while it is read, so both reservations exist before the
    // first question comes up. The cancel makes the run fail but does not remove them.
    EXPECT_FALSE(run(pnr({tour, rec("MISSEG", {{"00VV", "OTH"}, {"00Z7", "SERVICE FEE"}})})));
    EXPECT_EQ(rescard.Reservations.count(), 2);
    EXPECT_EQ(lookups.asked, QStringList{"**"}) << "the vendors left open are asked until the first cancel";
}

TEST_F(TeskarImportTest, hotel_rail_cruise_and_tour_records_fill_their_reservations)
{
    // Two AMTRAK records share a vendor to test the grouping, and of the two SEBURA records only
    // the one with SEA stands for a cruise.
    ASSERT_TRUE(run(pnr({travelers(),
                         rec("HHL000", {{"00VS", "XY"}, {"01CO", "0042"}, {"01L2", "GRAND HOTEL"}, {"01KM", "129.00"},
                                        {"01KN", "1 MAIN ST"}, {"01KO", "DENVER CO 80202"}, {"00WH", "13JAN"},
                                        {"00WI", "15JAN"}, {"0026", "2"}}),
                         rec("AMTRAK", {{"00VS", "2V"}, {"0043", "13JAN"}, {"0080", "2"}, {"01LE", "COACH"},
                                        {"00UI", "USD 45.50"}, {"01LG", "E"}, {"01LX", "77"}}),
                         rec("AMTRAK", {{"00VS", "2V"}, {"0043", "14JAN"}}),
                         rec("SEBURA", {{"00VV", "CAR"}, {"01KQ", "X"}}),
                         rec("SEBURA", {{"00VV", "SEA"}, {"00VS", "CR"}, {"0043", "01MAR"}, {"01LC", "08MAR"},
                                        {"00G3", "MIA"}, {"00VY", "100.00"}, {"01LE", "A123"}}),
                         rec("TORTSK", {{"00VV", "TOR"}, {"01LH", "ABC*Best Tours"}, {"00WL", "13JAN"},
                                        {"01OD", "CALL"}, {"01OG", "HALF BOARD"}})})));
    const TPnrReservation &hotel = ofType(1);
    // The chain XY and the property number 0042 without its leading zeros form the code.
    EXPECT_EQ(hotel.VendorCode, "XY42");
    // The rate of 129.00 is taken once, not multiplied by the two nights from 13 to 15 January.
    EXPECT_EQ(hotel.TotalBase, 12900);
    EXPECT_EQ(hotel.ChargedAs, "1");
    EXPECT_EQ(hotel.Providers.at(0).AddrCity, "Denver");
    EXPECT_EQ(hotel.Providers.at(0).AddrZip, "80202");
    EXPECT_EQ(hotel.StartDate, QDate(2027, 1, 13));

    const TPnrReservation &rail = ofType(6);
    ASSERT_EQ(rail.Providers.count(), 2) << "one rail reservation per vendor";
    EXPECT_EQ(rail.TotalBase, 4550);
    EXPECT_EQ(rail.Providers.at(0).ARPassengers.count(), 2);
    EXPECT_EQ(rail.Providers.at(0).ARPassengers.at(0).ClassOfService, "COACH");
    // Ticket type and control number are put together as sentences in one text field.
    EXPECT_EQ(rail.Providers.at(0).Misc, "Ticket Type: E. Ticket Control Number: 77.");
    // The second rail record extends the reservation by a day.
    EXPECT_EQ(rail.EndDate, QDate(2027, 1, 14));
    EXPECT_EQ(lookups.asked.count(QStringLiteral("2V")), 1) << "only the first rail record asks for the vendor";

    const TPnrReservation &cruise = ofType(3);
    // The 100.00 in 00VY is read as commission, not as a base price.
    EXPECT_EQ(cruise.TotalCommission, 10000);
    EXPECT_EQ(cruise.Providers.at(0).CabinRoom, "A123");
    EXPECT_EQ(cruise.Providers.at(0).Segments.at(0).StartDateTime.date(), QDate(2027, 3, 1));

    const TPnrReservation &tour = ofType(7);
    EXPECT_EQ(lookups.asked.last(), "ABC");
    // The rate element holds a word here, and it is kept as a remark for the agent, while the meal
    // goes to the invoice remarks of the provider.
    EXPECT_EQ(tour.AgentRemarks, "Rate Information: CALL\r\n");
    EXPECT_EQ(tour.Providers.at(0).InvoiceRemarks, "Meal: HALF BOARD\r\n");
    EXPECT_EQ(rescard.Reservations.count(), 4) << "the CAR auxiliary record changes nothing";
}

namespace {

/// A decoder whose message loads with a given code, or whose database is missing.
class ScriptedTeskarDecoder final : public ITeskarDecoder
{
public:
    // The second argument is the code that AllocMsg returns; a negative one makes it throw
    // instead.
    ScriptedTeskarDecoder(Opened opened, int loaded) : m_opened(opened), m_loaded(loaded) {}
    // Returns the preset outcome and never calls the function it is given.
    Opened Open(const std::function<QString()> &) override { return m_opened; }
    int AllocMsg(const QByteArray &) override
    {
        if (m_loaded < 0)
            throw Exception(QStringLiteral("decoder stopped"));
        return m_loaded;
    }
    int GetMsgID(QString &id) override
    {
        // A valid PNR id lets the importer get past its check, so a loaded message goes on to the
        // record loop.
        id = TextTeskarDecoder::PnrMessageId();
        return 0;
    }
    // With no records at all the loop ends at once, and an empty but valid message still counts as
    // decoded.
    bool NextRecord(QString &) override { return false; }
    bool NextElement(QStringView &, QString &) override { return false; }

private:
    Opened m_opened;
    int m_loaded;
};

} // namespace

TEST_F(TeskarImportTest, each_decoder_failure_ends_the_decode_with_its_line)
{
    using O = ITeskarDecoder::Opened;
    // A refused request (1301) and an exception end with the same line, 1101 has its own, and any
    // other code, here 7, is quoted in the text. Only the missing database also shows a message
    // box. In the last two rows the load code is 0, so the decode must already stop at Open.
    const struct
    {
        O opened;
        int loaded;
        const char *line;
        bool shown;
        bool decoded;
    } cases[] = {
        {O::Yes, 0, "Loading MDR Format for TDS...", false, true},
        {O::Yes, 1301, "MDR request to Teskar Failed. Cannot continue with PNR Import.", false, false},
        {O::Yes, -1, "MDR request to Teskar Failed. Cannot continue with PNR Import.", false, false},
        {O::Yes, 1101, "Unable to allocate the memory necessary to hold the TDS message or its MDR", false, false},
        {O::Yes, 7, "TDS Alloc Message Failed. Return Code: 7", false, false},
        {O::DatabaseMissing, 0, "Cannot find Teskar MDR database at  ", true, false},
        {O::Failed, 0, "Opening TDS Local Database...", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Log and errors belong to the fixture and would otherwise carry lines over from the case
        // before.
        log.clear();
        errors.clear();
        TTeskarPNR importer(GdsHosts::Platform());
        importer.Rescard = &rescard;
        importer.Lookups = &lookups;
        importer.ImportFormLogLines = &log;
        importer.ErrorBox = [this](const QString &message) { errors << message; };
        ScriptedTeskarDecoder decoder(c.opened, c.loaded);
        EXPECT_EQ(importer.DecodePNR(QByteArray("x"), decoder), c.decoded);
        // The failure has to be the last line logged. Its beginning is compared because a line may
        // go on, as the one about the missing database does after "at".
        EXPECT_TRUE(log.last().startsWith(QString::fromLatin1(c.line))) << log.join(u'|').toStdString();
        EXPECT_EQ(errors.size(), c.shown ? 1 : 0);
    }
}
