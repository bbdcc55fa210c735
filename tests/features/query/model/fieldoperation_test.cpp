/*
 * Checks how operator captions translate to field operators and which captions each data kind
 * offers. The caption list passed in is part of the lookup, because one caption can stand for
 * different operators in different lists.
 */
#include "features/query/model/fieldoperation.h"

#include <gtest/gtest.h>

using namespace FieldOpBoxes;

TEST(FieldOperationTest, captions_map_to_operators_by_list)
{
    // "Is From" is plain equality for a range kind but foInRange for dkString8, so a caption must
    // be looked up with its own kind's list.
    EXPECT_EQ(CaptionToFieldOp("Is From", DataKindCaptions(dkRange)), foEqual);
    EXPECT_EQ(CaptionToFieldOp("Is From", DataKindCaptions(dkString8)), foInRange);
    EXPECT_EQ(CaptionToFieldOp("Is NOT From", DataKindCaptions(dkRange)), foNotEqual);
    EXPECT_EQ(CaptionToFieldOp("Is NOT From", DataKindCaptions(dkString8)), foNotInRange);
    EXPECT_EQ(CaptionToFieldOp("", DataKindCaptions(dkString)), foNoOp);
    EXPECT_EQ(CaptionToFieldOp("Nonsense", DataKindCaptions(dkString)), foNoOp);
    // With an empty list, every operator from foEqual to foNotInAny must survive the trip to its
    // caption and back.
    for (int op = foEqual; op <= foNotInAny; ++op)
        EXPECT_EQ(CaptionToFieldOp(FieldOpCaption(TFieldOperation(op)), {}), op);
}

TEST(FieldOperationTest, kinds_offer_their_lists)
{
    EXPECT_EQ(DataKindCaptions(dkLinkNo3),
              (QStringList{"Is Equal to Any", "Is NOT Equal to Any", "Is BLANK", "Is NOT BLANK"}));
    EXPECT_EQ(DataKindCaptions(dkRange2), (QStringList{"Is From", "Is BLANK"}));
    EXPECT_EQ(DataKindCaptions(dkString8).size(), 15);
    EXPECT_TRUE(DataKindCaptions(dkCustom).isEmpty());
    // Kinds without negative operators.
    for (TDataKind kind : {dkString2, dkNumber2, dkLinkNo2, dkRange2, dkLinkNo4, dkString7, dkLinkNo6}) {
        for (const QString &caption : DataKindCaptions(kind))
            EXPECT_FALSE(caption.contains("NOT")) << kind;
    }
}
