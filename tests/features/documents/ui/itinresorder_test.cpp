/*
 * Checks the documents that TfmItinResOrderRep writes for a saved res card, both as an itinerary
 * without prices and as a client quote. Each test builds a card with the fixture's helpers, calls
 * saveAndLoad(), and then makes one or more documents over the loaded card. Text output is
 * compared with golden files and with chosen lines of the body, and in some tests the RTF output
 * must hold the same words. The cards mix fees, flights, a hotel, a cruise and a tour to show how
 * headings, vendors, fee totals and dates depend on the kind of reservation.
 */
#include "itineraryfixture.h"

#include "features/documents/ui/tfmitinresorderrep.h"
#include "features/rescards/client/rescardtripdocuments.h"

#include <QRegularExpression>

// The reservation-order itinerary and client quote written through SaveToFile, as the res card's
// Itinerary and Proposal commands write them for the document editor.
class ItinResOrderTest : public ItineraryFixture
{
protected:
    // Requires a loaded card. The format drives two settings: it is the SortBy value, and amounts
    // are switched on for the client quote alone.
    std::unique_ptr<TfmItinResOrderRep> document(const QString &format)
    {
        auto rep = std::make_unique<TfmItinResOrderRep>();
        rep->SetdmRes(m_loaded.get());
        rep->SortBy = format;
        rep->IncAmounts = format == TripDocumentFormats::ClientQuote;
        rep->AgentName = QStringLiteral("Di Seller");
        rep->ProfileNo = Client;
        rep->Passengers = {QStringLiteral("Client/Ada")};
        // The branch's fee label, as the res card's defaults load it.
        rep->InvSettings().SFLabel = QStringLiteral("Service Fee");
        return rep;
    }

    /// The document's body: what follows the header's travelers, empty lines kept, blanks made one.
    static QString bodyOf(const QString &document)
    {
        // The header ends with the traveler's name, so the body starts on the line after its first
        // occurrence. A document of "Client/Ada", an empty line and "Service Fee   $ 25.00" gives
        // "Service Fee $ 25.00". Empty lines further down stay, because a test counts them.
        const qsizetype start = document.indexOf(QStringLiteral("Client/Ada"));
        QStringList lines;
        for (const QString &line : document.mid(start).split(u'\n').mid(1))
            lines << line.simplified();
        while (!lines.isEmpty() && lines.first().isEmpty())
            lines.removeFirst();
        return lines.join(u'\n');
    }

    // A category 9 reservation with one provider. Amounts are in hundredths, so 4000 and 250 mean
    // 40.00 and 2.50. The extra fields go on while the reservation is still the current row,
    // before the provider is added.
    void fee(const QString &currency, qint64 base, qint64 tax, Values more = {})
    {
        reservation(9, 2, {{"VENDORCURRENCY", currency}, {"ALLOWMULTICURRENCY", QStringLiteral("Y")},
                           {"VENDORBASEAMT", base}, {"VENDORTAXAMT", tax}});
        put(m_module->cdsResvtn(), more);
        provider(9, {{"SERVICEPROVIDERNAME", QStringLiteral("Desk Fee")}, {"DESCRIPTION", QStringLiteral("Booking fee")}});
    }

    // A category 1 reservation for one passenger, departing on the given day of March. Tests tell
    // the flights apart by their number.
    void flight(const char *number, int day)
    {
        reservation(1, 2, {{"NOOFPAX", 1}});
        provider(1, {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"STARTDATE", at(3, day)},
                     {"DEPARTCITYNAME", QStringLiteral("Miami")}, {"FLIGHTNO", QLatin1String(number)}});
    }
};

