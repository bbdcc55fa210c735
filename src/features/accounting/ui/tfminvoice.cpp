/*
 * Runs the invoice window: it loads a res card's booking lines into a grid, shows the current line
 * in editors and totals the ticked ones. The window owns the model and data modules, while
 * amounts, agents, payments, checks and writing go to helper objects that are given the window. A
 * line's number is its grid row plus one, and it ties the line to its agent rows and booking
 * payments in local datasets. LoadBookingLines rebuilds all of this, ShowBookingLine moves one
 * line into the editors, and UpdateInvoiceTotals has to follow a change of ticks or submit-to.
 */
#include "features/accounting/ui/tfminvoice.h"

#include "features/accounting/client/invoicedocument.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/accounting/ui/invoiceamountspanel.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/invoicechecks.h"
#include "features/accounting/ui/invoicelineagents.h"
#include "features/accounting/ui/invoicepayments.h"
#include "features/accounting/ui/invoicewriter.h"
#include "features/accounting/ui/selectboxcell.h"
#include "features/accounting/ui/tfminvoiceagent.h"
#include "features/accounting/ui/tfminvoicesettings.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/tvlprofileedit.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"
#include "util/commonstrings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"
#include "ui/veloredits.h"
#include "util/amountrounding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString shown(Currency value)
{
    return FormatCents(value.toCents());
}

} // namespace

// Copies the edition, login rights and agency settings by value, but keeps Agents and TravelTypes
// as pointers into `cache`, so the cache must outlive any window that holds the context.
InvoiceFormContext InvoiceFormContext::FromCache(TKSCache &cache)
{
    InvoiceFormContext context;
    context.UsEdition = GlobalConstsCountryEdition == TCountryCodeType::Ver_US;
    context.CanadaEdition = GlobalConstsCountryEdition == TCountryCodeType::Ver_Canada;
    TdmVelorSettingsClient &settings = cache.dmVelorSettings();
    context.IssueDateLocked = settings.InvoiceIssueDateLocked();
    context.SaveAllInvoicesToBranch = settings.SaveAllInvoicesToBranch();
    TLoginSecurity &login = cache.MyLogin();
    context.DisableRefundInvResCard = login.DisableRefundInvResCard();
    context.DisableViewAgtCommRateAmtInv = login.DisableViewAgtCommRateAmtInv();
    context.PrintSources = PrintSettingsSources::FromCache(cache);
    context.Document = InvoiceDocument::Instance();
    context.Agents = &cache.dmSelectProfile();
    context.TravelTypes = &cache.dmTravelType();
    context.ArcCaption = InvoiceSubmitTo::ArcCaption();
    context.AgencyCurrency = cache.GlobalSettings().AgencyCurrCode();
    context.CreditLimitPrompting = cache.GlobalSettings().CreditLimitPrompting();
    context.AllowExceedCreditLimit = login.AllowInvoiceExceedClientCreditLimit();
    context.VoucherPayAllowed = !login.DisableVoucherPay();
    // Text that is not a whole number counts as 0: " 4 " reads as 4 after trimming, "4a" as 0.
    auto number = [&settings](int setting) {
        bool ok = false;
        const int value = settings.GetVelorSettingsValue(setting, QStringLiteral("0")).trimmed().toInt(&ok);
        return ok ? value : 0;
    };
    context.DefaultPaymentForm = number(2030);
    context.TripBalanceDueOption = number(2031);
    context.EndOfPeriod = AppServer_EOPDate(cache);
    // What the invoice was paid with is stored as its payment: only a form the agency set to "N" is left to
    // the printed document.
    auto recorded = [&settings](int number) {
        // "Y" is passed as the fallback, and trimming and upper-casing let " n " count as "N".
        return settings.GetVelorSettingsValue(number, QStringLiteral("Y")).trimmed().toUpper() != u"N";
    };
    context.RecordedPaymentForms.Cash = recorded(2032);
    context.RecordedPaymentForms.Check = recorded(2033);
    context.RecordedPaymentForms.CreditCard = recorded(2034);
    context.RecordedPaymentForms.CCMerchant = recorded(2035);
    context.RecordedPaymentForms.DebitCard = recorded(2036);
    // Like `number`, but 64 bits wide for record keys; 0 stands for no bank.
    auto bank = [&settings](int number) {
        bool ok = false;
        const qint64 value = settings.GetVelorSettingsValue(number, QStringLiteral("0")).trimmed().toLongLong(&ok);
        return ok ? value : qint64(0);
    };
    context.DefaultBankNo = bank(35);
    context.CCMerchantBankNo = bank(37);
    // DefaultBankNo has to be assigned before this line. With setting 35 at 4 and setting 53 at 0,
    // the debit bank becomes 4.
    context.DebitBankNo = bank(53) != 0 ? bank(53) : context.DefaultBankNo;
    return context;
}

