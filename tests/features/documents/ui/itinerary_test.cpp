#include "itineraryfixture.h"

#include "features/reports/ui/recordedreportpreview.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmrpppreview.h"
#include "ui/ttranslationmanager.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace ResCols = RescardsTables::RescardReservationCols;

class ItineraryTest : public ItineraryFixture
{
protected:
    /// A trip of every kind of reservation: hotel, flights, train, car, cruise and one without counts.
    void seedTrip()
    {
        traveler(QStringLiteral("CLIENT"), QStringLiteral("ADA"));
        traveler(QStringLiteral("Client"), QStringLiteral("Bo"));
        reservation(2, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}, {"ITEMIZEPRINTOPTION", 1}, {"TOTALBASE", 45000},
                           {"CONFIRMATIONNUMBER", QStringLiteral("H-77")}});
        provider(2, {{"SERVICEPROVIDERNAME", QStringLiteral("Harbour Inn")}, {"PRINTPROVADDR", QStringLiteral("Y")},
                     {"ADDRLINE1", QStringLiteral("2 Quay Road")}, {"ADDRCITY", QStringLiteral("Nassau")},
                     {"ADDRPHONE", QStringLiteral("555-0101")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 2)},
                     {"STARTTIME", at(3, 1, 15)}, {"CATEGORY", QStringLiteral("Deluxe")}, {"SMOKING", QStringLiteral("F")}});
        reservation(1, 1, {{"NOOFPAX", 2}});
        provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 1)},
                     {"STARTTIME", at(3, 1, 9, 15)}, {"ENDTIME", at(3, 1, 11, 20)},
                     {"DEPARTCITYNAME", QStringLiteral("MIAMI")}, {"DEPARTCITYCODE", QStringLiteral("MIA")},
                     {"ARRIVECITYNAME", QStringLiteral("Nassau")}, {"ARRIVECITYCODE", QStringLiteral("NAS")},
                     {"FLIGHTNO", QStringLiteral("NA12")}, {"NOOFSTOPS", 0}, {"FLIGHTLENGTH", QStringLiteral("02:05")},
                     {"PRINTPROVADDR", QStringLiteral("Y")}, {"ADDRLINE1", QStringLiteral("Never printed")}});
        provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"STARTDATE", at(3, 8)}, {"ENDDATE", at(3, 9)},
                     {"DEPARTCITYNAME", QStringLiteral("Nassau")}, {"ARRIVECITYNAME", QStringLiteral("Boston")},
                     {"FLIGHTNO", QStringLiteral("NA13")}, {"NOOFSTOPS", 2}, {"FLIGHTLENGTH", QStringLiteral("01:00")}});
        provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("Hop Air")}, {"STARTDATE", at(3, 9)},
                     {"DEPARTCITYNAME", QStringLiteral("Boston")}, {"FLIGHTLENGTH", QStringLiteral("00:00")}});
        reservation(6, 2, {{"DURATION", 1}, {"NOOFPAX", 1}});
        provider(6, {{"SERVICEPROVIDERNAME", QStringLiteral("Coast Rail")}, {"STARTDATE", at(3, 10)},
                     {"DEPARTCITYNAME", QStringLiteral("Boston")}, {"FLIGHTNO", QStringLiteral("T9")}});
        reservation(3, 2, {{"DURATION", 2}, {"STARTDATE", at(3, 10)}, {"ENDDATE", at(3, 15)}});
        reservation(4, 2, {{"DURATION", 4}, {"NOOFUNITS", 1}});
        provider(4, {{"SERVICEPROVIDERNAME", QStringLiteral("Blue Seas")}, {"SORTITINBYDATE", QStringLiteral("Y")},
                     {"CABINROOM", QStringLiteral("B12")}});
        segment({{"STARTCITYNAME", QStringLiteral("Miami")}, {"STARTDATETIME", at(3, 1, 16)},
                 {"ENDCITYNAME", QStringLiteral("NASSAU")}, {"ENDDATETIME", at(3, 4, 8)}});
        segment({{"STARTCITYNAME", QStringLiteral("NASSAU")}, {"STARTDATETIME", at(3, 4, 17)},
                 {"ENDCITYNAME", QStringLiteral("St. Thomas")}, {"ENDDATETIME", at(3, 5, 7)}});
        reservation(10, 2, {});
    }
};

