/*
 * Shows a res card's invoices in a list, with a button strip above it and totals per currency
 * below, and runs the print, format, void and merge commands. The tab holds no invoice rows
 * itself: GetDataSet borrows the host window's list, and the host is reached by casting
 * OwnerForm() to two interfaces, either of which can come back null. Selection changes pass
 * through selectionActions, which decides what is enabled, while commands on a saved invoice start
 * from selectedInvoice, which brings the list to the chosen record first. Print settings and the
 * invoice module are made on first use and then kept.
 */
#include "features/accounting/ui/tfrresinvoice.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/rescards/client/rescardpnrservices.h"
#include "features/rescards/client/rescardinvoiceopener.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"
#include "util/lookupstring.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct InvoiceColumn
{
    const char *caption;
    const char *field;
    int width;
};

// Table order is the column order on screen. Captions are only marked for translation here and are
// translated by tr() in the constructor, so the context must stay "TfrResInvoice" for the lookup
// to match. GetFieldText picks its special columns by these field names, so renaming one here
// without changing it there drops that column to the base class text.
constexpr InvoiceColumn InvoiceColumns[] = {
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Issue Date"), "ISSUEDATE", 208},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Invoice #"), "INVOICENUMBER", 64},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Invoice Type"), "INVOICETYPE_LINKCODE", 124},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Total"), "KSTOTALAMT", 72},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Commission"), "KSTOTALCOMM", 72},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Client Pay Status"), "PAYSTATUS_LINKCODE", 124},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Branch"), "BRANCH_LINKNO", 64},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Remarks"), "REMARKS", 200},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Agent"), "IANAME", 150},
    {QT_TRANSLATE_NOOP("TfrResInvoice", "Rec #"), "INVOICENO", 64},
};

// Reads from the list's current record. A column the data set lacks gives empty text, so callers
// can compare codes without checking for the field first.
QString invoiceText(const DataSet &rows, const char *column)
{
    const Field *field = rows.findField(QLatin1String(column));
    return field ? field->asString() : QString();
}

// A missing or null amount shows as blank, which keeps it distinct from a real zero amount.
QString invoiceMoney(const Field *field)
{
    return !field || field->isNull() ? QString() : FormatCents(field->asAmount().toCents());
}

} // namespace

