/*
 * Shows one res card in an MDI window: it fills the header, tabs and totals from the client
 * module's datasets and leaves documents, merging, saving, tabs, layout, trip data and profile
 * data to helper objects that work on this window. CreateNewRescard and ShowRescardForm are the
 * two ways in; both give the window its module before its controls and lists are set up, and only
 * then show the record. Code that fills controls runs inside a LoadingScope, so that it does not
 * count as the user's edit. The window owns the module until PrepareForReservationFormTransfer
 * hands it to the reservation editor, after which closing asks nothing and deletes no module.
 */
#include "features/rescards/ui/tfmrescard.h"

#include "features/rescards/ui/rescardwindowdocuments.h"
#include "features/rescards/ui/rescardwindowmerge.h"
#include "features/rescards/ui/rescardwindowsave.h"
#include "features/rescards/ui/rescardwindowtabs.h"
#include "features/rescards/ui/rescardwindowlayout.h"
#include "features/rescards/ui/rescardwindowtrip.h"
#include "features/rescards/ui/rescardwindowprofile.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfrresreservations.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/profiles/client/nameaddresslines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/profiles/client/profileopener.h"
#include "ui/editcontrols.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "ui/tibbranchcombobox.h"
#include "features/rescards/client/cachedrescardservices.h"
#include "features/rescards/client/rescardinvoicedtotals.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tksdatasetlist.h"
#include "features/rescards/ui/newprofilelookup.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/rescardtotalsband.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace RescardCols = RescardsTables::RescardCols;
namespace RescardDestinationCols = RescardsTables::RescardDestinationCols;

namespace {

// These numbers select the lookup category whose free-text flag and maximum text length
// doAfterCreateRescard reads for the matching combo.
constexpr qint64 ResCycleCategory = 23;
constexpr qint64 SourceCategory = 17;
constexpr qint64 DestinationCategory = 22;

/// The column's text; empty for a null value or a column the dataset does not have.
QString rescardFieldText(const DataSet &row, QStringView column)
{
    const Field *field = row.findField(column);
    return !field || field->isNull() ? QString() : field->asString();
}

/// The list item equal to `text` (ignoring case, an item of the same case first); -1 when none.
int matchingItem(const QComboBox *box, const QString &text)
{
    // With the items "air" and "AIR", the text "AIR" first notes index 0 and then returns 1 on the
    // exact match; the text "Air" matches neither exactly and returns 0.
    int found = -1;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text)
            return i;
        if (found < 0 && box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
}

// Selects the matching entry if there is one. Otherwise an editable combo takes the text as typed
// text, a fixed list gets the text as an extra entry, and an empty text leaves a fixed list with
// nothing selected.
void showTextInCombo(QComboBox *box, const QString &text)
{
    const int at = matchingItem(box, text);
    if (at >= 0) {
        box->setCurrentIndex(at);
    } else if (box->isEditable()) {
        // The index is reset first because setCurrentIndex(-1) on an editable combo also empties
        // its edit line; done afterwards it would wipe the text just set.
        box->setCurrentIndex(-1);
        box->setEditText(text);
    } else if (!text.isEmpty()) {
        // A stored text gone from the list is still shown and saved unchanged.
        box->addItem(text);
        box->setCurrentIndex(box->count() - 1);
    } else {
        box->setCurrentIndex(-1);
    }
}

// Replaces the combo's entries and keeps each item's object number as the entry's data, which is
// what findData later searches. A null list leaves the combo empty, and a maxLength of zero or
// less sets no limit.
void fillCombo(QComboBox *box, const LookupList *items, bool freeText, int maxLength)
{
    box->clear();
    if (items)
        for (const LookupList::Item &item : *items)
            box->addItem(item.text, QVariant::fromValue(item.object));
    // Must come before the length limit: the combo has a line edit only while it is editable.
    box->setEditable(freeText);
    if (freeText && box->lineEdit() && maxLength > 0)
        box->lineEdit()->setMaxLength(maxLength);
}

/**
 * The res card module's questions, asked through the program's message boxes.
 * One for the process: the module outlives a window when it goes to the
 * reservation editor and back.
 */
class RescardWindowPrompts final : public RescardPrompts
{
public:
    bool confirm(const QString &text) override { return MessagePresenter::instance().askYesNo(nullptr, text); }
    void inform(const QString &text) override { MessagePresenter::instance().showInformation(nullptr, text); }
};

} // namespace

// Gathers what the window needs from the cache. Most members are pointers into the cache, and the
// two lambdas hold a reference to it, so the cache must outlive every context made here and every
// window using one. A login passed in takes precedence over the cache's own.
RescardFormContext RescardFormContext::FromCache(TKSCache &cache, TLoginSecurity *login)
{
    RescardFormContext context;
    // The connection may be null; applyNewRescardDefaults then leaves out the profile's travelers.
    context.connection = cache.dmFactory() ? cache.dmFactory()->dmDBConnection() : nullptr;
    context.login = login ? login : &cache.MyLogin();
    context.globalSettings = &cache.GlobalSettings();
    context.newRescardDefaults = &cache.dmNewRescardDefault().NewRescardDefaults();
    context.rules = &cache.dmResMandatory().ResMandatoryField();
    context.moreFieldCats = &cache.dmResCardMoreFieldCats().RescardMoreFieldCats();
    context.lookupItems = &cache.dmKSPLookupItems();
    context.destinations = &cache.dmDestByRegion();
    context.regions = &cache.dmDestByRegion().dmRegion().RegionsList();
    context.branches = &cache.dmSelectBranch().opBranchCache();
    context.allBranches = &cache.dmSelectBranch().opAllBranchCache();
    context.selectProfile = &cache.dmSelectProfile();
    cache.dmGroups().GetZRDGroups(context.groups, {TGroupType::gtResCard});
    context.groupsFreeFlow =
        cache.dmGroupTypeSettings().GetGroupTypeIsFreeFlow(TdmGroupsClient::GetGroupTypeNo(TGroupType::gtResCard));
    context.reservation = ReservationContext::FromCache(cache);
    context.makeModule = [&cache] { return CreateRescardClientOverCache(cache); };
    TdmVelorSettingsClient &settings = cache.dmVelorSettings();
    context.insurance.promptOnInvoice = settings.PromptInsuranceInv();
    context.insurance.promptOnItinerary = settings.PromptInsuranceItin();
    context.insurance.waiverMessage = settings.InsuranceWaiverMsg();
    context.insurance.defaultVendor = settings.DefInsVendorLinkNo();
    context.environment = &cache.KSPEnviron();
    context.agencySetting = [&cache](int number, const QString &defaultValue) {
        return cache.dmVelorSettings().GetVelorSettingsValue(number, defaultValue);
    };
    return context;
}

