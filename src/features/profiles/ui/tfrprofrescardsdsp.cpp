/*
 * Fills a list with a profile's res cards, filters it by status and turns button and menu clicks
 * into open, add, delete, copy and paste. The rows come from the profile form's host, rights from
 * the form's login, and the copy and paste state from the global settings, which hold only a table
 * kind and a record number. Opening and deleting go through replaceable functions shared by all
 * frames, while adding and pasting are handed to the host. Destinations are kept in a separate
 * list keyed by res card number, which has to be rebuilt whenever the rows are loaded again,
 * because the cell texts are looked up there.
 */
#include "features/profiles/ui/tfrprofrescardsdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/client/profilerescardsources.h"
#include "features/profiles/client/rescardformopener.h"
#include "ui/listtabwidgets.h"
#include "features/profiles/ui/rescarddestinations.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>

namespace {

// A function-local static, so one opener serves every frame in the program and is built on first
// use; the deleter and creator below work the same way.
RescardOpener &rescardOpener()
{
    static RescardOpener opener;
    return opener;
}

RescardDeleter &rescardDeleter()
{
    static RescardDeleter deleter;
    return deleter;
}

RescardCreator &rescardCreator()
{
    static RescardCreator creator;
    return creator;
}

QString rescardText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

} // namespace

TfrProfResCardsDSP::TfrProfResCardsDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfResCardsDSP"));
    btnCopy = MakeTabButton("btnCopy", "Copy");
    // Has to run before MakeListTabPanel, which is handed btnDelete, btnModify and btnAdd together
    // with the buttons made here.
    MakeRecordButtons();
    btnPaste = MakeTabButton("btnPaste", "Paste");
    btnRefresh = MakeTabButton("btnRefresh", "Refresh");
    MakeListTabPanel(this, QStringLiteral("Res Cards"), {btnCopy, btnDelete, btnModify, btnAdd, btnPaste, btnRefresh});
    // The order of these captions matters: GetFilterText turns the checked button's id into a
    // STATUS value, so a new or moved choice needs a change there too.
    rgFilters = MakeFilterChoices(this, QStringLiteral("Filters"),
                                  {rescardText("TEXT_ALL_RESCARDS", "All Res Cards"), rescardText("TEXT_ACTIVE", "Active"),
                                   rescardText("TEXT_DEPARTED", "Departed"), rescardText("TEXT_CANCELLED", "Cancelled")},
                                  4);
    pmListView->addSeparator();
    miRefresh = pmListView->addAction(QStringLiteral("Refresh"));
    pmListView->addSeparator();
    miCopy = pmListView->addAction(QStringLiteral("Copy"));
    miPaste = pmListView->addAction(QStringLiteral("Paste"));

    // The field names are more than labels: GetFieldText picks its special cases by them.
    // DESTINATIONBYREGION, for one, is answered from m_destinationList and not from the row.
    const struct { const char *caption; const char *field; int width; } columns[] = {
        {"Res Card No.", "RESCARDNO", 80},        {"Create Agent", "CREATEAGENT", 130},
        {"Branch#", "BRANCH_LINKNO", 95},         {"Trip Name", "TRIPTITLE", 184},
        {"Create Date", "CREATEDATE", 208},       {"Locator#", "TRIPLOCATOR", 124},
        {"ResCycle", "RESCYCLE", 184},            {"Marketing Source", "TRIPSOURCE", 184},
        {"Group Name", "GROUPNAME", 250},         {"Status", "STATUS", 64},
        {"Destination", "DESTINATIONBYREGION", 184}, {"Bill To Address", "BILLTOADDRESS", 800},
        {"Ship To Address", "SHIPTOADDRESS", 800}, {"Trip Start Date", "TRIPSTARTDATE", 208},
        {"Trip End Date", "TRIPENDDATE", 208},    {"Use Profile Bill To", "USEPROFBILLTO", 100},
        {"Use Profile Ship To", "USEPROFSHIPTO", 103}, {"Region", "REGIONSTR", 200}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), QString::fromLatin1(column.field)).Width =
            column.width;

    // Each button shares its handler with the menu action of the same name, so the handlers can't
    // assume which of the two was used.
    connect(btnRefresh, &QPushButton::clicked, this, &TfrProfResCardsDSP::RefreshDataset);
    connect(miRefresh, &QAction::triggered, this, &TfrProfResCardsDSP::RefreshDataset);
    connect(btnCopy, &QPushButton::clicked, this, &TfrProfResCardsDSP::btnCopyClick);
    connect(miCopy, &QAction::triggered, this, &TfrProfResCardsDSP::btnCopyClick);
    connect(btnPaste, &QPushButton::clicked, this, &TfrProfResCardsDSP::btnPasteClick);
    connect(miPaste, &QAction::triggered, this, &TfrProfResCardsDSP::btnPasteClick);
    // The clicked id is dropped because GetFilterText reads the checked button itself. The signal
    // comes from clicks only; checking a button from code does not refilter the list.
    connect(rgFilters, &QButtonGroup::idClicked, this, [this] { RefreshFilter(); });
}