// Creates the widgets, lays them out and then connects them; the res card's data arrives later, in
// PrepareNewRecord. The helpers are made before the widgets exist, so their constructors cannot
// touch any. `context` is moved from in the initializer list, so the body has to read m_context
// instead.
TfmInvoice::TfmInvoice(TdmRescardClient &rescard, TDMAppServerClient *manager, InvoiceFormContext context,
                       QWidget *parent)
    : TfmRecordBase(parent)
    , m_rescard(rescard)
    , m_manager(manager)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("fmInvoice"));
    m_amounts = std::make_unique<InvoiceAmountsPanel>(*this);
    m_agents = std::make_unique<InvoiceLineAgents>(*this);
    m_payments = std::make_unique<InvoicePayments>(*this);
    m_checks = std::make_unique<InvoiceChecks>(*this);
    m_writer = std::make_unique<InvoiceWriter>(*this);
    setWindowTitle(tr("Invoice"));
    m_selectInv = CreateClientDM<TdmSelectInvoiceClient>(manager);
    m_selectInv->DisableViewAgtCommRateAmtInv = m_context.DisableViewAgtCommRateAmtInv;
    m_selectInv->CreateInvoiceAgentDataset();
    m_selectPay = CreateClientDM<TdmSelectPaymentClient>(manager);
    m_selectPay->BuildTPaymtDataset();

    // Edits are read-only unless the caller passes false, which marks the fields a user may type
    // in. Right alignment suits amounts; the text fields are set back to left alignment after
    // creation.
    auto edit = [this](const char *name, bool readOnly = true) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    auto label = [this](const char *name, const QString &text = {}) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };

    // Header.
    eLocatorNo = edit("eLocatorNo");
    eLocatorNo->setAlignment(Qt::AlignLeft);
    eGroupNo = edit("eGroupNo");
    eGroupNo->setAlignment(Qt::AlignLeft);
    eBranch = edit("eBranch");
    eBranch->setAlignment(Qt::AlignLeft);
    dtIssueDate = new QDateEdit(QDate::currentDate(), this);
    dtIssueDate->setObjectName(QStringLiteral("dtIssueDate"));
    dtIssueDate->setCalendarPopup(true);
    lClientName = label("lClientName");
    lVoucherBalanceCaption = label("lVoucherBalanceCaption", tr("Voucher Balance"));
    lVoucherBalance = label("lVoucherBalance");
    lVoucherBalanceCaption->hide();
    lVoucherBalance->hide();
    vlTripBalDueDate = new TVlDateEdit(this);
    vlTripBalDueDate->setObjectName(QStringLiteral("vlTripBalDueDate"));
    lDueVendor = label("lDueVendor");
    deDueVendor = new TVlDateEdit(this);
    deDueVendor->setObjectName(QStringLiteral("deDueVendor"));
    lDueVendor->hide();
    deDueVendor->hide();
    mInvoiceRem = new QPlainTextEdit(this);
    mInvoiceRem->setObjectName(QStringLiteral("mInvoiceRem"));
    mInvoiceRem->setMaximumHeight(60);
    cbIncludeRefunds = new QCheckBox(tr("Include Refunds"), this);
    cbIncludeRefunds->setObjectName(QStringLiteral("cbIncludeRefunds"));

    // Totals.
    lTotInvBase = label("lTotInvBase");
    lTotInvTax = label("lTotInvTax");
    lTotInvComm = label("lTotInvComm");
    lTotInvTotFare = label("lTotInvTotFare");
    lTotCTBase = label("lTotCTBase");
    lTotCTTax = label("lTotCTTax");
    lTotCTComm = label("lTotCTComm");
    lTotCTTotFare = label("lTotCTTotFare");

    // The grid.
    m_lines = new InvoiceBookingModel(this);
    gReservation = new QTableView(this);
    gReservation->setObjectName(QStringLiteral("gReservation"));
    gReservation->setModel(m_lines);
    gReservation->setSelectionBehavior(QAbstractItemView::SelectRows);
    gReservation->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells themselves are not edited: values change through the editors below the grid, and
    // the tick through the event filter or a double click.
    gReservation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gReservation->verticalHeader()->hide();
    gReservation->verticalHeader()->setDefaultSectionSize(20);
    gReservation->setItemDelegateForColumn(InvoiceBookingModel::Select, new SelectBoxDelegate(gReservation));
    // Each column starts at its width, or wider where its title needs more room.
    for (int column = 0; column < InvoiceBookingModel::ColumnCount; ++column)
        gReservation->setColumnWidth(column, std::max(InvoiceBookingModel::ColumnWidth(column),
                                                      gReservation->horizontalHeader()->sectionSizeHint(column)));
    // Key presses reach the table itself but mouse presses reach its viewport, so the filter has
    // to sit on both.
    gReservation->installEventFilter(this);
    gReservation->viewport()->installEventFilter(this);

    // The current line's editors.
    rbSale = new QRadioButton(tr("Sale"), this);
    rbRefund = new QRadioButton(tr("Refund"), this);
    lTax1 = label("lTax1", m_context.UsEdition ? tr("Tax") : tr("Other Tax"));
    lGST = label("lGST", tr("GST"));
    lResTotalCaption = label("lResTotalCaption", tr("Reservation Total"));
    eSaleBase = edit("eSaleBase", false);
    eSaleTax = edit("eSaleTax", false);
    eSaleComm = edit("eSaleComm", false);
    eSaleGST = edit("eSaleGST", false);
    eSaleTotal = edit("eSaleTotal");
    eNonInvBase = edit("eNonInvBase");
    eNonInvTax = edit("eNonInvTax");
    eNonInvComm = edit("eNonInvComm");
    eNonInvGST = edit("eNonInvGST");
    eNonInvTotal = edit("eNonInvTotal");
    eResBase = edit("eResBase");
    eResTax = edit("eResTax");
    eResComm = edit("eResComm");
    eResGST = edit("eResGST");
    eResTotal = edit("eResTotal");
    eRefundBase = edit("eRefundBase", false);
    eRefundTax = edit("eRefundTax", false);
    eRefundComm = edit("eRefundComm", false);
    eRefundGST = edit("eRefundGST", false);
    eRefundTotal = edit("eRefundTotal");
    eInvToDateBase = edit("eInvToDateBase");
    eInvToDateTax = edit("eInvToDateTax");
    eInvToDateComm = edit("eInvToDateComm");
    eInvToDateGST = edit("eInvToDateGST");
    eInvToDateTotal = edit("eInvToDateTotal");
    cbSubmitTo = new QComboBox(this);
    cbSubmitTo->setObjectName(QStringLiteral("cbSubmitTo"));
    // A starting list only: FillSubmitToItems replaces it with the choices that fit the line each
    // time one is shown.
    cbSubmitTo->addItems({m_context.ArcCaption, InvoiceSubmitTo::VaviRezezText(), InvoiceSubmitTo::SupplierText()});
    cbTravelType = new QComboBox(this);
    cbTravelType->setObjectName(QStringLiteral("cbTravelType"));
    cbShowAsPaidSale = new QCheckBox(tr("Show as Paid"), this);
    cbShowAsPaidRefund = new QCheckBox(tr("Show as Paid"), this);
    btnMoreAgents = new QPushButton(tr("More Agents"), this);
    btnMoreAgents->setObjectName(QStringLiteral("btnMoreAgents"));
    btnBookingPayment = new QPushButton(tr("Booking Payment"), this);
    btnBookingPayment->setObjectName(QStringLiteral("btnBookingPayment"));
    eResCurr = edit("eResCurr");
    lRate = label("lRate", tr("Rate"));
    eConvRate = edit("eConvRate", false);
    cbAgent = new TVLProfileEdit(this);
    cbAgent->setObjectName(QStringLiteral("cbAgent"));
    cbAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    if (m_context.Agents)
        cbAgent->SetDataset(m_context.Agents);
    eAgentRate = edit("eAgentRate", false);
    eAgentAmt = edit("eAgentAmt", false);
    rbInsideRate = new QRadioButton(tr("Use Inside Rate"), this);
    rbInsideRate->setObjectName(QStringLiteral("rbInsideRate"));
    rbOutsideRate = new QRadioButton(tr("Use Outside Rate"), this);
    rbOutsideRate->setObjectName(QStringLiteral("rbOutsideRate"));
    // Sale or refund, and inside or outside rate, are two separate choices.
    m_kindGroup = new QButtonGroup(this);
    // Radio buttons with the same parent exclude one another unless they are grouped, so without
    // these groups a click on Refund would clear the chosen rate kind.
    m_kindGroup->addButton(rbSale);
    m_kindGroup->addButton(rbRefund);
    m_rateGroup = new QButtonGroup(this);
    m_rateGroup->addButton(rbInsideRate);
    m_rateGroup->addButton(rbOutsideRate);
    cbPaymentForm = new QComboBox(this);
    cbPaymentForm->setObjectName(QStringLiteral("cbPaymentForm"));
    // Each entry carries its form's code as item data, with 0 for the blank entry, so a form can
    // be found without relying on the displayed text.
    cbPaymentForm->addItem(QString(), 0);
    for (const int form : {TdmSelectPaymentClient::Cash, TdmSelectPaymentClient::Check,
                           TdmSelectPaymentClient::CreditCard, TdmSelectPaymentClient::CCMerchant})
        cbPaymentForm->addItem(TdmSelectPaymentClient::FormOfPayText(form), form);
    if (m_context.CanadaEdition)
        cbPaymentForm->addItem(TdmSelectPaymentClient::FormOfPayText(TdmSelectPaymentClient::DebitCard),
                               int(TdmSelectPaymentClient::DebitCard));
    edCheckNumber = edit("edCheckNumber", false);
    edCheckNumber->setAlignment(Qt::AlignLeft);
    cbCCNumber = new QComboBox(this);
    cbCCNumber->setObjectName(QStringLiteral("cbCCNumber"));
    cbCCNumber->setEditable(true);
    cbCCNumber->lineEdit()->setMaxLength(35);
    cbCCNumber->lineEdit()->installEventFilter(this);
    cbCCNumber->hide();

    btnGenerate = new QPushButton(tr("Generate Invoice"), this);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    btnPreview = new QPushButton(tr("Preview Invoice"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnSettings = new QPushButton(tr("Settings"), this);
    btnSettings->setObjectName(QStringLiteral("btnSettings"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnPreview, &QPushButton::clicked, this, [this] { m_writer->PreviewInvoice(); });
    connect(btnBookingPayment, &QPushButton::clicked, this, [this] { m_payments->BookingPaymentClicked(); });
    connect(btnGenerate, &QPushButton::clicked, this, [this] { m_writer->GenerateInvoice(); });
    btnMoreAgents->setEnabled(false);
    // One of two pairs stays visible: the agent's rate and amount for a login that may see them,
    // the inside or outside choice for one that may not.
    if (m_context.DisableViewAgtCommRateAmtInv) {
        eAgentRate->hide();
        eAgentAmt->hide();
    } else {
        rbInsideRate->hide();
        rbOutsideRate->hide();
    }

    // Layout.
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(tr("Locator"), this), 0, 0);
    header->addWidget(eLocatorNo, 0, 1);
    header->addWidget(new QLabel(tr("Group"), this), 0, 2);
    header->addWidget(eGroupNo, 0, 3);
    header->addWidget(new QLabel(tr("Branch"), this), 0, 4);
    header->addWidget(eBranch, 0, 5);
    header->addWidget(new QLabel(tr("Issue Date"), this), 1, 0);
    header->addWidget(dtIssueDate, 1, 1);
    header->addWidget(lClientName, 1, 2, 1, 2);
    header->addWidget(lVoucherBalanceCaption, 1, 4);
    header->addWidget(lVoucherBalance, 1, 5);
    header->addWidget(new QLabel(tr("Trip Balance Due Date"), this), 0, 6);
    header->addWidget(vlTripBalDueDate, 0, 7);
    header->addWidget(lDueVendor, 1, 6);
    header->addWidget(deDueVendor, 1, 7);
    header->addWidget(new QLabel(tr("Remarks"), this), 2, 0);
    header->addWidget(mInvoiceRem, 2, 1, 1, 5);

    auto *totals = new QGridLayout;
    const char *const totalCaptions[] = {"Base", "Tax", "Commission", "Total Fare"};
    for (int c = 0; c < 4; ++c)
        totals->addWidget(new QLabel(tr(totalCaptions[c]), this), 0, c + 1);
    totals->addWidget(new QLabel(tr("Invoice Totals"), this), 1, 0);
    totals->addWidget(new QLabel(tr("Commission Tracking Totals"), this), 2, 0);
    QLabel *const invoiceTotals[] = {lTotInvBase, lTotInvTax, lTotInvComm, lTotInvTotFare};
    QLabel *const trackingTotals[] = {lTotCTBase, lTotCTTax, lTotCTComm, lTotCTTotFare};
    for (int c = 0; c < 4; ++c) {
        totals->addWidget(invoiceTotals[c], 1, c + 1);
        totals->addWidget(trackingTotals[c], 2, c + 1);
    }

    auto *amounts = new QGridLayout;
    // The empty captions at 1 and 3 are skipped in the loop because lTax1 and lGST take those
    // places, in grid columns 2 and 4. They are separate labels because their text or visibility
    // depends on the edition.
    const char *const amountCaptions[] = {"Base", "", "Commission", "", "Total"};
    for (int c = 0; c < 5; ++c)
        if (c != 1 && c != 3)
            amounts->addWidget(new QLabel(tr(amountCaptions[c]), this), 0, c + 1);
    amounts->addWidget(lTax1, 0, 2);
    amounts->addWidget(lGST, 0, 4);
    // The order here fixes the grid rows: sale 1, not yet invoiced 2, reservation 3, refund 4,
    // invoiced to date 5. Moving an entry would break the `r >= 4` test below and the radio
    // buttons and captions that are placed by row number further down.
    const std::pair<QString, std::array<QLineEdit *, 5>> rows[] = {
        {tr("This Invoice"), {eSaleBase, eSaleTax, eSaleComm, eSaleGST, eSaleTotal}},
        {tr("Not yet Invoiced"), {eNonInvBase, eNonInvTax, eNonInvComm, eNonInvGST, eNonInvTotal}},
        {tr("Reservation Totals"), {eResBase, eResTax, eResComm, eResGST, eResTotal}},
        {tr("This Invoice"), {eRefundBase, eRefundTax, eRefundComm, eRefundGST, eRefundTotal}},
        {tr("Invoiced to Date"), {eInvToDateBase, eInvToDateTax, eInvToDateComm, eInvToDateGST, eInvToDateTotal}}};
    int r = 1;
    for (const auto &[caption, edits] : rows) {
        auto *rowCaption = new QLabel(caption, this);
        amounts->addWidget(rowCaption, r, 0);
        for (int c = 0; c < 5; ++c)
            amounts->addWidget(edits[std::size_t(c)], r, c + 1);
        // The refund and invoiced-to-date rows belong to the refund box.
        if (r >= 4) {
            m_refundBox.push_back(rowCaption);
            // In the US edition the two GST edits stay out of the refund box; otherwise showing
            // the box as a whole would bring back fields which that edition hides.
            for (QLineEdit *e : edits)
                if (!(m_context.UsEdition && (e == eRefundGST || e == eInvToDateGST)))
                    m_refundBox.push_back(e);
        }
        ++r;
    }
    amounts->addWidget(rbSale, 1, 6);
    amounts->addWidget(cbShowAsPaidSale, 1, 7);
    amounts->addWidget(lResTotalCaption, 3, 6);
    amounts->addWidget(rbRefund, 4, 6);
    amounts->addWidget(cbShowAsPaidRefund, 4, 7);
    m_refundBox.push_back(rbRefund);
    for (QWidget *w : m_refundBox)
        w->setVisible(false);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(tr("Submit To"), this));
    choices->addWidget(cbSubmitTo);
    choices->addWidget(new QLabel(tr("Travel Type"), this));
    choices->addWidget(cbTravelType);
    choices->addWidget(btnMoreAgents);
    choices->addWidget(btnBookingPayment);
    choices->addWidget(eResCurr);
    choices->addWidget(lRate);
    choices->addWidget(eConvRate);
    choices->addStretch();

    auto *agent = new QHBoxLayout;
    agent->addWidget(new QLabel(tr("Agent"), this));
    agent->addWidget(cbAgent, 1);
    agent->addWidget(new QLabel(tr("% Rate"), this));
    agent->addWidget(eAgentRate);
    agent->addWidget(new QLabel(tr("Amount"), this));
    agent->addWidget(eAgentAmt);
    agent->addWidget(rbInsideRate);
    agent->addWidget(rbOutsideRate);
    agent->addSpacing(20);
    agent->addWidget(new QLabel(tr("Invoice Payment"), this));
    agent->addWidget(cbPaymentForm);
    agent->addWidget(edCheckNumber);
    agent->addWidget(cbCCNumber);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbIncludeRefunds);
    buttons->addStretch();
    for (QPushButton *button : {btnSettings, btnPreview, btnGenerate, btnClose})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(totals);
    layout->addWidget(gReservation, 1);
    layout->addLayout(amounts);
    layout->addLayout(choices);
    layout->addLayout(agent);
    layout->addLayout(buttons);
    resize(900, 640);

    for (QLineEdit *gst : {eSaleGST, eNonInvGST, eResGST})
        gst->setVisible(!m_context.UsEdition);
    if (m_context.UsEdition) {
        eRefundGST->setVisible(false);
        eInvToDateGST->setVisible(false);
    }
    lGST->setVisible(!m_context.UsEdition);

    // The choice of signal matters below. `clicked`, `activated` and `textEdited` come from the
    // user alone, so filling the editors in code does not set those handlers off.
    // `currentIndexChanged` and `toggled` also fire when code changes the value, and their
    // handlers have to cope with that.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSettings, &QPushButton::clicked, this, &TfmInvoice::EditInvoiceSettings);
    connect(btnMoreAgents, &QPushButton::clicked, this, &TfmInvoice::MoreAgents);
    connect(cbSubmitTo, &QComboBox::activated, this, [this] { SubmitToChosen(cbSubmitTo->currentText()); });
    connect(cbTravelType, &QComboBox::activated, this,
            [this] { m_payments->TravelTypeChosen(cbTravelType->currentText()); });
    connect(cbShowAsPaidSale, &QCheckBox::clicked, this, [this] { m_payments->ShowAsPaidClicked(); });
    connect(cbPaymentForm, &QComboBox::currentIndexChanged, this, [this] { m_payments->PaymentFormChanged(); });
    connect(edCheckNumber, &QLineEdit::textEdited, this, [this] { m_payments->RefreshLinePayments(); });
    connect(cbCCNumber->lineEdit(), &QLineEdit::textEdited, this, [this] { m_payments->RefreshLinePayments(); });
    connect(cbCCNumber->lineEdit(), &QLineEdit::editingFinished, this, [this] { m_payments->CardNumberEntered(); });
    connect(cbCCNumber, &QComboBox::activated, this, [this] { m_payments->RefreshLinePayments(); });
    connect(dtIssueDate, &QDateEdit::editingFinished, this, [this] { m_payments->IssueDateLeft(); });
    connect(deDueVendor, &QLineEdit::editingFinished, this, [this] { m_payments->VendorDueDateLeft(); });
    connect(eConvRate, &QLineEdit::editingFinished, this, [this] { m_payments->ConvRateChanged(); });
    // PrepareNewRecord relies on `toggled` firing for setChecked too: that is how it reloads the
    // lines with refunds.
    connect(cbIncludeRefunds, &QCheckBox::toggled, this, [this] { includeRefundsChanged(); });
    connect(cbAgent, &TVLProfileEdit::OnValueChanged, this, [this] { m_agents->AgentChosen(); });
    connect(eAgentRate, &QLineEdit::textEdited, this, [this] { m_agents->AgentRateTyped(); });
    connect(eAgentAmt, &QLineEdit::textEdited, this, [this] { m_agents->AgentAmountTyped(); });
    connect(rbInsideRate, &QRadioButton::clicked, this, [this] { m_agents->AgentRateKindClicked(true); });
    connect(rbOutsideRate, &QRadioButton::clicked, this, [this] { m_agents->AgentRateKindClicked(false); });
    m_amounts->buildAmountEditors();
    // Exceptions are caught here because they must not travel through Qt's event handling.
    connect(gReservation, &QTableView::clicked, this, [this](const QModelIndex &index) {
        try {
            ShowBookingLine(index.row());
        } catch (const std::exception &) {
            // The editors keep what they showed; the line is unchanged.
        }
    });
    // A double click counts anywhere in the select cell, while the single press handled in
    // eventFilter has to hit the box.
    connect(gReservation, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == InvoiceBookingModel::Select)
            ToggleLineSelection(index.row());
    });
}

