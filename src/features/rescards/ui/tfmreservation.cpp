/*
 * Runs the window in which one reservation of a res card is edited or created. ShowReservation and
 * ShowNewReservation build the window, take over the res card's data through copyInfo, which has
 * to come before any code that uses dmRes, and then have the row prepared and shown. The tab
 * frames are made on first use and work on the current row of dmRes->cdsResvtn():
 * DoAssignControlValues loads them and DoAssignFieldValues writes them back. OK and a Yes to the
 * closing question both save through SaveAndClose, while discardChanges rolls the data set back to
 * StartSavingPoint, taken before editing began. FormClose destroys the frames and, while
 * DoReturnToRescard is set, opens the res card window again.
 */
#include "features/rescards/ui/tfmreservation.h"

#include "features/rescards/ui/reservationwindowmandatory.h"
#include "features/rescards/ui/reservationwindowinventory.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/inventorypull.h"
#include "features/rescards/client/reservationcomputedtotals.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresvtnedithistory.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/rescards/ui/tfrresvtnmorefields.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/rescards/ui/tfrresvtnpayduedate.h"
#include "features/rescards/ui/tfrresvtnremarks.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/contentscrollarea.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One tab of the window: the object name of its page and its caption. The caption is stored
// untranslated, marked by QT_TRANSLATE_NOOP, and goes through tr() when buildWindow adds the tab.
struct TabSheet
{
    const char *name;
    const char *caption;
};

// Every tab is always present; its frame is made when the tab is first shown or needed.
constexpr int kMoreTaxesTab = 1;
constexpr int kExpandedFareTab = 2;
constexpr int kPayDueDateTab = 3;
constexpr int kInvoiceRemarksTab = 4;
constexpr int kAgentRemarksTab = 5;
constexpr int kMoreFieldsTab = 6;
constexpr int kEditHistoryTab = 7;
// Tab indexes that buildWindow leaves enabled. A tab added to kTabSheets but not listed here would
// appear greyed out.
constexpr int kBuiltTabs[] = {0,
                              kMoreTaxesTab,
                              kExpandedFareTab,
                              kPayDueDateTab,
                              kInvoiceRemarksTab,
                              kAgentRemarksTab,
                              kMoreFieldsTab,
                              kEditHistoryTab};
// The order must agree with the index constants above, because a tab's index is its position here:
// "tsEditHist" is the eighth entry, so its index is 7, the value of kEditHistoryTab. Moving an
// entry without its constant would put a frame on the wrong page.
constexpr TabSheet kTabSheets[] = {
    {"tsGeneral", QT_TRANSLATE_NOOP("TfmReservation", "General")},
    {"tsMoreTaxes", QT_TRANSLATE_NOOP("TfmReservation", "More Taxes")},
    {"tsExpandedFare", QT_TRANSLATE_NOOP("TfmReservation", "Expanded Fare Info")},
    {"tsPaymentDueDate", QT_TRANSLATE_NOOP("TfmReservation", "Payment Due Date")},
    {"tsInvoiceRem", QT_TRANSLATE_NOOP("TfmReservation", "Itin/Invoice Remarks")},
    {"tsAgentRem", QT_TRANSLATE_NOOP("TfmReservation", "Agent Remarks")},
    {"tsMoreFields", QT_TRANSLATE_NOOP("TfmReservation", "More Fields")},
    {"tsEditHist", QT_TRANSLATE_NOOP("TfmReservation", "Edit History")},
};

// Symbol shown beside the amounts. Canada, Australia and AMEA show none; the default covers the US
// as well as Ver_unknown, so a window without global settings shows "$".
QString currencySymbol(TCountryCodeType edition)
{
    switch (edition) {
    case TCountryCodeType::Ver_Canada:
    case TCountryCodeType::Ver_Australia:
    case TCountryCodeType::Ver_AMEA:
        return QString();
    case TCountryCodeType::Ver_UK:
        return QStringLiteral("£");
    default:
        return QStringLiteral("$");
    }
}

// Gives an empty text for an invalid date and for 30 December 1899 or earlier. That day is the
// zero of the OLE-style date count, so an unset date leaves its label blank instead of showing
// 1899.
QString shortDate(const QDateTime &value)
{
    return value.isValid() && value.date() > QDate(1899, 12, 30)
               ? QLocale().toString(value.date(), QLocale::ShortFormat)
               : QString();
}

} // namespace

// Collects addresses of objects the cache hands out, without copying the objects. They therefore
// have to outlive the context and the windows that hold a copy of it. The pointers set under a
// condition may stay null, so code using them has to test first.
ReservationContext ReservationContext::FromCache(TKSCache &cache)
{
    ReservationContext context;
    context.globalSettings = &cache.GlobalSettings();
    context.newRescardDefaults = &cache.dmNewRescardDefault().NewRescardDefaults();
    context.selectProfile = &cache.dmSelectProfile();
    context.homeHosts = &cache.dmHomeHost();
    context.lookupItems = &cache.dmKSPLookupItems();
    context.branches = &cache.dmSelectBranch();
    context.connection = cache.dmFactory() ? cache.dmFactory()->dmDBConnection() : nullptr;
    context.convRates = &cache.dmConvRate();
    context.environment = &cache.KSPEnviron();
    // Lists a build leaves out are simply not offered.
    if (cache.IsAvailable(TKSCache::Item::City))
        context.cities = &cache.dmCity();
    if (cache.IsAvailable(TKSCache::Item::SelectProfileAirline))
        context.airlines = &cache.dmSelectProfileAirline();
    if (cache.IsAvailable(TKSCache::Item::ResMandatory))
        context.resMandatory = &cache.dmResMandatory().ResMandatoryField();
    context.listController = cache.hcUserDefine();
    // Without a client factory the local methods and the fare codes are both left unset, just as
    // the connection above becomes null.
    if (cache.dmFactory()) {
        context.appMethods = cache.dmFactory()->dmLocalAppMethods();
        context.fareCodes = &cache.dmFareCode();
    }
    return context;
}

