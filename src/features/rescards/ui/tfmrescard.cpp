#include "features/rescards/ui/tfmrescard.h"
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

constexpr qint64 ResCycleCategory = 23;
constexpr qint64 SourceCategory = 17;
constexpr qint64 DestinationCategory = 22;
constexpr qint64 ConfirmedStatus = 2;
constexpr int CancelledIndex = 2;

struct RescardTabSheet
{
    const char *name;
    const char *caption;
};

// Page order; every frame here comes with later work, so the pages stay empty and disabled.
constexpr RescardTabSheet kRescardTabs[] = {
    {"tsReservations", QT_TRANSLATE_NOOP("TfmRescard", "Reservations")},
    {"tsInvoices", QT_TRANSLATE_NOOP("TfmRescard", "Invoices")},
    {"tsActivities", QT_TRANSLATE_NOOP("TfmRescard", "Activities")},
    {"tsAgentRemarks", QT_TRANSLATE_NOOP("TfmRescard", "Agent Remarks")},
    {"tsClientFeedback", QT_TRANSLATE_NOOP("TfmRescard", "Client Feedback ")},
    {"tsAttachments", QT_TRANSLATE_NOOP("TfmRescard", "Attachments")},
    {"tsMoreFields", QT_TRANSLATE_NOOP("TfmRescard", "More Fields")},
    {"tsMultiCurrency", QT_TRANSLATE_NOOP("TfmRescard", "Multi Currency")},
    {"tsEditHistory", QT_TRANSLATE_NOOP("TfmRescard", "Edit History")},
};

/// The column's text; empty for a null value or a column the dataset does not have.
QString rescardFieldText(const DataSet &row, QStringView column)
{
    const Field *field = row.findField(column);
    return !field || field->isNull() ? QString() : field->asString();
}

/// The list item equal to `text` (ignoring case, an item of the same case first); -1 when none.
int matchingItem(const QComboBox *box, const QString &text)
{
    int found = -1;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text)
            return i;
        if (found < 0 && box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
}