// Members such as m_payments are destroyed before the base class deletes the child widgets, so a
// late editingFinished would call through a helper that no longer exists. findChildren searches
// all levels, which also covers the line edit inside cbCCNumber.
TfmInvoice::~TfmInvoice()
{
    // Closing hides the window and moves the focus; an edit left then must not reach handlers whose modules go first.
    for (QWidget *child : findChildren<QWidget *>())
        child->blockSignals(true);
}

// Fills the window for a new invoice: header fields first, then the lines, then remarks, cards,
// vouchers and the default payment. InvSettings, ProfileNo and ResTrackForeignCurr must hold their
// values by the time they are read here and in LoadBookingLines.
void TfmInvoice::PrepareNewRecord()
{
    TfmRecordBase::PrepareNewRecord();
    DataSet &header = m_rescard.GetMainQueryDataset();
    // The locator is cut to six characters and upper-cased: "abc1234" shows as "ABC123".
    eLocatorNo->setText(header.fieldByName(RescardsTables::RescardCols::TRIPLOCATOR).asString().left(6).toUpper());
    eGroupNo->setText(header.fieldByName(RescardsTables::RescardCols::GROUPNAME).asString());
    FAgentNo = header.fieldByName(RescardsTables::RescardCols::CREATEAGENT_LINKNO).asLargeInt();
    dtIssueDate->setDate(QDate::currentDate());
    cbIncludeRefunds->setEnabled(!m_context.DisableRefundInvResCard);
    m_payments->LoadTravelTypes();
    rbSale->setChecked(true);
    // No lines means nothing is left to invoice as a sale. Where refunds are barred, the window
    // stays open with Generate and Preview disabled. Otherwise it switches to refunds, and
    // includeRefundsChanged reports the error itself if that load finds nothing either.
    if (!LoadBookingLines()) {
        if (m_context.DisableRefundInvResCard) {
            MessagePresenter::instance().showError(this, tr("Res Card Balance is zero. No amount to invoice."));
            btnGenerate->setEnabled(false);
            btnPreview->setEnabled(false);
        } else {
            // Checking it reloads the lines with refunds included.
            cbIncludeRefunds->setChecked(true);
        }
    }
    mInvoiceRem->setPlainText(InvSettings.FRemarks.join(u'\n'));
    m_payments->LoadClientCards();
    VoucherBal = m_selectInv->GetProfileVouchers(ProfileNo);
    // A balance of zero or below counts as no vouchers: the text is emptied and both labels stay
    // hidden.
    const bool vouchers = VoucherBal > Currency();
    lVoucherBalance->setText(vouchers ? shown(VoucherBal) : QString());
    lVoucherBalanceCaption->setVisible(vouchers);
    lVoucherBalance->setVisible(vouchers);
    // Comes after the lines and the client's cards are loaded, so the default payment finds both
    // in place.
    m_payments->ApplyDefaultInvoicePayment();
}

