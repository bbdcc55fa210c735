/*
 * Checks how stored edition numbers turn into TPrivateLabelID values and captions, which editions
 * belong to two sets, and how the nested set-up lists behave. GetPrivateLabelID maps a number
 * first, and its result then selects the caption; numbers without an edition end at privUnknown.
 * The set-up lists are separate from that path: a setup list holds category lists, which in turn
 * hold codes with an optional merge ID.
 */
#include "features/reference/client/tprivatelabelid.h"

#include "common/failureof.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

using P = TPrivateLabelID;

TEST(TPrivateLabelIDTest, StoredNumbersMapByTheNumberTableNotByOrdinal)
{
    const struct
    {
        int number;
        P edition;
        const char *caption;
    } editions[] = {
        {1, P::privVELOR, "VELOR"},        {6, P::privHarloxTavrel, "Tavrel"}, {2, P::privZYR, "Cindral"},
        {15, P::privPelk, "Pell Wick"},    {16, P::privDovr, "DOVR"},          {17, P::privQorta, "Qorta"},
        {18, P::privLumerra, "Lumerra"},   {4, P::privQuillon, "Orbanet Group"}, {23, P::privOskelXib, "Xib"},
        {24, P::privCorvane, "Corvane"},
    };
    for (const auto &e : editions) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(GetPrivateLabelID(e.number), e.edition);
        EXPECT_EQ(PrivateLabelCaptions(e.edition), QString::fromLatin1(e.caption));
    }

    // Gaps between the edition numbers, values past 24 and negatives; -24 shows that the sign
    // isn't dropped, as 24 is an edition.
    const int noEdition[] = {0, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 25, 100, -1, -24};
    for (int number : noEdition) {
        SCOPED_TRACE(number);
        EXPECT_EQ(GetPrivateLabelID(number), P::privUnknown);
        EXPECT_EQ(PrivateLabelCaptions(GetPrivateLabelID(number)), QStringLiteral("Unknown"));
    }
}

TEST(TPrivateLabelIDTest, EveryEditionBelongsToItsSets)
{
    const struct
    {
        P edition;
        bool segmentation;
        bool standardMarketing;
    } editions[] = {
        {P::privUnknown, false, true}, {P::privVELOR, false, true},  {P::privHarloxTavrel, true, false},
        {P::privZYR, false, false},    {P::privPelk, false, false},  {P::privDovr, true, false},
        {P::privQorta, true, false},   {P::privLumerra, true, false}, {P::privQuillon, false, false},
        {P::privOskelXib, false, false}, {P::privCorvane, true, true},
    };
    // Stops the build when an edition is added without a row here, so its set membership has to be
    // decided.
    static_assert(std::size(editions) == std::size_t(PrivateLabelCount));
    for (const auto &e : editions) {
        SCOPED_TRACE(PrivateLabelCaptions(e.edition).toStdString());
        EXPECT_EQ(InSegmentationEditions(e.edition), e.segmentation);
        EXPECT_EQ(InStandardMarketingEditions(e.edition), e.standardMarketing);
    }
}

TEST(TPrivateLabelIDTest, SetupListsKeepTheOrderAddedAndRefuseIndexesOutsideThem)
{
    TPrivateLabelSetupList setup;
    EXPECT_EQ(setup.AddMarketingCat(QStringLiteral("Interests")), 0);
    auto extra = std::make_unique<TPrivateLabelMCatSetupList>(QStringLiteral("Lifestyle"));
    EXPECT_EQ(extra->AddCodeAndMergeID(QStringLiteral("Golf"), QStringLiteral("G01")), 0);
    // AddCode takes no merge ID, so item 1 reads back with an empty one.
    EXPECT_EQ(extra->AddCode(QStringLiteral("Cruise")), 1);
    // Ownership passes to setup here and extra must not be used afterwards, so the category is
    // read back through GetItem.
    EXPECT_EQ(setup.Add(std::move(extra)), 1);

    const TPrivateLabelMCatSetupList &lifestyle = setup.GetItem(1);
    EXPECT_EQ(setup.GetItem(0).CategoryName, QStringLiteral("Interests"));
    EXPECT_EQ(lifestyle.CategoryName, QStringLiteral("Lifestyle"));
    EXPECT_EQ(lifestyle.GetItem(0).MergeID, QStringLiteral("G01"));
    EXPECT_EQ(lifestyle.GetItem(1).CodeValue, QStringLiteral("Cruise"));
    EXPECT_TRUE(lifestyle.GetItem(1).MergeID.isEmpty());

    // Two items occupy 0 and 1, so 2 is the first index past the end; the message carries the
    // refused index.
    EXPECT_EQ(failureOf<Exception>([&] { setup.GetItem(2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(failureOf<Exception>([&] { lifestyle.GetItem(-1); }), QStringLiteral("List index out of bounds (-1)"));
}
