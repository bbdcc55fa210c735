/*
 * Checks that TKSDataSetList finds the datasets nested below a root and can silence and restore
 * all of them together. The fixture links three cursors into a res card, its reservations and
 * their travelers, and puts one observer on all three. The tests then lock the tree, move and edit
 * inside it, and look at the notifications, the flags and the rows after the restore. A lock must
 * be restored before it is set again, and DataSetControlLock does the restore at the end of its
 * scope.
 */
#include "features/rescards/client/tksdatasetlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetobserver.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

/// Counts the notifications a bound control would repaint for.
class CountingObserver : public DataSetObserver
{
public:
    void dataChanged(DataSet &) override { ++calls; }
    int calls = 0;
};

/// A res card with reservations, each with travelers: three cursors, two nested levels.
class DataSetListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The nested definitions must be complete before createDataSet, because the two inner
        // cursors are linked to fields made from them.
        FieldDefs defs;
        defs.add("RESCARDNO", ftLargeint);
        FieldDefs &reservations = *defs.add("qResvtn", ftDataSet).childDefs;
        reservations.add("RESERVATIONNO", ftLargeint);
        reservations.add("qResvtnPass", ftDataSet).childDefs->add("PASSNO", ftLargeint);
        rescard.setFieldDefs(defs);
        rescard.createDataSet();
        rescard.append();
        rescard.fieldByName("RESCARDNO").setAsLargeInt(1);
        rescard.post();
        resvtn.setDataSetField(&rescard.fieldByName("qResvtn"));
        pass.setDataSetField(&resvtn.fieldByName("qResvtnPass"));
        // Each reservation is posted before its travelers are added, since pass works on the
        // current row of resvtn. The numbers show their parent: reservation 20 has the travelers
        // 21 and 22.
        for (qint64 number : {10, 20, 30}) {
            resvtn.append();
            resvtn.fieldByName("RESERVATIONNO").setAsLargeInt(number);
            resvtn.post();
            for (qint64 passenger : {1, 2}) {
                pass.append();
                pass.fieldByName("PASSNO").setAsLargeInt(number + passenger);
                pass.post();
            }
        }
        // Added last, so building the rows is not counted.
        for (DataSet *dataSet : {&rescard, &resvtn, &pass})
            dataSet->addObserver(&observer);
    }

    void TearDown() override
    {
        // The observer is declared after the datasets and so is destroyed before them. Without
        // this they would be left holding a pointer to a dead object.
        for (DataSet *dataSet : {&rescard, &resvtn, &pass})
            dataSet->removeObserver(&observer);
    }

    DataSet rescard;
    DataSet resvtn;
    DataSet pass;
    CountingObserver observer;
};

TEST_F(DataSetListTest, builds_one_node_per_nested_cursor_and_none_below_a_flat_dataset)
{
    // The root is not a node of its own; the list's first item is already the reservations.
    // Comparing addresses shows that it holds the cursors linked by the fixture and not new ones.
    TKSDataSetList list(rescard);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(&list.Items(0).dataSet(), &resvtn);
    ASSERT_EQ(list.Items(0).Count(), 1);
    EXPECT_EQ(&list.Items(0).Items(0).dataSet(), &pass);
    EXPECT_EQ(list.Items(0).Items(0).Count(), 0);
}

TEST_F(DataSetListTest, lock_silences_the_whole_tree_and_the_restore_returns_to_the_rows_when_asked)
{
    struct Case
    {
        bool bookmarks;
        qint64 reservationAfter;
        qint64 passengerAfter;
    };
    // Both cases start on reservation 20, traveler 22, and move to 30 and 31 under the lock. With
    // bookmarks the restore goes back to 20 and 22. Traveler 22 exists only under reservation 20,
    // so the outer cursor has to be back before the inner one can find its row.
    for (const Case &c : {Case{true, 20, 22}, Case{false, 30, 31}}) {
        SCOPED_TRACE(c.bookmarks);
        resvtn.first();
        resvtn.next();
        pass.last();
        TKSDataSetList list(rescard);
        list.CacheAndDisableControls(c.bookmarks);
        EXPECT_TRUE(rescard.controlsDisabled());
        EXPECT_TRUE(resvtn.controlsDisabled());
        EXPECT_TRUE(pass.controlsDisabled());
        // Cleared after the lock, so that only what happens while it is held is counted.
        observer.calls = 0;
        resvtn.last();
        pass.first();
        // An edit must stay as silent as a move of the cursor.
        resvtn.edit();
        resvtn.post();
        EXPECT_EQ(observer.calls, 0);

        list.RestoreControls();
        EXPECT_FALSE(rescard.controlsDisabled());
        EXPECT_FALSE(resvtn.controlsDisabled());
        EXPECT_FALSE(pass.controlsDisabled());
        EXPECT_EQ(resvtn.fieldByName("RESERVATIONNO").asLargeInt(), c.reservationAfter);
        EXPECT_EQ(pass.fieldByName("PASSNO").asLargeInt(), c.passengerAfter);
    }
}

TEST_F(DataSetListTest, a_second_lock_raises_and_a_lock_after_a_restore_works)
{
    TKSDataSetList list(rescard);
    list.RestoreControls(); // never locked: nothing changes
    EXPECT_FALSE(rescard.controlsDisabled());
    list.CacheAndDisableControls(false);
    try {
        list.CacheAndDisableControls(false);
        FAIL() << "a locked node was locked again";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Lock already set.  Please restore controls first."));
    }
    // The refused second lock leaves the first in place, and a single restore is enough to release
    // it.
    list.RestoreControls();
    EXPECT_FALSE(resvtn.controlsDisabled());
    list.CacheAndDisableControls(true);
    EXPECT_TRUE(list.LockSet());
    list.RestoreControls();
    EXPECT_FALSE(pass.controlsDisabled());
}

TEST_F(DataSetListTest, controls_disabled_by_another_caller_stay_disabled)
{
    // Stands for a caller that disabled one dataset before the lock. The lock may give back only
    // its own hold, so resvtn stays disabled until the matching enableControls while the other two
    // come back.
    resvtn.disableControls();
    {
        // The inner block ends the lock's life, and its destructor restores the controls before
        // the checks that follow.
        DataSetControlLock lock(rescard, true);
        EXPECT_TRUE(rescard.controlsDisabled());
    }
    EXPECT_FALSE(rescard.controlsDisabled());
    EXPECT_TRUE(resvtn.controlsDisabled());
    EXPECT_FALSE(pass.controlsDisabled());
    resvtn.enableControls();
    EXPECT_FALSE(resvtn.controlsDisabled());
}

} // namespace