// Rebuilds the lines from the reservation datasets and answers false when there are none. Agent
// rows and booking payments are emptied first: they are keyed by line number, so old ones would
// attach themselves to whichever line takes that number next. Ticks and edits made since the last
// load are lost.
bool TfmInvoice::LoadBookingLines()
{
    // While this is set includeRefundsChanged returns at once, so a toggle during the load cannot
    // start a second one.
    m_loading = true;
    m_selectInv->CreateInvoiceAgentDataset();
    m_selectPay->DeleteAllTPaymtRec();
    InvoiceLineOptions options;
    options.IncludeRefunds = cbIncludeRefunds->isChecked();
    options.ResTrackForeignCurr = ResTrackForeignCurr;
    options.UsEdition = m_context.UsEdition;
    options.ArcCaption = m_context.ArcCaption;
    options.AgencyCurrency = m_context.AgencyCurrency;
    options.CategoryCaption = [](int category) { return ResCardFuncs::TravelCategoryCaption(category); };
    // lineLoaded gets the line by reference and fills in its defaults before the model takes the
    // finished list.
    options.LineAdded = [this](InvoiceBookingLine &line, qint64 lineNo) { lineLoaded(line, lineNo); };
    InvoiceLineLoader loader(m_rescard.cdsResvtn(), m_rescard.cdsResvtnPass(), m_rescard.cdsResvtnProv(),
                             *m_selectInv, options);
    m_lines->SetLines(loader.LoadBookingLines());
    m_payments->SetLineDepartments();
    m_loading = false;
    if (m_lines->rowCount() > 0) {
        // The grid's index is set before the line is shown, so that code asking currentRow()
        // meanwhile gets row 0.
        gReservation->setCurrentIndex(m_lines->index(0, InvoiceBookingModel::Select));
        ShowBookingLine(0);
    }
    // Also needed for an empty list, where it sets the totals back to zero.
    UpdateInvoiceTotals();
    return m_lines->rowCount() > 0;
}