void TfmReservation::JoinListLinks(std::initializer_list<THyperLabel *> links) const
{
    if (!m_context.listController)
        return;
    for (THyperLabel *link : links)
        link->SetMasterControler(m_context.listController);
}

// Makes no widgets: m_pages, the totals and the buttons come from buildWindow, which FormCreate
// calls. This is why the methods that make frames call EnsureCreated before they use m_pages.
TfmReservation::TfmReservation(const ReservationContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                               QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
    , m_context(context)
    , m_mandatory(std::make_unique<ReservationWindowMandatory>(*this))
    , m_inventory(std::make_unique<ReservationWindowInventory>(*this))
{
    setObjectName(QStringLiteral("fmReservation"));
    setWindowTitle(tr("Reservation"));
}

// Defined here, where the two helper classes held by unique_ptr are complete types, as deleting
// them requires.
TfmReservation::~TfmReservation() = default;

// Ver_unknown stands in when there are no global settings. buildWindow then treats the window as
// neither US nor Canadian: the client GST row is shown and the commission GST row is hidden.
TCountryCodeType TfmReservation::Edition() const
{
    return m_context.globalSettings ? m_context.globalSettings->DBCountryCode() : TCountryCodeType::Ver_unknown;
}

void TfmReservation::FormCreate()
{
    TfmBaseTransactionRecord::FormCreate();
    buildWindow();
    // Placeholder until PrepareExistingRecord or DoPrepareNewRecord stores the real save point of
    // the reservations.
    StartSavingPoint = -1;
    VAXCancelled = false;
    m_bookFieldChanged = false;
    FIsNewTWRecord = false;
    UpdateVaviRezezBook = false;
    DoReturnToRescard = true;
}

// Lays out the empty tab pages, the totals and the buttons, and connects them. No tab frame is
// made here; each page only gets a layout for its frame to go into later.
void TfmReservation::buildWindow()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcReservation"));
    for (const TabSheet &sheet : kTabSheets) {
        auto *page = new QWidget(m_pages);
        page->setObjectName(QLatin1String(sheet.name));
        page->setLayout(new QVBoxLayout);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        const int at = m_pages->addTab(page, tr(sheet.caption));
        m_pages->setTabEnabled(at, std::find(std::begin(kBuiltTabs), std::end(kBuiltTabs), at) != std::end(kBuiltTabs));
    }
    m_pages->setUsesScrollButtons(true);

    m_serviceProvider = new QGroupBox(tr("Service Provider"), this);
    m_serviceProvider->setObjectName(QStringLiteral("gbServiceProvider"));
    new QVBoxLayout(m_serviceProvider);

    const TCountryCodeType edition = Edition();
    const QString symbol = currencySymbol(edition);
    auto *totals = new QGroupBox(tr("Reservation Totals"), this);
    totals->setObjectName(QStringLiteral("gbReservation"));
    auto *grid = new QGridLayout(totals);
    int row = 0;
    // Adds one row of caption, currency symbol and amount and moves row on. The amount label is
    // handed back through the reference parameter, and the currency label is returned so that a
    // caller can hide the whole row later. Each symbol also joins CurrencyLabels.
    auto totalRow = [&](QLabel *caption, const char *symbolName, QLabel *&amount, const char *amountName) {
        auto *currency = new QLabel(symbol, totals);
        currency->setObjectName(QLatin1String(symbolName));
        CurrencyLabels << currency;
        amount = new QLabel(QStringLiteral("0.00"), totals);
        amount->setObjectName(QLatin1String(amountName));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, row, 0);
        grid->addWidget(currency, row, 1);
        grid->addWidget(amount, row, 2);
        ++row;
        return currency;
    };
    totalRow(new QLabel(tr("Fare"), totals), "lFareCurr", lTotalFareOnly, "lTotalFareOnly");
    totalRow(new QLabel(tr("Base"), totals), "lBaseCurr", lTotalBase, "lTotalBase");
    lResTTax = new QLabel(edition == TCountryCodeType::Ver_US
                              ? LookupString(QStringLiteral("TAX_TEXT"), QStringLiteral("Tax"))
                              : LookupString(QStringLiteral("OTHERTAX_TEXT"), QStringLiteral("Other Tax")),
                          totals);
    totalRow(lResTTax, "lTaxCurr", lTotalTax, "lTotalTax");
    lClGST = new QLabel(tr("Client GST"), totals);
    QLabel *clientCurr = totalRow(lClGST, "lClientCurr", lTotalGST, "lTotalGST");
    totalRow(new QLabel(tr("Commission"), totals), "lCommCurr", lTotalCommission, "lTotalCommission");
    lCommGST = new QLabel(tr("Commission GST"), totals);
    QLabel *commGstCurr = totalRow(lCommGST, "lCommGSTCurr", lTotalCommGST, "lTotalCommGST");
    pAdjust = new QWidget(totals);
    pAdjust->setObjectName(QStringLiteral("pAdjust"));
    auto *adjust = new QHBoxLayout(pAdjust);
    adjust->setContentsMargins(0, 0, 0, 0);
    lClientAdj = new QLabel(tr("Client") + u' ' + tr("Discount"), pAdjust);
    auto *discCurr = new QLabel(symbol, pAdjust);
    discCurr->setObjectName(QStringLiteral("lDiscCurr"));
    CurrencyLabels << discCurr;
    lAdjust = new QLabel(QStringLiteral("0.00"), pAdjust);
    lAdjust->setObjectName(QStringLiteral("lAdjust"));
    lAfterAdj = new QLabel(QStringLiteral("0.00"), pAdjust);
    lAfterAdj->setObjectName(QStringLiteral("lAfterAdj"));
    adjust->addWidget(lClientAdj);
    adjust->addWidget(discCurr);
    adjust->addWidget(lAdjust);
    adjust->addWidget(new QLabel(tr("After"), pAdjust));
    adjust->addWidget(lAfterAdj);
    // Hidden from the start, although it already holds its own row across all three columns.
    pAdjust->setVisible(false);
    grid->addWidget(pAdjust, row++, 0, 1, 3);
    totalRow(new QLabel(tr("Net Fare"), totals), "lNetFareCurr", lTotalNetFare, "lTotalNetFare");
    totalRow(new QLabel(tr("Total"), totals), "lTotalCurr", lTotalFare, "lTotalFare");

    // The client GST row shows outside the US edition, the commission GST row in the Canadian one.
    const bool us = edition == TCountryCodeType::Ver_US;
    const bool canada = edition == TCountryCodeType::Ver_Canada;
    if (canada)
        lClGST->setText(LookupString(QStringLiteral("GST_TEXT"), QStringLiteral("GST")));
    for (QWidget *w : {static_cast<QWidget *>(lClGST), static_cast<QWidget *>(clientCurr),
                       static_cast<QWidget *>(lTotalGST)})
        w->setVisible(!us);
    for (QWidget *w : {static_cast<QWidget *>(lCommGST), static_cast<QWidget *>(commGstCurr),
                       static_cast<QWidget *>(lTotalCommGST)})
        w->setVisible(canada);
    if (us) {
        // The adjustment row takes the place of the hidden client GST row.
        grid->removeWidget(pAdjust);
        // Row 3 is the client GST row, since Fare, Base and Tax take rows 0 to 2. Its widgets are
        // hidden but still in the grid, so both can share the cells. A row added above it would
        // require this number to change too.
        grid->addWidget(pAdjust, grid->indexOf(lClGST) >= 0 ? 3 : row, 0, 1, 3);
    }
    ClientGSTEdited = false;

    lResStartDate = new QLabel(totals);
    lResEndDate = new QLabel(totals);
    grid->addWidget(new QLabel(tr("Start"), totals), row, 0);
    grid->addWidget(lResStartDate, row++, 2);
    grid->addWidget(new QLabel(tr("End"), totals), row, 0);
    grid->addWidget(lResEndDate, row++, 2);
    // The empty row after the last one takes the spare height, which keeps the totals together at
    // the top of the box.
    grid->setRowStretch(row, 1);

    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    auto *pOk = new QHBoxLayout;
    pOk->addStretch();
    pOk->addWidget(bOK);
    pOk->addWidget(bCancel);

    // The tabs, the totals and the providers scroll where the window is smaller than they are; OK and
    // Cancel stay below them, in reach.
    auto *page = new QWidget(this);
    auto *upper = new QHBoxLayout;
    upper->addWidget(m_pages, 3);
    upper->addWidget(totals, 1);
    auto *content = new QVBoxLayout(page);
    content->setContentsMargins(0, 0, 0, 0);
    content->addLayout(upper, 1);
    content->addWidget(m_serviceProvider);
    auto *main = new QVBoxLayout(this);
    main->addWidget(ScrollingBody(page, this), 1);
    main->addLayout(pOk);

    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    // Cancel only asks the window to close. Whether edits are saved, dropped or kept open for more
    // work is settled in FormCloseQuery.
    connect(bCancel, &QPushButton::clicked, this, [this] { close(); });
    // Connected after the tabs were added, because QTabWidget already reports a change of tab when
    // it gets its first page, and that would make the general frame while the window is still
    // being built. The calls below are made for their side effect of building the frame; the
    // returned pointers are not needed.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            frResGeneral();
        else if (index == kMoreTaxesTab)
            frResMoreTaxes();
        else if (index == kExpandedFareTab)
            frResExpFare();
        else if (index == kInvoiceRemarksTab)
            frResItinInvRem();
        else if (index == kAgentRemarksTab)
            frResAgentRem();
        else if (index == kEditHistoryTab)
            frEditHistory();
        else if (index == kPayDueDateTab)
            frResPayDueDate();
        else if (index == kMoreFieldsTab)
            frResMoreFields();
    });
}

