/*
 * Checks three pieces of print settings code in memory, with no database or client connection. The
 * case conversion flags are read both through their own getters and through the static settings
 * list, so the two routes must agree. The print settings object is filled, reset and copied, and
 * the caption functions run over a table of kinds, languages and fee labels. The tests share no
 * state.
 */
#include "features/rescards/client/printlabels.h"
#include "features/settings/client/tautocaseconvert.h"
#include "features/settings/client/tresinvsettings.h"

#include <gtest/gtest.h>

#include <set>

TEST(TAutoCaseConvertTest, ANewObjectConvertsEveryFieldButTheTravelersDepartment)
{
    const TAutoCaseConvert flags;
    for (const auto &setting : TAutoCaseConvert::Settings()) {
        SCOPED_TRACE(setting.settingName);
        EXPECT_EQ(flags.value(setting), "T");
    }
    // Read through its own getter, because the loop above expects "T" from each listed setting.
    EXPECT_EQ(flags.PassDepartment(), "F");
}

TEST(TAutoCaseConvertTest, OnlyAnUpperCaseTStaysOn)
{
    TAutoCaseConvert flags;
    for (const QString text : {"t", "Yes", "", "Y"}) {
        SCOPED_TRACE(text.toStdString());
        // Switched on again in each round, so the "F" below must come from the second call and not
        // from the round before.
        flags.SetProfLastName("T");
        flags.SetProfLastName(text);
        EXPECT_EQ(flags.ProfLastName(), "F");
    }

    flags.SetAllFalse();
    flags.SetAddrCity("T");
    for (const auto &setting : TAutoCaseConvert::Settings()) {
        SCOPED_TRACE(setting.settingName);
        // AddrCity is number 2506. A setter that wrote under another number would turn on the
        // wrong entry here.
        EXPECT_EQ(flags.value(setting), setting.settingNo == 2506 ? "T" : "F");
    }
    EXPECT_EQ(flags.AddrCity(), "T");
}

TEST(TAutoCaseConvertTest, TheFifteenSettingsAreDistinctNumbersFrom2500To2514)
{
    std::set<int> numbers;
    for (const auto &setting : TAutoCaseConvert::Settings())
        numbers.insert(setting.settingNo);
    // The set drops duplicates, so 15 entries with 2500 lowest and 2514 highest leave no gap: 2514
    // - 2500 + 1 = 15.
    EXPECT_EQ(numbers.size(), 15u);
    EXPECT_EQ(*numbers.begin(), 2500);
    EXPECT_EQ(*numbers.rbegin(), 2514);
}

TEST(TResInvSettingsTest, ResetGivesThePrintDefaultsAndLoadSettingCopiesEverything)
{
    TResInvSettings used;
    // These values all differ from what Reset() gives, so a member it skipped would show below.
    used.Language = 3;
    used.FRemarks << "Window seat";
    used.FAgentRemarks << "Call back";
    used.PrintAirLineItem = true;
    used.ShowVendorCurr = false;

    used.Reset();
    EXPECT_EQ(used.Language, 1);
    EXPECT_TRUE(used.FRemarks.isEmpty());
    EXPECT_TRUE(used.FAgentRemarks.isEmpty());
    EXPECT_FALSE(used.PrintAirLineItem);
    EXPECT_TRUE(used.ShowVendorCurr);
    EXPECT_TRUE(used.PreviewBeforePrint);
    EXPECT_TRUE(used.PrintSFLineItem);

    TResInvSettings source;
    source.Reset();
    source.FClientRemarks << "Bon voyage";
    TResInvSettings target;
    target.Language = 2;
    target.FRemarks << "stale";
    target.LoadSetting(source);
    EXPECT_EQ(target, source);
    source.FClientRemarks << "later";
    EXPECT_EQ(target.FClientRemarks, QStringList{"Bon voyage"}) << "each object keeps its own lists";
}

TEST(PrintLabelsTest, CaptionsPerKindAndLanguage)
{
    using namespace PrintLabels;
    struct Case
    {
        const char *name;
        QString actual;
        QString expected;
    };
    // For kind 9 the standard "Agency Fee" is translated, while a label such as "Frais Maison"
    // comes back as given. Language 2 gives French and 3 Spanish, and an unknown kind gives an
    // empty text.
    const Case cases[] = {
        {"cruise heading in Spanish", ReservationKindHeading(4, 3, {}), "Reservación de Crucero"},
        {"agency fee heading in French", ReservationKindHeading(9, 2, "Agency Fee"), "Frais de transaction"},
        {"agency fee name in Spanish", ReservationKindName(9, 3, "Agency Fee"), "Cargo de la Agencia"},
        {"agency's own fee label", ReservationKindHeading(9, 2, "Frais Maison"), "Frais Maison"},
        {"unknown kind", ReservationKindHeading(11, 1, {}), ""},
        {"tour name in French", ReservationKindName(5, 2, {}), "Forfait"},
        {"miscellaneous in Spanish", ReservationKindLabel(10, 3), "Miscelaneos"},
        {"fixed service fee label", ReservationKindLabel(9, 3), "Cargo por Servicio"},
        {"air segment in French", SegmentKindLabel(1, 2), "Vol"},
        {"rail segment in Spanish", SegmentKindLabel(6, 3), "Tren"},
        {"hotel has no segment label", SegmentKindLabel(2, 1), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}
