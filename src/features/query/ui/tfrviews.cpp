/*
 * Builds and runs a tree of saved queries, leaving storage to virtual methods that descendants
 * supply. RebuildTree makes the top node and two folders, and FillViewsTree hangs the views under
 * them. Clicks, keys, menu commands and drops end in a few frame methods that check whether the
 * node may change, call the storing method and then adjust the tree. The current node is the view
 * marked as shown, which can differ from the item selected in the tree. While m_filling is set,
 * item changes are the frame's own and are not taken for title edits.
 */
#include "features/query/ui/tfrviews.h"

#include "features/query/client/managerview.h"
#include "features/query/ui/managerstyle.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ViewImage = 2;
constexpr int ShownViewImage = 6;
constexpr int FolderImage = 7;
/// The title a view node showed before an in-place edit.
constexpr int StoredTitleRole = Qt::UserRole + 2;

/// An hourglass for the lifetime of the object.
class ViewsHourglass
{
public:
    // Override cursors stack in Qt, so nested hourglasses are fine as long as each one restores
    // exactly once; a copy would restore twice.
    ViewsHourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ViewsHourglass() { QGuiApplication::restoreOverrideCursor(); }
    ViewsHourglass(const ViewsHourglass &) = delete;
    ViewsHourglass &operator=(const ViewsHourglass &) = delete;
};

void setViewNodeImage(QTreeWidgetItem *node, int index)
{
    if (auto *viewNode = dynamic_cast<TViewTreeNode *>(node))
        viewNode->SetImageIndex(index);
}

/// A node that stands for a view: it carries one and has no children.
bool isViewTreeNode(const QTreeWidgetItem *node)
{
    // The view is what tells a view node from an empty folder, which has no children either.
    return node && ViewOfNode(node) && node->childCount() == 0;
}

} // namespace

// --- the tree ---------------------------------------------------------------------------------

