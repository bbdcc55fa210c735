#include "util/lookupstring.h"

#include <gtest/gtest.h>

TEST(LookupString, gives_default_until_a_lookup_is_installed)
{
    EXPECT_EQ(LookupString("TEXT_OPEN", "Open"), "Open");
    SetTranslationLookup([](const QString &key, const QString &def) {
        return key == "TEXT_OPEN" ? QStringLiteral("Ouvert") : def;
    });
    EXPECT_EQ(LookupString("TEXT_OPEN", "Open"), "Ouvert");
    EXPECT_EQ(LookupString("TEXT_FAX", "FAX"), "FAX");
    SetTranslationLookup({});
    EXPECT_EQ(LookupString("TEXT_OPEN", "Open"), "Open");
}
