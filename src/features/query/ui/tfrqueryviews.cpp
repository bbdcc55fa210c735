/*
 * Shows a manager's saved query views as a tree and loads, saves, renames, reorders and deletes
 * them. The frame reaches the database through a views module and a column groups module handed in
 * by SetModules, and the manager's tabs through a host interface; each accessor throws if its
 * object is absent. Running a node goes from the tree to its tab level through the dialog id, then
 * to the storage functions at the end, which move controls between datasets and host. The
 * operations that load views share the module's main dataset, so they close it on leaving, even
 * after an exception.
 */
#include "features/query/ui/tfrqueryviews.h"

#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/query/client/managerview.h"
#include "features/query/client/tdmcolumnsclient.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/query/model/managerquerybuffer.h"
#include "client/loginrights.h"
#include "features/query/model/querycolumns.h"
#include "features/query/ui/tfmsaveview.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>

namespace {

/// The program's own application type.
constexpr qint64 ViewsAppType = 2000;

QString queryViewsTr(const char *text)
{
    return QCoreApplication::translate("TfrQueryViews", text);
}

/// The module's reason alone, without the caption a failed save puts before it.
QString saveFailureReason(const Exception &error)
{
    // Only an exact prefix is cut off; a message that doesn't begin with the caption passes
    // through whole.
    const QString caption = FormatTabArgs(
        QCoreApplication::translate("TDMBaseLocalDSProvider", "Error Saving %1: %2"), QStringLiteral("\t"));
    return error.message().startsWith(caption) ? error.message().mid(caption.size()) : error.message();
}

/// One VIEWS row as the tree lists it.
struct ListedView
{
    qint64 viewNo = 0;
    qint64 sortNo = 0;
    QString loginName;
    QString title;
    int typeId = 0;
    // -1 stands for a view without a column group; later code treats every negative number that
    // way.
    qint64 colGroupNo = -1;
    // Filled in step with dialogIds: the entries at one index come from the same dialog row.
    QList<qint64> dialogNos;
    QList<int> dialogIds;
};

} // namespace

// --- the frame --------------------------------------------------------------------------------

TfrQueryViews::TfrQueryViews(QWidget *parent) : TfrViews(parent) {}

TfrQueryViews::~TfrQueryViews() = default;

void TfrQueryViews::SetModules(TdmViewsClient *views, TdmColumnsClient *columns)
{
    m_views = views;
    m_columns = columns;
}

IQueryViewsHost &TfrQueryViews::host() const
{
    if (!m_host)
        throw Exception(queryViewsTr("The views frame has no manager."));
    return *m_host;
}

TdmViewsClient &TfrQueryViews::views() const
{
    if (!m_views)
        throw Exception(queryViewsTr("The views frame has no views module."));
    return *m_views;
}

TdmColumnsClient &TfrQueryViews::columns() const
{
    if (!m_columns)
        throw Exception(queryViewsTr("The views frame has no column groups module."));
    return *m_columns;
}

// Empty when no login object is set, in which case FillViewsTree lists global views only.
QString TfrQueryViews::loginName() const
{
    return m_login ? m_login->LoginName() : QString();
}

QString TfrQueryViews::GetItemCaption() const
{
    return ManagerView::ManagerItemCaption(Manager());
}

// Serves no level here, yet running, saving and deleting views all ask it for ids, so a concrete
// frame has to supply the mapping from tab level to dialog id.
int TfrQueryViews::GetDialogID(TTabLevel)
{
    throw Exception(queryViewsTr("TabLevel not supported"));
}

// Inverts GetDialogID by trying the three levels in order and taking the first match. The ids must
// therefore differ between levels, or a view would open on the lower one.
TTabLevel TfrQueryViews::levelOfDialogID(int dialogId)
{
    for (const TTabLevel level : {ptLevel1, ptLevel2, ptLevel3}) {
        if (GetDialogID(level) == dialogId)
            return level;
    }
    throw Exception(queryViewsTr("DialogID is unknown"));
}

