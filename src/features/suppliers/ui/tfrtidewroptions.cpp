#include "features/suppliers/ui/tfrtidewroptions.h"

#include "features/suppliers/client/tidewireselectionrules.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace TidewireSelectionRules;

namespace {

/// The traveler tree: a traveler dropped on another goes in front of it, below the last to the end.
class TravelerTree final : public QTreeWidget
{
public:
    explicit TravelerTree(TfrTidewrOptions &frame) : m_frame(frame) {}

protected:
    void dropEvent(QDropEvent *event) override
    {
        QTreeWidgetItem *dragged = currentItem();
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (!dragged || dragged->parent())
            return;
        QTreeWidgetItem *target = itemAt(event->position().toPoint());
        while (target && target->parent())
            target = target->parent();
        m_frame.DropTraveler(indexOfTopLevelItem(dragged), target ? indexOfTopLevelItem(target) : -1);
    }

private:
    TfrTidewrOptions &m_frame;
};

void fill(QTreeWidgetItem *item, const TidewireSelectionNode &node)
{
    item->setText(0, node.Text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, node.Checked ? Qt::Checked : Qt::Unchecked);
    for (const TidewireSelectionNode &child : node.Children)
        fill(new QTreeWidgetItem(item), child);
}

void fill(QTreeWidget *tree, const QList<TidewireSelectionNode> &nodes)
{
    tree->clear();
    for (const TidewireSelectionNode &node : nodes)
        fill(new QTreeWidgetItem(tree), node);
    tree->expandAll();
}

/// The positions of `item` from the top: {top} or {top, child} or {top, child, grandchild}.
QList<int> path(QTreeWidgetItem *item)
{
    QList<int> positions;
    for (; item; item = item->parent())
        positions.prepend(item->parent() ? item->parent()->indexOfChild(item)
                                         : item->treeWidget()->indexOfTopLevelItem(item));
    return positions;
}

} // namespace

TfrTidewrOptions::TfrTidewrOptions(QWidget *parent)
    : TfrBase(parent)
{
    setObjectName(QStringLiteral("frTidewrOptions"));
    auto *layout = new QGridLayout(this);
    tvPassengers = new TravelerTree(*this);
    tvPassengers->setObjectName(QStringLiteral("tvPassengers"));
    tvPassengers->setDragDropMode(QAbstractItemView::InternalMove);
    tvProfile = makeTree("tvProfile");
    tvBranch = makeTree("tvBranch");
    tvRescard = makeTree("tvRescard");
    tvReservation = makeTree("tvReservation");
    for (QTreeWidget *tree : {tvPassengers, tvProfile, tvBranch, tvRescard, tvReservation}) {
        tree->setHeaderHidden(true);
        tree->setIndentation(19);
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        connect(tree, &QTreeWidget::itemChanged, this, [this, tree](QTreeWidgetItem *item) { itemChanged(tree, item); });
    }
    ckSelectPass = makeBox("ckSelectPass", tr("Select All"));
    ckSelectProf = makeBox("ckSelectProf", tr("Select All"));
    ckSelectBranch = makeBox("ckSelectBranch", tr("Select All"));
    ckSelectRescard = makeBox("ckSelectRescard", tr("Select All"));
    ckSelectReservation = makeBox("ckSelectReservation", tr("Select All"));
    ckSelectAll = makeBox("ckSelectAll", tr("Select All Options"));

    const auto column = [&](int at, const QList<std::pair<QString, std::pair<QTreeWidget *, QCheckBox *>>> &parts) {
        auto *panel = new QVBoxLayout;
        for (const auto &[caption, widgets] : parts) {
            panel->addWidget(new QLabel(caption, this));
            panel->addWidget(widgets.first, 1);
            panel->addWidget(widgets.second);
        }
        layout->addLayout(panel, 0, at);
    };
    column(0, {{tr("Traveler"), {tvPassengers, ckSelectPass}}});
    column(1, {{tr("Profile"), {tvProfile, ckSelectProf}}});
    column(2, {{tr("Branch"), {tvBranch, ckSelectBranch}},
               {tr("Res Card"), {tvRescard, ckSelectRescard}},
               {tr("Reservation"), {tvReservation, ckSelectReservation}}});
    layout->addWidget(ckSelectAll, 1, 0, 1, 3);
}

TfrTidewrOptions::~TfrTidewrOptions() = default;

QTreeWidget *TfrTidewrOptions::makeTree(const char *name)
{
    auto *tree = new QTreeWidget(this);
    tree->setObjectName(QLatin1String(name));
    return tree;
}

QCheckBox *TfrTidewrOptions::makeBox(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    connect(box, &QCheckBox::clicked, this, [this, box](bool checked) { selectAll(box, checked); });
    return box;
}

void TfrTidewrOptions::SetTrees(const TidewireSelectionTrees &trees)
{
    m_trees = trees;
    showTrees();
}

void TfrTidewrOptions::showTrees()
{
    m_showing = true;
    fill(tvProfile, m_trees.Profile);
    fill(tvPassengers, m_trees.Passengers);
    fill(tvBranch, m_trees.Branch);
    fill(tvRescard, m_trees.Rescard);
    fill(tvReservation, m_trees.Reservation);
    m_showing = false;
}

void TfrTidewrOptions::itemChanged(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (m_showing)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    const QList<int> at = path(item);
    if (tree == tvProfile) {
        SetProfileCheck(m_trees.Profile, at.value(0), at.size() > 1 ? at.at(1) : -1, checked);
    } else if (tree == tvPassengers) {
        SetTravelerCheck(m_trees.Passengers, at.value(0), at.size() > 1 ? at.at(1) : -1, at.size() > 2 ? at.at(2) : -1,
                         checked);
    } else {
        QList<TidewireSelectionNode> &flat =
            tree == tvBranch ? m_trees.Branch : (tree == tvRescard ? m_trees.Rescard : m_trees.Reservation);
        if (at.value(0) < flat.size())
            flat[at.value(0)].Checked = checked;
    }
    showTrees();
}

void TfrTidewrOptions::selectAll(QCheckBox *box, bool checked)
{
    if (box == ckSelectAll) {
        for (QCheckBox *each : {ckSelectProf, ckSelectPass, ckSelectBranch, ckSelectRescard, ckSelectReservation})
            each->setChecked(checked);
        SelectAllOptions(m_trees, checked);
    } else if (box == ckSelectProf) {
        SelectAllProfile(m_trees.Profile, checked);
    } else if (box == ckSelectPass) {
        SelectAllTravelers(m_trees.Passengers, checked);
    } else {
        SelectAllLines(box == ckSelectBranch ? m_trees.Branch
                                             : (box == ckSelectRescard ? m_trees.Rescard : m_trees.Reservation),
                       checked);
    }
    showTrees();
}

void TfrTidewrOptions::DropTraveler(int traveler, int onTraveler)
{
    if (MoveTraveler(m_trees.Passengers, traveler, onTraveler))
        showTrees();
}
