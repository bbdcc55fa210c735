/*
 * Checks two printed itineraries, one listing segments by start and by end and one by departure
 * only, against exact lines, line counts and golden files. Builders such as flight, hotel and
 * cruise append a reservation, a provider and its segments to the card held by m_module. None of
 * them takes a parent key, so parents have to be appended before their children. saveAndLoad then
 * turns that card into m_loaded, the only source the reports read, so seeding has to be finished
 * before document() is called. The table-driven tests hand their cases to runCases, which also
 * compares the RTF rendering with the plain text.
 */
#include "itineraryfixture.h"

#include "features/documents/ui/tfmitindatedepartorderrep.h"
#include "features/documents/ui/tfmitindateorderrep.h"

#include <functional>

// The day-by-day itineraries written through SaveToFile from the rows the res card's report module
// reads from the saved res card, as the res card's Itinerary command writes them for the editor.
class ItinDayByDayTest : public ItineraryFixture
{
protected:
    // Key of the PASSENGER row that the meal preference test deletes, inserts again and links its
    // traveler to.
    static constexpr qint64 LinkedTraveler = 5000050121;

    // Builds a report over the loaded card. m_loaded is dereferenced here, so saveAndLoad has to
    // run first. The passenger name set below is also the text bodyOf searches for to find the end
    // of the header.
    template <typename Report>
    std::unique_ptr<Report> document()
    {
        auto rep = std::make_unique<Report>();
        // The report gets a plain pointer while the fixture stays the owner, so use the report
        // before the next card replaces m_loaded.
        rep->SetdmRes(m_loaded.get());
        rep->ResCardNo = m_loaded->RescardNo();
        rep->AgentName = QStringLiteral("Di Seller");
        rep->ProfileNo = Client;
        rep->Passengers = {QStringLiteral("Client/Ada")};
        return rep;
    }

    /// The document's body: what follows the header's travelers, blanks made one, empty lines left out.
    static QStringList bodyOf(const QString &document)
    {
        // Cuts at the first "Client/Ada", and mid(1) then drops that line itself. Later lines that
        // begin with the same name, such as seat lines, stay in the body. If the name is missing,
        // mid(-1) keeps the whole text and only its first line is lost.
        return words(document.mid(document.indexOf(QStringLiteral("Client/Ada")))).mid(1);
    }

    /// `expected` in `lines` in this order (other lines between them allowed); the first missing one otherwise.
    static QString missingInOrder(const QStringList &lines, const QStringList &expected)
    {
        // Index where the next search starts. Lines are compared whole, not as substrings.
        qsizetype at = 0;
        for (const QString &line : expected) {
            at = lines.indexOf(line, at);
            if (at < 0)
                return line;
            // Steps past the match, so a line expected twice has to occur twice: with Flight,
            // Hotel, Flight in the body, expecting Flight and Flight matches index 0 and then
            // index 2.
            ++at;
        }
        return {};
    }

    // A moment in March 2025, the month all seeds but the 1899 row use. Without an hour it is
    // midnight, which suits the date-only fields.
    static QDateTime on(int day, int hour = 0, int minute = 0)
    {
        return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
    }

    /// A confirmed reservation of `category` with one provider and its segments (start, end).
    void booking(int category, Values provider, std::initializer_list<std::pair<QDateTime, QDateTime>> segments,
                 Values reservation = {}, int providerCategory = 0)
    {
        // The base class is named explicitly because the parameters reservation and provider hide
        // the methods of the same names.
        ItineraryFixture::reservation(category, 2, reservation);
        // Zero means the provider shares the reservation's category. Passing 9 on a category 1
        // reservation gives a fee provider inside an air reservation.
        ItineraryFixture::provider(providerCategory ? providerCategory : category, provider);
        // An empty list appends no segment, which lets cruise() and others add segments with more
        // fields afterwards.
        for (const auto &[start, end] : segments)
            segment({{"STARTDATETIME", start}, {"ENDDATETIME", end}});
    }

