/*
 * Checks how merge field names and date pictures are turned into text. Stored names become display
 * names with the edition's regional words, alone or inside bracketed rich text, and rich text is
 * turned back into stored names on saving. The regional words come from a lookup that the fixture
 * installs before a test and removes after it, so tests without the fixture see the default words.
 * The date picture tests format fixed moments in a fixed locale.
 */
#include "features/merge/client/mergedatepicture.h"
#include "features/merge/client/mergefieldnames.h"

#include "util/lookupstring.h"

#include <gtest/gtest.h>

namespace {

using namespace DocTempFuncs;

/// The regional words of an edition that says Town, County and Postcode, for the length of a test.
class RegionalWordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lookup gets a key and a default, and answers the default for keys it doesn't know,
        // so other texts keep their usual words.
        SetTranslationLookup([](const QString &key, const QString &defaultValue) {
            if (key == u"TEXT_CITY")
                return QStringLiteral("Town");
            if (key == u"TEXT_STATE")
                return QStringLiteral("County");
            if (key == u"TEXT_ZIPCODE")
                return QStringLiteral("Postcode");
            return defaultValue;
        });
    }
    // The lookup would otherwise stay in force for later tests, and the one that expects "Primary
    // Zip Code" unchanged would get "Primary Postcode".
    void TearDown() override { SetTranslationLookup({}); }
};

