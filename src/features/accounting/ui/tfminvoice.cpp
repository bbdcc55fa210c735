#include "features/accounting/ui/tfminvoice.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/selectboxcell.h"
#include "features/accounting/ui/tfminvoiceagent.h"
#include "features/accounting/ui/tfminvoicesettings.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/tkscache.h"
#include "util/commonstrings.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/amountrounding.h"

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

namespace {

const QString VaviRezez = QStringLiteral("VaviRezez");

QString shown(Currency value)
{
    return FormatCents(value.toCents());
}

} // namespace

InvoiceFormContext InvoiceFormContext::FromCache(TKSCache &cache)
{
    InvoiceFormContext context;
    context.UsEdition = GlobalConstsCountryEdition == TCountryCodeType::Ver_US;
    context.CanadaEdition = GlobalConstsCountryEdition == TCountryCodeType::Ver_Canada;
    TdmVelorSettingsClient &settings = cache.dmVelorSettings();
    context.IssueDateLocked = settings.GetVelorSettingsValue(2037, QStringLiteral("N")).trimmed().toUpper() == u"Y";
    bool isNumber = false;
    const qint64 branch = settings.GetVelorSettingsValue(2044, QStringLiteral("-1")).trimmed().toLongLong(&isNumber);
    context.SaveAllInvoicesToBranch = isNumber ? branch : -1;
    TLoginSecurity &login = cache.MyLogin();
    context.DisableRefundInvResCard = login.DisableRefundInvResCard();
    context.DisableViewAgtCommRateAmtInv = login.DisableViewAgtCommRateAmtInv();
    context.PrintSources = PrintSettingsSources::FromCache(cache);
    context.Agents = &cache.dmSelectProfile();
    return context;
}

TfmInvoice::TfmInvoice(TdmRescardClient &rescard, TDMAppServerClient *manager, InvoiceFormContext context,
                       QWidget *parent)
    : TfmRecordBase(parent)
    , m_rescard(rescard)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("fmInvoice"));
    setWindowTitle(tr("Invoice"));
    m_selectInv = CreateClientDM<TdmSelectInvoiceClient>(manager);
    m_selectInv->DisableViewAgtCommRateAmtInv = m_context.DisableViewAgtCommRateAmtInv;
    m_selectInv->CreateInvoiceAgentDataset();
    m_selectPay = CreateClientDM<TdmSelectPaymentClient>(manager);
    m_selectPay->BuildTPaymtDataset();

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
    gReservation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gReservation->verticalHeader()->hide();
    gReservation->verticalHeader()->setDefaultSectionSize(20);
    gReservation->setItemDelegateForColumn(InvoiceBookingModel::Select, new SelectBoxDelegate(gReservation));
    for (int column = 0; column < InvoiceBookingModel::ColumnCount; ++column)
        gReservation->setColumnWidth(column, InvoiceBookingModel::ColumnWidth(column));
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
    cbSubmitTo->addItems({m_context.ArcCaption, VaviRezez, tr("Supplier")});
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
    eConvRate = edit("eConvRate");

    btnGenerate = new QPushButton(tr("Generate Invoice"), this);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    btnPreview = new QPushButton(tr("Preview Invoice"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnSettings = new QPushButton(tr("Settings"), this);
    btnSettings->setObjectName(QStringLiteral("btnSettings"));
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Writing the invoice, its document and its payments are not offered by this window yet.
    for (QPushButton *later : {btnGenerate, btnPreview, btnBookingPayment})
        later->setEnabled(false);
    btnMoreAgents->setEnabled(false);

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
    const char *const amountCaptions[] = {"Base", "", "Commission", "", "Total"};
    for (int c = 0; c < 5; ++c)
        if (c != 1 && c != 3)
            amounts->addWidget(new QLabel(tr(amountCaptions[c]), this), 0, c + 1);
    amounts->addWidget(lTax1, 0, 2);
    amounts->addWidget(lGST, 0, 4);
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
    layout->addLayout(buttons);
    resize(900, 640);

    for (QLineEdit *gst : {eSaleGST, eNonInvGST, eResGST})
        gst->setVisible(!m_context.UsEdition);
    if (m_context.UsEdition) {
        eRefundGST->setVisible(false);
        eInvToDateGST->setVisible(false);
    }
    lGST->setVisible(!m_context.UsEdition);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSettings, &QPushButton::clicked, this, &TfmInvoice::EditInvoiceSettings);
    connect(btnMoreAgents, &QPushButton::clicked, this, &TfmInvoice::MoreAgents);
    connect(cbSubmitTo, &QComboBox::activated, this, [this] { SubmitToChosen(cbSubmitTo->currentText()); });
    connect(cbIncludeRefunds, &QCheckBox::toggled, this, [this] { includeRefundsChanged(); });
    connect(gReservation, &QTableView::clicked, this, [this](const QModelIndex &index) {
        try {
            ShowBookingLine(index.row());
        } catch (const std::exception &) {
            // The editors keep what they showed; the line is unchanged.
        }
    });
    connect(gReservation, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == InvoiceBookingModel::Select)
            ToggleLineSelection(index.row());
    });
}

