/*
 * Reads the view behind a tree node, with null for a null or foreign node, and compares sort
 * numbers without subtracting, which could overflow.
 */
#include "features/query/ui/tmanagerview.h"

TManagerView *ViewOfNode(const QTreeWidgetItem *node)
{
    const auto *viewNode = dynamic_cast<const TViewTreeNode *>(node);
    return viewNode ? viewNode->View() : nullptr;
}

namespace DragSaveQueryNode {

int IndexOfText(const QStringList &strings, const QString &text)
{
    return static_cast<int>(strings.indexOf(text));
}

int CompareSortNos(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace DragSaveQueryNode
