/*
 * Feeds Worldspan DIR messages to TWorldspanPNRImport and checks the res card that comes out. The
 * first test covers the static value readers alone; the others build a message of key=value lines,
 * with fixed-column text for the item lines, and pass it through run(). That helper points a new
 * importer at the fixture's card, lookups, log and error list, which the tests then inspect. Money
 * is compared in hundredths, so 120.00 is 12000.
 */
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "platform/exception.h"

#include "fixedcolumns.h"

#include <gtest/gtest.h>

namespace {

/// An air item line: carrier, status, date, flight, cities, times, day change and seat flag.
QString airLine(const QString &carrier, const QString &date, const QString &from, const QString &to,
                const QString &dayChange, const QString &seats = QStringLiteral("N"))
{
    // Each pair is a column, counted from one, and the text that starts there. The flight number
    // and both times are the same for every line, so two flights differ by carrier, date, cities,
    // day change and seat flag.
    return FixedColumns({{4, carrier}, {11, date}, {18, QStringLiteral("HK")}, {23, QStringLiteral("0123")},
                    {27, QStringLiteral("Y ")}, {30, from}, {33, to}, {36, QStringLiteral("0800")},
                    {40, QStringLiteral("1015")}, {44, QStringLiteral("X")}, {48, seats},
                    {49, QStringLiteral("00350")}, {56, dayChange}, {57, QStringLiteral("N")}});
}

} // namespace

// Holds everything an import reads or fills. The importer gets plain pointers to these members,
// which outlive it because each run() destroys its importer on return.
class WorldspanImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The blank after "Air Canada" is there to show that names are trimmed.
        lookups.airlines = {{"UA", "United"}, {"AC", "Air Canada "}};
        lookups.cities = {{"ORD", "Chicago"}, {"YYZ", "Toronto"}};
        // UA alone has a vendor record, so its name comes from here and AC falls back to the
        // airline table. The 700 is a commission of 7 percent in hundredths.
        lookups.vendors = {{"UA", {21, "UNITED AIRLINES", 700}}};
    }

    // Each call uses a new importer but the same card, log and error list. A second run in one
    // test therefore adds to the first unless the card is reset.
    bool run(const QString &message)
    {
        TWorldspanPNRImport importer(GdsHosts::Platform());
        importer.Rescard = &rescard;
        importer.Lookups = &lookups;
        importer.EnableLog = true;
        importer.ImportFormLogLines = &log;
        importer.ErrorBox = [this](const QString &text) { errors << text; };
        return importer.ParseWorldspanDIR(message);
    }
    // Three travelers in two families. In F the type follows the first digit, then three digits
    // for the last name and two for the first name: 1C0500102 is a child, C05, with numbers 1 and
    // 2. The blank after WSP123, the title after JOHN and the dot in O.BRIEN exercise the name
    // cleaning.
    static QString travelers()
    {
        return QStringLiteral("PNR.H=WSP123 \nPNR.NA.SIZE=3\n"
                              "PNR.NA[0].NS.F=1ADT00101\nPNR.NA[0].NS.S=SMITH\nPNR.NA[0].NS.G=JOHN MR\n"
                              "PNR.NA[1].NS.F=1C0500102\nPNR.NA[1].NS.S=SMITH\nPNR.NA[1].NS.G=AMY\n"
                              "PNR.NA[2].NS.F=1ADT00201\nPNR.NA[2].NS.S=O.BRIEN\nPNR.NA[2].NS.G=KATE\n");
    }
    // Finds a reservation by type, so a test need not depend on their order. It throws when none
    // fits, because there is no element to return a reference to, and the exception fails the
    // test.
    const TPnrReservation &reservationOfType(int type) const
    {
        for (const TPnrReservation &r : rescard.Reservations)
            if (r.ResType == type)
                return r;
        throw Exception(QStringLiteral("no reservation of that type"));
    }

    MemoryPnrLookups lookups;
    TPnrRescard rescard;
    QStringList log;
    QStringList errors;
};