TfrProfResCardsDSP::~TfrProfResCardsDSP() = default;

void TfrProfResCardsDSP::SetRescardOpener(RescardOpener opener)
{
    rescardOpener() = std::move(opener);
}

void TfrProfResCardsDSP::SetRescardCreator(RescardCreator creator)
{
    rescardCreator() = std::move(creator);
}

// Picks the opener at each call: the registered one first, then the one for the installed res card
// windows, else an empty function. The empty result is what CanModify and DoModifyRecord test for.
// All three are statics, so the returned reference stays valid.
const RescardOpener &TfrProfResCardsDSP::GetRescardOpener()
{
    static const RescardOpener installed = [](qint64 rescardNo) {
        // Asked again at the time of the call, since the instance found when the opener was handed
        // out may be gone by then.
        if (RescardFormOpener *windows = RescardFormOpener::Instance())
            windows->ShowRescard(rescardNo);
    };
    static const RescardOpener none;
    if (rescardOpener())
        return rescardOpener();
    return RescardFormOpener::Instance() ? installed : none;
}

const RescardCreator &TfrProfResCardsDSP::GetRescardCreator()
{
    static const RescardCreator installed = [](QWidget *profileWindow, qint64 copyFrom) {
        RescardFormOpener *windows = RescardFormOpener::Instance();
        if (!windows)
            return;
        // A window that is not a profile form still gets a new res card, with profile number 0 and
        // no profile data.
        auto *profile = qobject_cast<TfmBaseProfile *>(profileWindow);
        windows->ShowNewRescard(profileWindow, profile ? profile->RecordNo() : 0,
                                profile ? profile->dmProfile() : nullptr, copyFrom);
    };
    static const RescardCreator none;
    if (rescardCreator())
        return rescardCreator();
    return RescardFormOpener::Instance() ? installed : none;
}

void TfrProfResCardsDSP::SetRescardDeleter(RescardDeleter deleter)
{
    rescardDeleter() = std::move(deleter);
}

// Null without a profile form or a login. Callers treat that as having no rights, so each
// permission test checks the pointer first.
TLoginSecurity *TfrProfResCardsDSP::login() const
{
    TfmBaseProfile *form = ProfileForm();
    return form ? form->Context().login : nullptr;
}

TKSGlobalSettings *TfrProfResCardsDSP::settings() const
{
    TfmBaseProfile *form = ProfileForm();
    return form ? form->Context().globalSettings : nullptr;
}

DataSet *TfrProfResCardsDSP::GetDataSet()
{
    ProfileFormHost *host = Host();
    return host ? host->GetRescardsDataSet() : nullptr;
}

void TfrProfResCardsDSP::GetColumnsRegKey(QString &key)
{
    TfmBaseProfile *form = ProfileForm();
    key = form && form->Context().environment ? form->Context().environment->GetPROFRESCARDGRIDREGKEY() : QString();
}

void TfrProfResCardsDSP::GetDefaultSortField(QString &fieldName)
{
    fieldName = QStringLiteral("CREATEDATE");
}

// Maps the choice to the stored status, which is one lower: choice 2, Departed, gives "STATUS=1".
// Choice 0 and no checked button (-1) give an empty filter, so all rows show.
void TfrProfResCardsDSP::GetFilterText(QString &text)
{
    const int choice = rgFilters->checkedId();
    text = choice >= 1 && choice <= 3 ? QStringLiteral("STATUS=%1").arg(choice - 1) : QString();
}

