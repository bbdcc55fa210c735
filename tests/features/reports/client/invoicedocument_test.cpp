/*
 * Builds res cards through the client module, prints them as invoices or trip proposals, and
 * checks the resulting text, PDF text and picture counts. A test adds travelers first, then
 * reservations with their providers and segments, and then calls save(), because the reports are
 * given only the stored card's key. Providers, segments and ticket data go to the row added last,
 * so the order of the calls decides what belongs together. Print options are set on the shared
 * m_options before a document is made. Golden files hold the whole layout, while the separate
 * expectations name the rules that matter.
 */
#include "invoicedocumentfixture.h"

#include <QRegularExpression>
#include <QTemporaryFile>

namespace {

QStringList linesContaining(const QString &text, const QString &part)
{
    QStringList found;
    for (const QString &line : text.split(u'\n'))
        if (line.contains(part))
            found << line;
    return found;
}

/// The number of pictures `pdfimages -list` finds in the PDF.
int pdfImageCount(const QByteArray &pdf)
{
    // close() flushes the written bytes so that the external tool can read them by file name. The
    // temporary file itself stays on disk until `file` goes out of scope, after the process has
    // ended.
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(pdf);
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file.fileName()});
    EXPECT_TRUE(process.waitForFinished(60000));
    // The listing starts with a heading line and a line of dashes, which the result leaves out:
    // five non-empty lines mean three pictures, and a PDF without pictures gives 0.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return int(lines.size()) - 2;
}

} // namespace

class InvoiceDocumentTest : public InvoiceDocumentFixture
{
};

// Shows how status, booking and options together choose the printed reservations. A booking is
// enough to print one; PrintAllRes adds the one with status 2; a proposal also takes the one with
// status 1; status 3 is in none of the expected lists. PrintSFLineItem takes the category 9
// reservation out of the blocks.
TEST_F(InvoiceDocumentTest, which_reservations_get_a_block)
{
    traveler(QStringLiteral("SMITH"), QStringLiteral("ANN"));
    const qint64 quoted = reservation(2, 1, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "Q-1"}});
    const qint64 confirmed = reservation(3, 2, {{"CONFIRMATIONNUMBER", "C-2"}, {"VENDOR_LINKNO", CarVendor}});
    // Has the same status as `quoted`, so in the invoice cases only its booking explains why it is
    // printed and the other is not.
    const qint64 booked = reservation(1, 1, {{"VENDOR_LINKNO", AirVendor}, {"CONFIRMATIONNUMBER", "B-3"}});
    const qint64 cancelled = reservation(5, 3, {{"CONFIRMATIONNUMBER", "X-4"}});
    const qint64 fee = reservation(9, 0, {{"CONFIRMATIONNUMBER", "SF-5"}});
    Q_UNUSED(cancelled);
    const qint64 rescard = save();

    struct Case
    {
        const char *name;
        bool proposal;
        bool allReservations;
        bool feeAsLineItem;
        QList<qint64> printed;
    };
    // The expected lists follow the order in which the reservations were made, and the comparison
    // below is sensitive to that order. With "all_confirmed", for example, the status 2
    // reservation joins the two booked ones and comes first, because it was added before them.
    const Case cases[] = {
        {"booked_only", false, false, false, {booked, fee}},
        {"all_confirmed", false, true, false, {confirmed, booked, fee}},
        {"fee_as_line_item", false, true, true, {confirmed, booked}},
        {"proposal", true, true, false, {quoted, confirmed, booked, fee}},
        {"proposal_fee_as_line_item", true, true, true, {quoted, confirmed, booked}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_options.PrintAllRes = c.allReservations;
        m_options.PrintSFLineItem = c.feeAsLineItem;
        TInvoiceReport report(m_manager.get());
        // A proposal is made without bookings, so the booked list is passed for the invoice cases
        // only.
        const QByteArray text = c.proposal ? proposal(report, rescard) : preview(report, rescard, {booked, fee});
        // The test holds the keys from before the save, while the report lists stored ones;
        // saved() translates them for the comparison.
        EXPECT_EQ(report.PrintedReservations, saved(c.printed));
        expectGolden(QStringLiteral("reservations_") + QLatin1String(c.name), textOf(text, DocumentFormat::Text));
        TInvoiceReport pdfReport(m_manager.get());
        const QByteArray pdf = c.proposal ? proposal(pdfReport, rescard, DocumentFormat::PDF)
                                          : preview(pdfReport, rescard, {booked, fee}, DocumentFormat::PDF);
        expectGolden(QStringLiteral("reservations_%1.pdf").arg(QLatin1String(c.name)), textOf(pdf, DocumentFormat::PDF));
    }
}

