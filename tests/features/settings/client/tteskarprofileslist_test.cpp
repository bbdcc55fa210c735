/*
 * Checks how a profile list is read from text and written back. Entries are separated by
 * semicolons and hold a code and two flags, Y or N; each is parsed in turn, and the first bad one
 * raises an error.
 */
#include "features/settings/client/tteskarprofileslist.h"

#include "common/failureof.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

TEST(TTeskarProfilesListTest, BlankPartsAreSkippedAndTheTextRoundTrips)
{
    TTeskarProfilesList list;
    list.LoadItemsFromString("ABC1,Y,Y; ;XYZ9,N,Y");

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0), (TTeskarProfilesItem{"ABC1", true, true}));
    EXPECT_EQ(list.GetItem(1), (TTeskarProfilesItem{"XYZ9", false, true}));
    // The blank part between the semicolons is not written back.
    EXPECT_EQ(list.GetItemsAsString(), "ABC1,Y,Y;XYZ9,N,Y");
}

TEST(TTeskarProfilesListTest, MalformedEntriesAreRefused)
{
    struct Case
    {
        const char *text;
        const char *error;
    };
    // Flags must be capitals, and a trailing comma makes a fourth part. The last case has a valid
    // shape, so it gets the error for the blank code.
    const Case cases[] = {
        {"ABC1,Y,y", "Item not in valid format."},
        {"ABC1,YY", "Item not in valid format."},
        {"ABC1", "Item not in valid format."},
        {"ABC1,Y,N,", "Item not in valid format."},
        {" ,Y,Y", "PCC cannot be blank"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(failureOf<Exception>([&] { TTeskarProfilesItem::LoadItemFromString(c.text); }), c.error);
    }
}

TEST(TTeskarProfilesListTest, ABadEntryKeepsTheEntriesReadBeforeIt)
{
    TTeskarProfilesList list;
    EXPECT_EQ(failureOf<Exception>([&] { list.LoadItemsFromString("ABC1,Y,N;BAD;XYZ9,N,Y"); }),
              "Item not in valid format.");
    // ABC1 was added before BAD failed; XYZ9 was never reached.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).FPCC, "ABC1");
}