TEST(WorldspanValues, amounts_dates_times_and_star_fields_read_exactly)
{
    // Currency letters and blanks around the number are skipped, the sign is dropped and a third
    // decimal is cut, not rounded: 12.345 gives 1234. Text that is no number gives 0. The last
    // amount needs 64 bits.
    const std::pair<const char *, qint64> amounts[] = {
        {"USD123.45", 12345}, {"", 0}, {"12.345", 1234}, {"-5.00", 500}, {"  7 ", 700}, {"1.2.3", 0}, {"ABC", 0},
        {"99999999.99", 9999999999},
    };
    for (const auto &[text, hundredths] : amounts)
        EXPECT_EQ(TWorldspanPNRImport::ParseDIRAmount(QString::fromLatin1(text)), hundredths) << text;
    EXPECT_EQ(TWorldspanPNRImport::ParseDIRInteger(QStringLiteral("3.9")), 3);

    // Four digits of year and three of day in the year. Day 61 is 1 March in 2024, where January
    // and February have 60 days, and 2 March in 2023, where they have 59. Day 366 of 2023 does not
    // exist and gives a null date.
    const std::pair<const char *, QDate> dates[] = {
        {"2024061", QDate(2024, 3, 1)}, {"2023061", QDate(2023, 3, 2)}, {"2023366", QDate()}, {"2023", QDate()},
        {"", QDate()}, {"ABCD001", QDate()},
    };
    for (const auto &[text, date] : dates)
        EXPECT_EQ(TWorldspanPNRImport::ParseDIRDate(QString::fromLatin1(text)), date) << text;
    EXPECT_EQ(TWorldspanPNRImport::ParseDIRTime(QStringLiteral("2359")), QTime(23, 59));
    // Out-of-range and incomplete times both give a null QTime rather than being carried over or
    // padded.
    EXPECT_EQ(TWorldspanPNRImport::ParseDIRTime(QStringLiteral("2460")), QTime());
    EXPECT_EQ(TWorldspanPNRImport::ParseDIRTime(QStringLiteral("09")), QTime());

    // Adds up the amounts behind each code: 12.50 and 3.00 make 1550. An amount without a code
    // counts too.
    EXPECT_EQ(TWorldspanPNRImport::StarTaxTotal(QStringLiteral("US12.50XY3.00")), 1550);
    EXPECT_EQ(TWorldspanPNRImport::StarTaxTotal(QStringLiteral("12.50")), 1250);
    EXPECT_EQ(TWorldspanPNRImport::StarTaxTotal(QString()), 0);
    // A field's value runs to the next star or the end of the text. *BD is present but has no
    // value and *NP is absent, and both read as empty, so a caller cannot tell the two apart.
    const QString star = QStringLiteral("*VCABC*TXUS1.00*BD");
    EXPECT_EQ(TWorldspanPNRImport::GetStarField(star, QStringLiteral("*VC")), "ABC");
    EXPECT_EQ(TWorldspanPNRImport::GetStarField(star, QStringLiteral("*BD")), "");
    EXPECT_EQ(TWorldspanPNRImport::GetStarField(star, QStringLiteral("*NP")), "");

    // An unknown or empty status counts as confirmed, just like HK.
    for (const char *code : {"HK", "ZZ", ""})
        EXPECT_EQ(TWorldspanPNRImport::WorldspanStatusText(QString::fromLatin1(code)), "Confirmed") << code;
    EXPECT_EQ(TWorldspanPNRImport::WorldspanStatusText(QStringLiteral("XX")), "Cancelled");
    EXPECT_EQ(TWorldspanPNRImport::WorldspanStatusText(QStringLiteral("SS")), "Quoted");
    EXPECT_EQ(TWorldspanPNRImport::WorldspanStatusText(QStringLiteral("WL")), "Waitlist");

    qint64 value = 0;
    // Scaled to hundredths, -0.125 is -12.5, and rounding the half away from zero gives -13.
    EXPECT_TRUE(PNRImportFuncs::DecimalToScaled(QStringLiteral("-0.125"), PNRImportFuncs::DecimalRounding::HalfAwayFromZero, value));
    EXPECT_EQ(value, -13);
    // A lone point has no digits, and exponents are not accepted. Both are reported by the return
    // value.
    EXPECT_FALSE(PNRImportFuncs::DecimalToScaled(QStringLiteral("."), PNRImportFuncs::DecimalRounding::Truncate, value));
    EXPECT_FALSE(PNRImportFuncs::DecimalToScaled(QStringLiteral("1e5"), PNRImportFuncs::DecimalRounding::Truncate, value));
}