TfrResInvoice::TfrResInvoice(QWidget *parent)
    : TfrListView(parent)
{
    setObjectName(QStringLiteral("frResInvoice"));
    // Matches CanAdd, CanModify and CanDelete, which all return false for this tab.
    for (QAction *action : {miAdd, miModify, miDelete})
        action->setVisible(false);
    for (const InvoiceColumn &column : InvoiceColumns)
        listview->DefinedColumns().Add(tr(column.caption), QString::fromLatin1(column.field)).Width = column.width;

    bInvFormat = new QPushButton(tr("Invoice Format"), this);
    bInvFormat->setObjectName(QStringLiteral("bInvFormat"));
    bMergeToPNR = new QPushButton(tr("Merge to PNR"), this);
    bMergeToPNR->setObjectName(QStringLiteral("bMergeToPNR"));
    // The three buttons that act on an invoice start disabled because nothing is selected yet;
    // selectionActions enables them later.
    bMergeToPNR->setEnabled(false);
    btnPrintInvoice = new QPushButton(tr("Re-print Invoice"), this);
    btnPrintInvoice->setObjectName(QStringLiteral("btnPrintInvoice"));
    bVoidInv = new QPushButton(tr("Void Invoice"), this);
    bVoidInv->setObjectName(QStringLiteral("bVoidInv"));
    btnPrintInvoice->setEnabled(false);
    bVoidInv->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {bInvFormat, bMergeToPNR, btnPrintInvoice, bVoidInv})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(tr("Totals"), this), 0, 0, Qt::AlignRight);
    // Column 0 holds the "Totals" caption and, below it, the currency codes, so the four amount
    // captions take columns 1 to 4. Their order must match the order of cells[] below, or amounts
    // appear under the wrong heading.
    int column = 1;
    for (const char *caption : {QT_TR_NOOP("Invoice"), QT_TR_NOOP("Paid Invoice"), QT_TR_NOOP("Comm Track Invoice"),
                                QT_TR_NOOP("Open Invoice")})
        totals->addWidget(new QLabel(tr(caption), this), 0, column++, Qt::AlignRight);
    for (int row = 0; row < 2; ++row) {
        auto label = [&](const char *name, Qt::Alignment alignment) {
            auto *l = new QLabel(this);
            // Names count from 1 while the arrays count from 0: lbInvoice[0] is named "lbInvoice1"
            // and lbInvoice[1] is "lbInvoice2".
            l->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(row + 1));
            l->setAlignment(alignment | Qt::AlignVCenter);
            return l;
        };
        lCurrCode[row] = label("lCurrCode", Qt::AlignRight);
        lbInvoice[row] = label("lbInvoice", Qt::AlignRight);
        lbPaidInvoice[row] = label("lbPaidInvoice", Qt::AlignRight);
        lbCommTrackInvoice[row] = label("lbCommTrackInvoice", Qt::AlignRight);
        lbOpenInvoice[row] = label("lbOpenInvoice", Qt::AlignRight);
        QLabel *cells[] = {lCurrCode[row], lbInvoice[row], lbPaidInvoice[row], lbCommTrackInvoice[row],
                           lbOpenInvoice[row]};
        for (int c = 0; c < 5; ++c) {
            totals->addWidget(cells[c], row + 1, c);
            // The second currency row stays hidden until CalculateTabTotals finds more than one
            // totals record.
            cells[c]->setVisible(row == 0);
        }
    }
    bMoreCurr = new QToolButton(this);
    bMoreCurr->setObjectName(QStringLiteral("bMoreCurr"));
    bMoreCurr->setText(QStringLiteral("..."));
    bMoreCurr->setVisible(false);
    totals->addWidget(bMoreCurr, 2, 5);
    totals->setColumnStretch(6, 1);
    // The strips can only be placed when the base list view uses a box layout: index 0 puts the
    // buttons above the list, and the totals are appended below it.
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) {
        main->insertLayout(0, buttons);
        main->addLayout(totals);
    }

    connect(btnPrintInvoice, &QPushButton::clicked, this, &TfrResInvoice::btnPrintInvoiceClick);
    connect(bInvFormat, &QPushButton::clicked, this, &TfrResInvoice::bInvFormatClick);
    connect(bVoidInv, &QPushButton::clicked, this, &TfrResInvoice::bVoidInvClick);
    connect(bMergeToPNR, &QPushButton::clicked, this, &TfrResInvoice::bMergeToPNRClick);
    connect(bMoreCurr, &QToolButton::clicked, this, &TfrResInvoice::bMoreCurrClick);
}

// Defined here rather than in the header because the unique_ptr members point to types that are
// only declared there, and deleting them needs the complete types.
TfrResInvoice::~TfrResInvoice() = default;

// The sender itself is taken as owner when it implements RescardFormView, even if it is a frame
// and not a top-level window. Otherwise the base class decides. RescardForm and
// RescardInvoicesForm depend on this choice, since they cast whatever OwnerForm() returns.
QWidget *TfrResInvoice::GetOwnerForm(QWidget *sender)
{
    if (dynamic_cast<RescardFormView *>(sender))
        return sender;
    return TfrListView::GetOwnerForm(sender);
}

RescardFormView *TfrResInvoice::RescardForm() const
{
    return dynamic_cast<RescardFormView *>(OwnerForm());
}

RescardInvoicesView *TfrResInvoice::RescardInvoicesForm() const
{
    return dynamic_cast<RescardInvoicesView *>(OwnerForm());
}

// The module belongs to the host and is fetched again on each call, so the pointer is not kept in
// the tab.
TdmRescardClient *TfrResInvoice::ResData() const
{
    RescardFormView *form = RescardForm();
    return form ? form->ShownRescard().rescard : nullptr;
}

void TfrResInvoice::RefreshTab()
{
    LoadFrameFromData();
    CalculateTabTotals();
}

// The base class runs first, since the totals and the sort work on the owner and list it prepares.
// The format button depends only on an opener being installed, not on a selection, so it is
// settled once here.
void TfrResInvoice::DoOnCreateFrame(QWidget *sender)
{
    TfrListView::DoOnCreateFrame(sender);
    CalculateTabTotals();
    ApplyDefaultSort();
    bInvFormat->setEnabled(RescardInvoiceOpener::Instance() != nullptr);
}

DataSet *TfrResInvoice::GetDataSet()
{
    RescardInvoicesView *invoices = RescardInvoicesForm();
    return invoices ? invoices->InvoiceList() : nullptr;
}