// Covers the traveler lines of three reservations on one card: an air booking with ticket data, a
// hotel printed as a line item, and a hotel issued through the clearing house. Each helper call
// after a reservation() fills that reservation, so moving a call to another place moves its data
// too.
TEST_F(InvoiceDocumentTest, travelers_tickets_line_items_and_more_fields)
{
    traveler(QStringLiteral("SMITH"), QStringLiteral("ANN"));
    traveler(QStringLiteral("LEE"), QStringLiteral("KIM"));
    moreField(m_module->cdsMoreField(), QStringLiteral("Card centre 12"));
    const qint64 air = reservation(1, 2, {{"VENDOR_LINKNO", AirVendor}, {"CONFIRMATIONNUMBER", "AIR-1"},
                                          {"RECORDLOCATOR", "LOC123"}, {"NOOFPAX", 2},
                                          {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 8)}});
    // One entry for each traveler, in the order they were added. The first has a ticket number but
    // zero amounts; the second has amounts in hundredths and no ticket number: 12500 + 1500 =
    // 14000, printed as 140.00.
    onReservation({{{"STARTTICKETNUMBER", "0161234"}, {"BASE", 0}, {"TAX", 0}},
                   {{"BASE", 12500}, {"TAX", 1500}}});
    moreField(m_module->cdsResvtnMF(), QStringLiteral("Res centre 7"));
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "H-9"},
                                            {"DURATION", 3}, {"NOOFUNITS", 1}, {"INVOICEREMARKS", "Late arrival"},
                                            {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 4)}});
    provider(2, {{"SERVICEPROVIDERNAME", "Harbour Inn"}, {"CATEGORY", "Double"}});
    const qint64 arcHotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"ISSUEDTHROUGHARC", "Y"},
                                               {"STARTDATE", at(6, 4)}});
    // The empty second entry changes no field but keeps the second traveler on the reservation,
    // since onReservation() removes the travelers its list doesn't reach.
    onReservation({{{"STARTTICKETNUMBER", "0169999"}, {"ENDTICKETNUMBER", "0170000"}}, {}});
    const qint64 rescard = save();

    // This option is what hides the first hotel's confirmation number, remark and provider, which
    // the expectations further down look for in vain.
    m_options.PrintHotelLineItem = true;
    const QString text = previewGoldens(QStringLiteral("travelers"), rescard, {air, hotel, arcHotel});

    const QStringList ann = linesContaining(text, QStringLiteral("SMITH/ANN"));
    ASSERT_EQ(ann.size(), 3) << "the air and hotel travelers, and the clearing-house line";
    EXPECT_TRUE(ann[0].contains(QStringLiteral("Tkt # :")) && ann[0].contains(QStringLiteral("0161234")));
    EXPECT_FALSE(ann[0].contains(QStringLiteral(" - "))) << "a start ticket alone";
    EXPECT_FALSE(ann[0].contains(QStringLiteral("Tkt Amt.:"))) << "no amount above 0";
    const QStringList kim = linesContaining(text, QStringLiteral("LEE/KIM"));
    ASSERT_FALSE(kim.isEmpty());
    EXPECT_FALSE(kim[0].contains(QStringLiteral("Tkt # :")));
    const qsizetype amountColumn = kim[0].indexOf(QStringLiteral("Tkt Amt.:"));
    EXPECT_EQ(amountColumn, 59) << "the amount keeps the last two columns at 4.9 inches";
    EXPECT_TRUE(kim[0].endsWith(QStringLiteral("140.00")));
    // The pattern allows padding before the colon and wants the line break right after the second
    // name, so a ticket number or amount on that line would make the count 0.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Travelers *: SMITH/ANN; LEE/KIM\n"))), 1)
        << "the clearing-house hotel travelers, one line, no tickets";
    EXPECT_FALSE(text.contains(QStringLiteral("0169999")));
    EXPECT_FALSE(text.contains(QStringLiteral("H-9"))) << "a line-item hotel shows no confirmation";
    EXPECT_FALSE(text.contains(QStringLiteral("Late arrival")));
    EXPECT_FALSE(text.contains(QStringLiteral("Harbour Inn"))) << "nor its providers";
    EXPECT_TRUE(text.contains(QStringLiteral("Cost Centre: Res centre 7")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cost Centre: Card centre 12")));

    // Prints the same stored card again as a proposal, so the missing more fields come from the
    // kind of document and not from different data.
    TInvoiceReport trip(m_manager.get());
    const QString proposed = textOf(proposal(trip, rescard), DocumentFormat::Text);
    EXPECT_FALSE(proposed.contains(QStringLiteral("Cost Centre"))) << "no more fields on a proposal";
}

// Puts three providers on one reservation to compare the two itinerary layouts. The first two have
// SORTITINBYDATE "Y" and get rows by day, with the days between segments filled in; the third has
// "N" and gets its rows by segment.
TEST_F(InvoiceDocumentTest, cruise_and_tour_itineraries_by_day_and_by_segment)
{
    const qint64 cruise = reservation(4, 2, {{"VENDOR_LINKNO", CruiseVendor}, {"CONFIRMATIONNUMBER", "SEA-7"}});
    provider(4, {{"SERVICEPROVIDERNAME", "Blue Seas Star"}, {"SORTITINBYDATE", "Y"}, {"SHIPDECK", "Lido"},
                 {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 8)}});
    segment({{"STARTCITYNAME", "MIAMI"}, {"STARTDATETIME", at(6, 1, 16)}, {"ENDCITYNAME", "NASSAU"},
             {"ENDDATETIME", at(6, 3, 8)}});
    segment({{"STARTCITYNAME", "NASSAU"}, {"STARTDATETIME", at(6, 3, 17)}, {"ENDCITYNAME", "COZUMEL"},
             {"ENDDATETIME", at(6, 7, 9)}});
    segment({{"STARTCITYNAME", "COZUMEL"}, {"STARTDATETIME", at(6, 7, 18)}, {"ENDCITYNAME", "MIAMI"},
             {"ENDDATETIME", at(6, 8, 7)}});
    // From here on, segment() adds to this provider and no longer to the cruise, although both
    // stand on the same reservation.
    provider(5, {{"SERVICEPROVIDERNAME", "Old Towns"}, {"SORTITINBYDATE", "Y"}, {"CATEGORY", "Tuscany"}});
    segment({{"STARTCITYNAME", "Rome"}, {"STARTDATETIME", at(6, 10, 9)}, {"ENDCITYNAME", "Florence"},
             {"ENDDATETIME", at(6, 10, 12)}});
    segment({{"STARTCITYNAME", "Florence"}, {"STARTDATETIME", at(6, 12, 10)}, {"ENDCITYNAME", "Venice"},
             {"ENDDATETIME", at(6, 12, 14)}});
    provider(5, {{"SERVICEPROVIDERNAME", "Fjord Lines"}, {"SORTITINBYDATE", "N"}});
    segment({{"DESCRIPTION", "Welcome dinner"}, {"STARTDATETIME", at(7, 1, 19)}});
    segment({{"STARTCITY", "OSL"}, {"STARTCITYNAME", "OSLO"}, {"STARTDATETIME", at(7, 2, 8, 30)}, {"ENDCITY", "BGO"},
             {"ENDDATETIME", at(7, 2, 15)}, {"DESCRIPTION", "Scenic railway"}});
    const qint64 rescard = save();

    const QString text = previewGoldens(QStringLiteral("itineraries"), rescard, {cruise});

    const QStringList atSea = linesContaining(text, QStringLiteral("At Sea"));
    QStringList days;
    // Takes the six characters from position 5 of each row, which hold a date such as "02 Jun".
    // The ship is in port on 1, 3, 7 and 8 June, so the days at sea are the 2nd and the 4th to the
    // 6th. The list also proves that no such day is repeated or out of order.
    for (const QString &line : atSea)
        days << line.mid(5, 6).trimmed();
    EXPECT_EQ(days, (QStringList{"02 Jun", "04 Jun", "05 Jun", "06 Jun"}));
    // QString::count() counts overlapping matches, so the expected 2 means two separate groups of
    // exactly three dashes; a single run of five would count as 3.
    for (const QString &line : atSea)
        EXPECT_EQ(line.count(QStringLiteral("---")), 2) << line.toStdString();
    // The city was entered in capitals and is looked for in proper case. It is reached at 8:00 on
    // 3 June and left at 17:00 that day, which prints as 5:00 in the US format.
    const QStringList nassau = linesContaining(text, QStringLiteral("Nassau"));
    ASSERT_EQ(nassau.size(), 1) << "reached and left the same day: one row";
    EXPECT_TRUE(nassau[0].contains(QStringLiteral("8:00")) && nassau[0].contains(QStringLiteral("5:00")));
    // Reached on 10 June and left on 12 June, so the 11th gets a row of its own between the two.
    // This is the counterpart of the port above, whose two events share one row.
    EXPECT_EQ(linesContaining(text, QStringLiteral("Florence")).size(), 3) << "arrival, the day in port, departure";
    EXPECT_EQ(linesContaining(text, QStringLiteral("Oslo")).size(), 1) << "upper-case city names proper-cased";
    EXPECT_EQ(linesContaining(text, QStringLiteral("Welcome dinner")).size(), 1)
        << "a segment without a city names its start by its description";
}

