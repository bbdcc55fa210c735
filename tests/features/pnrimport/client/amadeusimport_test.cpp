/*
 * Feeds the Amadeus importer with made-up PNR properties and stored-fare screens and checks the
 * res card it fills. A PNR is plain text with one property per line, and a screen is looked up by
 * the command that asks for it, such as TQT/T1. The fixture's run() connects a fresh importer to
 * the shared res card, lookups and log, so tests that run it repeatedly reset the res card first.
 * The cases cover code tables, the grouping of segments into reservations, seats, hotels, cars and
 * trains, and the money taken from tickets, stored fares and taxes.
 */
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tstoredfare.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "util/filefuncs.h"

#include "fixedcolumns.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

/// One stored-fare display: passengers, segment lines (city, airline), fare, taxes (amount, code) and total.
QString tstDisplay(const QStringList &passengers, const QList<std::pair<QString, QString>> &segments,
                   const QString &fare, const QString &equiv, const QList<std::pair<QString, QString>> &taxes,
                   const QString &total)
{
    // The screen is built line by line in the order header, passengers, route, fare, taxes, total.
    // FixedColumns puts each piece at a set column, so a changed position here changes what the
    // importer can read.
    QStringList lines{QStringLiteral("TST00001     LON1A0980 AA/SU  9MAR     OD LONPAR"), QStringLiteral("T-")};
    QString names;
    // Passengers are numbered from 1 on one line, for example "   1.SMITH/JOHN MR   2.SMITH/JANE
    // MRS".
    for (qsizetype i = 0; i < passengers.size(); ++i)
        names += QStringLiteral("   %1.").arg(i + 1) + passengers[i];
    lines << names;
    bool firstSegment = true;
    // Only the first row has the OR mark. Callers give that row, the origin, an empty airline, so
    // an airline stands beside the city it flies to: YYZ with none and then FRA with AC means AC
    // from YYZ to FRA.
    for (const auto &[city, airline] : segments) {
        lines << FixedColumns({{1, firstSegment ? QStringLiteral("OR") : QString()}, {6, city}, {10, airline}});
        firstSegment = false;
    }
    lines << FixedColumns({{1, QStringLiteral("FARE   GBP")}, {12, fare}});
    // The equivalent fare is optional, and an empty text leaves out the whole row.
    if (!equiv.isEmpty())
        lines << FixedColumns({{1, QStringLiteral("EQUIV  USD")}, {12, equiv}});
    QString taxLine;
    // Amounts are right-aligned to nine characters so that they end at the same column whatever
    // their length. All taxes share one line, which stays empty when there are none.
    for (const auto &[amount, code] : taxes)
        taxLine += QStringLiteral("TX") + FixedColumns({{10, amount.rightJustified(9)}, {20, code}}) + QStringLiteral("  ");
    lines << taxLine;
    lines << FixedColumns({{1, QStringLiteral("TOTAL  USD")}, {12, total.rightJustified(12)}});
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

class AmadeusImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        // HOME is pointed at a temporary folder before the documents location is asked for, since
        // Qt derives that location from it. Files written there during an import stay out of the
        // user's own documents.
        qputenv("HOME", m_home.path().toUtf8());
        ASSERT_TRUE(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        // YY is known as an airline but not as a vendor, so its name can only come from the
        // airline list. AC is in both, with different spellings, which shows which list was used.
        lookups.airlines = {{"AC", "Air Canada "}, {"LH", "Lufthansa"}, {"UA", "United"}, {"YY", "Partner Air"}};
        lookups.cities = {{"YYZ", "Toronto"}, {"FRA", "Frankfurt"}, {"ORD", "Chicago"}};
        // The last number is the vendor's commission percentage in hundredths; AC's 500 appears
        // again as TotalCommPercent.
        lookups.vendors = {{"AC", {11, "AIR CANADA", 500}}, {"LH", {12, "LUFTHANSA", 0}},
                           {"UA", {13, "UNITED", 0}}};
    }
    void TearDown() override { qputenv("HOME", m_oldHome); }

    // Imports one PNR into the fixture's res card and returns the importer's result. The importer
    // lives only for this call, while the res card, log and errors are fixture members and keep
    // what earlier calls added.
    bool run(const QString &pnr, QMap<QString, QString> screens = {}, const QString &locator = "ABC123",
             const TKSGlobalSettings *settings = nullptr)
    {
        GdsHosts hosts = GdsHosts::Platform();
        // The text and screens are captured by value, so each host the factory makes gets its own
        // full set.
        hosts.amadeus = [pnr, screens] { return std::make_unique<TextAmadeusHost>(pnr, screens); };
        TAmadeusPNRImport importer(hosts);
        importer.Rescard = &rescard;
        importer.Lookups = &lookups;
        importer.EnableLog = true;
        importer.ImportFormLogLines = &log;
        importer.ErrorBox = [this](const QString &text) { errors << text; };
        importer.RecordLocator = locator;
        importer.GlobalSettings = settings;
        const bool done = importer.ImportAmadeusPNR();
        // StoredFare may be null, which counts as no fares. The number has to be copied now
        // because the importer is gone when the function returns.
        fares = importer.StoredFare ? importer.StoredFare->StoredFares.count() : 0;
        return done;
    }
    // Builds one confirmed air segment that flies on day i + 1 of March 2027, so index 3 gives
    // 2027-03-04. The day is a zero and one digit, which limits i to 0 through 8. Lines in the
    // last argument come after the standard ones and may repeat a property, in which case the
    // later value is the one expected to count.
    static QString segment(int i, const QString &airline, const QString &from, const QString &to,
                           const QString &more = {})
    {
        const QString at = QStringLiteral("AirSegments[%1].").arg(i);
        return at + "Airline=" + airline + "\n" + at + "BoardPoint=" + from + "\n" + at + "OffPoint=" + to + "\n" + at
            + "Text=" + QStringLiteral("HK1 %1 123Y").arg(airline) + "\n" + at + "StatusCode=HK\n" + at
            + "DepartureDate=2027-03-0" + QString::number(i + 1) + "\n" + at + "ArrivalDate=2027-03-0"
            + QString::number(i + 1) + "\n" + more;
    }
    // Makes ticket elements that name a carrier but have no ticket number or amount, enough to say
    // who tickets.
    static QString tickets(const QStringList &carriers)
    {
        QString text;
        for (qsizetype i = 0; i < carriers.size(); ++i)
            text += QStringLiteral("FareAutoTktElements[%1].ElectronicTicketingCarrier=").arg(i) + carriers[i] + "\n"
                + QStringLiteral("FareAutoTktElements[%1].PassengerType=INF\n").arg(i);
        return text;
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    MemoryPnrLookups lookups;
    TPnrRescard rescard;
    QStringList log;
    QStringList errors;
    qsizetype fares = 0;
};

TEST(AmadeusCodes, status_groups_and_time_texts)
{
    // The match is exact: lower-case hk, an unknown code and an empty one all fall back to Quoted.
    const std::pair<const char *, const char *> statuses[] = {
        {"HK", "Confirmed"}, {"DS", "Confirmed"}, {"XK", "Cancelled"}, {"WL", "Cancelled"}, {"LL", "Quoted"},
        {"NN", "Quoted"}, {"HL", "Waitlist"}, {"UU", "Waitlist"}, {"ZZ", "Quoted"}, {"", "Quoted"}, {"hk", "Quoted"},
    };
    for (const auto &[code, text] : statuses)
        EXPECT_EQ(TAmadeusPNRImport::StatusCodeToStatus(QString::fromLatin1(code)), QString::fromLatin1(text)) << code;

    // The colon is optional, and hours alone mean the full hour, so 07 is 07:00. Text without a
    // readable hour gives a null time.
    const std::pair<const char *, QTime> times[] = {
        {"1030", QTime(10, 30)}, {"10:30", QTime(10, 30)}, {"0730PM", QTime(19, 30)}, {"1230PM", QTime()},
        {"0915AM", QTime(9, 15)}, {"07", QTime(7, 0)}, {"XX30", QTime()}, {"", QTime()},
    };
    for (const auto &[text, time] : times)
        EXPECT_EQ(TAmadeusPNRImport::ParseAmadeusTime(QString::fromLatin1(text)), time) << text;
}

TEST_F(AmadeusImportTest, air_segments_group_by_ticketing_carrier_then_stored_fare_then_their_own_carrier)
{
    // AC and LH ticket; YY has no ticket but flies on the AC stored fare; UA has neither.
    const QString pnr = tickets({"AC", "LH"}) + segment(0, "AC", "YYZ", "FRA", "AirSegments[0].NbrOfStops=2\n")
        + segment(1, "LH", "FRA", "MUC", "AirSegments[1].NbrOfStops=9999\n")
        + segment(2, "YY", "MUC", "VIE", "AirSegments[2].NbrOfStops=0\n")
        + segment(3, "UA", "VIE", "ORD", "AirSegments[3].ArrivalDate=0\nAirSegments[3].DayChange=1\n");
    // The fare has AC and YY on the same route, and this is the only thing that links YY to a
    // ticketing carrier.
    const QMap<QString, QString> screens{
        {"TQT/T1", tstDisplay({"SMITH/JOHN MR"}, {{"YYZ", ""}, {"FRA", "AC"}, {"MUC", "YY"}, {"VIE", "YY"}},
                              "100.00", "", {}, "100.00")},
    };
    ASSERT_TRUE(run(pnr, screens));
    // Four segments make three reservations: AC with YY added to it, LH, and UA, which has neither
    // ticket nor fare and stands under its own code.
    ASSERT_EQ(rescard.Reservations.count(), 3);
    const TPnrReservation &ac = rescard.Reservations.at(0);
    EXPECT_EQ(ac.VendorCode, "AC");
    EXPECT_EQ(ac.VendorNo, 11);
    ASSERT_EQ(ac.Providers.count(), 2) << "YY joins the AC reservation through the stored fare";
    EXPECT_EQ(ac.Providers.at(1).ServiceProviderCode, "YY");
    EXPECT_EQ(ac.Providers.at(1).ServiceProviderName, "Partner Air");
    EXPECT_EQ(ac.Providers.at(0).ServiceProviderName, "AIR CANADA");
    EXPECT_EQ(ac.Providers.at(0).DepCityName, "Toronto");
    EXPECT_EQ(ac.Providers.at(0).NoOfStops, 2);
    // Zero stops is a real value here, unlike the 9999 on the LH segment.
    EXPECT_EQ(ac.Providers.at(1).NoOfStops, 0);
    EXPECT_EQ(ac.Providers.at(0).ClassOfService, "Economy");
    EXPECT_EQ(ac.TotalCommPercent, 500);
    EXPECT_EQ(ac.SourceOfBooking, "Amadeus");
    EXPECT_EQ(ac.Status, "Confirmed");
    EXPECT_EQ(ac.RecordLocator, "ABC123");
    const TPnrReservation &lh = rescard.Reservations.at(1);
    EXPECT_EQ(lh.VendorCode, "LH");
    EXPECT_EQ(lh.Providers.at(0).NoOfStops, 0) << "9999 stops leaves the default";
    const TPnrReservation &ua = rescard.Reservations.at(2);
    EXPECT_EQ(ua.VendorCode, "UA");
    // The segment's ArrivalDate is overridden with 0, so the end is 4 March plus one day.
    EXPECT_EQ(ua.Providers.at(0).EndDate, QDate(2027, 3, 5)) << "no arrival date: departure plus the day change";
    EXPECT_EQ(ua.StartDate, QDate(2027, 3, 4));
    EXPECT_EQ(ua.EndDate, QDate(2027, 3, 5));
    // Going back to AC at YY does not close the range: AC's dates are those of the segments
    // read between the LH and UA reservations being made.
    EXPECT_EQ(ac.StartDate, QDate(2027, 3, 2));
    EXPECT_EQ(ac.EndDate, QDate(2027, 3, 3));
    // Vendors are asked for once per reservation, in the order the reservations are made. YY is
    // not asked for because it never gets one of its own.
    EXPECT_EQ(lookups.asked, (QStringList{"AC", "LH", "UA"}));
}

TEST_F(AmadeusImportTest, seats_come_from_the_request_text_or_from_the_seat_data)
{
    struct Case
    {
        const char *type;
        const char *text;
        const char *seatData;
        QStringList seats;
    } cases[] = {
        {"RQST", "X/12AN,P1/12BN,P2/", "", {"12A", "12B"}},
        {"NSST", "X/12AN,P2/", "", {}},
        {"SEAT", "X/7CN,P1/", "", {"7C"}},
        {"PRQ", "", " 12A 12B ", {"12A", "12B"}},
        {"PRQ", "", "12A  12C", {"12A", "", "12C"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the next import would add to the reservations of the last, and at(0) would
        // still show the first case.
        rescard = TPnrRescard();
        // The second seat element is for the opposite direction, FRAYYZ, and must not affect this
        // segment's seats.
        const QString pnr = segment(0, "AC", "YYZ", "FRA") + "SSRSeatElements[0].AirportPair=YYZFRA\n"
            + "SSRSeatElements[0].RequestType=" + c.type + "\nSSRSeatElements[0].Text=" + c.text
            + "\nSSRSeatElements[0].SeatData=" + c.seatData + "\nSSRSeatElements[1].AirportPair=FRAYYZ\n";
        ASSERT_TRUE(run(pnr));
        QStringList seats;
        for (const TPnrARProvPassenger &p : rescard.Reservations.at(0).Providers.at(0).ARPassengers)
            seats << p.SeatNo;
        EXPECT_EQ(seats, c.seats);
    }
}

TEST_F(AmadeusImportTest, hotels_cars_and_trains_and_a_failing_guarded_read_is_logged_and_skipped)
{
    // Keys have to be spelled as the importer asks for them, PropetyCode included. The second
    // hotel has an unreadable rate and no checkout date, and the second train has no boarding
    // city; those gaps produce the log lines checked below.
    const QString pnr = QStringLiteral(
        "HotelSegments[0].ConfirmationNo=H123\nHotelSegments[0].StatusCode=HK\nHotelSegments[0].Rate=120.005\n"
        "HotelSegments[0].NbrOfRooms=1\nHotelSegments[0].ChainCode=HI\nHotelSegments[0].PropetyCode=YYZ01\n"
        "HotelSegments[0].PropertyName=HOLIDAY INN DOWNTOWN\nHotelSegments[0].CheckinDate=2027-03-03\n"
        "HotelSegments[0].CheckoutDate=2027-03-05\n"
        "HotelSegments[1].ConfirmationNo=H456\nHotelSegments[1].Rate=abc\nHotelSegments[1].CheckinDate=2027-03-05\n"
        "CarSegments[0].Company=ZE\nCarSegments[0].RateGuaranteeAmount=59.995\nCarSegments[0].NbrOfCars=1\n"
        "CarSegments[0].PickupDate=2027-03-03\nCarSegments[0].DropoffDate=2027-03-05\n"
        "CarSegments[0].ArrivalInformation=0730PM\nCarSegments[0].ReturnTime=10:30\nCarSegments[0].Location=YYZ\n"
        "CarSegments[0].CarType=ICAR\n"
        "TrainSegments[0].ServiceProvider=2V\nTrainSegments[0].StatusCode=HK\nTrainSegments[0].NbrInParty=2\n"
        "TrainSegments[0].DepartureDate=2027-03-06\nTrainSegments[0].DayChange=0\nTrainSegments[0].Airline=2V\n"
        "TrainSegments[0].BoardCity=YYZ\nTrainSegments[0].OffPointCity=YUL\n"
        "TrainSegments[1].ServiceProvider=2V\nTrainSegments[1].DepartureDate=2027-03-09\n"
        "TrainSegments[1].DayChange=1\nTrainSegments[1].Airline=2V\nTrainSegments[1].OffPointCity=YOW\n");
    ASSERT_TRUE(run(pnr));
    // Each hotel makes its own reservation, the car makes the third, and the two trains share the
    // fourth because their provider is the same.
    ASSERT_EQ(rescard.Reservations.count(), 4);
    const TPnrReservation &hotel = rescard.Reservations.at(0);
    EXPECT_EQ(hotel.ResType, 1);
    EXPECT_EQ(hotel.TotalBase, 12001) << "120.005 rounds half away from zero, exactly";
    // Two nights, from 3 to 5 March.
    EXPECT_EQ(hotel.Duration, 2);
    EXPECT_EQ(hotel.Providers.at(0).ServiceProviderName, "Holiday Inn Downtown");
    // The hotel is looked up by chain and property code joined, HI and YYZ01.
    EXPECT_EQ(lookups.asked.value(0), "HIYYZ01");
    const TPnrReservation &second = rescard.Reservations.at(1);
    EXPECT_EQ(second.ConfirmationNumber, "H456");
    // A rate that cannot be read leaves the amount at zero, and the reservation is still made with
    // its confirmation number.
    EXPECT_EQ(second.TotalBase, 0);
    EXPECT_TRUE(log.contains("HotelSegment.Rate Error"));
    EXPECT_TRUE(log.contains("HotelSegment.CheckoutDate Error"));
    const TPnrReservation &car = rescard.Reservations.at(2);
    // 59.995 is 5999.5 hundredths and rounds up to 6000, the same rule as for the hotel rate.
    EXPECT_EQ(car.TotalBase, 6000);
    EXPECT_EQ(car.Providers.at(0).StartTime, QTime(19, 30));
    EXPECT_EQ(car.Providers.at(0).EndTime, QTime(10, 30));
    EXPECT_EQ(car.Providers.at(0).DepCityName, "Toronto");
    const TPnrReservation &rail = rescard.Reservations.at(3);
    EXPECT_EQ(rail.ResType, 6);
    EXPECT_EQ(rail.Providers.count(), 2);
    EXPECT_EQ(rail.StartDate, QDate(2027, 3, 6));
    // The second train leaves on 9 March and has a day change of 1, so the reservation ends on the
    // 10th.
    EXPECT_EQ(rail.EndDate, QDate(2027, 3, 10));
    EXPECT_EQ(rail.NoOfPax, 2);
    EXPECT_TRUE(log.contains("TrainSegment.BoardCity Error"));
    // The arrival city is read after the boarding city failed, so one bad property costs only
    // itself and not the rest of the segment.
    EXPECT_EQ(rail.Providers.at(1).ArrCityCode, "YOW");
}

TEST_F(AmadeusImportTest, an_unguarded_read_that_fails_ends_the_import)
{
    // No ticketing carrier, so the city pair is read; this segment has no OffPoint.
    const QString pnr = QStringLiteral("AirSegments[0].Airline=AC\nAirSegments[0].BoardPoint=YYZ\n");
    // Neither the importer nor run() catches this error, so the caller sees it and gets no result.
    // The guarded reads of hotels and trains only log.
    EXPECT_THROW(run(pnr), AmadeusPropertyError);
}

TEST_F(AmadeusImportTest, stored_fares_are_fetched_parsed_and_assigned_with_ticket_numbers_and_commission)
{
    // TQT/T1 answers with a list when there are several fares. The numbers 2 and 4 are what the
    // importer must ask for next; the X row has no number and leads to no request.
    const QString list = QStringLiteral("TST  DELETED TST RECORDS MAY EXIST\r\n  2.  SMITH\r\n  4.  DOE\r\n  X.\r\n");
    const QMap<QString, QString> screens{
        {"TQT/T1", list},
        {"TQT/T2", tstDisplay({"SMITH/JOHN MR", "SMITH/JANE MRS"}, {{"YYZ", ""}, {"FRA", "AC"}}, "700.00",
                              "1000.00", {{"25.50", "CA"}, {"10.00", "XG"}}, "1035.50")},
        {"TQT/T4", tstDisplay({"DOE/ANN"}, {{"FRA", ""}, {"YYZ", "LH"}}, "300.00", "", {{"5.00", "DE"}}, "305.00")},
    };
    // The first ticket has its amount in the text, while the second has none there and gives
    // 812.50 as a property. Neither should survive, because the stored fare wins. The commission
    // element marks a flat amount, so its 25.00 is money and not a percentage.
    const QString pnr = QStringLiteral(
        "NameElements[0].LastName=SMITH\nNameElements[0].Initial=JOHN MR\n"
        "NameElements[1].LastName=SMITH\nNameElements[1].Initial=JANE MRS\n"
        "FareAutoTktElements[0].ElectronicTicketingCarrier=AC\nFareAutoTktElements[0].PassengerType=PAX\n"
        "FareAutoTktElements[0].Text=FA PAX 014-1234567890/ETAC/CAD1000.00/01MAR27\n"
        "FareAutoTktElements[0].TicketNo=1234567890\nFareAutoTktElements[0].ConjunctedTicketNo=91\n"
        "FareAutoTktElements[1].ElectronicTicketingCarrier=AC\nFareAutoTktElements[1].PassengerType=PAX\n"
        "FareAutoTktElements[1].Text=FA PAX 014-1234567899/ETAC/CAD/01MAR27\nFareAutoTktElements[1].Amount=812.50\n"
        "FareAutoTktElements[1].TicketNo=1234567899\nFareAutoTktElements[1].ConjunctedTicketNo=88\n"
        "FareCommissionElements[0].Flatamount=Y\nFareCommissionElements[0].Percent=25.00\n")
        + segment(0, "AC", "YYZ", "FRA");
    ASSERT_TRUE(run(pnr, screens));
    EXPECT_TRUE(log.contains("TQT/T1"));
    EXPECT_TRUE(log.contains("TQT/T2"));
    EXPECT_TRUE(log.contains("TQT/T4"));
    // The fares are fetched in the order of the list. The checks above make sure both commands are
    // in the log, so neither position is -1.
    EXPECT_EQ(log.indexOf("TQT/T2") < log.indexOf("TQT/T4"), true);
    EXPECT_EQ(fares, 2);

    // The LH fare for DOE is parsed and counted, but no segment or ticket uses LH, so it makes no
    // reservation.
    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.IssuedThroughARC, "Y");
    EXPECT_EQ(r.NoOfPax, 2);
    ASSERT_EQ(r.ResPassengerAmounts.count(), 2);
    const TPnrResPassengerAmount &john = r.ResPassengerAmounts.at(0);
    const TPnrResPassengerAmount &jane = r.ResPassengerAmounts.at(1);
    EXPECT_EQ(john.TicketNo, "1234567890");
    EXPECT_EQ(john.EndTicketNo, "1234567891");
    EXPECT_EQ(jane.EndTicketNo, "1234567988") << "88 below 99: the last two digits become 88 and 100 is added";
    // The equivalent fare of the stored fare replaces the ticket amounts; two taxes, both in the first bucket.
    EXPECT_EQ(john.Base, 100000);
    // 25.50 and 10.00 make 35.50. No settings are passed in this test, so there are no tax code
    // lists to spread the two over other buckets.
    EXPECT_EQ(john.Tax, 3550);
    EXPECT_EQ(john.Tax1, 3550);
    EXPECT_EQ(john.Comm, 2500) << "flat commission of 25.00";
    EXPECT_EQ(jane.Comm, 2500);
    // Two passengers at 1000.00 each: the fare's amount is per passenger, and Jane's own 812.50 is
    // not used.
    EXPECT_EQ(r.TotalBase, 200000);
    EXPECT_EQ(r.TotalTax, 7100);
    EXPECT_EQ(r.TotalCommission, 5000);
    // The flat commission also displaces the 500 that the AC vendor would otherwise bring.
    EXPECT_EQ(r.TotalCommPercent, 0);
}

TEST_F(AmadeusImportTest, without_stored_fares_the_ticket_amounts_make_the_totals)
{
    const QString pnr = QStringLiteral(
        "NameElements[0].LastName=SMITH\nNameElements[0].Initial=JOHN MR\n"
        "FareAutoTktElements[0].ElectronicTicketingCarrier=AC\nFareAutoTktElements[0].PassengerType=PAX\n"
        "FareAutoTktElements[0].Text=FA PAX 014-1234567890/ETAC/CAD999.999/01MAR27\n"
        "FareAutoTktElements[0].TicketNo=1234567890\n")
        + segment(0, "AC", "YYZ", "FRA");
    // The answer has neither a list nor a fare, so the importer logs that and falls back on the
    // tickets.
    ASSERT_TRUE(run(pnr, {{"TQT/T1", "NO ACTIVE TST"}}));
    EXPECT_TRUE(log.contains("No Stored Fare Found!"));
    const TPnrReservation &r = rescard.Reservations.at(0);
    // 999.999 becomes 99999, where the rounding used for hotel rates would give 100000. Ticket
    // text and rates follow different rules.
    EXPECT_EQ(r.ResPassengerAmounts.at(0).Base, 99999) << "the ticket text amount is truncated";
    EXPECT_EQ(r.TotalBase, 99999);
    // Names arrive in capitals and are stored with only the first letter large; the title MR is
    // not part of the first name.
    EXPECT_EQ(r.ResPassengerAmounts.at(0).LName, "Smith");
    EXPECT_EQ(rescard.Passengers.at(0).FirstName, "John");
}

namespace {

// Hands the importer settings that a test fills in directly. The values are returned by reference,
// so this object must live as long as the settings that point to it.
class AgencySettings final : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

} // namespace

TEST_F(AmadeusImportTest, stored_fare_taxes_go_to_gst_on_a_canadian_database_and_to_their_tax_bucket)
{
    const QString pnr = QStringLiteral(
        "NameElements[0].LastName=SMITH\nNameElements[0].Initial=JOHN MR\n"
        "FareAutoTktElements[0].ElectronicTicketingCarrier=AC\nFareAutoTktElements[0].PassengerType=PAX\n"
        "FareAutoTktElements[0].Text=FA PAX 014-1234567890/ETAC/CAD1000.00/01MAR27\n")
        + segment(0, "AC", "YYZ", "FRA");
    const QMap<QString, QString> screens{
        {"TQT/T1", tstDisplay({"SMITH/JOHN MR"}, {{"YYZ", ""}, {"FRA", "AC"}}, "1000.00", "",
                              {{"25.50", "CA"}, {"10.00", "XG"}, {"4.00", "YQ"}}, "1039.50")},
    };
    // Each row lists the expected amounts in hundredths. XG's 10.00 is the GST code: for Canada it
    // becomes GST and leaves 4.00 + 25.50 = 29.50 as tax. For the US it is an ordinary tax in no
    // list, so the first bucket holds 4.00 + 10.00 = 14.00 and the tax is 39.50.
    struct Case
    {
        TCountryCodeType country;
        qint64 gst;
        qint64 tax;
        qint64 tax1;
        qint64 tax2;
    } cases[] = {
        {TCountryCodeType::Ver_Canada, 1000, 2950, 400, 2550},
        {TCountryCodeType::Ver_US, 0, 3950, 1400, 2550},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.country));
        AgencySettings source;
        source.values.dbCountryCode = c.country;
        // A tax goes to the bucket whose list has its code. CA stands in the second list, which is
        // why its 25.50 ends up in Tax2 in both cases.
        source.values.globalTaxCodes = {QString(), QStringLiteral("CA,QC"), QString(), QString()};
        source.values.globalGstCode = QStringLiteral("XG");
        TKSGlobalSettings settings;
        settings.dmVelorSettings = &source;
        // Both countries import the same PNR, so the second round has to start from an empty res
        // card.
        rescard = TPnrRescard();
        ASSERT_TRUE(run(pnr, screens, "ABC123", &settings));
        const TPnrResPassengerAmount &a = rescard.Reservations.at(0).ResPassengerAmounts.at(0);
        EXPECT_EQ(a.ClientGST, c.gst);
        EXPECT_EQ(a.Tax, c.tax);
        EXPECT_EQ(a.Tax1, c.tax1) << "a code in no list goes to the first bucket";
        EXPECT_EQ(a.Tax2, c.tax2);
        // With one passenger, the reservation's total equals that passenger's amount.
        EXPECT_EQ(rescard.Reservations.at(0).TotalClientGST, c.gst);
    }
}
