/*
 * Checks a combo box of filter operators whose captions depend on the kind of data. Setting an
 * operation picks a caption, and reading translates the current caption back for that kind, so
 * another operation may come out than went in. The summaries build a readable line from the same
 * choice.
 */
#include "features/query/ui/tfieldopbox.h"

#include <gtest/gtest.h>

TEST(TFieldOpBoxTest, operators_are_set_and_read_through_the_kind_list)
{
    struct Case
    {
        const char *name;
        TDataKind kind;
        TFieldOperation set;
        const char *caption;
        TFieldOperation read;
    };
    // A caption has no fixed meaning: "Is From" reads as foEqual for dkRange but as foInRange for
    // dkString8.
    const Case cases[] = {
        {"number box lacks contains", dkNumber, foContains, "", foNoOp},
        {"equal becomes equal to any", dkLinkNo3, foEqual, "Is Equal to Any", foInAny},
        {"not equal becomes not equal to any", dkLinkNo3, foNotEqual, "Is NOT Equal to Any", foNotInAny},
        {"range: is from is equal", dkRange, foEqual, "Is From", foEqual},
        {"range: is not from is not equal", dkRange, foNotEqual, "Is NOT From", foNotEqual},
        {"string8: in range", dkString8, foInRange, "Is From", foInRange},
        {"string8: equal", dkString8, foEqual, "Is Equal to", foEqual},
        {"string: blank", dkString, foIsBlank, "Is BLANK", foIsBlank},
    };
    TFieldOpBox box;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The kind goes first because it decides which operations the box can take.
        box.SetDataKind(c.kind);
        box.SetFieldOp(c.set);
        EXPECT_EQ(box.currentText(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box.GetFieldOp(), c.read);
    }
}

TEST(TFieldOpBoxTest, changing_the_kind_keeps_an_offered_caption)
{
    TFieldOpBox box;
    EXPECT_EQ(box.DataKind(), dkString);
    EXPECT_EQ(box.count(), 12);
    box.SetFieldOp(foContains);
    box.SetDataKind(dkString3);
    EXPECT_EQ(box.GetFieldOp(), foContains);
    box.SetDataKind(dkNumber);
    // dkNumber does not offer the caption for contains, so the selection is dropped, and no
    // selection reads as foNoOp.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.GetFieldOp(), foNoOp);

    box.addItem("Own");
    box.SetDataKind(dkCustom);
    EXPECT_EQ(box.itemText(box.count() - 1), "Own");
}

TEST(TFieldOpBoxTest, summaries_and_stored_length)
{
    TFieldOpBox box;
    box.SetInAnyOldLength(-5);
    EXPECT_EQ(box.InAnyOldLength(), 0);
    box.SetInAnyOldLength(40);
    EXPECT_EQ(box.InAnyOldLength(), 40);

    box.SetFieldOp(foNoOp);
    EXPECT_EQ(box.Summarize("Name", "Smith"), "Name  Smith");
    box.SetFieldOp(foStartsWith);
    EXPECT_EQ(box.Summarize("Name", "Smith"), "Name Starts With Smith");
    box.SetFieldOp(foIsNotBlank);
    EXPECT_EQ(box.Summarize("Name", "Smith"), "Name Is NOT BLANK");
    box.SetDataKind(dkRange);
    box.SetFieldOp(foEqual);
    EXPECT_EQ(box.SummarizeRange("Date", "1/1/21", "to", "2/1/21"), "Date Is From 1/1/21 to 2/1/21");
    EXPECT_EQ(box.SummarizeRangeFloat("Fare", 0, 0, false), "");
    // A 0 counts as an open end: 5 and 0 leave just the lower bound, and two zeros give no text.
    EXPECT_EQ(box.SummarizeRangeFloat("Fare", 5, 0, false), "Fare Greater than or Equal to 5");
    box.SetFieldOp(foNotEqual);
    // Negation turns the range round: not from an open start up to 7 means greater than 7.
    EXPECT_EQ(box.SummarizeRangeFloat("Fare", 0, 7, false), "Fare Greater than 7");
}