TEST_F(ItineraryTest, a_trip_prints_its_reservations_and_providers_in_itinerary_prose)
{
    seedTrip();
    saveAndLoad();
    auto rep = form(false);
    const QString text = textOf(*rep);
    expectGolden(QStringLiteral("trip"), text);

    for (const char *expected :
         {"Hotel Reservation for 3 nights. 1 room.", "Air Quote for 2 travelers.", "Car Reservation for 5 days.",
          "Flight duration is 2 hours and 5 minutes.", "Flight duration is 1 hour.", "Non-stop. ", "2 stops. ",
          "Depart Miami (MIA) Airport at 9:15 AM on Flight NA12. ", "Depart Boston on Train T9. ",
          "Accommodations have been reserved for 1 night.  Room Type Deluxe. Non-Smoking requested.",
          "2 Quay Road", "555-0101 (Phone)", "Nassau", "St. Thomas"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
    for (const char *absent : {"Never printed", "Rail Reservation for 1 day. 1 traveler.\nConfirmation", "Train T9 Airport",
                               "NASSAU", "Miscellaneous", "Flight duration is .", "0 hour"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;
    EXPECT_EQ(text.count(QStringLiteral("At Sea")), 2) << "a three-day crossing has two days at sea";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Thurs +04 Mar +Nassau +8:00 AM +5:00 PM"))))
        << "arriving and leaving a port on one day is one line";

    // The RTF of the same document reads as the same lines.
    EXPECT_EQ(words(rtfTextOf(*rep)), words(text));
}

TEST_F(ItineraryTest, the_amounts_of_a_reservation_follow_its_itemize_option_and_currency)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    reservation(2, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}, {"ITEMIZEPRINTOPTION", 1}, {"TOTALBASE", 45000},
                       {"TOTALTAX", 4500}});
    reservation(10, 2, {{"DURATION", 1}, {"ITEMIZEPRINTOPTION", 1}});
    amount(QStringLiteral("Client/Ada"), QStringLiteral("Museum pass"), "20", "1.5", 150);
    amount(QString(), QStringLiteral("Dinner"), "35", "0", 200);
    amount(QString(), QStringLiteral("Voucher"), "10", "0", 100, false);
    reservation(5, 2, {{"DURATION", 2}, {"NOOFPAX", 1}, {"VENDORCURRENCY", QStringLiteral("EUR")},
                       {"ALLOWMULTICURRENCY", QStringLiteral("Y")}, {"VENDORBASEAMT", 30000}});
    reservation(5, 2, {{"DURATION", 0}, {"NOOFPAX", 1}, {"CHARGEDAS", 1}, {"TOTALBASE", 5000}});
    saveAndLoad();

    auto rep = form();
    const QString english = textOf(*rep);
    expectGolden(QStringLiteral("amounts"), english);
    EXPECT_TRUE(english.contains(QStringLiteral("Amount Details\n"))) << "option 1 without rows prints the pricing block";
    EXPECT_TRUE(english.contains(QStringLiteral("Amount Details:"))) << "option 1 with rows itemizes them";
    for (const char *cell : {"x 1.50", "x 2", "(10.00)", "Museum pass", "Base $ 450.00", "Tax $ 45.00", "Total $ 495.00"})
        EXPECT_TRUE(english.contains(QString::fromLatin1(cell))) << cell;
    EXPECT_FALSE(english.contains(QStringLiteral("Amount Details in")));
    EXPECT_FALSE(english.contains(QStringLiteral("GST"))) << "the US edition prints no GST";
    EXPECT_TRUE(english.contains(QRegularExpression(QStringLiteral("Tour Reservation for 1 traveler\\. *\n *\n *Amount Details\n *Grand Total \\$0\\.00\n"))))
        << "a charged count of 0 prints no per-unit line and no count";

    auto foreign = form();
    foreign->ResTrackForeignCurr = true;
    EXPECT_TRUE(textOf(*foreign).contains(QStringLiteral("Amount Details in EUR")));

    TranslationManager().SetCurrentLanguageCode(QStringLiteral("SP"));
    auto spanish = form();
    const QString spanishText = textOf(*spanish);
    TranslationManager().SetCurrentLanguageCode(QStringLiteral("EN"));
    EXPECT_TRUE(spanishText.contains(QStringLiteral("Tarifa $ 450.00"))) << spanishText.toStdString();
    EXPECT_TRUE(spanishText.contains(QStringLiteral("Impuestos $ 45.00")));
}

TEST_F(ItineraryTest, an_adjustment_splits_into_its_net_and_gst_parts_outside_the_us_edition)
{
    setCountry(5);
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    struct Case
    {
        int type;
        qint64 adjustment, rate, base, gst;
    } cases[] = {{1, 100, 1000, 10091, 9}, {1, 110, 1500, 10096, 14}, {2, 100, 1000, 9900, 0}, {0, 100, 1000, 10000, 0}};
    for (const Case &c : cases) {
        reservation(2, 2, {{"DURATION", 1}});
        onTravelers({{{"BASE", 10000}, {"ADJUSTMENTTYPE", c.type}, {"ADJUSTMENTAMT", c.adjustment},
                      {"CLIENTGSTRATE", c.rate}}});
    }
    provider(2, {{"SERVICEPROVIDERNAME", QStringLiteral("Reef Stay")}});
    saveAndLoad();
    auto rep = form();
    DataSet &reservations = m_loaded->cdsResvtn();
    int row = 0;
    for (reservations.first(); !reservations.eof(); reservations.next(), ++row) {
        const Case &c = cases[row];
        SCOPED_TRACE(row);
        const ReservationAmounts amounts = rep->CalcReservationAmounts();
        EXPECT_EQ(amounts.base, c.base);
        EXPECT_EQ(amounts.gst, c.gst);
        EXPECT_EQ(amounts.tax, 0);
    }
    EXPECT_EQ(row, 4);
    // The hotel sentence of the Australian edition.
    EXPECT_TRUE(textOf(*rep).contains(QStringLiteral("Accommodation has been reserved for 0 night.  ")));
}
