/*
 * Checks the decisions taken when a supplier's booking is imported: which import routine a
 * provider gets, which addresses pass as secure, and whether a booking that comes back has to be
 * compared with what inventory filled in. The helpers linkedCruise() and fillBooking() describe
 * one and the same cruise, once as inventory facts and once as a supplier booking. The compare
 * tests start from that equal pair, change one thing and look at the answer, so the two helpers
 * have to be edited together.
 */
#include "features/suppliers/client/tidewireimport.h"

#include "features/rescards/model/pnr/tpnrrescard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The default category of -1 is for the checks that are about number and name alone.
TWProviderRec provider(qint64 number, const QString &name, qint64 category = -1)
{
    TWProviderRec LP;
    LP.ProviderNo = number;
    LP.Name = name;
    LP.TravelCat = category;
    return LP;
}

// Both helpers use these two moments for the leg, so its times are equal on both sides unless a
// test changes them.
const QDateTime sailing(QDate(2027, 3, 1), QTime(17, 0));
const QDateTime arrival(QDate(2027, 3, 2), QTime(8, 0));

/// A reservation filled from inventory: one cruise provider with one leg.
TidewireInventoryFacts linkedCruise()
{
    TidewireInventoryFacts facts;
    facts.LinkedToInv = true;
    facts.VendorCode = QStringLiteral("CCL");
    facts.GroupID = QStringLiteral("G1");
    facts.RateCode = QStringLiteral("R1");
    facts.TotalBase = 150000;
    facts.TotalTax = 12000;
    facts.TotalCommission = 15000;
    TidewireInventoryFacts::Cruise cruise;
    cruise.ServiceProviderName = QStringLiteral("Ocean Star");
    cruise.StartDate = sailing.date();
    cruise.EndDate = QDate(2027, 3, 8);
    cruise.Category = QStringLiteral("OV");
    cruise.Deck = QStringLiteral("Lido");
    cruise.Description = QStringLiteral("Ocean view");
    cruise.Itinerary.append({sailing, QStringLiteral("MIA"), QStringLiteral("Miami"), arrival, QStringLiteral("NAS"),
                             QStringLiteral("Nassau")});
    // The cruise is copied here, so it must be complete, leg included, before this assignment.
    facts.CruiseProvider = cruise;
    return facts;
}

/// The same booking as it comes back from the supplier (codes in other case).
void fillBooking(TPnrRescard &booking)
{
    TPnrReservation &reservation = booking.Reservations.add();
    reservation.VendorCode = QStringLiteral("ccl");
    reservation.GroupID = QStringLiteral("g1");
    reservation.RateCode = QStringLiteral("R1");
    reservation.TotalBase = 150000;
    reservation.TotalTax = 12000;
    reservation.TotalCommission = 15000;
    reservation.Status = QStringLiteral("Confirmed");
    // The hotel is added first on purpose of the lookup: a compare that simply took the first
    // provider would hold this empty entry against the cruise and report a difference.
    TPnrProvider &hotel = reservation.Providers.add();
    hotel.ProviderType = 1;
    TPnrProvider &ship = reservation.Providers.add();
    ship.ProviderType = 3;
    // The name differs from the inventory's "Ocean Star" in case only, which must not count as a
    // change.
    ship.ServiceProviderName = QStringLiteral("OCEAN STAR");
    ship.StartDate = sailing.date();
    ship.EndDate = QDate(2027, 3, 8);
    ship.Category = QStringLiteral("OV");
    ship.Deck = QStringLiteral("Lido");
    ship.Description = QStringLiteral("Ocean view");
    TPnrSegment &leg = ship.Segments.add();
    leg.StartDateTime = sailing;
    leg.StartCityCode = QStringLiteral("MIA");
    leg.StartCityName = QStringLiteral("Miami");
    leg.EndDateTime = arrival;
    leg.EndCityCode = QStringLiteral("NAS");
    leg.EndCityName = QStringLiteral("Nassau");
}

// Index 1 relies on fillBooking() adding the hotel before the ship. Call it only on a filled
// booking whose providers are still there.
TPnrProvider &ship(TPnrRescard &booking)
{
    return booking.Reservations.at(0).Providers.at(1);
}

} // namespace

