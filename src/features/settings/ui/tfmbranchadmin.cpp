/*
 * Lists the agency's branches in a grid and carries out the commands on them. The window observes
 * the shared branch dataset, whose cursor and data changes update the Delete and Paste buttons.
 * Adding, opening and pasting go to BranchSettingsOpener with RefreshBranchList() as callback,
 * while deleting and moving use a short-lived TdmBranchClient. The list is loaded on the first
 * show, not in the constructor. detachFromList() ends its use and clears m_sources.branches, which
 * code that may run later has to test first.
 */
#include "features/settings/ui/tfmbranchadmin.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/settings/client/branchsettingsopener.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/recordwindowregistry.h"
#include "ui/tgridcolreg.h"
#include "ui/waitcursorscope.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace BranchCols = SettingsTables::BranchCols;

namespace {

const QString ListBranchNo = QStringLiteral("BRANCHNO");
const QString ListSortNo = QStringLiteral("SORTNO");
// UpdateDeleteButton() looks this column up with findField(), because it is there only when the
// list was loaded with linked records asked for.
const QString ListLinkedRecords = QStringLiteral("LinkedRecordsExist");

} // namespace

// Branches and connection are borrowed from the cache and must not be used after it is gone.
// windowsMenu is not filled in here and stays null until the caller sets it.
BranchAdminSources BranchAdminSources::FromCache(TKSCache &cache, bool syncCopy)
{
    BranchAdminSources sources;
    sources.branches = &cache.dmBranch();
    sources.connection = &cache.DMAppServerClient();
    sources.syncCopy = syncCopy;
    sources.gridKey = cache.KSPEnviron().GetBRANCHGRIDREGKEY();
    sources.formKey = cache.KSPEnviron().GetBRANCHFORMREGKEY();
    sources.cityWord = LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
    sources.stateWord = LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State"));
    sources.zipWord = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
    return sources;
}

TfmBranchAdmin::TfmBranchAdmin(BranchAdminSources sources, QWidget *parent)
    : TfmKSBase(parent, false)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmBranchAdmin"));
    setWindowFlag(Qt::Window);
    setWindowTitle(tr("Branch Record Administration"));
    setMinimumSize(500, 400);
    buildForm();
    // The window deletes branches only while it knows which ones are in use.
    m_sources.branches->SetAskLinkedRecords(true);
    // Comes after buildForm(), because the notifications update btnDelete and bPaste, which must
    // exist by then.
    list().addObserver(this);
    const bool editable = !m_sources.syncCopy;
    // Modify is left out so that a synchronised copy can still open branches. Delete and Paste
    // also depend on the rows and have their own update methods.
    for (QPushButton *button : {btnUp, btnDown, bCopy, btnAdd})
        button->setEnabled(editable);
    UpdatePasteButton();
    UpdateDeleteButton();
    resize(1000, 560);
}

// Covers a window destroyed without FormClose(); after a normal close the call finds the list
// already released and returns.
TfmBranchAdmin::~TfmBranchAdmin()
{
    detachFromList();
}

void TfmBranchAdmin::detachFromList()
{
    if (!m_sources.branches)
        return;
    list().removeObserver(this);
    m_sources.branches->SetAskLinkedRecords(false);
    // The grid and its model watch the list too; none may outlive the list, which goes with the login's cache.
    m_gridLayout->SetDBGrid(nullptr);
    // Deleted now instead of with its parent, which would keep the grid and its model on the list
    // until the window itself goes.
    delete gBranchList;
    gBranchList = nullptr;
    // Marks the window as detached: a second call does nothing, and list() may no longer be
    // called.
    m_sources.branches = nullptr;
}

// Usable only until detachFromList(); anything that can run after closing checks
// m_sources.branches before calling this.
DataSet &TfmBranchAdmin::list() const
{
    return m_sources.branches->GetMainQueryDataset();
}

