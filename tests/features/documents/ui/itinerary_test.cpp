/*
 * Checks the itinerary form that prints a res card reservation by reservation, from its wording
 * and amounts to its preview window. A test seeds datasets in m_module, calls saveAndLoad and
 * prints a form made over m_loaded, then compares the text with a golden file and with single
 * phrases that make a failure easy to place. Calculations such as CalcReservationAmounts take no
 * row argument; they work on the current row of the loaded reservations dataset, so tests move
 * that cursor first. Language, preview opener and window sources are shared beyond a single form,
 * so the tests that change them set them back.
 */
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

namespace {

/// The texts drawn on page `page` of `report`, one line each.
QString recordedTextOfPage(const RecordedReport &report, int page)
{
    // Pages are counted from 1 and stored from 0. value() gives an empty page for a number out of
    // range, so the result is then an empty string.
    QStringList texts;
    for (const RecordedStep &step : report.Pages.value(page - 1))
        if (step.kind == RecordedStep::Kind::Text)
            texts << step.text;
    return texts.join(u'\n');
}

} // namespace

// Adds one large seed for the golden trip; the other tests write smaller cards of their own.
class ItineraryTest : public ItineraryFixture
{
protected:
    /// A trip of every kind of reservation: hotel, flights, train, car, cruise and one without counts.
    void seedTrip()
    {
        traveler(QStringLiteral("CLIENT"), QStringLiteral("ADA"));
        traveler(QStringLiteral("Client"), QStringLiteral("Bo"));
        // DURATION says 3 nights while the provider's dates below span one. The document is
        // expected to show both, the heading with 3 nights and the accommodation sentence with 1,
        // which tells the two sources apart.
        reservation(2, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}, {"ITEMIZEPRINTOPTION", 1}, {"TOTALBASE", 45000},
                           {"CONFIRMATIONNUMBER", QStringLiteral("H-77")}});
        provider(2, {{"SERVICEPROVIDERNAME", QStringLiteral("Harbour Inn")}, {"PRINTPROVADDR", QStringLiteral("Y")},
                     {"ADDRLINE1", QStringLiteral("2 Quay Road")}, {"ADDRCITY", QStringLiteral("Nassau")},
                     {"ADDRPHONE", QStringLiteral("555-0101")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 2)},
                     {"STARTTIME", at(3, 1, 15)}, {"CATEGORY", QStringLiteral("Deluxe")}, {"SMOKING", QStringLiteral("F")}});
        // The second argument is 1 here and 2 on the other reservations; this one is expected to
        // print as "Air Quote" where the others print "Reservation".
        reservation(1, 1, {{"NOOFPAX", 2}});
        // Asks for its address just as the hotel does, but an air provider must not print one,
        // hence the text "Never printed".
        provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 1)},
                     {"STARTTIME", at(3, 1, 9, 15)}, {"ENDTIME", at(3, 1, 11, 20)},
                     {"DEPARTCITYNAME", QStringLiteral("MIAMI")}, {"DEPARTCITYCODE", QStringLiteral("MIA")},
                     {"ARRIVECITYNAME", QStringLiteral("Nassau")}, {"ARRIVECITYCODE", QStringLiteral("NAS")},
                     {"FLIGHTNO", QStringLiteral("NA12")}, {"NOOFSTOPS", 0}, {"FLIGHTLENGTH", QStringLiteral("02:05")},
                     {"PRINTPROVADDR", QStringLiteral("Y")}, {"ADDRLINE1", QStringLiteral("Never printed")}});
        DataSet &travelers = m_module->cdsResPass();
        travelers.first();
        const qint64 ada = travelers.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt();
        // The provider travelers are appended before the next provider, so both belong to flight
        // NA12.
        append(m_module->cdsProvPass(), {{"RESCARDPASSENGER_LINKNO", ada}, {"SEATNO", QStringLiteral("12A")},
                                         {"CLASSOFSERVICE", QStringLiteral("Economy")}});
        travelers.next();
        // Bo is linked without seat or class, and such a row must not produce a "Traveler:" line.
        append(m_module->cdsProvPass(), {{"RESCARDPASSENGER_LINKNO", travelers.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt()}});
        // A length of exactly one hour has to read "1 hour." with no minutes part.
        provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"STARTDATE", at(3, 8)}, {"ENDDATE", at(3, 9)},
                     {"DEPARTCITYNAME", QStringLiteral("Nassau")}, {"ARRIVECITYNAME", QStringLiteral("Boston")},
                     {"FLIGHTNO", QStringLiteral("NA13")}, {"NOOFSTOPS", 2}, {"FLIGHTLENGTH", QStringLiteral("01:00")}});
        // A zero length prints no duration sentence at all, not an empty "Flight duration is ."
        provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("Hop Air")}, {"STARTDATE", at(3, 9)},
                     {"DEPARTCITYNAME", QStringLiteral("Boston")}, {"FLIGHTLENGTH", QStringLiteral("00:00")}});
        reservation(6, 2, {{"DURATION", 1}, {"NOOFPAX", 1}});
        // FLIGHTNO holds the train number here. The sentence has to say Train T9 and must not add
        // the word Airport after the city.
        provider(6, {{"SERVICEPROVIDERNAME", QStringLiteral("Coast Rail")}, {"STARTDATE", at(3, 10)},
                     {"DEPARTCITYNAME", QStringLiteral("Boston")}, {"FLIGHTNO", QStringLiteral("T9")}});
        // The dates win over DURATION: 10 to 15 March makes 5 days, although the field says 2.
        reservation(3, 2, {{"DURATION", 2}, {"STARTDATE", at(3, 10)}, {"ENDDATE", at(3, 15)}});
        provider(3, {{"SERVICEPROVIDERNAME", QStringLiteral("Rent Co")}, {"CATEGORY", QStringLiteral("Compact")},
                     {"STARTDATE", at(3, 10)}, {"STARTTIME", at(3, 10, 10)}, {"DEPARTCITYNAME", QStringLiteral("Boston")},
                     {"ENDDATE", at(3, 15)}});
        reservation(8, 2, {{"DURATION", 14}, {"NOOFUNITS", 2}});
        provider(8, {{"SERVICEPROVIDERNAME", QStringLiteral("Safe Trip")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 15)},
                     {"MAXCOVEREGE", 500000}, {"DEDUCTIBLES", 25000}, {"DESCRIPTION", QStringLiteral("Trip cover")}});
        reservation(9, 2, {{"NOOFUNITS", 1}});
        provider(9, {{"SERVICEPROVIDERNAME", QStringLiteral("Harbour Travel")}, {"DESCRIPTION", QStringLiteral("Booking fee")}});
        reservation(4, 2, {{"DURATION", 4}, {"NOOFUNITS", 1}});
        provider(4, {{"SERVICEPROVIDERNAME", QStringLiteral("Blue Seas")}, {"SORTITINBYDATE", QStringLiteral("Y")},
                     {"CABINROOM", QStringLiteral("B12")}});
        // Leaves on 1 March at 4 PM and arrives on 4 March at 8 AM, so the 2nd and 3rd are whole
        // days at sea.
        segment({{"STARTCITYNAME", QStringLiteral("Miami")}, {"STARTDATETIME", at(3, 1, 16)},
                 {"ENDCITYNAME", QStringLiteral("NASSAU")}, {"ENDDATETIME", at(3, 4, 8)}});
        // Leaves Nassau on the day of arrival there, so both times have to share one line, 8:00 AM
        // and 5:00 PM.
        segment({{"STARTCITYNAME", QStringLiteral("NASSAU")}, {"STARTDATETIME", at(3, 4, 17)},
                 {"ENDCITYNAME", QStringLiteral("St. Thomas")}, {"ENDDATETIME", at(3, 5, 7)}});
        // The ship arrived in St. Thomas on the 5th and leaves on the 7th. The 6th is a day in
        // port and prints dashes in place of both times.
        segment({{"STARTCITYNAME", QStringLiteral("St. Thomas")}, {"STARTDATETIME", at(3, 7, 18)},
                 {"ENDCITYNAME", QStringLiteral("MIAMI")}, {"ENDDATETIME", at(3, 8, 8)}});
        reservation(5, 2, {{"DURATION", 2}, {"NOOFPAX", 2}});
        provider(5, {{"SERVICEPROVIDERNAME", QStringLiteral("Old Roads Tours")}, {"CATEGORY", QStringLiteral("Walking")}});
        segment({{"STARTCITYNAME", QStringLiteral("ROME")}, {"STARTDATETIME", at(3, 12, 9)},
                 {"ENDCITYNAME", QStringLiteral("Florence")}, {"ENDDATETIME", at(3, 12, 13)}});
        // Has neither cities nor times, only text, which must still line up with the rows that
        // have a day and a date.
        segment({{"DESCRIPTION", QStringLiteral("Free day in Florence")}});
        // No counts and no provider; the word Miscellaneous must not appear for it.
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
          "2 Quay Road", "555-0101 (Phone)", "Nassau", "St. Thomas", "Tour Reservation for 2 days. 2 travelers.",
          "Depart Rome at 9:00 AM. ", "Arrive Florence at 1:00 PM. ", "Economy. Seat No. 12A",
          "Category Compact. ", "Pick-up time is 10:00 AM at Boston.", "Drop-off.", "Insurance Reservation for 14 days. 2 policies.",
          "5,000.00 Maximum coverage.  250.00 Deductible.", "1 Mar 2027 to", "Trip cover", "Booking fee"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
    // These are substrings of the full text. The rail entry spans a line break to show that no
    // confirmation line follows a reservation without a number, and "NASSAU" shows that stored
    // capitals are recased.
    for (const char *absent : {"Never printed", "Rail Reservation for 1 day. 1 traveler.\nConfirmation", "Train T9 Airport",
                               "NASSAU", "Miscellaneous", "Flight duration is .", "0 hour"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;
    // Both sea days come from the first leg; the other two legs land the next morning and add
    // none.
    EXPECT_EQ(text.count(QStringLiteral("At Sea")), 2) << "a three-day crossing has two days at sea";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Sat +06 Mar +St\\. Thomas +--- +---"))))
        << "a day in port between arriving and leaving";
    EXPECT_EQ(text.count(QStringLiteral("Traveler:")), 1) << "a provider traveler without seat or class is skipped";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\n {25,}Arrive Florence"))))
        << "an arrival on the day of its departure leaves the day and date blank";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\n {25,}Free day in Florence"))))
        << "a row with only a description prints it after the two blank fields";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Thurs +04 Mar +Nassau +8:00 AM +5:00 PM"))))
        << "arriving and leaving a port on one day is one line";

    // The RTF of the same document reads as the same lines.
    EXPECT_EQ(words(rtfTextOf(*rep)), words(text));
}

// Each reservation covers one way of printing amounts: a pricing block, an itemized table, a
// foreign currency and a count of zero. The same card is then printed with currency tracking on
// and again in Spanish.
TEST_F(ItineraryTest, the_amounts_of_a_reservation_follow_its_itemize_option_and_currency)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // Asks for itemizing but has no amount rows, so the pricing block is printed instead: 450.00
    // base plus 45.00 tax makes 495.00.
    reservation(2, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}, {"ITEMIZEPRINTOPTION", 1}, {"TOTALBASE", 45000},
                       {"TOTALTAX", 4500}});
    reservation(10, 2, {{"DURATION", 1}, {"ITEMIZEPRINTOPTION", 1}});
    // The quantity is given in hundredths: 150 prints as "x 1.50" and 200 as "x 2".
    amount(QStringLiteral("Client/Ada"), QStringLiteral("Museum pass"), "20", "1.5", 150);
    amount(QString(), QStringLiteral("Dinner"), "35", "0", 200);
    // The false argument makes the row a deduction, printed in parentheses as (10.00).
    amount(QString(), QStringLiteral("Voucher"), "10", "0", 100, false);
    // A zero price with a commission is left out, while the zero price without one in the next row
    // is printed.
    amount(QString(), QStringLiteral("Commission only"), "0", "0", 100, true, "12");
    amount(QString(), QStringLiteral("Free shuttle"), "0", "0", 100);
    // Has vendor amounts in EUR, but they are used only when the form tracks foreign currency. The
    // first print must therefore not contain "Amount Details in".
    reservation(5, 2, {{"DURATION", 2}, {"NOOFPAX", 1}, {"VENDORCURRENCY", QStringLiteral("EUR")},
                       {"ALLOWMULTICURRENCY", QStringLiteral("Y")}, {"VENDORBASEAMT", 30000}});
    // Charged by duration with a duration of 0, so the base of 50.00 is multiplied by zero and the
    // grand total is $0.00.
    reservation(5, 2, {{"DURATION", 0}, {"NOOFPAX", 1}, {"CHARGEDAS", 1}, {"TOTALBASE", 5000}});
    saveAndLoad();

    auto rep = form();
    const QString english = textOf(*rep);
    expectGolden(QStringLiteral("amounts"), english);
    // The two headings differ only in what follows the words: a line break for the pricing block,
    // a colon for the itemized table.
    EXPECT_TRUE(english.contains(QStringLiteral("Amount Details\n"))) << "option 1 without rows prints the pricing block";
    EXPECT_TRUE(english.contains(QStringLiteral("Amount Details:"))) << "option 1 with rows itemizes them";
    for (const char *cell : {"x 1.50", "x 2", "(10.00)", "Museum pass", "Base $ 450.00", "Tax $ 45.00", "Total $ 495.00"})
        EXPECT_TRUE(english.contains(QString::fromLatin1(cell))) << cell;
    EXPECT_FALSE(english.contains(QStringLiteral("Amount Details in")));
    EXPECT_FALSE(english.contains(QStringLiteral("Commission only"))) << "a row of commission alone is not printed";
    EXPECT_TRUE(english.contains(QStringLiteral("Free shuttle")));
    EXPECT_FALSE(english.contains(QStringLiteral("GST"))) << "the US edition prints no GST";
    EXPECT_TRUE(english.contains(QRegularExpression(QStringLiteral("Tour Reservation for 1 traveler\\. *\n *\n *Amount Details\n *Grand Total \\$0\\.00\n"))))
        << "a charged count of 0 prints no per-unit line and no count";

    // A new form over the same card; the flag is set on this form alone and leaves the other
    // prints as they were.
    auto foreign = form();
    foreign->ResTrackForeignCurr = true;
    EXPECT_TRUE(textOf(*foreign).contains(QStringLiteral("Amount Details in EUR")));

    TranslationManager().SetCurrentLanguageCode(QStringLiteral("SP"));
    auto spanish = form();
    const QString spanishText = textOf(*spanish);
    // The language is not a property of the form, so it is set back as soon as the text is taken;
    // otherwise later documents would print in Spanish.
    TranslationManager().SetCurrentLanguageCode(QStringLiteral("EN"));
    EXPECT_TRUE(spanishText.contains(QStringLiteral("Tarifa $ 450.00"))) << spanishText.toStdString();
    EXPECT_TRUE(spanishText.contains(QStringLiteral("Impuestos $ 45.00")));
}