// Makes the general frame on the first call and returns the same one afterwards. Unlike tabFrame
// it neither loads the row nor prepares a new record, so callers do that themselves:
// DoPrepareNewRecord calls PrepareNewRecord on it, and DoAssignControlValues loads it as a member
// of m_frames.
TfrResvtnGeneral *TfmReservation::frResGeneral()
{
    if (!m_general) {
        EnsureCreated();
        QWidget *sheet = m_pages->widget(0);
        auto *frame = new TfrResvtnGeneral(sheet);
        // Stored before DoOnCreateFrame runs, so a call to frResGeneral made from inside it finds
        // this frame instead of building a second one.
        m_general = frame;
        m_frames << frame;
        sheet->layout()->addWidget(frame);
        frame->DoOnCreateFrame(this);
        // The frame shares the window's changed flag; only the read-only mode is copied.
        frame->SetReadOnlyMode(ReadOnlyMode());
        frame->setVisible(true);
    }
    return m_general;
}

// Makes the provider frame below the tabs on first use. It is not added to m_frames, so loading,
// writing and destroying it are separate steps in PrepareExistingRecord, DoAssignFieldValues and
// DestroyTabFrames.
TfrReservationSP *TfmReservation::frReservationSP()
{
    if (!m_providers) {
        EnsureCreated();
        auto *frame = new TfrReservationSP(m_serviceProvider);
        m_providers = frame;
        m_serviceProvider->layout()->addWidget(frame);
        // A change to the provider data marks the window as changed too. m_providerDataChanged is
        // kept apart from that flag, and FormCloseQuery asks about saving when it is set.
        frame->OnDataChange = [this](TfrDataEntryListView *) {
            m_providerDataChanged = true;
            SetRecordChanged(true);
        };
        frame->DoOnCreateFrame(this);
        frame->SetReadOnlyMode(ReadOnlyMode());
        frame->setVisible(true);
    }
    return m_providers;
}