// Prints the same two reservations in full and then with InvoiceOnly, so that differences between
// the two texts come from that option alone.
TEST_F(InvoiceDocumentTest, service_providers_in_full_and_invoice_only)
{
    traveler(QStringLiteral("SMITH"), QStringLiteral("ANN"));
    const qint64 air = reservation(1, 2, {{"VENDOR_LINKNO", AirVendor}, {"CONFIRMATIONNUMBER", "AIR-1"}});
    provider(1, {{"SERVICEPROVIDERNAME", "North Air"}, {"DEPARTCITYNAME", "Boston"}, {"DEPARTCITYCODE", "BOS"},
                 {"STARTDATE", at(6, 1)}, {"STARTTIME", at(6, 1, 9, 15)}});
    provider(1, {{"SERVICEPROVIDERNAME", "North Air"}, {"FLIGHTNO", "NA100"}, {"DEPARTCITYNAME", "Boston"},
                 {"DEPARTCITYCODE", "BOS"}, {"ARRIVECITYNAME", "Chicago"}, {"ARRIVECITYCODE", "ORD"},
                 {"CHECKINTERMINAL", "B"}, {"STARTDATE", at(6, 2)}, {"ENDDATE", at(6, 2)},
                 {"STARTTIME", at(6, 2, 10)}, {"ENDTIME", at(6, 2, 12, 5)}, {"FLIGHTLENGTH", "3:05"},
                 {"AIRCRAFTTYPE", "A320"}});
    // Links a seat to the second flight, the provider added last. The traveler is named by the key
    // the module gave that row, so the cursor must stand on the traveler when the key is read.
    DataSet &travelers = m_module->cdsResPass();
    travelers.first();
    append(m_module->cdsProvPass(), {{"RESCARDPASSENGER_LINKNO", travelers.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt()},
                                     {"SEATNO", "12A"}, {"CLASSOFSERVICE", "Economy"}});
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "H-1"}});
    provider(2, {{"SERVICEPROVIDERNAME", "Harbour Inn"}, {"PRINTPROVADDR", "Y"}, {"ADDRPHONE", "555-0100"},
                 {"STARTDATE", at(6, 2)}, {"ENDDATE", at(6, 5)}, {"SMOKING", "F"}, {"CATEGORY", "Double"}});
    const qint64 rescard = save();

    const QString full = previewGoldens(QStringLiteral("providers"), rescard, {air, hotel});
    // Cuts out the text between the first flight's departure line and the second flight's number.
    // An "Arrive" in that stretch could only belong to the first flight, which was given no
    // arrival city or end time.
    const qsizetype boston = full.indexOf(QStringLiteral("Depart Boston (BOS)"));
    const qsizetype nextFlight = full.indexOf(QStringLiteral("Flight NA100"));
    ASSERT_GE(boston, 0);
    EXPECT_EQ(full.mid(boston, nextFlight - boston).count(QStringLiteral("Arrive")), 0)
        << "a flight without arrival data prints its departure line only";
    // linesContaining() answers whole lines, so this also proves that the phone number stands on a
    // line of its own, without indent or further text.
    EXPECT_EQ(linesContaining(full, QStringLiteral("555-0100")), QStringList{QStringLiteral("555-0100 (Phone)")});
    EXPECT_TRUE(full.contains(QStringLiteral("Non-Smoking requested")));
    EXPECT_TRUE(full.contains(QStringLiteral("3 hours and 5 minutes")) || full.contains(QStringLiteral("3 hours")));

    m_options.InvoiceOnly = true;
    const QString brief = previewGoldens(QStringLiteral("providers_invoice_only"), rescard, {air, hotel});
    EXPECT_EQ(linesContaining(brief, QStringLiteral("Flights:")).size(), 1) << "the group title once";
    EXPECT_EQ(linesContaining(brief, QStringLiteral("Depart ")).size(), 2);
    // Two arrival lines are expected in this form, whereas in the full document nothing may say
    // "Arrive" between the first departure and the next flight.
    EXPECT_EQ(linesContaining(brief, QStringLiteral("Arrive in ")).size(), 2);
}

