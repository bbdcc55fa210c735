/*
 * Checks the limits and defaults of a single category, then the lookups by number and by name in a
 * list of categories. The list is filled with the derived category type and searched through its
 * base class.
 */
#include "features/query/model/tmorefieldscat.h"

#include <gtest/gtest.h>

namespace {

TEST(TMoreFieldsCat, starts_unlimited_of_type_none_and_clamps_what_it_is_given)
{
    TMoreFieldsCat cat(3);
    EXPECT_EQ(cat.CategoryNo(), 3);
    EXPECT_EQ(cat.FormatType(), 1);
    EXPECT_EQ(cat.MaxLength(), 80);
    EXPECT_TRUE(cat.CategoryName().isEmpty());
    EXPECT_FALSE(cat.IsActive());
    EXPECT_EQ(cat.Access(), TSecAccessTypes());

    // Each number goes to both setters. Lengths outside 1 to 80 become 80; of the format types
    // listed, 1, 2 and 4 are kept and the rest become 1. So 12 is a valid length but falls back to
    // type 1.
    const struct
    {
        int given;
        int maxLength;
        int formatType;
    } cases[] = {{0, 80, 1}, {-4, 80, 1}, {81, 80, 1}, {80, 80, 1}, {1, 1, 1},
                 {12, 12, 1}, {2, 2, 2}, {4, 4, 4}, {5, 5, 1}, {7, 7, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        TMoreFieldsCat clamped(1);
        clamped.SetMaxLength(c.given);
        clamped.SetFormatType(c.given);
        EXPECT_EQ(clamped.MaxLength(), c.maxLength);
        EXPECT_EQ(clamped.FormatType(), c.formatType);
    }

    // Trimming comes before the cut to 20 characters. Cutting first would spend three of them on
    // the leading blanks and leave "Frequent flyer pr".
    cat.SetCategoryName(QStringLiteral("   Frequent flyer programme  "));
    EXPECT_EQ(cat.CategoryName(), QStringLiteral("Frequent flyer progr"));
}

TEST(TMoreFieldsCats, finds_the_first_category_of_a_number_or_a_name_in_list_order)
{
    TRescardMoreFieldsCats cats;
    // Add takes over the object and returns a plain pointer, kept here to compare identities. Two
    // categories share number 2, so the lookup by number must return the earlier one.
    TRescardMoreFieldCat *first = cats.Add(std::make_unique<TRescardMoreFieldCat>(2));
    first->SetCategoryName(QStringLiteral("Seat"));
    first->SetUDIDLink(17);
    TRescardMoreFieldCat *second = cats.Add(std::make_unique<TRescardMoreFieldCat>(2));
    second->SetCategoryName(QStringLiteral("Meal"));
    cats.Add(std::make_unique<TRescardMoreFieldCat>(1))->SetCategoryName(QStringLiteral("Café"));

    const TMoreFieldsCats &asBase = cats;
    EXPECT_EQ(asBase.Count(), 3);
    EXPECT_EQ(asBase.GetMoreFieldCatByCategoryNo(2), first);
    EXPECT_EQ(cats.GetItems(0)->UDIDLink(), 17);
    EXPECT_EQ(asBase.GetMoreFieldCatByCategoryNo(9), nullptr);
    EXPECT_EQ(asBase.GetMoreFieldCatByCategoryName(QStringLiteral("MEAL")), second);
    // Only a to z are compared without case.
    EXPECT_EQ(asBase.GetMoreFieldCatByCategoryName(QStringLiteral("CAFÉ")), nullptr);
    // The letters c, a and f differ in case only and é is the same character in both, so this one
    // matches.
    EXPECT_EQ(asBase.GetMoreFieldCatByCategoryName(QStringLiteral("cAFé")), cats.GetItems(2));
}

} // namespace