TEST(TidewireImportTest, VaxProvidersByNumberAndName)
{
    EXPECT_TRUE(TidewireImport::IsVaxProvider(provider(1, QStringLiteral("Anything"))));
    EXPECT_TRUE(TidewireImport::IsVaxProvider(provider(40, QStringLiteral("VAX Tour - Dynamic"))));
    EXPECT_TRUE(TidewireImport::IsVaxProvider(provider(41, QStringLiteral("Amadeus AgentNet VAX"))));
    EXPECT_TRUE(TidewireImport::IsVaxProvider(provider(42, QStringLiteral("Amadeus AgentNet VAX - Dynamic"))));
    // Number 6 gets the Vax import routine in the next test, yet it does not count as a VAX
    // provider here, and the bare name "VAX" is not one of the accepted names.
    EXPECT_FALSE(TidewireImport::IsVaxProvider(provider(6, QStringLiteral("VAX"))));
    // The name is matched with its case: the same words in small letters are refused.
    EXPECT_FALSE(TidewireImport::IsVaxProvider(provider(43, QStringLiteral("vax tour - dynamic"))));
}

TEST(TidewireImportTest, ImportRoutineByNumberThenNameThenCategory)
{
    struct Case
    {
        qint64 number;
        const char *name;
        qint64 category;
        TidewireImportKind kind;
    };
    // The rows show what wins over what. Category 8 alone gives Insurance (58), but number 1 with
    // category 8 stays Generic and the name in row 50 turns category 8 into CSA. Row 52 gets
    // OTAPackage by its name, while row 56 with the same category 5 falls back to Generic.
    // Category 11 has no routine and gives None.
    const Case cases[] = {
        {1, "Generic", 8, TidewireImportKind::Generic},
        {4, "x", 5, TidewireImportKind::CSA},
        {6, "x", 5, TidewireImportKind::Vax},
        {11, "x", 5, TidewireImportKind::TravelGuard},
        {12, "x", 5, TidewireImportKind::Ezforex},
        {13, "x", 5, TidewireImportKind::QIXO},
        {50, "CSA Travel Protection", 8, TidewireImportKind::CSA},
        {51, "Northwest Airlines", 1, TidewireImportKind::NWAPage},
        {52, "Walt Disney Vacations", 5, TidewireImportKind::OTAPackage},
        {53, "RBC Insurance", 8, TidewireImportKind::Insurance},
        {54, "Amadeus AgentNet VAX", 5, TidewireImportKind::Generic},
        {55, "Amadeus Cruise", 4, TidewireImportKind::AmadeusCruise},
        {56, "Sunny Tours", 5, TidewireImportKind::Generic},
        {57, "Misc Supplier", 10, TidewireImportKind::Generic},
        {58, "Trip Insurer", 8, TidewireImportKind::Insurance},
        {59, "Odd", 11, TidewireImportKind::None},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TidewireImport::ImportKindFor(provider(c.number, QLatin1String(c.name), c.category)), c.kind)
            << c.name;
    }
    // An update finds its routine by the number here, as the name is "x" and the category is left
    // at -1.
    EXPECT_EQ(TidewireImport::UpdateImportKindFor(provider(6, QStringLiteral("x"))), TidewireImportKind::Vax);
    EXPECT_EQ(TidewireImport::UpdateImportKindFor(provider(1, QStringLiteral("x"))), TidewireImportKind::Generic);
}

TEST(TidewireImportTest, CountMessagesAndCruiseFiles)
{
    // Nothing imported gives an empty text, not a sentence with a zero in it.
    EXPECT_EQ(TidewireImport::ImportedCountMessage(0), QString());
    EXPECT_EQ(TidewireImport::ImportedCountMessage(1), QStringLiteral("1 reservation has been imported."));
    EXPECT_EQ(TidewireImport::ImportedCountMessage(2), QStringLiteral("2 reservations have been imported."));
    EXPECT_TRUE(TidewireImport::IsAmadeusCruiseFile(QStringLiteral("amadeuscruiseres.xml")));
    // Case is ignored and other words may stand before the file name, as in a copied file.
    EXPECT_TRUE(TidewireImport::IsAmadeusCruiseFile(QStringLiteral("Copy of AmadeusCruiseRes.XML")));
    EXPECT_FALSE(TidewireImport::IsAmadeusCruiseFile(QStringLiteral("booking.xml")));
}

TEST(TidewireImportTest, SecureAddressByItsScheme)
{
    const std::pair<const char *, bool> cases[] = {
        {"https://book.example.com/start", true},
        {"HTTPS://BOOK.EXAMPLE.COM", true},
        {"https://x.example?next=http://y.example", true},
        {"HTTP://x.example", false},
        {"http://x.example?to=https://y.example", false},
        {"*http://trusted.example", false},
        {"ftp://x.example", false},
        {"https:no-host", false},
        {"", false},
    };
    for (const auto &[url, secure] : cases)
        EXPECT_EQ(TidewireImport::IsSecureAddress(QLatin1String(url)), secure) << url;
    // An empty address passes this rule although IsSecureAddress() says false for it, so the two
    // functions cannot stand in for each other.
    EXPECT_TRUE(TidewireImport::PassesHttpsRule(QString())) << "a booking-file exchange has no address";
    EXPECT_FALSE(TidewireImport::PassesHttpsRule(QStringLiteral("HTTP://x.example")));
    EXPECT_EQ(TidewireImport::SecureAddressRequiredText(),
              QStringLiteral("Tide Wire passes personal data and requires a secure connection with a URL containing "
                             "\"HTTPS://\". Please verify you have the correct URL for this provider."));
}