// Returns null when the provider frame has not been made. frReservationSP would build it just to
// answer the question.
TfrReservationSP *TfmReservation::ProvidersIfMade() const
{
    return m_providers;
}

// Makes the history frame on first use. It stays out of m_frames, so the window neither loads it
// with the other tabs nor writes it on saving, and DestroyTabFrames has to remove it by name.
TfrResvtnEditHistory *TfmReservation::frEditHistory()
{
    if (!m_editHistory) {
        EnsureCreated();
        QWidget *sheet = m_pages->widget(kEditHistoryTab);
        auto *frame = new TfrResvtnEditHistory(sheet);
        m_editHistory = frame;
        sheet->layout()->addWidget(frame);
        frame->DoOnCreateFrame(this);
        frame->setVisible(true);
    }
    return m_editHistory;
}

// Shared by the tabs made on demand. Joining m_frames is what gets a frame loaded, written and
// destroyed with the others; a tab that was never opened has no frame, so saving leaves its part
// of the row alone.
template <class Frame>
Frame *TfmReservation::tabFrame(QPointer<Frame> &frame, int tab)
{
    if (!frame) {
        EnsureCreated();
        QWidget *sheet = m_pages->widget(tab);
        auto *made = new Frame(sheet);
        frame = made;
        m_frames << made;
        sheet->layout()->addWidget(made);
        made->DoOnCreateFrame(this);
        made->SetReadOnlyMode(ReadOnlyMode());
        made->setVisible(true);
        // When the row is already on screen, DoAssignControlValues has gone through m_frames
        // without this frame, so it has to load itself or it would stay empty. For a new record
        // its starting values follow, after the load so that loading cannot overwrite them.
        if (m_rowShown) {
            made->LoadFrameFromData();
            if (IsNewRecord())
                made->PrepareNewRecord();
        }
    }
    return frame;
}

TfrResvtnMoreTaxes *TfmReservation::frResMoreTaxes()
{
    return tabFrame(m_moreTaxes, kMoreTaxesTab);
}

TfrResvtnExpandedFare *TfmReservation::frResExpFare()
{
    return tabFrame(m_expandedFare, kExpandedFareTab);
}

TfrResvtnItinInvRem *TfmReservation::frResItinInvRem()
{
    return tabFrame(m_itinInvRem, kInvoiceRemarksTab);
}

TfrResvtnAgentRem *TfmReservation::frResAgentRem()
{
    return tabFrame(m_agentRem, kAgentRemarksTab);
}

TfrResvtnPayDueDate *TfmReservation::frResPayDueDate()
{
    return tabFrame(m_payDueDate, kPayDueDateTab);
}

TfrResvtnMoreFields *TfmReservation::frResMoreFields()
{
    return tabFrame(m_moreFields, kMoreFieldsTab);
}

// Returns 0 when no res card data is attached yet or the reservations are closed or empty. dmRes
// is tested first, so the method can be called before copyInfo; ReservationNo follows the same
// rule.
qint64 TfmReservation::RescardNo() const
{
    return dmRes && dmRes->cdsResvtn().isActive() && !dmRes->cdsResvtn().isEmpty()
               ? dmRes->cdsResvtn().fieldByName(RescardsTables::RescardReservationCols::RESCARD_LINKNO).asLargeInt()
               : 0;
}

qint64 TfmReservation::ReservationNo() const
{
    return dmRes && dmRes->cdsResvtn().isActive() && !dmRes->cdsResvtn().isEmpty()
               ? dmRes->cdsResvtn().fieldByName(RescardsTables::RescardReservationCols::RESERVATIONNO).asLargeInt()
               : 0;
}

// Takes over the res card's data for this window. It throws before changing anything when there is
// no data module, and later methods such as PrepareExistingRecord rely on that by using dmRes
// without a test.
void TfmReservation::copyInfo(const TRescardInfoForReservation &info)
{
    if (!info.RescardDM)
        throw Exception(tr("The reservation has no res card to edit."));
    dmRes = info.RescardDM;
    fmProfile = info.fmProfile;
    ResGroup = info.RescardGroup;
    ResRegion = info.RescardRegion;
    ResStartDate = info.RescardStartDate;
    ResEndDate = info.RescardEndDate;
    BillToAddr = info.BillToAddress;
    ShipToAddr = info.ShipToAddress;
    ProfileNo = info.ProfileNo;
    ProfileType = info.ProfileType;
    IsNewRescard = info.IsNewRescard;
    FResTrackForeignCurr = info.TrackForeignCurrency;
    BranchNo = info.BranchNo;
    // This goes the other way, from the opener's info into the shared data module. SaveAndClose
    // later sets the same flag to true.
    dmRes->RescardRecordChanged = info.RescardRecordChanged;
}

