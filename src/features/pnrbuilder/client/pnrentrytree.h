#pragma once

#include "features/pnrbuilder/client/pnrtravelernames.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

/// One node of an entry tree: an entry, a header or (in the traveler trees) a traveler.
struct PnrEntryNode
{
    QString text;
    /// The entry group's node code; in the traveler trees 0, or 100 and more for a default-checked entry.
    int data = 0;
    bool checked = false;
    bool expanded = false;
    /// The traveler of a traveler root.
    std::shared_ptr<PassengerInfo> passenger;
    PnrEntryNode *parent = nullptr;
    std::vector<std::unique_ptr<PnrEntryNode>> children;

    bool isRoot() const { return parent == nullptr; }
    bool hasChildren() const { return !children.empty(); }
    int row() const;
    PnrEntryNode *root();
};

/**
 * A tree of entries with a check box per node. A cascading tree checks a header's entries with it and
 * shows a header partly checked when only some are; the traveler trees do not cascade and let their
 * owner decide through the hook called before a user's change.
 */
class PnrEntryTree
{
public:
    enum class Cascade { Both, None };
    /// Called before a user's change of `node` to `checked`; the change follows it.
    using BeforeChange = std::function<void(PnrEntryTree &tree, PnrEntryNode &node, bool checked)>;

    PnrEntryTree(const QString &name, Cascade cascade);

    const QString &Name() const { return m_name; }
    Cascade CascadeMode() const { return m_cascade; }
    void SetBeforeChange(BeforeChange hook) { m_beforeChange = std::move(hook); }
    /// Told after every change of checks or nodes (the view repaints).
    void SetChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    void SetStructureChanged(std::function<void()> changed) { m_structureChanged = std::move(changed); }

    PnrEntryNode &AddNode(PnrEntryNode *parent, const QString &text, int data, bool checked = false);
    void Clear();
    const std::vector<std::unique_ptr<PnrEntryNode>> &Roots() const { return m_roots; }

    /// A user's check or uncheck: the hook, then the change (with its cascade).
    void UserSetChecked(PnrEntryNode &node, bool checked);
    /// Sets the state without the hook (cascading trees still cascade).
    void SetChecked(PnrEntryNode &node, bool checked);
    /// The state a check box shows: a cascading header is partly checked when only some entries are.
    Qt::CheckState ShownState(const PnrEntryNode &node) const;

    /// Moves root `moved` before root `before` (nullptr: to the end).
    void MoveRoot(PnrEntryNode &moved, PnrEntryNode *before);
    void ExpandAll();
    /// Every node, parents before their children, in tree order.
    void ForEach(const std::function<void(PnrEntryNode &)> &visit) const;
    /// Every node from the last to the first.
    std::vector<PnrEntryNode *> NodesLastToFirst() const;
    void NotifyChanged() const;
    /// Tells the view that nodes came or went.
    void NotifyStructureChanged() const;

private:
    void cascadeDown(PnrEntryNode &node, bool checked);
    void cascadeUp(PnrEntryNode *parent);

    QString m_name;
    Cascade m_cascade;
    std::vector<std::unique_ptr<PnrEntryNode>> m_roots;
    BeforeChange m_beforeChange;
    std::function<void()> m_changed;
    std::function<void()> m_structureChanged;
};