// Returns a reference so that callers can assign the remembered node of a level. Unlike
// SelectedNode, which answers null for an unknown level, it throws, because there is no slot to
// write to.
QTreeWidgetItem *&TfrQueryViews::nodeOfLevel(TTabLevel tabLevel)
{
    switch (tabLevel) {
    case ptLevel1: return m_selectedNode1;
    case ptLevel2: return m_selectedNode2;
    case ptLevel3: return m_selectedNode3;
    default: throw Exception(queryViewsTr("Tablevel is unknown"));
    }
}

QTreeWidgetItem *TfrQueryViews::SelectedNode(TTabLevel tabLevel) const
{
    switch (tabLevel) {
    case ptLevel1: return m_selectedNode1;
    case ptLevel2: return m_selectedNode2;
    case ptLevel3: return m_selectedNode3;
    default: return nullptr;
    }
}

void TfrQueryViews::SetCurrentNodeByTabLevel(TTabLevel tabLevel)
{
    SetCurrentNode(SelectedNode(tabLevel));
}

void TfrQueryViews::SetSelectedNodeForLevel(QTreeWidgetItem *node)
{
    nodeOfLevel(host().GetCurrentTabLevel()) = node;
}

// The remembered nodes are plain pointers to tree items and would dangle once those items are
// deleted, so they are forgotten along with the base class's own state.
void TfrQueryViews::ResetTreeNodes()
{
    TfrViews::ResetTreeNodes();
    m_selectedNode1 = nullptr;
    m_selectedNode2 = nullptr;
    m_selectedNode3 = nullptr;
}

void TfrQueryViews::AfterFirstLoad()
{
    tvViews()->setCurrentItem(FindTreeNodeWithViewNo(GetDefaultViewNo(), MainNode()));
}

bool TfrQueryViews::IsAutoQuery() const
{
    return host().IsAutoQuery();
}

bool TfrQueryViews::DisableSaveViewAs() const
{
    return m_login && m_login->DisableSaveViewAs();
}

