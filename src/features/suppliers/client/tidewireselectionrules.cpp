#include "features/suppliers/client/tidewireselectionrules.h"


#include <QStringList>

#include <algorithm>
#include <iterator>

namespace TidewireSelectionRules {

namespace {

bool valid(const QList<TidewireSelectionNode> &nodes, int at)
{
    return at >= 0 && at < nodes.size();
}

bool anyChecked(const QList<TidewireSelectionNode> &nodes)
{
    return std::any_of(nodes.begin(), nodes.end(), [](const TidewireSelectionNode &node) { return node.Checked; });
}

// A group with its lines; `line` -1 is the group itself. These follow the profile tree's rules,
// which a traveler's groups share.
void setGroup(TidewireSelectionNode &group, bool checked);

void setLine(TidewireSelectionNode &group, int line, bool checked)
{
    TidewireSelectionNode &item = group.Children[line];
    if (item.Checked == checked)
        return;
    item.Checked = checked;
    const bool multi = IsMultiSelectGroup(group.Text);
    if (checked) {
        group.Checked = true;
        if (!multi) {
            for (int i = 0; i < group.Children.size(); ++i) {
                if (i != line)
                    group.Children[i].Checked = false;
            }
        }
    } else if (!multi || !anyChecked(group.Children)) {
        setGroup(group, false);
    }
}

void setGroup(TidewireSelectionNode &group, bool checked)
{
    if (group.Checked == checked)
        return;
    group.Checked = checked;
    if (!checked) {
        for (int i = 0; i < group.Children.size(); ++i)
            setLine(group, i, false);
    }
}

} // namespace

bool IsMultiSelectGroup(const QString &Text)
{
    static const char *const groups[] = {"Frequent Flyer", "Hotel Program", "Car Program",
                                         "Cruise Program", "Other Cards",   "Discount Card"};
    return std::any_of(std::begin(groups), std::end(groups),
                       [&](const char *group) { return Text == QLatin1String(group); });
}

void SetProfileCheck(QList<TidewireSelectionNode> &Tree, int Group, int Item, bool Checked)
{
    if (!valid(Tree, Group))
        return;
    TidewireSelectionNode &group = Tree[Group];
    if (Item >= 0) {
        if (valid(group.Children, Item))
            setLine(group, Item, Checked);
        return;
    }
    const bool wasChecked = group.Checked;
    setGroup(group, Checked);
    if (Checked && !wasChecked && group.Children.size() == 1)
        setLine(group, 0, true);
}

void SetTravelerCheck(QList<TidewireSelectionNode> &Tree, int Traveler, int Category, int Item, bool Checked)
{
    if (!valid(Tree, Traveler))
        return;
    TidewireSelectionNode &traveler = Tree[Traveler];
    if (Category < 0) {
        if (traveler.Checked == Checked)
            return;
        traveler.Checked = Checked;
        for (int i = 0; i < traveler.Children.size(); ++i)
            SetTravelerCheck(Tree, Traveler, i, -1, Checked);
        return;
    }
    if (!valid(traveler.Children, Category))
        return;
    TidewireSelectionNode &group = traveler.Children[Category];
    if (Item >= 0) {
        if (valid(group.Children, Item))
            setLine(group, Item, Checked);
        return;
    }
    const bool wasChecked = group.Checked;
    setGroup(group, Checked);
    if (Checked && !wasChecked && !group.Children.isEmpty())
        setLine(group, 0, true);
}

void SelectAllProfile(QList<TidewireSelectionNode> &Tree, bool Checked)
{
    for (int g = 0; g < Tree.size(); ++g) {
        if (Checked && !Tree[g].Children.isEmpty())
            SetProfileCheck(Tree, g, 0, true);
        else if (Checked)
            SetProfileCheck(Tree, g, -1, true);
        else
            SetProfileCheck(Tree, g, -1, false);
    }
}

void SelectAllTravelers(QList<TidewireSelectionNode> &Tree, bool Checked)
{
    for (int t = 0; t < Tree.size(); ++t) {
        SetTravelerCheck(Tree, t, -1, -1, Checked);
        if (!Checked)
            continue;
        for (int c = 0; c < Tree[t].Children.size(); ++c) {
            if (!Tree[t].Children[c].Children.isEmpty())
                SetTravelerCheck(Tree, t, c, 0, true);
        }
    }
}

void SelectAllLines(QList<TidewireSelectionNode> &Tree, bool Checked)
{
    for (TidewireSelectionNode &node : Tree)
        node.Checked = Checked;
}

void SelectAllOptions(TidewireSelectionTrees &Trees, bool Checked)
{
    SelectAllProfile(Trees.Profile, Checked);
    SelectAllTravelers(Trees.Passengers, Checked);
    SelectAllLines(Trees.Branch, Checked);
    SelectAllLines(Trees.Rescard, Checked);
    SelectAllLines(Trees.Reservation, Checked);
}

bool MoveTraveler(QList<TidewireSelectionNode> &Tree, int Traveler, int OnTraveler)
{
    if (!valid(Tree, Traveler) || Traveler == 0)
        return false;
    if (OnTraveler < 0) {
        Tree.move(Traveler, Tree.size() - 1);
        return Traveler != Tree.size() - 1;
    }
    if (!valid(Tree, OnTraveler) || OnTraveler == 0 || OnTraveler == Traveler)
        return false;
    const TidewireSelectionNode moved = Tree.takeAt(Traveler);
    Tree.insert(OnTraveler > Traveler ? OnTraveler - 1 : OnTraveler, moved);
    return true;
}

} // namespace TidewireSelectionRules
