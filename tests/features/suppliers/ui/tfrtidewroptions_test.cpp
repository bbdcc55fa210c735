/*
 * Drives a TfrTidewrOptions frame through its tree widgets and check boxes and compares the ticks
 * on screen with the selection the frame returns from Trees(). The fixture loads the same seeded
 * trees into a shown frame before a test runs, so the row numbers in the tests are positions in
 * seededTrees(). One test ticks by hand and moves a traveler, the other works through the
 * select-all box.
 */
#include "features/suppliers/ui/tfrtidewroptions.h"

#include <QCheckBox>
#include <QDir>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A leaf: unticked, with the last initialiser, the child list, left empty.
TidewireSelectionNode line(const char *text)
{
    return {QLatin1String(text), false, {}, {}, {}};
}

TidewireSelectionNode group(const char *text, QList<TidewireSelectionNode> lines)
{
    return {QLatin1String(text), false, {}, {}, std::move(lines)};
}

TidewireSelectionTrees seededTrees()
{
    TidewireSelectionTrees trees;
    trees.Profile = {group("Phone", {line("Home 555-0101"), line("Work 555-0102")}),
                     group("Bill To Address", {line("12 Pier Rd Palm Bay FL 32905 USA")}),
                     group("Frequent Flyer", {line("AA 11223"), line("DL 44556"), line("UA 77889")})};
    trees.Passengers = {group("Hale, Ada", {group("Age 34 (05/12/1990)", {}), group("Passport", {line("P123 US")})}),
                        group("Hale, Ben", {group("Frequent Flyer", {line("AA 99")})}), group("Hale, Cy", {})};
    trees.Branch = {line("Phone 555-0199"), line("FAX 555-0198")};
    trees.Rescard = {line("Group Blue Sky"), line("Region West")};
    trees.Reservation = {line("PROMOID SPRING25")};
    return trees;
}

// Finds nodes by position, so after a traveler has moved the same index means another person. With
// child left at -1 the top-level node itself comes back; otherwise `top` must exist, because the
// node is dereferenced.
QTreeWidgetItem *item(QTreeWidget *tree, int top, int child = -1)
{
    QTreeWidgetItem *node = tree->topLevelItem(top);
    return child < 0 ? node : node->child(child);
}

// A partially checked node counts as not ticked.
bool ticked(QTreeWidgetItem *node)
{
    return node->checkState(0) == Qt::Checked;
}

} // namespace

class TfrTidewrOptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.resize(900, 420);
        m_frame.SetTrees(seededTrees());
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    }

    TfrTidewrOptions m_frame;
};

TEST_F(TfrTidewrOptionsTest, TicksFollowTheGroupRulesAndTravelersMoveByDragging)
{
    item(m_frame.tvProfile, 0, 0)->setCheckState(0, Qt::Checked);
    item(m_frame.tvProfile, 0, 1)->setCheckState(0, Qt::Checked);
    // Phone holds one choice: ticking Work 555-0102 clears Home 555-0101, and the group's own tick
    // stays on with its line.
    EXPECT_FALSE(ticked(item(m_frame.tvProfile, 0, 0)));
    EXPECT_TRUE(ticked(item(m_frame.tvProfile, 0, 1)));
    EXPECT_TRUE(ticked(item(m_frame.tvProfile, 0)));
    item(m_frame.tvProfile, 2, 0)->setCheckState(0, Qt::Checked);
    item(m_frame.tvProfile, 2, 2)->setCheckState(0, Qt::Checked);
    // Frequent Flyer lines of different airlines, here AA and UA, may be ticked side by side.
    EXPECT_TRUE(ticked(item(m_frame.tvProfile, 2, 0)));
    EXPECT_TRUE(ticked(item(m_frame.tvProfile, 2, 2)));

    item(m_frame.tvPassengers, 0)->setCheckState(0, Qt::Checked);
    // A traveler's tick reaches down two levels: to Passport and to the line P123 US under it.
    EXPECT_TRUE(ticked(item(m_frame.tvPassengers, 0, 1)));
    EXPECT_TRUE(ticked(item(m_frame.tvPassengers, 0, 1)->child(0)));
    // Row 1 is Hale, Ben; with -1 as the target he ends up last, behind Hale, Cy.
    m_frame.DropTraveler(1, -1);
    QStringList order;
    for (int i = 0; i < m_frame.tvPassengers->topLevelItemCount(); ++i)
        order << item(m_frame.tvPassengers, i)->text(0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Hale, Ada"), QStringLiteral("Hale, Cy"), QStringLiteral("Hale, Ben")}));
    EXPECT_TRUE(m_frame.Trees().Passengers.front().Checked);

    // QPixmap::save does not create folders, so the path has to exist first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(m_frame.grab().save(QStringLiteral(KV_SHOTS_DIR "/tfrtidewroptions.png")));
}

TEST_F(TfrTidewrOptionsTest, SelectAllOptionsTicksAndClearsAllFiveTrees)
{
    m_frame.ckSelectAll->click();
    for (QCheckBox *box : {m_frame.ckSelectProf, m_frame.ckSelectPass, m_frame.ckSelectBranch, m_frame.ckSelectRescard,
                           m_frame.ckSelectReservation})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(ticked(item(m_frame.tvProfile, 2, 0)));
    // Select-all ticks the AA line and leaves DL alone, although several airlines can be ticked by
    // hand.
    EXPECT_FALSE(ticked(item(m_frame.tvProfile, 2, 1)));
    EXPECT_TRUE(ticked(item(m_frame.tvReservation, 0)));
    m_frame.ckSelectAll->click();
    const TidewireSelectionTrees &trees = m_frame.Trees();
    for (const QList<TidewireSelectionNode> *tree :
         {&trees.Profile, &trees.Passengers, &trees.Branch, &trees.Rescard, &trees.Reservation}) {
        for (const TidewireSelectionNode &node : *tree) {
            EXPECT_FALSE(node.Checked) << node.Text.toStdString();
            for (const TidewireSelectionNode &child : node.Children)
                EXPECT_FALSE(child.Checked) << child.Text.toStdString();
        }
    }
    // The loop above reads the returned selection; this reads the widget, so both sides are seen
    // to be cleared.
    EXPECT_FALSE(ticked(item(m_frame.tvBranch, 1)));
}
