/*
 * Feeds two airline confirmation pages, built here as lists of HTML lines, to ReadSouthwestPage
 * and ReadNorthwestPage and compares the TPnrRescard they fill: passengers, flights, and amounts
 * in cents. The page builders return fresh text for each call, so a test can swap a date, a fare
 * or a count without touching another. Vendor lookup goes through the shared
 * TidewireVendorResolver, so tests that need it install TwoAirlines, read a page, and put the
 * former resolver back before that local object dies. The last test damages both pages at random
 * and tolerates TidewireXmlError alone.
 */
#include "features/suppliers/client/airlinepages.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewirexml.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

using namespace TidewireFuncs;

namespace {

QString southwestPage(const QString &date, const QString &baseFare)
{
    // Four bookingFormText spans must give two passengers: the span right after John Smith is
    // passed over and the empty one adds nobody. Keep their order, since it decides which names
    // count.
    return QStringList{
        QStringLiteral("<html>"),
        QStringLiteral("<td class=\"bookingConfirmationNumber\">SWCONF</td>"),
        QStringLiteral("<div>Rapid Rewards Membership Number</div>"),
        QStringLiteral("<span class=\"bookingFormText\">John Smith</span>"),
        QStringLiteral("<span class=\"bookingFormText\">Skipped After A Name</span>"),
        QStringLiteral("<span class=\"bookingFormText\"></span>"),
        QStringLiteral("<span class=\"bookingFormText\">Mary Ann Smith</span>"),
        QStringLiteral("<span>Member</span>"),
        QStringLiteral("<h3>Depart Trip</h3>"),
        QStringLiteral("<tr class=\"bookingOptionsBackground\">"),
        QStringLiteral("<td>%1</td>").arg(date),
        QStringLiteral("<td>Flight</td>"),
        QStringLiteral("<td>1</td>"),
        QStringLiteral("<td>Number</td>"),
        QStringLiteral("<td>1234</td>"),
        QStringLiteral("<td>Depart Miami, FL (MIA) at 12:05 AM<BR>Arrive in Denver, CO (DEN) at 3:10 AM</td>"),
        QStringLiteral("<td>Stop</td>"),
        QStringLiteral("<td>Change planes in Denver, CO (DEN) at 4:00 AM<BR>Arrive in Seattle, WA (SEA) at 7:45 PM</td>"),
        QStringLiteral("<td>Routing</td>"),
        QStringLiteral("<tr class=\"bookingOptionsBackground\">"),
        QStringLiteral("<td>Fare</td>"),
        QStringLiteral("<td>Class</td>"),
        QStringLiteral("<td>%1</td>").arg(baseFare),
        QStringLiteral("<td>$10.00</td>"),
        QStringLiteral("<td>$2.50</td>"),
        QStringLiteral("<td>2</td>"),
        QStringLiteral("<td>Total Air</td>"),
        QStringLiteral("<tr class=\"bookingOptionsBackground\">"),
        QStringLiteral("<td>Total</td>"),
        QStringLiteral("<td>$100.00</td>"),
        QStringLiteral("<td>$7.00</td>"),
        QStringLiteral("<td>$1.00</td>"),
        QStringLiteral("<td>2</td>"),
        QStringLiteral("</html>"),
    }.join(QStringLiteral("\r\n"));
}

// Three Adult amounts stand around one tax line: 480.00 and 500.00 before it, 900.00 after it. The
// expected base is 500.00, so a later fare replaces an earlier one until the taxes are reached.
// The second flight has neither a date nor a depart block, which makes the reader fall back on the
// flight before it.
QString northwestPage()
{
    // The third traveler's name is the last cell before the table closes, with no Adult cell
    // behind it, and must still be counted.
    return QStringList{
        QStringLiteral("<td>Northwest Airlines Confirmation Number:</B> <td nowrap>NWXYZ1</td>"),
        QStringLiteral("<!-- begin flight summary -->"),
        QStringLiteral("<td>Adult: $480.00</td>"),
        QStringLiteral("<td>Adult: $500.00</td>"),
        QStringLiteral("<td>Taxes/Fees: $45.50</td>"),
        QStringLiteral("<td>Adult: $900.00</td>"),
        QStringLiteral("<td>Traveler(s):</td>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td nowrap>John Smith</td>"),
        QStringLiteral("<td>Adult</td>"),
        QStringLiteral("<td nowrap>Mary Smith</td>"),
        QStringLiteral("<td>Adult</td>"),
        QStringLiteral("<td nowrap>Ann Lee Smith</td>"),
        QStringLiteral("</table>"),
        QStringLiteral("<b>Departing Flight(s)</b>"),
        QStringLiteral("<td><B>Wednesday, Mar 05, 2003</B> Flight #123</td>"),
        QStringLiteral("<td>depart</td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("<td><b>12:05 AM</b></td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("<td>(MSP)<BR>Minneapolis</TD>"),
        QStringLiteral("<td>Wednesday, Mar 05, 2003</td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("<td>arrive</td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("<td><b>3:40 PM</b></td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("<td>(DTW)<BR>Detroit<BR>Meal: Snack<BR>Equipment: Airbus (320)<BR>Duration: 3 HR 5 MIN<BR>"
                       "Approximate Distance: 528 MILES<BR>Seat(s): <A href=\"s\">12A, 12B</A><BR>Cabin: Coach</td>"),
        QStringLiteral("<td>Returning Flight(s)</td>"),
        QStringLiteral("<td>Plane Change</td>"),
        QStringLiteral("<td>no date here Flight #456</td>"),
        QStringLiteral("<td>arrive</td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("<td><b>11:30 PM</b></td>"),
        QStringLiteral("<td></td>"),
        QStringLiteral("<td>(BOS)<BR>Boston<BR>Duration: 12 HR 45 MIN</td>"),
        QStringLiteral("<!-- begin flight ticket details -->"),
    }.join(u'\n');
}

/// Finds the two airlines, cancels any other vendor.
class TwoAirlines : public TidewireVendorResolver
{
public:
    // VendorID is the one field looked at, so a reader has to fill in the airline's code before it
    // asks. The answer goes back in the same object, and the tests look for 526 or 12 on the
    // reservation.
    bool FindPNRVendor(TVendorInfo &info) override
    {
        if (info.VendorID != QLatin1String("WN") && info.VendorID != QLatin1String("NW"))
            return false;
        info.VendorNo = info.VendorID == QLatin1String("WN") ? 526 : 12;
        return true;
    }
};

} // namespace

TEST(AirlinePagesTest, SouthwestChangeOfPlanesFaresAndTotals)
{
    TPnrRescard rescard;
    // The 9 must come back as TidewireProv. ASSERT is used where later lines index into a list,
    // because going on with an empty list would read past its end.
    ASSERT_TRUE(ReadSouthwestPage(rescard, southwestPage(QStringLiteral("Mar 15"), QStringLiteral("$1,234.56")), false, 9));
    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ConfirmationNumber, QStringLiteral("SWCONF"));
    EXPECT_EQ(r.SourceOfBooking, QStringLiteral("Southwest"));
    EXPECT_EQ(r.TidewireProv, 9);
    ASSERT_EQ(rescard.Passengers.count(), 2);
    // Names are stored surname first with a slash. The last word is the surname, so Mary Ann Smith
    // keeps both given names together.
    EXPECT_EQ(rescard.Passengers.at(0).Name, QStringLiteral("Smith/John"));
    EXPECT_EQ(rescard.Passengers.at(1).FirstName, QStringLiteral("Mary Ann"));

    ASSERT_EQ(r.Providers.count(), 2);
    const TPnrProvider &first = r.Providers.at(0);
    // The page gives a month and a day but no year, so the current year is expected.
    const QDate day(QDate::currentDate().year(), 3, 15);
    EXPECT_EQ(first.StartDate, day);
    // 12:05 AM is five past midnight: the hour 12 has to become 0.
    EXPECT_EQ(first.StartTime, QTime(0, 5));
    EXPECT_EQ(first.DepCityName, QStringLiteral("Miami, FL"));
    EXPECT_EQ(first.DepCityCode, QStringLiteral("MIA"));
    EXPECT_EQ(first.ArrCityCode, QStringLiteral("DEN"));
    EXPECT_EQ(first.EndTime, QTime(3, 10));
    EXPECT_EQ(first.NoOfStops, 1);
    EXPECT_EQ(first.FlightNo, QStringLiteral("1234"));
    EXPECT_EQ(first.Base, 0) << "only the connection carries the fare";
    EXPECT_TRUE(first.Segments.isEmpty());
    const TPnrProvider &second = r.Providers.at(1);
    EXPECT_EQ(second.ConnectFlight, QStringLiteral("Y"));
    // The page holds a single flight number, so both legs carry 1234.
    EXPECT_EQ(second.FlightNo, QStringLiteral("1234"));
    EXPECT_EQ(second.DepCityCode, QStringLiteral("DEN"));
    EXPECT_EQ(second.StartTime, QTime(4, 0));
    EXPECT_EQ(second.ArrCityName, QStringLiteral("Seattle, WA"));
    EXPECT_EQ(second.EndTime, QTime(19, 45));
    // The row's amounts are for one traveler and its last cell multiplies them: 123456 cents times
    // 2 is 246912. The two tax columns are added first, 1000 + 250 = 1250, and then doubled to
    // 2500.
    EXPECT_EQ(second.Base, 2 * 123456) << "a fare with a thousands separator is read";
    EXPECT_EQ(second.Tax, 2 * 1250);
    EXPECT_EQ(second.Segments.count(), 1);
    // These come from the totals row: 100.00 times 2, and 7.00 + 1.00 = 8.00 times 2.
    EXPECT_EQ(r.TotalBase, 20000);
    EXPECT_EQ(r.TotalTax, 1600);

    TPnrRescard spelled;
    ReadSouthwestPage(spelled, southwestPage(QStringLiteral("January 5"), QStringLiteral("$1.00")), false, 9);
    // QDate() is the null date. A month that cannot be read costs the date alone; the reservation
    // and its flight are still there.
    EXPECT_EQ(spelled.Reservations.at(0).Providers.at(0).StartDate, QDate()) << "the month must be three letters";

    TwoAirlines airlines;
    // SetInstance hands back the resolver it replaces. The check before the restoring call is an
    // EXPECT, which carries on after a failure; an ASSERT there would leave the test with the
    // shared pointer aimed at a dead local.
    TidewireVendorResolver *const kept = TidewireVendorResolver::SetInstance(&airlines);
    TPnrRescard matched;
    EXPECT_TRUE(ReadSouthwestPage(matched, southwestPage(QStringLiteral("Mar 15"), QStringLiteral("$1.00")), true, 9));
    EXPECT_EQ(matched.Reservations.at(0).VendorNo, 526);
    TidewireVendorResolver::SetInstance(kept);

    TPnrRescard empty;
    EXPECT_FALSE(ReadSouthwestPage(empty, QString(), false, 9));
    EXPECT_FALSE(ReadNorthwestPage(empty, QString(), false, 9));
    // One object goes through both refused reads and must still equal a fresh one, so neither
    // reader may leave a half-made reservation behind.
    EXPECT_EQ(empty, TPnrRescard());

    // A page squeezed onto one line (minified markup) ends instead of reading its one line for ever.
    TPnrRescard squeezed;
    ReadSouthwestPage(squeezed, QStringLiteral("Rapid Rewards Membership Number Depart Trip"), false, 9);
    EXPECT_TRUE(squeezed.Passengers.isEmpty());

    QString badCount = southwestPage(QStringLiteral("Mar 15"), QStringLiteral("$1.00"));
    // The search text includes the following cell because the totals row has the same count cell;
    // this way the fare row alone changes. Its line break must match the page's join, or nothing
    // is replaced and no exception comes.
    badCount.replace(QStringLiteral("<td>2</td>\r\n<td>Total Air"), QStringLiteral("<td>two</td>\r\n<td>Total Air"));
    TPnrRescard stopped;
    EXPECT_THROW(ReadSouthwestPage(stopped, badCount, false, 9), TidewireXmlError);
}

TEST(AirlinePagesTest, NorthwestTravelersSeatsDurationsAndSharedFares)
{
    TwoAirlines airlines;
    TidewireVendorResolver *const kept = TidewireVendorResolver::SetInstance(&airlines);
    TPnrRescard rescard;
    // The result is kept in a variable so that the resolver is back in place before ASSERT_TRUE,
    // which returns from the test on failure.
    const bool accepted = ReadNorthwestPage(rescard, northwestPage(), true, 14);
    TidewireVendorResolver::SetInstance(kept);
    ASSERT_TRUE(accepted);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ConfirmationNumber, QStringLiteral("NWXYZ1"));
    EXPECT_EQ(r.IssuedThroughARC, QStringLiteral("Y"));
    EXPECT_EQ(r.VendorNo, 12);
    EXPECT_EQ(r.ValidAL, QStringLiteral("NW"));
    EXPECT_EQ(r.TotalBase, 50000) << "the fares end at the taxes";
    EXPECT_EQ(r.TotalTax, 4550);

    ASSERT_EQ(rescard.Passengers.count(), 3);
    EXPECT_EQ(rescard.Passengers.at(2).LastName, QStringLiteral("Smith"));
    EXPECT_EQ(rescard.Passengers.at(2).FirstName, QStringLiteral("Ann Lee"));
    ASSERT_EQ(r.ResPassengerAmounts.count(), 3);
    for (const TPnrResPassengerAmount &amount : r.ResPassengerAmounts) {
        // The totals are shared among three travelers in whole cents and the remainder is dropped:
        // 50000 / 3 = 16666 and 4550 / 3 = 1516. The shares therefore add up to 49998 and 4548,
        // slightly less than the totals.
        EXPECT_EQ(amount.Base, 16666);
        EXPECT_EQ(amount.Tax, 1516);
    }

    ASSERT_EQ(r.Providers.count(), 2);
    const TPnrProvider &out = r.Providers.at(0);
    EXPECT_EQ(out.FlightNo, QStringLiteral("123"));
    EXPECT_EQ(out.StartDate, QDate(2003, 3, 5));
    EXPECT_EQ(out.StartTime, QTime(0, 5));
    EXPECT_EQ(out.DepCityCode, QStringLiteral("MSP"));
    EXPECT_EQ(out.DepCityName, QStringLiteral("Minneapolis"));
    EXPECT_EQ(out.EndTime, QTime(15, 40));
    EXPECT_EQ(out.ArrCityCode, QStringLiteral("DTW"));
    EXPECT_EQ(out.ArrCityName, QStringLiteral("Detroit"));
    EXPECT_EQ(out.MealService, QStringLiteral("Snack"));
    EXPECT_EQ(out.AircraftType, QStringLiteral("320"));
    // Hours and minutes are each padded to two digits, so 3 HR 5 MIN gives 03:05.
    EXPECT_EQ(out.FlightLength, QStringLiteral("03:05"));
    EXPECT_EQ(out.SegMiles, 528);
    EXPECT_TRUE(out.ConnectFlight.isEmpty());
    ASSERT_EQ(out.ARPassengers.count(), 3);
    // The page lists two seats for three travelers, so the last seat is repeated for the third.
    const char *seats[] = {"12A", "12B", "12B"};
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(out.ARPassengers.at(i).SeatNo, QLatin1String(seats[i])) << i;
        EXPECT_EQ(out.ARPassengers.at(i).ClassOfService, QStringLiteral("Coach")) << i;
    }
    EXPECT_EQ(out.ARPassengers.at(1).FName, QStringLiteral("Mary"));
    const TPnrProvider &back = r.Providers.at(1);
    EXPECT_EQ(back.ConnectFlight, QStringLiteral("Y"));
    EXPECT_EQ(back.StartDate, QDate(2003, 3, 5)) << "no date of its own: the earlier flight's end";
    EXPECT_EQ(back.FlightLength, QStringLiteral("12:45"));
    EXPECT_EQ(back.EndTime, QTime(23, 30));
    for (const TPnrProvider &p : r.Providers)
        EXPECT_EQ(p.Segments.count(), 1);
    EXPECT_EQ(r.StartDate, QDate(2003, 3, 5));
}