// Needs BranchNo, so it runs after copyInfo. With no branch list the GST rate stays 0 and the
// commission rate -1; the locals start at the same values, so they also hold if the lookup leaves
// them untouched.
void TfmReservation::fetchDefaultRates()
{
    GSTRate = 0;
    VendorCommissionRate = -1;
    if (m_context.branches) {
        int gst = 0;
        int commission = -1;
        m_context.branches->GetDefaultRates(BranchNo, gst, commission);
        GSTRate = gst;
        VendorCommissionRate = commission;
    }
}

// Opens an existing reservation and returns its window. If any step up to restoring the window
// state throws, the half-made window is deleted and the exception goes on to the caller. The info
// object is owned by this call and is freed on return, so what the window needs has to be copied
// by copyInfo.
TfmReservation *TfmReservation::ShowReservation(const ReservationContext &context, QMdiArea *mdiArea,
                                                std::unique_ptr<TRescardInfoForReservation> info, QMenu *windowsMenu)
{
    auto *form = new TfmReservation(context, mdiArea, windowsMenu);
    try {
        form->EnsureCreated();
        form->copyInfo(*info);
        // Moves the cursor only when a number is given and another row is current. With number 0
        // the row that is already current is edited.
        if (info->ReservationNo > 0 && form->ReservationNo() != info->ReservationNo)
            form->dmRes->ScrollToReservation(info->ReservationNo);
        form->PrepareExistingRecord();
        form->ShowRecordMDIChild(info->ReservationNo);
        form->restoreWindowState();
    } catch (...) {
        delete form;
        throw;
    }
    form->frResGeneral()->deDateReserved->setFocus();
    // Cleared last, after the loading and the move of focus, so that what was set while filling
    // the window does not count as a user's change.
    form->SetRecordChanged(false);
    // A reservation pulled from inventory "and Launch Tide Wire" goes on into the supplier connection once
    // the editor is up and the res card window that opened it has closed.
    if (info->LaunchTidewire) {
        // The zero timer fires once control is back in the event loop, after this method has
        // returned. The window may be closed by then; the context object and the QPointer both
        // keep the call from reaching a deleted editor.
        QPointer<TfmReservation> editor(form);
        QTimer::singleShot(0, form, [editor] {
            if (editor)
                editor->frResGeneral()->DoTidewire(true);
        });
    }
    return form;
}