void TfrResInvoice::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = GetDataSet();
    // Without an active list, or with an index outside the shown columns, there is no field name
    // to look up, so the base class handles the text.
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrListView::GetFieldText(columnIndex, text);
        return;
    }
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    if (name == u"INVOICETYPE_LINKCODE") {
        const QString code = invoiceText(*rows, "INVOICETYPE_LINKCODE").trimmed();
        // The stored code is trimmed before comparing, so a padded "S " still reads as Sale. A
        // code outside this list shows as blank rather than as the raw letter.
        text = code == u"A"   ? tr("Adjustment")
            : code == u"O"    ? tr("Spoiled")
            : code == u"R"    ? tr("Refund")
            : code == u"S"    ? tr("Sale")
            : code == u"V"    ? tr("Voucher")
                              : QString();
    } else if (name == u"KSTOTALAMT" || name == u"KSTOTALCOMM") {
        text = invoiceMoney(rows->findField(name));
    } else if (name == u"PAYSTATUS_LINKCODE") {
        const QString code = invoiceText(*rows, "PAYSTATUS_LINKCODE").trimmed();
        text = code == u"C"   ? tr("Closed")
            : code == u"O"    ? LookupString(QStringLiteral("TEXT_OPEN"), tr("Open"))
            : code == u"V"    ? tr("Voided")
            : code == u"N"    ? tr("N/A")
                              : QString();
    } else if (name == u"IANAME") {
        text = invoiceText(*rows, "IANAME");
        // The agent column falls back to OANAME when IANAME is empty or absent.
        if (text.isEmpty())
            text = invoiceText(*rows, "OANAME");
    } else {
        TfrListView::GetFieldText(columnIndex, text);
    }
}

void TfrResInvoice::ItemSelected(int row, bool selected)
{
    TfrListView::ItemSelected(row, selected);
    selectionActions();
}

// Works out all three states afresh from the selection, the host and the installed services, so it
// can be called at any time to restore the buttons. Void also needs a tab that is not read-only,
// and a login that does not forbid it; with no login at all, that restriction does not apply.
// Merge is held back while the host reports its passengers as opened and edited.
void TfrResInvoice::selectionActions()
{
    RescardFormView *form = RescardForm();
    RescardInvoicesView *invoices = RescardInvoicesForm();
    const bool chosen = HasSelectedRecord();
    const TLoginSecurity *login = form ? form->ShownRescard().login : nullptr;
    bVoidInv->setEnabled(!ReadOnlyMode() && chosen && !(login && login->DisableVoidInvResCard()));
    btnPrintInvoice->setEnabled(chosen && RescardInvoiceOpener::Instance() != nullptr);
    const RescardPnrServices *pnr = RescardPnrServices::Instance();
    bMergeToPNR->setEnabled(chosen && pnr && pnr->OffersMergeToPnr() && invoices
                            && !invoices->RescardPassengersOpenedAndEdited());
}

void TfrResInvoice::bMergeToPNRClick()
{
    RescardFormView *form = RescardForm();
    RescardInvoicesView *invoices = RescardInvoicesForm();
    RescardPnrServices *services = RescardPnrServices::Instance();
    if (!form || !invoices || !services)
        return;
    QWidget *window = OwnerForm();
    const QString profileType = invoices->RescardProfileType();
    // This case must come before selectedInvoice, which returns null for a new res card. A new
    // card has no saved invoice to name, so 0 is passed as the invoice number.
    if (form->RescardIsNew()) {
        services->MergeToPnr(window, form->ShownRescard().profileNo, profileType, 0);
        return;
    }
    DataSet *row = selectedInvoice();
    // The credit limit question is reached only when there is a row, so a click without a usable
    // selection ends silently.
    if (!row || !invoices->CreditLimitAllowsContinue())
        return;
    services->MergeToPnr(window, form->ShownRescard().profileNo, profileType,
                         row->fieldByName(QStringLiteral("INVOICENO")).asLargeInt());
}

void TfrResInvoice::GetColumnsRegKey(QString &key)
{
    key = QStringLiteral("ResInvoiceGrid");
}

void TfrResInvoice::GetDefaultSortField(QString &fieldName)
{
    fieldName = QStringLiteral("ISSUEDATE");
}

