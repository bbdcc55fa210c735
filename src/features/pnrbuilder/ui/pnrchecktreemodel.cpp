/*
 * Shows a PnrEntryTree to Qt views without copying it: each valid index carries a raw pointer to
 * its node, and rows are positions in the parent's child list. Clicks go to the tree, whose two
 * callbacks, set in the constructor, come back as model signals and as treeChanged. The tree must
 * therefore outlive the model, and a node pointer is good only while its node exists.
 */
#include "features/pnrbuilder/ui/pnrchecktreemodel.h"

PnrCheckTreeModel::PnrCheckTreeModel(PnrEntryTree &tree, QObject *parent)
    : QAbstractItemModel(parent)
    , m_tree(tree)
{
    // Same nodes, new checks: the layout signals make views repaint while expansion and selection
    // stay.
    m_tree.SetChanged([this] {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
        emit treeChanged();
    });
    // Nodes came or went, so views must drop indexes that point at old nodes; the reset also
    // collapses them, which is why treeChanged follows.
    m_tree.SetStructureChanged([this] {
        beginResetModel();
        endResetModel();
        emit treeChanged();
    });
}

const std::vector<std::unique_ptr<PnrEntryNode>> &PnrCheckTreeModel::childrenOf(const PnrEntryNode *node) const
{
    return node ? node->children : m_tree.Roots();
}

PnrEntryNode *PnrCheckTreeModel::NodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<PnrEntryNode *>(index.internalPointer()) : nullptr;
}

QModelIndex PnrCheckTreeModel::IndexOf(const PnrEntryNode &node) const
{
    const auto &siblings = childrenOf(node.parent);
    for (size_t row = 0; row < siblings.size(); ++row) {
        if (siblings[row].get() == &node)
            return createIndex(int(row), 0, const_cast<PnrEntryNode *>(&node));
    }
    return {};
}

QModelIndex PnrCheckTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const auto &children = childrenOf(NodeOf(parent));
    if (column != 0 || row < 0 || size_t(row) >= children.size())
        return {};
    return createIndex(row, 0, children[size_t(row)].get());
}

QModelIndex PnrCheckTreeModel::parent(const QModelIndex &child) const
{
    const PnrEntryNode *node = NodeOf(child);
    if (!node || !node->parent)
        return {};
    // The parent's row is counted among its own siblings, so IndexOf looks it up in the
    // grandparent's list or the roots.
    return IndexOf(*node->parent);
}

int PnrCheckTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(childrenOf(NodeOf(parent)).size());
}

int PnrCheckTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant PnrCheckTreeModel::data(const QModelIndex &index, int role) const
{
    const PnrEntryNode *node = NodeOf(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return node->text;
    if (role == Qt::CheckStateRole)
        return int(m_tree.ShownState(*node));
    return {};
}

bool PnrCheckTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    PnrEntryNode *node = NodeOf(index);
    if (!node || role != Qt::CheckStateRole)
        return false;
    // A click on a partly checked header checks it (the view offers the state after the shown one).
    m_tree.UserSetChecked(*node, value.toInt() == Qt::Checked);
    // No dataChanged is emitted here; views hear of changes through the tree's callbacks.
    return true;
}

Qt::ItemFlags PnrCheckTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled
           | Qt::ItemIsDropEnabled;
}