TfmReservation *TfmReservation::ShowNewReservation(const ReservationContext &context, QMdiArea *mdiArea,
                                                   std::unique_ptr<TRescardInfoForReservation> info,
                                                   QMenu *windowsMenu)
{
    auto *form = new TfmReservation(context, mdiArea, windowsMenu);
    try {
        form->EnsureCreated();
        form->copyInfo(*info);
        // The defaults are stored before ShowNewRecordMDIChild, so they are in place while the new
        // record is prepared. The changed flag is not cleared at the end, as ShowReservation does,
        // because DoPrepareNewRecord sets it on purpose.
        form->DefaultVendorNo = info->DefaultVendor;
        form->DefaultTravelCat = info->DefaultTravelCategory;
        form->DefaultBaseAmt = info->DefaultBaseAmount;
        form->ShowNewRecordMDIChild();
        form->restoreWindowState();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

void TfmReservation::restoreWindowState()
{
    // The editor takes the res card window's place, in the state that window was left.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    switch (dmRes->RescardWindowState) {
    case TdmRescardClient::WindowState::Maximized: frame->showMaximized(); break;
    case TdmRescardClient::WindowState::Minimized: frame->showMinimized(); break;
    case TdmRescardClient::WindowState::Normal: break;
    }
}

// Readies the window for a stored reservation. The provider cursor goes to the first row before
// the provider frame loads from it, and the save point is taken before a frame can change the
// data, so that discardChanges can undo whatever follows.
void TfmReservation::PrepareExistingRecord()
{
    if (dmRes->cdsResvtnProv().isActive())
        dmRes->cdsResvtnProv().first();
    dmRes->UpdateResvnSavePointBeforeAddInsurance();
    StartSavingPoint = dmRes->cdsResvtn().savePoint();
    dmRes->IsFromInventory = false;
    frResGeneral();
    fetchDefaultRates();
    frReservationSP()->LoadFrameFromData();
    frReservationSP()->UpdateResDate();
}

// Appends a reservation and fills in its starting values. The row is posted at once, with status
// Confirmed and vendor link -1, so that the passengers and the frames made next have a current row
// to work on; DoAssignFieldValues puts it back into edit on saving.
void TfmReservation::DoPrepareNewRecord()
{
    if (m_context.selectProfile && ProfileNo > 0)
        m_context.selectProfile->GetProfileRegion(ProfileNo, ClientCountry, ClientState);
    DataSet &reservations = dmRes->cdsResvtn();
    // Taken before the append, so restoring it also removes the new row when the user gives up.
    StartSavingPoint = reservations.savePoint();
    reservations.append();
    reservations.fieldByName(RescardsTables::RescardReservationCols::VENDOR_LINKNO).setAsLargeInt(-1);
    reservations.fieldByName(RescardsTables::RescardReservationCols::RESCONFSTATUS_LINKNO).setAsLargeInt(TfrResvtnGeneral::Confirmed);
    reservations.post();
    // Set before the frames are made, because tabFrame loads a frame by itself only when this is
    // true.
    m_rowShown = true;
    dmRes->IsFromInventory = false;
    dmRes->DefaultReservationPassengers();
    frResGeneral();
    fetchDefaultRates();
    frResGeneral()->PrepareNewRecord();
    // The company-wide defaults come after the general frame's own starting values, so they win
    // where both set the same box.
    ApplyNewRescardDefaults();
    frReservationSP()->PrepareNewRecord();
    frResGeneral()->deDateReserved->setFocus();
    // Lets OK save a new reservation even if the user typed nothing, since bOKClick skips saving
    // while nothing is marked as changed. On closing without OK, FormCloseQuery relies on
    // HasUnsavedEdits to tell such an untouched record from an edited one.
    SetRecordChanged(true);
}

void TfmReservation::ApplyNewRescardDefaults()
{
    const TNewRescardDefaults *defaults = m_context.newRescardDefaults;
    if (!defaults)
        return;
    TfrResvtnGeneral *general = frResGeneral();
    // Held until the method returns, so the selections below all happen inside the general frame's
    // loading scope.
    const TfrBase::LoadingScope quiet(*general);
    // findData gives -1 for a value the box does not offer; the box then keeps its current choice
    // instead of being emptied.
    auto select = [](QComboBox *box, const QVariant &object) {
        if (const int at = box->findData(object); at >= 0)
            box->setCurrentIndex(at);
    };
    select(general->cbConfStatus, defaults->BookingStatus);
    select(general->cbHost, QVariant::fromValue(qint64(defaults->DefHostCode)));
    const int category = general->GetReservationTravelCategoryNo();
    // A reservation that is already insurance or a service fee keeps its category; the default
    // replaces it only for the others.
    if (category != TfrResvtnGeneral::Insurance && category != TfrResvtnGeneral::ServiceFee)
        select(general->cbTravelCat, defaults->TravelCategory);
    general->SetVendorFields();
    general->PositionTravelCategory(0, defaults->FilterVenProf);
    // The category is read again because the selection above may have changed it. The supplier box
    // is narrowed only when filtering is switched on and a category is chosen, that is, its number
    // is not negative.
    if (defaults->FilterVenProf && general->GetReservationTravelCategoryNo() >= 0)
        general->vlVendor->SetTravelCatNo(general->GetReservationTravelCategoryNo());
}

// Shows the current row. The frames made so far are loaded here; once m_rowShown is set, a tab
// opened later loads itself in tabFrame. The totals are calculated after the loop because the
// frames must hold the row's values first.
void TfmReservation::DoAssignControlValues()
{
    for (const QPointer<TfrBaseReservation> &frame : std::as_const(m_frames))
        if (frame)
            frame->LoadFrameFromData();
    m_rowShown = true;
    frResGeneral()->CalculateResTotals();
    const DataSet &reservation = dmRes->cdsResvtn();
    lResStartDate->setText(shortDate(reservation.fieldByName(RescardsTables::RescardReservationCols::STARTDATE).asDateTime()));
    lResEndDate->setText(shortDate(reservation.fieldByName(RescardsTables::RescardReservationCols::ENDDATE).asDateTime()));
    TWBooking = reservation.fieldByName(RescardsTables::RescardReservationCols::TIDEWIRECREATED).asString() == QLatin1String("Y");
    m_pages->setTabVisible(m_pages->count() - 1, true);
    // Looked up at loading time, before edits can alter the total that the lookup is given.
    // UpdateVaviRezezBooking uses the stored answer after saving.
    UpdateVaviRezezBook = VaviRezezBookingApplies();
}

// Gives the supplier's text followed by "Reservation", or "New Reservation" while the record is
// new or the general frame does not exist. It tests m_general directly so that asking for a menu
// text does not build a frame.
QString TfmReservation::GetDefaultMenuItemText()
{
    if (IsNewRecord() || !m_general)
        return tr("New") + u' ' + tr("Reservation");
    return m_general->vlVendor->text() + u' ' + tr("Reservation");
}

// Writes a pending provider entry; true means that saving may go on, also when there was nothing
// to write. The first provider, or an entry with no rows yet, is added without asking. Otherwise
// autoUpdate changes the existing provider, and without it the user chooses between adding and
// updating; any other answer gives false and stops the save.
bool TfmReservation::SaveProviderChanges(bool autoUpdate)
{
    TfrReservationSP *providers = m_providers;
    if (!providers || !providers->RecordChanged())
        return true;
    DataSet *rows = providers->GetDataSet();
    const bool hasRows = rows && rows->isActive() && !rows->isEmpty();
    if (providers->IsFirstProvider() || !hasRows)
        return providers->AddRecord();
    if (autoUpdate)
        return providers->ModifyRecord();
    switch (TfrmSavePrompt::Ask(this, providers->SubjectAreaSingular(), hasRows)) {
    case TSavePromptResponse::sprInsert:
        return providers->AddRecord();
    case TSavePromptResponse::sprUpdate:
        return providers->ModifyRecord();
    default:
        return false;
    }
}

// Checks and saves but does not close the window; that is left to the caller. The mandatory fields
// and the provider entry come first because either can refuse, and then the reservation row is
// still unwritten and the window stays marked as changed.
bool TfmReservation::SaveAndClose()
{
    bProvAutoUpdate = ProvAutoUpdate;
    if (!ProcessMandatoryFields() || !SaveProviderChanges(ProvAutoUpdate))
        return false;
    SetRecordChanged(false);
    SaveRecord();
    // Queued only after the row is posted, so an exception from SaveRecord leaves no booking
    // update behind.
    UpdateVaviRezezBooking();
    dmRes->RescardRecordChanged = true;
    return true;
}

// The result is always true. A failed write shows up as an exception, which bOKClick and
// FormCloseQuery catch and report.
bool TfmReservation::SaveRecord()
{
    DoAssignFieldValues();
    return true;
}

bool TfmReservation::DoSaveRecord()
{
    return SaveAndClose();
}

// Writes the window into the current row and posts it. A row that is already being edited or
// inserted is left in that state; only from Browse is a new edit, or an insert into an empty set,
// opened.
void TfmReservation::DoAssignFieldValues()
{
    DataSet &reservation = dmRes->cdsResvtn();
    // The inventory the user agreed to free goes before the row is written.
    if (m_general && m_general->UnlinkInventory)
        dmRes->UnlinkInventory();
    if (reservation.state() == DataSetState::Browse) {
        if (reservation.isEmpty())
            reservation.insert();
        else
            reservation.edit();
    }
    reservation.fieldByName(RescardsTables::RescardReservationCols::TIDEWIRECREATED)
        .setAsString(TWBooking ? QStringLiteral("Y") : QStringLiteral("N"));
    for (const QPointer<TfrBaseReservation> &frame : std::as_const(m_frames))
        if (frame)
            frame->WriteFrameToData();
    if (m_providers)
        m_providers->WriteFrameToData();
    // Comes after the frames have written their columns, so the totals are filled on the new
    // values, and before the post, while the row can still be changed.
    ReservationComputedTotals::Fill(reservation);
    reservation.post();
}

// Looks up whether a booking belongs to this reservation and keeps the answer in members for
// UpdateVaviRezezBooking. They are cleared first, so that an early return leaves nothing over from
// an earlier row.
bool TfmReservation::VaviRezezBookingApplies()
{
    InvoiceNo = 0;
    BookingNo = 0;
    HasMultipleBook = false;
    HasVendorPay = false;
    VaviRezezInvoiceLookup *lookup = VaviRezezInvoiceLookup::Instance();
    if (IsNewRecord() || !lookup || !m_context.globalSettings || !m_context.globalSettings->AutoUpdateCTBook())
        return false;
    const DataSet &reservation = dmRes->cdsResvtn();
    // Only hotel and car reservations are tracked: the others never ask the server.
    const qint64 category = reservation.fieldByName(RescardsTables::RescardReservationCols::TRAVELCATEGORY_LINKNO).asLargeInt();
    if (category != TfrResvtnGeneral::Hotel && category != TfrResvtnGeneral::Car)
        return false;
    // The total after adjustment is passed in whole cents: 125.00 goes out as 12500.
    const VaviRezezInvoiceLookup::Booking booking = lookup->GetVaviRezezInvoice(
        ReservationNo(), reservation.fieldByName(RescardsTables::RescardReservationCols::CALCTOTALAFTERADJUST).asAmount().toCents());
    InvoiceNo = booking.InvoiceNo;
    BookingNo = booking.BookingNo;
    HasMultipleBook = booking.HasMultipleBook;
    HasVendorPay = booking.HasVendorPay;
    // Vendor payment alone does not count. With no invoice, no booking number and no multiple
    // bookings the answer is false, even if HasVendorPay is true.
    return InvoiceNo != 0 || BookingNo != 0 || HasMultipleBook;
}

// Queues an update of the tracked booking in cdsInvUpdate. It does nothing unless a booking was
// found when the row was loaded and a field that matters to it was changed since. With several
// bookings there is no single target, so the user is told and nothing is queued.
void TfmReservation::UpdateVaviRezezBooking()
{
    if (!UpdateVaviRezezBook || !m_bookFieldChanged)
        return;
    if (HasMultipleBook) {
        MessagePresenter::instance().showInformation(
            this, tr("VQZ Comm Track Booking cannot be updated. Multiple bookings found."));
        return;
    }
    DataSet &updates = dmRes->cdsInvUpdate();
    const qint64 reservationNo = ReservationNo();
    // The reservation's queued entry, when it has one, is updated in place.
    const bool found = updates.isActive() && updates.locate(QStringLiteral("RESVTNNO"), {QVariant(reservationNo)});
    if (found)
        updates.edit();
    else
        updates.append();
    updates.fieldByName(QStringLiteral("RESVTNNO")).setAsLargeInt(reservationNo);
    updates.fieldByName(QStringLiteral("INVOICENO")).setAsLargeInt(InvoiceNo);
    updates.fieldByName(QStringLiteral("BOOKNO")).setAsLargeInt(BookingNo);
    updates.fieldByName(QStringLiteral("HASVENDORPAY")).setAsString(HasVendorPay ? QStringLiteral("Y")
                                                                                 : QStringLiteral("N"));
    // Unlike the case of several bookings this does not return: the entry is still posted, with
    // HASVENDORPAY set to Y.
    if (HasVendorPay)
        MessagePresenter::instance().showInformation(
            this, tr("VQZ Comm Track Booking cannot be updated. Booking was closed."));
    const bool cancelled = frResGeneral()->cbConfStatus->currentData().toInt() == TfrResvtnGeneral::Cancelled;
    updates.fieldByName(QStringLiteral("ISCANCELLED")).setAsString(cancelled ? QStringLiteral("Y")
                                                                             : QStringLiteral("N"));
    updates.post();
}

// Decides whether the window may close. Yes saves and No rolls back, and both then let it close;
// Cancel, a refused save or an error keeps it open. m_closeAnswered remembers the decision, so a
// later query passes without a second question.
bool TfmReservation::FormCloseQuery()
{
    if (m_closeAnswered)
        return true;
    const bool providerChanged = providerEditsPending();
    if (HasUnsavedEdits() || providerChanged || m_providerDataChanged) {
        BringFormToFront();
        // A provider entry pending while the window's own flag is clear is named as such.
        const bool providerOnly = providerChanged && !RecordChanged();
        const QString question = providerOnly ? tr("Provider record has been changed. Save Changes?")
                                              : LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"),
                                                             QStringLiteral("Save changes before closing?"));
        const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(this, question);
        if (answer == QMessageBox::Yes) {
            // With this set, a pending change to an existing provider is saved as an update, so
            // the user who has just answered Yes is not asked again whether to add or update it.
            ProvAutoUpdate = true;
            try {
                if (!SaveAndClose())
                    return false;
            } catch (const Exception &error) {
                MessagePresenter::instance().showError(this, error.message());
                return false;
            }
        } else if (answer == QMessageBox::No) {
            discardChanges();
        } else {
            return false;
        }
    } else if (RecordChanged()) {
        // A new reservation as it was filled in goes unasked, and is not kept.
        discardChanges();
    }
    m_closeAnswered = true;
    return true;
}

