#include "shell/translationlanguage.h"

#include <gtest/gtest.h>

TEST(TranslationLanguageTest, the_lang_switch_keeps_french_and_spanish_only)
{
    struct Case
    {
        QStringList arguments;
        const char *language;
    };
    const QString program = QStringLiteral("kestrovane");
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
    EXPECT_EQ(TranslationLanguage::CountryNo(E::Ver_LAD, QStringLiteral("SP")), 3);
    EXPECT_EQ(TranslationLanguage::CountryNo(E::Ver_Canada, QStringLiteral("SP")), 2);
}
