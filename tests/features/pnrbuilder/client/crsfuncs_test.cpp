/*
 * Pins how names and rule texts are translated between the form shown to a user and the form
 * stored, and which merge fields each field group offers. The first half runs tables of pairs
 * through a conversion and its inverse, so a row fails if either direction drifts. The second half
 * fills a context with system, edition and profile categories and compares slices of the returned
 * lists at the places where these inputs change the outcome. No test needs a fixture or an earlier
 * call.
 */
#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/fieldcatalogues.h"

#include <gtest/gtest.h>

namespace {

// No and Nc are the guillemets that open and close a merge field inside a rule text. Written as
// escapes, they do not depend on the encoding of the source file.
const QString No = QStringLiteral("\u00AB");
const QString Nc = QStringLiteral("\u00BB");

// Wraps a label as it stands in a rule text, so field("City") gives «City». Expected strings built
// with it differ from plain words only by these two marks, which is what the conversions react to.
QString field(const char *name)
{
    return No + QString::fromUtf8(name) + Nc;
}

} // namespace

TEST(CRSFuncsTest, OnlyVivaruIsStoredUnderAnotherNameAndEveryNameKeepsItsSettingsNumber)
{
    struct Case
    {
        const char *shown;
        const char *stored;
        int number;
    };
    // In five rows the shown and stored names agree. The last row is the one that proves a
    // translation happens: "Vivaru" is stored as "Vivaru Whiz", and both belong to number 6.
    const Case cases[] = {
        {"Amadeus", "Amadeus", 1}, {"Apollo", "Apollo", 2},  {"Teskar", "Teskar", 3},
        {"Worldspan", "Worldspan", 4}, {"Galileo", "Galileo", 5}, {"Vivaru", "Vivaru Whiz", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(CRSFuncs::CRSToStoredName(c.shown), c.stored);
        EXPECT_EQ(CRSFuncs::StoredNameToCRS(c.stored), c.shown);
        EXPECT_EQ(CRSFuncs::GdsNumber(c.shown), c.number);
        // The number can be looked up by either name, but the way back from a number yields the
        // stored name only: 6 gives "Vivaru Whiz", never "Vivaru".
        EXPECT_EQ(CRSFuncs::GdsNumber(c.stored), c.number);
        EXPECT_EQ(CRSFuncs::StoredNameOfGdsNumber(c.number), c.stored);
    }
    // Exact names only: another letter case, and the stored name itself, pass unchanged.
    EXPECT_EQ(CRSFuncs::CRSToStoredName("VIVARU"), "VIVARU");
    EXPECT_EQ(CRSFuncs::CRSToStoredName("Vivaru Whiz"), "Vivaru Whiz");
    EXPECT_EQ(CRSFuncs::StoredNameToCRS("vivaru whiz"), "vivaru whiz");
    // An unknown name gives 0, a number that no row of the table uses, so it cannot be confused
    // with a known system.
    EXPECT_EQ(CRSFuncs::GdsNumber("Sabre"), 0);
    // The edition decides the list, which holds shown names. The UK list is alphabetical and not
    // in number order: "Galileo" (5) stands before "Teskar" (3).
    EXPECT_EQ(CRSFuncs::MaintenanceGdsNames(TCountryCodeType::Ver_VIVARU), QStringList{"Vivaru"});
    EXPECT_EQ(CRSFuncs::MaintenanceGdsNames(TCountryCodeType::Ver_UK),
              (QStringList{"Amadeus", "Apollo", "Galileo", "Teskar", "Worldspan"}));
}

TEST(CRSFuncsTest, TravelerMiscellaneousIsStoredUnderThePassengerWordingInAnyLetterCase)
{
    EXPECT_EQ(CRSFuncs::FieldGroupToStored("Traveler Miscellaneous"), "Passenger Miscellaneous");
    // Only the two-word phrase is replaced, and it comes out in its fixed letter case, while the
    // rest, here " Rules", is kept. "Traveler Address" stays unchanged because the word "Traveler"
    // alone is not enough.
    EXPECT_EQ(CRSFuncs::FieldGroupToStored("TRAVELER MISCELLANEOUS Rules"), "Passenger Miscellaneous Rules");
    EXPECT_EQ(CRSFuncs::StoredToFieldGroup("Passenger Miscellaneous"), "Traveler Miscellaneous");
    EXPECT_EQ(CRSFuncs::FieldGroupToStored("Traveler Address"), "Traveler Address");
    EXPECT_EQ(CRSFuncs::FieldGroups().size(), 23);
    EXPECT_EQ(CRSFuncs::FieldGroups().first(), "Primary Address");
    EXPECT_EQ(CRSFuncs::FieldGroups().last(), "Traveler Address");
}

TEST(CRSFuncsTest, RuleTextsAreStoredInOneFormAndShownWithTheEditionsZipLabel)
{
    struct Case
    {
        TCountryCodeType edition;
        QString shown;
        QString stored;
    };
    // The UK row shows the postal rule: «Zip Code» is stored as «Zip» and becomes «Zip Code» again
    // on reading. The traveler rows swap the wording inside the marks, also in the plural: «No. Of
    // Travelers» is stored as «No. Of Passengers».
    const Case cases[] = {
        {TCountryCodeType::Ver_US, "5/" + field("City") + "/" + field("Zip"),
         "5/" + field("City") + "/" + field("Zip")},
        {TCountryCodeType::Ver_UK, "5/" + field("City") + "/" + field("Zip Code"),
         "5/" + field("City") + "/" + field("Zip")},
        {TCountryCodeType::Ver_Canada, field("Zip Code"), field("Zip")},
        {TCountryCodeType::Ver_US, field("No. Of Travelers") + " " + field("Traveler Number"),
         field("No. Of Passengers") + " " + field("Passenger Number")},
        {TCountryCodeType::Ver_US, "NM" + field("Traveler Name") + "/" + field("Traveler Last/First Name"),
         "NM" + field("Passenger Name") + "/" + field("Passenger Last/First Name")},
        {TCountryCodeType::Ver_Australia,
         field("Client GST") + field("Commission GST") + field("Invoice Check/CC No") + field("State"),
         field("Client GST") + field("Commission GST") + field("Invoice Check/CC No") + field("State")},
        // Words outside a merge field stay as they are.
        {TCountryCodeType::Ver_US, "TRAVELER NAME " + field("Title"), "TRAVELER NAME " + field("Title")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Both directions need the same edition. A stored «Zip» read with the US edition stays
        // «Zip», but read with the UK edition it becomes «Zip Code».
        EXPECT_EQ(CRSFuncs::RuleTextToStored(c.shown, c.edition), c.stored);
        EXPECT_EQ(CRSFuncs::StoredToRuleText(c.stored, c.edition), c.shown);
    }
    // Typed in another letter case, a merge field is still stored in its fixed form.
    EXPECT_EQ(CRSFuncs::RuleTextToStored(field("traveler name"), TCountryCodeType::Ver_US), field("Passenger Name"));
    // In the US edition "Zip Code" is no label and stays.
    EXPECT_EQ(CRSFuncs::RuleTextToStored(field("Zip Code"), TCountryCodeType::Ver_US), field("Zip Code"));
}

TEST(FieldCataloguesTest, CataloguesFollowTheGroupTheSystemAndTheEdition)
{
    // The two contexts differ in system and in edition, so a difference between their lists does
    // not by itself tell which of the two caused it.
    FieldCatalogueContext amadeus{.gds = "Amadeus", .edition = TCountryCodeType::Ver_US, .moreFieldCategories = {}};
    FieldCatalogueContext worldspan{.gds = "Worldspan", .edition = TCountryCodeType::Ver_UK, .moreFieldCategories = {}};

    EXPECT_EQ(FieldCatalogues::Catalogue("Frequent Flyer", amadeus).last(), "NAME FIELD POS");
    EXPECT_EQ(FieldCatalogues::Catalogue("Frequent Flyer", worldspan).last(), "NAME FIELD POS WITHOUT DASH");

    const QStringList amadeusTraveler = FieldCatalogues::Catalogue("Traveler Miscellaneous", amadeus);
    const QStringList worldspanTraveler = FieldCatalogues::Catalogue("Traveler Miscellaneous", worldspan);
    const qsizetype birth = amadeusTraveler.indexOf("Birthdate");
    // indexOf gives -1 for a missing entry. The assertion stops the test there, before the slice
    // below is taken from a meaningless position.
    ASSERT_GE(birth, 0);
    EXPECT_EQ(amadeusTraveler.mid(birth, 7), (QStringList{"Birthdate", "BirthdateDDMMMYY", "BirthdateDDMMMYYYY",
                                                           "Passport No.", "Issuing City", "Issuing Country",
                                                           "Passport Expiration Date"}));
    EXPECT_FALSE(worldspanTraveler.contains("BirthdateDDMMMYY"));
    EXPECT_TRUE(worldspanTraveler.contains("Issue DateDDMMMYYYY"));
    // The difference is a net one of two entries, three more against one fewer. A swapped entry
    // would leave it unchanged, which is why the contents are checked separately above.
    EXPECT_EQ(amadeusTraveler.size() - worldspanTraveler.size(), 3 - 1);

    // City, State and Zip stand at positions 9, 10 and 11. The next check reads position 11 of the
    // other list, so the label changes but its place does not.
    EXPECT_EQ(FieldCatalogues::Catalogue("Primary Address", amadeus).mid(9, 3), (QStringList{"City", "State", "Zip"}));
    EXPECT_EQ(FieldCatalogues::Catalogue("Primary Address", worldspan).at(11), "Zip Code");
    EXPECT_FALSE(FieldCatalogues::Catalogue("Traveler Address", amadeus).contains("Company Name"));
    // The branch's postal label reads "Zip Code" in every edition.
    EXPECT_TRUE(FieldCatalogues::Catalogue("Branch", amadeus).contains("Branch City/State/Zip Code"));
    // The trailing blank in the filter leaves out an entry that reads just "Booking Start Date",
    // so the 11 are entries with more text after the name.
    EXPECT_EQ(FieldCatalogues::Catalogue("Rescard Invoice", amadeus).filter("Booking Start Date ").size(), 11);
    EXPECT_TRUE(FieldCatalogues::Catalogue("Rescard Invoice", amadeus).contains("Booking Start Date MM/DD/YYYY"));
    const QStringList mixed = FieldCatalogues::Catalogue("Profile Mixed Fields", worldspan);
    EXPECT_EQ(mixed.mid(mixed.indexOf("Bill To Address Line 1"), 7),
              (QStringList{"Bill To Address Line 1", "Bill To Address Line 2", "Bill To Apt/Suite", "Bill To City",
                           "Bill To State", "Bill To Zip Code", "Bill To Country"}));
    EXPECT_EQ(mixed.mid(mixed.indexOf("Primary Fax Country Code") - 1, 2),
              (QStringList{"Primary Phone Full Description", "Primary Fax Country Code"}));
    EXPECT_TRUE(FieldCatalogues::Catalogue("Unknown group", amadeus).isEmpty());
}

TEST(FieldCataloguesTest, ProfileListsCarryTheCategoriesAndTeskarItemsOnlyWithAPseudoCityList)
{
    // Categories are numbered from 1 in list order, so "Seat" becomes "More Fields 1 - Seat" and
    // "Meal" becomes "More Fields 2 - Meal".
    FieldCatalogueContext teskar{.gds = "Teskar", .edition = TCountryCodeType::Ver_Australia,
                                 .moreFieldCategories = {"Seat", "Meal"}};
    QStringList misc = FieldCatalogues::Catalogue("Miscellaneous", teskar);
    EXPECT_EQ(misc.mid(misc.indexOf("ABN"), 5),
              (QStringList{"ABN", "ACN", "Group", "More Fields 1 - Seat", "More Fields 2 - Meal"}));
    EXPECT_EQ(misc.last(), "More Fields 2 - Meal");
    // The category after the number is for display only. The merge field of "More Fields 2 - Meal"
    // is "More Fields 2", so renaming a category does not change the field. An entry without such
    // a suffix comes back unchanged.
    EXPECT_EQ(FieldCatalogues::MergeFieldOfEntry("More Fields 2 - Meal"), "More Fields 2");
    EXPECT_EQ(FieldCatalogues::MergeFieldOfEntry("Profile No."), "Profile No.");

    teskar.hasTeskarPseudoCities = true;
    misc = FieldCatalogues::Catalogue("Miscellaneous", teskar);
    // The expected text has a no-break space (U+00A0) after "Teskar". An ordinary blank there
    // would not compare equal.
    EXPECT_EQ(misc.mid(misc.size() - 2), (QStringList{"SP UniqueID", "Teskar\u00A0Profile Type"}));
    EXPECT_EQ(FieldCatalogues::Catalogue("Traveler Miscellaneous", teskar).last(), "Teskar\u00A0Profile Type");
    // The mixed list takes the profile list without the Teskar items.
    EXPECT_EQ(FieldCatalogues::Catalogue("Profile Mixed Fields", teskar).last(), "More Fields 2 - Meal");

    // The pseudo-city flag is set, yet the list ends with "Group": for another system the flag
    // adds nothing, and an empty category list adds no numbered entries.
    FieldCatalogueContext apollo{.gds = "Apollo", .edition = TCountryCodeType::Ver_AMEA, .moreFieldCategories = {},
                                 .hasTeskarPseudoCities = true};
    misc = FieldCatalogues::Catalogue("Miscellaneous", apollo);
    EXPECT_TRUE(misc.contains("ABN"));
    EXPECT_FALSE(misc.contains("ACN"));
    EXPECT_EQ(misc.last(), "Group");
}