// Drops the edits to the reservation. An open edit or insert is cancelled first, and then the save
// point also undoes what had already been posted, including the row that DoPrepareNewRecord
// appended.
void TfmReservation::discardChanges()
{
    dmRes->ClearCacheReminders();
    DataSet &reservations = dmRes->cdsResvtn();
    if (reservations.state() != DataSetState::Browse)
        reservations.cancel();
    reservations.restoreSavePoint(StartSavingPoint);
}

// The frames go first, while the window they belong to is still whole. The res card is opened
// last, after the base class has finished its own closing work.
void TfmReservation::FormClose()
{
    DestroyTabFrames();
    TfmBaseTransactionRecord::FormClose();
    if (DoReturnToRescard)
        ReturnToRescard();
}

// The provider frame keeps its own changed flag, so an entry can be pending while the window's
// flag is clear. A frame that was never made has nothing pending.
bool TfmReservation::providerEditsPending() const
{
    return m_providers && m_providers->RecordChanged();
}

// Saves if there is anything to save and then closes. ProvAutoUpdate is false here, so a change to
// an existing provider brings up the choice between adding and updating. A refusal or an error
// leaves the window open with the entries in place.
void TfmReservation::bOKClick()
{
    if (RecordChanged() || providerEditsPending()) {
        ProvAutoUpdate = false;
        try {
            if (!SaveAndClose())
                return;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return;
        }
    }
    // The OK button always goes back to the res card.
    DoReturnToRescard = true;
    // The saving is settled, so FormCloseQuery must not ask again; without this it could, as
    // m_providerDataChanged is not cleared by the save.
    m_closeAnswered = true;
    close();
}

