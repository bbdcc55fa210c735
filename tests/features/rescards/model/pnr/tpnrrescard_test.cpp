/*
 * Checks the calculating and parsing helpers of the res card model, the starting values of its
 * objects, the stability of its lists and the clearing of a vendor record. Most of the helper
 * tests walk a table of cases: each row gets a new object, the fields that the helper reads are
 * set first, then the helper is called and its results are compared. The new object matters
 * because several helpers build on what the fields already hold. A trace with the row's name or
 * input tells which case failed.
 */
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"

#include <gtest/gtest.h>

namespace {

// Any amount other than 0 is kept, even a negative one; 0 stands for "not given" and lets the rate
// decide. The rate counts in hundredths of a percent: 12345 * 1000 / 10000 = 1234.5, which becomes
// 1235.
TEST(TPnrReservationTest, SetCommissionAmountAndRateKeepsAnyAmountAndOtherwiseTakesTheRateOfTheBase)
{
    struct Case
    {
        const char *name;
        qint64 totalBase;
        qint64 amount;
        int rate;
        qint64 commission;
    };
    // In the last row the product is 9 * 10^19, while a qint64 ends near 9.22 * 10^18. The result
    // fits again after the division by 10000, so just the step in between needs more room.
    const Case cases[] = {
        {"rate only, half a cent goes away from zero", 12345, 0, 1000, 1235},
        {"amount wins over the rate", 12345, 500, 1000, 500},
        {"negative amount kept", 12345, -200, 1000, -200},
        {"no amount and no rate", 12345, 0, 0, 0},
        {"negative base rounds away from zero too", -12345, 0, 1000, -1235},
        {"a product beyond 64 bits does not overflow", 9000000000000000, 0, 10000, 9000000000000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrReservation reservation;
        reservation.TotalBase = c.totalBase;
        reservation.SetCommissionAmountAndRate(c.amount, c.rate);
        EXPECT_EQ(reservation.TotalCommission, c.commission);
        // The rate is stored as given even when the amount wins: in the second row 500 stays next
        // to a rate of 1000, although 10 % of the base would be 1235.
        EXPECT_EQ(reservation.TotalCommPercent, c.rate);
        EXPECT_EQ(reservation.TotalCommPercentStr, QString::number(c.rate));
    }
}

// Differs from the reservation's method of the same name in the negative case: -200 with a rate of
// 1000 is replaced by 1235 here but kept there. Without a rate there is nothing to calculate from,
// so -200 stays. The two must not be merged without regard to this.
TEST(TPnrResPassengerAmountTest, SetCommissionAmountAndRateRecomputesFromTheRateUnlessTheAmountIsPositive)
{
    struct Case
    {
        const char *name;
        qint64 amount;
        int rate;
        qint64 comm;
    };
    const Case cases[] = {
        {"negative amount with a rate", -200, 1000, 1235},
        {"negative amount without a rate stays", -200, 0, -200},
        {"zero amount with a rate", 0, 1000, 1235},
        {"positive amount wins", 300, 1000, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrResPassengerAmount amount;
        amount.Base = 12345;
        amount.SetCommissionAmountAndRate(c.amount, c.rate);
        EXPECT_EQ(amount.Comm, c.comm);
        EXPECT_EQ(amount.CommRate, c.rate);
    }
}

// Start and end are treated independently, so the result need not be in order: with no start, an
// end of 15 March and given days 20 and 10 March, the start becomes the 20th and the end stays on
// the 15th. Type 4 is the insurance that is left alone.
TEST(TPnrReservationTest, FixStartEndDateOnlyWidensAndLeavesInsuranceAlone)
{
    const QDate mar10(2024, 3, 10), mar15(2024, 3, 15), mar20(2024, 3, 20), mar25(2024, 3, 25);
    struct Case
    {
        const char *name;
        int resType;
        QDate start, end;
        QDate fixedStart, fixedEnd;
        QDate expectedStart, expectedEnd;
    };
    // The last row matters because a null QDate sorts before every valid one: a plain "earlier
    // than" test would take an unknown start for an earlier day and wipe out the reservation's
    // own.
    const Case cases[] = {
        {"earlier start and later end widen", 0, mar15, mar20, mar10, mar25, mar10, mar25},
        {"a narrower range changes nothing", 1, mar10, mar25, mar15, mar20, mar10, mar25},
        {"no start yet takes the given day even after the end", 2, {}, mar15, mar20, mar10, mar20, mar15},
        {"no end yet takes the given day", 2, mar15, {}, mar15, mar20, mar15, mar20},
        {"insurance keeps its dates", 4, mar15, mar20, mar10, mar25, mar15, mar20},
        {"unknown given dates keep the reservation's", 0, mar15, mar20, {}, {}, mar15, mar20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrReservation reservation;
        reservation.ResType = c.resType;
        reservation.StartDate = c.start;
        reservation.EndDate = c.end;
        reservation.FixStartEndDate(c.fixedStart, c.fixedEnd);
        EXPECT_EQ(reservation.StartDate, c.expectedStart);
        EXPECT_EQ(reservation.EndDate, c.expectedEnd);
    }
}

TEST(TPnrProviderTest, ParseAddressLine2SplitsCityStateAndZip)
{
    struct Case
    {
        const char *name;
        QString line;
        QString countryBefore;
        QString city, state, zip, country;
    };
    // A last word that is a whole number is the zip, kept as text so that 02110 does not lose its
    // zero. After a comma, a last word that is no number goes to the country, joined with a blank
    // to what is there: hence " Canada" from an empty field and "Ca Canada" from "ca".
    // "02110-1234" is no number, so it stays in the city.
    const Case cases[] = {
        {"city state zip", "MIAMI FL 33101", {}, "Miami", "FL", "33101", {}},
        {"comma after the city, country last", "MIAMI, FL CANADA", {}, "Miami", "FL", {}, " Canada"},
        {"comma after the city, country appended", "TORONTO, ON CANADA", "ca", "Toronto", "ON", {}, "Ca Canada"},
        {"comma after the city, zip last", "MIAMI, FL 33101", {}, "Miami", "FL", "33101", {}},
        {"two-word city", "NEW YORK NY 10001", {}, "New York", "NY", "10001", {}},
        {"city and zip", "BOSTON 02110", {}, "Boston", {}, "02110", {}},
        {"two-word city alone", "SAN JOSE", {}, "San Jose", {}, {}, {}},
        {"one word", "CHICAGO", {}, "Chicago", {}, {}, {}},
        {"extra blanks between words", "  SALT   LAKE  CITY UT 84101 ", {}, "Salt Lake City", "UT", "84101", {}},
        {"zip plus four is no whole number", "BOSTON 02110-1234", {}, "Boston 02110-1234", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrProvider provider;
        // Set before the call because the country is appended to, not replaced.
        provider.AddrCountry = c.countryBefore;
        provider.ParseAddressLine2(c.line);
        EXPECT_EQ(provider.AddrCity, c.city);
        EXPECT_EQ(provider.AddrState, c.state);
        EXPECT_EQ(provider.AddrZip, c.zip);
        EXPECT_EQ(provider.AddrCountry, c.country);
    }
}

TEST(TPnrProviderTest, ParseAddressLine2AppendsLongLinesToTheCityAndKeepsFieldsForBlankLines)
{
    TPnrProvider provider;
    // The city already there becomes the front of the new one, and the whole is put into proper
    // case: "PORT" and "SAINT LUCIE" give "Port Saint Lucie".
    provider.AddrCity = QStringLiteral("PORT");
    provider.ParseAddressLine2(QStringLiteral("SAINT LUCIE FL 34952"));
    EXPECT_EQ(provider.AddrCity, QStringLiteral("Port Saint Lucie"));
    EXPECT_EQ(provider.AddrState, QStringLiteral("FL"));
    EXPECT_EQ(provider.AddrZip, QStringLiteral("34952"));

    // The same provider is used again on purpose: a line of blanks must leave the values of the
    // first call as they are.
    provider.ParseAddressLine2(QStringLiteral("   "));
    EXPECT_EQ(provider.AddrCity, QStringLiteral("Port Saint Lucie"));
    EXPECT_EQ(provider.AddrZip, QStringLiteral("34952"));
}

// Every character that is not a letter ends a run, and the next letter is a capital again, which
// gives "O'Neil" but also "4Th". Letters within a run become small, hence "Mcdonald". É has to
// count as a letter, or the M after it would start a new run.
TEST(ProperCaseNameTest, CapitalisesRunsOfLetters)
{
    const struct
    {
        QString input, expected;
    } cases[] = {
        {"o'neil", "O'Neil"},
        {"ST-LOUIS", "St-Louis"},
        {"MCDONALD", "Mcdonald"},
        {"new york 10001", "New York 10001"},
        {"4TH STREET", "4Th Street"},
        {QStringLiteral("ÉMILE ZOLA"), QStringLiteral("Émile Zola")},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(ProperCaseName(c.input), c.expected);
    }
}

// The comparison is case-sensitive: "b1q" is not "B1Q". An unknown letter or an empty code leaves
// the category alone, which the preset "Old" makes visible; with an empty preset, keeping and
// clearing would look the same.
TEST(TPnrProviderTest, SetHotelRoomTypeTakesTheCategoryFromTheFirstLetter)
{
    const struct
    {
        QString code, expected;
    } cases[] = {
        {"A1K", "Deluxe"}, {"B1Q", "Superior"}, {"C2D", "Standard"}, {"D1T", "Minimum"},
        {"N1K", "Non-Smoking"}, {"K1K", "Old"},  {"", "Old"},        {"b1q", "Old"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        TPnrProvider provider;
        provider.Category = QStringLiteral("Old");
        provider.SetHotelRoomType(c.code);
        EXPECT_EQ(provider.Category, c.expected);
    }
}

// The name is asked for as last name, blank, first name, and the answer is FNameNo, a point and
// LNameNo. JOHN SMITH is listed twice, as 2.1 and 3.2, and the earlier row wins. The reversed
// order and an empty name find nothing and give an empty text.
TEST(TPnrPassengerListTest, GetNameNumberOfPassengerFindsTheFirstMatchIgnoringCase)
{
    TPnrPassengerList passengers;
    const struct
    {
        const char *last, *first;
        int fNameNo, lNameNo;
    } rows[] = {{"DOE", "JANE", 1, 1}, {"SMITH", "JOHN", 2, 1}, {"SMITH", "JOHN", 3, 2}};
    for (const auto &row : rows) {
        TPnrPassenger &passenger = passengers.add();
        passenger.LastName = QString::fromLatin1(row.last);
        passenger.FirstName = QString::fromLatin1(row.first);
        passenger.FNameNo = row.fNameNo;
        passenger.LNameNo = row.lNameNo;
    }
    EXPECT_EQ(passengers.GetNameNumberOfPassenger(QStringLiteral("smith john")), QStringLiteral("2.1"));
    EXPECT_EQ(passengers.GetNameNumberOfPassenger(QStringLiteral("Doe Jane")), QStringLiteral("1.1"));
    EXPECT_EQ(passengers.GetNameNumberOfPassenger(QStringLiteral("JOHN SMITH")), QString());
    EXPECT_EQ(passengers.GetNameNumberOfPassenger(QString()), QString());
}

TEST(PnrModelTest, NewObjectsStartWithTheNotGivenMarkersAndEmptyLists)
{
    const TPnrReservation reservation;
    // -1 marks a value that was not given, so that 0 remains usable as a real amount. Base has no
    // such marker and starts at 0.
    EXPECT_EQ(reservation.CommGST, -1);
    EXPECT_FALSE(reservation.ParseSuccess);
    EXPECT_TRUE(reservation.ResPassengerAmounts.isEmpty());
    EXPECT_TRUE(reservation.ItemizeAmounts.isEmpty());
    EXPECT_TRUE(reservation.Providers.isEmpty());
    EXPECT_TRUE(reservation.Travelers.isEmpty());

    const TPnrResPassengerAmount amount;
    EXPECT_EQ(amount.CommGST, -1);
    EXPECT_EQ(amount.CommGSTRate, -1);
    EXPECT_EQ(amount.Base, 0);

    const TPnrProvider provider;
    EXPECT_FALSE(provider.Merged);
    EXPECT_TRUE(provider.Segments.isEmpty());
    EXPECT_TRUE(provider.ARPassengers.isEmpty());

    const TCommunication communication;
    EXPECT_TRUE(communication.IsPrimary);
    EXPECT_FALSE(communication.PermitMarketing);
}

// add() hands out a reference, and it has to stay valid while more items are added. A list that
// keeps its items in one block would move them when it grows and leave the reference dangling,
// which is why a hundred items follow.
TEST(PnrModelTest, ItemsKeepTheirPlaceWhileTheListGrows)
{
    TPnrRescard rescard;
    TPnrReservation &first = rescard.Reservations.add();
    first.VendorName = QStringLiteral("First");
    for (int i = 0; i < 100; ++i)
        rescard.Reservations.add();
    // Written through the old reference after the growth: reading it back through at(0) proves
    // that both still mean the same object and not a copy.
    first.ConfirmationNumber = QStringLiteral("C1");
    EXPECT_EQ(rescard.Reservations.at(0).VendorName, QStringLiteral("First"));
    EXPECT_EQ(rescard.Reservations.at(0).ConfirmationNumber, QStringLiteral("C1"));
}

// Every field checked below is first given a value other than its cleared one, so a field left out
// of ClearFields would show. Numbers go to -1, texts and lists become empty, and the argument ends
// up in ImportMode.
TEST(TVendorInfoTest, ClearFieldsPreparesForTheNextVendor)
{
    TVendorInfo vendor;
    vendor.VendorNo = 12;
    vendor.VendorComm = 1000;
    vendor.ResType = 1;
    vendor.TidewireNo = 3;
    vendor.AirlineNo = 7;
    vendor.VendorName = QStringLiteral("Hyatt");
    vendor.VendorID = QStringLiteral("HY1");
    vendor.ChainCode = QStringLiteral("HY");
    vendor.Remarks = QStringLiteral("note");
    vendor.AddressList.add().City = QStringLiteral("Miami");
    vendor.CommList.add().CommValue = QStringLiteral("305");

    vendor.ClearFields(2);

    EXPECT_EQ(vendor.VendorNo, -1);
    EXPECT_EQ(vendor.VendorComm, -1);
    EXPECT_EQ(vendor.ResType, -1);
    EXPECT_EQ(vendor.TidewireNo, -1);
    EXPECT_EQ(vendor.AirlineNo, -1);
    // Qt treats a null and an empty QString as equal, so either form of clearing passes.
    EXPECT_EQ(vendor.VendorName, QString());
    EXPECT_EQ(vendor.VendorID, QString());
    EXPECT_EQ(vendor.ChainCode, QString());
    EXPECT_EQ(vendor.Remarks, QString());
    EXPECT_EQ(vendor.ImportMode, 2);
    EXPECT_TRUE(vendor.AddressList.isEmpty());
    EXPECT_TRUE(vendor.CommList.isEmpty());
}

} // namespace
