#include "features/suppliers/client/tidewireselectionrules.h"

#include <QStringList>

#include <gmock/gmock.h>

using namespace TidewireSelectionRules;

namespace {

TidewireSelectionNode line(const char *text)
{
    return {QLatin1String(text), false, {}, {}, {}};
}

TidewireSelectionNode group(const char *text, QList<TidewireSelectionNode> lines)
{
    return {QLatin1String(text), false, {}, {}, std::move(lines)};
}

/// The ticks of a two-level tree as "G" / "g" for a group and "x" / "." for its lines.
QString ticks(const QList<TidewireSelectionNode> &tree)
{
    QString result;
    for (const TidewireSelectionNode &node : tree) {
        result += node.Checked ? u'G' : u'g';
        for (const TidewireSelectionNode &child : node.Children)
            result += child.Checked ? u'x' : u'.';
        result += u' ';
    }
    return result.trimmed();
}

QList<TidewireSelectionNode> profileTree()
{
    return {group("Phone", {line("Home 1"), line("Work 2"), line("Cell 3")}),
            group("Frequent Flyer", {line("AA 1"), line("DL 2"), line("UA 3")}),
            group("E-mail", {line("a@b.example")})};
}

QList<TidewireSelectionNode> travelerTree()
{
    return {group("Ada", {group("Phone", {line("Home"), line("Work")}), group("Frequent Flyer", {line("AA"), line("DL")})}),
            group("Ben", {group("Passport", {line("P1")})}), group("Cy", {}), group("Di", {})};
}

} // namespace

TEST(TidewireSelectionRules, SingleSelectGroupsKeepOneTickAndCardProgramsMany)
{
    struct Step
    {
        int group;
        int item;
        bool checked;
        const char *expected;
    };
    // Each table runs on a fresh tree, step by step.
    const std::vector<std::vector<Step>> tables = {
        {{0, 0, true, "Gx.. g... g."}, {0, 1, true, "G.x. g... g."}, {0, 1, false, "g... g... g."}},
        {{1, 0, true, "g... Gx.. g."}, {1, 2, true, "g... Gx.x g."}, {1, 0, false, "g... G..x g."},
         {1, 2, false, "g... g... g."}},
        {{2, -1, true, "g... g... Gx"}, {0, -1, true, "G... g... Gx"}, {2, -1, false, "G... g... g."}},
        {{1, 0, true, "g... Gx.. g."}, {1, 1, true, "g... Gxx. g."}, {1, -1, false, "g... g... g."}},
    };
    for (const auto &steps : tables) {
        QList<TidewireSelectionNode> tree = profileTree();
        for (const Step &step : steps) {
            SetProfileCheck(tree, step.group, step.item, step.checked);
            EXPECT_EQ(ticks(tree), QLatin1String(step.expected)) << step.group << "/" << step.item;
        }
    }
}

TEST(TidewireSelectionRules, ATickedTravelerTicksTheFirstLineOfEachGroup)
{
    QList<TidewireSelectionNode> tree = travelerTree();
    SetTravelerCheck(tree, 0, -1, -1, true);
    EXPECT_EQ(ticks(tree[0].Children), QStringLiteral("Gx. Gx."));
    SetTravelerCheck(tree, 0, 0, 1, true);
    SetTravelerCheck(tree, 0, 1, 1, true);
    EXPECT_EQ(ticks(tree[0].Children), QStringLiteral("G.x Gxx"));
    SetTravelerCheck(tree, 0, 0, 1, false);
    EXPECT_EQ(ticks(tree[0].Children), QStringLiteral("g.. Gxx"));
    EXPECT_TRUE(tree[0].Checked);
    SetTravelerCheck(tree, 0, -1, -1, false);
    EXPECT_EQ(ticks(tree[0].Children), QStringLiteral("g.. g.."));
}

TEST(TidewireSelectionRules, SelectAllOptionsTicksAndClearsEveryTree)
{
    TidewireSelectionTrees trees;
    trees.Profile = profileTree();
    trees.Passengers = travelerTree();
    trees.Branch = {line("Phone 1"), line("FAX 2")};
    trees.Rescard = {line("Group A")};
    trees.Reservation = {line("PROMOID X")};
    SelectAllOptions(trees, true);
    EXPECT_EQ(ticks(trees.Profile), QStringLiteral("Gx.. Gx.. Gx"));
    EXPECT_EQ(ticks(trees.Passengers), QStringLiteral("Gxx Gx G G"));
    EXPECT_EQ(ticks(trees.Passengers[0].Children), QStringLiteral("Gx. Gx."));
    EXPECT_EQ(ticks(trees.Branch) + ticks(trees.Rescard) + ticks(trees.Reservation), QStringLiteral("G GGG"));
    SelectAllOptions(trees, false);
    EXPECT_EQ(ticks(trees.Profile), QStringLiteral("g... g... g."));
    EXPECT_EQ(ticks(trees.Passengers[0].Children), QStringLiteral("g.. g.."));
    EXPECT_EQ(ticks(trees.Passengers) + ticks(trees.Branch) + ticks(trees.Rescard) + ticks(trees.Reservation),
              QStringLiteral("g.. g. g gg ggg"));
}

TEST(TidewireSelectionRules, TravelersAreReorderedByDragging)
{
    struct Case
    {
        int traveler;
        int onto;
        bool moved;
        const char *order;
    };
    const Case cases[] = {{1, -1, true, "Ada Cy Di Ben"}, {2, 1, true, "Ada Cy Ben Di"}, {1, 3, true, "Ada Cy Ben Di"},
                          {0, -1, false, "Ada Ben Cy Di"}, {2, 0, false, "Ada Ben Cy Di"},
                          {3, -1, false, "Ada Ben Cy Di"}};
    for (const Case &c : cases) {
        QList<TidewireSelectionNode> tree = travelerTree();
        EXPECT_EQ(MoveTraveler(tree, c.traveler, c.onto), c.moved) << c.traveler << "->" << c.onto;
        QStringList names;
        for (const TidewireSelectionNode &node : tree)
            names << node.Text;
        EXPECT_EQ(names.join(u' '), QLatin1String(c.order)) << c.traveler << "->" << c.onto;
    }
}