    // The number goes in without the airline code: "12" is expected in print as NA12, put together
    // from SERVICEPROVIDERCODE and FLIGHTNO. The city MIAMI is stored in capitals and expected as
    // Miami.
    void flight(const char *number, const QDateTime &depart, const QDateTime &arrive, Values more = {})
    {
        booking(1,
                {{"SERVICEPROVIDERNAME", QStringLiteral("North Air")}, {"SERVICEPROVIDERCODE", QStringLiteral("NA")},
                 {"FLIGHTNO", QLatin1String(number)}, {"DEPARTCITYNAME", QStringLiteral("MIAMI")},
                 {"DEPARTCITYCODE", QStringLiteral("MIA")}, {"ARRIVECITYNAME", QStringLiteral("Nassau")},
                 {"ARRIVECITYCODE", QStringLiteral("NAS")}},
                {{depart, arrive}});
        // Written last onto the provider row just appended, so the extra fields can add to the
        // defaults above or replace them.
        put(m_module->cdsResvtnProv(), more);
    }

    // Days are numbers in March, and the nights are their difference: hotel(3, 6) prints 3 nights.
    // The segment starts at noon, which places the hotel after a morning flight and before an
    // afternoon one on the same day.
    void hotel(int from, int to, Values more = {})
    {
        booking(2,
                {{"SERVICEPROVIDERNAME", QStringLiteral("Harbour Inn")}, {"STARTDATE", on(from)}, {"ENDDATE", on(to)},
                 {"SMOKING", QStringLiteral("F")}, {"CATEGORY", QStringLiteral("Deluxe")}},
                {{on(from, 12), on(to, 10)}}, {{"NOOFUNITS", 1}, {"CONFIRMATIONNUMBER", QStringLiteral("H-77")}});
        put(m_module->cdsResvtnProv(), more);
    }

    // Amounts are in cents, so 500000 prints as 5,000.00. The provider runs from the 3rd but the
    // segment from the 5th; the expected "Mar 3 to Mar 10" therefore shows that the provider's
    // dates are printed.
    void insurance()
    {
        booking(8,
                {{"SERVICEPROVIDERNAME", QStringLiteral("Safe Trip")}, {"STARTDATE", on(3)}, {"ENDDATE", on(10)},
                 {"MAXCOVEREGE", 500000}, {"DEDUCTIBLES", 25000}, {"DESCRIPTION", QStringLiteral("Trip cover")}},
                {{on(5, 8), on(10, 8)}});
    }

    // Three overnight legs in which each port of arrival is the next port of departure, so the
    // middle ports get an arrival and a departure on one day. The booking itself gets no segments
    // because these also need city names and codes.
    void cruise()
    {
        booking(4,
                {{"SERVICEPROVIDERNAME", QStringLiteral("Blue Seas")}, {"CABINROOM", QStringLiteral("B12")},
                 {"DINING", QStringLiteral("Late")}},
                {});
        segment({{"STARTDATETIME", on(6, 17)}, {"ENDDATETIME", on(7, 8)}, {"STARTCITY", QStringLiteral("NAS")},
                 {"STARTCITYNAME", QStringLiteral("NASSAU")}, {"ENDCITY", QStringLiteral("CZM")},
                 {"ENDCITYNAME", QStringLiteral("Cozumel")}});
        segment({{"STARTDATETIME", on(7, 18)}, {"ENDDATETIME", on(8, 7)}, {"STARTCITY", QStringLiteral("CZM")},
                 {"STARTCITYNAME", QStringLiteral("Cozumel")}, {"ENDCITY", QStringLiteral("KEY")},
                 {"ENDCITYNAME", QStringLiteral("Key West")}});
        // Only the last leg has a description, so "Home port" is expected after the arrival in
        // Miami.
        segment({{"STARTDATETIME", on(8, 19)}, {"ENDDATETIME", on(9, 7)}, {"STARTCITY", QStringLiteral("KEY")},
                 {"STARTCITYNAME", QStringLiteral("Key West")}, {"ENDCITY", QStringLiteral("MIA")},
                 {"ENDCITYNAME", QStringLiteral("Miami")}, {"DESCRIPTION", QStringLiteral("Home port")}});
    }