// An adjustment of type 1 contains its GST, which is taken out and reported apart. Type 2 is
// subtracted whole, and type 0 changes nothing.
TEST_F(ItineraryTest, an_adjustment_splits_into_its_net_and_gst_parts_outside_the_us_edition)
{
    setCountry(5);
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    struct Case
    {
        int type;
        // Amounts are in cents and the rate in hundredths of a percent. For 100 at 10% the GST is
        // 100 × 10 / 110, rounded to 9, and the base grows by the other 91 to 10091. For 110 at
        // 15% it is 110 × 15 / 115, rounded to 14, which leaves 96.
        qint64 adjustment, rate, base, gst, tax;
    } cases[] = {{1, 100, 1000, 10091, 9, 500}, {1, 110, 1500, 10096, 14, 0}, {2, 100, 1000, 9900, 0, 0},
                 {0, 100, 1000, 10000, 0, 0}};
    for (const Case &c : cases) {
        reservation(2, 2, {{"DURATION", 1}});
        // One priced traveler per reservation. The amounts are expected to come from this row,
        // since the reservation itself has none.
        onTravelers({{{"BASE", 10000}, {"TAX", c.tax}, {"ADJUSTMENTTYPE", c.type}, {"ADJUSTMENTAMT", c.adjustment},
                      {"CLIENTGSTRATE", c.rate}}});
    }
    // Only the last reservation gets a provider. It has no dates, which is why its sentence speaks
    // of 0 nights.
    provider(2, {{"SERVICEPROVIDERNAME", QStringLiteral("Reef Stay")}});
    saveAndLoad();
    auto rep = form();
    DataSet &reservations = m_loaded->cdsResvtn();
    int row = 0;
    // Moving the dataset selects the reservation that the form calculates, and row keeps step with
    // it. This relies on the reservations loading in the order they were seeded.
    for (reservations.first(); !reservations.eof(); reservations.next(), ++row) {
        const Case &c = cases[row];
        SCOPED_TRACE(row);
        const ReservationAmounts amounts = rep->CalcReservationAmounts();
        EXPECT_EQ(amounts.base, c.base);
        EXPECT_EQ(amounts.gst, c.gst);
        EXPECT_EQ(amounts.tax, c.tax);
    }
    // Without this check a card that loaded no reservations would pass, as the loop body would
    // never run.
    EXPECT_EQ(row, 4);
    // The hotel sentence of the Australian edition, and a line per priced traveler with the gross ticket amount.
    const QString text = textOf(*rep);
    expectGolden(QStringLiteral("australia"), text);
    EXPECT_TRUE(text.contains(QStringLiteral("Accommodation has been reserved for 0 night.  ")));
    // The ticket amount is gross, so the GST stays in: 100.00 base, 5.00 tax and the whole 1.00
    // adjustment make 106.00.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Client/Ada +Tkt Amt\\.: +106\\.00"))));
    // The type 2 adjustment of 1.00 is taken off the base of 100.00.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Client/Ada +Tkt Amt\\.: +99\\.00"))));
    EXPECT_FALSE(text.contains(QStringLiteral("101.00"))) << "an adjustment of no type adds nothing to the ticket";
    EXPECT_TRUE(text.contains(QStringLiteral("GST"))) << "outside the US edition the pricing block names the GST";
}