TEST_F(ItinResOrderTest, a_res_card_of_fees_only_prints_no_heading_and_its_quote_one_fee_line_per_currency)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // In euros 2 travelers x (40.00 + 2.50) and 10.00; in pounds 15.00.
    fee(QStringLiteral("EUR"), 4000, 250, {{"CHARGEDAS", 3}, {"NOOFPAX", 2}});
    fee(QStringLiteral("GBP"), 1500, 0);
    // The total after adjustment, 33.00, is set on this fee alone. It plays no part in the sums by
    // currency, where this fee counts as 10.00, but it is the whole amount in the last check
    // below.
    fee(QStringLiteral("EUR"), 1000, 0, {{"CALCTOTALAFTERADJUST", 3300}});
    saveAndLoad();

    auto itinerary = document(TripDocumentFormats::ItineraryNoPricing);
    // With this on, fees are summed in the vendor's currency. It is on for the itinerary too, to
    // show that fees stay out of it even then.
    itinerary->ResTrackForeignCurr = true;
    const QString itineraryText = textOf(*itinerary);
    for (const char *absent : {"Service Fee", "Reservation", "Desk Fee", "Booking fee", "EUR"})
        EXPECT_FALSE(itineraryText.contains(QLatin1String(absent))) << absent << "\n" << itineraryText.toStdString();

    auto quote = document(TripDocumentFormats::ClientQuote);
    quote->ResTrackForeignCurr = true;
    const QString quoteText = textOf(*quote);
    expectGolden(QStringLiteral("resorder_fees"), quoteText);
    // Two euro fees make one line: 2 x 42.50 is 85.00, plus 10.00 is 95.00. The pound fee has its
    // own line, and the currencies come in the order in which they first appear on the card.
    EXPECT_EQ(words(bodyOf(quoteText)), (QStringList{"Service Fee EUR 95.00", "Service Fee GBP 15.00"}))
        << quoteText.toStdString();
    EXPECT_EQ(words(rtfTextOf(*quote)), words(quoteText));

    // Without the vendor's currency a fee is its total after adjustment in the agency's currency, which
    // an agency without multi-currency leaves to the edition's sign.
    auto agency = document(TripDocumentFormats::ClientQuote);
    // A label other than the one document() sets shows that the printed words come from this
    // setting.
    agency->InvSettings().SFLabel = QStringLiteral("Agency Fee");
    EXPECT_EQ(words(bodyOf(textOf(*agency))), QStringList{"Agency Fee $ 33.00"});
}

TEST_F(ItinResOrderTest, a_fee_without_a_currency_code_is_totalled_under_the_editions_sign)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // The null currency is the point of the test: amounts are tracked by vendor currency, yet this
    // fee names none, so the edition has to supply the sign.
    fee(QString(), 1234, 0);
    saveAndLoad();
    const struct
    {
        int country;
        const char *line;
    } cases[] = {{1, "Service Fee $ 12.34"}, {4, "Service Fee 12.34"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.country);
        // Changing the country after the card is loaded works because the loaded module's settings
        // point to the same source object. The document is made afterwards, so it starts with the
        // new edition.
        setCountry(c.country);
        auto quote = document(TripDocumentFormats::ClientQuote);
        quote->ResTrackForeignCurr = true;
        EXPECT_EQ(words(bodyOf(textOf(*quote))), QStringList{QLatin1String(c.line)});
    }
}

TEST_F(ItinResOrderTest, one_heading_serves_a_run_of_one_category_and_a_quote_opens_each_reservation_with_its_vendor)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // The order of these reservations is what is tested: a fee stands between two flights, and the
    // run of flights must still count as one.
    flight("NA12", 1);
    fee(QStringLiteral("USD"), 2500, 0, {{"CALCTOTALAFTERADJUST", 2500}});
    flight("NA13", 9);
    reservation(2, 2, {{"DURATION", 2}, {"NOOFUNITS", 1}});
    provider(2, {{"SERVICEPROVIDERNAME", QStringLiteral("Harbour Inn")}, {"STARTDATE", at(3, 1)}, {"ENDDATE", at(3, 3)}});
    saveAndLoad();

    auto itinerary = document(TripDocumentFormats::ItineraryNoPricing);
    const QString itineraryText = textOf(*itinerary);
    expectGolden(QStringLiteral("resorder_itinerary"), itineraryText);
    // The line end in the pattern singles out the heading. Lines that begin "Air Reservation for"
    // do not match it.
    EXPECT_EQ(itineraryText.count(QStringLiteral("Air Reservation\n")), 1) << itineraryText.toStdString();
    EXPECT_EQ(itineraryText.count(QStringLiteral("Hotel Reservation\n")), 1);
    EXPECT_FALSE(itineraryText.contains(QStringLiteral("Booking fee")));
    // Four reservations but three vendors: two flights and the hotel. The fee prints nothing of
    // its own in an itinerary.
    EXPECT_EQ(itineraryText.count(QStringLiteral("Harbour Travel\n")), 3) << "each reservation's vendor in bold";
    // The fee between the flights leaves one empty line and no heading.
    const QString body = bodyOf(itineraryText);
    const qsizetype first = body.indexOf(QStringLiteral("NA12"));
    const qsizetype second = body.indexOf(QStringLiteral("Air Reservation for"), first);
    // Also catches a text that was not found: indexOf then gives -1, and the slices below would be
    // meaningless.
    ASSERT_GT(second, first);
    EXPECT_FALSE(body.mid(first, second - first).contains(QStringLiteral("Air Reservation\n")));
    // Three line ends in a row are two empty lines running. bodyOf() has cut the blanks from each
    // line, so a line of spaces counts as empty as well.
    EXPECT_TRUE(body.mid(first, second - first).contains(QStringLiteral("\n\n\n"))) << body.toStdString();
    EXPECT_EQ(words(rtfTextOf(*itinerary)), words(itineraryText));

    auto quote = document(TripDocumentFormats::ClientQuote);
    const QString quoteText = textOf(*quote);
    expectGolden(QStringLiteral("resorder_quote"), quoteText);
    EXPECT_FALSE(quoteText.contains(QStringLiteral("Air Reservation\n"))) << "a quote has no category headings";
    const QStringList quoteLines = words(bodyOf(quoteText));
    // Counts whole lines equal to the vendor's name, so a longer line that merely contains it is
    // not counted.
    EXPECT_EQ(quoteLines.count(QStringLiteral("Harbour Travel")), 3) << quoteText.toStdString();
    ASSERT_FALSE(quoteLines.isEmpty());
    EXPECT_EQ(quoteLines.first(), QStringLiteral("Harbour Travel")) << "the quote opens with the first vendor";
    // Fees are gathered and printed after the other reservations: the fee is second on the card
    // but last in the quote. Its 2500 hundredths print as 25.00.
    EXPECT_EQ(quoteLines.last(), QStringLiteral("Service Fee $ 25.00"));
}