    /// The seeded trip both orderings print in their golden files.
    void seedTrip()
    {
        traveler(QStringLiteral("CLIENT"), QStringLiteral("ADA"));
        flight("12", on(3, 9), on(3, 11, 20),
               {{"FLIGHTLENGTH", QStringLiteral("02:20")}, {"NOOFSTOPS", 0}, {"MEALSERVICE", QStringLiteral("Lunch")},
                {"AIRCRAFTLOCATOR", QStringLiteral("QX7")}});
        DataSet &travelers = m_module->cdsResPass();
        travelers.first();
        // Appended while the flight is the latest provider, which ties the seat to the flight;
        // after hotel() it would belong to the hotel.
        append(m_module->cdsProvPass(), {{"RESCARDPASSENGER_LINKNO", travelers.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt()},
                                         {"SEATNO", QStringLiteral("12A")}, {"CLASSOFSERVICE", QStringLiteral("Economy")}});
        hotel(3, 6, {{"CLIENTFEEDBACK", QStringLiteral("Quiet room asked for")}});
        insurance();
        cruise();
        // The fee prints nothing; its reservation's remark closes the document.
        booking(9, {{"SERVICEPROVIDERNAME", QStringLiteral("Desk Fee")}}, {{on(3), on(3)}},
                {{"INVOICEREMARKS", QStringLiteral("Thank you for booking with us.")}});
        // Lands after midnight, so the date ordering needs a further day for the arrival. It is
        // seeded after the fee, yet the fee's remark still has to be the last line.
        flight("13", on(9, 22), on(10, 1, 5));
        saveAndLoad();
    }

    // One card and what its document must show. The entries of inOrder and counts are compared
    // with whole body lines, while absent is searched as a substring of the full text, header
    // included. So a count of 2 for "Flight" ignores sentences that merely contain the word.
    struct Case
    {
        const char *name;
        // Runs when the new card already has its traveler and before it is saved.
        std::function<void()> seed;
        QStringList inOrder;
        QStringList absent = {};
        /// Lines that appear exactly so often.
        std::vector<std::pair<QString, qsizetype>> counts = {};
    };

    template <typename Report>
    void runCases(std::initializer_list<Case> cases)
    {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // A new card for each case keeps the bookings of the previous one out of the line
            // counts.
            newCard();
            traveler(QStringLiteral("Client"), QStringLiteral("Ada"));
            c.seed();
            saveAndLoad();
            auto rep = document<Report>();
            rep->InvSettings().IncludeRemarks = true;
            const QString text = textOf(*rep);
            const QStringList lines = bodyOf(text);
            // An empty result means that no line was missing; otherwise the failure message names
            // the first missing one.
            EXPECT_EQ(missingInOrder(lines, c.inOrder), QString()) << text.toStdString();
            for (const QString &absent : c.absent)
                EXPECT_FALSE(text.contains(absent)) << absent.toStdString() << "\n" << text.toStdString();
            for (const auto &[line, count] : c.counts)
                EXPECT_EQ(lines.count(line), count) << line.toStdString() << "\n" << text.toStdString();
            // Both renderings come from the same report object, so state left over from the first
            // one would show up here as a difference.
            EXPECT_EQ(words(rtfTextOf(*rep)), words(text));
        }
    }
};