TEST_F(WorldspanImportTest, one_air_reservation_holds_every_carrier_with_legs_day_changes_fare_quote_and_seats)
{
    const QString item0 = QStringLiteral("PNR.IA[0]");
    const QString item1 = QStringLiteral("PNR.IA[1]");
    // SIZE keys give the number of entries and the index in brackets picks one. Item 0 carries the
    // flight details and the seat flag Y, while item 1 is a bare flight back, which shows what is
    // left at its default.
    const QString message = travelers() + "PNR.IA.SIZE=2\n" + item0 + ".B0B2.F="
        + airLine("UA", "2027060", "ORD", "YYZ", "D", "Y") + "\n" + item0 + ".B0B2.ET=Y\n" + item0
        + ".B0B2.D=AIRL UAXYZ9 \n" + item0 + ".B0B2.FSA.SIZE=3\n" + item0 + ".B0B2.FSA[0].FS="
        + FixedColumns({{13, "1 "}, {23, "L"}, {27, "738"}}) + "\n" + item0 + ".B0B2.FSA[1].FS=x\n" + item0
        + ".B0B2.FSA[2].FS=" + FixedColumns({{21, "3B"}, {45, " 2"}, {47, "5 "}}) + "\n" + item1 + ".B0B2.F="
        + airLine("AC", "2027061", "YYZ", "ORD", "B") + "\n"
        + "PNR.SFQ.FQ.SIZE=1\nPNR.SFQ.FQ.FLA.SIZE=2\n"
          "PNR.SFQ.FQ.FLA[0].FLD.FL=ADTORD UA YTO100.00NUC\nPNR.SFQ.FQ.FLA[0].FLD.BF=100.009\n"
          "PNR.SFQ.FQ.FLA[0].FLD.TX=20.50\n"
          "PNR.SFQ.FQ.FLA[1].FLD.FL=C05ORD UA YTO75.00NUC\nPNR.SFQ.FQ.FLA[1].FLD.EV=75.00\n"
          "PNR.SFQ.FQ.FLA[1].FLD.TX=10.00\n"
          "PNR.SA.SIZE=1\nPNR.SA[0].SS.F="
        + FixedColumns({{7, "SEAT"}, {11, "HK"}, {13, "001"}, {16, "01"}, {21, "ORD"}, {24, "YYZ"}, {27, "0123"},
                   {31, "Y"}, {40, "12A"}});
    ASSERT_TRUE(run(message)) << errors.join(u'|').toStdString();
    EXPECT_EQ(rescard.RecordLocator, "WSP123");
    // The child is the second passenger, so the amounts below are in the order adult, child,
    // adult.
    ASSERT_EQ(rescard.Passengers.count(), 3);
    EXPECT_EQ(rescard.Passengers.at(1).PassType, "Child");
    EXPECT_EQ(rescard.Passengers.at(2).LastName, "O Brien");

    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &r = rescard.Reservations.at(0);
    ASSERT_EQ(r.Providers.count(), 2);
    const TPnrProvider &first = r.Providers.at(0);
    // 2027060 is 1 March, since January and February 2027 have 59 days.
    EXPECT_EQ(first.StartDate, QDate(2027, 3, 1));
    EXPECT_EQ(first.EndDate, QDate(2027, 2, 28)) << "D: the arrival is the day before";
    EXPECT_EQ(first.StartTime, QTime(8, 0));
    // Three FSA entries make two stops. The second flight has none and gets 0, not a negative
    // count.
    EXPECT_EQ(first.NoOfStops, 2);
    EXPECT_EQ(first.AircraftType, "738");
    EXPECT_EQ(first.MealService, "Lunch");
    // The departure terminal comes from column 13 of the first FSA entry, the arrival terminal
    // from column 21 of the last. The short middle entry "x" adds nothing.
    EXPECT_EQ(first.CheckInTerminal, "1");
    EXPECT_EQ(first.CheckOutTerminal, "3B");
    // Hours " 2" and minutes "5 " are padded to two digits each. The figure comes from the last
    // FSA entry, not from the times 0800 and 1015, which are 2:15 apart.
    EXPECT_EQ(first.FlightLength, "02:05");
    EXPECT_EQ(first.ConnectFlight, "Y");
    EXPECT_EQ(first.SegMiles, 350);
    EXPECT_EQ(first.AirLocator, "UAXYZ9");
    EXPECT_EQ(first.ServiceProviderName, "UNITED AIRLINES");
    EXPECT_EQ(first.DepCityName, "Chicago");
    // The seat line names traveler 1/1 on flight 0123 from ORD to YYZ. Both flights have that
    // number, so the cities tell them apart.
    ASSERT_EQ(first.ARPassengers.count(), 1);
    EXPECT_EQ(first.ARPassengers.at(0).SeatNo, "12A");
    EXPECT_EQ(first.ARPassengers.at(0).LNameNo, 1);
    const TPnrProvider &second = r.Providers.at(1);
    EXPECT_EQ(second.ServiceProviderName, "Air Canada") << "its own carrier's airline name, trimmed";
    // It leaves on day 61, which is 2 March, and the day change B adds one day.
    EXPECT_EQ(second.EndDate, QDate(2027, 3, 3));
    EXPECT_EQ(second.NoOfStops, 0);

    // Adults take the adult line (truncated), the child the child line; the totals are the sums.
    ASSERT_EQ(r.ResPassengerAmounts.count(), 3);
    // The line's base fare is 100.009, and the third decimal is cut to give 10000.
    EXPECT_EQ(r.ResPassengerAmounts.at(0).Base, 10000);
    EXPECT_EQ(r.ResPassengerAmounts.at(0).Tax, 2050);
    // The child's line has no BF, so its EV amount of 75.00 is taken as the base.
    EXPECT_EQ(r.ResPassengerAmounts.at(1).Base, 7500);
    EXPECT_EQ(r.ResPassengerAmounts.at(2).Base, 10000);
    // The three-character passenger type in front, C05 here, is removed from the ladder.
    EXPECT_EQ(r.ResPassengerAmounts.at(1).FareLadder, "ORD UA YTO75.00NUC");
    EXPECT_EQ(r.TotalBase, 27500);
    EXPECT_EQ(r.TotalTax, 5100);
    // 7 percent of each base: 700 on 10000 for each adult and 525 on 7500 for the child.
    EXPECT_EQ(r.TotalCommission, 700 + 525 + 700);
    // The reservation spans all its flights.
    EXPECT_EQ(r.StartDate, QDate(2027, 3, 1));
    EXPECT_EQ(r.EndDate, QDate(2027, 3, 3));
}