// Follows one invoice through several countries. The stored invoice prints its number, a preview
// has none yet, and the ABN of the branch appears only for countries 5 and 8. The bill-to address,
// the group name and the dropped marker lines must hold in every case.
TEST_F(InvoiceDocumentTest, text_headers_bill_to_and_remarks)
{
    put(m_module->GetMainQueryDataset(),
        {{"BILLTOADDRESS", "Ada Client\nPO Box 7\nSpringfield"}, {"GROUPNAME", "Choir"}});
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "H-1"}});
    const qint64 rescard = save();
    // Must come after save(), because the booking rows need stored reservation keys. Remark lines
    // that begin with a colon are the markers the document has to leave out.
    invoice(rescard, {hotel}, QStringLiteral("Thank you\n:Payment due on 6/1/27\nAll the best\n:Balance 100.00"));

    struct Case
    {
        int country;
        bool preview;
        bool numbered;
        bool abn;
    };
    for (const Case &c : {Case{1, false, true, false}, Case{1, true, false, false}, Case{2, false, true, false},
                          Case{5, false, true, true}, Case{8, false, true, true}}) {
        SCOPED_TRACE(c.country);
        // Written before the report is constructed, so each round's report starts with that
        // round's country already stored.
        setCountry(c.country);
        TInvoiceReport report(m_manager.get());
        InvoiceDocumentExtras extras;
        extras.OutputFormat = DocumentFormat::TextEmail;
        // The two branches take their data from different places: preview() hands over bookings
        // and a remark, while PrintInvoice() is given the key of the invoice stored above.
        const QByteArray bytes =
            c.preview ? preview(report, rescard, {hotel}, DocumentFormat::TextEmail, QStringLiteral("Thank you"))
                      : report.PrintInvoice(Invoice, rescard, Agent, 0, 1, Branch, 1, m_options, extras).value();
        const QString text = textOf(bytes, DocumentFormat::TextEmail);
        EXPECT_EQ(text.contains(QStringLiteral("Invoice No.: 88")), c.numbered) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Agency ABN: ABN-77")), c.abn);
        EXPECT_TRUE(text.contains(QStringLiteral("\nAda Client\nPO Box 7\nSpringfield\n"))) << "the stored text as typed";
        EXPECT_TRUE(text.contains(QStringLiteral("Group: Choir")));
        if (c.preview) {
            EXPECT_TRUE(text.contains(QStringLiteral("Travel Consultant: Di Seller"))) << "the agent of the bookings";
        }
        EXPECT_FALSE(text.contains(QStringLiteral(":Payment due on "))) << "marker lines never print";
        EXPECT_FALSE(text.contains(QStringLiteral(":Balance")));
        // With the marker line between them gone, the two remark lines must follow each other
        // directly, without a blank line. The golden file is tied to this single case, as the
        // other rounds print different headers under the same name.
        if (c.country == 1 && !c.preview) {
            EXPECT_TRUE(text.contains(QStringLiteral("Thank you\nAll the best")));
            expectGolden(QStringLiteral("text_header"), text);
        }
    }

    // The loop ends with country 8, so the country is set back before the next document is
    // printed.
    setCountry(1);
    put(m_module->GetMainQueryDataset(), {{"USEPROFBILLTO", "Y"}});
    // The flag has to reach the database, because the new report sees the card only through its
    // key. The address then comes from the profile's ADDRESS row instead of the text typed on the
    // card.
    m_module->ApplyUpdates(QStringLiteral("Res Card"));
    TInvoiceReport fromProfile(m_manager.get());
    const QString profiled = textOf(preview(fromProfile, rescard, {hotel}, DocumentFormat::TextEmail), DocumentFormat::TextEmail);
    EXPECT_TRUE(profiled.contains(QStringLiteral("1 Main Street\nSpringfield, IL 62701"))) << profiled.toStdString();
}