// Works in two passes: the rows are first copied out of the datasets, then sorted, filtered and
// turned into nodes. Parameters have to be set between PrepareQuery and LoadViews.
void TfrQueryViews::FillViewsTree()
{
    TdmViewsClient &module = views();
    DataSet &main = module.GetMainQueryDataset();
    const auto closeViews = qScopeGuard([&main] { main.close(); });
    module.PrepareQuery();
    module.ParamByName(QStringLiteral("LOGINNAME")).setAsString(loginName().toUpper());
    module.ParamByName(QStringLiteral("APPTYPE_LINKNO")).setAsLargeInt(ViewsAppType);
    module.ParamByName(QStringLiteral("MANAGERID")).setValue(GetViewsManagerID());
    module.ParamByName(QStringLiteral("TYPEID")).setValue(GetViewTypeID());
    module.ParamByName(QStringLiteral("EXCLUDECONTROLS")).setAsString(QStringLiteral("Y"));
    module.LoadViews();

    std::vector<ListedView> listed;
    DataSet &dialogs = module.cdsDialogs();
    const int manager = static_cast<int>(Manager());
    for (main.first(); !main.eof(); main.next()) {
        ListedView row;
        row.viewNo = main.fieldByName(QueryTables::ViewsCols::ViewNo).asLargeInt();
        row.sortNo = main.fieldByName(QueryTables::ViewsCols::SortNo).asLargeInt();
        row.loginName = main.fieldByName(QueryTables::ViewsCols::LoginName).asString();
        row.title = main.fieldByName(QueryTables::ViewsCols::Title).asString();
        row.typeId = main.fieldByName(QueryTables::ViewsCols::TypeId).asInteger();
        const Field &group = main.fieldByName(QueryTables::ViewsCols::ColumnGroup_LinkNo);
        row.colGroupNo = group.isNull() ? -1 : group.asLargeInt();
        // No view number is compared here, so the scan counts on the dialogs dataset showing just
        // the dialogs of the row main stands on. It has to run inside the main loop, before main
        // moves on.
        for (dialogs.first(); !dialogs.eof(); dialogs.next()) {
            if (dialogs.fieldByName(QueryTables::DialogCols::ManagerId).asInteger() != manager)
                continue;
            row.dialogNos << dialogs.fieldByName(QueryTables::DialogCols::DialogNo).asLargeInt();
            row.dialogIds << dialogs.fieldByName(QueryTables::DialogCols::DialogId).asInteger();
        }
        listed.push_back(std::move(row));
    }
    // Orders by sort number, then login, then view number, which makes the order repeatable when
    // sort numbers tie. For one login, views 5, 8 and 3 with sort numbers 2, 1 and 1 are listed as
    // 3, 8, 5.
    std::stable_sort(listed.begin(), listed.end(), [](const ListedView &a, const ListedView &b) {
        if (a.sortNo != b.sortNo)
            return a.sortNo < b.sortNo;
        if (a.loginName != b.loginName)
            return a.loginName < b.loginName;
        return a.viewNo < b.viewNo;
    });

    const QString login = loginName();
    for (const ListedView &row : listed) {
        // An empty login marks a global view, which everybody sees. Personal views must match the
        // current login, ignoring case.
        if (!row.loginName.isEmpty() && row.loginName.compare(login, Qt::CaseInsensitive) != 0)
            continue;
        // A view with no dialog for this manager is left out, since there would be no dialog id to
        // find its tab by.
        if (row.typeId != GetViewTypeID() || row.dialogIds.isEmpty())
            continue;
        // One view belongs to one tab level, so its dialogs must share an id. Ids 11, 11 pass and
        // become DialogID 11; ids 11, 12 throw and end the whole fill.
        if (std::any_of(row.dialogIds.begin(), row.dialogIds.end(),
                        [&row](int id) { return id != row.dialogIds.first(); }))
            throw Exception(queryViewsTr("View contains multiple dialogid values"));
        auto view = std::make_unique<TManagerView>();
        view->DialogID = row.dialogIds.first();
        view->Manager = Manager();
        view->DialogNos = row.dialogNos;
        view->ViewNo = row.viewNo;
        view->SortNo = row.sortNo;
        view->ColGroupNo = row.colGroupNo;
        AddViewNode(row.loginName.isEmpty() ? GlobalViewsNode() : PersonalViewsNode(), row.title, std::move(view));
    }
}

// The main node only closes the current result and is remembered for the tab now open. A view node
// is remembered for the level its dialog id belongs to, which may be a different tab. Other nodes
// are ignored.
void TfrQueryViews::RunSelectedNode(bool runQuery)
{
    IQueryViewsHost &manager = host();
    // Has to come before RunNodeQuery, which may lay the chosen view's column group over the same
    // column list.
    manager.ExtractManagerColumns();
    QTreeWidgetItem *node = tvViews()->currentItem();
    if (node == MainNode()) {
        nodeOfLevel(manager.GetCurrentTabLevel()) = node;
        SetCurrentNode(node);
        manager.CloseCurrentResult();
        return;
    }
    const TManagerView *view = ViewOfNode(node);
    if (!view)
        return;
    const TTabLevel level = levelOfDialogID(view->DialogID);
    nodeOfLevel(level) = node;
    SetCurrentNode(node);
    // The node is already recorded as selected at this point, so a failed run takes the selection
    // back before the exception travels on.
    try {
        QueryViewStorage::RunNodeQuery(manager, views(), columns(), runQuery, *view, level);
    } catch (...) {
        UnselectFolder();
        throw;
    }
}

void TfrQueryViews::SaveViewAs()
{
    TfmSaveView dialog(this);
    dialog.setWindowTitle(queryViewsTr("%1 View Save As").arg(GetItemCaption()));
    if (GlobalViewsLocked())
        dialog.SetupPersonal();
    else
        dialog.SetupFull();
    if (dialog.exec() == QDialog::Accepted)
        SaveViewFrom(&dialog);
}