TEST_F(WorldspanImportTest, hotel_car_and_rail_items)
{
    // Day 60 to day 63 makes the three nights that the total and the duration below rest on.
    const QString hotel = FixedColumns({{4, "HI"}, {11, "2027060"}, {18, "HK"}, {20, "001"}, {23, "12345"},
                                   {33, "2027063"}, {46, "HOLIDAY INN CHICAGO"}, {76, "2"}});
    // Columns 41 to 44 hold one code each, which become the category and the three parts of the
    // description checked below.
    const QString car = FixedColumns({{4, "ZE"}, {11, "2027060"}, {18, "HK"}, {20, "001"}, {26, "ORD"},
                                 {34, "2027062"}, {41, "I"}, {42, "D"}, {43, "A"}, {44, "R"}, {46, "1700"}});
    const QString rail = FixedColumns({{4, "2V"}, {11, "2027064"}, {18, "HK"}, {20, "002"}, {23, "00065"},
                                  {29, "  12"}, {37, "Y "}, {41, "YYZ"}, {46, "YUL"}, {49, "0700"}, {53, "1230"},
                                  {59, "1"}});
    // The rail price stands under a B12 key although the item's line is B11, and it is still read.
    // Its currency and slash are skipped, so CAD/55.25 gives 5525.
    const QString message = travelers() + "PNR.IA.SIZE=3\n"
        "PNR.IA[0].B10.F=" + hotel + "\nPNR.IA[0].B10.RG=USD120.00\nPNR.IA[0].B10.AD2=CHICAGO IL 60601\n"
        "PNR.IA[0].B10.STC=ILUS\nPNR.IA[0].B10.CM=10.00\nPNR.IA[0].B10.CF=H1\n"
        "PNR.IA[1].B12.F=" + car + "\nPNR.IA[1].B12.CF=XYZ123\nPNR.IA[1].B12.RI=89.99\n"
        "PNR.IA[1].B12.ARR=UA0123 1015\n"
        "PNR.IA[2].B11.F=" + rail + "\nPNR.IA[2].B12.RI=CAD/55.25\n"
        "PNR.GA.SIZE=1\nPNR.GA[0].GS.F=" + FixedColumns({{7, "TKTL"}});
    ASSERT_TRUE(run(message)) << errors.join(u'|').toStdString();
    // One reservation per item; the GA line adds none.
    ASSERT_EQ(rescard.Reservations.count(), 3);

    const TPnrReservation &h = reservationOfType(1);
    EXPECT_EQ(h.TotalBase, 36000) << "120.00 for three nights";
    EXPECT_EQ(h.Duration, 3);
    EXPECT_EQ(h.NoOfPax, 2);
    // 10.00 percent, kept in hundredths of a percent.
    EXPECT_EQ(h.TotalCommPercent, 1000);
    // The hotel is looked up by its chain code and the property number from column 23 joined
    // together.
    EXPECT_EQ(lookups.asked.value(0), "HI12345");
    const TPnrProvider &hp = h.Providers.at(0);
    EXPECT_EQ(hp.AddrCity, "Chicago Il") << "the state ending is compared case-sensitively";
    EXPECT_EQ(hp.AddrState, "IL");
    EXPECT_EQ(hp.AddrCountry, "US");
    EXPECT_EQ(hp.ServiceProviderName, "Holiday Inn Chicago");

    const TPnrReservation &c = reservationOfType(2);
    EXPECT_TRUE(c.ConfirmationNumber.isEmpty()) << "a confirmation without a blank";
    // The car's RI amount is taken as the whole price and not multiplied by the days, unlike the
    // hotel's nightly rate.
    EXPECT_EQ(c.TotalBase, 8999);
    const TPnrProvider &cp = c.Providers.at(0);
    // The pick-up time is the part of ARR after the blank: "UA0123 1015" gives 10:15.
    EXPECT_EQ(cp.StartTime, QTime(10, 15));
    EXPECT_EQ(cp.EndTime, QTime(17, 0));
    EXPECT_EQ(cp.Category, "Intermediate");
    EXPECT_EQ(cp.Description, "4 Door. Automatic transmission. With air conditioning.");
    // The line gives one city, which also serves as the city of return.
    EXPECT_EQ(cp.ArrCityCode, "ORD");
    EXPECT_EQ(cp.ArrCityName, "Chicago");

    const TPnrReservation &t = reservationOfType(6);
    EXPECT_EQ(t.TotalBase, 5525);
    EXPECT_EQ(t.NoOfUnits, 2);
    const TPnrProvider &tp = t.Providers.at(0);
    EXPECT_EQ(tp.EndDate, tp.StartDate.addDays(1)) << "the digit at column 59";
    EXPECT_EQ(tp.InvoiceRemarks, "Car Number 12.\r\n");
    EXPECT_EQ(tp.ClassOfService, "Economy");
    EXPECT_EQ(t.Duration, 1);
}