TEST_F(ItinResOrderTest, providers_print_their_block_their_remark_on_request_and_a_placeless_tour_its_dates)
{
    traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
    // The cruise has a cabin and a remark but no segments; the tour below has two segments with
    // dates but no places. Together they cover both ways a provider can go without a table of
    // places.
    reservation(4, 2, {{"DURATION", 3}, {"NOOFUNITS", 1}});
    provider(4, {{"SERVICEPROVIDERNAME", QStringLiteral("Blue Seas")}, {"CABINROOM", QStringLiteral("B12")},
                 {"CLIENTFEEDBACK", QStringLiteral("Window cabin asked for")}});
    reservation(5, 2, {{"DURATION", 2}, {"NOOFPAX", 1}});
    provider(5, {{"SERVICEPROVIDERNAME", QStringLiteral("Old Roads Tours")}, {"SORTITINBYDATE", QStringLiteral("Y")}});
    // These dates are written out because at() has its year fixed at 2027.
    segment({{"STARTDATETIME", QDateTime(QDate(2025, 3, 3), QTime(9, 0))},
             {"ENDDATETIME", QDateTime(QDate(2025, 3, 4), QTime(17, 0))}});
    segment({{"STARTDATETIME", QDateTime(QDate(2025, 3, 6), QTime(9, 0))},
             {"ENDDATETIME", QDateTime(QDate(2025, 3, 7), QTime(17, 0))}});
    saveAndLoad();

    const struct
    {
        bool remarks;
        qsizetype remarkCount;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remarks);
        auto itinerary = document(TripDocumentFormats::ItineraryNoPricing);
        // The remark is stored on the provider in both runs; this setting alone decides whether it
        // prints.
        itinerary->InvSettings().IncludeRemarks = c.remarks;
        const QString text = textOf(*itinerary);
        if (c.remarks)
            expectGolden(QStringLiteral("resorder_providers"), text);
        EXPECT_EQ(text.count(QStringLiteral("Window cabin asked for")), c.remarkCount) << text.toStdString();
        const QStringList lines = words(text);
        // The anchor keeps to lines that begin with the label. Both segments must appear, in date
        // order, each with its own start and end.
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Start Date: "))),
                  (QStringList{"Start Date: 3 Mar 2025", "Start Date: 6 Mar 2025"}));
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^End Date: "))),
                  (QStringList{"End Date: 4 Mar 2025", "End Date: 7 Mar 2025"}));
        // The cruise has no segments: its block, its cabin, and no day table.
        EXPECT_TRUE(text.contains(QStringLiteral("Cabin No. B12")));
        EXPECT_FALSE(text.contains(QStringLiteral("Port")));
    }
}