// Runs a real preview inside an MDI area and pages through it with its buttons, down to closing it
// and printing with no preview installed.
TEST_F(ItineraryTest, preview_shows_a_two_page_document_page_by_page)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    reservation(2, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}, {"TOTALBASE", 45000}, {"CONFIRMATIONNUMBER", QStringLiteral("H-77")}});
    provider(2, {{"SERVICEPROVIDERNAME", QStringLiteral("Harbour Inn")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 4)},
                 {"CATEGORY", QStringLiteral("Deluxe")}});
    reservation(1, 2, {{"NOOFPAX", 1}, {"TOTALBASE", 32000}});
    provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"STARTDATE", at(3, 1)}, {"STARTTIME", at(3, 1, 9, 15)},
                 {"DEPARTCITYNAME", QStringLiteral("Miami")}, {"ARRIVECITYNAME", QStringLiteral("Nassau")},
                 {"FLIGHTNO", QStringLiteral("NA12")}, {"FLIGHTLENGTH", QStringLiteral("01:10")}});
    saveAndLoad();
    auto rep = form();
    // Enough closing remarks for a second page, not for a third.
    for (int i = 1; i <= 45; ++i)
        rep->InvSettings().FClientRemarks << QStringLiteral("Client remark %1: bring the travel documents.").arg(i);

    QMdiArea area;
    area.resize(1280, 800);
    area.show();
    QMenu windowsMenu;
    ReportWindowSources sources;
    sources.mdiArea = &area;
    sources.windowsMenu = &windowsMenu;
    // Registers addresses of local objects, so they have to be withdrawn before the test returns.
    ReportWindowSources::SetCurrent(&sources);
    RecordedReportPreview previews;
    // The recording opener takes the place of the installed one, which is kept so that it can be
    // put back.
    ReportPreviewOpener *previous = ReportPreviewOpener::SetInstance(&previews);

    rep->Preview();
    TfmRPPPreview *preview = previews.LastPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(rep->isVisible()) << "the report form itself stays unseen";
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report Preview"));
    EXPECT_EQ(preview->PageLabel->text(), QStringLiteral("Page 1 of 2"));
    // Saving an image does not create folders, so the target folder is made first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(preview->window()->grab().save(QStringLiteral(KV_SHOTS_DIR "/itinerary_preview.png")));
    preview->SBNextPage->click();
    EXPECT_EQ(preview->PageLabel->text(), QStringLiteral("Page 2 of 2"));
    // The last remark on page 2 shows that the text really ran over and that nothing was cut off
    // at the page end.
    EXPECT_TRUE(recordedTextOfPage(*preview->ReportStream, 2).contains(QStringLiteral("Client remark 45")));
    preview->SBPrevPage->click();
    EXPECT_EQ(preview->PageLabel->text(), QStringLiteral("Page 1 of 2"));
    preview->SBDone->click();
    // The window does not have to vanish within the click. qWaitFor keeps the event loop running
    // until the opener no longer reports a preview.
    EXPECT_TRUE(QTest::qWaitFor([&] { return previews.LastPreview() == nullptr; }));

    // Put back only once the preview is gone. The last check also depends on it, because with the
    // recording opener still in place Preview() would open a window instead of throwing.
    ReportPreviewOpener::SetInstance(previous);
    ReportWindowSources::SetCurrent(nullptr);
    // Without a preview installed the document says so instead of showing nothing.
    EXPECT_THROW(rep->Preview(), std::exception);
}