TEST_F(WorldspanImportTest, associated_items_e_tickets_and_remarks)
{
    // An associated item from day 70 to day 72. The type at column 23 decides what becomes of it,
    // so the rest can stay the same.
    const auto b13 = [](const char *type) {
        return FixedColumns({{4, "XX"}, {11, "2027070"}, {18, "HK"}, {20, "001"}, {23, QString::fromLatin1(type)},
                        {26, "2027072"}});
    };
    // The AC flight comes last on purpose: it must still join the first flight's reservation
    // across the items between them. The tour's star fields are cut in the middle, with *TF
    // starting in AC1 and going on in AC2, so the two must be joined before they are read.
    const QString message = travelers() + "PNR.IA.SIZE=6\n"
        "PNR.IA[0].B0B2.F=" + airLine("UA", "2027060", "ORD", "YYZ", "A") + "\n"
        "PNR.IA[1].B13.F=" + b13("MIS") + "\nPNR.IA[1].B13.AN=MISC NOTE\nPNR.IA[1].B13.FF1=LINE ONE\n"
        "PNR.IA[2].B13.F=" + b13("XYZ") + "\n"
        "PNR.IA[3].B13.F=" + b13("AIR") + "\nPNR.IA[3].B13.AC1=*VCUA\nPNR.IA[3].B13.CF=CONF9\n"
        "PNR.IA[3].B13.FF1=AIR EXTRA\n"
        "PNR.IA[4].B13.F=" + b13("TUR") + "\nPNR.IA[4].B13.AC1=*VCTOUR1*TFUSD100.00\n"
        "PNR.IA[4].B13.AC2=FA20.00*TXUS12.50XY3.00*NP2\nPNR.IA[4].B13.TN=CITY TOUR\nPNR.IA[4].B13.CF=T1\n"
        "PNR.IA[5].B0B2.F=" + airLine("AC", "2027061", "YYZ", "ORD", "A") + "\n"
        "PNR.ETRA.SIZE=3\n"
        "PNR.ETRA[0].ETR.TD.NS.S=SMITH\nPNR.ETRA[0].ETR.TD.NS.G=JOHNMR\nPNR.ETRA[0].ETR.TD.TA.SIZE=2\n"
        "PNR.ETRA[0].ETR.TD.TA[0].T.TN=0161234567890\nPNR.ETRA[0].ETR.TD.TA[1].T.TN=0161234567891\n"
        "PNR.ETRA[0].ETR.TD.TA[0].T.CA[0].CD.FBC=YLOW\nPNR.ETRA[0].ETR.TD.TA[0].T.CA[1].CD.FBC=YLOW2\n"
        "PNR.ETRA[1].ETR.TD.NS.S=SMITH\nPNR.ETRA[1].ETR.TD.NS.G=JOHN\nPNR.ETRA[1].ETR.TD.TA.SIZE=1\n"
        "PNR.ETRA[1].ETR.TD.TA[0].T.TN=0169999999999\n"
        "PNR.ETRA[2].ETR.TD.NS.S=NOBODY\nPNR.ETRA[2].ETR.TD.NS.G=ELSE\nPNR.ETRA[2].ETR.TD.TA.SIZE=1\n"
        "PNR.ETRA[2].ETR.TD.TA[0].T.TN=0168888888888\n"
        "PNR.RA.SIZE=2\nPNR.RA[0].FF=CLIENT PREFERS AISLE\nPNR.RA[1].FF=\n"
        "PNR.RA[1].IRA.SIZE=1\nPNR.RA[1].IRA[0].FF=INVOICE NOTE\n";
    ASSERT_TRUE(run(message)) << errors.join(u'|').toStdString();
    // An unknown type is logged and skipped, and the import goes on.
    EXPECT_TRUE(log.contains("Associate Type Code: XYZ"));
    ASSERT_EQ(rescard.Reservations.count(), 2) << "the AIR item matched; MIS and XYZ make none";

    const TPnrReservation &air = rescard.Reservations.at(0);
    // *VCUA ties the AIR item to the flight reservation with that carrier, so its confirmation
    // number lands there.
    EXPECT_EQ(air.ConfirmationNumber, "CONF9");
    EXPECT_TRUE(air.InvoiceRemarks.startsWith("AIR EXTRA\r\nMISC NOTE\r\nLINE ONE\r\n"))
        << "the MIS lines come after all items";
    // INVOICE NOTE hangs under the second remark, whose own text is empty. It goes to the invoice
    // remarks, while the agent remarks below take nothing from that entry.
    EXPECT_TRUE(air.InvoiceRemarks.endsWith("INVOICE NOTE\r\n"));
    EXPECT_EQ(rescard.AgentRemarks, "CLIENT PREFERS AISLE\r\n");
    EXPECT_EQ(air.IssuedThroughARC, "Y");

    const TPnrReservation &tour = rescard.Reservations.at(1);
    EXPECT_EQ(tour.ResType, 7);
    // 12.50 and 3.00 from the *TX field.
    EXPECT_EQ(tour.TotalTax, 1550);
    EXPECT_EQ(tour.TotalBase, 10450) << "no *BF: 100.00 + 20.00 - 15.50";
    EXPECT_EQ(tour.NoOfPax, 2);
    EXPECT_EQ(tour.Duration, 2);
    EXPECT_EQ(tour.Providers.at(0).Category, "CITY TOUR");
    EXPECT_EQ(lookups.asked.value(1), "TOUR1");

    // John's first ticket fills his amount, the second adds one; fare bases on two of three providers.
    QStringList tickets;
    for (const TPnrResPassengerAmount &a : air.ResPassengerAmounts)
        tickets << QStringLiteral("%1.%2:%3-%4").arg(a.LNameNo).arg(a.FNameNo).arg(a.TicketNo, a.EndTicketNo);
    // The three-digit airline prefix is dropped, and two tickets in one record become a start and
    // an end number. JOHNMR still finds JOHN MR. His second record is appended rather than
    // overwriting the first, and a ticket without a traveler is kept with name numbers of -1.
    EXPECT_EQ(tickets, (QStringList{"1.1:1234567890-1234567891", "1.2:-", "2.1:-", "1.1:9999999999-",
                                    "-1.-1:8888888888-"}));
    EXPECT_EQ(air.ResPassengerAmounts.at(4).LName, "Nobody");
    EXPECT_TRUE(log.contains("E-ticket 8888888888 matches no traveler"));
    // The later records carry no coupons: they leave the fare bases of the first.
    ASSERT_EQ(air.Providers.count(), 2);
    // Coupons go to flights by position: CA[0] to the first provider, CA[1] to the second.
    EXPECT_EQ(air.Providers.at(0).TicketDesignator, "YLOW");
    EXPECT_EQ(air.Providers.at(1).TicketDesignator, "YLOW2");
}

