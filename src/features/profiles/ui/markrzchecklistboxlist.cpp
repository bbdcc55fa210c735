/*
 * Translates between marketing codes, the items of the check lists and the tree of chosen codes.
 * Filling goes from the codes to the lists; reading and merging go from item states back into the
 * codes and then rebuild the whole tree. The functions work on the caller's TMarketingList and
 * re-sort it, so an index into it taken before a call may point to another code afterwards. Which
 * item state means included depends on AllowGrayed, and the two state functions are the one place
 * where that is decided.
 */
#include "features/profiles/ui/markrzchecklistboxlist.h"

#include "platform/exception.h"

#include <QTreeWidget>

// The list owns the new item. AddCode does not block signals itself, and the item is already in
// the list when its state is set, so callers that want no itemChanged have to block them.
QListWidgetItem *TMarkRzCheckListBox::AddCode(const QString &text, qint64 codeId)
{
    auto *item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, codeId);
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    // With this flag a click steps through all three states; without it Qt toggles between two.
    // AllowGrayed therefore has to be set before the codes are added.
    if (AllowGrayed)
        flags |= Qt::ItemIsUserTristate;
    item->setFlags(flags);
    // An item without a stored check state would show no box.
    item->setCheckState(Qt::Unchecked);
    return item;
}

qint64 TMarkRzCheckListBox::CodeOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