// The helpers receive a reference to a window that is still being constructed. Its controls come
// later, when FormCreate lets the layout helper build them.
TfmRescard::TfmRescard(const RescardFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
    , m_context(context)
    , m_documents(std::make_unique<RescardWindowDocuments>(*this))
    , m_merge(std::make_unique<RescardWindowMerge>(*this))
    , m_save(std::make_unique<RescardWindowSave>(*this))
    , m_tabs(std::make_unique<RescardWindowTabs>(*this))
    , m_layout(std::make_unique<RescardWindowLayout>(*this))
    , m_trip(std::make_unique<RescardWindowTrip>(*this))
    , m_profile(std::make_unique<RescardWindowProfile>(*this))
{
    setObjectName(QStringLiteral("fmRescard"));
    setWindowTitle(tr("Res Card"));
    // Qt deletes the window once a close is accepted, so code that closes it must first copy out
    // whatever it still needs, as OpenReservation does.
    setAttribute(Qt::WA_DeleteOnClose);
    m_chosenDestinations.setSorted(true);
    DeclineMessage = m_context.insurance.waiverMessage;
}

// Left to Qt, the child widgets would be deleted in the QWidget destructor, after this class's
// members are gone; that is why the tab control is deleted by hand here. Releasing the pointer
// gives up the module without deleting it, while in the normal case the member destroys it after
// this body.
TfmRescard::~TfmRescard()
{
    // The tabs' lists watch the module's datasets and the invoice query's: they go before those do.
    delete pcRescard;
    // A module handed to the reservation editor lives on there.
    if (m_handedOver)
        (void)m_ownedModule.release();
}

// Prefers the context's own factory, which FromCache sets, and builds on the plain connection only
// without one. Both ways end with the same global settings on the module.
std::unique_ptr<TdmRescardClient> TfmRescard::makeModule(const RescardFormContext &context)
{
    std::unique_ptr<TdmRescardClient> module =
        context.makeModule ? context.makeModule() : CreateClientDM<TdmRescardClient>(context.connection);
    module->SetGlobalSettings(context.globalSettings);
    return module;
}

// m_module is a plain alias for the owned pointer, used everywhere else in the window. The prompts
// are set again even on a module coming back from the reservation editor.
void TfmRescard::takeModule(std::unique_ptr<TdmRescardClient> module)
{
    m_ownedModule = std::move(module);
    m_module = m_ownedModule.get();
    static RescardWindowPrompts prompts;
    m_module->SetPrompts(&prompts);
}

// The order is fixed: the base comes first, and the header can be connected only after buildWindow
// has run.
void TfmRescard::FormCreate()
{
    TfmBaseTransactionRecord::FormCreate();
    m_layout->buildWindow();
    m_layout->connectHeader();
}

// Marks the record as changed only when no load is in progress. Code that sets controls for its
// own purposes therefore needs a LoadingScope, or opening a card would already count as editing
// it.
void TfmRescard::changed()
{
    if (LoadingRecord() == 0)
        SetRecordChanged(true);
}

// --- opening ---------------------------------------------------------------------------------------------

TfmRescard *TfmRescard::CreateNewRescard(const RescardFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                                         qint64 profileNo, TdmProfileClient *profileModule,
                                         qint64 copyFromRescardNo, QWidget *profileWindow)
{
    // Returns null, without a message from here, when the profile has unsaved changes or the login
    // may not read res cards. A profile window found open is used as the card's profile window if
    // the caller passed none.
    if (ProfileOpener *profiles = ProfileOpener::Instance()) {
        QWidget *open = nullptr;
        if (profiles->ProfileHasUnsavedChanges(profileNo, &open))
            return nullptr;
        if (!profileWindow)
            profileWindow = open;
    }
    if (!context.login || !context.login->ResCardAccess().testFlag(TSecAccessType::atRead))
        return nullptr;
    // The credit check needs both the profile's module and the prompting setting.
    if (profileModule && context.globalSettings && context.globalSettings->CreditLimitPrompting()) {
        const qint64 limit = profileModule->GetProfileCreditLimit(profileNo);
        const qint64 balance = profileModule->GetProfileOpenBalance(profileNo);
        const QString exceeded = tr("This profile has exceeded their credit limit.");
        // A limit of zero or less means no check, and a balance equal to the limit still passes:
        // with a limit of 1000, a balance of 1000 goes on silently while 1001 asks. Answering no
        // throws instead of returning null, so the caller gets the reason as text.
        if (limit > 0 && balance > limit
            && !MessagePresenter::instance().askYesNo(nullptr, exceeded + u'\n' + tr("Continue?")))
            throw Exception(exceeded);
    }
    auto *form = new TfmRescard(context, mdiArea, windowsMenu);
    try {
        form->takeModule(makeModule(context));
        form->m_profileWindow = profileWindow;
        form->EnsureCreated();
        // Fills the combo lists before a record is prepared, because the new card's defaults
        // select entries in them and refilling a combo clears its selection.
        form->doAfterCreateRescard();
        // The profile goes in after the base resets the form (DoPrepareNewRecord).
        form->m_copyFromRescardNo = copyFromRescardNo;
        form->m_newProfileNo = profileNo;
        form->ShowNewRecordMDIChild();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

// Opens a stored card, or reopens one whose module comes back from the reservation editor. A
// module passed in becomes the window's property and keeps its data, so the reading, the branch
// check and the choice of the default tab are left out. If opening fails, a module passed in
// returns to the caller, while one made here is destroyed with the window.
TfmRescard *TfmRescard::ShowRescardForm(const RescardFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                                        qint64 rescardNo, TdmRescardClient *module, QWidget *profileWindow,
                                        bool isNew)
{
    auto *form = new TfmRescard(context, mdiArea, windowsMenu);
    try {
        const bool fromChild = module != nullptr;
        form->takeModule(module ? std::unique_ptr<TdmRescardClient>(module) : makeModule(context));
        form->m_profileWindow = profileWindow;
        form->EnsureCreated();
        form->doPrepareViewRecord(rescardNo, fromChild);
        // Applies only to a card read here, and only if the login has a list of allowed branches.
        // With "1" and "4" allowed, a card of branch 7 is refused, while a card with no branch
        // opens.
        if (!fromChild && context.login && context.login->UseBranchRestrictions()
            && !context.login->BranchesAllowed().isEmpty()) {
            const Field &branch = form->m_module->GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::BRANCH_LINKNO);
            if (!branch.isNull() && !context.login->BranchesAllowed().contains(branch.asString()))
                throw Exception(tr("You do not have permission to view this Res Card"));
        }
        {
            const LoadingScope loading(*form);
            form->m_profile->readProfileAddresses();
        }
        form->doAfterCreateRescard();
        form->ShowRecordMDIChild(rescardNo);
        // Set before showRescardNo and DefaultRescardTab, since both ask whether the record is
        // new: the label stays empty for a new card, and two of its tabs cannot be chosen.
        form->m_isNewRecord = isNew;
        form->showRescardNo();
        form->RecalcTotals();
        if (!fromChild)
            form->DefaultRescardTab();
        // The unsaved state travels in the module, where PrepareForReservationFormTransfer put it.
        // It is restored after the fills above, so edits made before the visit to the reservation
        // editor still count as unsaved.
        form->SetRecordChanged(form->m_module->RescardRecordChanged);
        if (form->RecordChanged())
            form->m_trip->recalcTripDates();
        // Without a window from the caller, the opener is asked for the profile's open window;
        // only that pointer is of interest here, and the answer about unsaved changes is dropped.
        if (!profileWindow)
            if (ProfileOpener *profiles = ProfileOpener::Instance()) {
                QWidget *open = nullptr;
                profiles->ProfileHasUnsavedChanges(form->GetProfileNo(), &open);
                form->m_profileWindow = open;
            }
        // A card that has never been saved gets the same reduced window as in DoPrepareNewRecord.
        if (isNew) {
            form->setTabShown(Tab::Activities, false);
            form->setTabShown(Tab::Attachments, false);
            form->btnRemind->setVisible(false);
        }
    } catch (...) {
        // The reservation editor's module stays with the caller when the window cannot take it.
        if (module)
            (void)form->m_ownedModule.release();
        delete form;
        throw;
    }
    return form;
}

// Sets up everything that depends on the context and the login rather than on one record: lists,
// rights, visible tabs and the totals layout. ShowRescardForm calls it after reading the card but
// before showing it, so values set here, such as the create date, are replaced when the header is
// filled.
void TfmRescard::doAfterCreateRescard()
{
    const LoadingScope loading(*this);
    // This is the agency's setting, used as the starting value; DoAssignControlValues replaces it
    // with the card's stored flag.
    m_trackForeignCurrency = m_context.globalSettings && m_context.globalSettings->AllowTrackForeignCurr();
    const TLoginSecurity *login = m_context.login;
    // Lists from the cache.
    TdmKSPLookupItemsClient *items = m_context.lookupItems;
    // Without a lookup client the combo becomes an empty free-text field with no length limit; the
    // same holds for the source combo.
    fillCombo(cbResCycle, items ? &items->ResCycleItemList() : nullptr,
              !items || items->GetKSPLookupCatIsFreeFlow(ResCycleCategory),
              items ? items->GetKSPLookupCatMaxLen(ResCycleCategory) : -1);
    fillCombo(cbSource, items ? &items->ResSourceOfBookingItemList() : nullptr,
              !items || items->GetKSPLookupCatIsFreeFlow(SourceCategory),
              items ? items->GetKSPLookupCatMaxLen(SourceCategory) : -1);
    fillCombo(cbGroup, &m_context.groups, m_context.groupsFreeFlow, 128);
    // Only the list's texts are put in capitals. A stored "Tours" still finds the entry "TOURS",
    // because matchingItem falls back to ignoring case.
    for (int i = 0; i < cbGroup->count(); ++i)
        cbGroup->setItemText(i, cbGroup->itemText(i).toUpper());
    // Destinations have two controls, of which one is visible: an editable combo when free text is
    // allowed, otherwise the list. DoAssignControlValues branches on the same flag, so the two
    // must stay in step.
    m_allowDestFreeFlow = !items || items->GetKSPLookupCatIsFreeFlow(DestinationCategory);
    cbDestination->setEditable(m_allowDestFreeFlow);
    if (m_allowDestFreeFlow && items && cbDestination->lineEdit()
        && items->GetKSPLookupCatMaxLen(DestinationCategory) > 0)
        cbDestination->lineEdit()->setMaxLength(items->GetKSPLookupCatMaxLen(DestinationCategory));
    cbDestination->setVisible(m_allowDestFreeFlow);
    cbDestinationList->setVisible(!m_allowDestFreeFlow);
    if (m_context.branches)
        edBranchNo->SetBranchBuffer(m_context.branches);
    totalsBand->ShowSingleCurrencyLayout();
    // A missing login counts as having no write access.
    SetReadOnlyMode(!login || !login->ResCardAccess().testFlag(TSecAccessType::atWrite));
    dpCreateDate->SetDate(QDate::currentDate());
    m_trip->loadDestinationItems();
    setTabShown(Tab::MultiCurrency, m_context.globalSettings && m_context.globalSettings->ResEnableMultiCurr());
    pcRescard->setCurrentIndex(int(Tab::Reservations));
}

// Makes the module ready for a card that is to be shown. A module from the reservation editor is
// not read again, since that would lose its unsaved changes; its stored flags and trip date state
// stay as they are.
void TfmRescard::doPrepareViewRecord(qint64 rescardNo, bool fromChild)
{
    const LoadingScope loading(*this);
    DataSet &main = m_module->GetMainQueryDataset();
    if (!fromChild) {
        const DataSetControlLock lock(main, false);
        m_module->LoadResCard(rescardNo);
        // The check for a missing record is made only for numbers from 0 up.
        if (rescardNo >= 0 && (!main.isActive() || main.isEmpty()))
            throw Exception(tr("Record does not exist!"));
        m_trackForeignCurrency = rescardFieldText(main, RescardCols::ALLOWTRACKFOREIGNCURR) == QLatin1String("Y");
        // Read afresh, the stored trip dates are the header's own until the reservations are weighed.
        m_module->TripDatesFollowReservations = {false, false};
    }
    setWindowTitle(tr("Res Card"));
    // The profile's addresses are read for this profile before the header is filled.
    m_profile->setProfileNo(main.fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).asLargeInt());
}

// Makes the new card's row and puts the window in its starting state. The guard lets this happen
// once per window; running it again would call NewResCard a second time and start the card over.
void TfmRescard::DoPrepareNewRecord()
{
    if (m_prepareNewDone)
        return;
    m_prepareNewDone = true;
    const qint64 profileNo = m_newProfileNo;
    {
        const LoadingScope loading(*this);
        // The steps build on each other: the row must exist before the profile number is written
        // to it, and the profile must be set before its addresses are read and, at the end of the
        // block, shown in the memos.
        m_module->NewResCard();
        m_module->GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).setAsLargeInt(profileNo);
        m_profile->setProfileNo(profileNo);
        m_profile->readProfileAddresses();
        dpCreateDate->SetDate(QDate::currentDate());
        cbStatus->setCurrentIndex(0);
        m_status = 0;
        setWindowTitle(tr("New Res Card"));
        lRescardNo->clear();
        setTabShown(Tab::Activities, false);
        setTabShown(Tab::Attachments, false);
        btnRemind->setVisible(false);
        // A new card starts with the profile's addresses, so both memos are locked as long as the
        // boxes are ticked.
        ckUseProfShipTo->setChecked(true);
        ckUseProfBillTo->setChecked(true);
        mmShipTo->setReadOnly(true);
        mmBillTo->setReadOnly(true);
        m_profile->loadAddressMemos(true, true);
    }
    // Stands outside the LoadingScope block and marks the card as changed from the start. OK
    // therefore goes through ApplyChanges even if the user typed nothing.
    SetRecordChanged(true);
    // Any number from 0 up asks for a copy. The copy takes branch, status and addresses from the
    // controls just filled, and skips applyNewRescardDefaults, so the defaults do not overwrite
    // copied values.
    if (m_copyFromRescardNo >= 0) {
        const LoadingScope loading(*this);
        DataSet &main = m_module->GetMainQueryDataset();
        m_module->CopyFromRescardNo(m_copyFromRescardNo, GetRescardNo(), profileNo, cbStatus->currentIndex(),
                                    edBranchNo->CurrentBranchNo(), mmBillTo->toPlainText(), mmShipTo->toPlainText(),
                                    cbResCycle->currentText());
        // If copying left the row in the browse state, it is put back into edit so that fields can
        // still be written.
        if (main.state() == DataSetState::Browse)
            main.edit();
        // The header still shows the blank card at this point; this brings in the copied values.
        DoAssignControlValues();
        m_copyFromRescardNo = -1;
    } else {
        applyNewRescardDefaults();
    }
    RecalcTotals();
    totalsBand->ShowSingleCurrencyLayout();
    // The base linked the Windows-menu item before the profile was known.
    if (QAction *item = WindowMenuItem())
        item->setText(GetDefaultMenuItemText());
}