// Completes a freshly loaded line in steps that build on one another: travel type, the submit-to
// that follows from it, payment, agents and finally the tick. With refunds included, just the
// travel type, the reset of the agent and the last tick test apply; the other steps are for sales.
void TfmInvoice::lineLoaded(InvoiceBookingLine &line, qint64 lineNo)
{
    const bool refunds = cbIncludeRefunds->isChecked();
    DataSet &reservation = m_rescard.cdsResvtn();
    TdmTravelTypeClient *types = m_context.TravelTypes;
    // The category's default travel type.
    if (types && line.TravelTypeName.isEmpty() && line.TravelCategoryNo > 0) {
        // Stays -1 when the category has no default. A number of 0 or less is not taken over, and
        // the line then keeps no travel type.
        qint64 typeNo = -1;
        QString typeName;
        types->GetDefaultTravelTypeForCategory(line.TravelCategoryNo, typeNo, typeName);
        if (typeNo > 0) {
            line.TravelTypeNo = typeNo;
            line.TravelTypeName = typeName;
        }
    }
    // The travel type's default submit-to selects the line.
    if (types && SubmitToDefExist && !line.TravelTypeName.isEmpty() && line.SubmitTo.isEmpty()
        && !line.IssuedThroughARC && !refunds) {
        // The condition above lets a submit-to already on the line win, and leaves lines with
        // IssuedThroughARC set out of this default.
        line.SubmitTo = types->GetDefaultSubmitToForTravelType(line.TravelTypeNo);
        if (!line.SubmitTo.isEmpty()) {
            // A line that arrives ticked skips the invoice payment here; one ticked by this
            // default takes it, just as in ToggleLineSelection.
            if (!line.Selected) {
                line.Selected = true;
                m_payments->applyInvoicePayment(line, lineNo);
            }
            line.ShowAsPaid = types->GetVaviRezezPrintForTravelType(line.TravelTypeNo);
        }
    }
    // Nothing invoiced yet: the reservation's first payment becomes the line's.
    const Field &payMethod = reservation.fieldByName(RescardsTables::RescardReservationCols::PAY1PAYMETHOD_LINKNO);
    // Equal sums mean nothing has been invoiced. With 500 base and 80 tax on both sides the
    // payment is offered to the line; once 200 of it is invoiced, 580 no longer equals 380 and the
    // step is skipped.
    if (!refunds && line.ResBase + line.ResTax == line.NonInvBase + line.NonInvTax && !payMethod.isNull()
        && payMethod.asLargeInt() > 0) {
        const bool added = m_selectPay->DefaultTPaymt(
            lineNo, int(payMethod.asLargeInt()), reservation.fieldByName(RescardsTables::RescardReservationCols::PAY1CHECKCCNO).asString(),
            reservation.fieldByName(RescardsTables::RescardReservationCols::VENDORCURRENCY).asString(), m_context.AgencyCurrency,
            dtIssueDate->date().startOfDay(), {}, line.SaleBase + line.SaleTax + line.SaleGST,
            reservation.fieldByName(RescardsTables::RescardReservationCols::AGENCYCONVRATE).asLargeInt(), true, line.ForeignCurrency, {});
        // Only when a payment was really added does the line stop following the invoice-wide
        // payment; otherwise it would be left with neither.
        if (added)
            line.FollowsInvoicePayment = false;
    }
    // The sale's default agents.
    line.AgentNo = -1;
    // The default agents are written as rows under the line's number, then the first of them is
    // copied into the line. When there is none to copy, AgentNo goes back to -1, the mark for no
    // agent.
    if (!refunds && m_context.Agents) {
        m_agents->AppendSaleDefaultAgents(lineNo, line.SaleComm.toCents());
        if (!m_agents->firstAgentIntoLine(line, lineNo))
            line.AgentNo = -1;
    }
    // Runs once the agents are in place, since their rates are worked out again for the line's
    // travel type.
    if (!refunds && line.TravelTypeNo > 0)
        m_agents->reRateLine(line, lineNo);
    // A traveler line with a travel type and a submit-to is taken.
    if (line.PassengerPriced || line.IssuedThroughARC)
        if (!line.TravelTypeName.isEmpty() && !line.SubmitTo.isEmpty())
            line.Selected = true;
}