void TfmBranchAdmin::buildForm()
{
    gbBranches = new QGroupBox(tr("Branches"), this);
    gbBranches->setObjectName(QStringLiteral("gbBranches"));
    gBranchList = Named(CreateDataGrid(list(), gbBranches), "gBranchList");
    gBranchList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gBranchList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gBranchList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps hold of the grid, which is why detachFromList() hands it nullptr before deleting the
    // grid.
    m_gridLayout = new TGridColReg(gBranchList, this);
    m_gridLayout->SetRegPath(m_sources.gridKey);

    btnAdd = NamedButton(gbBranches, "btnAdd", tr("&Add"), ButtonKind::Panel);
    btnModify = NamedButton(gbBranches, "btnModify", tr("&Modify"), ButtonKind::Panel);
    btnDelete = NamedButton(gbBranches, "btnDelete", tr("&Delete"), ButtonKind::Panel);
    btnUp = NamedButton(gbBranches, "btnUp", tr("Up"), ButtonKind::Panel);
    btnDown = NamedButton(gbBranches, "btnDown", tr("Down"), ButtonKind::Panel);
    bCopy = NamedButton(gbBranches, "bCopy", tr("Copy"), ButtonKind::Panel);
    bCopy->setToolTip(tr("Copy all branch settings"));
    bPaste = NamedButton(gbBranches, "bPaste", tr("Paste"), ButtonKind::Panel);
    bPaste->setToolTip(tr("Pasting will overwrite all branch settings including PNR Rules and Itinerary, Invoice, "
                          "Trip Statement and Receipt settings."));
    auto *pasteMenu = new QMenu(bPaste);
    pmPasteOver = pasteMenu->addAction(tr("Paste Over Selected Branch"));
    pmPasteOver->setObjectName(QStringLiteral("pmPasteOver"));
    PasteAsNewBranch1 = pasteMenu->addAction(tr("Paste As New Branch"));
    PasteAsNewBranch1->setObjectName(QStringLiteral("PasteAsNewBranch1"));
    // With a menu set, pressing the button opens the menu, so the work is connected to the two
    // actions and not to clicked.
    bPaste->setMenu(pasteMenu);
    btnOK = NamedButton(this, "btnOK", tr("OK"));

    auto *order = new QVBoxLayout;
    order->addWidget(btnUp);
    order->addWidget(btnDown);
    order->addStretch();
    order->addWidget(bCopy);
    order->addWidget(bPaste);
    auto *rows = new QHBoxLayout;
    rows->addWidget(gBranchList, 1);
    rows->addLayout(order);
    // Add, Modify and Delete stay centred as a row below the list.
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    for (QPushButton *button : {btnAdd, btnModify, btnDelete})
        commands->addWidget(button);
    commands->addStretch();
    auto *group = new QVBoxLayout(gbBranches);
    group->addLayout(rows, 1);
    group->addLayout(commands);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbBranches, 1);
    layout->addLayout(closing);

    // The commands that may raise go through reporting(), since an exception must not escape from
    // a slot into Qt's event loop.
    connect(btnAdd, &QPushButton::clicked, this, [this] { reporting([this] { AddBranch(); }); });
    connect(btnModify, &QPushButton::clicked, this, [this] { reporting([this] { ModifyBranch(); }); });
    connect(gBranchList, &QTableView::doubleClicked, this, [this] { reporting([this] { ModifyBranch(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        // The question is asked here; DeleteBranch() itself deletes without asking.
        if (MessagePresenter::instance().askYesNo(this, tr("Are you sure? Deleting a branch cannot be undone.")))
            reporting([this] { DeleteBranch(); });
    });
    connect(btnUp, &QPushButton::clicked, this, [this] { reporting([this] { MoveBranch(true); }); });
    connect(btnDown, &QPushButton::clicked, this, [this] { reporting([this] { MoveBranch(false); }); });
    connect(bCopy, &QPushButton::clicked, this, &TfmBranchAdmin::CopyBranch);
    connect(pmPasteOver, &QAction::triggered, this, [this] { reporting([this] { PasteOverSelected(); }); });
    connect(PasteAsNewBranch1, &QAction::triggered, this, [this] { reporting([this] { PasteAsNewBranch(); }); });
    connect(btnOK, &QPushButton::clicked, this, &QWidget::close);
}

// Whatever follows the raising step inside `act` is skipped, while the caller carries on after
// reporting(). Exceptions of other types pass through.
template <typename Act>
void TfmBranchAdmin::reporting(Act act)
{
    try {
        act();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

QString TfmBranchAdmin::GetFormStateRegKey()
{
    return m_sources.formKey;
}

void TfmBranchAdmin::ShowBranchAdmin()
{
    LinkMenuItem(m_sources.windowsMenu, windowTitle(), 0);
    // Restored before show(), so the window appears in its kept place instead of jumping there.
    if (!m_sources.formKey.isEmpty())
        LoadFormState();
    show();
    raise();
    activateWindow();
}

void TfmBranchAdmin::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Qt sends a show event each time the window is shown again; loading then would throw away the
    // current position.
    if (m_shownOnce)
        return;
    // Set before the load, so a show event arriving during it cannot start a second one. A load
    // that failed is likewise not repeated by the next show.
    m_shownOnce = true;
    const WaitCursorScope busy;
    // The order matters: columns can be set up only on a loaded list, and the user's kept layout
    // then goes over those defaults.
    reporting([this] {
        m_sources.branches->LoadBranches();
        setUpColumns();
        LoadGridColumns();
    });
    UpdatePasteButton();
    UpdateDeleteButton();
}

void TfmBranchAdmin::FormClose()
{
    // Must precede detachFromList(), which deletes the grid whose columns are saved here.
    SaveGridColumns();
    if (!m_sources.formKey.isEmpty())
        SaveFormState();
    // The pick lists read the list again without the in-use column; a closed window lets go of the list at once.
    TdmSelectBranchClient *branches = m_sources.branches;
    // Turns off the request for the in-use column before the reload below and clears the member,
    // hence the local pointer.
    detachFromList();
    // A failed reload is shown as a message and does not stop the window from closing.
    reporting([branches] { branches->LoadBranches(); });
    TfmKSBase::FormClose();
}

void TfmBranchAdmin::setUpColumns()
{
    DataSet &rows = list();
    if (!rows.isActive())
        return;
    // Everything is hidden first, so columns not listed below, such as the sort number, stay out
    // of the grid but remain readable in code.
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    // With the default words this gives "City/State/Zip Code".
    const QString cityStateZip = m_sources.cityWord + u'/' + m_sources.stateWord + u'/' + m_sources.zipWord;
    const std::pair<ColumnName, QString> shown[] = {
        {BranchCols::BranchNo, tr("Branch No")},
        {BranchCols::Name, tr("Name")},
        {BranchCols::Address, tr("Address")},
        {BranchCols::CityStZip, cityStateZip},
        {BranchCols::PseudoCity, tr("Pseudo City")},
        {BranchCols::Phone, tr("Phone")},
        {BranchCols::Fax, tr("Fax")},
        {BranchCols::Email, tr("E-mail")},
        {BranchCols::WebSite, tr("Website")},
        {BranchCols::KSPInvoiceNextNo, tr("Next Invoice No")},
        {BranchCols::KSPRefundInvoiceNextNo, tr("Next Refund No")},
        {BranchCols::VoucherInvoiceNextNo, tr("Next Receipt No")},
    };
    int index = 0;
    for (const auto &[column, caption] : shown) {
        Field &field = rows.fieldByName(column);
        field.setVisible(true);
        // The array's order is the column order: Branch No gets index 0 and Next Receipt No index
        // 11.
        field.setIndex(index++);
        field.setDisplayLabel(caption);
    }
    // Hidden and moved fields send no notice: the grid reads its columns again.
    if (auto *model = qobject_cast<DataSetTableModel *>(gBranchList->model()))
        model->refresh();
}

qint64 TfmBranchAdmin::CurrentBranchNo() const
{
    // A detached window also answers -1. Callers test for a negative number, so 0 counts as a real
    // branch.
    if (!m_sources.branches)
        return -1;
    const DataSet &rows = list();
    if (!rows.isActive() || rows.isEmpty())
        return -1;
    return rows.fieldByName(ListBranchNo).asLargeInt();
}

void TfmBranchAdmin::cursorMoved(DataSet &)
{
    // Paste is left alone because it depends on there being rows, not on which one is current.
    UpdateDeleteButton();
}

void TfmBranchAdmin::dataChanged(DataSet &)
{
    UpdateDeleteButton();
    UpdatePasteButton();
}

void TfmBranchAdmin::UpdateDeleteButton()
{
    if (!m_sources.branches)
        return;
    const DataSet &rows = list();
    bool unused = rows.isActive() && !rows.isEmpty();
    if (unused) {
        // Null in this column means that nothing refers to the branch. Any value blocks deletion,
        // even 0, since only isNull() is asked.
        const Field *linked = rows.findField(ListLinkedRecords);
        // A list loaded without the in-use column tells nothing: such a branch is not offered for deletion.
        unused = linked && linked->isNull();
    }
    btnDelete->setEnabled(!m_sources.syncCopy && unused);
}

void TfmBranchAdmin::UpdatePasteButton()
{
    if (!m_sources.branches)
        return;
    const DataSet &rows = list();
    // m_copyBranchNo starts at -1, so Paste stays disabled until a branch has been copied.
    bPaste->setEnabled(m_copyBranchNo >= 0 && rows.isActive() && !rows.isEmpty() && !m_sources.syncCopy);
}

void TfmBranchAdmin::LoadGridColumns()
{
    if (!m_gridLayout->RegPath().isEmpty())
        m_gridLayout->LoadGridLayout();
}

void TfmBranchAdmin::SaveGridColumns()
{
    if (!m_gridLayout->RegPath().isEmpty())
        m_gridLayout->SaveGridLayout();
}

void TfmBranchAdmin::AddBranch()
{
    qint64 branchNo = 0;
    qint64 sortNo = 0;
    m_sources.branches->GetNextUnusedBranchInfo(branchNo, sortNo);
    // Remembered for the refresh that follows saving, which then selects the new branch instead of
    // the one current now.
    m_scrollToBranchNo = branchNo;
    if (BranchSettingsOpener *opener = BranchSettingsOpener::Instance())
        opener->ShowNewRecord(this, branchNo, sortNo, [this] { RefreshBranchList(); });
}

void TfmBranchAdmin::ModifyBranch()
{
    const qint64 branchNo = CurrentBranchNo();
    if (branchNo < 0)
        return;
    RecordWindowRegistry *windows = RecordWindowRegistry::Instance();
    // A branch already open is brought to the front, so it does not get a second settings window.
    // Without a registry it is simply opened.
    if (windows && windows->IsBranchOpen(branchNo))
        windows->BringBranchToFront(branchNo);
    else
        OpenBranch(branchNo);
}

void TfmBranchAdmin::OpenBranch(qint64 branchNo)
{
    // The list is refreshed by the callback, not on return from this call.
    if (BranchSettingsOpener *opener = BranchSettingsOpener::Instance())
        opener->ShowRecord(this, branchNo, [this] { RefreshBranchList(); });
}

void TfmBranchAdmin::DeleteBranch()
{
    const qint64 branchNo = CurrentBranchNo();
    if (branchNo < 0)
        return;
    // The deletion works on a separate module loaded with this one branch, leaving the shared list
    // untouched until it has succeeded.
    auto branch = CreateClientDM<TdmBranchClient>(m_sources.connection);
    branch->LoadBranch(branchNo);
    DataSet &row = branch->GetMainQueryDataset();
    // Drops a pending edit or insert, so that the deletion starts from plain browsing.
    if (row.state() != DataSetState::Browse)
        row.cancel();
    row.deleteRow();
    branch->ApplyUpdates(tr("Branch"));
    // Comes after ApplyUpdates(): if that raises, the branch stays in the list. Removing the row
    // here saves a full reload.
    list().deleteRow();
    UpdateDeleteButton();
    UpdatePasteButton();
}

void TfmBranchAdmin::MoveBranch(bool up)
{
    DataSet &rows = list();
    if (!rows.isActive() || rows.isEmpty())
        return;
    // The neighbour is read by moving the shared cursor there and back, so the starting position
    // has to be kept.
    const int from = rows.recNo();
    const qint64 branchA = rows.fieldByName(ListBranchNo).asLargeInt();
    const qint64 sortA = rows.fieldByName(ListSortNo).asLargeInt();
    qint64 branchB = -1;
    qint64 sortB = 0;
    {
        // Grid signals and dataset notices are held back during the detour, so the selection does
        // not flicker to the neighbour.
        const QSignalBlocker quiet(gBranchList);
        rows.disableControls();
        if (up)
            rows.prior();
        else
            rows.next();
        // At either end the cursor cannot move: Up on record 1 leaves recNo at 1, branchB stays -1
        // and nothing is exchanged.
        const bool other = rows.recNo() != from;
        if (other) {
            branchB = rows.fieldByName(ListBranchNo).asLargeInt();
            sortB = rows.fieldByName(ListSortNo).asLargeInt();
        }
        // Put back before the controls are enabled, so that watchers find the row they last knew.
        rows.setRecNo(from);
        rows.enableControls();
    }
    if (branchB < 0)
        return;
    auto branch = CreateClientDM<TdmBranchClient>(m_sources.connection);
    // If branch 5 has sort number 2 and branch 7 above it has 1, Up gives branch 5 the 1 and
    // branch 7 the 2.
    branch->SwapBranchSortNos(branchA, sortA, branchB, sortB);
    // Keeps the moved branch selected after the reload, so that pressing Up or Down again moves
    // the same one.
    m_scrollToBranchNo = branchA;
    RefreshBranchList();
}

void TfmBranchAdmin::RefreshBranchList()
{
    // A settings window saved after this window closed: the list is loaded again when it is next shown.
    if (!m_sources.branches)
        return;
    // setUpColumns() below resets order and visibility, so the user's present layout is saved
    // first and loaded again afterwards.
    SaveGridColumns();
    // Read before the reload, which may move the cursor. A branch asked for by an add, move or
    // paste goes before the current one.
    const qint64 target = m_scrollToBranchNo >= 0 ? m_scrollToBranchNo : CurrentBranchNo();
    // Good for one refresh only; the next one keeps to the current row again.
    m_scrollToBranchNo = -1;
    DataSet &rows = list();
    {
        const QSignalBlocker quiet(gBranchList);
        m_sources.branches->LoadBranches();
        setUpColumns();
    }
    LoadGridColumns();
    // locate() itself moves the cursor when it finds the branch. If the target is no longer in the
    // list, the first row is taken.
    if (rows.isActive() && !rows.isEmpty() && !rows.locate(ListBranchNo, {target}))
        rows.first();
    // Record numbers start at 1 and grid rows at 0, so record 3 is row 2.
    if (rows.isActive() && !rows.isEmpty())
        gBranchList->selectRow(rows.recNo() - 1);
    UpdateDeleteButton();
    UpdatePasteButton();
}

void TfmBranchAdmin::CopyBranch()
{
    // Only the number is kept; no settings are read yet. Without a current row it becomes -1,
    // which disables Paste again.
    m_copyBranchNo = CurrentBranchNo();
    UpdatePasteButton();
}

void TfmBranchAdmin::PasteAsNewBranch()
{
    qint64 branchNo = 0;
    qint64 sortNo = 0;
    m_sources.branches->GetNextUnusedBranchInfo(branchNo, sortNo);
    m_scrollToBranchNo = branchNo;
    // The new number goes before the copied one here, whereas ShowPastedBranchRecord() takes the
    // copied branch first.
    if (BranchSettingsOpener *opener = BranchSettingsOpener::Instance())
        opener->ShowNewPastedRecord(this, branchNo, m_copyBranchNo, sortNo, [this] { RefreshBranchList(); });
}

void TfmBranchAdmin::PasteOverSelected()
{
    const qint64 target = CurrentBranchNo();
    if (target < 0)
        return;
    // Checked before the warning, so the user is not asked to confirm a paste that cannot happen.
    if (target == m_copyBranchNo) {
        MessagePresenter::instance().showInformation(this, tr("Cannot Copy and Paste to the same Branch."));
        return;
    }
    const QString warning =
        FormatTabArgs(tr("You are about to overwrite all Branch [%1] settings including Branch PNR Rules and "
                         "Invoice, Itinerary, Trip Statement and Receipt Settings."),
                      QString::number(target))
        + QStringLiteral("\r\n\r\n") + tr("Do you want to continue?");
    if (!MessagePresenter::instance().askYesNo(this, warning))
        return;
    SaveGridColumns();
    // An open settings window for the target still shows what is about to be overwritten, so it is
    // closed before the pasted record opens.
    if (RecordWindowRegistry *windows = RecordWindowRegistry::Instance(); windows && windows->IsBranchOpen(target))
        windows->CloseBranch(target);
    PasteOverBranch(m_copyBranchNo, target);
    LoadGridColumns();
}

// Neither compares the two numbers nor asks for confirmation; PasteOverSelected() does both before
// calling this.
void TfmBranchAdmin::PasteOverBranch(qint64 copyBranchNo, qint64 pasteBranchNo)
{
    if (BranchSettingsOpener *opener = BranchSettingsOpener::Instance())
        opener->ShowPastedBranchRecord(this, copyBranchNo, pasteBranchNo, [this] { RefreshBranchList(); });
}
