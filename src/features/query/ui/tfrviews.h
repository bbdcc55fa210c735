#pragma once

#include "features/query/ui/tmanagerview.h"
#include "ui/tfrbase.h"

#include <QTreeWidget>

class QAction;
class QLabel;
class QMenu;
class TfmSaveView;
class TfrViews;

/// The views tree: refuses every drop but the reordering its frame allows.
class TViewsTree : public QTreeWidget
{
public:
    explicit TViewsTree(TfrViews &frame, QWidget *parent = nullptr);

protected:
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TfrViews &m_frame;
};

/**
 * A manager's tree of saved queries: the top node (the manager's caption),
 * the folders "Global" (shared by all users) and "Personal" (the user's own)
 * and one node per view. A click or Space runs the view; the popup opens,
 * renames, replaces or deletes it; a view is dragged to a new place in its
 * own folder. What a view is and how it is stored is the descendants' part.
 */
class TfrViews : public TfrBase
{
public:
    explicit TfrViews(QWidget *parent = nullptr);
    ~TfrViews() override;

    TViewsTree *tvViews() const { return m_tree; }
    QLabel *lblViews() const { return m_lblViews; }
    QWidget *bgViews() const { return m_bgViews; }
    QMenu *pmViews() const { return m_pmViews; }
    QAction *miOpenView() const { return m_miOpenView; }
    QAction *miRenameView() const { return m_miRenameView; }
    QAction *miReplaceView() const { return m_miReplaceView; }
    QAction *miDeleteView() const { return m_miDeleteView; }

    virtual TManager Manager() const = 0;

    QTreeWidgetItem *MainNode() const { return m_mainNode; }
    QTreeWidgetItem *GlobalViewsNode() const { return m_globalNode; }
    QTreeWidgetItem *PersonalViewsNode() const { return m_personalNode; }
    QTreeWidgetItem *RightClickedNode() const { return m_rightClickedNode; }
    QTreeWidgetItem *CurrentNode() const { return m_currentNode; }
    /// The node of the view shown in the manager (image 6), or the top node; nullptr selects the top node.
    void SetCurrentNode(QTreeWidgetItem *node);

    void RebuildTree();
    /// Frees every node's view.
    void ClearTree();
    /// The manager's filter no longer matches the shown view: the top node becomes current.
    void UnselectFolder();
    QTreeWidgetItem *FindTreeNodeWithViewNo(qint64 viewNo, QTreeWidgetItem *defaultNode) const;
    /// Runs the selected node unless it is already current.
    void SelectAndRunNode(bool runQuery);
    /// "Save View As".
    void SaveView();
    void ReplaceViewWithActiveQuery();
    /// Asks and deletes the view of `node` when the user may.
    void DeleteViewNode(QTreeWidgetItem *node);
    /// Stores the end of an in-place edit of a view's title.
    void RenameViewNode(QTreeWidgetItem *node, const QString &title);
    /// Gives the views of `folder` its SortNo set again in tree order, writing only changed rows.
    void UpdateSort(QTreeWidgetItem *folder);
    void UpdateAllSorts();

    /// A view node in Personal, or in Global while the global views are not locked.
    bool CanChangeView(const QTreeWidgetItem *node) const;
    /// Whether `dragged` may be dropped on `target`: views of one manager in one folder.
    bool CanDropOn(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const;
    /// Moves `dragged` before `target` and stores the new order.
    void DropNodeOn(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
    /// Sets the right-clicked node and enables the popup's commands for it.
    void UpdatePopup();

protected:
    void InitControls() override;

    virtual void ResetTreeNodes();
    virtual void AfterFirstLoad() {}
    virtual void SaveViewAs() = 0;
    virtual void SaveViewFrom(QTreeWidgetItem *node) = 0;
    virtual void RenameView(TManagerView &view, QString &title) = 0;
    virtual void FillViewsTree() = 0;
    virtual void ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo) = 0;
    virtual void DeleteView(QTreeWidgetItem *node) = 0;
    virtual QString GetTreeCaption() const;
    virtual int GetMainImageIndex() const = 0;
    virtual QString GetDeleteViewPrompt() const = 0;
    virtual void SetSelectedNodeForLevel(QTreeWidgetItem *) {}
    virtual bool GlobalViewsLocked() const = 0;
    /// The login may not save views (no rename, replace or delete either).
    virtual bool DisableSaveViewAs() const { return false; }
    virtual void RunSelectedNode(bool runQuery) = 0;
    virtual bool IsAutoQuery() const = 0;

    /// A view node with text `title` under `folder` owning `view`.
    QTreeWidgetItem *AddViewNode(QTreeWidgetItem *folder, const QString &title, std::unique_ptr<TManagerView> view);
    bool IsUnderGlobal(const QTreeWidgetItem *node) const;

    bool m_initialLoading = false;

private:
    void buildControls();
    void onItemChanged(QTreeWidgetItem *item, int column);

    TViewsTree *m_tree = nullptr;
    QWidget *m_bgViews = nullptr;
    QLabel *m_lblViews = nullptr;
    QMenu *m_pmViews = nullptr;
    QAction *m_miOpenView = nullptr;
    QAction *m_miRenameView = nullptr;
    QAction *m_miReplaceView = nullptr;
    QAction *m_miDeleteView = nullptr;
    QTreeWidgetItem *m_currentNode = nullptr;
    QTreeWidgetItem *m_rightClickedNode = nullptr;
    QTreeWidgetItem *m_mainNode = nullptr;
    QTreeWidgetItem *m_globalNode = nullptr;
    QTreeWidgetItem *m_personalNode = nullptr;
    bool m_filling = false;
};
