#pragma once

#include "features/reference/client/tmarketinglist.h"

#include <QList>
#include <QListWidget>

#include <array>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

/**
 * A check list of marketing codes: each item carries its code number
 * (Qt::UserRole). Tag is the list's position in its row of lists; a list
 * that allows the grayed state shows three states (the query filters use
 * grayed for "must have" and checked for "must not have").
 */
class TMarkRzCheckListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TMarkRzCheckListBox(QWidget *parent = nullptr) : QListWidget(parent) {}

    int Tag = 0;
    bool AllowGrayed = false;

    /// Appends `text` carrying `codeId`, unchecked.
    QListWidgetItem *AddCode(const QString &text, qint64 codeId);
    static qint64 CodeOf(const QListWidgetItem *item);
};

/// A list of marketing check lists.
class TMarkRzCheckListBoxList : public QList<TMarkRzCheckListBox *>
{
public:
    TMarkRzCheckListBox *GetCheckList(int I) const { return at(I); }
    TMarkRzCheckListBox *CheckListBox(int I) const { return at(I); }
};

using MarkLabelArray = std::array<QLabel *, 8>;

/// The tree item role holding the image index of a marketing node (-1 none, 0 an excluded code).
inline constexpr int MarketingImageIndexRole = Qt::UserRole + 1;
inline constexpr int MarketingSelectedIndexRole = Qt::UserRole + 2;

/**
 * The routines between marketing check lists, a marketing code list and the
 * tree of chosen codes: the profile's marketing tab and the profile filters
 * of the query screens share them.
 */
namespace MarkRzCheckListBoxList {

/// Reads every item's state of `CheckList` into `MarketingList` (category at Offset + Tag), then rebuilds the tree.
void ReadMarketingChecks(TMarkRzCheckListBox &CheckList, QTreeWidget &Tree, TMarketingList &MarketingList, int Offset,
                         TMarkCatList &CatList);
/// Merges one code with `State`, then rebuilds the tree.
void MergeMarketingCode(QTreeWidget &Tree, TMarketingList &MarketingList, TMarkCatList &CatList, TCheckedState State,
                        qint64 CatID, qint64 CodeID);
/// A child of `Parent` (a root when null) with that text and image indexes.
QTreeWidgetItem *AddMarketingTreeNode(QTreeWidget &Tree, QTreeWidgetItem *Parent, const QString &Text,
                                      int SelectedIndex, int ImageIndex);
/// Fills the lists with the codes of the categories Offset to Offset + count - 1 (sorted by category and code sort number).
void FillMarketingCheckLists(TMarketingList &MarketingList, TMarkCatList &CatList,
                             const QList<TMarkRzCheckListBox *> &CheckLists, int Offset);
/// The tree of every code not unchecked under its category; image 0 marks an excluded code.
void BuildMarketingTree(QTreeWidget &Tree, TMarketingList &MarketingList, TMarkCatList &CatList);

/// The fill behind FillMarketingCheckLists, with the order the list is put in while filling.
void FillCheckLists(TMarketingList &MarketingList, TMarkCatList &CatList,
                    const QList<TMarkRzCheckListBox *> &CheckLists, int Offset, bool byCategorySortNo);
/// The state an item shows for `state` in a list that does or does not allow the grayed state.
Qt::CheckState ItemStateFor(TCheckedState state, bool allowGrayed);
/// The code state an item's check state stands for; raises for a state the lists do not use.
TCheckedState CodeStateFor(const TMarkRzCheckListBox &list, int itemIndex);

} // namespace MarkRzCheckListBoxList