// Switches the window between sales and refunds. Including refunds is an option of the loader and
// changes the defaults in lineLoaded, so the lines are loaded again rather than adjusted.
void TfmInvoice::includeRefundsChanged()
{
    if (m_loading)
        return;
    const bool refunds = cbIncludeRefunds->isChecked();
    m_amounts->ShowRefundBox(refunds);
    if (refunds) {
        // An exclusive group does not let its checked button be unchecked. Lifting the rule for a
        // moment leaves neither Sale nor Refund chosen until a line is shown.
        m_kindGroup->setExclusive(false);
        rbSale->setChecked(false);
        rbRefund->setChecked(false);
        m_kindGroup->setExclusive(true);
        m_amounts->ClearSaleAndRefund();
        btnMoreAgents->setText(MoreAgentsCaption(0));
    } else {
        rbSale->setChecked(true);
    }
    if (!LoadBookingLines()) {
        MessagePresenter::instance().showError(this, tr("Res Card Balance is zero. No amount to invoice."));
        btnGenerate->setEnabled(false);
        btnPreview->setEnabled(false);
    }
}

// A count of 3 gives "More Agents [3]"; 0 or less gives the bare caption.
QString TfmInvoice::MoreAgentsCaption(int count)
{
    const QString caption = tr("More Agents");
    return count > 0 ? caption + QStringLiteral(" [%1]").arg(count) : caption;
}

// Text that cannot be read as an amount counts as 0, so callers cannot tell an empty field from a
// mistyped one. "12.50" gives 1250.
qint64 TfmInvoice::centsIn(const QLineEdit *edit)
{
    return ReadCurrency(edit->text()).value_or(Currency()).toCents();
}

void TfmInvoice::setCents(QLineEdit *edit, qint64 cents)
{
    edit->setText(FormatCents(cents));
}

// Keeps the reference and nothing more, because the window is still under construction when this
// runs.
InvoiceAmountsPanel::InvoiceAmountsPanel(TfmInvoice &form)
    : m_form(form)
{
}

// Made on first use and kept from then on. The confirmation object has to be created first because
// the module is given a reference to it, and it must live as long as the module does.
TDMLocalInvoice &TfmInvoice::dmInv()
{
    if (!m_dmInv) {
        m_invoiceConfirm = std::make_unique<MessagePresenterConfirm>(this);
        m_dmInv = CreateClientDM<TDMLocalInvoice>(m_manager, *m_invoiceConfirm);
    }
    return *m_dmInv;
}

// Answers -1 when no cell is current or the index lies beyond the model's rows, so callers need
// one test for both cases.
int TfmInvoice::currentRow() const
{
    const int row = gReservation->currentIndex().row();
    return row >= 0 && row < m_lines->rowCount() ? row : -1;
}

// The pointer leads to the model's own line, so changes through it are real. Do not keep it across
// LoadBookingLines, which replaces the lines. Null when no row is current.
InvoiceBookingLine *TfmInvoice::currentLine()
{
    const int row = currentRow();
    return row < 0 ? nullptr : &m_lines->Line(row);
}

// Copies a line into the editors, but is more than display: it may move an agent row into the line
// or clear the line's agent. m_isShowing is set for the duration so that handlers such as
// SubmitToChosen do not take the filling for a user's choice. A row out of range is ignored.
void TfmInvoice::ShowBookingLine(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    m_isShowing = true;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    m_fromEnable = true;
    m_kindGroup->setExclusive(false);
    // "Y" marks a refund and any other text a sale. An empty kind leaves both buttons off, which
    // is possible because the group is not exclusive at this moment.
    rbSale->setChecked(!line.BookingKind.isEmpty() && line.BookingKind != QLatin1String("Y"));
    rbRefund->setChecked(line.BookingKind == QLatin1String("Y"));
    m_kindGroup->setExclusive(true);
    m_fromEnable = false;
    // Kept aside and put back further down, because handlers set off by filling the editors could
    // change it.
    const bool followsInvoicePayment = line.FollowsInvoicePayment;

    const bool gst = !m_context.UsEdition;
    // GST enters the total outside the US edition only, and commission is left out of it in both.
    // Base 100, tax 10 and GST 5 give 115, or 110 in the US edition.
    auto fill = [gst](std::array<QLineEdit *, 5> edits, Currency base, Currency tax, Currency comm, Currency vat) {
        edits[0]->setText(shown(base));
        edits[1]->setText(shown(tax));
        edits[2]->setText(shown(comm));
        edits[3]->setText(shown(vat));
        edits[4]->setText(shown(base + tax + (gst ? vat : Currency())));
    };
    fill({eSaleBase, eSaleTax, eSaleComm, eSaleGST, eSaleTotal}, line.SaleBase, line.SaleTax, line.SaleComm,
         line.SaleGST);
    // GST not yet invoiced is worked out here as the reservation's GST less the GST invoiced to
    // date: 50 less 20 shows 30.
    fill({eNonInvBase, eNonInvTax, eNonInvComm, eNonInvGST, eNonInvTotal}, line.NonInvBase, line.NonInvTax,
         line.NonInvComm, line.ResGST - line.InvToDateGST);
    fill({eResBase, eResTax, eResComm, eResGST, eResTotal}, line.ResBase, line.ResTax, line.ResComm, line.ResGST);
    if (cbIncludeRefunds->isChecked()) {
        // Refunds are held as negative amounts and shown with the sign turned: a RefundBase of
        // -200 appears as 200.
        fill({eRefundBase, eRefundTax, eRefundComm, eRefundGST, eRefundTotal}, -line.RefundBase, -line.RefundTax,
             -line.RefundComm, -line.RefundGST);
        fill({eInvToDateBase, eInvToDateTax, eInvToDateComm, eInvToDateGST, eInvToDateTotal}, line.InvToDateBase,
             line.InvToDateTax, line.InvToDateComm, line.InvToDateGST);
    }

    // The list has to be rebuilt before the line's entry is looked up, because the choices depend
    // on the line. A text that is not in a list gives index -1 and leaves that box blank.
    FillSubmitToItems(row);
    cbTravelType->setCurrentIndex(cbTravelType->findText(line.TravelTypeName));
    cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(line.SubmitTo));

    const bool vaviRezez = line.SubmitTo == InvoiceSubmitTo::VaviRezezText();
    cbShowAsPaidSale->setVisible(vaviRezez);
    cbShowAsPaidRefund->setVisible(vaviRezez && cbIncludeRefunds->isChecked());
    if (line.ShowAsPaid == QLatin1String("N")) {
        cbShowAsPaidSale->setChecked(false);
        cbShowAsPaidRefund->setChecked(false);
    } else if (line.ShowAsPaid == QLatin1String("Y")) {
        // Kind "N" ticks the sale box alone and "Y" the refund box alone; a line with no kind yet
        // gets both.
        cbShowAsPaidSale->setChecked(line.BookingKind != QLatin1String("Y"));
        cbShowAsPaidRefund->setChecked(line.BookingKind != QLatin1String("N"));
    }
    lResTotalCaption->setText(line.IssuedThroughARC ? tr("Ticket Total") : tr("Reservation Total"));
    line.FollowsInvoicePayment = followsInvoicePayment;
    m_agentChange = false;

    // The line's agent: its own, else its first agent row, which a single row hands over to the line.
    const int rowsOfLine = m_agents->CountLineAgents(lineNo);
    const bool ownAgent = line.AgentNo > 0;
    // An agent held by the line itself counts as one when there are no agent rows, so the caption
    // then ends in [1].
    btnMoreAgents->setText(MoreAgentsCaption(rowsOfLine > 0 ? rowsOfLine : ownAgent ? 1 : 0));
    if (ownAgent) {
        m_agents->showAgent(line.AgentNo, line.AgentName, line.AgentAmount, line.AgentRate, line.AgentStatus);
    } else if (rowsOfLine > 0) {
        m_agents->firstAgentIntoLine(line, lineNo);
        m_agents->showAgent(line.AgentNo, line.AgentName, line.AgentAmount, line.AgentRate, line.AgentStatus);
        // A single row is deleted because the line now holds that agent itself. With several, the
        // rows stay and the line merely repeats the first of them.
        if (rowsOfLine == 1)
            m_agents->DeleteLineAgents(lineNo);
    } else {
        m_agents->showAgent(0, QString(), Currency(), 0, QString());
        line.ClearAgent(0);
    }
    btnMoreAgents->setEnabled(m_context.Agents != nullptr);

    const bool foreign = line.ForeignCurrency;
    eResCurr->setVisible(foreign);
    lRate->setVisible(foreign);
    eConvRate->setVisible(foreign);
    if (foreign) {
        eResCurr->setText(line.VendorCurrency);
        // The rate is stored in ten-thousandths: 13500 stands for 1.35.
        eConvRate->setText(FormatScaled(line.ConvRate, 4));
    }
    m_payments->ShowVendorDueDate(row);
    m_agentChange = true;
    m_isShowing = false;
    m_lines->LineChanged(row);
}