TfmInvoice::~TfmInvoice() = default;

void TfmInvoice::PrepareNewRecord()
{
    TfmRecordBase::PrepareNewRecord();
    DataSet &header = m_rescard.GetMainQueryDataset();
    eLocatorNo->setText(header.fieldByName(QStringLiteral("TRIPLOCATOR")).asString().left(6).toUpper());
    eGroupNo->setText(header.fieldByName(QStringLiteral("GROUPNAME")).asString());
    FAgentNo = header.fieldByName(QStringLiteral("CREATEAGENT_LINKNO")).asLargeInt();
    dtIssueDate->setDate(QDate::currentDate());
    cbIncludeRefunds->setEnabled(!m_context.DisableRefundInvResCard);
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
    VoucherBal = m_selectInv->GetProfileVouchers(ProfileNo);
    const bool vouchers = VoucherBal > Currency();
    lVoucherBalance->setText(vouchers ? shown(VoucherBal) : QString());
    lVoucherBalanceCaption->setVisible(vouchers);
    lVoucherBalance->setVisible(vouchers);
}

bool TfmInvoice::LoadBookingLines()
{
    m_loading = true;
    m_selectInv->CreateInvoiceAgentDataset();
    m_selectPay->DeleteAllTPaymtRec();
    InvoiceLineOptions options;
    options.IncludeRefunds = cbIncludeRefunds->isChecked();
    options.ResTrackForeignCurr = ResTrackForeignCurr;
    options.UsEdition = m_context.UsEdition;
    options.ArcCaption = m_context.ArcCaption;
    options.AgencyCurrency = m_context.AgencyCurrency;
    InvoiceLineLoader loader(m_rescard.cdsResvtn(), m_rescard.cdsResvtnPass(), m_rescard.cdsResvtnProv(),
                             *m_selectInv, options);
    m_lines->SetLines(loader.LoadBookingLines());
    m_loading = false;
    if (m_lines->rowCount() > 0) {
        gReservation->setCurrentIndex(m_lines->index(0, InvoiceBookingModel::Select));
        ShowBookingLine(0);
    }
    UpdateInvoiceTotals();
    return m_lines->rowCount() > 0;
}

void TfmInvoice::includeRefundsChanged()
{
    if (m_loading)
        return;
    for (QWidget *w : m_refundBox)
        w->setVisible(cbIncludeRefunds->isChecked());
    // Sale and refund choices start over with the lines.
    rbSale->setAutoExclusive(false);
    rbSale->setChecked(false);
    rbRefund->setChecked(false);
    rbSale->setAutoExclusive(true);
    if (!LoadBookingLines()) {
        MessagePresenter::instance().showError(this, tr("Res Card Balance is zero. No amount to invoice."));
        btnGenerate->setEnabled(false);
        btnPreview->setEnabled(false);
    }
}

QString TfmInvoice::submitToText(const InvoiceBookingLine &line) const
{
    return line.SubmitTo;
}