// Carries the node's view and column group numbers along, so that SaveQueryView updates the
// existing records. Whether the view is global follows from where the node sits in the tree.
void TfrQueryViews::SaveViewFrom(QTreeWidgetItem *node)
{
    if (!node)
        throw Exception(queryViewsTr("Obj cannot be nil"));
    const TManagerView *view = ViewOfNode(node);
    if (!view)
        throw Exception(queryViewsTr("A folder is not a view."));
    TViewInfo info;
    info.ViewNo = view->ViewNo;
    info.ColGroupNo = view->ColGroupNo;
    info.SortNo = view->SortNo;
    info.ViewTitle = node->text(0);
    info.IsGlobal = IsUnderGlobal(node);
    SaveQueryView(info);
}

// Sets only title and scope; the view and column group numbers keep the defaults of TViewInfo
// instead of pointing at an existing view.
void TfrQueryViews::SaveViewFrom(TfmSaveView *dialog)
{
    if (!dialog)
        throw Exception(queryViewsTr("Obj cannot be nil"));
    TViewInfo info;
    info.ViewTitle = dialog->ViewName();
    info.IsGlobal = dialog->IsGlobalChosen();
    SaveQueryView(info);
}

// Writes the column layout, the view row and the dialogs of the current tab, then rebuilds the
// tree. On return info holds the column group and view numbers that were actually stored.
void TfrQueryViews::SaveQueryView(TViewInfo &info)
{
    IQueryViewsHost &manager = host();
    TdmViewsClient &module = views();
    DataSet &main = module.GetMainQueryDataset();
    // Declared outside the block because the dataset must be closed before RebuildTree, while the
    // number is still needed to find the node afterwards.
    qint64 viewNo = -1;
    {
        const auto closeViews = qScopeGuard([&main] { main.close(); });
        bool found = false;
        // A negative number means there is nothing to load. If a numbered view no longer exists,
        // found stays false and the view is saved as a new row.
        if (info.ViewNo >= 0) {
            module.LoadView(info.ViewNo);
            found = !main.isEmpty();
        }
        manager.ExtractManagerColumns();
        // Must precede filling the view row, which stores the returned group number as its link.
        info.ColGroupNo = columns().SaveLayout(manager.GetColumnList(), info.ColGroupNo, info.ViewTitle);
        if (found)
            main.edit();
        else
            module.NewView(false);
        main.fieldByName(QueryTables::ViewsCols::ColumnGroup_LinkNo).setAsLargeInt(info.ColGroupNo);
        main.fieldByName(QueryTables::ViewsCols::Title).setAsString(info.ViewTitle);
        // A cleared login is what makes FillViewsTree list the view as global.
        if (info.IsGlobal)
            main.fieldByName(QueryTables::ViewsCols::LoginName).clear();
        else
            main.fieldByName(QueryTables::ViewsCols::LoginName).setAsString(loginName());
        Field &branch = main.fieldByName(QueryTables::ViewsCols::Branch_LinkNo);
        if (m_login && m_login->BranchNo() >= 0)
            branch.setAsLargeInt(m_login->BranchNo());
        else
            branch.clear();
        main.fieldByName(QueryTables::ViewsCols::AppType_LinkNo).setAsLargeInt(ViewsAppType);
        main.fieldByName(QueryTables::ViewsCols::TypeId).setAsInteger(GetViewTypeID());
        main.post();
        DataSet &dialogs = module.cdsDialogs();
        // Old dialogs are replaced rather than merged. Deleting shifts the rows, so each pass
        // returns to the first one until none is left; three dialogs take three passes.
        for (dialogs.first(); !dialogs.isEmpty(); dialogs.first())
            dialogs.deleteRow();
        QueryViewStorage::SaveCurrentTab(manager, module,
                                         [this](TTabLevel level) { return GetDialogID(level); });
        viewNo = module.SaveViews(info.ViewTitle);
    }
    info.ViewNo = viewNo;
    // Drops the current node before the rebuild, then looks the view up again by number, since a
    // node pointer from the old tree can't be relied on.
    SetCurrentNode(nullptr);
    RebuildTree();
    SetCurrentNode(FindTreeNodeWithViewNo(viewNo, nullptr));
}