// Supplies the text of cells whose stored value is not what the user should read; other columns go
// to the base class. The index counts the list's query columns, not its defined columns, and one
// out of range is left to the base class too.
void TfrProfResCardsDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrProfileListView::GetFieldText(columnIndex, text);
        return;
    }
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    if (name == u"STATUS") {
        const Field &status = rows->fieldByName(name);
        const QStringList names{rescardText("TEXT_ACTIVE", "Active"), rescardText("TEXT_DEPARTED", "Departed"),
                                rescardText("TEXT_CANCELLED", "Cancelled")};
        // A null status becomes -1, which fails the range test like any unknown number, so both
        // show as blank. The order of the names must match the numbers GetFilterText uses: 0
        // Active, 1 Departed, 2 Cancelled.
        const qint64 value = status.isNull() ? -1 : status.asLargeInt();
        text = value >= 0 && value < names.size() ? names.at(value) : QString();
    } else if (name == u"DESTINATIONBYREGION") {
        // The list carries the res card number as each entry's object, so the lookup is by number
        // and does not depend on the row order. A res card without an entry shows a blank cell.
        const qsizetype at = m_destinationList.indexOfObject(rows->fieldByName("RESCARDNO").asLargeInt());
        text = at >= 0 ? m_destinationList.text(at) : QString();
    } else if (name == u"CREATEAGENT_LINKNO") {
        text = rows->fieldByName("CREATEAGENT").asString();
    } else if (name == u"REGION_LINKNO") {
        text.clear();
        const Field &region = rows->fieldByName(name);
        // Without a cache, with a null region or with a number the region list doesn't hold, the
        // text stays empty as cleared above.
        if (TKSCache *cache = Cache(); cache && !region.isNull()) {
            const LookupList &regions = cache->dmDestByRegion().dmRegion().RegionsList();
            const qsizetype at = regions.indexOfObject(region.asLargeInt());
            if (at >= 0)
                text = regions.text(at);
        }
    } else {
        TfrProfileListView::GetFieldText(columnIndex, text);
    }
}

// Replaces the whole list, and empties it when there is no dataset, so no destinations of an
// earlier profile remain.
void TfrProfResCardsDSP::buildDestinations()
{
    DataSet *rows = GetDataSet();
    m_destinationList = rows ? RescardDestinationsJoined(*rows) : LookupList();
}

void TfrProfResCardsDSP::LoadFrameFromData()
{
    // Done before the base class loads the rows, so that a cell text asked for during the load
    // already finds its destinations.
    buildDestinations();
    TfrProfileListView::LoadFrameFromData();
    UpdateButtons();
    setPasteEnabled();
}

// The steps build on each other: the host fetches the rows, the destinations are made from them,
// and only then does the list get the dataset. Sorting, filter and button states follow, as they
// depend on the new rows.
void TfrProfResCardsDSP::RefreshDataset()
{
    if (ProfileFormHost *host = Host())
        host->RefreshRescardsDataset();
    buildDestinations();
    listview->SetDataset(GetDataSet());
    if (listview->AllowSort)
        listview->SortCDS();
    RefreshFilter();
    UpdateButtons();
}

// A new profile record can't take res cards yet; the add right alone is not enough.
bool TfrProfResCardsDSP::CanAdd()
{
    TfmBaseProfile *form = ProfileForm();
    return form && !form->IsNewRecord() && login() && login()->AddResCardEnabled();
}

// Read access is enough, because the same button only opens the res card for users who can't
// write.
bool TfrProfResCardsDSP::CanModify()
{
    return bool(GetRescardOpener()) && login() && login()->ResCardAccess().testFlag(TSecAccessType::atRead);
}

bool TfrProfResCardsDSP::CanDelete()
{
    return login() && login()->ResCardAccess().testFlag(TSecAccessType::atDelete);
}

// The base class is not called and the argument is ignored. A missing login counts as having no
// write access.
void TfrProfResCardsDSP::SetControlsReadOnly(bool)
{
    // Modify reads "Open" for a user who may only read res cards, whatever the profile's mode.
    SetModifyCaption(!login() || !login()->ResCardAccess().testFlag(TSecAccessType::atWrite));
}

void TfrProfResCardsDSP::ClearFrame()
{
    TfrProfileListView::ClearFrame();
    // Reports "no row selected" explicitly, which turns Copy off and works out Paste again.
    ItemSelected(-1, false);
}

