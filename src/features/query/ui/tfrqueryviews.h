#pragma once

#include "features/query/ui/queryviewshost.h"
#include "features/query/ui/tfrviews.h"
#include "features/query/ui/tquerymanagermediator.h"

#include <functional>

class TBaseQueryManagerMediator;
class TdmColumnsClient;
class TdmViewsClient;
class LoginRights;

/**
 * A query manager's views tree over the saved-view tables: lists the views of
 * its manager (global ones and the login's own), opens a view on its level in
 * the manager beside it (IQueryViewsHost), saves the manager's active query as
 * a new view or over one, renames, reorders and deletes views.
 *
 * Wiring: SetHost (the manager frame), SetModules (the cache's dmViews and
 * dmColumns), SetLogin (the cache's MyLogin); then RebuildTree.
 */
class TfrQueryViews : public TfrViews, public IQueryViewsFrame
{
public:
    explicit TfrQueryViews(QWidget *parent = nullptr);
    ~TfrQueryViews() override;

    void SetHost(IQueryViewsHost *host) { m_host = host; }
    IQueryViewsHost *Host() const { return m_host; }
    void SetModules(TdmViewsClient *views, TdmColumnsClient *columns);
    void SetLogin(const LoginRights *login) { m_login = login; }
    const LoginRights *Login() const { return m_login; }

    /// The DIALOGID stored for a level; the base raises "TabLevel not supported".
    int GetDialogID(TTabLevel tabLevel) override;

    // What the manager window's mediator asks of a views frame.
    QWidget *ViewsWidget() override { return this; }
    QTreeWidget *ViewsTree() const override { return tvViews(); }
    TManager ViewsManager() const override { return Manager(); }
    /// The mediator of the pair (not owned); the frame reaches its manager through the host.
    void SetViewsMediator(TBaseQueryManagerMediator *mediator) override { m_mediator = mediator; }
    TBaseQueryManagerMediator *ViewsMediator() const { return m_mediator; }
    void UnselectFolder() override { TfrViews::UnselectFolder(); }
    void RebuildTree() override { TfrViews::RebuildTree(); }
    void ClearTree() override { TfrViews::ClearTree(); }
    /// The view node last opened on `tabLevel`, or nullptr.
    QTreeWidgetItem *SelectedNode(TTabLevel tabLevel) const;
    /// CurrentNode := the node last opened on that level (nullptr for other levels).
    void SetCurrentNodeByTabLevel(TTabLevel tabLevel) override;
    /// Writes the manager's active query as the view of `info`.
    void SaveQueryView(TViewInfo &info);
    /// Saves the view of `node` again from the active query.
    void SaveViewFrom(QTreeWidgetItem *node) override;
    /// Saves a new view named in the dialog.
    void SaveViewFrom(TfmSaveView *dialog);
    void DeleteViewRow(qint64 viewNo);
    void DeleteColumnGroupRow(qint64 colGroupNo);

protected:
    void ResetTreeNodes() override;
    void AfterFirstLoad() override;
    void SaveViewAs() override;
    void RenameView(TManagerView &view, QString &title) override;
    void FillViewsTree() override;
    void ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo) override;
    void DeleteView(QTreeWidgetItem *node) override;
    void SetSelectedNodeForLevel(QTreeWidgetItem *node) override;
    void RunSelectedNode(bool runQuery) override;
    bool IsAutoQuery() const override;
    bool DisableSaveViewAs() const override;

    QString GetItemCaption() const;
    virtual qint64 GetDefaultViewNo() const = 0;
    virtual int GetViewsManagerID() const = 0;
    virtual int GetViewTypeID() const = 0;

    IQueryViewsHost &host() const;
    TdmViewsClient &views() const;
    TdmColumnsClient &columns() const;
    /// The login's name as views store it; empty without a login.
    QString loginName() const;

private:
    QTreeWidgetItem *&nodeOfLevel(TTabLevel tabLevel);
    TTabLevel levelOfDialogID(int dialogId);

    IQueryViewsHost *m_host = nullptr;
    TBaseQueryManagerMediator *m_mediator = nullptr;
    TdmViewsClient *m_views = nullptr;
    TdmColumnsClient *m_columns = nullptr;
    const LoginRights *m_login = nullptr;
    QTreeWidgetItem *m_selectedNode1 = nullptr;
    QTreeWidgetItem *m_selectedNode2 = nullptr;
    QTreeWidgetItem *m_selectedNode3 = nullptr;
};

/**
 * The manager's side of a stored view: the DIALOG and CONTROL rows of its
 * current level, and opening a stored view on its level.
 */
namespace QueryViewStorage {

/// Appends to the loaded view of `views` the DIALOG and CONTROL rows of the host's current level;
/// `dialogId` gives the DIALOGID of a level.
void SaveCurrentTab(IQueryViewsHost &host, TdmViewsClient &views, const std::function<int(TTabLevel)> &dialogId);
/// Opens `view` on `level` (the level of its DIALOGID): criteria, columns and sort, run when `runQuery`.
void RunNodeQuery(IQueryViewsHost &host, TdmViewsClient &views, TdmColumnsClient &columns, bool runQuery,
                  const TManagerView &view, TTabLevel level);
/// Moves to the DIALOG row `dialogNo` of the loaded view (its CONTROL rows become current); false when absent.
bool LocateDialogRow(TdmViewsClient &views, qint64 dialogNo);

} // namespace QueryViewStorage
