/*
 * Builds the saved-link trees of two web tabs and carries out their commands. The Internet tree
 * works on rows of the URLs module: an edit loads or creates a row in the module's one main
 * dataset, posts it and applies it, and a scope guard closes the dataset again. That dataset is
 * shared, so one operation must be finished with it before another loads. Saving and replacing
 * rebuild the tree here, while renaming, sorting and deleting change only the stored row. The
 * private label tree stays empty and throws on its commands.
 */
#include "features/dashboard/ui/tfrwebviews.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/dashboard/ui/tfmsaveinternet.h"
#include "features/dashboard/ui/twebmanagermediator.h"
#include "features/reference/client/tdmurlsclient.h"
#include "client/loginrights.h"
#include "features/reference/model/referencecolumns.h"
#include "ui/embeddedbrowser.h"
#include "platform/exception.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// The classes here have no Q_OBJECT, so tr() would look their texts up under a base class's
// context; this keeps them under TfrWebViews.
QString webViewsTr(const char *text)
{
    return QCoreApplication::translate("TfrWebViews", text);
}

// Red is the lowest byte: 0x00722671 gives red 0x71, green 0x26 and blue 0x72.
QColor webViewsBgr(unsigned value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

/// Every link written from the Internet tab belongs to this application type.
constexpr qint64 InternetAppType = 2000;

const QString URLNoField = ReferenceTables::URLsCols::URLNO;
const QString TitleField = ReferenceTables::URLsCols::TITLE;
const QString AddressField = ReferenceTables::URLsCols::ADDRESS;
const QString LoginField = ReferenceTables::URLsCols::LOGINNAME;
const QString SortNoField = ReferenceTables::URLsCols::SORTNO;
const QString AppTypeField = ReferenceTables::URLsCols::APPTYPE_LINKNO;

/// The server's reason of a failed apply, without the "Error Saving <name>: " the module put in front.
QString webViewsReason(const std::exception &error, const QString &formName)
{
    // With formName "News", "Error Saving News: row locked" becomes "row locked"; a message
    // without that prefix comes back whole. The name must be the one given to ApplyUpdates, and
    // the prefix is translated in the module's context, or the two would not match.
    const QString message = messageOf(error);
    const QString prefix = QCoreApplication::translate("TDMBaseLocalDSProvider", "Error Saving %1: %2")
                               .arg(formName, QString());
    return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

} // namespace

// --- base ----------------------------------------------------------------------------------------

TfrWebViews::TfrWebViews(QWidget *parent) : TfrViews(parent)
{
    miOpenView()->setText(webViewsTr("Open Web Page"));
    miRenameView()->setText(webViewsTr("Rename Web Page"));
    miReplaceView()->setText(webViewsTr("Replace Web Page with Active Web Page"));
    miDeleteView()->setText(webViewsTr("Delete Web Page"));
}

void TfrWebViews::SetTitleColors(unsigned gradientStart, unsigned gradientEnd, unsigned shadow)
{
    bgViews()->setStyleSheet(
        QStringLiteral("#bgViews { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
            .arg(webViewsBgr(gradientStart).name(), webViewsBgr(gradientEnd).name()));
    // The shadow is recoloured only where the label already has a drop shadow effect; none is
    // created.
    if (auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(lblViews()->graphicsEffect()))
        effect->setColor(webViewsBgr(shadow));
}

// --- Internet ------------------------------------------------------------------------------------

void TfrInternetViews::InitControls()
{
    TfrWebViews::InitControls();
    SetTitleColors(0x00722671, 0x00CDB8CC, 0x00722671);
}

// Turns a missing module into an exception, so callers can hold a reference and use it without a
// test of their own.
TdmURLsClient &TfrInternetViews::requireURLs() const
{
    if (!URLs())
        throw Exception(webViewsTr("The web links are not available."));
    return *URLs();
}

QString TfrInternetViews::loginNameFor(bool global) const
{
    // An empty name is what marks a link as global: FillViewsTree sorts the rows by it. The name
    // is also empty when no login is set.
    return global || !Login() ? QString() : Login()->LoginName();
}

QString TfrInternetViews::GetDeleteViewPrompt() const
{
    return webViewsTr("Delete selected internet view?");
}

bool TfrInternetViews::GlobalViewsLocked() const
{
    // Without login rights the global links count as unlocked.
    return Login() && Login()->DisableGlobIntManFolders();
}

// Walks the whole tree and returns the first match. Folders carry no view and are passed over;
// null means that no node has this number.
QTreeWidgetItem *TfrInternetViews::FindTreeNodeWithURLNo(qint64 urlNo) const
{
    for (QTreeWidgetItemIterator it(tvViews()); *it; ++it) {
        if (const TManagerView *view = ViewOfNode(*it); view && view->URLNo == urlNo)
            return *it;
    }
    return nullptr;
}

void TfrInternetViews::FillViewsTree()
{
    TdmURLsClient &urls = requireURLs();
    // Set up before the load, so the dataset is closed even if LoadURLs throws.
    const auto closed = qScopeGuard([&urls] { urls.GetMainQueryDataset().close(); });
    urls.LoadURLs();
    DataSet &rows = urls.GetMainQueryDataset();
    const Field &urlNo = rows.fieldByName(URLNoField);
    const Field &title = rows.fieldByName(TitleField);
    const Field &address = rows.fieldByName(AddressField);
    const Field &login = rows.fieldByName(LoginField);
    const Field &sortNo = rows.fieldByName(SortNoField);
    for (int row = 0; row < rows.recordCount(); ++row) {
        auto view = std::make_unique<TManagerView>();
        view->Manager = TManager::mInternet;
        // The other keys get -1, because the commands in this tree find a link by its URLNo alone.
        view->DialogID = -1;
        view->ViewNo = -1;
        view->ColGroupNo = -1;
        view->URLNo = rows.valueAt(row, urlNo).toLongLong();
        view->URLVal = rows.valueAt(row, address).toString();
        view->SortNo = rows.valueAt(row, sortNo).toLongLong();
        // The owner decides the folder: a row with a login name goes under Personal, one without
        // under Global.
        const bool personal = !rows.valueAt(row, login).toString().isEmpty();
        AddViewNode(personal ? PersonalViewsNode() : GlobalViewsNode(), rows.valueAt(row, title).toString(),
                    std::move(view));
    }
}

void TfrInternetViews::SaveViewAs()
{
    TdmURLsClient &urls = requireURLs();
    EmbeddedBrowser *browser = WebMediator() ? WebMediator()->WebBrowser() : nullptr;
    TfmSaveInternet form(this);
    form.SetupFull();
    // Without a browser the form opens with both fields unfilled, and the user can still type a
    // link.
    if (browser) {
        form.edViewName->setText(browser->LocationName());
        form.edURL->setText(browser->LocationURL().toString());
    }
    // Cancelling leaves before a row is created, so there is nothing to undo.
    if (form.exec() != QDialog::Accepted)
        return;
    {
        // The inner block closes the dataset before RebuildTree, as FillViewsTree loads into the
        // same one. If the apply throws, the tree is left as it was.
        const auto closed = qScopeGuard([&urls] { urls.GetMainQueryDataset().close(); });
        urls.NewURL();
        DataSet &rows = urls.GetMainQueryDataset();
        const QString address = form.edURL->text();
        rows.fieldByName(LoginField).setAsString(loginNameFor(form.IsGlobalChosen()));
        rows.fieldByName(TitleField).setAsString(form.ViewName());
        rows.fieldByName(AddressField).setAsString(address);
        rows.fieldByName(AppTypeField).setAsLargeInt(InternetAppType);
        rows.post();
        urls.ApplyUpdates(address); // a refusal raises "Error Saving <address>: <reason>"
    }
    RebuildTree();
}

void TfrInternetViews::SaveViewFrom(QTreeWidgetItem *node)
{
    const TManagerView *view = ViewOfNode(node);
    // A null node and a folder without a view both end here; only the first word of the message
    // tells them apart.
    if (!view)
        throw Exception((node ? QStringLiteral("TTreeNode") : QStringLiteral("nil"))
                        + webViewsTr(" is not a supported class for Obj"));
    TdmURLsClient &urls = requireURLs();
    EmbeddedBrowser *browser = WebMediator() ? WebMediator()->WebBrowser() : nullptr;
    // Without a page shown there is no address to keep: the saved one is not wiped.
    if (!browser || !browser->HasDocument())
        return;
    // Taken from the node now, because the node and its view belong to the tree that is rebuilt
    // below.
    const QString title = node->text(0);
    const bool global = IsUnderGlobal(node);
    const qint64 sortNo = view->SortNo;
    qint64 urlNo = view->URLNo;
    {
        const auto closed = qScopeGuard([&urls] { urls.GetMainQueryDataset().close(); });
        // A link deleted meanwhile is written again as a new one.
        bool inserted = urlNo <= 0;
        // Three cases: a number of 0 or less starts a new row with NewURL; 57 with its row found
        // is edited; 57 with its row gone is inserted into the dataset just loaded. The last also
        // sets inserted, so the new key is picked up after the apply.
        if (inserted) {
            urls.NewURL();
        } else {
            urls.LoadURL(urlNo);
            inserted = urls.GetMainQueryDataset().isEmpty();
            if (inserted)
                urls.InsertURL();
            else
                urls.GetMainQueryDataset().edit();
        }
        DataSet &rows = urls.GetMainQueryDataset();
        rows.fieldByName(LoginField).setAsString(loginNameFor(global));
        rows.fieldByName(TitleField).setAsString(title);
        rows.fieldByName(AddressField).setAsString(browser->LocationURL().toString());
        rows.fieldByName(AppTypeField).setAsLargeInt(InternetAppType);
        // Written back so that a link inserted again keeps its old sort number.
        rows.fieldByName(SortNoField).setAsLargeInt(sortNo);
        rows.post();
        urls.ApplyUpdates(title);
        // An inserted row does not have the node's old number, so the search after the rebuild
        // needs the one the module reports.
        if (inserted)
            urlNo = urls.recNo();
    }
    // The selection is let go before its node disappears, and the link is then found again by
    // number in the new tree.
    SetCurrentNode(nullptr);
    RebuildTree();
    if (QTreeWidgetItem *found = FindTreeNodeWithURLNo(urlNo))
        SetCurrentNode(found);
}

void TfrInternetViews::RenameView(TManagerView &view, QString &title)
{
    TdmURLsClient &urls = requireURLs();
    const auto closed = qScopeGuard([&urls] { urls.GetMainQueryDataset().close(); });
    // A view without a stored row has nothing to rename; title is left as the caller passed it.
    if (view.URLNo <= 0)
        return;
    urls.LoadURL(view.URLNo);
    DataSet &rows = urls.GetMainQueryDataset();
    if (rows.isEmpty())
        return;
    // Read before the edit, so that an error names the link as the user still sees it in the tree.
    const QString oldTitle = rows.fieldByName(TitleField).asString();
    rows.edit();
    rows.fieldByName(TitleField).setAsString(title);
    rows.post();
    urls.ApplyUpdates(oldTitle); // a refusal raises "Error Saving <old title>: <reason>"
    // title works both ways: the caller gets back what the row holds after the apply, which may
    // differ from what was asked for.
    title = rows.fieldByName(TitleField).asString();
}

void TfrInternetViews::ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo)
{
    if (const TManagerView *view = ViewOfNode(node))
        requireURLs().ChangeSortNo(view->URLNo, sortNo);
}

void TfrInternetViews::DeleteView(QTreeWidgetItem *node)
{
    const TManagerView *view = ViewOfNode(node);
    // A node that still has children is left alone, as is one without a stored row.
    if (!view || node->childCount() > 0 || view->URLNo <= 0)
        return;
    TdmURLsClient &urls = requireURLs();
    const auto closed = qScopeGuard([&urls] { urls.GetMainQueryDataset().close(); });
    urls.LoadURL(view->URLNo);
    DataSet &rows = urls.GetMainQueryDataset();
    if (rows.isEmpty())
        return;
    // This removes the row only from the dataset; ApplyUpdates below sends the deletion on.
    rows.deleteRow();
    const QString text = node->text(0);
    try {
        urls.ApplyUpdates(text);
    } catch (const std::exception &error) {
        // The module words every failure as a saving error, so the reason is cut out and given a
        // new front: "Error Saving News: in use" is reported as a deleting error for News with the
        // reason "in use".
        throw Exception(webViewsTr("Error Deleting  ") + text + QStringLiteral(": ") + webViewsReason(error, text));
    }
}

void TfrInternetViews::RunSelectedNode(bool runQuery)
{
    QTreeWidgetItem *node = tvViews()->currentItem();
    const TManagerView *view = ViewOfNode(node);
    if (!view)
        return;
    if (TBaseWebManagerMediator *mediator = WebMediator()) {
        // The text is set first because FillAddresses keeps whatever the box holds while it
        // reloads the list.
        mediator->SetAddressText(view->URLVal);
        mediator->FillAddresses();
        // With runQuery false the address is only shown. Otherwise the manager frame reads the row
        // again by its number, so a link changed since the tree was filled opens at its stored
        // address.
        if (runQuery)
            mediator->RunNodeQuery(runQuery, node);
    }
    SetCurrentNode(node);
}

// --- Home ----------------------------------------------------------------------------------------

void TfrPrivateLabelViews::InitControls()
{
    TfrWebViews::InitControls();
    SetTitleColors(0x00999933, 0x00DDDCCA, 0x006F6F24);
}

void TfrPrivateLabelViews::FillViewsTree()
{
    ResetTreeNodes();
    ClearTree();
    // Takes out whatever items are left, so not even the Personal and Global folders are shown.
    tvViews()->clear();
}

// This override and those below it throw, so a command that reaches this tree is reported instead
// of being silently ignored.
void TfrPrivateLabelViews::ChangeViewSortNo(QTreeWidgetItem *, qint64)
{
    throw Exception(webViewsTr("Changing Sort No Not Allowed with Private Label"));
}

void TfrPrivateLabelViews::DeleteView(QTreeWidgetItem *)
{
    throw Exception(webViewsTr("Delete Tree Node Not Allowed with Private Label"));
}

void TfrPrivateLabelViews::RenameView(TManagerView &, QString &)
{
    throw Exception(webViewsTr("Rename Not Allowed with Private Label"));
}

void TfrPrivateLabelViews::SaveViewFrom(QTreeWidgetItem *)
{
    throw Exception(webViewsTr("Replace Not Allowed with Private Label"));
}

void TfrPrivateLabelViews::SaveViewAs()
{
    throw Exception(webViewsTr("Save Not Allowed with Private Label"));
}

void TfrPrivateLabelViews::RunSelectedNode(bool)
{
    throw Exception(webViewsTr("Select and Run Not Allowed with Private Label"));
}

// Asking for the prompt throws as well, so a caller that fetches it first stops before any
// question appears.
QString TfrPrivateLabelViews::GetDeleteViewPrompt() const
{
    throw Exception(webViewsTr("Delete Message Not Allowed with Private Label"));
}