void TfrProfResCardsDSP::ItemSelected(int row, bool selected)
{
    TfrProfileListView::ItemSelected(row, selected);
    setPasteEnabled();
    setCopyEnabled(row >= 0 && selected);
}

// Copy needs the right to add res cards, since a copied number serves only to create another one.
// Button and menu action are set together so that they never differ.
void TfrProfResCardsDSP::setCopyEnabled(bool allowed)
{
    const bool on = allowed && HasSelectedRecord() && login() && login()->AddResCardEnabled() && !ReadOnlyMode();
    btnCopy->setEnabled(on);
    miCopy->setEnabled(on);
}

// Paste depends on the shared clipboard, not on the selected row: it needs a res card there, and a
// number of 0 or more. A record copied from another table leaves it disabled.
void TfrProfResCardsDSP::setPasteEnabled()
{
    TKSGlobalSettings *clipboard = settings();
    const bool on = login() && login()->AddResCardEnabled() && !ReadOnlyMode() && clipboard
                    && clipboard->CopyTable == TCopyTable::ctResCard && clipboard->CopyRecNo >= 0;
    btnPaste->setEnabled(on);
    miPaste->setEnabled(on);
}

// True means the caller must stop, and the user has then already been told why. Without a form
// there is nothing unsaved, so the result is false.
bool TfrProfResCardsDSP::profileUnsaved()
{
    TfmBaseProfile *form = ProfileForm();
    if (!form || !form->RecordChanged())
        return false;
    MessagePresenter::instance().showInformation(
        this, rescardText("TEXT_SAVE_PROFILE_FIRST", "Please save changes to profile before continuing."));
    return true;
}

bool TfrProfResCardsDSP::DoAddRecord()
{
    if (!profileUnsaved())
        if (ProfileFormHost *host = Host())
            host->btnCreateResCardClick(this);
    return false;
}

bool TfrProfResCardsDSP::DoModifyRecord()
{
    DataSet *rows = GetDataSet();
    // The unsaved test comes first because it also shows the message; an empty or closed list then
    // simply opens nothing.
    if (!profileUnsaved() && GetRescardOpener() && rows && rows->isActive() && !rows->isEmpty())
        GetRescardOpener()(rows->fieldByName("RESCARDNO").asLargeInt());
    return false;
}

bool TfrProfResCardsDSP::DoDeleteRecord()
{
    if (MessagePresenter::instance().askYesNo(this, rescardText("TEXT_DELETE_RESCARD", "Delete Res Card?"))) {
        // Read before the delete, while the dataset still stands on the chosen row.
        const qint64 rescardNo = GetDataSet()->fieldByName("RESCARDNO").asLargeInt();
        try {
            if (rescardDeleter()) {
                rescardDeleter()(rescardNo);
            } else {
                TfmBaseProfile *form = ProfileForm();
                if (const auto &remove = ProfileRescardSources::instance().deleteRescard)
                    remove(form ? form->Context().connection : nullptr, rescardNo);
            }
        } catch (const std::exception &error) {
            // The server's refusal (activities or invoices name the res card) is the user's answer; the list stays.
            MessagePresenter::instance().showError(this, messageOf(error));
            return false;
        }
    }
    // Refreshed after Yes and No alike.
    RefreshDataset();
    return false;
}

void TfrProfResCardsDSP::btnCopyClick()
{
    TKSGlobalSettings *clipboard = settings();
    if (!btnCopy->isEnabled() || !clipboard)
        return;
    // Moves the dataset to the selected row first; otherwise the number read below could belong to
    // another res card. Only the number is kept: copying res card 1234 stores ctResCard and 1234,
    // which is what setPasteEnabled checks.
    SyncSelectionToRecord();
    clipboard->CopyTable = TCopyTable::ctResCard;
    clipboard->CopyRecNo = GetDataSet()->fieldByName("RESCARDNO").asLargeInt();
    ClearSelection();
}

void TfrProfResCardsDSP::btnPasteClick()
{
    if (!btnPaste->isEnabled())
        return;
    // Takes the same host route as DoAddRecord, but passes the Paste button as the sender instead
    // of the frame.
    if (ProfileFormHost *host = Host())
        host->btnCreateResCardClick(btnPaste);
}