// Gives each frame its DoOnDestroyFrame call before deleting it, instead of leaving the deletion
// to the parent widget. The QPointers turn null when their frame goes, so frames already deleted
// are skipped and a second call finds nothing left to do.
void TfmReservation::DestroyTabFrames()
{
    if (m_providers) {
        m_providers->DoOnDestroyFrame();
        delete m_providers.data();
    }
    if (m_editHistory) {
        m_editHistory->DoOnDestroyFrame();
        delete m_editHistory.data();
    }
    while (!m_frames.isEmpty()) {
        // Taken out of the list before it is destroyed, so m_frames does not hold a frame that is
        // being torn down.
        QPointer<TfrBaseReservation> frame = m_frames.takeFirst();
        if (frame) {
            frame->DoOnDestroyFrame();
            delete frame.data();
        }
    }
}

// Does nothing when no opener is registered. Number 0 is passed when the window never received its
// res card data.
void TfmReservation::ReturnToRescard()
{
    if (RescardWindowOpener *opener = RescardWindowOpener::Instance())
        opener->OpenRescardWindow(dmRes ? dmRes->RescardNo() : 0, dmRes, fmProfile, IsNewRescard);
}

// The checks are done by the helper made in the constructor, so it exists for the window's whole
// life. SaveAndClose stops before writing when ProcessMandatoryFields returns false.
bool TfmReservation::CheckMandatoryControl(const QString &caption, QWidget *control, const QString &rule) { return m_mandatory->CheckMandatoryControl(caption, control, rule); }
bool TfmReservation::ProcessMandatoryFields() { return m_mandatory->ProcessMandatoryFields(); }

// This and the three calls below pass straight to the inventory helper, which works on this window
// through the reference it was constructed with.
bool TfmReservation::DoInventory() { return m_inventory->DoInventory(); }
bool TfmReservation::PNRVendorResolved(TPnrRescard &P) { return m_inventory->PNRVendorResolved(P); }
bool TfmReservation::ReleaseInventoryForPNR(TPnrRescard &P) { return m_inventory->ReleaseInventoryForPNR(P); }
void TfmReservation::SavePNR(TPnrRescard &P, bool DefResPass, int DiffAction, bool FromResvn) { m_inventory->SavePNR(P, DefResPass, DiffAction, FromResvn); }