namespace MarkRzCheckListBoxList {

namespace {

/// Re-sorts by category sort number, category and code sort number however the caller leaves.
class DisplayOrderOnExit
{
public:
    explicit DisplayOrderOnExit(TMarketingList &list) : m_list(list) {}
    ~DisplayOrderOnExit() { m_list.SortByCatSortNoCodeSortNo(); }
    DisplayOrderOnExit(const DisplayOrderOnExit &) = delete;
    DisplayOrderOnExit &operator=(const DisplayOrderOnExit &) = delete;

private:
    TMarketingList &m_list;
};

// Merge takes a complete entry, so for a known code the present sort numbers and texts are passed
// back and the state is the new part. An unknown pair goes in with zero sort numbers and empty
// texts.
void mergeState(TMarketingList &list, qint64 codeId, qint64 catId, TCheckedState state)
{
    const int index = list.IndexOfCodeCatID(codeId, catId);
    if (index >= 0) {
        const TMarketingCode &code = list.Items(index);
        list.Merge(codeId, catId, code.CodeSortNo, code.CatSortNo, code.CodeValue, code.MergeCode, state, 0);
    } else {
        list.Merge(codeId, catId, 0, 0, QString(), QString(), state, 0);
    }
}

} // namespace

// The reverse of CodeStateFor. An included code is grayed when allowGrayed is set and checked when
// it is not; excluded is the other one of the two.
Qt::CheckState ItemStateFor(TCheckedState state, bool allowGrayed)
{
    switch (state) {
    case TCheckedState::csNotChecked:
        return Qt::Unchecked;
    case TCheckedState::csChecked:
        return allowGrayed ? Qt::PartiallyChecked : Qt::Checked;
    case TCheckedState::csExcluded:
        return allowGrayed ? Qt::Checked : Qt::PartiallyChecked;
    }
    // Reached for a value outside the enumeration, which is shown as unchecked.
    return Qt::Unchecked;
}

TCheckedState CodeStateFor(const TMarkRzCheckListBox &list, int itemIndex)
{
    // Held as an int so that the default branch can report a value Qt does not define.
    const int state = int(list.item(itemIndex)->checkState());
    switch (state) {
    case Qt::Unchecked:
        return TCheckedState::csNotChecked;
    case Qt::Checked:
        return list.AllowGrayed ? TCheckedState::csExcluded : TCheckedState::csChecked;
    case Qt::PartiallyChecked:
        return list.AllowGrayed ? TCheckedState::csChecked : TCheckedState::csExcluded;
    default:
        throw Exception(QStringLiteral("%1 state %2 of item %3 is not supported.")
                            .arg(QString::fromLatin1(list.metaObject()->className()))
                            .arg(state)
                            .arg(itemIndex));
    }
}

void ReadMarketingChecks(TMarkRzCheckListBox &CheckList, QTreeWidget &Tree, TMarketingList &MarketingList, int Offset,
                         TMarkCatList &CatList)
{
    // The category comes from the list's place on the page, so Offset must be the one the list was
    // filled with.
    const qint64 catId = CatList.CatNos(Offset + CheckList.Tag);
    for (int i = 0; i < CheckList.count(); ++i)
        mergeState(MarketingList, TMarkRzCheckListBox::CodeOf(CheckList.item(i)), catId,
                   CodeStateFor(CheckList, i));
    // One rebuild after all the merges, not one for each item.
    BuildMarketingTree(Tree, MarketingList, CatList);
}

void MergeMarketingCode(QTreeWidget &Tree, TMarketingList &MarketingList, TMarkCatList &CatList, TCheckedState State,
                        qint64 CatID, qint64 CodeID)
{
    mergeState(MarketingList, CodeID, CatID, State);
    BuildMarketingTree(Tree, MarketingList, CatList);
}

// Without a parent the node goes to the top level; either way the tree ends up owning it. The two
// image numbers are only stored as item data, no icon is set here.
QTreeWidgetItem *AddMarketingTreeNode(QTreeWidget &Tree, QTreeWidgetItem *Parent, const QString &Text,
                                      int SelectedIndex, int ImageIndex)
{
    auto *node = new QTreeWidgetItem(QStringList{Text});
    if (Parent)
        Parent->addChild(node);
    else
        Tree.addTopLevelItem(node);
    node->setData(0, MarketingImageIndexRole, ImageIndex);
    node->setData(0, MarketingSelectedIndexRole, SelectedIndex);
    return node;
}

void FillCheckLists(TMarketingList &MarketingList, TMarkCatList &CatList,
                    const QList<TMarkRzCheckListBox *> &CheckLists, int Offset, bool byCategorySortNo)
{
    // Declared before the sort below, so the display order returns only after the last list has
    // been filled.
    DisplayOrderOnExit reorder(MarketingList);
    // Either order is there to keep the codes of one category together, which the inner loop
    // relies on.
    if (byCategorySortNo)
        MarketingList.SortByCatSortNoCodeSortNo();
    else
        MarketingList.SortByCatIDSortNo();
    // Every list is emptied, including those past the last category, which get no codes below.
    for (TMarkRzCheckListBox *list : CheckLists) {
        const QSignalBlocker quiet(list);
        list->clear();
    }
    for (int p = 0; p < CheckLists.size(); ++p) {
        if (Offset + p >= CatList.Count())
            continue;
        TMarkRzCheckListBox &list = *CheckLists.at(p);
        // Each added item would otherwise raise itemChanged, and the panel's slot would merge and
        // re-sort MarketingList in the middle of this loop.
        const QSignalBlocker quiet(&list);
        const qint64 catNo = CatList.CatNos(Offset + p);
        int i = MarketingList.IndexOfFirstCatID(catNo);
        // Runs until the category number changes; a category without codes starts at a negative
        // index and leaves its list empty.
        for (; i >= 0 && i < MarketingList.Count() && MarketingList.Items(i).CatID == catNo; ++i) {
            const TMarketingCode &code = MarketingList.Items(i);
            list.AddCode(code.CodeValue, code.CodeID)->setCheckState(ItemStateFor(code.Checked, list.AllowGrayed));
        }
    }
}

void FillMarketingCheckLists(TMarketingList &MarketingList, TMarkCatList &CatList,
                             const QList<TMarkRzCheckListBox *> &CheckLists, int Offset)
{
    FillCheckLists(MarketingList, CatList, CheckLists, Offset, false);
}

void BuildMarketingTree(QTreeWidget &Tree, TMarketingList &MarketingList, TMarkCatList &CatList)
{
    Tree.clear();
    // Clearing the tree deleted the nodes these pointers referred to, so they are nulled before
    // the loop below tests them.
    for (int i = 0; i < CatList.Count(); ++i)
        CatList.SetTreeNodes(i, nullptr);
    MarketingList.SortByCatSortNoCodeSortNo();
    for (int i = 0; i < MarketingList.Count(); ++i) {
        const TMarketingCode &code = MarketingList.Items(i);
        if (code.IsNotChecked())
            continue;
        const int cat = CatList.IndexOfCatNo(code.CatID);
        // A chosen code whose category is not in CatList keeps its state but gets no node.
        if (cat < 0)
            continue;
        auto *parent = static_cast<QTreeWidgetItem *>(CatList.TreeNodes(cat));
        // The category node is made at its first chosen code, so categories with nothing chosen do
        // not appear.
        if (!parent) {
            parent = AddMarketingTreeNode(Tree, nullptr, CatList.CatNames(cat), -1, -1);
            CatList.SetTreeNodes(cat, parent);
        }
        // Excluded codes carry image 0 and included ones -1, which tells them apart in the tree.
        const int image = code.IsExcluded() ? 0 : -1;
        AddMarketingTreeNode(Tree, parent, code.CodeValue, image, image);
    }
    Tree.expandAll();
    if (Tree.topLevelItemCount() > 0)
        Tree.setCurrentItem(Tree.topLevelItem(0));
}

} // namespace MarkRzCheckListBoxList