// A segment gives two rows here, one at its start and one at its end, and each is sorted under its
// own day. Category headings are repeated only when the day or the category changes.
TEST_F(ItinDayByDayTest, by_date_each_segment_prints_its_start_and_its_end_under_their_days)
{
    runCases<TfmItinDateOrderRep>({
        {"a same-day flight, start first at equal times",
         [this] { flight("12", on(3, 9), on(3, 9)); },
         {"Monday 3 March 2025", "Flight", "9:00 AM Depart Miami (MIA) Airport on North Air Flight NA12.",
          "9:00 AM Arrive Nassau (NAS) Airport."},
         {},
         {{"Monday 3 March 2025", 1}}},
        {"a three-night hotel",
         [this] { hotel(3, 6); },
         {"Monday 3 March 2025", "Hotel", "Accommodations have been reserved for 3 nights at", "Harbour Inn",
          "Confirmation No: H-77", "Non-Smoking requested. Deluxe.", "Thursday 6 March 2025", "Hotel",
          "Check-out Harbour Inn"}},
        {"two flights share a heading, a hotel between them repeats it",
         [this] {
             // The rows fall at 7, 8, 9 and 10 AM, the hotel at noon and the last flight at 3 PM.
             // The first four share one Flight heading and the hotel forces a second. Hotel also
             // counts 2, for check-in on the 3rd and check-out on the 4th.
             flight("1", on(3, 7), on(3, 8));
             flight("2", on(3, 9), on(3, 10));
             hotel(3, 4);
             flight("3", on(3, 15), on(3, 16));
         },
         {"Flight", "7:00 AM Depart Miami (MIA) Airport on North Air Flight NA1.", "8:00 AM Arrive Nassau (NAS) Airport.",
          "9:00 AM Depart Miami (MIA) Airport on North Air Flight NA2.", "10:00 AM Arrive Nassau (NAS) Airport.", "Hotel",
          "Flight", "3:00 PM Depart Miami (MIA) Airport on North Air Flight NA3."},
         {},
         {{"Flight", 2}, {"Hotel", 2}}},
        {"insurance opens no day and gives its options once after the last day",
         [this] {
             // The flight supplies the only day of the document; the insurance segment's 5 and 10
             // March must not appear as headings.
             flight("1", on(3, 7), on(3, 8));
             insurance();
         },
         {"Monday 3 March 2025", "Flight", "Insurance Option: Mar 3 to Mar 10", "Safe Trip",
          "5,000.00 Maximum insurance coverage. 250.00 Deductible.", "Trip cover"},
         {"Wednesday 5 March 2025", "Monday 10 March 2025"},
         {{"Safe Trip", 1}}},
        {"a service-fee provider on another category's reservation prints under Agency Fee",
         [this] {
             // The provider's category decides the heading, so this row prints although its
             // reservation is category 1. The fee on a category 9 reservation below prints
             // nothing, not even its day.
             booking(1, {{"SERVICEPROVIDERNAME", QStringLiteral("Desk Fee")}, {"DESCRIPTION", QStringLiteral("Ticketing")}},
                       {{on(4, 10), on(4, 10)}}, {}, 9);
             booking(9, {{"SERVICEPROVIDERNAME", QStringLiteral("Other Fee")}}, {{on(5, 10), on(5, 10)}});
         },
         {"Tuesday 4 March 2025", "Agency Fee", "Ticketing", "Desk Fee"},
         {"Other Fee", "Wednesday 5 March 2025"},
         {{"Desk Fee", 1}}},
        {"a cruise of three segments prints its ship once and one line per port",
         [this] { cruise(); },
         {"Thursday 6 March 2025", "Cruise", "Blue Seas Cabin B12. Dining-Late.", "5:00 PM Depart Nassau (NAS).",
          "Friday 7 March 2025", "8:00 AM Arrive Cozumel (CZM).", "Cruise", "6:00 PM Depart Cozumel (CZM).",
          "Saturday 8 March 2025", "7:00 AM Arrive Key West (KEY).", "7:00 PM Depart Key West (KEY).",
          "Sunday 9 March 2025", "7:00 AM Arrive Miami (MIA).", "Home port"},
         {},
         {{"Blue Seas Cabin B12. Dining-Late.", 1}}},
        {"flight lengths",
         [this] {
             // Five flights but only two duration lines: zero, empty and non-numeric lengths print
             // none, and 00:45 leaves out its zero hours.
             for (const char *length : {"00:00", ":", "01:30", "00:45", "ab:cd"})
                 flight("5", on(3, 7), on(3, 8), {{"FLIGHTLENGTH", QLatin1String(length)}});
         },
         {"Flight duration is 1 hour and 30 minutes.", "Flight duration is 45 minutes."},
         {"Flight duration is ."},
         {{"Flight duration is 1 hour and 30 minutes.", 1}, {"Flight duration is 45 minutes.", 1}}},
        {"a row dated 31 December 1899 opens a day without heading text",
         [this] {
             // Seeded first but printed second, because 1899 sorts before 2025. The other flight's
             // day has no heading text, yet it still counts as a day, so Flight is printed again
             // under 3 March.
             flight("1", on(3, 7), on(3, 8));
             flight("2", QDateTime(QDate(1899, 12, 31), QTime(10, 0)), QDateTime(QDate(1899, 12, 31), QTime(11, 0)));
         },
         {"Flight", "10:00 AM Depart Miami (MIA) Airport on North Air Flight NA2.", "Monday 3 March 2025", "Flight"},
         {"1899"},
         {{"Flight", 2}}},
    });
}