TEST_F(RegionalWordsTest, StoredNamesAreShownWithTravelerContactAndTheRegionalWords)
{
    // The prefix is replaced wherever it occurs and in any case: "fam/emp Salutation | Fam/Emp
    // Name" changes twice. A regional word is also replaced in a name that already begins with
    // Traveler/Contact, while suites and date pictures pass unchanged.
    const struct
    {
        const char *stored;
        const char *shown;
    } cases[] = {
        {"Fam/Emp Last Name", "Traveler/Contact Last Name"},
        {"fam/emp Salutation | Fam/Emp Name", "Traveler/Contact Salutation | Traveler/Contact Name"},
        {"Emp Department", "Traveler/Contact Department"},
        {"Primary City", "Primary Town"},
        {"Bill To State", "Bill To County"},
        {"Ship To Zip Code", "Ship To Postcode"},
        {"Traveler/Contact Zip Code", "Traveler/Contact Postcode"},
        {"Primary Apt/Suite", "Primary Apt/Suite"},
        {"Current Date:M/D/YY", "Current Date:M/D/YY"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MergeNameToDisplay(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}

TEST_F(RegionalWordsTest, RichTextIsShownWithDisplayNamesAndSavedBackWithStoredNames)
{
    const struct
    {
        const char *what;
        // Rich text as found in a document, perhaps with old names or lower-case brackets.
        const char *saved;
        const char *shown;
        // This may differ from the saved text, because a round trip brings old spellings up to
        // date: "Primary Zip" is shown as "Primary Postcode" and saved as "Primary Zip Code". The
        // way back can't merely swap the prefix, since Traveler/Contact becomes Fam/Emp before
        // Last Name but Emp before Department.
        const char *savedAgain;
    } cases[] = {
        {"old and new traveler names save alike", R"(\'abFam/Emp Last Name\'BB and \'ABTraveler/Contact Last Name\'bb)",
         R"(\'ABTraveler/Contact Last Name\'BB and \'ABTraveler/Contact Last Name\'bb)",
         R"(\'ABFam/Emp Last Name\'BB and \'ABFam/Emp Last Name\'BB)"},
        {"legacy zip", R"(Dear \'ABPrimary Zip\'BB,)", R"(Dear \'ABPrimary Postcode\'BB,)",
         R"(Dear \'ABPrimary Zip Code\'BB,)"},
        {"zip code is no legacy zip", R"(\'ABBill To Zip Code\'BB)", R"(\'ABBill To Postcode\'BB)",
         R"(\'ABBill To Zip Code\'BB)"},
        {"names in any case", R"(\'abprimary city\'bb \'ABEMP DEPARTMENT\'BB)",
         R"(\'ABPrimary Town\'BB \'ABTraveler/Contact Department\'BB)",
         R"(\'ABPrimary City\'BB \'ABEmp Department\'BB)"},
        {"birth date picture", R"(\'ABFam/Emp Birth Date:DD/MM/YY\'BB)",
         R"(\'ABTraveler/Contact Birth Date:DD/MM/YY\'BB)", R"(\'ABFam/Emp Birth Date:DD/MM/YY\'BB)"},
        {"only whole bracketed names", R"(Fam/Emp Last Name \'ABFam/Emp Last Name Extra\'BB)",
         R"(Fam/Emp Last Name \'ABFam/Emp Last Name Extra\'BB)",
         R"(Fam/Emp Last Name \'ABFam/Emp Last Name Extra\'BB)"},
        {"legacy nationality", R"(\'ABFam/Emp NC\'BB)", R"(\'ABTraveler/Contact NC\'BB)", R"(\'ABFam/Emp NC\'BB)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The result is fed into the saving step below, so a wrong display name fails both checks.
        // Text outside the brackets and bracketed names that match only in part must come through
        // untouched.
        const QString shown = RtfMergeNamesToDisplay(QString::fromLatin1(c.saved));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(RtfMergeNamesToStored(shown), QString::fromLatin1(c.savedAgain));
    }
}

TEST(MergeFieldNames, StoredNamesKeepTheDefaultWordsAndBracketsAreWrittenUpperCase)
{
    EXPECT_EQ(MergeNameToDisplay(QStringLiteral("Primary Zip Code")), "Primary Zip Code");
    EXPECT_EQ(RtfMergeBrackets(QStringLiteral("Name")), R"(\'ABName\'BB)");
    // The legacy step works without regional words too: the old short name is completed to the
    // default one and its brackets are raised to upper case.
    EXPECT_EQ(RtfMergeNamesToDisplay(R"(\'abPrimary Zip\'bb)"), R"(\'ABPrimary Zip Code\'BB)");
    // Saving has no legacy step: a shown legacy name stays as it is.
    EXPECT_EQ(RtfMergeNamesToStored(R"(\'ABPrimary Zip\'BB)"), R"(\'ABPrimary Zip\'BB)");
}

TEST(MergeDatePicture, TheCataloguesPicturesWriteTheMomentAsTheirLettersSay)
{
    // Month and day are single digits and differ, so padding and order show in the result; the
    // afternoon hour separates 14 from 2.
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7));
    // A fixed locale keeps month and day names independent of the machine that runs the test.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // MM is the month unless it follows the hour: "H MM" gives "14 07", but the x in "H x MM"
    // breaks the link and gives "14 x 03". An AM/PM mark, in either case, changes the hour to the
    // twelve-hour clock, so HH turns 14 into 02.
    const struct
    {
        const char *picture;
        const char *expected;
    } cases[] = {
        {"M/D/YY", "3/5/24"},
        {"M/D/YYYY", "3/5/2024"},
        {"DD/MM/YY", "05/03/24"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"MMMM D, YYYY", "March 5, 2024"},
        {"DD MMMM YYYY", "05 March 2024"},
        {"H:MM AM/PM", "2:07 PM"},
        {"HH:MM", "14:07"},
        // Letters in any case, names, minutes as N and copied characters.
        {"ddd, mmm d", "Tue, Mar 5"},
        {"DDDD", "Tuesday"},
        {"hh:nn", "14:07"},
        {"H MM", "14 07"},
        {"H x MM", "14 x 03"},
        {"HH:MM am/pm", "02:07 PM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatMergePicture(moment, QString::fromLatin1(c.picture), us), QString::fromLatin1(c.expected))
            << c.picture;
    // Hour 0 has to be written as 12 on the twelve-hour clock; the remainder of 0 by 12 would give
    // "0:30 AM".
    EXPECT_EQ(FormatMergePicture(QDateTime(QDate(2024, 3, 5), QTime(0, 30)), QStringLiteral("H:MM AM/PM"), us),
              "12:30 AM");
}

} // namespace
