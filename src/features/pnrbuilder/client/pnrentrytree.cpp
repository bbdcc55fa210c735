/*
 * Keeps a tree of checkable entries in which the tree owns its roots, each node owns its children,
 * and `parent` is a plain pointer back. In Cascade::Both mode a check spreads down to all
 * descendants and then up, so that a parent is checked exactly when all its children are. Changes
 * are announced through two callbacks, one for states and one for structure.
 */
#include "features/pnrbuilder/client/pnrentrytree.h"

#include <algorithm>

// Searches the parent's children, so the cost grows with their number. A root answers -1, since
// its position is known to the tree and not to the node.
int PnrEntryNode::row() const
{
    if (!parent)
        return -1;
    for (size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this)
            return int(i);
    }
    return -1;
}

PnrEntryNode *PnrEntryNode::root()
{
    PnrEntryNode *node = this;
    while (node->parent)
        node = node->parent;
    return node;
}

PnrEntryTree::PnrEntryTree(const QString &name, Cascade cascade)
    : m_name(name)
    , m_cascade(cascade)
{
}

// A null `parent` adds a root. In Cascade::Both mode the ancestors are recomputed, so adding an
// unchecked child unchecks a checked parent. Unlike Clear and MoveRoot, this raises no
// notification.
PnrEntryNode &PnrEntryTree::AddNode(PnrEntryNode *parent, const QString &text, int data, bool checked)
{
    auto node = std::make_unique<PnrEntryNode>();
    node->text = text;
    node->data = data;
    node->checked = checked;
    node->parent = parent;
    // Taken before the move, which empties `node`. The object itself stays where it is on the
    // heap, so the returned reference remains valid while the tree holds the node.
    PnrEntryNode &added = *node;
    (parent ? parent->children : m_roots).push_back(std::move(node));
    if (m_cascade == Cascade::Both && parent)
        cascadeUp(parent);
    return added;
}

void PnrEntryTree::Clear()
{
    m_roots.clear();
    NotifyStructureChanged();
}

// The callback runs before the change and still sees the old state. Calling SetChecked directly
// skips it.
void PnrEntryTree::UserSetChecked(PnrEntryNode &node, bool checked)
{
    if (m_beforeChange)
        m_beforeChange(*this, node, checked);
    SetChecked(node, checked);
}

void PnrEntryTree::SetChecked(PnrEntryNode &node, bool checked)
{
    node.checked = checked;
    if (m_cascade == Cascade::Both) {
        cascadeDown(node, checked);
        cascadeUp(node.parent);
    }
    NotifyChanged();
}

void PnrEntryTree::cascadeDown(PnrEntryNode &node, bool checked)
{
    for (const auto &child : node.children) {
        child->checked = checked;
        cascadeDown(*child, checked);
    }
}

// Works from the nearest parent to the root, because each level depends on the one below. With one
// child checked and one not, the parent becomes unchecked.
void PnrEntryTree::cascadeUp(PnrEntryNode *parent)
{
    for (; parent; parent = parent->parent) {
        parent->checked = std::all_of(parent->children.begin(), parent->children.end(),
                                      [](const auto &child) { return child->checked; });
    }
}

Qt::CheckState PnrEntryTree::ShownState(const PnrEntryNode &node) const
{
    if (node.checked)
        return Qt::Checked;
    if (m_cascade == Cascade::Both && node.hasChildren()) {
        bool any = false;
        for (const auto &child : node.children) {
            // The recursion finds a checked node deeper down: if only a grandchild is checked, its
            // parent shows as partial, and so does this node.
            if (child->checked || ShownState(*child) != Qt::Unchecked) {
                any = true;
                break;
            }
        }
        return any ? Qt::PartiallyChecked : Qt::Unchecked;
    }
    return Qt::Unchecked;
}

void PnrEntryTree::MoveRoot(PnrEntryNode &moved, PnrEntryNode *before)
{
    if (!moved.isRoot() || &moved == before)
        return;
    auto from = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto &root) { return root.get() == &moved; });
    if (from == m_roots.end())
        return;
    std::unique_ptr<PnrEntryNode> taken = std::move(*from);
    m_roots.erase(from);
    // Searched after the erase, which made earlier iterators invalid. A null `before`, or one that
    // is not a root, yields end() and appends. With roots A, B, C, moving A before C gives B, A,
    // C.
    auto to = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto &root) { return root.get() == before; });
    m_roots.insert(to, std::move(taken));
    NotifyStructureChanged();
}

void PnrEntryTree::ExpandAll()
{
    // Leaves are set to not expanded, so the flag is true just for nodes that have children.
    ForEach([](PnrEntryNode &node) { node.expanded = node.hasChildren(); });
    NotifyChanged();
}

// Visits parents before children and siblings in order, using a stack filled in reverse: A with a1
// and a2, then B, gives A, a1, a2, B. `visit` must not delete nodes still waiting on the stack.
void PnrEntryTree::ForEach(const std::function<void(PnrEntryNode &)> &visit) const
{
    std::vector<PnrEntryNode *> pending;
    for (auto it = m_roots.rbegin(); it != m_roots.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        PnrEntryNode *node = pending.back();
        pending.pop_back();
        visit(*node);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            pending.push_back(it->get());
    }
}

// The exact reverse of ForEach, so children come before their parent. The pointers are not owned
// and last as long as their nodes.
std::vector<PnrEntryNode *> PnrEntryTree::NodesLastToFirst() const
{
    std::vector<PnrEntryNode *> nodes;
    ForEach([&nodes](PnrEntryNode &node) { nodes.push_back(&node); });
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

void PnrEntryTree::NotifyChanged() const
{
    if (m_changed)
        m_changed();
}

void PnrEntryTree::NotifyStructureChanged() const
{
    if (m_structureChanged)
        m_structureChanged();
}