// The title goes in and out: after saving it is read back from the row, so the caller gets the
// text as stored. If the view no longer exists, nothing is saved and title stays as passed.
void TfrQueryViews::RenameView(TManagerView &view, QString &title)
{
    TdmViewsClient &module = views();
    DataSet &main = module.GetMainQueryDataset();
    const auto closeViews = qScopeGuard([&main] { main.close(); });
    module.LoadView(view.ViewNo);
    if (main.isEmpty())
        return;
    // Kept because the error message names the view by the title it had before the edit.
    const QString oldTitle = main.fieldByName(QStringLiteral("TITLE")).asString();
    main.edit();
    main.fieldByName(QStringLiteral("TITLE")).setAsString(title);
    main.post();
    try {
        module.SaveViews(oldTitle);
    } catch (const Exception &error) {
        throw Exception(queryViewsTr("Error Saving") + u' ' + oldTitle + QStringLiteral(": ") + saveFailureReason(error),
                        error.detail());
    }
    if (!main.isEmpty())
        title = main.fieldByName(QStringLiteral("TITLE")).asString();
}

void TfrQueryViews::ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo)
{
    if (const TManagerView *view = ViewOfNode(node))
        views().ChangeSortNo(view->ViewNo, sortNo);
}

// The view row goes first, so if that throws, the column group and the remembered nodes stay
// untouched. The tree item isn't removed here and must outlive the call, as its view data is read
// to the end.
void TfrQueryViews::DeleteView(QTreeWidgetItem *node)
{
    const TManagerView *view = ViewOfNode(node);
    if (!view)
        return;
    DeleteViewRow(view->ViewNo);
    DeleteColumnGroupRow(view->ColGroupNo);
    SetSelectedNodeForLevel(nullptr);
    // The view's own level can differ from the current tab's level, so both remembered nodes are
    // cleared.
    nodeOfLevel(levelOfDialogID(view->DialogID)) = nullptr;
}

void TfrQueryViews::DeleteViewRow(qint64 viewNo)
{
    TdmViewsClient &module = views();
    DataSet &main = module.GetMainQueryDataset();
    const auto closeViews = qScopeGuard([&main] { main.close(); });
    module.LoadView(viewNo);
    if (main.isEmpty())
        throw Exception(queryViewsTr("View not found, ViewNo=") + QString::number(viewNo));
    main.deleteRow();
    try {
        module.ApplyUpdates({});
    } catch (const Exception &error) {
        throw Exception(queryViewsTr("Error Deleting View: ") + saveFailureReason(error), error.detail());
    }
}

void TfrQueryViews::DeleteColumnGroupRow(qint64 colGroupNo)
{
    if (colGroupNo >= 0)
        columns().DeleteColumnGroup(colGroupNo);
}

// --- storage on the manager's side ------------------------------------------------------------