TEST(AirlinePagesTest, BothReadersSurviveTenThousandMutatedPages)
{
    // Both readers have the same signature, so a table of function pointers sends them through one
    // loop.
    const struct
    {
        const char *name;
        QString seed;
        bool (*read)(TPnrRescard &, const QString &, bool, qint64);
    } readers[] = {{"Southwest", southwestPage(QStringLiteral("Mar 15"), QStringLiteral("$12.00")), ReadSouthwestPage},
                   {"Northwest", northwestPage(), ReadNorthwestPage}};
    // Section markers put in the wrong place upset the order a reader relies on, and 99:99 PM is a
    // time that cannot exist.
    const QStringList tokens = {QStringLiteral("\n"), QStringLiteral("Arrive"), QStringLiteral("bookingOptionsBackground"),
                                QStringLiteral("Flight #"), QStringLiteral("depart"), QStringLiteral("arrive"),
                                QStringLiteral("</TABLE>"), QStringLiteral("("), QStringLiteral("<BR>"),
                                QStringLiteral("Seat(s):"), QStringLiteral("99:99 PM")};
    // A fixed seed repeats the same mutations on every run, so a failure can be reproduced. Adding
    // a token or another draw changes the whole sequence.
    QRandomGenerator random(106);
    for (const auto &reader : readers) {
        SCOPED_TRACE(reader.name);
        int read = 0;
        for (int i = 0; i < 10000; ++i) {
            QString text = reader.seed;
            // bounded leaves out its upper end, so each page gets one to three edits.
            for (int step = int(random.bounded(1, 4)); step > 0; --step) {
                // The + 1 lets an edit fall at the very end of the text. The length is then cut to
                // 0, so removing or copying does nothing and inserting a token appends it.
                const qsizetype at = random.bounded(text.size() + 1);
                const qsizetype length = qMin<qsizetype>(random.bounded(1, 40), text.size() - at);
                switch (random.bounded(3)) {
                case 0: text.remove(at, length); break;
                case 1: text.insert(at, tokens.at(random.bounded(tokens.size()))); break;
                default: text.insert(at, text.mid(at, length));
                }
            }
            TPnrRescard rescard;
            // TidewireXmlError is a proper refusal of a damaged page. Any other exception escapes
            // the loop and fails the test.
            try {
                if (reader.read(rescard, text, false, 9))
                    ++read;
            } catch (const TidewireXmlError &) {
            }
        }
        // Shows that the loop reaches the readers' deeper code: were nearly all pages refused
        // early, surviving them would prove little.
        EXPECT_GT(read, 100);
    }
}