void showTextInCombo(QComboBox *box, const QString &text)
{
    const int at = matchingItem(box, text);
    if (at >= 0) {
        box->setCurrentIndex(at);
    } else if (box->isEditable()) {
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

void fillCombo(QComboBox *box, const LookupList *items, bool freeText, int maxLength)
{
    box->clear();
    if (items)
        for (const LookupList::Item &item : *items)
            box->addItem(item.text, QVariant::fromValue(item.object));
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

RescardFormContext RescardFormContext::FromCache(TKSCache &cache, TLoginSecurity *login)
{
    RescardFormContext context;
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

TfmRescard::TfmRescard(const RescardFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("fmRescard"));
    setWindowTitle(tr("Res Card"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_chosenDestinations.setSorted(true);
    DeclineMessage = m_context.insurance.waiverMessage;
}

TfmRescard::~TfmRescard()
{
    // The tabs' lists watch the module's datasets and the invoice query's: they go before those do.
    delete pcRescard;
    // A module handed to the reservation editor lives on there.
    if (m_handedOver)
        (void)m_ownedModule.release();
}

std::unique_ptr<TdmRescardClient> TfmRescard::makeModule(const RescardFormContext &context)
{
    std::unique_ptr<TdmRescardClient> module =
        context.makeModule ? context.makeModule() : CreateClientDM<TdmRescardClient>(context.connection);
    module->SetGlobalSettings(context.globalSettings);
    return module;
}

void TfmRescard::takeModule(std::unique_ptr<TdmRescardClient> module)
{
    m_ownedModule = std::move(module);
    m_module = m_ownedModule.get();
    static RescardWindowPrompts prompts;
    m_module->SetPrompts(&prompts);
}

void TfmRescard::FormCreate()
{
    TfmBaseTransactionRecord::FormCreate();
    buildWindow();
    connectHeader();
}

void TfmRescard::buildWindow()
{
    auto makeCombo = [this](const char *name) {
        auto *box = new TVlComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    lRescardNo = new QLabel(this);
    lRescardNo->setObjectName(QStringLiteral("lRescardNo"));
    edProfile = new TVLProfileEdit(this);
    edProfile->setObjectName(QStringLiteral("edProfile"));
    edProfile->SetProfileTypes(int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial));
    cbAgent = new TVLProfileEdit(this);
    cbAgent->setObjectName(QStringLiteral("cbAgent"));
    cbAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    cbAgent->setMaxLength(150);
    OfferNewProfiles(*cbAgent, QStringLiteral("A"));
    if (m_context.selectProfile) {
        edProfile->SetDataset(m_context.selectProfile);
        cbAgent->SetDataset(m_context.selectProfile);
    }
    dpCreateDate = new TVlDateEdit(this);
    dpCreateDate->setObjectName(QStringLiteral("dpCreateDate"));
    cbStatus = makeCombo("cbStatus");
    cbStatus->addItems({tr("Active"), tr("Departed"), tr("Cancelled")});
    cbResCycle = makeCombo("cbResCycle");
    cbSource = makeCombo("cbSource");
    cbGroup = makeCombo("cbGroup");
    edBranchNo = new TIBBranchComboBox(this);
    edBranchNo->setObjectName(QStringLiteral("edBranchNo"));
    edBranchNo->SetFirstLineAllItem(false);
    edTripName = new QLineEdit(this);
    edTripName->setObjectName(QStringLiteral("edTripName"));
    edTripName->setMaxLength(30);
    edTripLocator = new QLineEdit(this);
    edTripLocator->setObjectName(QStringLiteral("edTripLocator"));
    edTripLocator->setMaxLength(20);
    dTripStartDate = new TVlDateEdit(this);
    dTripStartDate->setObjectName(QStringLiteral("dTripStartDate"));
    dTripEndDate = new TVlDateEdit(this);
    dTripEndDate->setObjectName(QStringLiteral("dTripEndDate"));
    cbRegion = makeCombo("cbRegion");
    cbDestination = makeCombo("cbDestination");
    cbDestinationList = new QListWidget(this);
    cbDestinationList->setObjectName(QStringLiteral("cbDestinationList"));
    cbDestinationList->setMaximumHeight(60);
    mmShipTo = new QPlainTextEdit(this);
    mmShipTo->setObjectName(QStringLiteral("mmShipTo"));
    mmBillTo = new QPlainTextEdit(this);
    mmBillTo->setObjectName(QStringLiteral("mmBillTo"));
    for (QPlainTextEdit *memo : {mmShipTo, mmBillTo})
        memo->setMaximumHeight(80);
    ckUseProfShipTo = new QCheckBox(tr("Use Profile Ship To"), this);
    ckUseProfShipTo->setObjectName(QStringLiteral("ckUseProfShipTo"));
    ckUseProfBillTo = new QCheckBox(tr("Use Profile Bill To"), this);
    ckUseProfBillTo->setObjectName(QStringLiteral("ckUseProfBillTo"));
    gPassengers = new QListWidget(this);
    gPassengers->setObjectName(QStringLiteral("gPassengers"));
    gPassengers->setMaximumHeight(80);
    btnAddTraveler = new QPushButton(tr("Travelers"), this);
    btnAddTraveler->setObjectName(QStringLiteral("btnAddTraveler"));

    // Region: the blank entry first, then the regions sorted, each with its number.
    cbRegion->addItem(QString(), QVariant::fromValue(qint64(0)));
    if (m_context.regions) {
        LookupList sorted;
        sorted.setSorted(true);
        for (const LookupList::Item &item : *m_context.regions)
            if (item.object != 0)
                sorted.add(item.text, item.object);
        for (const LookupList::Item &item : sorted)
            cbRegion->addItem(item.text, QVariant::fromValue(item.object));
    }

    auto *tools = new QHBoxLayout;
    auto tool = [&](const char *name, const QString &caption, const QString &hint) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tools->addWidget(button);
        return button;
    };
    btnInvoice = tool("btnInvoice", tr("Invoice"), tr("Generate Invoice"));
    btnProposal = tool("btnProposal", tr("Proposal"), tr("Print Client Quote"));
    btnItinerary = tool("btnItinerary", tr("Itinerary"), tr("Print Itinerary"));
    btnStatement = tool("btnStatement", tr("Statement"), tr("Print Trip Statement"));
    connect(btnProposal, &QToolButton::clicked, this, &TfmRescard::btnTripProposalClick);
    connect(btnItinerary, &QToolButton::clicked, this, &TfmRescard::bPrintItinClick);
    connect(btnStatement, &QToolButton::clicked, this, &TfmRescard::bTripStmntClick);
    btnGoTo = tool("btnGoTo", tr("Go To"), tr("Go To Profile"));
    btnRemind = tool("btnRemind", tr("Remind"), tr("Reminder"));
    btnInvoice->setEnabled(RescardInvoiceOpener::Instance() != nullptr);
    connect(btnInvoice, &QToolButton::clicked, this, &TfmRescard::btnNewInvoiceClick);
    btnLetter = tool("btnLetter", tr("Letter"), tr("Merge To Document"));
    btnEmail = tool("btnEmail", tr("E-mail"), tr("Merge To E-mail"));
    btnLabel = tool("btnLabel", tr("Label"), tr("Merge To Label"));
    tools->addStretch();
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnApply = new QPushButton(tr("Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Ok and Apply follow the changed flag.
    btnOk->setEnabled(false);
    btnApply->setEnabled(false);
    tools->addWidget(lRescardNo);
    tools->addWidget(btnOk);
    tools->addWidget(btnApply);
    tools->addWidget(btnClose);

    totalsBand = new RescardTotalsBand(this);
    totalsBand->setObjectName(QStringLiteral("totalsBand"));

    auto *left = new QFormLayout;
    left->addRow(tr("Prepared for:"), edProfile);
    left->addRow(tr("Agent"), cbAgent);
    left->addRow(tr("Create Date"), dpCreateDate);
    left->addRow(tr("Status"), cbStatus);
    left->addRow(tr("Branch No."), edBranchNo);
    left->addRow(tr("Reservation Cycle"), cbResCycle);
    left->addRow(tr("Marketing Source"), cbSource);
    left->addRow(tr("Group"), cbGroup);
    auto *middle = new QFormLayout;
    middle->addRow(tr("Trip Name"), edTripName);
    middle->addRow(tr("Locator No."), edTripLocator);
    middle->addRow(tr("Start Date"), dTripStartDate);
    middle->addRow(tr("End Date"), dTripEndDate);
    middle->addRow(tr("Region"), cbRegion);
    middle->addRow(tr("Destination"), cbDestination);
    middle->addRow(QString(), cbDestinationList);
    auto *right = new QGridLayout;
    right->addWidget(new QLabel(tr("Client Ship To Address"), this), 0, 0);
    right->addWidget(ckUseProfShipTo, 0, 1);
    right->addWidget(mmShipTo, 1, 0, 1, 2);
    right->addWidget(new QLabel(tr("Client Bill To Address"), this), 2, 0);
    right->addWidget(ckUseProfBillTo, 2, 1);
    right->addWidget(mmBillTo, 3, 0, 1, 2);
    right->addWidget(gPassengers, 4, 0);
    right->addWidget(btnAddTraveler, 4, 1, Qt::AlignTop);
    auto *header = new QHBoxLayout;
    header->addLayout(left);
    header->addLayout(middle);
    header->addLayout(right);

    pcRescard = new QTabWidget(this);
    pcRescard->setObjectName(QStringLiteral("pcRescard"));
    for (const RescardTabSheet &sheet : kRescardTabs) {
        auto *page = new QWidget(pcRescard);
        page->setObjectName(QLatin1String(sheet.name));
        page->setLayout(new QVBoxLayout);
        pcRescard->setTabEnabled(pcRescard->addTab(page, tr(sheet.caption)), false);
    }
    installInvoicesPage();
    installActivitiesPage();
    installRecordTabs();

    auto *main = new QVBoxLayout(this);
    main->addLayout(tools);
    main->addWidget(totalsBand);
    main->addLayout(header);
    main->addWidget(pcRescard, 1);
}

void TfmRescard::connectHeader()
{
    auto onChange = [this] { changed(); };
    for (QLineEdit *edit : {edTripName, edTripLocator})
        connect(edit, &QLineEdit::textEdited, this, onChange);
    for (QComboBox *box : {cbResCycle, cbSource, cbGroup})
        connect(box, &QComboBox::currentTextChanged, this, onChange);
    connect(edBranchNo, &QComboBox::currentIndexChanged, this, onChange);
    connect(edTripLocator, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text != text.toUpper())
            edTripLocator->setText(text.toUpper());
    });
    connect(cbGroup, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (text != text.toUpper() && cbGroup->lineEdit())
            cbGroup->lineEdit()->setText(text.toUpper());
    });
    for (TVlDateEdit *date : {dTripStartDate, dTripEndDate, dpCreateDate})
        connect(date, &QLineEdit::textEdited, this, onChange);
    connect(dTripStartDate, &QLineEdit::editingFinished, this, [this] {
        // Leaving the start date fills an empty end date with it.
        try {
            const QDate start = dTripStartDate->Date();
            if (start.isValid() && dTripEndDate->text().trimmed().isEmpty())
                dTripEndDate->SetDate(start);
        } catch (const std::exception &) {
            // The edit shows its own message for text that is not a date.
        }
    });
    connect(dpCreateDate, &QLineEdit::editingFinished, this, [this] {
        if (dpCreateDate->text().trimmed().isEmpty())
            dpCreateDate->SetDate(QDate::currentDate());
    });
    connect(cbStatus, &QComboBox::currentIndexChanged, this, [this](int index) { statusChanged(index); });
    connect(cbRegion, &QComboBox::currentIndexChanged, this, [this] {
        if (LoadingRecord() > 0)
            return;
        changed();
        loadDestinationItems();
    });
    connect(cbDestination, &QComboBox::editTextChanged, this, [this] {
        if (LoadingRecord() > 0)
            return;
        m_destinationChanged = true;
        changed();
    });
    connect(cbDestinationList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (LoadingRecord() > 0)
            return;
        m_destinationChanged = true;
        const qsizetype at = m_chosenDestinations.indexOf(item->text());
        if (item->checkState() == Qt::Checked && at < 0)
            m_chosenDestinations.add(item->text());
        else if (item->checkState() != Qt::Checked && at >= 0)
            m_chosenDestinations.removeAt(at);
        changed();
    });
    for (auto [box, memo, shipTo] : {std::tuple{ckUseProfShipTo, mmShipTo, true}, std::tuple{ckUseProfBillTo, mmBillTo, false}}) {
        connect(box, &QCheckBox::toggled, this, [this, memo, shipTo](bool on) {
            if (LoadingRecord() > 0)
                return;
            if (on)
                loadAddressMemos(shipTo, !shipTo);
            memo->setReadOnly(on || ReadOnlyMode());
            changed();
        });
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            if (LoadingRecord() == 0)
                changed();
        });
    }
    connect(edProfile, &TVLProfileEdit::OnValueChanged, this, [this] {
        if (LoadingRecord() > 0)
            return;
        const qint64 profileNo = edProfile->ProfileNo();
        changed();
        setProfileNo(profileNo);
        if (profileNo > 0 && !ReadOnlyMode()
            && MessagePresenter::instance().askYesNo(
                this, tr("Update Res Card Bill To and Ship To Addresses?"))) {
            readProfileAddresses();
            loadAddressMemos(true, true);
        }
    });
    connect(cbAgent, &TVLProfileEdit::OnValueChanged, this, [this] {
        if (LoadingRecord() > 0)
            return;
        changed();
        const qint64 agentNo = cbAgent->ProfileNo();
        if (agentNo < 1 || !m_context.selectProfile)
            return;
        try {
            setBranchOrZero(m_context.selectProfile->GetProfileBranchNo(agentNo));
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    connect(btnGoTo, &QToolButton::clicked, this, [this] { goToProfile(); });
    connect(btnAddTraveler, &QPushButton::clicked, this, [this] { openTravelers(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(btnApply, &QPushButton::clicked, this, [this] {
        try {
            ApplyAndRefresh();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (IsModal())
            reject();
        else
            close();
    });
}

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
    if (ProfileOpener *profiles = ProfileOpener::Instance()) {
        QWidget *open = nullptr;
        if (profiles->ProfileHasUnsavedChanges(profileNo, &open))
            return nullptr;
        if (!profileWindow)
            profileWindow = open;
    }
    if (!context.login || !context.login->ResCardAccess().testFlag(TSecAccessType::atRead))
        return nullptr;
    if (profileModule && context.globalSettings && context.globalSettings->CreditLimitPrompting()) {
        const qint64 limit = profileModule->GetProfileCreditLimit(profileNo);
        const qint64 balance = profileModule->GetProfileOpenBalance(profileNo);
        const QString exceeded = tr("This profile has exceeded their credit limit.");
        if (limit > 0 && balance > limit
            && !MessagePresenter::instance().askYesNo(nullptr, exceeded + u'\n' + tr("Continue?")))
            throw Exception(exceeded);
    }
    auto *form = new TfmRescard(context, mdiArea, windowsMenu);
    try {
        form->takeModule(makeModule(context));
        form->m_profileWindow = profileWindow;
        form->EnsureCreated();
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
        if (!fromChild && context.login && context.login->UseBranchRestrictions()
            && !context.login->BranchesAllowed().isEmpty()) {
            const Field &branch = form->m_module->GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::BRANCH_LINKNO);
            if (!branch.isNull() && !context.login->BranchesAllowed().contains(branch.asString()))
                throw Exception(tr("You do not have permission to view this Res Card"));
        }
        {
            const LoadingScope loading(*form);
            form->readProfileAddresses();
        }
        form->doAfterCreateRescard();
        form->ShowRecordMDIChild(rescardNo);
        form->m_isNewRecord = isNew;
        form->showRescardNo();
        form->RecalcTotals();
        if (!fromChild)
            form->DefaultRescardTab();
        form->SetRecordChanged(form->m_module->RescardRecordChanged);
        if (form->RecordChanged())
            form->recalcTripDates();
        if (!profileWindow)
            if (ProfileOpener *profiles = ProfileOpener::Instance()) {
                QWidget *open = nullptr;
                profiles->ProfileHasUnsavedChanges(form->GetProfileNo(), &open);
                form->m_profileWindow = open;
            }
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

void TfmRescard::doAfterCreateRescard()
{
    const LoadingScope loading(*this);
    m_trackForeignCurrency = m_context.globalSettings && m_context.globalSettings->AllowTrackForeignCurr();
    const TLoginSecurity *login = m_context.login;
    // Lists from the cache.
    TdmKSPLookupItemsClient *items = m_context.lookupItems;
    fillCombo(cbResCycle, items ? &items->ResCycleItemList() : nullptr,
              !items || items->GetKSPLookupCatIsFreeFlow(ResCycleCategory),
              items ? items->GetKSPLookupCatMaxLen(ResCycleCategory) : -1);
    fillCombo(cbSource, items ? &items->ResSourceOfBookingItemList() : nullptr,
              !items || items->GetKSPLookupCatIsFreeFlow(SourceCategory),
              items ? items->GetKSPLookupCatMaxLen(SourceCategory) : -1);
    fillCombo(cbGroup, &m_context.groups, m_context.groupsFreeFlow, 128);
    for (int i = 0; i < cbGroup->count(); ++i)
        cbGroup->setItemText(i, cbGroup->itemText(i).toUpper());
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
    SetReadOnlyMode(!login || !login->ResCardAccess().testFlag(TSecAccessType::atWrite));
    dpCreateDate->SetDate(QDate::currentDate());
    loadDestinationItems();
    setTabShown(Tab::MultiCurrency, m_context.globalSettings && m_context.globalSettings->ResEnableMultiCurr());
    pcRescard->setCurrentIndex(int(Tab::Reservations));
}

void TfmRescard::doPrepareViewRecord(qint64 rescardNo, bool fromChild)
{
    const LoadingScope loading(*this);
    DataSet &main = m_module->GetMainQueryDataset();
    if (!fromChild) {
        const DataSetControlLock lock(main, false);
        m_module->LoadResCard(rescardNo);
        if (rescardNo >= 0 && (!main.isActive() || main.isEmpty()))
            throw Exception(tr("Record does not exist!"));
        m_trackForeignCurrency = rescardFieldText(main, RescardCols::ALLOWTRACKFOREIGNCURR) == QLatin1String("Y");
        // Read afresh, the stored trip dates are the header's own until the reservations are weighed.
        m_module->TripDatesFollowReservations = {false, false};
    }
    setWindowTitle(tr("Res Card"));
    // The profile's addresses are read for this profile before the header is filled.
    setProfileNo(main.fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).asLargeInt());
}

void TfmRescard::DoPrepareNewRecord()
{
    if (m_prepareNewDone)
        return;
    m_prepareNewDone = true;
    const qint64 profileNo = m_newProfileNo;
    {
        const LoadingScope loading(*this);
        m_module->NewResCard();
        m_module->GetMainQueryDataset().fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).setAsLargeInt(profileNo);
        setProfileNo(profileNo);
        readProfileAddresses();
        dpCreateDate->SetDate(QDate::currentDate());
        cbStatus->setCurrentIndex(0);
        m_status = 0;
        setWindowTitle(tr("New Res Card"));
        lRescardNo->clear();
        setTabShown(Tab::Activities, false);
        setTabShown(Tab::Attachments, false);
        btnRemind->setVisible(false);
        ckUseProfShipTo->setChecked(true);
        ckUseProfBillTo->setChecked(true);
        mmShipTo->setReadOnly(true);
        mmBillTo->setReadOnly(true);
        loadAddressMemos(true, true);
    }
    SetRecordChanged(true);
    if (m_copyFromRescardNo >= 0) {
        const LoadingScope loading(*this);
        DataSet &main = m_module->GetMainQueryDataset();
        m_module->CopyFromRescardNo(m_copyFromRescardNo, GetRescardNo(), profileNo, cbStatus->currentIndex(),
                                    edBranchNo->CurrentBranchNo(), mmBillTo->toPlainText(), mmShipTo->toPlainText(),
                                    cbResCycle->currentText());
        if (main.state() == DataSetState::Browse)
            main.edit();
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

void TfmRescard::applyNewRescardDefaults()
{
    const LoadingScope loading(*this);
    const TLoginSecurity *login = m_context.login;
    const qint64 agentNo = login ? login->DefAgentProfile_LinkNo() : 0;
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
    if (!defaults)
        return;
    showTextInCombo(cbResCycle, defaults->ResCycle);
    if (defaults->DefProfPass && m_profileType == QLatin1String("I") && m_context.connection) {
        auto profile = CreateClientDM<TdmProfileClient>(m_context.connection);
        profile->LoadProfile(GetProfileNo(), false);
        DataSet &travelers = profile->dsPassenger();
        DataSet &pass = m_module->cdsResPass();
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            pass.append();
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
    return m_context.globalSettings && m_context.globalSettings->ResEnableMultiCurr() && m_trackForeignCurrency;
}

void TfmRescard::setProfileNo(qint64 profileNo)
{
    try {
        if (profileNo > 0 && edProfile->ProfileNo() != profileNo)
            edProfile->SetProfileNo(profileNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    btnGoTo->setEnabled(profileNo >= 0 && canViewProfile(profileNo));
    m_profileType = profileNo > 0 && m_context.selectProfile ? m_context.selectProfile->GetProfileType(profileNo)
                                                             : QString();
}

void TfmRescard::readProfileAddresses()
{
    m_address = {};
    const qint64 profileNo = GetProfileNo();
    if (profileNo <= 0 || !m_context.selectProfile)
        return;
    TBillShipAddresses found;
    m_context.selectProfile->QueryBillShipAddresses(profileNo, found);
    m_address.profType = found.ProfType;
    m_address.companyName = found.CompanyName;
    m_address.profName = found.ProfName;
    m_address.addlName = found.PAddlName;
    const QString bill[7] = {found.BAddr1, found.BAddr2, found.BApt, found.BCity, found.BST, found.BZip, found.BCountry};
    const QString ship[7] = {found.SAddr1, found.SAddr2, found.SApt, found.SCity, found.SST, found.SZip, found.SCountry};
    std::copy(std::begin(bill), std::end(bill), m_address.bill);
    std::copy(std::begin(ship), std::end(ship), m_address.ship);
}

void TfmRescard::loadAddressMemos(bool shipTo, bool billTo)
{
    const LoadingScope loading(*this);
    if (shipTo)
        mmShipTo->setPlainText(NameAddressLines::AddressBlock(m_address.profType, m_address.companyName,
                                                              m_address.profName, m_address.addlName, m_address.ship));
    if (billTo)
        mmBillTo->setPlainText(NameAddressLines::AddressBlock(m_address.profType, m_address.companyName,
                                                              m_address.profName, m_address.addlName, m_address.bill));
}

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
    if (allowed.isEmpty() || allowed.contains(QStringLiteral("0"))) {
        try {
            edBranchNo->SetCurrentBranchNo(0);
        } catch (const std::exception &) {
            // Branch 0 is not among the login's branches: the branch stays empty.
        }
    }
}

void TfmRescard::DoAssignControlValues()
{
    const LoadingScope loading(*this);
    DataSet &row = m_module->GetMainQueryDataset();
    const DataSetControlLock lock(row, true);
    setProfileNo(row.fieldByName(RescardsTables::RescardCols::PROFILE_LINKNO).asLargeInt());
    // The server stamps the create date on the first save; until then the res card is made today.
    const Field &created = row.fieldByName(RescardsTables::RescardCols::CREATEDATE);
    dpCreateDate->SetDate(created.isNull() ? QDate::currentDate() : created.asDateTime().date());
    const qint64 agentNo = row.fieldByName(RescardsTables::RescardCols::CREATEAGENT_LINKNO).asLargeInt();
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
    setBranchOrZero(branch.isNull() ? -1 : branch.asLargeInt());
    EditControls::FitToField(edTripName, row.findField(RescardsTables::RescardCols::TRIPTITLE));
    EditControls::FitToField(edTripLocator, row.findField(RescardsTables::RescardCols::TRIPLOCATOR));
    edTripName->setText(rescardFieldText(row, RescardCols::TRIPTITLE));
    edTripLocator->setText(rescardFieldText(row, RescardCols::TRIPLOCATOR));
    const bool useShip = rescardFieldText(row, RescardCols::USEPROFSHIPTO) == QLatin1String("Y");
    const bool useBill = rescardFieldText(row, RescardCols::USEPROFBILLTO) == QLatin1String("Y");
    ckUseProfShipTo->setChecked(useShip);
    ckUseProfBillTo->setChecked(useBill);
    mmShipTo->setPlainText(rescardFieldText(row, RescardCols::SHIPTOADDRESS));
    mmBillTo->setPlainText(rescardFieldText(row, RescardCols::BILLTOADDRESS));
    loadAddressMemos(useShip, useBill);
    mmShipTo->setReadOnly(useShip || ReadOnlyMode());
    mmBillTo->setReadOnly(useBill || ReadOnlyMode());
    m_trackForeignCurrency = rescardFieldText(row, RescardCols::ALLOWTRACKFOREIGNCURR) == QLatin1String("Y");
    // The stored trip dates first; the reservations then widen the trip where they reach beyond it.
    for (auto [edit, column] : {std::pair{dTripStartDate, RescardCols::TRIPSTARTDATE},
                                std::pair{dTripEndDate, RescardCols::TRIPENDDATE}}) {
        const Field &date = row.fieldByName(column);
        edit->SetDate(date.isNull() ? QDate() : date.asDateTime().date());
    }
    recalcTripDates();
    if (m_pnrImport) {
        m_pnrImport = false;
    } else {
        const Field &region = row.fieldByName(RescardsTables::RescardCols::REGION_LINKNO);
        const int at = cbRegion->findData(QVariant::fromValue(region.isNull() ? qint64(0) : region.asLargeInt()));
        cbRegion->setCurrentIndex(at);
    }
    loadDestinationItems();
    // The stored destinations.
    DataSet &dest = m_module->cdsDest();
    QStringList stored;
    if (dest.isActive())
        for (dest.first(); !dest.eof(); dest.next())
            stored << rescardFieldText(dest, RescardDestinationCols::DESTINATION);
    if (m_allowDestFreeFlow) {
        cbDestination->setEditText(stored.join(u'/'));
    } else {
        m_chosenDestinations.clear();
        for (const QString &name : std::as_const(stored))
            if (m_chosenDestinations.indexOf(name) < 0)
                m_chosenDestinations.add(name);
        mergeChosenDestinations();
    }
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

void TfmRescard::loadDestinationItems()
{
    const LoadingScope loading(*this);
    LookupList items;
    if (m_context.destinations) {
        if (m_allowDestFreeFlow) {
            const qint64 regionNo = cbRegion->currentIndex() > 0 ? cbRegion->currentData().toLongLong() : -1;
            m_context.destinations->LoadDestinationsListForRegion(regionNo, items);
        } else {
            m_context.destinations->LoadDestinationsCheckListForRegion(cbRegion->currentText(), items);
        }
    }
    if (m_allowDestFreeFlow) {
        const QString typed = cbDestination->currentText();
        cbDestination->clear();
        for (const LookupList::Item &item : items)
            cbDestination->addItem(item.text);
        cbDestination->setEditText(typed);
        return;
    }
    cbDestinationList->clear();
    for (const LookupList::Item &item : items)
        cbDestinationList->addItem(item.text);
    mergeChosenDestinations();
}

void TfmRescard::mergeChosenDestinations()
{
    const LoadingScope loading(*this);
    LookupList all;
    all.setSorted(true);
    for (int i = 0; i < cbDestinationList->count(); ++i)
        if (all.indexOf(cbDestinationList->item(i)->text()) < 0)
            all.add(cbDestinationList->item(i)->text());
    for (const LookupList::Item &item : m_chosenDestinations)
        if (all.indexOf(item.text) < 0)
            all.add(item.text);
    cbDestinationList->clear();
    for (const LookupList::Item &item : all) {
        auto *line = new QListWidgetItem(item.text, cbDestinationList);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(m_chosenDestinations.indexOf(item.text) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
}

QString TfmRescard::destinationText() const
{
    if (m_allowDestFreeFlow)
        return cbDestination->currentText();
    return m_chosenDestinations.texts().join(u',');
}

void TfmRescard::writeDestinations()
{
    if (!m_destinationChanged)
        return;
    DataSet &dest = m_module->cdsDest();
    while (!dest.isEmpty()) {
        dest.first();
        dest.deleteRow();
    }
    QStringList names;
    if (m_allowDestFreeFlow) {
        if (!cbDestination->currentText().isEmpty())
            names << cbDestination->currentText();
    } else {
        names = m_chosenDestinations.texts();
    }
    for (const QString &name : std::as_const(names)) {
        dest.append();
        dest.fieldByName(RescardsTables::RescardDestinationCols::DESTINATION).setAsString(name);
        dest.post();
    }
}

void TfmRescard::statusChanged(int index)
{
    if (LoadingRecord() > 0)
        return;
    if (index != m_status && index == CancelledIndex) {
        DataSet &reservations = m_module->cdsResvtn();
        bool confirmed = false;
        if (reservations.isActive()) {
            const Bookmark current = reservations.bookmark();
            for (reservations.first(); !reservations.eof() && !confirmed; reservations.next())
                confirmed = reservations.fieldByName(RescardsTables::RescardReservationCols::RESCONFSTATUS_LINKNO).asLargeInt()
                            == ConfirmedStatus;
            reservations.gotoBookmark(current);
        }
        if (confirmed)
            MessagePresenter::instance().showInformation(
                this, tr("Confirmed Reservations still exist for this Res Card.  Change Reservation Booking Status "
                         "to Cancelled before changing the Res Card status to Cancelled."));
    }
    m_status = index;
    changed();
}

void TfmRescard::recalcTripDates()
{
    const LoadingScope loading(*this);
    QString startText;
    QString endText;
    QDate start;
    QDate end;
    m_module->CalculateTripStartEndDate(startText, endText, start, end);
    // The trip spans at least its confirmed reservations: a date they give is shown and locked, and then
    // follows them; a date of the header's own that lies beyond them stays, and so does one without them.
    const std::array<QDate, 2> found{start, end};
    const std::array<TVlDateEdit *, 2> edits{dTripStartDate, dTripEndDate};
    for (size_t i = 0; i < edits.size(); ++i) {
        TVlDateEdit *edit = edits[i];
        const QDate own = edit->Date();
        const bool beyond = own.isValid() && found[i].isValid() && (i == 0 ? own < found[i] : own > found[i]);
        const bool follows = found[i].isValid() && (m_module->TripDatesFollowReservations[i] || !beyond);
        if (follows)
            edit->SetDate(found[i]);
        m_module->TripDatesFollowReservations[i] = follows;
        edit->setEnabled(!follows && !ReadOnlyMode());
    }
}

void TfmRescard::RefreshRescardPassengers()
{
    gPassengers->clear();
    LookupList names;
    m_module->GetRescardPassengerList(names);
    for (const LookupList::Item &item : names)
        gPassengers->addItem(item.text);
}

void TfmRescard::RecalcTotals()
{
    const LoadingScope loading(*this);
    bool invoicedOutside = false;
    if (RescardInvoices *invoices = GetRescardNo() > 0 ? Invoices() : nullptr) {
        const QString agencyCurrency = m_context.globalSettings ? m_context.globalSettings->AgencyCurrCode() : QString();
        const auto invoicedBookings = [invoices](qint64 rescardNo) -> DataSet & {
            return invoices->InvoicedBookings(rescardNo);
        };
        invoicedOutside = CalculateRescardTotals(*m_module, invoicedBookings, GetResTrackForeignCurr(), agencyCurrency);
    } else {
        m_module->GetRescardTotals(GetResTrackForeignCurr(), invoicedOutside);
    }
    totalsBand->ShowTotals(&m_module->cdsRescardTot(), invoicedOutside);
    recalcTripDates();
    if (TfrResReservations *tab = ReservationsTab()) {
        tab->LoadFrameFromData();
        tab->PopulateTotals();
    }
    loadRecordTabs();
}

TfrResReservations *TfmRescard::ReservationsTab()
{
    if (!m_reservationsTab && Module()) {
        QWidget *page = pcRescard->widget(int(Tab::Reservations));
        m_reservationsTab = new TfrResReservations(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        page->layout()->addWidget(m_reservationsTab);
        pcRescard->setTabEnabled(int(Tab::Reservations), true);
        m_reservationsTab->DoOnCreateFrame(this);
        m_reservationsTab->SetReadOnlyMode(ReadOnlyMode());
        // Made after the window was shown: a new child shows only when told.
        m_reservationsTab->show();
    }
    return m_reservationsTab;
}

bool TfmRescard::OkViewProfileNo(qint64 profileNo)
{
    const TLoginSecurity *login = m_context.login;
    const LookupList *own = m_context.branches;
    const bool allBranches =
        !own || own->isEmpty() || (m_context.allBranches && own->count() >= m_context.allBranches->count());
    const bool ownProfilesOnly = login && login->ViewOwnProfilesOnly();
    if (allBranches && !ownProfilesOnly)
        return true;
    auto profile = CreateClientDM<TdmProfileClient>(m_context.connection);
    profile->LoadProfile(profileNo, false);
    const DataSet &row = profile->GetMainQueryDataset();
    const Field *branch = row.findField(ProfilesTables::ProfileCols::Branch_LinkNo);
    bool passes = true;
    if (!allBranches && branch && !branch->isNull())
        passes = branch->asLargeInt() >= 0 && own->indexOfObject(branch->asLargeInt()) >= 0;
    const Field *type = row.findField(ProfilesTables::ProfileCols::ProfileType_LinkCode);
    const QString letter = type ? type->asString() : QString();
    if (!ownProfilesOnly || (letter != u"I" && letter != u"C"))
        return passes;
    const Field *agent = row.findField(ProfilesTables::ProfileCols::PrimaryAgent_LinkNo);
    return passes && agent && !agent->isNull() && login->CanAccessAgent(agent->asLargeInt());
}

bool TfmRescard::canViewProfile(qint64 profileNo)
{
    if (profileNo <= 0)
        return true;
    try {
        return OkViewProfileNo(profileNo);
    } catch (const std::exception &) {
        return false;
    }
}

void TfmRescard::goToProfile()
{
    const qint64 profileNo = GetProfileNo();
    if (profileNo <= 0)
        return;
    try {
        if (!OkViewProfileNo(profileNo))
            throw Exception(tr("You do not have access rights to this profile."));
        m_profileWindow = ProfileOpener::OpenProfile(profileNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmRescard::openTravelers()
{
    RescardTravelersOpener *opener = RescardTravelersOpener::Instance();
    if (!opener)
        return;
    m_travelersWindow = opener->ShowResCardTravelers(*this);
}

bool TfmRescard::RescardPassengersOpenedAndEdited()
{
    RescardTravelersOpener *opener = RescardTravelersOpener::Instance();
    if (!m_travelersWindow || !opener)
        return false;
    if (!opener->HasUnsavedChanges(m_travelersWindow)) {
        m_travelersWindow->close();
        return false;
    }
    MessagePresenter::instance().showInformation(this, tr("Passengers form is still open."));
    m_travelersWindow->raise();
    m_travelersWindow->activateWindow();
    return true;
}

// --- rights, colours, closing -----------------------------------------------------------------------------

void TfmRescard::SetControlsEnabled(bool enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(ckUseProfShipTo), static_cast<QWidget *>(ckUseProfBillTo),
                             static_cast<QWidget *>(cbStatus), static_cast<QWidget *>(edBranchNo),
                             static_cast<QWidget *>(dpCreateDate), static_cast<QWidget *>(cbAgent),
                             static_cast<QWidget *>(cbGroup), static_cast<QWidget *>(cbDestination),
                             static_cast<QWidget *>(cbSource), static_cast<QWidget *>(gPassengers),
                             static_cast<QWidget *>(cbResCycle), static_cast<QWidget *>(cbRegion),
                             static_cast<QWidget *>(cbDestinationList)})
        if (control)
            control->setEnabled(enabled);
    if (btnAddTraveler)
        btnAddTraveler->setEnabled(enabled && RescardTravelersOpener::Instance() != nullptr);
    for (QLineEdit *edit : {static_cast<QLineEdit *>(edProfile), edTripName, edTripLocator})
        if (edit)
            edit->setReadOnly(!enabled);
    for (QPlainTextEdit *memo : {mmShipTo, mmBillTo})
        if (memo)
            memo->setReadOnly(!enabled);
    if (!enabled)
        for (QWidget *button : {static_cast<QWidget *>(btnOk), static_cast<QWidget *>(btnApply)})
            if (button)
                button->setEnabled(false);
    setRecordTabsReadOnly(!enabled);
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

QString TfmRescard::GetDefaultMenuItemText()
{
    return edProfile->text() + QStringLiteral(" (") + (IsNewRecord() ? tr("New") : edTripName->text())
           + u')';
}

void TfmRescard::CheckAttachmentsChanged()
{
    if (ReadOnlyMode() || RecordChanged() || !m_module)
        return;
    if (m_module->AnyAttachmentsChanged())
        SetRecordChanged(true);
}

bool TfmRescard::event(QEvent *event)
{
    if (event->type() == AttachmentClosedEvent::Id) {
        CheckAttachmentsChanged();
        return true;
    }
    return TfmBaseTransactionRecord::event(event);
}

bool TfmRescard::FormCloseQuery()
{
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
        if (RescardPassengersOpenedAndEdited())
            return false;
        if (!RecordChanged() && m_module->AnyAttachmentsChanged())
            SetRecordChanged(true);
        return TfmBaseTransactionRecord::FormCloseQuery();
    }
    return true;
}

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
        refreshProfileRescards();
    }
    if (IsModal())
        accept();
    else
        close();
}

// --- hand-over to the reservation editor -------------------------------------------------------------

std::unique_ptr<TRescardInfoForReservation> TfmRescard::MakeRescardInfo()
{
    auto info = std::make_unique<TRescardInfoForReservation>();
    info->RescardNo = GetRescardNo();
    info->ProfileNo = GetProfileNo();
    info->BranchNo = edBranchNo->CurrentBranchNo();
    info->ProfileType = m_profileType;
    info->RescardGroup = cbGroup->currentText();
    info->RescardRegion = destinationText();
    if (!ckUseProfShipTo->isChecked())
        info->ShipToAddress = mmShipTo->toPlainText();
    if (!ckUseProfBillTo->isChecked())
        info->BillToAddress = mmBillTo->toPlainText();
    for (int i = 0; i < gPassengers->count(); ++i)
        info->RescardPassengersList << gPassengers->item(i)->text();
    info->RescardDM = m_module;
    info->IsNewRescard = IsNewRecord();
    info->RescardRecordChanged = RecordChanged();
    info->RescardStartDate = QDateTime(dTripStartDate->Date(), QTime(0, 0));
    info->RescardEndDate = QDateTime(dTripEndDate->Date(), QTime(0, 0));
    info->fmProfile = m_profileWindow;
    info->TrackForeignCurrency = GetResTrackForeignCurr();
    return info;
}

std::unique_ptr<TRescardInfoForReservation> TfmRescard::PrepareForReservationFormTransfer()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    const QWidget *shown = frame ? static_cast<QWidget *>(frame) : this;
    m_module->RescardWindowState = shown->isMaximized()   ? TdmRescardClient::WindowState::Maximized
                                   : shown->isMinimized() ? TdmRescardClient::WindowState::Minimized
                                                          : TdmRescardClient::WindowState::Normal;
    if (RecordChanged()) {
        const DataSetControlLock lock(m_module->GetMainQueryDataset(), true);
        DoAssignFieldValues();
    }
    auto info = MakeRescardInfo();
    m_module->RescardRecordChanged = RecordChanged();
    m_handedOver = true;
    SaveFormState();
    return info;
}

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
