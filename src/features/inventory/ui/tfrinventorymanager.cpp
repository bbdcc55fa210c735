/*
 * Runs the inventory tab of the query manager: it builds the filter frames and windows the base
 * frame asks for, turns the quick filter into a query, and copies, opens and deletes the
 * inventories found. Data, rights and record windows come in through an InventoryManagerSources
 * value, whose empty members switch off the action that needs them. Deleting starts in
 * DeleteRecord, which picks between whole inventories and single details by the result's columns
 * and the user's answer. Each delete asks the server first, then deletes, then marks the grid row.
 * The copy buffer lives in the global settings, so Copy stores a record number there and Paste
 * reads it back.
 */
#include "features/inventory/ui/tfrinventorymanager.h"

#include "client/profilepicklists.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/client/tdminventorymanagerclient.h"
#include "features/inventory/ui/invfilterlists.h"
#include "features/inventory/ui/tfminventory.h"
#include "features/inventory/ui/tfminvqueryl2.h"
#include "features/inventory/ui/tfminvqueryl3.h"
#include "features/inventory/ui/tfrinvenfilterlevel1.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/ui/queryviewsframes.h"
#include "features/query/ui/tfmdeletewhat.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "ui/waitcursorscope.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Key column of the result rows. ModifyRecord accepts a result without it, while copying and
// deleting look it up directly.
const QString InventoryNoField = u"INVENTORYNO"_s;
// Present only in results that list details. Its presence decides whether a delete offers a choice
// between details and inventories.
const QString DetailNoField = u"INVENTORYDETAILNO"_s;

// Tests an error's message without regard to its case. Only the message is upper-cased, so `text`
// must be passed in capitals or it cannot match.
bool contains(const std::exception &error, const char *text)
{
    return messageOf(error).toUpper().contains(QLatin1String(text));
}

} // namespace

namespace {

// Builds the filter choices, with the group names limited to inventory groups. The reload function
// keeps a reference to the cache, so the cache must outlive every copy of these lists.
InvFilterLists managerFilterLists(TKSCache &cache)
{
    InvFilterLists lists = InventoryFilterListsOf(InventoryFormContext::FromCache(cache));
    LookupList groups;
    cache.dmGroups().GetZRDGroups(groups, {TGroupType::gtInventory});
    lists.groupNames = groups.texts();
    lists.reload = [&cache] { return managerFilterLists(cache); };
    return lists;
}

} // namespace

// Fills in what the cache can supply. The window callbacks and the sync number are not set here,
// so opening, pasting and closing do nothing until the caller provides the callbacks.
InventoryManagerSources InventoryManagerSources::fromCache(TKSCache &cache)
{
    InventoryManagerSources sources;
    sources.login = &cache.MyLogin();
    sources.globalSettings = &cache.GlobalSettings();
    sources.lists = [&cache] { return managerFilterLists(cache); };
    // Without a pick list instance the look-up keeps its default, and the vendor pickers then find
    // nothing.
    if (ProfilePickLists *profiles = ProfilePickLists::Instance())
        sources.profileLookup = profiles->ProfileLookup();
    return sources;
}

