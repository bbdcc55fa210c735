/*
 * Checks how per-system entry settings are turned into their stored form and back: the order of
 * the entry groups, special keys, the delivery choice and the terminal timeout. Orders and keys
 * are kept as text in which each number is closed by ";", so the tests compare whole strings as
 * well as parsed numbers. The tests are independent of each other and hold no shared state.
 */
#include "features/pnrbuilder/client/entrysettings.h"

#include <gtest/gtest.h>

namespace {

// Both ends are included and the last number is closed too: numbers(3, 5) gives "3;4;5;".
QString numbers(int from, int to, const QList<int> &skipped = {})
{
    QString text;
    for (int n = from; n <= to; ++n)
        if (!skipped.contains(n))
            text += QString::number(n) + u';';
    return text;
}

} // namespace

TEST(EntrySettingsTest, AnOrderIsCompletedWithEveryGroupItLacksComparedAsNumbers)
{
    struct Case
    {
        QString order;
        QString completed;
    };
    // The given order stays in front and the missing groups follow in ascending order. For
    // "14;15;" that means 14, 15, then 0 to 13, then 16 to 27.
    const Case cases[] = {
        {"", numbers(0, 27)},
        {"0;2;", "0;2;1;" + numbers(3, 27)},
        // "11;" and "21;" hold groups 11 and 21, not group 1.
        {"11;21;", "11;21;" + numbers(0, 10) + numbers(12, 20) + numbers(22, 27)},
        {"14;15;", "14;15;" + numbers(0, 13) + numbers(16, 27)},
        {numbers(0, 27), numbers(0, 27)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order.toStdString());
        EXPECT_EQ(CRSFuncs::CompleteEntrySort(c.order), c.completed);
        // Groups run from 0 to 27, so a completed order holds 28 numbers.
        EXPECT_EQ(CRSFuncs::EntrySortNumbers(c.completed).size(), 28);
    }
    // Blanks are trimmed and a part that is no number is skipped. The final "3" counts without a
    // closing ";", unlike the last part of a special-key text.
    EXPECT_EQ(CRSFuncs::EntrySortNumbers("14; 15;x;3"), (QList<int>{14, 15, 3}));
}

TEST(EntrySettingsTest, MissingEntryGroupsAreAppendedInOrderWithoutProfileMixedFields)
{
    QStringList names{"Traveler Name Rules", "Branch Rules"};
    CRSFuncs::AddMissingEntryGroups(names);
    // One fewer than the 28 numbered groups, because "Profile Mixed Fields", number 24, is not
    // appended.
    EXPECT_EQ(names.size(), 27);
    EXPECT_EQ(names.mid(0, 4), (QStringList{"Traveler Name Rules", "Branch Rules", "Branch PNR Entry Table",
                                            "Agent PNR Entry Table"}));
    EXPECT_FALSE(names.contains("Profile Mixed Fields"));
    EXPECT_EQ(names.last(), "Traveler Address Rules");
    EXPECT_EQ(CRSFuncs::EntryGroupName(24), "Profile Mixed Fields");
    EXPECT_EQ(CRSFuncs::EntryGroupName(28), QString());
}

TEST(EntrySettingsTest, SpecialKeysAreStoredAsCodePageCodesAndReadBackBothWays)
{
    // "§" and "¤" with a blank between them: two codes, none for the blank; "€" is 128 in the code page.
    EXPECT_EQ(CRSFuncs::SpecialKeysToStored(QStringLiteral("\u00A7 \u00A4")), "167;164;");
    EXPECT_EQ(CRSFuncs::SpecialKeysToStored(QStringLiteral("\u20AC+")), "128;43;");
    EXPECT_EQ(CRSFuncs::StoredToSpecialKeys("167;164;"), QStringLiteral("\u00A7\u00A4"));
    // Up to 245 a code is a code-page character; from 246 on a UTF-16 unit. A last part without ";" is ignored.
    EXPECT_EQ(CRSFuncs::StoredToSpecialKeys("128;300;43"), QStringLiteral("\u20AC\u012C"));
    // Eleven codes give ten buttons: 126, the tilde, gets none.
    EXPECT_EQ(CRSFuncs::SpecialKeyButtonTexts("43;45;47;59;60;62;91;93;123;125;126;"),
              (QStringList{"+", "-", "/", ";", "<", ">", "[", "]", "{", "}"}));
}

TEST(EntrySettingsTest, EachDeliveryChoiceIsReadBackFromTheColumnsItWrites)
{
    const QStringList systems{"Amadeus", "Apollo", "Galileo", "Teskar", "Worldspan", "Vivaru"};
    for (const QString &gds : systems) {
        const QList<CRSFuncs::DeliveryChoice> choices = CRSFuncs::DeliveryChoices(gds);
        for (int i = 0; i < choices.size(); ++i) {
            SCOPED_TRACE((gds + " " + choices.at(i).text).toStdString());
            // This holds only while no two choices of one system share the same pair of clipboard
            // and communication values. A new choice that repeats a pair could not be told from
            // the first.
            EXPECT_EQ(CRSFuncs::DeliveryChoiceIndex(gds, choices.at(i).useClipboard, choices.at(i).commType), i);
        }
    }
    EXPECT_EQ(CRSFuncs::DeliveryChoices("Worldspan").size(), 1);
    EXPECT_EQ(CRSFuncs::DeliveryChoices("Teskar").at(2).text, QStringLiteral("Use NQDLX 3.0\u00A0API"));
    EXPECT_EQ(CRSFuncs::DeliveryChoices("Apollo").at(1).text, "Use API");
    // A pair that none of the system's choices writes is answered with -1, not with a default
    // choice.
    EXPECT_EQ(CRSFuncs::DeliveryChoiceIndex("Worldspan", "F", 1), -1);
}

TEST(EntrySettingsTest, OnlyApolloAndGalileoKeepATerminalTimeout)
{
    struct Case
    {
        const char *gds;
        std::optional<int> shown;
        std::optional<int> stored;
    };
    // A timeout of 0 is a value and stays 0, apart from having none. 250 is cut to 100, and a
    // system that keeps no timeout stores nothing even when 20 is shown.
    const Case cases[] = {
        {"Galileo", 20, 20}, {"Apollo", 0, 0},           {"Apollo", 250, 100},
        {"Apollo", std::nullopt, std::nullopt}, {"Amadeus", 20, std::nullopt}, {"Teskar", 5, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gds);
        EXPECT_EQ(CRSFuncs::TimeoutToStore(c.gds, c.shown), c.stored);
    }
}