// Refreshes the payment figures in the host's totals data set, then copies up to two currency
// records into the label rows. It returns early, leaving the labels as they are, when the host,
// module or an active totals set is missing.
void TfrResInvoice::CalculateTabTotals()
{
    RescardFormView *form = RescardForm();
    RescardInvoicesView *invoices = RescardInvoicesForm();
    TdmRescardClient *module = ResData();
    if (!form || !invoices || !module)
        return;
    DataSet &totals = module->cdsRescardTot();
    if (!totals.isActive())
        return;
    const RescardFormView::Shown shown = form->ShownRescard();
    // Payments are read only for a saved res card with a connection and a positive number. For any
    // other card the totals already in the data set are shown as they stand.
    if (shown.connection && module->RescardNo() > 0 && !form->RescardIsNew()) {
        try {
            const TKSGlobalSettings *global = shown.globalSettings;
            auto payments = CreateClientDM<TdmSelectPaymentClient>(shown.connection);
            payments->GetRescardPayments(module->RescardNo(), invoices->GetResTrackForeignCurr(),
                                         global ? global->AgencyCurrCode() : QString(), totals);
        } catch (const std::exception &error) {
            // A failed read is reported but does not end the method, so the panel still shows what
            // the totals set holds.
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    }
    const bool twoRows = totals.recordCount() > 1;
    for (QLabel *label : {lCurrCode[1], lbInvoice[1], lbPaidInvoice[1], lbCommTrackInvoice[1], lbOpenInvoice[1]})
        label->setVisible(twoRows);
    bMoreCurr->setVisible(false);
    auto show = [](QLabel *label, const Field &field) {
        // Taken to the nearest whole hundredth.
        label->setText(FormatCents(field.asAmount().roundedToCents().toCents()));
    };
    // With no records only the first row needs resetting, because the second has just been hidden.
    // Amounts become zero and the currency code is cleared.
    if (totals.isEmpty()) {
        lCurrCode[0]->clear();
        for (QLabel *label : {lbInvoice[0], lbPaidInvoice[0], lbCommTrackInvoice[0], lbOpenInvoice[0]})
            label->setText(FormatCents(0));
        return;
    }
    int row = 0;
    for (totals.first(); !totals.eof(); totals.next()) {
        // Only two rows fit. With three currencies the first two fill rows 0 and 1, and the third
        // record brings row to 2, which shows the "..." button and stops the loop. With exactly
        // two the loop ends by itself and the button stays hidden.
        if (row == 2) {
            bMoreCurr->setVisible(true);
            break;
        }
        lCurrCode[row]->setText(totals.fieldByName(QStringLiteral("CURRCODE")).asString());
        show(lbInvoice[row], totals.fieldByName(QStringLiteral("INVLESSCOMMT")));
        show(lbPaidInvoice[row], totals.fieldByName(QStringLiteral("PAIDINV")));
        show(lbCommTrackInvoice[row], totals.fieldByName(QStringLiteral("VAVIREZEZINV")));
        show(lbOpenInvoice[row], totals.fieldByName(QStringLiteral("OPENINV")));
        ++row;
    }
}

// Built once and then reused, so choices made in the format dialog carry over to later prints from
// this tab. Without an invoices host the values from Reset() stand. If reading the defaults
// throws, nothing is stored and the next call tries again.
TResInvSettings &TfrResInvoice::InvSettings()
{
    if (!m_invSettings) {
        RescardInvoicesView *invoices = RescardInvoicesForm();
        auto settings = std::make_unique<TResInvSettings>();
        settings->Reset();
        if (invoices)
            invoices->GetReportDefaults(0, *settings);
        m_invSettings = std::move(settings);
    }
    return *m_invSettings;
}

// Returns the shared list positioned on the selected record, not a copy of the row. Values needed
// after the list may have moved must be read out first, as bVoidInvClick does with the number and
// type.
DataSet *TfrResInvoice::selectedInvoice()
{
    RescardFormView *form = RescardForm();
    DataSet *rows = GetDataSet();
    if (!form || form->RescardIsNew() || !rows || !rows->isActive() || rows->isEmpty() || !HasSelectedRecord())
        return nullptr;
    SyncSelectionToRecord();
    return rows;
}

// Creates the module on first use and m_confirm along with it. Throws instead of returning null,
// so callers must be inside a try block that reports the error.
RescardInvoices &TfrResInvoice::invoiceModule()
{
    if (!m_dmInvoice) {
        RescardFormView *form = RescardForm();
        if (!form)
            throw Exception(tr("The tab is not on a res card."));
        m_dmInvoice = RescardInvoices::Make(form->ShownRescard().connection);
        if (!m_dmInvoice)
            throw Exception(tr("Invoices are not available."));
        m_confirm = std::make_unique<MessagePresenterConfirm>(this);
    }
    return *m_dmInvoice;
}

void TfrResInvoice::btnPrintInvoiceClick()
{
    RescardInvoiceOpener *opener = RescardInvoiceOpener::Instance();
    RescardInvoicesView *invoices = RescardInvoicesForm();
    DataSet *row = selectedInvoice();
    if (!opener || !invoices || !row)
        return;
    // Disabled while printing so that a second click cannot start another print. After success or
    // failure selectionActions sets it from the current selection, rather than simply turning it
    // on.
    btnPrintInvoice->setEnabled(false);
    try {
        opener->PrintInvoice(invoices->InvoiceSource(), row->fieldByName(QStringLiteral("INVOICENO")).asLargeInt(), InvSettings());
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    selectionActions();
}

void TfrResInvoice::bInvFormatClick()
{
    RescardInvoiceOpener *opener = RescardInvoiceOpener::Instance();
    RescardFormView *form = RescardForm();
    RescardInvoicesView *invoices = RescardInvoicesForm();
    if (!opener || !form || !invoices)
        return;
    try {
        TResInvSettings &settings = InvSettings();
        // Set before the copy is taken, so both the kept settings and the edited copy are marked
        // as a reprint; a page such as TfrResInvSettings then hides its all-reservations summary
        // box.
        settings.IsReprint = true;
        const TKSGlobalSettings *global = form->ShownRescard().globalSettings;
        const bool multiCurrency = global && global->ResEnableMultiCurr() && !invoices->GetResTrackForeignCurr();
        // The dialog works on a copy, so cancelling leaves the kept choices untouched.
        TResInvSettings edited = settings;
        if (opener->EditInvoiceSettings(invoices->InvoiceSource(), edited, multiCurrency))
            settings = edited;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfrResInvoice::bVoidInvClick()
{
    RescardFormView *form = RescardForm();
    RescardInvoicesView *invoices = RescardInvoicesForm();
    DataSet *row = selectedInvoice();
    if (!form || !invoices || !row)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    const qint64 invoiceNo = row->fieldByName(QStringLiteral("INVOICENO")).asLargeInt();
    const QString invoiceType = invoiceText(*row, "INVOICETYPE_LINKCODE").trimmed();
    const TKSGlobalSettings *global = form->ShownRescard().globalSettings;
    const QDate closedUntil = global ? global->GlobalJEDate : QDate();
    const Field &issued = row->fieldByName(QStringLiteral("ISSUEDATE"));
    // The closing date itself counts as closed: with a date of 31 March, an invoice issued on 31
    // March is refused and one from 1 April passes. With no valid closing date, or no issue date,
    // the check is skipped. It applies to un-voiding too.
    if (closedUntil.isValid() && !issued.isNull() && issued.asDateTime().date() <= closedUntil) {
        messages.showError(this, tr("Cannot void an Invoice in a closed period"));
        return;
    }
    try {
        if (invoiceText(*row, "PAYSTATUS_LINKCODE").trimmed() != u"V") {
            // A paid invoice is never voided, whether or not the back office shares the database.
            try {
                // m_confirm exists only once invoiceModule() has run. C++17 evaluates the object
                // of a call before its arguments, so the dereference comes after its creation.
                invoiceModule().CheckVoidInvoice(*m_confirm, invoiceNo);
            } catch (const Exception &) {
                messages.showInformation(this, tr("Invoice has been paid. Void payment(s) first."));
                return;
            }
            const QMessageBox::StandardButton answer = messages.askYesNoCancel(this, tr("Track voided invoice?"));
            // Both Yes and No void the invoice and differ only in the value passed on, 1 or 2.
            // Cancelling, or closing the box, leaves it unvoided.
            if (answer != QMessageBox::Yes && answer != QMessageBox::No)
                return;
            invoiceModule().VoidInvoice(*m_confirm, invoiceNo, answer == QMessageBox::Yes ? 1 : 2);
        } else {
            if (!messages.askYesNo(this, tr("Invoice has already been voided. Do you wish to Unvoid?")))
                return;
            invoiceModule().UnvoidInvoice(*m_confirm, invoiceNo, invoiceType);
        }
        TdmRescardClient *module = ResData();
        // Both branches end here, so the host reloads its list after a void or an un-void. An
        // exception or an early return skips the reload.
        invoices->RefreshResInvoices(module ? module->RescardNo() : 0);
    } catch (const std::exception &error) {
        messages.showError(this, messageOf(error));
    }
}

void TfrResInvoice::bMoreCurrClick()
{
    if (RescardInvoicesView *invoices = RescardInvoicesForm())
        invoices->ShowInvoiceTotalsByCurrency();
}
