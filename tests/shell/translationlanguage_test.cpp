/*
 * Checks how the command line and the database's edition settle the language, the country number
 * and the shared captions. The first three tests call the single steps with tables of arguments;
 * the fourth runs ApplyLanguage, which combines them, and reads the results back from
 * SharedCaptions and TranslationManager. Those two hold state that outlasts a call, so the order
 * of Clear and ApplyLanguage matters and the last test puts neutral values back.
 */
#include "shell/translationlanguage.h"

#include "features/query/sql/sharedcaptions.h"
#include "ui/ttranslationmanager.h"

#include <gtest/gtest.h>

TEST(TranslationLanguageTest, the_lang_switch_keeps_french_and_spanish_only)
{
    struct Case
    {
        QStringList arguments;
        const char *language;
    };
    const QString program = QStringLiteral("kestrovane");
    // Only an exact FR or SP counts: "fr" and "DE" both give EN. The value must directly follow
    // the switch, so in "-LANG -U SP" the SP is not picked up. In the last case -LANG stands
    // first, in the program's own place, and is not taken as a switch.
    const Case cases[] = {
        {{program}, "EN"},
        {{program, QStringLiteral("-LANG"), QStringLiteral("FR")}, "FR"},
        {{program, QStringLiteral("-U"), QStringLiteral("ADMIN"), QStringLiteral("-LANG"), QStringLiteral("SP")}, "SP"},
        {{program, QStringLiteral("-LANG"), QStringLiteral("fr")}, "EN"},
        {{program, QStringLiteral("-LANG"), QStringLiteral("DE")}, "EN"},
        {{program, QStringLiteral("-LANG"), QStringLiteral("-U"), QStringLiteral("SP")}, "EN"},
        {{program, QStringLiteral("-LANG")}, "EN"},
        {{QStringLiteral("-LANG"), QStringLiteral("FR")}, "EN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(TranslationLanguage::FromArguments(c.arguments), QLatin1String(c.language));
    }
}

TEST(TranslationLanguageTest, the_country_is_the_edition_but_latin_american_spanish_reads_as_mexico)
{
    using E = TCountryCodeType;
    EXPECT_EQ(TranslationLanguage::CountryNo(E::Ver_US, QStringLiteral("EN")), 1);
    EXPECT_EQ(TranslationLanguage::CountryNo(E::Ver_LAD, QStringLiteral("EN")), 10);
    // Language alters the country for one edition only in these cases: Ver_LAD gives 10 with EN
    // but 3 with SP, while Ver_Canada stays 2 even with SP.
    EXPECT_EQ(TranslationLanguage::CountryNo(E::Ver_LAD, QStringLiteral("SP")), 3);
    EXPECT_EQ(TranslationLanguage::CountryNo(E::Ver_Canada, QStringLiteral("SP")), 2);
}

TEST(TranslationLanguageTest, the_switch_value_is_read_as_written_after_an_upper_cased_switch)
{
    struct Case
    {
        QStringList arguments;
        const char *value;
    };
    const QString program = QStringLiteral("kestrovane");
    // The switch itself matches in any case, but its value keeps the case it was typed in, so
    // "-lang fr" gives "fr", which FromArguments would not accept as French. A following word that
    // begins with a dash is no value, and of two switches the first wins: DE, not FR.
    const Case cases[] = {
        {{program}, ""},
        {{program, QStringLiteral("-lang"), QStringLiteral("fr")}, "fr"},
        {{program, QStringLiteral("-Lang"), QStringLiteral("SP")}, "SP"},
        {{program, QStringLiteral("-LANG")}, ""},
        {{program, QStringLiteral("-LANG"), QStringLiteral("-U")}, ""},
        {{program, QStringLiteral("-LANG"), QStringLiteral("DE"), QStringLiteral("-LANG"), QStringLiteral("FR")}, "DE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(TranslationLanguage::GetLangSwitch(c.arguments), QLatin1String(c.value));
    }
}

TEST(TranslationLanguageTest, each_login_sets_language_country_and_shared_captions)
{
    using E = TCountryCodeType;
    struct Case
    {
        const char *name;
        QStringList arguments;
        E edition;
        const char *language;
        int country;
        const char *tax, *zip;
    };
    const QString program = QStringLiteral("kestrovane");
    const QString lang = QStringLiteral("-LANG");
    const Case cases[] = {
        {"no switch", {program}, E::Ver_US, "EN", 1, "Tax", "Zip"},
        {"French on a Latin American database keeps its country", {program, lang, QStringLiteral("FR")}, E::Ver_LAD,
         "FR", 10, "Other Tax", "Zip Code"},
        {"Spanish on a Latin American database reads as Mexico", {program, lang, QStringLiteral("SP")}, E::Ver_LAD,
         "SP", 3, "Other Tax", "Zip Code"},
        {"the switch last", {program, QStringLiteral("-U"), lang}, E::Ver_Canada, "EN", 2, "Other Tax", "Zip Code"},
        {"the switch followed by another", {program, lang, QStringLiteral("-U"), QStringLiteral("FR")}, E::Ver_US,
         "EN", 1, "Tax", "Zip"},
        {"lower case throughout", {program, QStringLiteral("-lang"), QStringLiteral("fr")}, E::Ver_US, "EN", 1, "Tax",
         "Zip"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clear lets the next login choose a language again. Without it the language of an earlier
        // login would stay, as the two logins after the loop show.
        SharedCaptions::Clear();
        TranslationLanguage::ApplyLanguage(c.edition, c.arguments);
        EXPECT_EQ(SharedCaptions::LanguageCode(), QLatin1String(c.language));
        EXPECT_EQ(TranslationManager().CurrentLanguageCode(), QLatin1String(c.language));
        EXPECT_EQ(TranslationManager().CurrentCountryNo(), c.country);
        EXPECT_EQ(SharedCaptions::TaxText(), QLatin1String(c.tax));
        EXPECT_EQ(SharedCaptions::TextZip(), QLatin1String(c.zip));
        EXPECT_EQ(SharedCaptions::TextZipCode(), QStringLiteral("Zip Code"));
        EXPECT_EQ(SharedCaptions::TextIndividual(), QStringLiteral("Leisure"));
    }

    // The language is chosen once per process; a later login to a Canadian database renews the rest.
    SharedCaptions::Clear();
    TranslationLanguage::ApplyLanguage(E::Ver_US, {program, lang, QStringLiteral("FR")});
    // No Clear comes between the two logins, so SP is ignored and FR stays, while the country goes
    // from 1 to 2 and the tax caption follows the new edition.
    TranslationLanguage::ApplyLanguage(E::Ver_Canada, {program, lang, QStringLiteral("SP")});
    EXPECT_EQ(TranslationManager().CurrentLanguageCode(), QStringLiteral("FR"));
    EXPECT_EQ(TranslationManager().CurrentCountryNo(), 2);
    EXPECT_EQ(SharedCaptions::TaxText(), QStringLiteral("Other Tax"));
    SharedCaptions::Clear();
    // The manager outlives this test, so French and country 2 would otherwise carry over into
    // tests that run later in the same process.
    TranslationManager().SetCurrentLanguageCode(QStringLiteral("EN"));
    TranslationManager().SetCurrentCountryNo(0);
}