TEST(TidewireImportTest, VaxStatusOtherThanConfirmedCountsAsCancelled)
{
    TPnrRescard booking;
    // A booking without any reservation has no status to judge and is not reported as cancelled.
    EXPECT_FALSE(TidewireImport::VaxBookingCancelled(booking));
    fillBooking(booking);
    EXPECT_FALSE(TidewireImport::VaxBookingCancelled(booking));
    booking.Reservations.at(0).Status = QStringLiteral("Cancelled");
    EXPECT_TRUE(TidewireImport::VaxBookingCancelled(booking));
}

TEST(TidewireImportTest, UnchangedReImportNeedsNoCompare)
{
    TPnrRescard booking;
    fillBooking(booking);
    // The booking differs from the facts in the case of the vendor code, group and ship name, and
    // it has a hotel besides. None of that counts as a difference.
    EXPECT_FALSE(TidewireImport::ReservationDiffers(linkedCruise(), booking));
    EXPECT_FALSE(TidewireImport::NeedsCompare(linkedCruise(), booking));
}

TEST(TidewireImportTest, EachDifferenceBringsUpTheCompare)
{
    struct Change
    {
        const char *what;
        // A change gets both sides, so a row can alter either the inventory facts or the booking.
        std::function<void(TidewireInventoryFacts &, TPnrRescard &)> apply;
    };
    const Change changes[] = {
        {"deck", [](TidewireInventoryFacts &, TPnrRescard &b) { ship(b).Deck = QStringLiteral("Main"); }},
        {"one more leg", [](TidewireInventoryFacts &, TPnrRescard &b) { ship(b).Segments.add(); }},
        {"arrival city", [](TidewireInventoryFacts &, TPnrRescard &b) {
             ship(b).Segments.at(0).EndCityName = QStringLiteral("Key West");
         }},
        {"tax", [](TidewireInventoryFacts &, TPnrRescard &b) { b.Reservations.at(0).TotalTax += 1; }},
        {"rate code", [](TidewireInventoryFacts &f, TPnrRescard &) { f.RateCode = QStringLiteral("R2"); }},
        {"no cruise row", [](TidewireInventoryFacts &f, TPnrRescard &) { f.CruiseProvider.reset(); }},
        {"no providers", [](TidewireInventoryFacts &, TPnrRescard &b) { b.Reservations.at(0).Providers.clear(); }},
    };
    for (const Change &change : changes) {
        // Both sides are built anew for each row; otherwise an earlier change would still be there
        // and hide a later one that goes unnoticed.
        TidewireInventoryFacts facts = linkedCruise();
        TPnrRescard booking;
        fillBooking(booking);
        change.apply(facts, booking);
        EXPECT_TRUE(TidewireImport::NeedsCompare(facts, booking)) << change.what;
    }
}

TEST(TidewireImportTest, WithoutInventoryLinkOrReservationNothingIsCompared)
{
    TidewireInventoryFacts facts = linkedCruise();
    TPnrRescard booking;
    fillBooking(booking);
    // The changed deck alone would ask for a compare, so the false answer below comes from the
    // missing inventory link.
    ship(booking).Deck = QStringLiteral("Main");
    facts.LinkedToInv = false;
    EXPECT_FALSE(TidewireImport::NeedsCompare(facts, booking));
    TPnrRescard empty;
    EXPECT_FALSE(TidewireImport::NeedsCompare(linkedCruise(), empty));
    // The two answers differ for an empty booking: it does differ from the cruise, but there is no
    // reservation to put beside it, so no compare is asked for.
    EXPECT_TRUE(TidewireImport::ReservationDiffers(linkedCruise(), empty));
}

TEST(TidewireImportTest, WithoutCruiseProviderTheLastProviderIsCompared)
{
    TidewireInventoryFacts facts = linkedCruise();
    TPnrRescard booking;
    fillBooking(booking);
    TPnrReservation &reservation = booking.Reservations.at(0);
    // With type 7 the ship no longer counts as the cruise provider. It is still the last one in
    // the list, so it is compared all the same and found equal.
    reservation.Providers.at(1).ProviderType = 7;
    EXPECT_FALSE(TidewireImport::ReservationDiffers(facts, booking));
    // The new, empty provider is now the last one and takes the ship's place in the compare, which
    // gives a difference.
    reservation.Providers.add().ProviderType = 7;
    EXPECT_TRUE(TidewireImport::ReservationDiffers(facts, booking));
}