TEST_F(ItinDayByDayTest, a_meal_preference_prints_only_in_its_edition_and_only_for_air)
{
    // Removes a row with this key left by an earlier run, which would make the insert fail.
    run(QStringLiteral("delete from PASSENGER where PASSENGERNO = %1").arg(LinkedTraveler));
    // The initial B is stored only here. Its appearance in the expected "Client/Ada B" shows that
    // the name is completed from the linked row.
    run(QStringLiteral("insert into PASSENGER (PASSENGERNO, LASTNAME, FIRSTNAME, MIDDLEINIT, AIRMEALPREF, AGENCY_LINKNO) "
                       "values (%1, 'CLIENT', 'ADA', 'B', 'Vegetarian', 1)")
            .arg(LinkedTraveler));
    append(m_module->cdsResPass(), {{"PASSLASTNAME", QStringLiteral("Client")}, {"PASSFIRSTNAME", QStringLiteral("Ada")},
                                    {"PASSENGER_LINKNO", LinkedTraveler}});
    // The key is read once and links the same traveler to both the flight and the train.
    const qint64 ada = m_module->cdsResPass().fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt();
    flight("12", on(3, 9), on(3, 11));
    append(m_module->cdsProvPass(), {{"RESCARDPASSENGER_LINKNO", ada}, {"SEATNO", QStringLiteral("4C")},
                                     {"SEATTYPE", QStringLiteral("Aisle")}, {"STATUS", QStringLiteral("HK")}});
    booking(6, {{"SERVICEPROVIDERNAME", QStringLiteral("Coast Rail")}, {"DEPARTCITYNAME", QStringLiteral("Boston")}},
            {{on(4, 9), on(4, 12)}});
    // No seat type and no status, so the expected rail line goes straight from the name to the
    // seat.
    append(m_module->cdsProvPass(), {{"RESCARDPASSENGER_LINKNO", ada}, {"SEATNO", QStringLiteral("7")}});
    saveAndLoad();

    const struct
    {
        int country;
        const char *air;
    } cases[] = {{1, "Client/Ada B HK. Seat No. 4C (Aisle)."}, {9, "Client/Ada B HK. Seat No. 4C (Aisle). Meal Pref: Vegetarian."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.country);
        // The card is saved once and only the country changes between rounds, so the difference in
        // the air line comes from printing and not from the data.
        setCountry(c.country);
        for (const QString &text : {textOf(*document<TfmItinDateOrderRep>()), textOf(*document<TfmItinDateDepartOrderRep>())}) {
            const QStringList lines = bodyOf(text);
            EXPECT_TRUE(lines.contains(QLatin1String(c.air))) << text.toStdString();
            // contains() on a list compares whole lines, so a meal added after the seat number
            // would fail this.
            EXPECT_TRUE(lines.contains(QStringLiteral("Client/Ada B Seat No. 7"))) << "no meal for rail\n" << text.toStdString();
        }
    }
}