TViewsTree::TViewsTree(TfrViews &frame, QWidget *parent) : QTreeWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tvViews"));
    setHeaderHidden(true);
    setIndentation(19);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TViewsTree::dragMoveEvent(QDragMoveEvent *event)
{
    // Only drags that began in this tree count, and the node under the pointer must be a valid
    // target at each move.
    if (event->source() == this && m_frame.CanDropOn(currentItem(), itemAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TViewsTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    QTreeWidgetItem *dragged = currentItem();
    // The tree moves nothing itself: the frame keeps each view's data and its folder's order.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The pointer may have moved since the last check, so the frame's rule is asked again before
    // anything changes.
    if (event->source() != this || !m_frame.CanDropOn(dragged, target))
        return;
    // Storing the new order can throw, and an exception must not escape into Qt's event loop.
    try {
        m_frame.DropNodeOn(dragged, target);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
    }
}

void TViewsTree::keyPressEvent(QKeyEvent *event)
{
    try {
        // Ctrl+Delete is consumed even when the current node may not be deleted, so the base tree
        // never sees it.
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
            if (m_frame.CanChangeView(currentItem()))
                m_frame.DeleteViewNode(currentItem());
            return;
        }
        // During an in-place edit a space belongs to the title and falls through to the base
        // class.
        if (event->key() == Qt::Key_Space && state() != QAbstractItemView::EditingState) {
            m_frame.SelectAndRunNode(m_frame.IsAutoQuery());
            return;
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// --- the frame --------------------------------------------------------------------------------

TfrViews::TfrViews(QWidget *parent) : TfrBase(parent)
{
    setObjectName(QStringLiteral("frViews"));
    buildControls();
}

TfrViews::~TfrViews()
{
    ClearTree();
}

void TfrViews::buildControls()
{
    m_bgViews = new QFrame(this);
    m_bgViews->setObjectName(QStringLiteral("bgViews"));
    m_lblViews = new QLabel(tr("??? Manager"), m_bgViews);
    m_lblViews->setObjectName(QStringLiteral("lblViews"));
    m_lblViews->setAlignment(Qt::AlignCenter);
    auto *titleLayout = new QVBoxLayout(m_bgViews);
    titleLayout->addWidget(m_lblViews);
    m_tree = new TViewsTree(*this, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bgViews);
    layout->addWidget(m_tree, 1);

    m_pmViews = new QMenu(this);
    m_pmViews->setObjectName(QStringLiteral("pmViews"));
    m_miOpenView = m_pmViews->addAction(tr("Open Query"));
    m_miRenameView = m_pmViews->addAction(tr("Rename Query"));
    m_miReplaceView = m_pmViews->addAction(tr("Replace Query with Active Query"));
    m_pmViews->addSeparator();
    m_miDeleteView = m_pmViews->addAction(tr("Delete Query"));

    // Wraps a command so that what it throws is shown as a message instead of leaving a Qt slot.
    // The command is captured by value because the slot outlives this method.
    const auto guarded = [this](const std::function<void()> &command) {
        return [this, command] {
            try {
                command();
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
            }
        };
    };
    connect(m_miOpenView, &QAction::triggered, this, guarded([this] {
                // SelectAndRunNode works on the tree's current item, so the right-clicked node has
                // to be made current first.
                m_tree->setCurrentItem(m_rightClickedNode);
                SelectAndRunNode(IsAutoQuery());
            }));
    connect(m_miRenameView, &QAction::triggered, this, guarded([this] {
                if (CanChangeView(m_rightClickedNode))
                    m_tree->editItem(m_rightClickedNode);
            }));
    connect(m_miReplaceView, &QAction::triggered, this, guarded([this] { ReplaceViewWithActiveQuery(); }));
    connect(m_miDeleteView, &QAction::triggered, this, guarded([this] { DeleteViewNode(m_rightClickedNode); }));
    // Clicks on folders and the top node arrive here too; RunSelectedNode decides what they mean.
    connect(m_tree, &QTreeWidget::itemClicked, this, guarded([this] { SelectAndRunNode(IsAutoQuery()); }));
    // A right click on empty space leaves the selection alone, so the menu then applies to the
    // item already current. The position is in viewport coordinates, hence the mapping through the
    // viewport.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QTreeWidgetItem *node = m_tree->itemAt(pos))
            m_tree->setCurrentItem(node);
        UpdatePopup();
        m_pmViews->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    // This signal also fires for text, image and flag changes made by code; onItemChanged sorts
    // out the real edits.
    connect(m_tree, &QTreeWidget::itemChanged, this, &TfrViews::onItemChanged);
}

void TfrViews::InitControls()
{
    TfrBase::InitControls();
    ManagerView::StyleManagerControl(m_bgViews);
    ManagerView::StyleManagerControl(m_lblViews);
}

QString TfrViews::GetTreeCaption() const
{
    return ManagerView::ManagerCaption(Manager());
}

void TfrViews::ResetTreeNodes()
{
    m_currentNode = nullptr;
    m_rightClickedNode = nullptr;
    m_mainNode = nullptr;
    m_globalNode = nullptr;
    m_personalNode = nullptr;
}

void TfrViews::ClearTree()
{
    if (!m_tree)
        return;
    // Dropping the returned pointer destroys the view. The nodes themselves stay in the tree, but
    // no longer count as view nodes.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (auto *node = dynamic_cast<TViewTreeNode *>(*it))
            node->TakeView();
    }
}

void TfrViews::RebuildTree()
{
    // Held until the method ends, by return or exception, so that filling the tree, and
    // AfterFirstLoad too, cannot look like a user's rename.
    m_filling = true;
    const auto done = qScopeGuard([this] { m_filling = false; });
    // The remembered node pointers must go before clear() deletes the nodes they point to.
    ResetTreeNodes();
    ClearTree();
    m_tree->clear();

    const QString caption = GetTreeCaption();
    m_lblViews->setText(caption);
    auto *main = new TViewTreeNode(m_tree, QStringList{caption});
    main->SetImageIndex(GetMainImageIndex());
    m_mainNode = main;
    auto *global = new TViewTreeNode(main, QStringList{tr("Global")});
    global->SetImageIndex(FolderImage);
    m_globalNode = global;
    auto *personal = new TViewTreeNode(main, QStringList{tr("Personal")});
    personal->SetImageIndex(FolderImage);
    m_personalNode = personal;

    FillViewsTree();
    m_tree->expandAll();
    // Despite its name, the flag is false until a first fill has succeeded, so AfterFirstLoad runs
    // once. If FillViewsTree throws, the flag stays false and the next rebuild tries again.
    if (!m_initialLoading)
        AfterFirstLoad();
    m_initialLoading = true;
}

QTreeWidgetItem *TfrViews::AddViewNode(QTreeWidgetItem *folder, const QString &title,
                                       std::unique_ptr<TManagerView> view)
{
    auto *node = new TViewTreeNode(folder, QStringList{title});
    node->SetView(std::move(view));
    node->SetImageIndex(ViewImage);
    node->setData(0, StoredTitleRole, title);
    // Comes after SetView because CanChangeView looks for the node's view as well as its folder.
    // Nodes that fail the check cannot be edited in place.
    if (CanChangeView(node))
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

bool TfrViews::IsUnderGlobal(const QTreeWidgetItem *node) const
{
    return node && m_globalNode && node->parent() == m_globalNode;
}

bool TfrViews::CanChangeView(const QTreeWidgetItem *node) const
{
    if (!isViewTreeNode(node))
        return false;
    if (node->parent() == m_personalNode)
        return true;
    return IsUnderGlobal(node) && !GlobalViewsLocked();
}

// Moves the shown-view image from the old node to the new one and selects the new one in the tree.
// It runs no query: selecting by code does not emit itemClicked.
void TfrViews::SetCurrentNode(QTreeWidgetItem *node)
{
    if (node == m_currentNode)
        return;
    ViewsHourglass wait;
    if (isViewTreeNode(m_currentNode))
        setViewNodeImage(m_currentNode, ViewImage);
    // Null leaves no current node at all; only the tree's selection goes to the top node.
    if (!node) {
        m_currentNode = nullptr;
        m_tree->setCurrentItem(m_mainNode);
        return;
    }
    if (node == m_mainNode || isViewTreeNode(node)) {
        m_currentNode = node;
        m_tree->setCurrentItem(node);
        if (node != m_mainNode)
            setViewNodeImage(node, ShownViewImage);
    }
}

void TfrViews::UnselectFolder()
{
    if (!m_mainNode || m_tree->currentItem() == m_mainNode)
        return;
    // The descendant is told first, so that its record of the node opened on this level follows
    // the move to the top node.
    SetSelectedNodeForLevel(m_mainNode);
    // SetCurrentNode returns early if the top node is already current, so the tree's selection,
    // which may be on a folder, is moved separately.
    m_tree->setCurrentItem(m_mainNode);
    SetCurrentNode(m_mainNode);
    m_rightClickedNode = m_mainNode;
}

QTreeWidgetItem *TfrViews::FindTreeNodeWithViewNo(qint64 viewNo, QTreeWidgetItem *defaultNode) const
{
    // A negative number means no stored view. Searching for -1 could match a node whose ViewNo was
    // never set.
    if (viewNo < 0)
        return defaultNode;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (const TManagerView *view = ViewOfNode(*it); view && view->ViewNo == viewNo)
            return *it;
    }
    return defaultNode;
}

void TfrViews::SelectAndRunNode(bool runQuery)
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // Clicking the view already shown does nothing, which also spares the manager a second run of
    // the same query.
    if (!node || node == m_currentNode)
        return;
    ViewsHourglass wait;
    RunSelectedNode(runQuery);
    m_rightClickedNode = node;
}

void TfrViews::SaveView()
{
    SaveViewAs();
}

void TfrViews::UpdatePopup()
{
    m_rightClickedNode = m_tree->currentItem();
    const bool open = isViewTreeNode(m_rightClickedNode);
    // Rename, replace and delete need both a changeable node and a login that may save; opening
    // needs only a view node.
    const bool change = open && CanChangeView(m_rightClickedNode) && !DisableSaveViewAs();
    m_miOpenView->setEnabled(open);
    m_miRenameView->setEnabled(change);
    m_miReplaceView->setEnabled(change);
    m_miDeleteView->setEnabled(change);
}

void TfrViews::ReplaceViewWithActiveQuery()
{
    // The menu state may be out of date, so the rights are checked again before the user is asked.
    if (!CanChangeView(m_rightClickedNode) || DisableSaveViewAs())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Replace this Saved Query with the Current Query?")))
        return;
    // If saving throws, "Done." is skipped and the menu wrapper shows the error.
    SaveViewFrom(m_rightClickedNode);
    MessagePresenter::instance().showInformation(this, tr("Done."));
}

void TfrViews::DeleteViewNode(QTreeWidgetItem *node)
{
    if (!CanChangeView(node) || DisableSaveViewAs())
        return;
    // Shows the path of the view before the prompt, as in "(Caption/Personal/My list)  ...".
    // CanChangeView has already made sure that the node has a parent folder.
    const QString text = u'(' + m_mainNode->text(0) + u'/' + node->parent()->text(0) + u'/' + node->text(0)
        + QStringLiteral(")  ") + GetDeleteViewPrompt();
    if (!MessagePresenter::instance().askOkCancel(this, text))
        return;
    ViewsHourglass wait;
    // The stored view goes first: if this throws, the node stays in the tree and still matches the
    // storage.
    DeleteView(node);
    const bool wasCurrent = node == m_currentNode;
    // Pointers to the node are cleared before it is deleted, since SetCurrentNode would otherwise
    // reset the image of a freed node.
    if (wasCurrent)
        m_currentNode = nullptr;
    if (m_rightClickedNode == node)
        m_rightClickedNode = nullptr;
    delete node;
    if (wasCurrent)
        SetCurrentNode(m_mainNode);
    m_tree->expandAll();
}

void TfrViews::RenameViewNode(QTreeWidgetItem *node, const QString &title)
{
    TManagerView *view = ViewOfNode(node);
    if (!view)
        return;
    const QString oldTitle = node->data(0, StoredTitleRole).toString();
    // RenameView takes the title by reference and may change it, so the node afterwards shows the
    // title as returned.
    QString stored = title;
    m_filling = true;
    const auto done = qScopeGuard([this] { m_filling = false; });
    try {
        RenameView(*view, stored);
    } catch (...) {
        // The edit is already visible in the tree, so a failed rename puts the old title back.
        // m_filling is still set here, which keeps this from starting another rename.
        node->setText(0, oldTitle);
        throw;
    }
    node->setText(0, stored);
    node->setData(0, StoredTitleRole, stored);
}

void TfrViews::onItemChanged(QTreeWidgetItem *item, int column)
{
    if (m_filling || column != 0 || !isViewTreeNode(item))
        return;
    // Image changes from SetCurrentNode also arrive here; the unchanged title shows that there is
    // nothing to store.
    if (item->text(0) == item->data(0, StoredTitleRole).toString())
        return;
    try {
        RenameViewNode(item, item->text(0));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
    }
}

// Reuses the folder's own sort numbers instead of inventing new ones. If a drag leaves views
// numbered 30, 10, 20 in tree order, the sorted set 10, 20, 30 is dealt out from the top and all
// three are written. Had the order been 10, 30, 20, only the last two would be.
void TfrViews::UpdateSort(QTreeWidgetItem *folder)
{
    if (!folder)
        return;
    QList<qint64> sortNos;
    for (int i = 0; i < folder->childCount(); ++i) {
        if (const TManagerView *view = ViewOfNode(folder->child(i)))
            sortNos << view->SortNo;
    }
    std::sort(sortNos.begin(), sortNos.end(),
              [](qint64 a, qint64 b) { return DragSaveQueryNode::CompareSortNos(a, b) < 0; });
    int next = 0;
    for (int i = 0; i < folder->childCount(); ++i) {
        QTreeWidgetItem *node = folder->child(i);
        TManagerView *view = ViewOfNode(node);
        if (!view)
            continue;
        // The index stays in range because both loops skip the same nodes, those without a view.
        const qint64 sortNo = sortNos.at(next++);
        // The view keeps its old number until the write returns, so a failed write leaves it
        // unchanged in memory.
        if (sortNo != view->SortNo)
            ChangeViewSortNo(node, sortNo);
        view->SortNo = sortNo;
    }
}

void TfrViews::UpdateAllSorts()
{
    ViewsHourglass wait;
    UpdateSort(m_globalNode);
    UpdateSort(m_personalNode);
}

bool TfrViews::CanDropOn(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const
{
    const TManagerView *draggedView = ViewOfNode(dragged);
    if (!draggedView || !isViewTreeNode(target) || target == dragged)
        return false;
    // Requiring the same parent keeps a drag from turning a personal view into a global one or the
    // reverse.
    return ViewOfNode(target)->Manager == draggedView->Manager && target->parent() == dragged->parent();
}

void TfrViews::DropNodeOn(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    if (!CanDropOn(dragged, target))
        return;
    QTreeWidgetItem *folder = dragged->parent();
    m_filling = true;
    {
        const auto done = qScopeGuard([this] { m_filling = false; });
        folder->takeChild(folder->indexOfChild(dragged));
        // The target's index is read after the dragged node is taken out, as removal can shift it.
        // With A, B, C, dropping A on C leaves B, C, finds C at 1 and gives B, A, C.
        folder->insertChild(folder->indexOfChild(target), dragged);
    }
    m_tree->setCurrentItem(dragged);
    SetCurrentNode(dragged);
    // Runs once the node is in its new place, because the numbers are dealt out in tree order. The
    // folder not touched by the drag costs no writes if it is already in order.
    UpdateAllSorts();
}