// Covers the itemize options that arrange amounts by traveler: 4 crosses rows with traveler
// columns, 2 groups the rows under each traveler, and 3 is given no rows at all.
TEST_F(ItineraryTest, amounts_grouped_or_crossed_by_traveler_take_their_columns_from_the_travelers)
{
    for (const char *name : {"Aa/A", "Bb/B", "Cc/C", "Dd/D"})
        traveler(QString::fromLatin1(name).section(u'/', 0, 0), QString::fromLatin1(name).section(u'/', 1));
    struct Case
    {
        int travelers;
        // Expected distance in inches between neighbouring traveler columns; a fourth traveler
        // narrows it from 2 to 1.25.
        double width;
    } cases[] = {{3, 2.0}, {4, 1.25}};
    for (const Case &c : cases) {
        reservation(10, 2, {{"DURATION", 1}, {"ITEMIZEPRINTOPTION", 4}});
        const char *names[] = {"Aa/A", "Bb/B", "Cc/C", "Dd/D"};
        for (int i = 0; i < c.travelers; ++i)
            amount(QString::fromLatin1(names[i]), QStringLiteral("Transfer"), "10", "1", 100);
    }
    // Charged by duration for 2 days, so the grouped sum of 23.00 is doubled to 46.00 at the end.
    reservation(10, 2, {{"DURATION", 2}, {"CHARGEDAS", 1}, {"ITEMIZEPRINTOPTION", 2}});
    amount(QStringLiteral("Aa/A"), QStringLiteral("Guide"), "12.5", "0", 200);
    amount(QStringLiteral("Aa/A"), QStringLiteral("Refund"), "5", "0", 100, false);
    amount(QString(), QStringLiteral("Park entry"), "3", "0", 100);
    reservation(10, 2, {{"DURATION", 1}, {"ITEMIZEPRINTOPTION", 3}});
    saveAndLoad();

    auto rep = form();
    const QString text = textOf(*rep);
    expectGolden(QStringLiteral("grouped"), text);
    // The recorded pages exist only after a print, so they are fetched after textOf. They hold the
    // position of every text, which the plain text cannot show.
    const std::shared_ptr<const RecordedReport> pages = rep->ReportFiler1.Stream();
    ASSERT_NE(pages, nullptr);
    // The left edges of the traveler headings of the two crossed tables, 2 and 1.25 inches apart.
    QList<QList<double>> headings;
    for (const RecordedStep &step : pages->Pages.value(0)) {
        // The first traveler's name opens a new list, so each table gets its own. The grouped
        // table can open one too, hence the check for at least two lists rather than exactly two.
        if (step.text == u"Aa/A")
            headings.append(QList<double>());
        // Takes up to four traveler names per table and ignores other texts. The right edge of
        // each box is stored, and only the distance between neighbours is compared.
        if (!headings.isEmpty() && headings.last().size() < 4 && QRegularExpression(QStringLiteral("^[A-D][a-d]/[A-D]$")).match(step.text).hasMatch())
            headings.last() << step.box.right();
    }
    ASSERT_GE(headings.size(), 2);
    for (int table = 0; table < 2; ++table) {
        SCOPED_TRACE(table);
        ASSERT_GE(headings[table].size(), 3);
        EXPECT_NEAR(headings[table][1] - headings[table][0], cases[table].width, 0.01);
    }
    // Grouped by traveler: Aa/A has 12.50 × 2 - 5.00, the blank traveler 3.00; then the count and the total × 2.
    for (const char *expected : {"20.00", "3.00", "23.00", " x No. of Days 2", "46.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
    // Two crossed tables, the grouped one and the pricing block of the last reservation make four.
    EXPECT_EQ(text.count(QStringLiteral("Amount Details")), 4) << "the reservation without amount rows prints the pricing block";
}

// With multi-currency pricing on, a reservation prints a block in the agency's currency and one
// more for each different currency it uses. The test also covers the bill-to address, the closing
// remarks and the totals per currency.
TEST_F(ItineraryTest, multi_currency_pricing_prints_each_other_currency_once_and_the_header_and_remarks_follow_the_card)
{
    // The link rows refer to addresses, so they are deleted first and, further down, inserted
    // last.
    run(QStringLiteral("delete from ADDRINSTANCE where PROFILE_LINKNO = 5000050101"));
    run(QStringLiteral("delete from ADDRESS where PROFILE_LINKNO = 5000050101"));
    run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) values "
                       "(5000050301, 5000050101, '9 Bill Street', 'Salem', 'MA', '01970', 1)"));
    run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values "
                       "(5000050101, 2, 5000050301, 1)"));
    m_settingsSource.values().resEnableMultiCurr = true;
    // USEPROFBILLTO makes the header take the profile's address inserted above; the group name and
    // the locator are expected there as well.
    put(m_module->GetMainQueryDataset(), {{"USEPROFBILLTO", QStringLiteral("Y")}, {"GROUPNAME", QStringLiteral("Choir")},
                                          {"TRIPLOCATOR", QStringLiteral("LOC9")}});
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // Charged by duration: a base of 100.00 for 3 nights gives the expected 300.00. Vendor and
    // client share EUR, so there must be a single EUR block.
    reservation(2, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}, {"CHARGEDAS", 1}, {"TOTALBASE", 10000}, {"TOTALTAX", 1000},
                       {"VENDORCURRENCY", QStringLiteral("EUR")}, {"CLIENTCURRENCY", QStringLiteral("EUR")},
                       {"VENDORBASEAMT", 9000}, {"VENDORTAXAMT", 900}, {"INVOICEREMARKS", QStringLiteral("Late check-in agreed")}});
    reservation(1, 2, {{"NOOFPAX", 1}, {"TOTALBASE", 20000}, {"VENDORCURRENCY", QStringLiteral("USD")},
                       {"CLIENTCURRENCY", QStringLiteral("USD")}});
    saveAndLoad();

    auto rep = form();
    rep->InvSettings().IncludeRemarks = true;
    rep->InvSettings().FRemarks = {QStringLiteral("Branch remark")};
    rep->InvSettings().InsDeclineMsg = QStringLiteral("Insurance was declined.");
    rep->InvSettings().FAgentRemarks = {QStringLiteral("Agent remark")};
    const QString text = textOf(*rep);
    expectGolden(QStringLiteral("currencies"), text);
    // One USD block for each of the two reservations. The second one uses USD throughout and so
    // adds no other block.
    EXPECT_EQ(text.count(QStringLiteral("Pricing USD:")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Pricing EUR:")), 1) << "a client currency equal to the vendor's is not repeated";
    for (const char *expected : {"x No. of Nights 3", "Total Base", "300.00", "9 Bill Street", "Salem", "Choir", "LOC9",
                                 "Late check-in agreed", "Branch remark", "Insurance was declined.", "Agent remark"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("Amount Details"))) << "the currency pricing replaces the pricing block";
    EXPECT_LT(text.indexOf(QStringLiteral("Branch remark")), text.indexOf(QStringLiteral("Agent remark")));
    EXPECT_EQ(rep->GetInvoiceRemarks(), QStringLiteral("Late check-in agreed"));

    // The totals of a currency add up, a service fee apart from the reservations.
    rep->AddCurrencyTotals(QStringLiteral("EUR"), false, 100, 10, 5, 50, 0, 0, 0, 0, 0);
    // The true argument marks a service fee: its 20 goes to SFTOTAL and leaves the 115 alone,
    // while the 7 is added to PRIORTOTAL of the same EUR row.
    rep->AddCurrencyTotals(QStringLiteral("EUR"), true, 20, 0, 0, 0, 0, 0, 7, 0, 0);
    // An empty currency code is not merged into EUR but gets a row of its own, which makes the
    // size 2.
    rep->AddCurrencyTotals(QString(), false, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(rep->dsInvTot().size(), 2u);
    const InvTotalsRow &eur = rep->dsInvTot().front();
    EXPECT_EQ(eur.CURRCODE, QStringLiteral("EUR"));
    EXPECT_EQ(eur.RESTOTAL, 115);
    EXPECT_EQ(eur.SFTOTAL, 20);
    EXPECT_EQ(eur.INVTOTAL, 50);
    EXPECT_EQ(eur.PRIORTOTAL, 7);
}

// With no priced travelers CalcReservationAmounts falls back to the reservation's own fields,
// either the vendor's amounts or the agency's.
TEST_F(ItineraryTest, a_reservation_without_priced_travelers_takes_its_own_amounts)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // The vendor's amounts, charged per unit with no units: once.
    reservation(10, 2, {{"CHARGEDAS", 2}, {"NOOFUNITS", 0}, {"ALLOWMULTICURRENCY", QStringLiteral("Y")},
                        {"VENDORCURRENCY", QStringLiteral("EUR")}, {"VENDORBASEAMT", 30000}, {"VENDORTAXAMT", 1000}});
    // The agency's amounts with a markup, all of it net in the US edition.
    reservation(10, 2, {{"TOTALBASE", 10000}, {"TOTALTAX", 700}, {"ADJUSTMENTTYPE", 1}, {"ADJUSTMENTAMT", 100}});
    saveAndLoad();
    auto rep = form();
    // The first reservation allows multiple currencies, but the vendor's amounts are used only
    // with this flag set on the form as well.
    rep->ResTrackForeignCurr = true;
    struct Case
    {
        bool vendor;
        // The second row is 10000 plus the whole adjustment of 100, with no GST taken out; the
        // same adjustment under country 5 splits into 91 and 9.
        qint64 base, gst, tax;
    } cases[] = {{true, 30000, 0, 1000}, {false, 10100, 0, 700}};
    DataSet &reservations = m_loaded->cdsResvtn();
    reservations.first();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(rep->UseVendorCurrency(), c.vendor);
        const ReservationAmounts amounts = rep->CalcReservationAmounts();
        EXPECT_EQ(amounts.base, c.base);
        EXPECT_EQ(amounts.gst, c.gst);
        EXPECT_EQ(amounts.tax, c.tax);
        // Moves the form on to the next reservation as well, since both read the same dataset; the
        // cases have to stay in seeding order.
        reservations.next();
    }
}