// Passes the agent and client remarks in both rounds and changes only whether RemarksOverride has
// an entry. A single vendor entry switches on all three texts; with the list empty, none of them
// may appear.
TEST_F(InvoiceDocumentTest, remark_overrides_print_only_with_an_override_entry)
{
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "H-1"}});
    const qint64 rescard = save();
    struct Case
    {
        const char *name;
        bool withEntry;
    };
    for (const Case &c : {Case{"no entry", false}, Case{"one entry", true}}) {
        SCOPED_TRACE(c.name);
        InvoiceDocumentExtras extras;
        extras.AgentRemarks = QStringLiteral("Agent says hello");
        extras.ClientRemarks = QStringLiteral("Client asks for a quiet room");
        if (c.withEntry)
            extras.RemarksOverride.push_back({QStringLiteral("V"), HotelVendor, QStringLiteral("Vendor pays parking")});
        TInvoiceReport report(m_manager.get());
        const QString text = textOf(preview(report, rescard, {hotel}, DocumentFormat::Text, QString(), 1, extras),
                                    DocumentFormat::Text);
        for (const char *part : {"Agent says hello", "Client asks for a quiet room", "Vendor pays parking"})
            EXPECT_EQ(text.contains(QLatin1String(part)), c.withEntry) << part;
        if (c.withEntry) {
            // Compares positions in the text: the vendor's remark belongs inside the reservation
            // block, and the client's comes later.
            EXPECT_LT(text.indexOf(QStringLiteral("Vendor pays parking")), text.indexOf(QStringLiteral("Client asks")))
                << "the vendor's remark stays in its reservation block";
        }
    }
}