namespace QueryViewStorage {

namespace {

qint64 appendDialogRow(IQueryViewsHost &host, TdmViewsClient &views, int dialogId)
{
    DataSet &dialogs = views.cdsDialogs();
    dialogs.append();
    dialogs.fieldByName(QueryTables::DialogCols::DialogId).setAsInteger(dialogId);
    dialogs.fieldByName(QueryTables::DialogCols::ManagerId).setAsInteger(host.GetViewManagerID());
    dialogs.post();
    // Read after the post; callers use this number to tie control rows to the new dialog.
    return dialogs.fieldByName(QueryTables::DialogCols::DialogNo).asLargeInt();
}

/// The column group over the manager's columns; nothing for a view without one.
void applyColumnGroup(TdmColumnsClient &columns, TColList &list, qint64 colGroupNo)
{
    if (colGroupNo >= 0)
        columns.ApplyLayout(list, colGroupNo);
}

// Turns each stored dialog into one stream, in the order of dialogNos. A fresh buffer per dialog
// keeps the controls of one from mixing with the next.
QList<QByteArray> loadLevel3StreamsFromView(IQueryViewsHost &host, TdmViewsClient &views,
                                            const QList<qint64> &dialogNos)
{
    QList<QByteArray> streams;
    for (const qint64 dialogNo : dialogNos) {
        // The controls are read without passing a dialog number, so the position of the dialogs
        // cursor is what selects them.
        LocateDialogRow(views, dialogNo);
        std::unique_ptr<TManagerQueryBuffer> buffer = host.CreateQueryBuffer();
        buffer->ReadControlsFromDataset(views.cdsControls());
        streams << buffer->SaveToStream();
    }
    return streams;
}

} // namespace

// Leaves the cursor on the matching row, which is the effect callers are after. Without a match it
// ends past the last row and returns false.
bool LocateDialogRow(TdmViewsClient &views, qint64 dialogNo)
{
    DataSet &dialogs = views.cdsDialogs();
    for (dialogs.first(); !dialogs.eof(); dialogs.next()) {
        if (dialogs.fieldByName(QueryTables::DialogCols::DialogNo).asLargeInt() == dialogNo)
            return true;
    }
    return false;
}

// Stores only the tab that is open: levels 1 and 2 give one dialog row, level 3 one per stream.
// Two level 3 streams give two rows with the same dialog id but their own control rows. The caller
// must have removed the old dialogs and still has to save the module.
void SaveCurrentTab(IQueryViewsHost &host, TdmViewsClient &views, const std::function<int(TTabLevel)> &dialogId)
{
    const TTabLevel level = host.GetCurrentTabLevel();
    switch (level) {
    case ptLevel1:
        host.WriteLevel1Controls(views.cdsControls(), appendDialogRow(host, views, dialogId(level)));
        return;
    case ptLevel2:
        host.WriteLevel2Controls(views.cdsControls(), appendDialogRow(host, views, dialogId(level)));
        return;
    case ptLevel3: {
        QList<QByteArray> streams = host.GetLevel3Streams();
        // An empty list keeps one dialog with a reset filter.
        if (streams.isEmpty())
            streams << QByteArray();
        for (const QByteArray &stream : streams) {
            const qint64 dialogNo = appendDialogRow(host, views, dialogId(level));
            std::unique_ptr<TManagerQueryBuffer> buffer = host.CreateQueryBuffer();
            // An empty stream is not loaded, so the controls of a newly created buffer are written
            // instead.
            if (!stream.isEmpty())
                buffer->LoadFromStream(stream);
            buffer->WriteControlsToDataset(views.cdsControls(), dialogNo);
        }
        return;
    }
    default: throw Exception(queryViewsTr("TabLevel not supported"));
    }
}

void RunNodeQuery(IQueryViewsHost &host, TdmViewsClient &views, TdmColumnsClient &columns, bool runQuery,
                  const TManagerView &view, TTabLevel level)
{
    host.StopQuickQuery();
    // The tab is switched before closing, so that the current result is the one on the view's own
    // tab.
    host.SetTabSheetByTabLevel(level);
    host.CloseCurrentResult();
    DataSet &main = views.GetMainQueryDataset();
    // The datasets stay open until the stored level has been started, because the controls are
    // read from them on the way.
    const auto closeViews = qScopeGuard([&main] { main.close(); });
    views.LoadView(view.ViewNo);
    switch (level) {
    case ptLevel1:
    case ptLevel2:
        // A level-1 or level-2 view keeps exactly one dialog; anything else opens nothing.
        if (view.DialogNos.size() != 1)
            return;
        applyColumnGroup(columns, host.GetColumnList(), view.ColGroupNo);
        LocateDialogRow(views, view.DialogNos.first());
        if (level == ptLevel1)
            host.ReadLevel1Controls(views.cdsControls());
        else
            host.ReadLevel2Controls(views.cdsControls());
        host.ResetCount();
        host.RunStoredLevel(level, runQuery);
        return;
    case ptLevel3:
        // Cleared first, so a failure while loading columns or dialogs doesn't leave the previous
        // view's streams in the host.
        host.SetLevel3Streams({});
        applyColumnGroup(columns, host.GetColumnList(), view.ColGroupNo);
        host.SetLevel3Streams(loadLevel3StreamsFromView(host, views, view.DialogNos));
        host.ResetCount();
        host.RunStoredLevel(level, runQuery);
        return;
    default: throw Exception(queryViewsTr("TabLevel not supported"));
    }
}

} // namespace QueryViewStorage