// Fills a new card from the login's agent and the new-card defaults. Failed lookups of the agent
// or the branch are shown and then passed over, so the card still opens.
void TfmRescard::applyNewRescardDefaults()
{
    const LoadingScope loading(*this);
    const TLoginSecurity *login = m_context.login;
    const qint64 agentNo = login ? login->DefAgentProfile_LinkNo() : 0;
    // Stays -1 if there is no default agent or the lookup fails; setBranchOrZero then tries branch
    // 0.
    qint64 branchNo = -1;
    if (agentNo > 0 && m_context.selectProfile) {
        try {
            branchNo = m_context.selectProfile->GetProfileBranchNo(agentNo);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    }
    setBranchOrZero(branchNo);
    if (agentNo > 0) {
        try {
            cbAgent->SetProfileNo(agentNo);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    }
    const TNewRescardDefaults *defaults = m_context.newRescardDefaults;
    // Without defaults no travelers are added, and the Reservations tab chosen in
    // doAfterCreateRescard stays current.
    if (!defaults)
        return;
    showTextInCombo(cbResCycle, defaults->ResCycle);
    // Travelers are copied only if the defaults ask for it, the profile type is "I" and there is a
    // connection. They are read through a separate profile client that lives only for this block,
    // so its rows must be copied before the block ends.
    if (defaults->DefProfPass && m_profileType == QLatin1String("I") && m_context.connection) {
        auto profile = CreateClientDM<TdmProfileClient>(m_context.connection);
        profile->LoadProfile(GetProfileNo(), false);
        DataSet &travelers = profile->dsPassenger();
        DataSet &pass = m_module->cdsResPass();
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            pass.append();
            // The display name joins both parts with a slash: "Doe" and "Jane" give "Doe/Jane",
            // and a missing first name gives "Doe/". The parts are also stored in columns of their
            // own.
            const QString last = rescardFieldText(travelers, u"LASTNAME");
            const QString first = rescardFieldText(travelers, u"FIRSTNAME");
            pass.fieldByName(RescardsTables::RescardPassengersCols::PASSENGER_LINKNO)
                .setAsLargeInt(travelers.fieldByName(ProfilesTables::PassengerCols::PassengerNo).asLargeInt());
            pass.fieldByName(RescardsTables::RescardPassengersCols::PASSNAME).setAsString(last + u'/' + first);
            pass.fieldByName(RescardsTables::RescardPassengersCols::PASSLASTNAME).setAsString(last);
            pass.fieldByName(RescardsTables::RescardPassengersCols::MIDDLENAME).setAsString(rescardFieldText(travelers, u"MIDDLEINIT"));
            pass.fieldByName(RescardsTables::RescardPassengersCols::PASSFIRSTNAME).setAsString(first);
            pass.fieldByName(RescardsTables::RescardPassengersCols::PASSTYPE).setAsString(QStringLiteral("Adult"));
            pass.fieldByName(RescardsTables::RescardPassengersCols::PRIMARYPASSENGER).setAsString(rescardFieldText(travelers, u"ISPRIMARY"));
            pass.post();
        }
        m_module->UseRescardPassengerName = true;
        RefreshRescardPassengers();
    }
    DefaultRescardTab();
}

// Turns the stored tab number into a page. Numbers outside 2 to 8 mean Reservations, and so do 3
// and 6 on a new card, whose Activities and Attachments tabs are hidden. If the chosen page is
// disabled, the current one stays.
void TfmRescard::DefaultRescardTab()
{
    Tab tab = Tab::Reservations;
    switch (m_context.newRescardDefaults ? m_context.newRescardDefaults->DefResTab : 0) {
    case 2: tab = Tab::Invoices; break;
    case 3: tab = Tab::Activities; break;
    case 4: tab = Tab::AgentRemarks; break;
    case 5: tab = Tab::ClientFeedback; break;
    case 6: tab = Tab::Attachments; break;
    case 7: tab = Tab::MoreFields; break;
    case 8: tab = Tab::EditHistory; break;
    default: break;
    }
    if (IsNewRecord() && (tab == Tab::Activities || tab == Tab::Attachments))
        tab = Tab::Reservations;
    // A page whose frame is not built yet cannot be made current.
    if (pcRescard->isTabEnabled(int(tab)))
        pcRescard->setCurrentIndex(int(tab));
}

// Hiding a tab keeps its index, so the Tab values go on matching the pages.
void TfmRescard::setTabShown(Tab tab, bool shown)
{
    pcRescard->setTabVisible(int(tab), shown);
}

bool TfmRescard::IsTabShown(Tab tab) const
{
    return pcRescard->isTabVisible(int(tab));
}

// --- header ------------------------------------------------------------------------------------------

qint64 TfmRescard::GetProfileNo()
{
    // An emptied profile field counts as no profile and gives 0, whatever number the control would
    // report.
    return edProfile->text().isEmpty() ? 0 : edProfile->ProfileNo();
}

qint64 TfmRescard::GetRescardNo() const
{
    return m_module ? m_module->RescardNo() : 0;
}

RescardInvoiceSource TfmRescard::InvoiceSource()
{
    return {this, m_module, m_context.connection, m_context.moreFieldCats, GetRescardNo()};
}

bool TfmRescard::GetResTrackForeignCurr() const
{
    // Both the agency's multi-currency setting and the card's own flag must be on; a stored flag
    // alone has no effect.
    return m_context.globalSettings && m_context.globalSettings->ResEnableMultiCurr() && m_trackForeignCurrency;
}

// Selects the given branch, or clears the choice for a negative number, and falls back to branch 0
// if nothing ends up selected. An error on the requested branch is shown to the user; one on the
// fallback is not.
void TfmRescard::setBranchOrZero(qint64 branchNo)
{
    try {
        if (branchNo >= 0)
            edBranchNo->SetCurrentBranchNo(branchNo);
        else
            edBranchNo->setCurrentIndex(-1);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    if (edBranchNo->CurrentBranchNo() >= 0)
        return;
    const QStringList allowed = m_context.login ? m_context.login->BranchesAllowed() : QStringList();
    // Branch 0 is tried only if the login has no branch list or the list contains "0". With "1"
    // and "4" allowed, the field stays empty.
    if (allowed.isEmpty() || allowed.contains(QStringLiteral("0"))) {
        try {
            edBranchNo->SetCurrentBranchNo(0);
        } catch (const std::exception &) {
            // Branch 0 is not among the login's branches: the branch stays empty.
        }
    }
}

// Fills the header from the module's main row, for a stored card as well as for a copy. The
// profile comes first because the address memos further down depend on it. DoAssignFieldValues
// goes the opposite way, from the controls to the row.
void TfmRescard::DoAssignControlValues()
{
    const LoadingScope loading(*this);
    DataSet &row = m_module->GetMainQueryDataset();
    const DataSetControlLock lock(row, true);
    m_profile->setProfileNo(row.fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).asLargeInt());
    // The server stamps the create date on the first save; until then the res card is made today.
    const Field &created = row.fieldByName(RescardsTables::RescardCols::CREATEDATE);
    dpCreateDate->SetDate(created.isNull() ? QDate::currentDate() : created.asDateTime().date());
    const qint64 agentNo = row.fieldByName(RescardsTables::RescardCols::CREATEAGENT_LINKNO).asLargeInt();
    // An agent that cannot be shown is reported, and the rest of the header is still filled; a
    // number of zero or less clears the field.
    try {
        if (agentNo > 0)
            cbAgent->SetProfileNo(agentNo);
        else
            cbAgent->clear();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    m_status = row.fieldByName(RescardsTables::RescardCols::STATUS).asInteger();
    cbStatus->setCurrentIndex(m_status);
    showTextInCombo(cbResCycle, rescardFieldText(row, RescardCols::RESCYCLE));
    showTextInCombo(cbSource, rescardFieldText(row, RescardCols::TRIPSOURCE));
    showTextInCombo(cbGroup, rescardFieldText(row, RescardCols::GROUPNAME));
    const Field &branch = row.fieldByName(RescardsTables::RescardCols::BRANCH_LINKNO);
    // A null branch is passed as -1, which leads to the fallback to branch 0 and not to an error.
    setBranchOrZero(branch.isNull() ? -1 : branch.asLargeInt());
    EditControls::FitToField(edTripName, row.findField(RescardsTables::RescardCols::TRIPTITLE));
    EditControls::FitToField(edTripLocator, row.findField(RescardsTables::RescardCols::TRIPLOCATOR));
    edTripName->setText(rescardFieldText(row, RescardCols::TRIPTITLE));
    edTripLocator->setText(rescardFieldText(row, RescardCols::TRIPLOCATOR));
    const bool useShip = rescardFieldText(row, RescardCols::USEPROFSHIPTO) == QLatin1String("Y");
    const bool useBill = rescardFieldText(row, RescardCols::USEPROFBILLTO) == QLatin1String("Y");
    ckUseProfShipTo->setChecked(useShip);
    ckUseProfBillTo->setChecked(useBill);
    // The stored texts go in first, and loadAddressMemos is then told which of the two belong to
    // the profile. In the other order the stored text would replace the profile's address.
    mmShipTo->setPlainText(rescardFieldText(row, RescardCols::SHIPTOADDRESS));
    mmBillTo->setPlainText(rescardFieldText(row, RescardCols::BILLTOADDRESS));
    m_profile->loadAddressMemos(useShip, useBill);
    // A memo can be edited only if the card has its own address and the window is not read-only;
    // either condition alone locks it.
    mmShipTo->setReadOnly(useShip || ReadOnlyMode());
    mmBillTo->setReadOnly(useBill || ReadOnlyMode());
    m_trackForeignCurrency = rescardFieldText(row, RescardCols::ALLOWTRACKFOREIGNCURR) == QLatin1String("Y");
    // The stored trip dates first; the reservations then widen the trip where they reach beyond it.
    for (auto [edit, column] : {std::pair{dTripStartDate, RescardCols::TRIPSTARTDATE},
                                std::pair{dTripEndDate, RescardCols::TRIPENDDATE}}) {
        // A null date becomes an invalid QDate, so the edit shows no date instead of keeping the
        // previous card's.
        const Field &date = row.fieldByName(column);
        edit->SetDate(date.isNull() ? QDate() : date.asDateTime().date());
    }
    m_trip->recalcTripDates();
    // After a PNR import the region in the combo is kept for this one fill. The flag is cleared
    // here, so the next fill takes the region from the row again.
    if (m_pnrImport) {
        m_pnrImport = false;
    } else {
        const Field &region = row.fieldByName(RescardsTables::RescardCols::REGION_LINKNO);
        // A null region is looked up as 0. If no entry carries the number, findData gives -1 and
        // the combo shows no region.
        const int at = cbRegion->findData(QVariant::fromValue(region.isNull() ? qint64(0) : region.asLargeInt()));
        cbRegion->setCurrentIndex(at);
    }
    m_trip->loadDestinationItems();
    // The stored destinations.
    DataSet &dest = m_module->cdsDest();
    QStringList stored;
    if (dest.isActive())
        for (dest.first(); !dest.eof(); dest.next())
            stored << rescardFieldText(dest, RescardDestinationCols::DESTINATION);
    // In free-text mode the stored names are joined, so "Paris" and "Rome" show as "Paris/Rome".
    // In list mode they go into the sorted selection, where a name stored twice is entered once.
    if (m_allowDestFreeFlow) {
        cbDestination->setEditText(stored.join(u'/'));
    } else {
        m_chosenDestinations.clear();
        for (const QString &name : std::as_const(stored))
            if (m_chosenDestinations.indexOf(name) < 0)
                m_chosenDestinations.add(name);
        m_trip->mergeChosenDestinations();
    }
    // Reset after the destination controls are filled, so that the fill itself does not count as a
    // change of destinations.
    m_destinationChanged = false;
    RefreshRescardPassengers();
    showRescardNo();
}

void TfmRescard::showRescardNo()
{
    // A new res card shows no number until its first save (a copy fills the header again before that).
    lRescardNo->setText(GetRescardNo() > 0 && !IsNewRecord() ? tr("No.") + u' ' + QString::number(GetRescardNo())
                                                              : QString());
}

void TfmRescard::CalculateRescardDates()
{
    m_trip->recalcTripDates();
}

// Refills the list with names only. MakeRescardInfo reads these texts back for the reservation
// editor, so this has to be called after traveler rows change.
void TfmRescard::RefreshRescardPassengers()
{
    gPassengers->clear();
    LookupList names;
    m_module->GetRescardPassengerList(names);
    for (const LookupList::Item &item : names)
        gPassengers->addItem(item.text);
}

// Recomputes the totals and refreshes what depends on them: the totals band, the trip dates, the
// Reservations tab and the other record tabs. The LoadingScope keeps all of this from marking the
// card as changed.
void TfmRescard::RecalcTotals()
{
    const LoadingScope loading(*this);
    bool invoicedOutside = false;
    // Invoiced amounts are looked up only for a card that has a number and for which Invoices()
    // gives an object. Otherwise the module totals its own data and invoicedOutside stays false
    // unless the module sets it.
    if (RescardInvoices *invoices = GetRescardNo() > 0 ? Invoices() : nullptr) {
        const QString agencyCurrency = m_context.globalSettings ? m_context.globalSettings->AgencyCurrCode() : QString();
        // The return type is written out because a lambda without it would return a DataSet by
        // value instead of the query's own dataset.
        const auto invoicedBookings = [invoices](qint64 rescardNo) -> DataSet & {
            return invoices->InvoicedBookings(rescardNo);
        };
        invoicedOutside = CalculateRescardTotals(*m_module, invoicedBookings, GetResTrackForeignCurr(), agencyCurrency);
    } else {
        m_module->GetRescardTotals(GetResTrackForeignCurr(), invoicedOutside);
    }
    totalsBand->ShowTotals(&m_module->cdsRescardTot(), invoicedOutside);
    m_trip->recalcTripDates();
    if (TfrResReservations *tab = ReservationsTab()) {
        tab->LoadFrameFromData();
        tab->PopulateTotals();
    }
    m_tabs->loadRecordTabs();
}

TfrResReservations *TfmRescard::ReservationsTab()
{
    // The frame is built on the first call made once a module exists; until then the result is
    // null and callers must test it. Later calls return the same frame.
    if (!m_reservationsTab && Module()) {
        QWidget *page = pcRescard->widget(int(Tab::Reservations));
        m_reservationsTab = new TfrResReservations(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        page->layout()->addWidget(m_reservationsTab);
        pcRescard->setTabEnabled(int(Tab::Reservations), true);
        m_reservationsTab->DoOnCreateFrame(this);
        // The frame may be built long after the window's rights were set, so it has to be given
        // the current mode here.
        m_reservationsTab->SetReadOnlyMode(ReadOnlyMode());
        // Made after the window was shown: a new child shows only when told.
        m_reservationsTab->show();
    }
    return m_reservationsTab;
}

// --- rights, colours, closing -----------------------------------------------------------------------------

void TfmRescard::SetControlsEnabled(bool enabled)
{
    // Each control is tested for null, so this can also run while some of them have not been made
    // yet.
    for (QWidget *control : {static_cast<QWidget *>(ckUseProfShipTo), static_cast<QWidget *>(ckUseProfBillTo),
                             static_cast<QWidget *>(cbStatus), static_cast<QWidget *>(edBranchNo),
                             static_cast<QWidget *>(dpCreateDate), static_cast<QWidget *>(cbAgent),
                             static_cast<QWidget *>(cbGroup), static_cast<QWidget *>(cbDestination),
                             static_cast<QWidget *>(cbSource), static_cast<QWidget *>(gPassengers),
                             static_cast<QWidget *>(cbResCycle), static_cast<QWidget *>(cbRegion),
                             static_cast<QWidget *>(cbDestinationList)})
        if (control)
            control->setEnabled(enabled);
    // Adding travelers also needs a registered opener; without one the button stays disabled even
    // in a writable window.
    if (btnAddTraveler)
        btnAddTraveler->setEnabled(enabled && RescardTravelersOpener::Instance() != nullptr);
    // Text fields are made read-only instead of disabled, so their text can still be selected and
    // copied.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(edProfile), edTripName, edTripLocator})
        if (edit)
            edit->setReadOnly(!enabled);
    // Enabling opens both address memos. DoAssignControlValues and DoPrepareNewRecord lock them
    // again where the profile's address is used, so they must run after this.
    for (QPlainTextEdit *memo : {mmShipTo, mmBillTo})
        if (memo)
            memo->setReadOnly(!enabled);
    // This only switches the buttons off. Switching them on is left to RecordChangedColors, which
    // also requires an unsaved change.
    if (!enabled)
        for (QWidget *button : {static_cast<QWidget *>(btnOk), static_cast<QWidget *>(btnApply)})
            if (button)
                button->setEnabled(false);
    m_tabs->setRecordTabsReadOnly(!enabled);
    TfmBaseTransactionRecord::SetControlsEnabled(enabled);
}

void TfmRescard::SetColors(const QColor &color)
{
    TfmBaseTransactionRecord::SetColors(color);
    for (QWidget *control :
         {static_cast<QWidget *>(edProfile), static_cast<QWidget *>(cbAgent), static_cast<QWidget *>(dpCreateDate),
          static_cast<QWidget *>(edTripName), static_cast<QWidget *>(edTripLocator),
          static_cast<QWidget *>(dTripStartDate), static_cast<QWidget *>(dTripEndDate),
          static_cast<QWidget *>(mmShipTo), static_cast<QWidget *>(mmBillTo), static_cast<QWidget *>(gPassengers),
          static_cast<QWidget *>(cbDestinationList)})
        if (control)
            EditControls::SetBackground(control, color);
    for (QWidget *combo : {static_cast<QWidget *>(cbStatus), static_cast<QWidget *>(edBranchNo),
                           static_cast<QWidget *>(cbGroup), static_cast<QWidget *>(cbDestination),
                           static_cast<QWidget *>(cbSource), static_cast<QWidget *>(cbResCycle),
                           static_cast<QWidget *>(cbRegion)})
        if (combo)
            SetControlColor(color, combo);
}

// OK and Apply need both a change and write access. The close button's text follows the change
// alone, so it reads "Cancel" even if a read-only card is marked as changed.
void TfmRescard::RecordChangedColors(bool changed)
{
    TfmBaseTransactionRecord::RecordChangedColors(changed);
    const bool on = changed && !ReadOnlyMode();
    btnOk->setEnabled(on);
    btnApply->setEnabled(on);
    btnClose->setText(changed ? tr("Cancel") : tr("Close"));
}

QString TfmRescard::GetFormStateRegKey()
{
    return QStringLiteral("RescardForm");
}

// For the profile "Doe" this gives "Doe (New)" on a new card and "Doe (Rome)" on a stored card
// with the trip name "Rome". The text depends on the profile field, so it has to be set again once
// the profile is known.
QString TfmRescard::GetDefaultMenuItemText()
{
    return edProfile->text() + QStringLiteral(" (") + (IsNewRecord() ? tr("New") : edTripName->text())
           + u')';
}

// Only looks for changed attachments when the answer could matter: a read-only card cannot be
// saved, and one already marked needs no second mark.
void TfmRescard::CheckAttachmentsChanged()
{
    if (ReadOnlyMode() || RecordChanged() || !m_module)
        return;
    if (m_module->AnyAttachmentsChanged())
        SetRecordChanged(true);
}

// Returning true ends the handling of the attachment event here; other events go on to the base
// class.
bool TfmRescard::event(QEvent *event)
{
    if (event->type() == AttachmentClosedEvent::Id) {
        CheckAttachmentsChanged();
        return true;
    }
    return TfmBaseTransactionRecord::event(event);
}

// Decides whether the window may close; false keeps it open. The checks run from open attachments
// through unsaved traveler edits to the base class's own query.
bool TfmRescard::FormCloseQuery()
{
    // After a hand-over the module and its unsaved changes live on in the reservation editor, so
    // there is nothing to ask about.
    if (m_handedOver)
        return true;
    if (!ReadOnlyMode()) {
        if (m_module->AnyAttachmentsOpen()
            && !MessagePresenter::instance().askYesNo(
                this, tr("Please save and close any file attachments before closing this record.  Any changes to "
                         "the attachments may be lost otherwise.")
                          + u'\n' + tr("Continue to close?")))
            return false;
        m_module->DeleteClosedInvoiceReport();
        // A traveler window that is open with edits stops the close, since those edits belong to
        // this card.
        if (RescardPassengersOpenedAndEdited())
            return false;
        // Attachments are checked once more before the base class's query, so that a changed file
        // counts as an unsaved change there.
        if (!RecordChanged() && m_module->AnyAttachmentsChanged())
            SetRecordChanged(true);
        return TfmBaseTransactionRecord::FormCloseQuery();
    }
    return true;
}

// Saves if needed and then closes. If ApplyChanges returns false or throws an Exception, the
// window stays open with the user's entries; an unchanged card closes without saving.
void TfmRescard::okClicked()
{
    if (RecordChanged()) {
        try {
            if (!ApplyChanges())
                return;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return;
        }
        RecalcTotals();
        m_save->refreshProfileRescards();
    }
    if (IsModal())
        accept();
    else
        close();
}

// --- hand-over to the reservation editor -------------------------------------------------------------

std::unique_ptr<TRescardInfoForReservation> TfmRescard::MakeRescardInfo()
{
    // Collects the header as the controls show it now, including entries not yet saved. RescardDM
    // is a plain pointer, so calling this alone does not give the module away.
    auto info = std::make_unique<TRescardInfoForReservation>();
    info->RescardNo = GetRescardNo();
    info->ProfileNo = GetProfileNo();
    info->BranchNo = edBranchNo->CurrentBranchNo();
    info->ProfileType = m_profileType;
    info->RescardGroup = cbGroup->currentText();
    info->RescardRegion = m_trip->destinationText();
    // The address is passed on only if the card has its own; it is left unset while the profile's
    // address is used.
    if (!ckUseProfShipTo->isChecked())
        info->ShipToAddress = mmShipTo->toPlainText();
    if (!ckUseProfBillTo->isChecked())
        info->BillToAddress = mmBillTo->toPlainText();
    for (int i = 0; i < gPassengers->count(); ++i)
        info->RescardPassengersList << gPassengers->item(i)->text();
    info->RescardDM = m_module;
    info->IsNewRescard = IsNewRecord();
    info->RescardRecordChanged = RecordChanged();
    // Both dates are given as midnight of the day; an empty trip date gives an invalid QDateTime.
    info->RescardStartDate = QDateTime(dTripStartDate->Date(), QTime(0, 0));
    info->RescardEndDate = QDateTime(dTripEndDate->Date(), QTime(0, 0));
    info->fmProfile = m_profileWindow;
    info->TrackForeignCurrency = GetResTrackForeignCurr();
    return info;
}

// Gets the module ready to live on without this window and gives it away. After this call the
// window must be closed and no longer used for editing, since the receiver of the info works on
// the same module.
std::unique_ptr<TRescardInfoForReservation> TfmRescard::PrepareForReservationFormTransfer()
{
    // As an MDI child the window sits inside a subwindow frame, and it is the frame that is
    // maximized or minimized; without a frame the window's own state is used.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    const QWidget *shown = frame ? static_cast<QWidget *>(frame) : this;
    m_module->RescardWindowState = shown->isMaximized()   ? TdmRescardClient::WindowState::Maximized
                                   : shown->isMinimized() ? TdmRescardClient::WindowState::Minimized
                                                          : TdmRescardClient::WindowState::Normal;
    // Entries that exist only in the controls would be lost with the window, so they are written
    // to the module's row first.
    if (RecordChanged()) {
        const DataSetControlLock lock(m_module->GetMainQueryDataset(), true);
        DoAssignFieldValues();
    }
    auto info = MakeRescardInfo();
    m_module->RescardRecordChanged = RecordChanged();
    // Set only after the info has been made. If a step above throws, the window still owns the
    // module and closes with its usual questions.
    m_handedOver = true;
    SaveFormState();
    return info;
}

// Everything needed after close() is copied into local variables first, because closing leads to
// the deletion of this window. The hand-over flag set by the first call lets the close go through
// without questions.
TfmReservation *TfmRescard::OpenReservation(bool newReservation)
{
    auto info = PrepareForReservationFormTransfer();
    QMdiArea *area = MdiArea();
    QMenu *windowsMenu = WindowsMenu();
    const ReservationContext reservation = m_context.reservation;
    close();
    return newReservation ? TfmReservation::ShowNewReservation(reservation, area, std::move(info), windowsMenu)
                          : TfmReservation::ShowReservation(reservation, area, std::move(info), windowsMenu);
}

// --- the parts' commands ---------------------------------------------------------------------

void TfmRescard::GetReportDefaults(int setupInd, TResInvSettings &settings) { m_documents->GetReportDefaults(setupInd, settings); }
// From here on each member only passes its call, and any result, to the helper that does the work,
// so a change of behaviour belongs in the helper.
void TfmRescard::bPrintItinClick() { m_documents->bPrintItinClick(); }
void TfmRescard::bTripStmntClick() { m_documents->bTripStmntClick(); }
void TfmRescard::btnNewInvoiceClick() { m_documents->btnNewInvoiceClick(); }
void TfmRescard::btnTripProposalClick() { m_documents->btnTripProposalClick(); }
TfrBaseRecord *TfmRescard::ActivitiesTab() { return m_merge->ActivitiesTab(); }
void TfmRescard::CreateBatchedRemindersClick() { m_merge->CreateBatchedRemindersClick(); }
void TfmRescard::CreateSingleReminderClick() { m_merge->CreateSingleReminderClick(); }
void TfmRescard::RefreshActivities() { m_merge->RefreshActivities(); }
QList<qint64> TfmRescard::RescardTravelerNumbers(bool nonNullOnly) { return m_merge->RescardTravelerNumbers(nonNullOnly); }
TfmRescard::Shown TfmRescard::ShownRescard() { return m_merge->ShownRescard(); }
void TfmRescard::btnMergeToDocClick() { m_merge->btnMergeToDocClick(); }
void TfmRescard::btnMergeToEmailClick() { m_merge->btnMergeToEmailClick(); }
void TfmRescard::btnMergeToLabelClick() { m_merge->btnMergeToLabelClick(); }
bool TfmRescard::ApplyAndRefresh() { return m_save->ApplyAndRefresh(); }
// A false result means the card was not saved; okClicked then leaves the window open.
bool TfmRescard::ApplyChanges() { return m_save->ApplyChanges(); }
// PrepareForReservationFormTransfer calls this under a DataSetControlLock on the main dataset.
void TfmRescard::DoAssignFieldValues() { m_save->DoAssignFieldValues(); }
bool TfmRescard::ProcessMandatoryFields() { return m_save->ProcessMandatoryFields(); }
bool TfmRescard::SaveRecord() { return m_save->SaveRecord(); }
bool TfmRescard::CreditLimitAllowsContinue() { return m_save->CreditLimitAllowsContinue(); }
void TfmRescard::SavePNR(TPnrRescard &P, bool DefResPass, bool TravelersMatched) { m_save->SavePNR(P, DefResPass, TravelersMatched); }
TfrResAgentRem *TfmRescard::AgentRemarksTab() { return m_tabs->AgentRemarksTab(); }
TfrResAttachment *TfmRescard::AttachmentsTab() { return m_tabs->AttachmentsTab(); }
TfrResClientFeedback *TfmRescard::ClientFeedbackTab() { return m_tabs->ClientFeedbackTab(); }
TfrResEditHistory *TfmRescard::EditHistoryTab() { return m_tabs->EditHistoryTab(); }
bool TfmRescard::GetHasInvoice() { return m_tabs->GetHasInvoice(); }
TfrResMoreFields *TfmRescard::MoreFieldsTab() { return m_tabs->MoreFieldsTab(); }
TfrResMultiCurr *TfmRescard::MultiCurrencyTab() { return m_tabs->MultiCurrencyTab(); }
DataSet *TfmRescard::InvoiceList() { return m_tabs->InvoiceList(); }
// May give null, which RecalcTotals takes as a reason to let the module total its own data.
RescardInvoices *TfmRescard::Invoices() { return m_tabs->Invoices(); }
TfrBaseRecord *TfmRescard::InvoicesTab() { return m_tabs->InvoicesTab(); }
void TfmRescard::RefreshResInvoices(qint64 rescardNo) { m_tabs->RefreshResInvoices(rescardNo); }
QString TfmRescard::RescardProfileType() { return m_tabs->RescardProfileType(); }
void TfmRescard::ShowInvoiceTotalsByCurrency() { m_tabs->ShowInvoiceTotalsByCurrency(); }
bool TfmRescard::OkViewProfileNo(qint64 profileNo) { return m_profile->OkViewProfileNo(profileNo); }
// A true result makes FormCloseQuery keep the window open.
bool TfmRescard::RescardPassengersOpenedAndEdited() { return m_profile->RescardPassengersOpenedAndEdited(); }