void TfmInvoice::ShowBookingLine(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    m_isShowing = true;
    InvoiceBookingLine &line = m_lines->Line(row);
    rbSale->setAutoExclusive(false);
    rbSale->setChecked(!line.BookingKind.isEmpty() && line.BookingKind != QLatin1String("Y"));
    rbRefund->setChecked(line.BookingKind == QLatin1String("Y"));
    rbSale->setAutoExclusive(true);

    const bool gst = !m_context.UsEdition;
    auto fill = [gst](std::array<QLineEdit *, 5> edits, Currency base, Currency tax, Currency comm, Currency vat) {
        edits[0]->setText(shown(base));
        edits[1]->setText(shown(tax));
        edits[2]->setText(shown(comm));
        edits[3]->setText(shown(vat));
        edits[4]->setText(shown(base + tax + (gst ? vat : Currency())));
    };
    fill({eSaleBase, eSaleTax, eSaleComm, eSaleGST, eSaleTotal}, line.SaleBase, line.SaleTax, line.SaleComm,
         line.SaleGST);
    fill({eNonInvBase, eNonInvTax, eNonInvComm, eNonInvGST, eNonInvTotal}, line.NonInvBase, line.NonInvTax,
         line.NonInvComm, line.ResGST - line.InvToDateGST);
    fill({eResBase, eResTax, eResComm, eResGST, eResTotal}, line.ResBase, line.ResTax, line.ResComm, line.ResGST);
    if (cbIncludeRefunds->isChecked()) {
        fill({eRefundBase, eRefundTax, eRefundComm, eRefundGST, eRefundTotal}, -line.RefundBase, -line.RefundTax,
             -line.RefundComm, -line.RefundGST);
        fill({eInvToDateBase, eInvToDateTax, eInvToDateComm, eInvToDateGST, eInvToDateTotal}, line.InvToDateBase,
             line.InvToDateTax, line.InvToDateComm, line.InvToDateGST);
    }

    cbTravelType->setCurrentIndex(cbTravelType->findText(line.TravelTypeName));
    FillSubmitToItems(row);
    cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(submitToText(line)));

    const bool vaviRezez = line.SubmitTo == VaviRezez;
    cbShowAsPaidSale->setVisible(vaviRezez);
    cbShowAsPaidRefund->setVisible(vaviRezez && cbIncludeRefunds->isChecked());
    if (line.ShowAsPaid == QLatin1String("N")) {
        cbShowAsPaidSale->setChecked(false);
        cbShowAsPaidRefund->setChecked(false);
    } else if (line.ShowAsPaid == QLatin1String("Y")) {
        cbShowAsPaidSale->setChecked(line.BookingKind != QLatin1String("Y"));
        cbShowAsPaidRefund->setChecked(line.BookingKind != QLatin1String("N"));
    }
    lResTotalCaption->setText(line.IssuedThroughARC ? tr("Ticket Total") : tr("Reservation Total"));

    // The agent rows kept for this line, and whether the line carries an agent of its own.
    DataSet &agents = m_selectInv->cdsTAgents();
    int rowsOfLine = 0;
    for (agents.first(); !agents.eof(); agents.next())
        if (agents.fieldByName(QStringLiteral("AGENTBKGNO")).asLargeInt() == row + 1)
            ++rowsOfLine;
    const bool ownAgent = line.AgentNo > 0;
    if (rowsOfLine > 0 || ownAgent)
        btnMoreAgents->setText(tr("More Agents") + QStringLiteral(" [%1]").arg(rowsOfLine > 0 ? rowsOfLine : 1));
    else
        btnMoreAgents->setText(tr("More Agents"));

    btnMoreAgents->setEnabled(m_context.Agents != nullptr);

    const bool foreign = line.ForeignCurrency;
    eResCurr->setVisible(foreign);
    lRate->setVisible(foreign);
    eConvRate->setVisible(foreign);
    if (foreign) {
        eResCurr->setText(line.VendorCurrency);
        eConvRate->setText(QString::number(double(line.ConvRate) / 10000.0, 'f', 4));
    }
    m_isShowing = false;
}

