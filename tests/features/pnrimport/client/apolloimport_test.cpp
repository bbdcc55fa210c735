/*
 * Checks the import of Apollo/Galileo bookings by building small XML documents in code, running
 * them through the importer and comparing the resulting rescard with fixed values. The helpers in
 * the unnamed namespace compose the PNR, fare and ticket documents from nested elements. The
 * fixture's run parses those documents, hands them to the importer along with in-memory look-ups
 * and settings, and leaves the outcome in rescard and log. Two groups of tests need no fixture:
 * one calls the ApolloValues conversions directly, the other compares ViewpointXmlDocument with
 * GdsXml on the same texts. Amounts are whole cents and commission rates are hundredths of a
 * percent, so 700 is 7 %.
 */
#include "features/pnrimport/client/apolloimport.h"
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/gdsxml.h"
#include "features/pnrimport/server/viewpointxml.h"
#include "features/pnrimport/client/memorypnrlookups.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "platform/exception.h"
#include "util/countrycodetype.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

/// <name>inner</name>
QString apolloTag(const char *name, const QString &inner)
{
    // The inner text goes in unescaped, which is what lets calls nest one element inside another.
    // A value containing markup characters must therefore arrive already escaped.
    const QString n = QString::fromLatin1(name);
    return u'<' + n + u'>' + inner + QStringLiteral("</") + n + u'>';
}

/// One element holding a leaf per pair.
QString apolloLeaves(const char *name, std::initializer_list<std::pair<const char *, QString>> values)
{
    // The leaves keep the order of the list. Several elements made this way can simply be joined
    // with + to become siblings, which matters where the import pairs or groups elements by
    // position.
    QString inner;
    for (const auto &[key, value] : values)
        inner += apolloTag(key, value);
    return apolloTag(name, inner);
}

// Date, times, status and class are the same for each flight; the segment number also makes the
// flight number, so segment 1 flies as 1001 and segment 2 as 1002. Expected flight numbers in the
// tests rely on that. Without dayChange the DayChg element is present but empty.
QString apolloAirSeg(const char *segNum, const char *carrier, const char *from, const char *to,
                     const char *dayChange = "")
{
    return apolloLeaves("AirSeg", {{"SegNum", QString::fromLatin1(segNum)},
                             {"Status", QStringLiteral("HK")},
                             {"Dt", QStringLiteral("20270315")},
                             {"DayChg", QString::fromLatin1(dayChange)},
                             {"AirV", QString::fromLatin1(carrier)},
                             {"FltNum", QStringLiteral("100") + QString::fromLatin1(segNum)},
                             {"BIC", QStringLiteral("Y")},
                             {"StartAirp", QString::fromLatin1(from)},
                             {"EndAirp", QString::fromLatin1(to)},
                             {"StartTm", QStringLiteral("930")},
                             {"EndTm", QStringLiteral("1545")}});
}

/// The Smith family: John (title MR) and Amy under one surname, Kate Brown alone.
QString apolloPassengers()
{
    // An LNameInfo gives the surname for the FNameInfo elements after it, up to the next
    // LNameInfo. PsgrNum starts again at 1 under each surname while AbsNameNum runs on through the
    // booking, so Kate is passenger 1 of name 2 and number 3 overall.
    return apolloTag("FNameItem", apolloLeaves("LNameInfo", {{"LNameNum", "1"}, {"NumPsgrs", "2"}, {"NameType", ""},
                                                 {"LName", "SMITH"}})
                                + apolloLeaves("FNameInfo", {{"PsgrNum", "1"}, {"AbsNameNum", "1"}, {"FName", "JOHN MR"}})
                                + apolloLeaves("FNameInfo", {{"PsgrNum", "2"}, {"AbsNameNum", "2"}, {"FName", "AMY"}})
                                + apolloLeaves("LNameInfo", {{"LNameNum", "2"}, {"NumPsgrs", "1"}, {"NameType", ""},
                                                       {"LName", "BROWN"}})
                                + apolloLeaves("FNameInfo", {{"PsgrNum", "1"}, {"AbsNameNum", "3"}, {"FName", "KATE"}}));
}

// The record locator AP1234 and the creation date of 10 January 2027 come with each booking built
// here; tests expect them back as the locator and the reservation date.
QString apolloPnr(const QString &body)
{
    return apolloTag("PNRBFRetrieve", apolloLeaves("GenPNRInfo", {{"RecLoc", "AP1234"}, {"CreationDt", "20270110"}}) + body);
}

// One of these elements stands for one fare quote line, matched by position, so a fare with three
// lines needs three of them even when the carrier repeats.
QString apolloPlating(const char *carrier)
{
    return apolloLeaves("PlatingAirVMod", {{"AirV", QString::fromLatin1(carrier)}});
}

/// One fare quote line applying to the passengers given as (last name no, first name no).
QString apolloQuoteLine(const QString &fare, std::initializer_list<std::pair<int, int>> passengers)
{
    // AbsNameNum is written as 0, which forces the import to find the passenger by the pair of
    // name numbers. The pair {1, 2} is the second first name under the first surname, Amy.
    QString applies;
    for (const auto &[last, first] : passengers)
        applies += apolloLeaves("AppliesTo", {{"LNameNum", QString::number(last)},
                                        {"FNameNum", QString::number(first)},
                                        {"AbsNameNum", "0"}});
    return apolloTag("GenQuoteDetails", fare) + apolloTag("AgntEnteredPsgrDescInfo", apolloTag("ApplesToAry", applies));
}

// The amount carries no decimal point; the places say where it belongs. "12345" with 2 places is
// 123.45, while "777" with 0 places is 777.00, or 77700 cents.
QString apolloBaseFare(const char *amount, const char *places = "2")
{
    return apolloTag("BaseFareAmt", QString::fromLatin1(amount)) + apolloTag("BaseDecPos", QString::fromLatin1(places));
}

// Tax amounts, unlike base fares, are written with their decimal point, as in "4.10".
QString apolloTaxes(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QString data;
    for (const auto &[country, amount] : list)
        data += apolloLeaves("TaxData", {{"Country", QString::fromLatin1(country)}, {"Amt", QString::fromLatin1(amount)}});
    return apolloTag("TaxDataAry", data);
}

} // namespace