TEST_F(InvoiceDocumentTest, the_proposal_header_names_the_client_and_every_traveler)
{
    // Set before save(), so the header fields are stored together with the new card and need no
    // second ApplyUpdates().
    put(m_module->GetMainQueryDataset(), {{"USEPROFBILLTO", "Y"}, {"TRIPLOCATOR", "TL-42"}});
    traveler(QStringLiteral("SMITH"), QStringLiteral("ANN"));
    traveler(QStringLiteral("LEE"), QStringLiteral("KIM"));
    reservation(2, 1, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "H-1"}});
    const qint64 rescard = save();
    TInvoiceReport report(m_manager.get());
    const QString text = textOf(proposal(report, rescard, DocumentFormat::Text, {QStringLiteral("Prices may change")}),
                                DocumentFormat::Text);
    expectGolden(QStringLiteral("proposal_header"), text);
    EXPECT_EQ(linesContaining(text, QStringLiteral("Especially Prepared for:")).size(), 1);
    // value(0) gives an empty string when no line matches, so the expectation fails without an
    // index out of range. The line ends after the first name, so the second traveler isn't on it.
    EXPECT_TRUE(linesContaining(text, QStringLiteral("Travelers:")).value(0).endsWith(QStringLiteral("SMITH/ANN")));
    EXPECT_TRUE(text.contains(QStringLiteral("Locator No:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Prices may change")));
    EXPECT_TRUE(text.contains(QStringLiteral("Hotel\n"))) << "a quoted reservation of a proposal takes the proposal title";
}