// Here a segment gives a single row under its start day, and its end is told within that row. An
// end on a later day has to carry its date, because no heading is opened for it.
TEST_F(ItinDayByDayTest, by_departure_each_segment_prints_once_with_its_end)
{
    runCases<TfmItinDateDepartOrderRep>({
        {"a next-day landing prints its day and date, a same-day one only the time",
         [this] {
             // Leaves on the 3rd and lands on the 4th, so the arrival line carries the date. The
             // count of 0 shows that 4 March never stands alone as a heading.
             flight("1", on(3, 22), on(4, 6, 15));
             flight("2", on(5, 9), on(5, 11));
         },
         {"Monday 3 March 2025", "Flight", "10:00 PM Depart Miami (MIA) Airport on North Air Flight NA1.",
          "Arrive Nassau (NAS) Airport Tuesday 4 March 2025 6:15 AM.", "Wednesday 5 March 2025", "Flight",
          "Arrive Nassau (NAS) Airport 11:00 AM."},
         {},
         {{"Tuesday 4 March 2025", 0}}},
        {"a hotel once with its check-out date",
         [this] { hotel(3, 7, {{"ENDTIME", on(7, 11)}}); },
         {"Monday 3 March 2025", "Hotel", "Accommodations have been reserved for 4 nights at", "Harbour Inn",
          "Confirmation No: H-77", "Non-Smoking requested. Deluxe.", "No. of rooms: 1", "Check-out 7 March 2025 11:00 AM"},
         {"Friday 7 March 2025"},
         {{"Harbour Inn", 1}}},
        {"an undated segment after all days",
         [this] {
             // Seeded before the flight, so its place after Tuesday comes from the missing segment
             // dates and not from the seeding order. The pick-up time is taken from the provider's
             // STARTTIME.
             booking(3, {{"SERVICEPROVIDERNAME", QStringLiteral("Rent Co")}, {"DEPARTCITYNAME", QStringLiteral("MIAMI")},
                           {"STARTTIME", on(3, 10)}},
                       {{QDateTime(), QDateTime()}});
             flight("1", on(4, 9), on(4, 10));
         },
         {"Tuesday 4 March 2025", "Flight", "Car", "Rent Co", "10:00 AM Pick-up at Rent Co Miami"}},
        {"two segments of one cruise print the ship once",
         [this] {
             booking(4, {{"SERVICEPROVIDERNAME", QStringLiteral("Blue Seas")}, {"SHIPDECK", QStringLiteral("7")}}, {});
             segment({{"STARTDATETIME", on(6, 17)}, {"ENDDATETIME", on(7, 8)}, {"STARTCITYNAME", QStringLiteral("NASSAU")},
                        {"ENDCITYNAME", QStringLiteral("Cozumel")}});
             // Ends on the day it starts, so only the time follows. The end city "-" stands for no
             // city and leaves "Arrive 11:00 PM."
             segment({{"STARTDATETIME", on(7, 18)}, {"ENDDATETIME", on(7, 23)}, {"STARTCITYNAME", QStringLiteral("Cozumel")},
                        {"ENDCITYNAME", QStringLiteral("-")}});
         },
         {"Thursday 6 March 2025", "Cruise", "Blue Seas Deck 7.", "5:00 PM Depart Nassau. Arrive Cozumel 7 March 2025 8:00 AM.",
          "Friday 7 March 2025", "Cruise", "6:00 PM Depart Cozumel. Arrive 11:00 PM."},
         {},
         {{"Blue Seas Deck 7.", 1}}},
        {"detail lines in three columns, a fee prints nothing and miscellaneous its dates",
         [this] {
             flight("1", on(3, 9), on(3, 11),
                      {{"FLIGHTLENGTH", QStringLiteral("02:05")}, {"CHECKINTIME", on(3, 7, 30)},
                       {"AIRCRAFTLOCATOR", QStringLiteral("QX7")}, {"NOOFSTOPS", 0}});
             // The same kind of fee provider that the date ordering prints under Agency Fee is
             // left out here altogether.
             booking(1, {{"SERVICEPROVIDERNAME", QStringLiteral("Desk Fee")}}, {{on(3, 12), on(3, 12)}}, {}, 9);
             // The dates stand in a column beside the texts. With the blanks collapsed, "3 Mar to"
             // joins "Entry" and "6 Mar" joins "Park Passes".
             booking(10, {{"SERVICEPROVIDERNAME", QStringLiteral("Park Passes")}, {"DESCRIPTION", QStringLiteral("Entry")},
                            {"STARTDATE", on(3)}, {"ENDDATE", on(6)}},
                       {{on(3, 13), on(6, 13)}});
         },
         {"Flight", "Non-stop", "Check-in time 7:30 AM", "Flight duration 2 hours and 5 minutes", "Airline Locator QX7",
          "Miscellaneous", "3 Mar to Entry", "6 Mar Park Passes"},
         {"Desk Fee", "Agency Fee"}},
    });
}

TEST_F(ItinDayByDayTest, the_seeded_trip_in_both_orderings)
{
    seedTrip();
    const struct
    {
        const char *golden;
        // Returns the base type, so one loop can drive both report classes.
        std::function<std::unique_ptr<TfmBaseItinRep>()> make;
    } cases[] = {
        {"daybyday_date", [this] { return document<TfmItinDateOrderRep>(); }},
        {"daybyday_depart", [this] { return document<TfmItinDateDepartOrderRep>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        auto rep = c.make();
        rep->InvSettings().IncludeRemarks = true;
        const QString text = textOf(*rep);
        expectGolden(QLatin1String(c.golden), text);
        EXPECT_EQ(words(rtfTextOf(*rep)), words(text));
        const QStringList lines = bodyOf(text);
        EXPECT_EQ(lines.last(), QStringLiteral("Thank you for booking with us.")) << text.toStdString();
        // The date ordering prints the hotel at check-in and again at check-out, but its feedback
        // only once.
        EXPECT_EQ(lines.count(QStringLiteral("Quiet room asked for")), 1);
        EXPECT_FALSE(text.contains(QStringLiteral("Desk Fee")));
    }
}