// Adds up the ticked lines in two groups chosen by submit-to. Sale and refund can simply be added,
// since refunds are negative: 300 and -100 give 200. A ticked line whose submit-to is none of the
// three known texts counts in neither group, and GST is not part of any total here.
void TfmInvoice::UpdateInvoiceTotals()
{
    Currency invBase, invTax, invComm, ctBase, ctTax, ctComm;
    // A member that is added to in the loop, so it has to start from zero on every call.
    LocalCurrTotalFare = Currency();
    for (const InvoiceBookingLine &line : m_lines->Lines()) {
        if (!line.Selected)
            continue;
        const Currency base = line.SaleBase + line.RefundBase;
        const Currency tax = line.SaleTax + line.RefundTax;
        const Currency comm = line.SaleComm + line.RefundComm;
        if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText()) {
            ctBase += base;
            ctTax += tax;
            ctComm += comm;
        } else if (line.SubmitTo == m_context.ArcCaption || line.SubmitTo == InvoiceSubmitTo::SupplierText()) {
            invBase += base;
            invTax += tax;
            invComm += comm;
            // Foreign amounts count in the agency's currency: the rate is in ten-thousandths.
            const qint64 factor = line.ForeignCurrency ? line.ConvRate : 10000;
            // At a rate of 13500, 580.00 becomes 58000 * 13500 / 10000 = 78300 cents, or 783.00.
            // Each line is rounded by itself, so the total is a sum of rounded amounts.
            LocalCurrTotalFare +=
                Currency::fromCents(AmountRounding::DivideRoundAmount((base + tax).toCents() * factor, 10000));
        }
    }
    lTotInvBase->setText(shown(invBase));
    lTotInvTax->setText(shown(invTax));
    lTotInvComm->setText(shown(invComm));
    lTotInvTotFare->setText(shown(invBase + invTax));
    lTotCTBase->setText(shown(ctBase));
    lTotCTTax->setText(shown(ctTax));
    lTotCTComm->setText(shown(ctComm));
    lTotCTTotFare->setText(shown(ctBase + ctTax));
    // Takes in both groups with the amounts as they stand on the lines, without conversion.
    InvoiceTotals = invBase + invTax + ctBase + ctTax;
}