// Prints one hotel reservation in languages 2 and 3, each with its own text and PDF golden. The
// card data is the same for both, so only the language number differs between the two previews.
TEST_F(InvoiceDocumentTest, one_reservation_in_french_and_in_spanish)
{
    traveler(QStringLiteral("SMITH"), QStringLiteral("ANN"));
    const qint64 hotel = reservation(2, 2, {{"VENDOR_LINKNO", HotelVendor}, {"CONFIRMATIONNUMBER", "H-1"},
                                            {"DURATION", 3}, {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 4)}});
    provider(2, {{"SERVICEPROVIDERNAME", "Harbour Inn"}, {"STARTDATE", at(6, 1)}, {"ENDDATE", at(6, 4)},
                 {"SMOKING", "T"}, {"CATEGORY", "Double"}});
    const qint64 rescard = save();
    for (const auto &[lang, name] : {std::pair{2, "french"}, std::pair{3, "spanish"}}) {
        const QString text = previewGoldens(QStringLiteral("language_") + QLatin1String(name), rescard, {hotel}, lang);
        EXPECT_FALSE(text.contains(QStringLiteral("Hotel Reservation"))) << "the title in the document language";
    }
}

// Pictures are counted by category within a reservation and not by provider. The first reservation
// has two air providers and one hotel, which makes two pictures; the car on the second adds one,
// so four providers give three pictures.
TEST_F(InvoiceDocumentTest, an_invoice_only_pdf_draws_one_picture_per_category)
{
    const qint64 trip = reservation(1, 2, {{"VENDOR_LINKNO", AirVendor}, {"CONFIRMATIONNUMBER", "AIR-1"}});
    provider(1, {{"SERVICEPROVIDERNAME", "North Air"}, {"STARTDATE", at(6, 1)}});
    provider(1, {{"SERVICEPROVIDERNAME", "North Air"}, {"STARTDATE", at(6, 3)}});
    provider(2, {{"SERVICEPROVIDERNAME", "Harbour Inn"}});
    const qint64 car = reservation(3, 2, {{"VENDOR_LINKNO", CarVendor}});
    provider(3, {{"SERVICEPROVIDERNAME", "Rent Co Downtown"}});
    const qint64 rescard = save();
    m_options.InvoiceOnly = true;
    m_options.IncludeSPGraphics = true;

    TInvoiceReport report(m_manager.get());
    const QByteArray pdf = preview(report, rescard, {trip, car}, DocumentFormat::PDF);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfImageCount(pdf), 3) << "air and hotel on the first reservation, car on the second";
    // The same card printed without graphics must hold no picture at all, which shows that the
    // three above come from this option and not from other parts of the layout.
    m_options.IncludeSPGraphics = false;
    TInvoiceReport plain(m_manager.get());
    EXPECT_EQ(pdfImageCount(preview(plain, rescard, {trip, car}, DocumentFormat::PDF)), 0);
}