/// The agency settings the import reads its tax codes and country edition from.
class ApolloAgencySettings final : public VelorSettingsSource
{
public:
    // Returns a reference to the public member, so a test can change values between two runs and
    // the settings that point here see the change without being set up again.
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

// Pins the conversions at their edges: what falls back to a default, what is cut off rather than
// rounded, and what raises an exception.
TEST(ApolloValues, codes_dates_times_and_amounts_read_their_edge_cases)
{
    using namespace ApolloValues;
    // Confirmed is also the result for XX and for an empty status, so an unknown code does not
    // show up as an error.
    for (const char *code : {"HK", "KK", "XX", ""})
        EXPECT_EQ(StatusText(QString::fromLatin1(code)), "Confirmed") << code;
    for (const char *code : {"HL", "NN", "PN"})
        EXPECT_EQ(StatusText(QString::fromLatin1(code)), "Quoted") << code;
    EXPECT_EQ(MealText(QStringLiteral("M")), "All meal flight");
    EXPECT_EQ(MealText(QStringLiteral("C")), "Combination");
    // A meal letter without a text of its own is passed through unchanged.
    EXPECT_EQ(MealText(QStringLiteral("V")), "V");

    // A remark is kept off invoices when a star and one of certain two-letter codes open it. The
    // star alone is not enough, as *ZZ shows, nor is the code without the star, as in FP CHECK.
    const std::pair<const char *, bool> remarks[] = {
        {"*FP CHECK", false}, {"*ZZ FREE TEXT", true}, {"FP CHECK", true}, {"", true}, {"*PP", false}, {"*", true},
    };
    for (const auto &[text, invoice] : remarks)
        EXPECT_EQ(IsInvoiceRemark(QString::fromLatin1(text)), invoice) << text;

    // The date has to be eight digits and exist in the calendar: 29 February passes in 2024 and
    // fails in 2023. "2024+1+1" is eight characters long too, so checking the length without
    // checking for digits would let it in.
    const std::pair<const char *, QDate> dates[] = {
        {"20240229", QDate(2024, 2, 29)}, {"20230229", QDate()}, {"2024-02-29", QDate()}, {"", QDate()},
        {"2024+1+1", QDate()},
    };
    for (const auto &[text, date] : dates)
        EXPECT_EQ(ParseYYYYMMDD(QString::fromLatin1(text)), date) << text;
    // The text has no year, so the current one is assumed. The expected value has to be computed
    // at run time for the same reason.
    EXPECT_EQ(ParseDDMMM(QStringLiteral("15MAR")), QDate(QDate::currentDate().year(), 3, 15));
    EXPECT_EQ(ParseDDMMM(QStringLiteral("15XYZ")), QDate());

    // The last two digits are the minutes and what precedes them the hour, so "45" is 00:45 and
    // "930" is 09:30. 2400 wraps to midnight, and unreadable text also gives midnight rather than
    // an invalid time, so callers cannot tell the two apart.
    const std::pair<const char *, QTime> times[] = {
        {"45", QTime(0, 45)}, {"930", QTime(9, 30)}, {"1545", QTime(15, 45)}, {"2400", QTime(0, 0)},
        {"", QTime(0, 0)},    {"5", QTime(0, 0)},    {"1A30", QTime(0, 0)},
    };
    for (const auto &[text, time] : times)
        EXPECT_EQ(ParseHHMM(QString::fromLatin1(text)), time) << text;

    // The twelve o'clock cases are the exceptions to adding twelve hours for PM: 12PM stays 1200
    // and 12AM becomes 0000. An unreadable hour gives 0000 even with PM after it.
    const std::pair<const char *, const char *> hotelTimes[] = {
        {"NOON", "1200"}, {"4pm", "1600"}, {"12PM", "1200"}, {"12AM", "0000"}, {"XXPM", "0000"}, {"9AM", "0900"},
        {"3PM", "1500"},
    };
    for (const auto &[text, digits] : hotelTimes)
        EXPECT_EQ(HotelTimeText(QString::fromLatin1(text)), QString::fromLatin1(digits)) << text;

    // Every character that is no digit is dropped, the decimal point included: "12.50" becomes
    // 1250 and not 12. Text without digits gives 0.
    EXPECT_EQ(DigitsToInt(QStringLiteral("USD 1,250")), 1250);
    EXPECT_EQ(DigitsToInt(QStringLiteral("12.50")), 1250);
    EXPECT_EQ(DigitsToInt(QStringLiteral("none")), 0);
    // Here the point counts and the thousands comma is dropped. Digits past the second decimal are
    // cut, not rounded, so 12.349 gives 1234.
    EXPECT_EQ(DecimalTextToCents(QStringLiteral("1,250.75")), 125075);
    EXPECT_EQ(DecimalTextToCents(QStringLiteral("12.349")), 1234);
    EXPECT_EQ(DecimalTextToCents(QString()), 0);

    // At 3 places 12345 means 12.345 and becomes 1234 cents, the half cent being cut. At 0 places
    // it is multiplied by 100. An empty number of places is taken as two.
    const std::pair<const char *, qint64> scaled[] = {{"2", 12345}, {"0", 1234500}, {"3", 1234}, {"", 12345}};
    for (const auto &[places, cents] : scaled)
        EXPECT_EQ(ScaleToCents(12345, QString::fromLatin1(places)), cents) << places;
    // Nine digits at three places: exact, where a single-precision step would lose the last cents.
    EXPECT_EQ(ScaleToCents(123456789, QStringLiteral("3")), 12345678);
    EXPECT_EQ(ScaledAmount(QStringLiteral("123456789"), std::nullopt, 1, QStringLiteral("3"), std::nullopt), 12345678);
    // The amount is multiplied by its counts before scaling: 8900 x 3 x 2 = 53400, and two decimal
    // places leave that figure as it is in cents.
    EXPECT_EQ(ScaledAmount(QStringLiteral("8900"), QStringLiteral("3"), 1, QStringLiteral("2"), QStringLiteral("2")),
              53400);
    // Places that are absent altogether count as zero, so the same 53400 is taken as whole units
    // and becomes 5340000 cents. This differs from the empty text given to ScaleToCents above,
    // which means two places.
    EXPECT_EQ(ScaledAmount(QStringLiteral("8900"), QStringLiteral("3"), 1, std::nullopt, QStringLiteral("2")), 5340000);
    // A missing or empty amount gives 0 without an exception, whatever the counts say.
    EXPECT_EQ(ScaledAmount(QString(), QStringLiteral("3"), 1, QStringLiteral("2"), std::nullopt), 0);
    EXPECT_EQ(ScaledAmount(std::nullopt, std::nullopt, 1, std::nullopt, std::nullopt), 0);
    // 2000000001 at three places is 2000000.001, which is 200000000 cents once the rest is cut.
    // Floating point of single precision could not hold the ten digits.
    EXPECT_EQ(CarPeriodAmount(QStringLiteral("2000000001"), std::nullopt, 0, 1, QStringLiteral("3"), std::nullopt),
              200000000);
    // A decimal point in an amount that should be digits is refused rather than skipped; dropping
    // it would turn 12.5 into 125.
    EXPECT_THROW(ScaledAmount(QStringLiteral("12.5"), std::nullopt, 1, QStringLiteral("2"), std::nullopt), Exception);
    // The largest 64-bit value times 2 does not fit, and the overflow has to surface as an
    // exception instead of a wrapped amount.
    EXPECT_THROW(ScaledAmount(QStringLiteral("9223372036854775807"), QStringLiteral("2"), 1, std::nullopt,
                              std::nullopt),
                 Exception);
}

// The first line is the street and the second the city once there are more than two lines. What
// follows is sorted by count and by which line holds digits, since zip and country arrive in
// either order.
TEST(ApolloValues, address_lines_take_state_zip_and_country_by_their_count_and_digits)
{
    // With five lines the third is the state and the last two are zip and country in either order.
    // With four there is no state, and the line with digits is the zip. In the six-line case the
    // two lines beyond the fourth are ignored, and with just two both go into AddrLine1, leaving
    // the city empty.
    struct Case
    {
        QStringList lines;
        const char *line1;
        const char *city;
        const char *state;
        const char *zip;
        const char *country;
    } cases[] = {
        {{"1 MAIN ST", "SPRINGFIELD", "IL", "62701", "US"}, "1 Main St", "Springfield", "IL", "62701", "US"},
        {{"1 MAIN ST", "SPRINGFIELD", "IL", "US", "62701"}, "1 Main St", "Springfield", "IL", "62701", "US"},
        {{"1 MAIN ST", "PARIS", "FRANCE", "75001"}, "1 Main St", "Paris", "", "75001", "France"},
        {{"1 MAIN ST", "PARIS", "75001", "FRANCE", "X", "Y"}, "1 Main St", "Paris", "", "75001", "France"},
        {{"1 MAIN ST", "PARIS"}, "1 Main St\nParis", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        TPnrProvider p;
        // A leftover city shows that parsing clears the fields it finds no value for; the two-line
        // case expects the city to end up empty.
        p.AddrCity = QStringLiteral("old");
        ApolloValues::ParseAddressLines(c.lines, p);
        EXPECT_EQ(p.AddrLine1, c.line1);
        EXPECT_EQ(p.AddrCity, c.city);
        EXPECT_EQ(p.AddrState, c.state);
        EXPECT_EQ(p.AddrZip, c.zip);
        EXPECT_EQ(p.AddrCountry, c.country);
    }
    // Only the second s element has a b child. Asking for a child that is missing there, or for an
    // element past the end of the list, gives an empty text and no failure.
    const auto doc = ViewpointXmlDocument::Parse(QStringLiteral("<r><s><a>1</a></s><s><b>2</b></s></r>"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(ApolloValues::ChildText(doc->all(u"s"), 1, u"b"), "2");
    EXPECT_EQ(ApolloValues::ChildText(doc->all(u"s"), 1, u"a"), "");
    EXPECT_EQ(ApolloValues::ChildText(doc->all(u"s"), 2, u"a"), "");

    // An empty list of lines is the exception to the clearing above: the provider keeps the
    // address it had.
    TPnrProvider untouched;
    untouched.AddrLine1 = QStringLiteral("kept");
    ApolloValues::ParseAddressLines({}, untouched);
    EXPECT_EQ(untouched.AddrLine1, "kept");
}

/// An Apollo/Galileo PNR read from its documents with look-ups held in memory.
class ApolloImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing blank in "United " is deliberate input: the flight test expects the name
        // back without it.
        lookups.airlines = {{"UA", "United "}, {"LH", "Lufthansa"}};
        lookups.cities = {{"ORD", "Chicago"}, {"FRA", "Frankfurt"}, {"MUC", "Munich"}};
        // Each vendor has its number, its name and its default commission rate, so 1000 is 10 %.
        // The hotel's key is the chain code followed by the property number padded to six digits:
        // HI and 1234 make HI001234.
        lookups.vendors = {{"UA", {21, "UNITED AIRLINES", 700}}, {"LH", {22, "LUFTHANSA", 500}},
                           {"XD", {30, "SERVICE FEES", 0}},       {"HI001234", {40, "HOLIDAY INN", 1000}},
                           {"ZE", {41, "HERTZ", 1000}},           {"2V", {42, "AMTRAK", 0}},
                           {"CCL", {43, "CARNIVAL", 1000}},       {"TRF", {44, "TRAFALGAR", 1200}},
                           {"GHT", {45, "GRAND HOTEL", 1000}}};
        settingsSource.values.dbCountryCode = TCountryCodeType::Ver_Canada;
        // The settings hold a pointer to the fixture's own source, so a test that changes
        // settingsSource.values affects its next run.
        settings.dmVelorSettings = &settingsSource;
    }

    // Returns false when the import ends early, for instance on a cancelled vendor choice. It may
    // be called several times in one test: rescard and log start afresh each time, while lookups
    // and settings keep what the test put in them. References into rescard taken before a call
    // must not be used after it.
    bool run(const QString &pnr, const QString &fare = QString(), const QString &ticket = QString(),
             std::function<QString(const QString &)> answers = {})
    {
        rescard = TPnrRescard();
        log.clear();
        TApolloGalileoPNR importer(GdsHosts::Platform());
        importer.Rescard = &rescard;
        importer.Lookups = &lookups;
        importer.GlobalSettings = &settings;
        importer.EnableLog = true;
        importer.ImportFormLogLines = &log;
        // The booking document is required, so text that is no XML stops the test with an
        // exception instead of reaching the importer as a null pointer. Fare and ticket are
        // optional and stay null when their text is left out.
        importer.DElement1 = ViewpointXmlDocument::Parse(pnr);
        if (!importer.DElement1)
            throw Exception(QStringLiteral("the PNR document is no XML"));
        importer.FareElement = ViewpointXmlDocument::Parse(fare);
        importer.TicketElement = ViewpointXmlDocument::Parse(ticket);
        // Without answers the importer's own entry point runs. With them the reader is built here
        // so that its detail queries go to the test's function.
        if (!answers)
            return importer.ParsePNR();
        // The reader works on the importer's documents and fills the rescard the importer points
        // to, so the importer's members have to be set first and the importer has to outlive the
        // reader. The request arrives as a function and is called here to obtain the query text
        // that the test answers.
        ApolloPnrReader reader(importer, *importer.DElement1, importer.FareElement.get(),
                               importer.TicketElement.get(),
                               [&](const std::function<ApolloDetailRequest()> &request) { return answers(request().xml); });
        return reader.Read();
    }
    const TPnrReservation &reservation(int type, int nth = 0) const
    {
        // The counter goes down only on a reservation of the wanted type, because && skips the
        // decrement for the others; nth = 1 is therefore the second of its type, counted in
        // rescard order.
        for (const TPnrReservation &r : rescard.Reservations)
            if (r.ResType == type && nth-- == 0)
                return r;
        // Throwing keeps a missing reservation from being read as an empty one, and lets a test
        // assert that a further reservation of a type does not exist.
        throw Exception(QStringLiteral("no such reservation"));
    }

    MemoryPnrLookups lookups;
    ApolloAgencySettings settingsSource;
    TKSGlobalSettings settings;
    TPnrRescard rescard;
    QStringList log;
};

// With a single plating carrier all flights go under it, in any order. With two, each flight goes
// to its own carrier's reservation, and without a fare quote the carrier of the first flight takes
// them all.
TEST_F(ApolloImportTest, flights_join_the_reservation_of_their_plating_carrier)
{
    struct Case
    {
        const char *name;
        QStringList plating;
        QStringList carriers;
        QStringList vendors;
        QList<QStringList> flights; ///< the flight numbers of each reservation
    } cases[] = {
        {"one plating carrier takes the other carrier's flight", {"UA"}, {"UA", "LH"}, {"UA"}, {{"1001", "1002"}}},
        {"without fare quote the first carrier takes all", {}, {"LH", "UA"}, {"LH"}, {{"1001", "1002"}}},
        {"two plating carriers", {"UA", "LH"}, {"UA", "LH", "UA"}, {"UA", "LH"}, {{"1001", "1003"}, {"1002"}}},
        {"the one plating carrier even before its own flight", {"UA"}, {"LH", "UA"}, {"UA"}, {{"1001", "1002"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString segments;
        // The byte arrays behind these pointers are temporaries that live until the end of the
        // full expression. The helper copies the text into strings before that, so the call must
        // stay one statement.
        for (qsizetype k = 0; k < c.carriers.size(); ++k)
            segments += apolloAirSeg(QByteArray::number(k + 1).constData(), c.carriers[k].toLatin1().constData(),
                                     "ORD", "FRA");
        QString fare;
        for (const QString &carrier : c.plating)
            fare += apolloPlating(carrier.toLatin1().constData());
        ASSERT_TRUE(run(apolloPnr(apolloPassengers() + segments), c.plating.isEmpty() ? QString() : apolloTag("FareInfo", fare)));
        ASSERT_EQ(rescard.Reservations.count(), c.vendors.size());
        for (qsizetype k = 0; k < c.vendors.size(); ++k) {
            const TPnrReservation &r = rescard.Reservations.at(k);
            EXPECT_EQ(r.VendorCode, c.vendors[k]);
            EXPECT_EQ(r.SourceOfBooking, "Apollo/Galileo");
            QStringList flights;
            for (const TPnrProvider &p : r.Providers)
                flights << p.FlightNo;
            EXPECT_EQ(flights, c.flights[k]);
            // Each reservation lists all three travelers, whether or not a fare line prices them.
            EXPECT_EQ(r.ResPassengerAmounts.count(), 3);
        }
    }
}

// One booking carries the cases that depend on order: repeated locators, more names and seats than
// travelers, and foreign elements between related ones.
TEST_F(ApolloImportTest, passengers_flights_seats_fare_basis_and_remarks_are_read)
{
    // The surname announces two passengers but three first names follow, and an unrelated element
    // stands in between. That element does not end the group, while the third name is dropped for
    // exceeding NumPsgrs.
    const QString infants = apolloTag("FNameItem", apolloLeaves("LNameInfo", {{"LNameNum", "3"}, {"NumPsgrs", "2"},
                                                                  {"NameType", "I"}, {"LName", "BABY"}})
                                                 + apolloTag("Other", "x")
                                                 + apolloLeaves("FNameInfo", {{"PsgrNum", "1"}, {"AbsNameNum", "4"}, {"FName", "ANN"}})
                                                 + apolloLeaves("FNameInfo", {{"PsgrNum", "2"}, {"AbsNameNum", "5"}, {"FName", "BEN"}})
                                                 + apolloLeaves("FNameInfo", {{"PsgrNum", "3"}, {"AbsNameNum", "6"}, {"FName", "EXTRA"}}));
    // The first flight gets six seats for five travelers. The second has a Break element between
    // its SeatSeg and the seat, which ends the seat list, unlike the foreign element among the
    // infants' names. The UA locator appears twice to show which one counts.
    const QString body = apolloPassengers() + infants + apolloAirSeg("1", "UA", "ORD", "FRA", "1")
        + apolloAirSeg("2", "UA", "FRA", "MUC")
        + apolloLeaves("OpAirVInfo", {{"StartAirp", "ORD"}, {"EndAirp", "FRA"}, {"AirV", "QF"}, {"AirVName", ""}})
        + apolloLeaves("OpAirVInfo", {{"StartAirp", "FRA"}, {"EndAirp", "MUC"}, {"AirV", ""}, {"AirVName", " CITYLINE "}})
        + apolloLeaves("RecLocInfo", {{"Vnd", "UA"}, {"RecLoc", "OLD111"}}) + apolloLeaves("RecLocInfo", {{"Vnd", "UA"}, {"RecLoc", "UAX999"}})
        + apolloTag("SeatData", apolloLeaves("SeatSeg", {{"FltSegNum", "1"}}) + apolloLeaves("SeatAssignment", {{"Locn", "12A"}})
                              + apolloLeaves("SeatAssignment", {{"Locn", "12B"}}) + apolloLeaves("SeatAssignment", {{"Locn", "12C"}})
                              + apolloLeaves("SeatAssignment", {{"Locn", "12D"}}) + apolloLeaves("SeatAssignment", {{"Locn", "12E"}})
                              + apolloLeaves("SeatAssignment", {{"Locn", "12F"}}))
        + apolloTag("SeatData2", apolloLeaves("SeatSeg", {{"FltSegNum", "2"}}) + apolloTag("Break", "") + apolloLeaves("SeatAssignment", {{"Locn", "9F"}}))
        + apolloLeaves("SegRelatedInfo", {{"RelSegNum", "1"}, {"FIC", "YL7"}})
        + apolloTag("InvoiceRmk", apolloTag("Rmk", "*FP CHECK")) + apolloTag("InvoiceRmk", apolloTag("Rmk", "SHOWN"))
        + apolloLeaves("NonAirSeg", {{"Type", "MIS"}, {"Text", "PICK UP TICKETS"}})
        + apolloLeaves("ItinRmk", {{"SegNum", "0"}, {"Rmk", "GENERAL NOTE"}})
        + apolloLeaves("ItinRmk", {{"SegNum", "1"}, {"Rmk", "FOR THE FLIGHT"}});
    ASSERT_TRUE(run(apolloPnr(body)));

    ASSERT_EQ(rescard.Passengers.count(), 5) << "the third infant is beyond the two of its name";
    const TPnrPassenger &john = rescard.Passengers.at(0);
    EXPECT_EQ(john.FirstName, "John");
    // The title MR is split off for FirstName and stays in FirstNameTitle; the passenger's Name is
    // made without it.
    EXPECT_EQ(john.FirstNameTitle, "John Mr");
    EXPECT_EQ(john.Name, "Smith/John");
    EXPECT_EQ(john.PassType, "Adult");
    EXPECT_EQ(rescard.Passengers.at(1).LastName, "Smith");
    EXPECT_EQ(rescard.Passengers.at(1).LNameNo, 1);
    EXPECT_EQ(rescard.Passengers.at(3).PassType, "Infant");
    EXPECT_EQ(rescard.Passengers.at(4).FirstName, "Ben");
    EXPECT_EQ(rescard.Passengers.at(4).PassType, "Infant");
    EXPECT_EQ(rescard.RecordLocator, "AP1234");

    const TPnrReservation &air = reservation(0);
    EXPECT_EQ(air.ResDate, QDate(2027, 1, 10));
    EXPECT_EQ(air.ConfirmationNumber, "AP1234");
    EXPECT_EQ(air.InvoiceRemarks, "") << "the first invoice remark is one kept off invoices";
    EXPECT_EQ(air.Status, "Confirmed");
    // No commission comes with this booking, so the rate is UA's default of 7 %.
    EXPECT_EQ(air.TotalCommPercent, 700);
    ASSERT_EQ(air.Providers.count(), 2);
    const TPnrProvider &first = air.Providers.at(0);
    EXPECT_EQ(first.StartDate, QDate(2027, 3, 15));
    EXPECT_EQ(first.EndDate, QDate(2027, 3, 16)) << "DayChg 1";
    EXPECT_EQ(first.StartTime, QTime(9, 30));
    EXPECT_EQ(first.EndTime, QTime(15, 45));
    EXPECT_EQ(first.DepCityName, "Chicago");
    EXPECT_EQ(first.ServiceProviderName, "United");
    EXPECT_EQ(first.Description, "Flight Operated By (QF)");
    // Of two locators for the same vendor the later one wins.
    EXPECT_EQ(first.AirLocator, "UAX999");
    ASSERT_EQ(first.ARPassengers.count(), 5);
    EXPECT_EQ(first.ARPassengers.at(0).SeatNo, "12A");
    EXPECT_EQ(first.ARPassengers.at(1).SeatNo, "12B");
    EXPECT_EQ(first.ARPassengers.at(2).SeatNo, "12C");
    EXPECT_EQ(first.ARPassengers.at(4).SeatNo, "12E") << "the sixth seat has no traveler and is ignored";
    EXPECT_EQ(first.ARPassengers.at(0).FareBasis, "YL7");
    EXPECT_EQ(first.ARPassengers.at(0).ClassOfService, "Economy");
    EXPECT_EQ(first.ARPassengers.at(0).ClassCode, "YL");
    EXPECT_EQ(first.ARPassengers.at(0).Status, "Confirmed");
    ASSERT_EQ(first.Segments.count(), 1);
    const TPnrProvider &second = air.Providers.at(1);
    EXPECT_EQ(second.EndDate, QDate()) << "no day change, no end date";
    EXPECT_EQ(second.Description, "Flight Operated By CITYLINE");
    EXPECT_EQ(second.ARPassengers.at(0).SeatNo, "") << "the seat after another element is not the flight's";
    EXPECT_EQ(second.ARPassengers.at(0).FareBasis, "");
    // The reservation spans its flights. The second flight has no end date, and that must not wipe
    // out the 16 March taken from the first.
    EXPECT_EQ(air.StartDate, QDate(2027, 3, 15));
    EXPECT_EQ(air.EndDate, QDate(2027, 3, 16));

    // Agent remarks are the texts of MIS segments, an empty line, then the itinerary remarks for
    // segment 0. The remark for segment 1 is not among them.
    EXPECT_EQ(rescard.AgentRemarks, "PICK UP TICKETS\r\n\r\nGENERAL NOTE\r\n");
    ASSERT_TRUE(run(apolloPnr(apolloPassengers())));
    EXPECT_EQ(rescard.AgentRemarks, "\r\n") << "the empty line is there without any remark";
}

TEST_F(ApolloImportTest, fare_quote_lines_put_base_taxes_commission_and_tickets_on_the_passengers)
{
    // The first list of codes feeds Tax1 and the second Tax2. A tax code found in no list, such as
    // YQ, goes to Tax1.
    settingsSource.values.globalTaxCodes = {QStringLiteral("US,XF"), QStringLiteral("ZP"), QString(), QString()};
    settingsSource.values.globalGstCode = QStringLiteral("XG");
    const QString pnr = apolloPnr(apolloPassengers() + apolloAirSeg("1", "UA", "ORD", "FRA")
                                  + apolloAirSeg("2", "LH", "FRA", "MUC"));
    // On a Canadian database Tax1 is 10.00 + 20.00 = 3000 and the 5.00 of XG goes to ClientGST. On
    // a US one XG joins Tax1, making 3500, and ClientGST stays 0. Tax2 is 410 in both.
    const QString lineTaxes = apolloTaxes({{"US", "10.00"}, {"ZP", "4.10"}, {"XG", "5.00"}, {"YQ", "20.00"}});
    // The second line has an equivalent amount in CAD, which replaces its base: 9800 counts and
    // 5000 does not. The empty CommissionMod has to be there, since without it the fixed 12.50
    // would move up from the third line to the second.
    const QString fare = apolloTag(
        "FareInfo",
        apolloQuoteLine(apolloBaseFare("12345") + lineTaxes, {{1, 1}}) + apolloQuoteLine(apolloBaseFare("5000") + apolloTag("EquivCurrency", "CAD")
                                                                           + apolloTag("EquivAmt", "9800")
                                                                           + apolloTag("EquivDecPos", "2"),
                                                                       {{1, 2}})
            + apolloQuoteLine(apolloBaseFare("777", "0"), {{2, 1}}) + apolloPlating("UA") + apolloPlating("UA") + apolloPlating("LH")
            + apolloLeaves("CommissionMod", {{"Percent", "7"}}) + apolloTag("CommissionMod", "") + apolloLeaves("CommissionMod", {{"Amt", "USD 12.50"}})
            + apolloLeaves("AdditionalPsgrFareInfo", {{"TkType", "E"}, {"TkNum", "0161234567890-12"}})
            + apolloLeaves("AdditionalPsgrFareInfo", {{"TkType", "E"}, {"TkNum", "1234567890"}}));

    struct Case
    {
        TCountryCodeType country;
        qint64 tax1;
        qint64 gst;
    } cases[] = {{TCountryCodeType::Ver_Canada, 3000, 500}, {TCountryCodeType::Ver_US, 3500, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.country));
        settingsSource.values.dbCountryCode = c.country;
        ASSERT_TRUE(run(pnr, fare));
        ASSERT_EQ(rescard.Reservations.count(), 2);
        const TPnrReservation &ua = rescard.Reservations.at(0);
        const TPnrReservation &lh = rescard.Reservations.at(1);
        const TPnrResPassengerAmount &john = ua.ResPassengerAmounts.at(0);
        EXPECT_EQ(john.Base, 12345);
        EXPECT_EQ(john.Tax1, c.tax1) << "US, YQ (in no list) and XG on a US database";
        EXPECT_EQ(john.Tax2, 410);
        // The total tax is Tax1 plus Tax2; GST booked in ClientGST is kept out of it.
        EXPECT_EQ(john.Tax, c.tax1 + 410);
        EXPECT_EQ(john.ClientGST, c.gst);
        EXPECT_EQ(john.CommRate, 700);
        // 7 % of 12345 is 864.15, stored as 864.
        EXPECT_EQ(john.Comm, 864);
        // For 0161234567890-12 the first three digits are taken off, leaving 1234567890. The end
        // number repeats it with its last two digits replaced by the 12 after the dash, giving
        // 1234567812.
        EXPECT_EQ(john.TicketNo, "1234567890");
        EXPECT_EQ(john.EndTicketNo, "1234567812");
        EXPECT_EQ(john.ETicketInd, "Y");
        const TPnrResPassengerAmount &amy = ua.ResPassengerAmounts.at(1);
        EXPECT_EQ(amy.Base, 9800) << "the equivalent fare";
        EXPECT_EQ(amy.TicketNo, "") << "a ticket number of ten characters is none";
        EXPECT_EQ(amy.CommRate, 0) << "the first line's rate left the reservation without default";
        EXPECT_EQ(ua.TotalBase, 12345 + 9800);
        EXPECT_EQ(ua.TotalTax, c.tax1 + 410);
        EXPECT_EQ(ua.TotalClientGST, c.gst);
        EXPECT_EQ(ua.TotalTax1, c.tax1);
        EXPECT_EQ(ua.TotalCommPercent, 0);
        EXPECT_EQ(ua.TotalCommission, 864);
        EXPECT_EQ(ua.IssuedThroughARC, "Y");
        EXPECT_EQ(ua.ValidAL, "UA");
        EXPECT_EQ(lh.TotalBase, 77700) << "the third line's carrier starts sums of its own";
        EXPECT_EQ(lh.ResPassengerAmounts.at(2).Base, 77700);
        // The third line's commission is the amount from "USD 12.50", so 1250 is taken as it
        // stands and no rate is applied to the 77700.
        EXPECT_EQ(lh.ResPassengerAmounts.at(2).Comm, 1250);
        EXPECT_EQ(lh.TotalCommission, 1250);
        EXPECT_EQ(lh.TotalTax, 0);
    }

    // Without commission elements the vendor's default rate stands; AbsNameNum 0 matches by name numbers.
    ASSERT_TRUE(run(pnr, apolloTag("FareInfo", apolloQuoteLine(apolloBaseFare("10000"), {{2, 1}}) + apolloPlating("UA"))));
    const TPnrReservation &r = rescard.Reservations.at(0);
    ASSERT_EQ(r.ResPassengerAmounts.count(), 3);
    EXPECT_EQ(r.ResPassengerAmounts.at(2).Base, 10000);
    EXPECT_EQ(r.ResPassengerAmounts.at(2).CommRate, 700);
    EXPECT_EQ(r.ResPassengerAmounts.at(2).Comm, 700);
    EXPECT_EQ(r.TotalCommission, 700);
    EXPECT_EQ(r.TotalCommPercent, 700);
}

// If each line added the passenger's running total to the reservation, the base would come to
// 10000 + 15000 = 25000. Each line has to add its own share: 10000 + 5000 in base and 700 + 350 in
// commission.
TEST_F(ApolloImportTest, a_passenger_priced_by_two_lines_counts_each_line_once_in_the_sums)
{
    const QString pnr = apolloPnr(apolloPassengers() + apolloAirSeg("1", "UA", "ORD", "FRA"));
    const QString fare = apolloTag("FareInfo", apolloQuoteLine(apolloBaseFare("10000"), {{1, 1}}) + apolloQuoteLine(apolloBaseFare("5000"), {{1, 1}})
                                             + apolloPlating("UA") + apolloPlating("UA"));
    ASSERT_TRUE(run(pnr, fare));
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ResPassengerAmounts.at(0).Base, 15000);
    EXPECT_EQ(r.TotalBase, 15000);
    EXPECT_EQ(r.ResPassengerAmounts.at(0).Comm, 1050);
    EXPECT_EQ(r.TotalCommission, 1050);
}

// Tickets find their traveler by name. The same ticket listed twice counts once, a name nobody has
// gets a passenger amount of its own, and the ticket with carrier 890 becomes a service fee
// reservation instead of part of the air one.
TEST_F(ApolloImportTest, electronic_tickets_go_to_their_travelers_and_service_fees_become_reservations)
{
    const QString pnr = apolloPnr(apolloPassengers() + apolloAirSeg("1", "UA", "ORD", "FRA"));
    const auto ticket = [](const char *name, const char *first, const char *last, const char *carrier,
                           const char *fare) {
        return apolloLeaves("ETicketNum", {{"Name", QString::fromLatin1(name)},
                                     {"FirstTkNum", QString::fromLatin1(first)},
                                     {"LastTkNum", QString::fromLatin1(last)},
                                     {"TkType", "E"},
                                     {"AirV", QString::fromLatin1(carrier)},
                                     {"Fare", QString::fromLatin1(fare)},
                                     {"Dt", "15MAR"}});
    };
    // The last ticket number is given as its final digits: 0161234567098 with 099 ends at
    // 0161234567099. An empty last number means a single ticket.
    const QString tickets = apolloTag("DocProdInfo", ticket("SMITH/JOHN MR", "0161234567098", "099", "UA", "500.00")
                                                   + ticket("SMITH/JOHN MR", "0161234567098", "099", "UA", "500.00")
                                                   + ticket("NOBODY/HERE", "0169999999999", "", "UA", "120.00")
                                                   + ticket("BROWN/KATE", "8905555555555", "", "890", "25.00"));
    ASSERT_TRUE(run(pnr, QString(), tickets));
    ASSERT_EQ(rescard.Reservations.count(), 2);
    const TPnrReservation &air = reservation(0);
    ASSERT_EQ(air.ResPassengerAmounts.count(), 4) << "the repeated ticket adds nothing, the stranger's adds one";
    const TPnrResPassengerAmount &john = air.ResPassengerAmounts.at(0);
    // Unlike numbers from the fare quote, these keep their first three digits.
    EXPECT_EQ(john.TicketNo, "0161234567098");
    EXPECT_EQ(john.EndTicketNo, "0161234567099");
    EXPECT_EQ(john.ETicketInd, "Y");
    EXPECT_EQ(rescard.Passengers.at(0).TktAssigned, "Y");
    EXPECT_EQ(air.ResPassengerAmounts.at(1).TicketNo, "");
    const TPnrResPassengerAmount &stranger = air.ResPassengerAmounts.at(3);
    EXPECT_EQ(stranger.TicketNo, "0169999999999");
    EXPECT_EQ(stranger.Base, 12000);
    EXPECT_EQ(stranger.LName, "Nobody");
    EXPECT_EQ(stranger.LNameNo, 0) << "linked to no traveler, not to the previous ticket's";
    EXPECT_EQ(stranger.FNameNo, 0);
    // The import is expected to give -1 here and not 0. The three checks together make sure that
    // nothing of the traveler matched by the ticket before remains on the stranger's entry.
    EXPECT_EQ(stranger.AbsNameNo, -1);
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("matches no traveler")));
    EXPECT_EQ(air.IssuedThroughARC, "Y");

    const TPnrReservation &fee = reservation(8);
    EXPECT_EQ(fee.VendorCode, "XD");
    EXPECT_EQ(fee.VendorNo, 30);
    EXPECT_EQ(fee.TotalBase, 2500);
    // The ticket's date is 15MAR without a year, so the expected value uses the current one.
    EXPECT_EQ(fee.ResDate, QDate(QDate::currentDate().year(), 3, 15));
    EXPECT_EQ(fee.RecordLocator, "AP1234");
    ASSERT_EQ(fee.ResPassengerAmounts.count(), 1);
    EXPECT_EQ(fee.ResPassengerAmounts.at(0).LName, "Brown");
    EXPECT_EQ(fee.ResPassengerAmounts.at(0).AbsNameNo, 3);
    EXPECT_EQ(fee.ResPassengerAmounts.at(0).TicketNo, "8905555555555");
    ASSERT_EQ(fee.Providers.count(), 1);
    EXPECT_EQ(fee.Providers.at(0).ServiceProviderName, "SERVICE FEES");
    EXPECT_EQ(fee.Providers.at(0).StartDate, QDate());

    // The look-ups are changed after setup and stay that way, so this has to remain the last run
    // of the test or be reset.
    lookups.cancelled = {"XD"};
    EXPECT_FALSE(run(pnr, QString(), tickets)) << "a cancelled fee vendor ends the import";
}

// One booking holds each kind of segment other than flights, so that prices, remarks, addresses
// and detail queries can be checked without one kind taking the data of another.
TEST_F(ApolloImportTest, hotels_cars_tours_cruises_and_trains_are_priced_from_their_segments)
{
    const QString remarks = apolloLeaves("ItinRmk", {{"SegNum", "3"}, {"Rmk", "ROOM W VIEW"}})
        + apolloLeaves("ItinRmk", {{"SegNum", "3"}, {"Rmk", "LATE ARRIVAL"}});
    // Two rooms for three nights at 129.00 make 12900 x 2 x 3 = 77400, and the vendor's 10 % gives
    // 7740 in commission. The three persons do not enter the price.
    const QString hotel = apolloLeaves("HtlSeg", {{"SegNum", "3"}, {"Status", "HK"}, {"HtlV", "HI"}, {"HtlPropNum", "1234"},
                                            {"PropName", "HOLIDAY INN O'HARE"}, {"StartDt", "20270315"},
                                            {"EndDt", "20270318"}, {"NumRooms", "2"}, {"NumPersons", "3"},
                                            {"RateAmt", "12900"}, {"RateDecPos", "2"}, {"NumNights", "3"},
                                            {"ConfNum", "H777"}, {"RateCode", "RAC"}});
    // The rental runs ten days. Weekly it is one week and three extra days, 20000 + 3 x 3000 =
    // 29000. Monthly there is no full month, so ten extra days make 10 x 3000 = 30000.
    const auto car = [](const char *type) {
        return apolloLeaves("CarSeg", {{"SegNum", "4"}, {"Status", "HL"}, {"CarV", "ZE"}, {"StartDt", "20270301"},
                                 {"EndDt", "20270311"}, {"StartTm", "900"}, {"EndTm", "1700"}, {"RateType", QString::fromLatin1(type)},
                                 {"RateAmt", "20000"}, {"ExtraDayRateAmt", "3000"}, {"DecPos", "2"}, {"NumCars", "1"},
                                 {"CarType", "ICAR"}, {"ActualStartPt", "ORD"}});
    };
    // One day at an hourly 15.00 is 24 x 1500 = 36000. The segment has no NumCars, and the price
    // is that of one car.
    const QString hourly = apolloLeaves("CarSeg", {{"CarV", "ZE"}, {"StartDt", "20270301"}, {"EndDt", "20270302"},
                                             {"RateType", "H"}, {"RateAmt", "1500"}, {"DecPos", "2"}});
    // The currency sign separates the fields of this free text. W- opens the name and address, @
    // the telephone followed by the fax, and CF- the confirmation number. Here the country stands
    // before the zip, so the address depends on the same sorting by digits as in the address test.
    const QString nonAir = apolloLeaves("NonAirSeg", {{"Type", "HTL"}, {"Vnd", "GHT"}, {"NumPerson", "2"}, {"NumNights", "4"},
                                                {"Text", QStringLiteral("W-GRAND HOTEL\u00A41 MAIN ST\u00A4SPRINGFIELD\u00A4US"
                                                                        "\u00A462701@555\u00A4556\u00A4A\u00A4B\u00A4CF-ABC123")}});
    // The base price is for the whole tour and is not multiplied by the two passengers. The
    // vendor's 12 % applies to the base without the tax: 150000 gives 18000.
    const QString tour = apolloLeaves("TourSeg", {{"Vnd", "TRF"}, {"StartDt", "20270401"}, {"EndDt", "20270410"},
                                            {"BasePrice", "150000"}, {"TotTax", "5000"}, {"DecPos", "2"}, {"NumPsgrs", "2"}});
    // Tot is 0, so the price comes from TotAmt. The two commission amounts add up to 30000, and
    // since amounts are given the vendor's default rate is not used and the percentage stays 0.
    const QString cruise = apolloLeaves("CruiseSeg", {{"Vnd", "CCL"}, {"Tot", "0"}, {"TotAmt", "250000"}, {"DecPos", "2"},
                                                {"CommAmt", "25000"}, {"OtherCommAmt", "5000"}, {"Cat", "OV"},
                                                {"Cabin", "7201"}, {"DeckName", "LIDO"}, {"DinningTblSize", "4"}});
    // The later train comes first on purpose: the reservation's start has to be the earliest date,
    // 1 May, and not that of its first segment. Its end is 3 May plus one day from DayChg.
    const QString trains = apolloLeaves("TrainSeg", {{"SegNum", "8"}, {"Vnd", "2V"}, {"TrainNum", "49"}, {"StartDt", "20270503"},
                                               {"DayChg", "1"}, {"StartTm", "1800"}, {"EndTm", "0700"},
                                               {"StartPtText", "ORD"}, {"EndPtText", "FRA"}, {"SegStatus", "HK"}})
        + apolloLeaves("TrainSeg", {{"SegNum", "9"}, {"Vnd", "2V"}, {"TrainNum", "48"}, {"StartDt", "20270501"}, {"DayChg", "0"}})
        + apolloLeaves("ItinRmk", {{"SegNum", "8"}, {"Rmk", "SLEEPER"}});
    const QString pnr = apolloPnr(apolloPassengers() + remarks + hotel + car("W") + car("M") + car("D") + hourly + nonAir
                                  + tour + cruise + trains);
    QStringList requests;
    // The answer depends on the kind of query. The hotel's address is split over two AddrLine
    // elements; joined they make five fields, street, city, state, zip and country, so reading one
    // element alone would lose the zip.
    ASSERT_TRUE(run(pnr, QString(), QString(), [&requests](const QString &request) {
        requests << request;
        if (request.startsWith(QStringLiteral("<HotelDescription")))
            return QStringLiteral("<HotelDescription_5_0><PropGenericQual><Phone>312-555-0100</Phone><FaxNum>312-555-0101"
                                  "</FaxNum><StartTm>3PM</StartTm><EndTm>NOON</EndTm></PropGenericQual><AddrLine>5460 N RIVER"
                                  " RD\u00A4ROSEMONT\u00A4IL</AddrLine><AddrLine>\u00A460018\u00A4US</AddrLine></HotelDescription_5_0>");
        if (request.startsWith(QStringLiteral("<CarDescription")))
            return QStringLiteral("<CarDescription_5_0><DataQual><CityLocnQual><LocnAddr>10000 BESSIE COLEMAN DR</LocnAddr>"
                                  "<PhoneNum>773-555-0199</PhoneNum></CityLocnQual></DataQual></CarDescription_5_0>");
        return QString();
    }));

    const TPnrReservation &h = reservation(1);
    EXPECT_EQ(lookups.asked.first(), "HI001234");
    EXPECT_EQ(h.VendorNo, 40);
    EXPECT_EQ(h.TotalBase, 77400);
    EXPECT_EQ(h.TotalCommission, 7740);
    EXPECT_EQ(h.NoOfUnits, 2);
    EXPECT_EQ(h.NoOfPax, 3);
    EXPECT_EQ(h.ConfirmationNumber, "H777");
    // Both remarks for segment 3 are kept in order, each closed by a carriage return.
    EXPECT_EQ(h.InvoiceRemarks, "ROOM W VIEW\rLATE ARRIVAL\r");
    EXPECT_EQ(h.ResPassengerAmounts.count(), 3);
    const TPnrProvider &hp = h.Providers.at(0);
    EXPECT_EQ(hp.ServiceProviderName, "Holiday Inn O'Hare");
    EXPECT_EQ(hp.StartTime, QTime(15, 0));
    EXPECT_EQ(hp.EndTime, QTime(12, 0));
    EXPECT_EQ(hp.Phone, "312-555-0100");
    EXPECT_EQ(hp.Fax, "312-555-0101");
    EXPECT_EQ(hp.AddrLine1, "5460 N River Rd");
    EXPECT_EQ(hp.AddrCity, "Rosemont");
    EXPECT_EQ(hp.AddrState, "IL");
    EXPECT_EQ(hp.AddrZip, "60018");
    EXPECT_EQ(hp.InvoiceRemarks, "RAC");

    const std::pair<int, qint64> carPrices[] = {{0, 29000}, {1, 30000}, {2, 0}, {3, 36000}};
    for (const auto &[nth, price] : carPrices)
        EXPECT_EQ(reservation(2, nth).TotalBase, price) << "car " << nth;
    const TPnrReservation &c = reservation(2);
    EXPECT_EQ(c.Status, "Quoted");
    EXPECT_EQ(c.Providers.at(0).AddrLine1, "10000 Bessie Coleman Dr");
    EXPECT_EQ(c.Providers.at(0).Phone, "773-555-0199");
    EXPECT_EQ(c.Providers.at(0).StartTime, QTime(9, 0));
    EXPECT_EQ(c.Providers.at(0).DepCityName, "Chicago");

    const TPnrReservation &n = reservation(1, 1);
    const TPnrProvider &np = n.Providers.at(0);
    // The reservation keeps the vendor's name as stored, whereas the provider's name comes from
    // the segment text and is put into mixed case.
    EXPECT_EQ(n.VendorName, "GRAND HOTEL") << "the vendor profile's name";
    EXPECT_EQ(np.ServiceProviderName, "Grand Hotel");
    EXPECT_EQ(np.Phone, "555");
    EXPECT_EQ(np.Fax, "556");
    EXPECT_EQ(n.ConfirmationNumber, "ABC123");
    EXPECT_EQ(np.AddrLine1, "1 Main St");
    EXPECT_EQ(np.AddrCity, "Springfield");
    EXPECT_EQ(np.AddrZip, "62701");
    EXPECT_EQ(np.AddrCountry, "US");
    EXPECT_EQ(n.NoOfPax, 2);
    EXPECT_EQ(n.Duration, 4);

    const TPnrReservation &t = reservation(7);
    EXPECT_EQ(t.TotalBase, 150000);
    EXPECT_EQ(t.TotalTax, 5000);
    EXPECT_EQ(t.TotalCommPercent, 1200) << "no agency commission: the vendor's default";
    EXPECT_EQ(t.TotalCommission, 18000);
    EXPECT_EQ(t.Providers.at(0).StartDate, QDate()) << "the tour's provider is made before its dates are read";

    const TPnrReservation &cr = reservation(3);
    EXPECT_EQ(cr.TotalBase, 250000);
    EXPECT_EQ(cr.TotalCommission, 30000);
    EXPECT_EQ(cr.TotalCommPercent, 0);
    EXPECT_EQ(cr.Providers.at(0).Dining, "4");
    EXPECT_EQ(cr.Providers.at(0).Deck, "LIDO");
    EXPECT_EQ(cr.Providers.at(0).ServiceProviderName, "CARNIVAL");

    const TPnrReservation &rail = reservation(6);
    // The helper throws when there is no second reservation of the type, which is how the absence
    // is asserted.
    EXPECT_THROW(reservation(6, 1), Exception) << "two trains of one vendor share one reservation";
    ASSERT_EQ(rail.Providers.count(), 2);
    EXPECT_EQ(rail.StartDate, QDate(2027, 5, 1));
    EXPECT_EQ(rail.EndDate, QDate(2027, 5, 4));
    EXPECT_EQ(rail.IssuedThroughARC, "Y");
    EXPECT_EQ(rail.Providers.at(0).InvoiceRemarks, "SLEEPER\r");
    EXPECT_EQ(rail.Providers.at(0).EndTime, QTime(7, 0));
    EXPECT_EQ(rail.Providers.at(0).ArrCityName, "Frankfurt");
    EXPECT_EQ(rail.Providers.at(0).Segments.count(), 0);

    ASSERT_EQ(requests.size(), 5) << "one query per hotel and car segment, none for the other kinds";
    // The text is compared as a whole, so the order of the elements and the empty ones are part of
    // what is checked.
    EXPECT_EQ(requests.first(), "<HotelDescription_5_0><HotelDescMods><StartDt>20270315</StartDt><Chain></Chain>"
                                "<PropID>1234</PropID><KeywordAry></KeywordAry><WantKeyworkList>N</WantKeyworkList>"
                                "<MoreInd>N</MoreInd></HotelDescMods></HotelDescription_5_0>");
}

// The details of a flight arrive leg by leg. Journey times are summed, meals are joined with
// commas leaving out empty ones, and two legs make one stop.
TEST_F(ApolloImportTest, flight_details_add_legs_meals_terminals_and_the_journey_time)
{
    struct Case
    {
        const char *legs;
        const char *length;
        const char *meals;
        int stops;
    } cases[] = {
        {"<InFltLegData><JrnyTm>0130</JrnyTm><Meals>M</Meals><Equip>738</Equip><StTerm>1</StTerm></InFltLegData>"
         "<InFltLegData><JrnyTm>0130</JrnyTm><Meals>V</Meals><Equip>320</Equip><EndTerm>2</EndTerm></InFltLegData>",
         "03:00", "All meal flight,V", 1},
        {"<InFltLegData><JrnyTm>45</JrnyTm><Meals></Meals></InFltLegData><InFltLegData><JrnyTm>0120</JrnyTm>"
         "<Meals>B</Meals></InFltLegData>",
         "02:05", "Breakfast", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        QString request;
        const QString answer = QStringLiteral("<FlightService_6_0><FltData><NumLegs>2</NumLegs></FltData>")
            + QString::fromLatin1(c.legs) + QStringLiteral("</FlightService_6_0>");
        // Once parsed, the class holds the text Y</BIC>. The query must escape it again, or the
        // value would close its own element early and change the structure of the request.
        const QString segment = apolloAirSeg("1", "UA", "ORD", "FRA").replace(QStringLiteral("<BIC>Y</BIC>"),
                                                                             QStringLiteral("<BIC>Y&lt;/BIC&gt;</BIC>"));
        ASSERT_TRUE(run(apolloPnr(apolloPassengers() + segment), QString(), QString(), [&](const QString &r) {
            request = r;
            return answer;
        }));
        const TPnrProvider &p = rescard.Reservations.at(0).Providers.at(0);
        // The times are added as hours and minutes: 0130 twice is 03:00 and not 0260, and "45"
        // with 0120 carries over to 02:05.
        EXPECT_EQ(p.FlightLength, c.length);
        EXPECT_EQ(p.MealService, c.meals);
        EXPECT_EQ(p.NoOfStops, c.stops);
        EXPECT_EQ(request, "<FlightService_6_0><InFltServiceMods><InFltServiceReq><AirV>UA</AirV><FltNum>1001</FltNum>"
                           "<StartDt>20270315</StartDt><StartCity>ORD</StartCity><EndCity>FRA</EndCity>"
                           "<BIC>Y&lt;/BIC&gt;</BIC></InFltServiceReq></InFltServiceMods></FlightService_6_0>")
            << "the values stay inside their elements";
    }
    // This is the result of the last case, whose legs name no equipment. The reference points into
    // rescard, which the next run replaces, so it must not be used beyond that call.
    const TPnrProvider &p = rescard.Reservations.at(0).Providers.at(0);
    EXPECT_EQ(p.AircraftType, "");
    ASSERT_TRUE(run(apolloPnr(apolloPassengers() + apolloAirSeg("1", "UA", "ORD", "FRA")), QString(), QString(),
                    [&](const QString &) { return QString::fromLatin1("<A>") + QString::fromLatin1(cases[0].legs) + "</A>"; }));
    const TPnrProvider &q = rescard.Reservations.at(0).Providers.at(0);
    // Of two legs with equipment 738 and 320 the last one stands. The check-in terminal comes from
    // the first leg and the check-out terminal from the second.
    EXPECT_EQ(q.AircraftType, "320");
    EXPECT_EQ(q.CheckInTerminal, "1");
    EXPECT_EQ(q.CheckOutTerminal, "2");
}

// A cancelled vendor ends the import for a second plating carrier and for a hotel, but not for a
// single plating carrier, whose reservation carries on.
TEST_F(ApolloImportTest, a_cancelled_vendor_choice_ends_the_import)
{
    lookups.cancelled = {"LH"};
    const QString segments = apolloAirSeg("1", "UA", "ORD", "FRA") + apolloAirSeg("2", "LH", "FRA", "MUC");
    EXPECT_FALSE(run(apolloPnr(apolloPassengers() + segments), apolloTag("FareInfo", apolloPlating("UA") + apolloPlating("LH"))));
    // This replaces the list, so LH is no longer cancelled from here on.
    lookups.cancelled = {"HI001234"};
    EXPECT_FALSE(run(apolloPnr(apolloPassengers() + apolloLeaves("HtlSeg", {{"HtlV", "HI"}, {"HtlPropNum", "1234"}}))));
    // A completed import leaves at least the empty line in the agent remarks, so a wholly empty
    // text shows that the remark step was not reached.
    EXPECT_EQ(rescard.AgentRemarks, "") << "the steps after a cancel do not run";
    // The single plating carrier's reservation goes on without its vendor.
    lookups.cancelled = {"UA"};
    EXPECT_TRUE(run(apolloPnr(apolloPassengers() + apolloAirSeg("1", "LH", "FRA", "MUC")), apolloTag("FareInfo", apolloPlating("UA"))));
    EXPECT_EQ(rescard.Reservations.at(0).Providers.count(), 1);
}

// GdsXml serves as the yardstick: both parsers get the same text and must agree on the elements,
// their order and their texts.
TEST(ViewpointXml, reads_what_the_xml_stream_reader_reads_and_refuses_what_is_not_xml)
{
    // The texts cover a byte order mark, a declaration and comment before the root, CDATA,
    // character references including one beyond 16 bits, text between and after children, and the
    // different line breaks.
    const char *const wellFormed[] = {
        "<a/>",
        "\xEF\xBB\xBF<a>x</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c --><a><b k='v' j=\"&amp;&#65;\">1</b>\r<c/>t<![CDATA[<x>&amp;]]></a> ",
        "<a>&lt;&gt;&amp;&quot;&apos;&#x41;&#0066;&#x0001F600;</a>",
        "<a><b>one</b>  <b>two<c>in</c>tail</b></a>",
        "<a>\r\nline\rbreak\n</a>",
    };
    for (const char *text : wellFormed) {
        SCOPED_TRACE(text);
        const QString document = QString::fromUtf8(text);
        const std::shared_ptr<GdsXmlElement> tree = GdsXml::Parse(document);
        const auto doc = ViewpointXmlDocument::Parse(document);
        ASSERT_TRUE(tree);
        ASSERT_TRUE(doc);
        // The same elements in document order, with the same texts.
        QList<const GdsXmlElement *> order{tree.get()};
        for (qsizetype k = 0; k < order.size(); ++k)
            for (qsizetype c = 0; c < order[k]->children.size(); ++c)
                order.insert(k + 1 + c, order[k]->children[c].get());
        ASSERT_EQ(doc->count(), order.size());
        for (qsizetype k = 0; k < order.size(); ++k) {
            const ViewpointXmlNode node = doc->all(order[k]->name).value(0);
            // The document's all includes the root, while findAll covers just what lies below the
            // element it is called on. One is added when the root itself has the name sought.
            EXPECT_EQ(doc->all(order[k]->name).size(), tree->name == order[k]->name ? 1 + tree->findAll(order[k]->name).size()
                                                                                       : tree->findAll(order[k]->name).size());
            EXPECT_TRUE(node);
        }
        // The same walk over the other tree, this time along the child and sibling links, so a
        // broken link shows up as a difference in order.
        QList<ViewpointXmlNode> nodes{doc->root()};
        for (qsizetype k = 0; k < nodes.size(); ++k) {
            qsizetype c = 0;
            for (ViewpointXmlNode n = nodes[k].firstChild(); n; n = n.nextSibling())
                nodes.insert(k + 1 + c++, n);
        }
        for (qsizetype k = 0; k < order.size(); ++k) {
            EXPECT_EQ(nodes[k].name(), order[k]->name);
            EXPECT_EQ(nodes[k].text(), order[k]->text);
            // A node's index is its position in document order, with the root at 0.
            EXPECT_EQ(nodes[k].index(), int(k));
        }
    }
    // Besides plainly broken markup this covers documents with no root, two roots or text after
    // the root, references to characters XML forbids, such as 0 or a lone surrogate, repeated
    // attributes, and attributes with no blank between them. An entity is refused even when a
    // DOCTYPE declares it.
    const char *const refused[] = {
        "", "   ", "text", "<a>", "<a></b>", "<a/><b/>", "<a/>x", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
        "<a>&e;</a>", "<a>&#0;</a>", "<a>&#xD800;</a>", "<a>&#x 41;</a>", "<a b=c/>", "<a b='1' b='2'/>",
        "<a b='<'/>", "<a><![CDATA[x</a>", "<a><!-- open</a>", "</a>", "<1a/>", "<a>x<</a>", "<a bc='1'd='2'/>",
    };
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ViewpointXmlDocument::Parse(QString::fromUtf8(text)));
    }
}