TEST_F(WorldspanImportTest, short_lines_read_as_empty_and_a_cancelled_vendor_stops_the_items)
{
    // A car line cut after its carrier: every later column reads empty; its unit count is no number.
    const QString shortCar = travelers() + "PNR.IA.SIZE=1\nPNR.IA[0].B12.F=   ZE\n";
    // The error leaves ParseWorldspanDIR as an exception instead of a false result, so callers
    // must be ready for both.
    EXPECT_THROW(run(shortCar), Exception);

    // The run above wrote to this same card, so it must be replaced before the reservations are
    // counted.
    rescard = TPnrRescard();
    // Makes the vendor lookup for the rail carrier answer as if the user had cancelled.
    lookups.cancelled = {"2V"};
    const QString rail = FixedColumns({{4, "2V"}, {11, "2027064"}, {20, "001"}});
    const QString message = travelers() + "PNR.IA.SIZE=3\n"
        "PNR.IA[0].B0B2.F=" + airLine("UA", "2027060", "ORD", "YYZ", "") + "\n"
        "PNR.IA[1].B11.F=" + rail + "\nPNR.IA[2].B0B2.F=" + airLine("AC", "2027061", "YYZ", "ORD", "A") + "\n"
        "PNR.RA.SIZE=1\nPNR.RA[0].FF=KEPT\n";
    EXPECT_FALSE(run(message));
    // The flight and the rail item: the reservation whose vendor was cancelled stays on the card
    // although the run returns false.
    ASSERT_EQ(rescard.Reservations.count(), 2);
    EXPECT_EQ(rescard.Reservations.at(0).Providers.count(), 1) << "the third item is not read";
    EXPECT_FALSE(rescard.Reservations.at(0).Providers.at(0).EndDate.isValid()) << "a blank day change";
    // A cancel ends the reading of items but not of the message, so the remarks behind them still
    // arrive.
    EXPECT_EQ(rescard.AgentRemarks, "KEPT\r\n");
}