void TfmInvoice::UpdateInvoiceTotals()
{
    Currency invBase, invTax, invComm, ctBase, ctTax, ctComm;
    LocalCurrTotalFare = Currency();
    for (const InvoiceBookingLine &line : m_lines->Lines()) {
        if (!line.Selected)
            continue;
        const Currency base = line.SaleBase + line.RefundBase;
        const Currency tax = line.SaleTax + line.RefundTax;
        const Currency comm = line.SaleComm + line.RefundComm;
        if (line.SubmitTo == VaviRezez) {
            ctBase += base;
            ctTax += tax;
            ctComm += comm;
        } else if (line.SubmitTo == m_context.ArcCaption || line.SubmitTo == QLatin1String("Supplier")) {
            invBase += base;
            invTax += tax;
            invComm += comm;
            // Foreign amounts count in the agency's currency: the rate is in ten-thousandths.
            const qint64 factor = line.ForeignCurrency ? line.ConvRate : 10000;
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
    InvoiceTotals = invBase + invTax + ctBase + ctTax;
}

void TfmInvoice::ToggleLineSelection(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    line.Selected = !line.Selected;
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

void TfmInvoice::SetShowAsPaid(bool value)
{
    cbShowAsPaidSale->setChecked(value);
    cbShowAsPaidRefund->setChecked(value);
    cbShowAsPaidSale->setVisible(value);
    cbShowAsPaidRefund->setVisible(value && cbIncludeRefunds->isChecked());
}

void TfmInvoice::EditInvoiceSettings()
{
    TfmInvoiceSettings settings(m_context.PrintSources, this);
    settings.InvSettings = InvSettings;
    settings.ShowMultiCurrency = ResTrackForeignCurr;
    settings.Remarks = {&m_rescard.cdsBranchRemarks(), &m_rescard.cdsAgentRemarks(), &m_rescard.cdsVendorRemarks(),
                        &m_rescard.cdsClientRemarks()};
    try {
        settings.PrepareViewSettings(false);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    if (settings.exec() != QDialog::Accepted)
        return;
    InvSettings = settings.InvSettings;
    mInvoiceRem->setPlainText(InvSettings.FRemarks.join(u'\n'));
}

void TfmInvoice::MoreAgents()
{
    const int row = gReservation->currentIndex().row();
    if (row < 0 || row >= m_lines->rowCount() || !m_context.Agents)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    {
        TfmInvoiceAgent agents(*m_selectInv, m_context.Agents, this);
        agents.FBookingNo = lineNo;
        agents.FAgentNo = line.AgentNo > 0 ? line.AgentNo : 0;
        agents.FAgentRate = line.AgentRate;
        agents.FAgentAmt = line.AgentAmount;
        agents.FAgentType = line.AgentStatus;
        agents.FAgentName = line.AgentName;
        agents.FTravelTypeNo = line.TravelTypeNo > 0 ? line.TravelTypeNo : -1;
        agents.FCommAmt = (rbRefund->isChecked() ? line.RefundComm : line.SaleComm).toCents();
        agents.DisableViewAgtCommRateAmtInv = m_context.DisableViewAgtCommRateAmtInv;
        agents.ShowForLine();
    }
    // The line shows its first agent row, whatever the dialog's answer.
    DataSet &rows = m_selectInv->cdsTAgents();
    int count = 0;
    bool first = true;
    line.AgentNo = 0;
    line.AgentStatus.clear();
    line.AgentRate = 0;
    line.AgentAmount = Currency();
    line.AgentName.clear();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(QStringLiteral("AGENTBKGNO")).asLargeInt() != lineNo)
            continue;
        ++count;
        if (!first)
            continue;
        first = false;
        line.AgentNo = rows.fieldByName(QStringLiteral("AGENT_LINKNO")).asLargeInt();
        line.AgentStatus = rows.fieldByName(QStringLiteral("AGENTSTATUS_LINKCODE")).asString();
        line.AgentRate = rows.fieldByName(QStringLiteral("RATE")).asLargeInt();
        line.AgentAmount = rows.fieldByName(QStringLiteral("AMOUNT")).asAmount();
        line.AgentName = rows.fieldByName(QStringLiteral("AGENTNAME")).asString();
    }
    btnMoreAgents->setText(count > 0 ? tr("More Agents") + QStringLiteral(" [%1]").arg(count) : tr("More Agents"));
    m_lines->LineChanged(row);
}

void TfmInvoice::FillSubmitToItems(int row)
{
    cbSubmitTo->clear();
    if (row >= 0 && row < m_lines->rowCount() && m_lines->Line(row).IssuedThroughARC)
        cbSubmitTo->addItem(m_context.ArcCaption);
    else
        cbSubmitTo->addItems({VaviRezez, tr("Supplier")});
}

void TfmInvoice::SubmitToChosen(const QString &text)
{
    const int row = gReservation->currentIndex().row();
    if (m_isShowing || row < 0 || row >= m_lines->rowCount())
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    if (text == VaviRezez) {
        const Currency paid = m_selectPay->CalculateTPaymtTotal(lineNo);
        const Currency lineTotal = rbRefund->isChecked() ? -(line.RefundBase + line.RefundTax)
                                                         : line.SaleBase + line.SaleTax;
        const bool partial = paid > Currency() && paid != lineTotal;
        if (m_selectPay->HasNonCCPayment(lineNo) || partial) {
            if (MessagePresenter::instance().askYesNoCancel(
                    this, tr("Non credit card or partial payments exists for this booking.  Delete Booking Payments "
                             "to change Submit To VaviRezez?"))
                != QMessageBox::Yes) {
                cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(line.SubmitTo));
                return;
            }
            m_selectPay->DeleteTPaymt(lineNo);
            line.FollowsInvoicePayment = false;
        }
    }
    line.SubmitTo = text;
    line.Selected = true;
    if (text != VaviRezez) {
        SetShowAsPaid(false);
        line.ShowAsPaid.clear();
    } else {
        cbShowAsPaidSale->setVisible(true);
        cbShowAsPaidRefund->setVisible(cbIncludeRefunds->isChecked());
        if (!line.ShowAsPaid.isEmpty()) {
            cbShowAsPaidSale->setChecked(line.ShowAsPaid == QLatin1String("Y"));
            cbShowAsPaidRefund->setChecked(line.ShowAsPaid == QLatin1String("Y"));
        }
    }
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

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

bool TfmInvoice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gReservation && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex current = gReservation->currentIndex();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()
            && current.column() == InvoiceBookingModel::Select) {
            ToggleLineSelection(current.row());
            return true;
        }
    } else if (watched == gReservation->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_clickedBox = false;
        const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = gReservation->indexAt(point);
        if (index.isValid() && index.column() == InvoiceBookingModel::Select
            && SelectBoxCell::Hits(gReservation->visualRect(index), point)) {
            m_clickedBox = true;
            gReservation->setCurrentIndex(index);
            ToggleLineSelection(index.row());
            ShowBookingLine(index.row());
            return true;
        }
    }
    return TfmRecordBase::eventFilter(watched, event);
}