// Flips the tick of one line and brings the grid and the totals up to date. Unticking leaves the
// line's payments as they are. A row out of range, such as -1 from an empty grid, is ignored.
void TfmInvoice::ToggleLineSelection(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    line.Selected = !line.Selected;
    // A line taken into the invoice takes the invoice's payment.
    if (line.Selected)
        m_payments->applyInvoicePayment(line, row + 1);
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

// Sets both boxes alike and, with false, hides them too. setChecked does not emit `clicked`, so
// ShowAsPaidClicked does not run from here.
void TfmInvoice::SetShowAsPaid(bool value)
{
    cbShowAsPaidSale->setChecked(value);
    cbShowAsPaidRefund->setChecked(value);
    cbShowAsPaidSale->setVisible(value);
    cbShowAsPaidRefund->setVisible(value && cbIncludeRefunds->isChecked());
}

// Lets the user edit a copy of the print settings, which replaces InvSettings on OK alone. The
// remark sets are handed over as pointers to the res card's own datasets, not as copies.
void TfmInvoice::EditInvoiceSettings()
{
    TfmInvoiceSettings settings(m_context.PrintSources, this);
    settings.InvSettings = InvSettings;
    settings.ShowMultiCurrency = ResTrackForeignCurr;
    settings.Remarks = {&m_rescard.cdsBranchRemarks(), &m_rescard.cdsAgentRemarks(), &m_rescard.cdsVendorRemarks(),
                        &m_rescard.cdsClientRemarks()};
    try {
        // Preparing reads data and can raise; the message is then shown and the dialog does not
        // open.
        settings.PrepareViewSettings(false);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    if (settings.exec() != QDialog::Accepted)
        return;
    InvSettings = settings.InvSettings;
    // Puts the remarks chosen in the dialog into the box in place of its present text.
    mInvoiceRem->setPlainText(InvSettings.FRemarks.join(u'\n'));
}

// Opens the agent dialog for the current line, starting from the agent, rate and amount in the
// editors. It does nothing without a current line or an agent list, or when CheckAgent refuses
// what is entered. Afterwards the line and the caption are refreshed from the agent rows.
void TfmInvoice::MoreAgents()
{
    const int row = currentRow();
    if (row < 0 || !m_context.Agents || !m_agents->CheckAgent())
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    {
        // The inner block ends the dialog's life before the rows are read back below.
        TfmInvoiceAgent agents(*m_selectInv, m_context.Agents, this);
        agents.FBookingNo = lineNo;
        agents.FAgentNo = line.AgentNo > 0 ? line.AgentNo : 0;
        // The rate passes through the currency reader too, so 12.5 is handed over as 1250
        // hundredths.
        agents.FAgentRate = centsIn(eAgentRate);
        agents.FAgentAmt = Currency::fromCents(centsIn(eAgentAmt));
        agents.FAgentType = line.AgentStatus;
        agents.FAgentName = line.AgentName;
        // A missing travel type is passed as -1, whereas a missing agent above is passed as 0.
        agents.FTravelTypeNo = line.TravelTypeNo > 0 ? line.TravelTypeNo : -1;
        agents.FCommAmt = m_agents->agentCommissionBase();
        agents.DisableViewAgtCommRateAmtInv = m_context.DisableViewAgtCommRateAmtInv;
        agents.ShowForLine();
    }
    // The line shows its first agent row, whatever the dialog's answer.
    m_isShowing = true;
    m_agentChange = false;
    const int count = m_agents->CountLineAgents(lineNo);
    if (count > 0) {
        m_agents->firstAgentIntoLine(line, lineNo);
        m_agents->showAgent(line.AgentNo, line.AgentName, line.AgentAmount, line.AgentRate, line.AgentStatus);
    } else {
        m_agents->showAgent(0, QString(), Currency(), 0, QString());
        line.ClearAgent(0);
    }
    btnMoreAgents->setText(MoreAgentsCaption(count));
    m_agentChange = true;
    m_isShowing = false;
    m_lines->LineChanged(row);
}

// Offers the ARC caption alone for a line with IssuedThroughARC set, and the other two choices for
// the rest, including a row out of range. Clearing the list also drops the current choice, so the
// caller has to select the line's entry again.
void TfmInvoice::FillSubmitToItems(int row)
{
    cbSubmitTo->clear();
    if (row >= 0 && row < m_lines->rowCount() && m_lines->Line(row).IssuedThroughARC)
        cbSubmitTo->addItem(m_context.ArcCaption);
    else
        cbSubmitTo->addItems({InvoiceSubmitTo::VaviRezezText(), InvoiceSubmitTo::SupplierText()});
}

// Applies the submit-to the user picked for the current line. Booking payments that stand in the
// way are settled first, while the line is still unchanged, so that a refusal can simply put the
// box back.
void TfmInvoice::SubmitToChosen(const QString &text)
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    if (text == vaviRezez) {
        // Refund amounts are negative and are turned round so that they compare with what was
        // paid. Paying 200 of 580 is partial; paying nothing, or exactly 580, is not.
        const Currency paid = m_selectPay->CalculateTPaymtTotal(lineNo);
        const Currency lineTotal = rbRefund->isChecked() ? -(line.RefundBase + line.RefundTax)
                                                         : line.SaleBase + line.SaleTax;
        const bool partial = paid > Currency() && paid != lineTotal;
        if (m_selectPay->HasNonCCPayment(lineNo) || partial) {
            if (MessagePresenter::instance().askYesNoCancel(
                    this, tr("Non credit card or partial payments exists for this booking.  Delete Booking Payments "
                             "to change Submit To VaviRezez?"))
                != QMessageBox::Yes) {
                // Any answer but Yes ends here. The box returns to the line's own submit-to, and
                // since setCurrentIndex does not emit `activated`, this method is not entered
                // again.
                cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(line.SubmitTo));
                return;
            }
            m_selectPay->DeleteTPaymt(lineNo);
            line.FollowsInvoicePayment = false;
            m_amounts->setBookingPaymentCaption(Currency());
        }
    }
    // The calls below all take the line, so its new submit-to and tick have to be set first.
    // Choosing a submit-to also ticks the line, and the totals at the end may move it from one
    // group to the other.
    line.SubmitTo = text;
    line.Selected = true;
    m_payments->applyInvoicePayment(line, lineNo);
    // "Show as Paid" belongs to commission tracking; an unset one comes from the travel type.
    m_agents->refreshShowAsPaid(line);
    m_payments->refreshPaymentState(line, lineNo);
    m_payments->DefaultVendorDueDate(line, lineNo);
    m_payments->ShowVendorDueDate(row);
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

// The focus goes to the issue date, or to the remarks when the date is locked, because a disabled
// field cannot take it.
void TfmInvoice::showEvent(QShowEvent *event)
{
    TfmRecordBase::showEvent(event);
    eBranch->setText(QString::number(BranchNo));
    dtIssueDate->setEnabled(!m_context.IssueDateLocked);
    if (m_context.IssueDateLocked)
        mInvoiceRem->setFocus();
    else
        dtIssueDate->setFocus();
}

// Watches three places: keys in the grid, keys in the card number field and presses on the grid's
// viewport. Answering true swallows the event; whatever is not handled goes on to the base class.
bool TfmInvoice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gReservation && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex current = gReservation->currentIndex();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()
            && current.column() == InvoiceBookingModel::Select) {
            // Swallowing the key also keeps Enter from reaching the dialog, where it could press a
            // default button.
            ToggleLineSelection(current.row());
            return true;
        }
    } else if (watched == cbCCNumber->lineEdit() && event->type() == QEvent::KeyPress
               && IsMaskedCardNumber(cbCCNumber->currentText())) {
        // A masked card number cannot be edited, only cleared and typed again.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Tab and Backtab pass through, so the user can leave the field without being asked.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return TfmRecordBase::eventFilter(watched, event);
        if (MessagePresenter::instance().askOkCancel(
                this, tr("Modifications to the credit card number and/or expiration date should be done at the "
                         "profile level. ")
                          + u'\n' + tr("Select OK to clear the payment field and re-enter the full credit card number."))) {
            // Clearing in code does not emit textEdited, so the line's payments have to be
            // refreshed by hand. The key that led here is swallowed whatever the answer; on Cancel
            // the masked number stays.
            cbCCNumber->clearEditText();
            m_payments->RefreshLinePayments();
        }
        return true;
    } else if (watched == gReservation->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_clickedBox = false;
        const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = gReservation->indexAt(point);
        // A press elsewhere in the select cell falls through to the table, which then just makes
        // the row current.
        if (index.isValid() && index.column() == InvoiceBookingModel::Select
            && SelectBoxCell::Hits(gReservation->visualRect(index), point)) {
            m_clickedBox = true;
            // Because the press is swallowed, the table neither moves its current cell nor reports
            // a click, so both effects are produced here. The line is shown after the toggle so
            // that the editors reflect the payment it may just have taken.
            gReservation->setCurrentIndex(index);
            ToggleLineSelection(index.row());
            ShowBookingLine(index.row());
            return true;
        }
    }
    return TfmRecordBase::eventFilter(watched, event);
}
