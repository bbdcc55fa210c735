#pragma once

#include "features/pnrbuilder/client/pnrentrytree.h"

#include <QAbstractItemModel>

/// A check tree of the PNR builder for a QTreeView: one column, a check box per node.
class PnrCheckTreeModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    PnrCheckTreeModel(PnrEntryTree &tree, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// A check box clicked: the tree's own rules decide what else changes.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// Travelers are dragged to another place in their tree.
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    PnrEntryTree &Tree() const { return m_tree; }
    PnrEntryNode *NodeOf(const QModelIndex &index) const;
    QModelIndex IndexOf(const PnrEntryNode &node) const;

signals:
    /// Checks changed or nodes came: the view shows the nodes' expansion again.
    void treeChanged();

private:
    const std::vector<std::unique_ptr<PnrEntryNode>> &childrenOf(const PnrEntryNode *node) const;

    PnrEntryTree &m_tree;
};