// Adds Copy and Paste to the header the base frame has already built. Both buttons must exist
// before the enabling calls at the end, because updateCopyPaste uses them without a null test.
TfrInventoryManager::TfrInventoryManager(const InventoryManagerSources &sources, QWidget *parent)
    : TfrQueryManager(parent)
    , m_sources(sources)
{
    setObjectName(u"frInventoryManager"_s);
    lblHeader->setText(tr("Inventory"));
    btnInvenCopy = new QPushButton(tr("Copy"), bgHeader);
    btnInvenCopy->setObjectName(u"btnInvenCopy"_s);
    btnInvenPaste = new QPushButton(tr("Paste"), bgHeader);
    btnInvenPaste->setObjectName(u"btnInvenPaste"_s);
    if (auto *header = qobject_cast<QBoxLayout *>(bgHeader->layout())) {
        header->addWidget(btnInvenCopy);
        header->addWidget(btnInvenPaste);
    }
    connect(btnInvenCopy, &QPushButton::clicked, this, [this] { CopyInventory(); });
    // Opening a record window can throw, and an exception must not leave a slot into Qt's event
    // loop, so it ends in the error box.
    connect(btnInvenPaste, &QPushButton::clicked, this, [this] {
        try {
            PasteInventory();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    SetTopPanelConstraints();
    updateCopyPaste(true);
}

TfrInventoryManager::~TfrInventoryManager() = default;

// Describes the tab as functions the manager window calls later. The sources are captured by
// value, so the caller's object may be gone by the time the frame is created.
QueryManagerTab TfrInventoryManager::Tab(const InventoryManagerSources &sources)
{
    QueryManagerTab tab;
    tab.createFrame = [sources](QWidget *parent) -> TfrQueryManager * {
        return new TfrInventoryManager(sources, parent);
    };
    tab.createViews = [](QWidget *sheet) -> TfrQueryViews * { return new TfrInventoryViews(sheet); };
    tab.newRecord = [](TfrQueryManager &frame) {
        if (auto *inventory = qobject_cast<TfrInventoryManager *>(&frame))
            inventory->NewInventory();
    };
    return tab;
}

// --- rights and the copy buffer -------------------------------------------------------------

bool TfrInventoryManager::mayAdd() const
{
    // Without a login object every right is refused, here and in the two tests below.
    return m_sources.login && m_sources.login->AddInventoryEnabled();
}

bool TfrInventoryManager::mayDelete() const
{
    return m_sources.login && m_sources.login->InventoryAccess().testFlag(TSecAccessType::atDelete);
}

bool TfrInventoryManager::mayWrite() const
{
    return m_sources.login && m_sources.login->InventoryAccess().testFlag(TSecAccessType::atWrite);
}

// The buffer is shared, so the table is checked as well as the number: a record copied from
// another table does not count. A negative number means nothing was copied, while 0 is accepted.
bool TfrInventoryManager::CopyBufferHoldsInventory() const
{
    return m_sources.globalSettings && m_sources.globalSettings->CopyTable == TCopyTable::ctInventory
           && m_sources.globalSettings->CopyRecNo >= 0;
}

// Copy needs the right to add, since a copy is only useful for making a new record. Paste also
// needs an inventory in the buffer.
void TfrInventoryManager::updateCopyPaste(bool enabled)
{
    btnInvenCopy->setEnabled(enabled && mayAdd());
    btnInvenPaste->setEnabled(enabled && mayAdd() && CopyBufferHoldsInventory());
}

// Rights can differ after a login, so the buttons and menu entries are worked out again once the
// base frame has applied its own.
void TfrInventoryManager::ProcessMyLogin()
{
    TfrQueryManager::ProcessMyLogin();
    updateCopyPaste(true);
    miAdd->setEnabled(mayAdd());
    miDelete->setEnabled(mayDelete());
}

void TfrInventoryManager::SetQueryControlsEnabled(bool enabled)
{
    TfrQueryManager::SetQueryControlsEnabled(enabled);
    updateCopyPaste(enabled);
}

// Tests the buffer afresh, so Paste can become available after something was copied elsewhere. The
// button is tested for null, unlike in updateCopyPaste.
void TfrInventoryManager::SetTopPanelConstraints()
{
    TfrQueryManager::SetTopPanelConstraints();
    if (btnInvenPaste)
        btnInvenPaste->setEnabled(mayAdd() && CopyBufferHoldsInventory());
}

// Without the write right the same menu entry is still offered, but reads Open.
void TfrInventoryManager::UpdateResultsPopup()
{
    TfrQueryManager::UpdateResultsPopup();
    miModify->setText(mayWrite() ? tr("Modify") : tr("Open"));
}

// Puts only the number of the current row's inventory in the shared buffer, so a later paste works
// from the record as it is then. Without a current row the first one is taken.
void TfrInventoryManager::CopyInventory()
{
    DataSet *rows = gResults->DataSource();
    if (!rows || !rows->isActive() || rows->isEmpty() || !m_sources.globalSettings)
        return;
    const QModelIndex current = gResults->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    m_sources.globalSettings->CopyTable = TCopyTable::ctInventory;
    m_sources.globalSettings->CopyRecNo = rows->valueAt(row, rows->fieldByName(InventoryNoField)).toLongLong();
    // The buffer has just been filled, so only the right to add is left to test.
    btnInvenPaste->setEnabled(mayAdd());
}

// Opens a new record window with the copied number as its source; AddRecord passes -1 to the same
// callback for an empty one. The buffer test comes first because it also proves that the global
// settings pointer is set.
void TfrInventoryManager::PasteInventory()
{
    if (!CopyBufferHoldsInventory() || !m_sources.windows.openNew)
        return;
    m_sources.windows.openNew(m_sources.globalSettings->CopyRecNo);
}

// --- the frame's answers ---------------------------------------------------------------------

void TfrInventoryManager::Translate()
{
    LoadTranslations(u"frInventoryManager"_s);
    TfrQueryManager::Translate();
}

void TfrInventoryManager::InitControls()
{
    TfrQueryManager::InitControls();
    SetHeaderGradient(QColor(0xA9, 0x7C, 0x50), QColor(0xD8, 0xC8, 0xBA));
    gResults->setStyleSheet(u"background: #E9E0D8;"_s);
}

void TfrInventoryManager::CloseRecordForm(qint64 recordNo)
{
    if (m_sources.windows.close)
        m_sources.windows.close(recordNo);
}

QString TfrInventoryManager::GetColumnsRegPath()
{
    return LevelColumnsRegPath({&TKSEnvironment::GetINVENMANCOL1REGKEY, &TKSEnvironment::GetINVENMANCOL2REGKEY,
                                &TKSEnvironment::GetINVENMANCOL3REGKEY});
}

// Asks the source again on each call, so every filter frame or window starts with the lists of
// that moment. Without a source the lists are empty.
InvFilterLists TfrInventoryManager::lists() const
{
    return m_sources.lists ? m_sources.lists() : InvFilterLists{};
}

TfrBaseFilterLevel1 *TfrInventoryManager::CreateQueryFrameLevel1()
{
    return new TfrInvenFilterLevel1(lists(), m_sources.profileLookup);
}

// The cast holds because CreateQueryFrameLevel1 makes this type. A null frame stays null, so
// callers must test the result.
TfrInvenFilterLevel1 *TfrInventoryManager::GetLevel1Frame()
{
    return static_cast<TfrInvenFilterLevel1 *>(QueryFrameLevel1());
}

TfmBaseQueryL2 *TfrInventoryManager::CreateQueryFormLevel2()
{
    auto *form = new TfmInvQueryL2(lists(), this);
    // MakeLevel1Filter writes into this form's buffer without showing the form, so its creation is
    // completed before it is handed over.
    form->EnsureCreated();
    return form;
}

TfmBaseQueryL3 *TfrInventoryManager::CreateQueryFormLevel3()
{
    return new TfmInvQueryL3(lists(), this);
}

std::unique_ptr<TdmManagerClient> TfrInventoryManager::CreateManagerDM()
{
    return CreateClientDM<TdmInventoryManagerClient>(AppServerClient());
}

std::unique_ptr<TManagerQueryBuffer> TfrInventoryManager::CreateQueryBuffer()
{
    return InventoryFilterBuffer::Make();
}

// Maps the dialog number of a saved view to the filter level that can read it, for example 4002 to
// level 2. Other numbers go to the base frame.
TTabLevel TfrInventoryManager::TabLevelOfDialogID(int dialogID)
{
    switch (dialogID) {
    case 4001: return ptLevel1;
    case 4002: return ptLevel2;
    case 4003: return ptLevel3;
    default: return TfrQueryManager::TabLevelOfDialogID(dialogID);
    }
}

// Turns the two quick lines into the query text: the frame writes its values into the level-2
// buffer, the buffer generates its lines, and these are joined with line feeds for the data
// module. The frame must write first, or the text would describe the buffer's earlier state.
void TfrInventoryManager::MakeLevel1Filter()
{
    TfrInvenFilterLevel1 *frame = GetLevel1Frame();
    TfmBaseQueryL2 *form = GetQueryFormLevel2();
    if (!frame || !form)
        throw Exception(u"Manager is not valid"_s);
    // The quick filter is the level-2 window's filter, written by the two lines alone.
    frame->SaveToBuffer(form->QueryBuffer());
    SummaryLines summary;
    form->QueryBuffer().GenComments(summary, false);
    GetManagerDM().SetLevel1Filter(summary.texts().join(u'\n'));
}

bool TfrInventoryManager::CurrentQueryHasDetailColumn()
{
    DataSet *rows = CurrentDataSet();
    if (!rows || !rows->isActive())
        return false;
    // The cast relies on CreateManagerDM making the inventory data module.
    return static_cast<TdmInventoryManagerClient &>(GetManagerDM()).CheckInventoryFilterDetailColumnDetail(*rows);
}

// Stops the run while a shown vendor name is unresolved, before the base frame's own checks.
bool TfrInventoryManager::CanRunLevel1Query()
{
    if (TfrInvenFilterLevel1 *frame = GetLevel1Frame(); frame && frame->VendorUnresolved()) {
        // While the list of matches is down the user is still choosing, so the run is stopped
        // without an error box.
        if (!frame->VendorChoosing())
            MessagePresenter::instance().showError(this, tr("No Matching Vendor Profiles Found."));
        return false;
    }
    return TfrQueryManager::CanRunLevel1Query();
}

// Connects the quick filter to the base frame's handlers. Enter in a text field goes to the
// results handler, and edits are reported with the control that changed.
void TfrInventoryManager::LinkQueryFrameLevel1()
{
    TfrInvenFilterLevel1 *frame = GetLevel1Frame();
    if (!frame)
        return;
    connect(frame->btnFind, &QPushButton::clicked, this, [this] { OnLevel1FindClick(); });
    connect(frame->btnResetFilters, &QPushButton::clicked, this, [this] { OnLevel1ResetClick(); });
    connect(frame->chIncExpiredInv, &QCheckBox::clicked, this, [this, frame] { OnLevel1FilterChange(frame->chIncExpiredInv); });
    for (TfrInvenFilterLevel1::Line *line : {&frame->line1, &frame->line2}) {
        // This signal also fires when code changes the index, so restoring a view or resetting the
        // line is reported like a user's choice.
        connect(line->cbFilter, &QComboBox::currentIndexChanged, this, [this, box = line->cbFilter] { OnLevel1FilterChange(box); });
        // The date edits are cast so that all items of the braced list have one type, which the
        // loop needs to deduce it.
        for (QLineEdit *edit : {line->edDurationFrom, line->edDurationTo, line->edDescription, line->edInventoryID,
                                line->edGroupID, static_cast<QLineEdit *>(line->dpResDateFrom),
                                static_cast<QLineEdit *>(line->dpResDateTo), static_cast<QLineEdit *>(line->dpStartDateFrom),
                                static_cast<QLineEdit *>(line->dpStartDateTo), static_cast<QLineEdit *>(line->dpEndDateFrom),
                                static_cast<QLineEdit *>(line->dpEndDateTo), static_cast<QLineEdit *>(line->dpUtilDateFrom),
                                static_cast<QLineEdit *>(line->dpUtilDateTo), static_cast<QLineEdit *>(line->dpExpireFrom),
                                static_cast<QLineEdit *>(line->dpExpireTo)}) {
            connect(edit, &QLineEdit::returnPressed, this, [this] { HandleResultsEnterKey(); });
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnLevel1QuickQueryChange(edit); });
        }
        for (QComboBox *combo : {line->cbGroupName, line->cbRegion, line->cbServProvName}) {
            // Enter is caught on the inner line edit, which a combo box has only when it is
            // editable.
            connect(combo->lineEdit(), &QLineEdit::returnPressed, this, [this] { HandleResultsEnterKey(); });
            connect(combo, &QComboBox::currentTextChanged, this, [this, combo] { OnLevel1QuickQueryChange(combo); });
        }
        // Unlike the signals above, activated fires only when the user picks an entry, so values
        // set by code are not reported here.
        for (QComboBox *combo : {line->cbVenTypes, line->cbNewRegion})
            connect(combo, &QComboBox::activated, this, [this, combo] { OnLevel1QuickQueryChange(combo); });
        TVLProfileEdit *vendor = line->vlVendor;
        connect(vendor, &TVLProfileEdit::OnValueChanged, this, [this, vendor] { OnLevel1QuickQueryChange(vendor); });
        connect(vendor, &QLineEdit::returnPressed, this, [this] { HandleResultsEnterKey(); });
    }
}

// --- record actions --------------------------------------------------------------------------

void TfrInventoryManager::AddRecord(int typeID, DataSet *dataset)
{
    Q_UNUSED(typeID);
    Q_UNUSED(dataset);
    // -1 stands for no source record, so the window starts empty instead of from a copy.
    if (m_sources.windows.openNew)
        m_sources.windows.openNew(-1);
}

// Opens the dataset's current record, together with its detail when the row names one.
void TfrInventoryManager::ModifyRecord(DataSet *dataset)
{
    if (!dataset || !dataset->isActive() || dataset->isEmpty())
        return;
    FQueuedOpenedSelected = false;
    // Some results carry the inventory's number under the link column instead, so that is the
    // fallback.
    const QString keyField = dataset->findField(InventoryNoField) ? InventoryNoField : u"INVENTORY_LINKNO"_s;
    const qint64 inventoryNo = dataset->fieldByName(keyField).asLargeInt();
    const Field *detail = dataset->findField(DetailNoField);
    // A missing detail column and a null detail both become -1, meaning the inventory as a whole.
    const qint64 detailNo = detail && !detail->isNull() ? detail->asLargeInt() : -1;
    if (!m_sources.windows.open)
        return;
    try {
        m_sources.windows.open(inventoryNo, detailNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// Makes a new client module for one delete run, with the sync number set before any call is made
// through it.
std::unique_ptr<TdmInventoryClient> TfrInventoryManager::inventoryModule()
{
    auto module = CreateClientDM<TdmInventoryClient>(AppServerClient());
    module->SetSyncGuidNo(m_sources.syncGuidNo);
    return module;
}

// Collects the selected rows as inventory and detail numbers, top to bottom and without repeats.
// Rows (5, 51), (5, 52), (5, 51) give two pairs; a null detail gives -1, and a row without an
// inventory number is skipped. The grid must have a dataset, which deleteMarked makes sure of by
// testing for rows first.
QList<QPair<qint64, qint64>> TfrInventoryManager::selectedPairs()
{
    QList<QPair<qint64, qint64>> pairs;
    DataSet *rows = gResults->DataSource();
    QList<int> marked;
    for (const QModelIndex &index : gResults->selectionModel()->selectedRows())
        marked << index.row();
    // The selection model promises no order for its rows, so they are sorted to follow the grid.
    std::sort(marked.begin(), marked.end());
    const Field &inventory = rows->fieldByName(InventoryNoField);
    const Field *detail = rows->findField(DetailNoField);
    for (const int row : std::as_const(marked)) {
        const QVariant inventoryNo = rows->valueAt(row, inventory);
        const QVariant detailNo = detail ? rows->valueAt(row, *detail) : QVariant();
        if (inventoryNo.isNull())
            continue;
        const QPair<qint64, qint64> pair{inventoryNo.toLongLong(), detailNo.isNull() ? -1 : detailNo.toLongLong()};
        if (!pairs.contains(pair))
            pairs << pair;
    }
    return pairs;
}

// The first exception ends the whole run. Records deleted before it stay deleted and marked, and
// the remaining ones are left untouched.
void TfrInventoryManager::DeleteRecord()
{
    // The grid's popup and the manager window's Delete call in: every failure ends in the error box.
    try {
        deleteMarked();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// Decides what a delete means. A result without a detail column can only mean inventories;
// otherwise the user is asked, with the counts of both.
void TfrInventoryManager::deleteMarked()
{
    MessagePresenter &messages = MessagePresenter::instance();
    if (!mayDelete()) {
        messages.showInformation(this, tr("You do not have adequate rights to delete this record."));
        return;
    }
    if (!ResultHasRows())
        return;
    SelectCurrentRowIfNone();
    DataSet *rows = gResults->DataSource();
    if (!rows->findField(DetailNoField)) {
        DeleteInventories();
        return;
    }
    const QList<QPair<qint64, qint64>> pairs = selectedPairs();
    if (pairs.isEmpty())
        return;
    QList<qint64> inventories;
    int details = 0;
    // An inventory is counted once however many of its details are marked, and -1 is not a detail.
    // Pairs (5, 51), (5, 52), (7, -1) give two inventories and two details.
    for (const auto &[inventoryNo, detailNo] : pairs) {
        if (!inventories.contains(inventoryNo))
            inventories << inventoryNo;
        if (detailNo >= 0)
            ++details;
    }
    TfmDeleteWhat dialog(this);
    dialog.SetManager(TManager::mInventory);
    dialog.SetInventoryDtlCount(details);
    dialog.SetInventoryCount(int(inventories.size()));
    dialog.exec();
    switch (dialog.DeleteWhat()) {
    case TDeleteWhat::dwInventory: DeleteInventories(); break;
    case TDeleteWhat::dwInventoryDetail: DeleteInventoryDetails(pairs); break;
    // Every other answer of the dialog, such as closing it without a choice, deletes nothing.
    default: break;
    }
}

// Deletes the marked details one by one and skips pairs without a detail. Server errors are
// recognised by their text and replaced with messages for the user.
void TfrInventoryManager::DeleteInventoryDetails(const QList<QPair<qint64, qint64>> &pairs)
{
    std::unique_ptr<TdmInventoryClient> module = inventoryModule();
    DataSet *rows = gResults->DataSource();
    QItemSelectionModel *selection = gResults->selectionModel();
    const Field &detailField = rows->fieldByName(DetailNoField);
    // Finds the rows by detail number, since the pairs do not keep row positions, and deselects
    // every row showing it.
    const auto unselectDetail = [&](qint64 detailNo) {
        for (int row = 0; row < rows->recordCount(); ++row)
            if (rows->valueAt(row, detailField).toLongLong() == detailNo)
                selection->select(gResults->model()->index(row, 0),
                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    };
    WaitCursorScope wait;
    // Each marked row names its own detail: the pairs are walked as they were marked.
    for (const auto &[inventoryNo, detailNo] : pairs) {
        if (detailNo < 0)
            continue;
        // Done before the delete is tried, so after a failure the detail that failed is no longer
        // selected while the later ones still are.
        unselectDetail(detailNo);
        try {
            // An answer of 1 means this is the inventory's last detail, which must stay. The
            // exception is thrown inside the try, so it also passes through the handler below.
            if (module->OkToDeleteInvDetail(inventoryNo) == 1)
                throw Exception(LastDetail);
            module->DeleteInventoryDetailRecord(inventoryNo, detailNo);
        } catch (const std::exception &error) {
            if (contains(error, "UPDATE FAILED"))
                throw Exception(DetailAlreadyDeleted);
            if (contains(error, "CANNOT DELETE/DECREASE INVENTORY"))
                throw Exception(HasReservations);
            if (contains(error, "INVENTORY REQUIRES AT LEAST ONE DETAIL RECORD"))
                throw Exception(LastDetail);
            // An error with none of the known texts goes on unchanged to DeleteRecord's error box.
            throw;
        }
        // Reached only after a successful delete, so a failed row is not marked.
        MarkRecordDeleted(DetailNoField, detailNo);
    }
}

// Deletes the inventories of the selected rows after one confirmation for all. It tests rows and
// rights itself, so it does not depend on the checks in deleteMarked.
void TfrInventoryManager::DeleteInventories()
{
    MessagePresenter &messages = MessagePresenter::instance();
    if (!ResultHasRows())
        return;
    if (!mayDelete()) {
        messages.showInformation(this, tr("You do not have adequate rights to delete this record."));
        return;
    }
    std::unique_ptr<TdmInventoryClient> module = inventoryModule();
    if (gResults->focusPolicy() != Qt::NoFocus && gResults->isVisible())
        gResults->setFocus();
    SelectCurrentRowIfNone();
    DataSet *rows = gResults->DataSource();
    // The tag of this dataset serves as the result's record count and is kept in step below.
    DataSet *counted = CurrentDataSet();
    const Field &key = rows->fieldByName(InventoryNoField);
    QList<int> marked;
    for (const QModelIndex &index : gResults->selectionModel()->selectedRows())
        marked << index.row();
    std::sort(marked.begin(), marked.end());
    const int count = int(marked.size());
    // One inventory is asked for too: a delete is never a single unconfirmed click.
    if (count == 0 || !messages.askYesNo(this, tr("Delete %1 Inventory(s)?").arg(count)))
        return;
    QItemSelectionModel *selection = gResults->selectionModel();
    const bool detailColumns = rows->findField(DetailNoField) != nullptr;
    int deleted = 0;
    // The row numbers were gathered once, so the loop relies on rows keeping their positions while
    // others are marked as deleted.
    for (const int row : std::as_const(marked)) {
        const qint64 inventoryNo = rows->valueAt(row, key).toLongLong();
        // The record's window is closed before the server is asked, so it is gone even when the
        // delete is then refused.
        CloseRecordForm(inventoryNo);
        // Zero means the inventory may not be deleted, a negative answer that it is already gone,
        // and a positive one lets the delete go ahead.
        const int answer = module->OkToDeleteInventory(inventoryNo);
        if (answer == 0) {
            // Cancel ends the run, while OK skips this inventory and goes on with the next.
            // Neither adds to the deleted count.
            if (!messages.askOkCancel(this, tr("Cannot delete Inventory. Reservations exists for this Inventory item "
                                               "or it is allocated to another database.")))
                break;
            continue;
        }
        if (answer < 0) {
            messages.showInformation(this, AlreadyDeleted);
            continue;
        }
        try {
            // The scope covers only the server call. It is left before the handler runs, so the
            // normal cursor is back before any message appears.
            WaitCursorScope wait;
            module->DeleteInventoryRecord(inventoryNo);
        } catch (const std::exception &error) {
            // Throwing leaves the loop, so later rows are not tried and the closing summary is not
            // shown.
            if (contains(error, "UPDATE FAILED"))
                throw Exception(AlreadyDeleted + u"\r\n\r\n"_s + messageOf(error));
            if (contains(error, "CANNOT DELETE/DECREASE BLOCKED INVENTORY"))
                throw Exception(HasReservations);
            throw;
        }
        selection->select(gResults->model()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        MarkRecordDeleted(InventoryNoField, inventoryNo);
        ++deleted;
        // With detail columns one inventory can fill several rows, so taking one off would be
        // wrong and the count is reset. Otherwise a row is an inventory, and a count of 40 becomes
        // 39.
        if (counted && counted->tag() > 0) {
            if (detailColumns)
                ResetCount();
            else
                counted->setTag(counted->tag() - 1);
        }
    }
    // A single successful delete needs no summary. With three marked and one refused, the message
    // reads 2 of 3.
    if (count > 1 || deleted != count) {
        UpdateCountDisplay();
        messages.showInformation(this, tr("%1 of %2 Inventories were deleted.").arg(deleted).arg(count));
    }
}
