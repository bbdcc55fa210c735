// The trip statement's payment sections: payments and vouchers applied to the res card's bookings,
// commission-tracking bookings, the unapplied balances and the payment total, the open invoices with
// the amount due now, and the receipts behind the voucher balance.

#include "features/documents/client/documentrows.h"
#include "features/documents/ui/tfmtripstatementrep.h"
#include "features/reports/client/invoicerows.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"

#include "client/tdmbaselocaldatasnap.h"
#include "util/lookupstring.h"

using namespace InvoiceRows;

namespace {

// The columns the statement's queries answer.
constexpr QStringView PayDateColumn = u"PAYMENTDATE";
constexpr QStringView PayMethodColumn = u"PAYMETHOD_LINKNO";
constexpr QStringView CheckOrCardColumn = u"CKCCNO";
constexpr QStringView InvoiceNumberColumn = u"INVOICENUMBER";
constexpr QStringView IssueDateColumn = u"ISSUEDATE";
constexpr QStringView BaseFareColumn = u"CALCBASEFARE";
constexpr QStringView TaxAmountColumn = u"CALCTOTALTAXAMT";
constexpr QStringView TrackedCardColumn = u"VAVIREZEZCCNO";
constexpr QStringView InvoiceAmountColumn = u"INVAMT";
constexpr QStringView PaidAmountColumn = u"PAYAMT";
constexpr QStringView ReceiptAmountColumn = u"AMOUNT";

// Where the amounts of the payment and open-invoice totals stand (inches from the left margin).
constexpr double PayAmountColumn = 5.125;
constexpr double InvoiceAmountColumnStart = 3.875;

// Codes of PAYMETHOD_LINKNO that the row printers handle themselves; other codes get their caption
// from PayMethodText.
constexpr qint64 CheckMethod = 2;
constexpr qint64 MerchantCardMethod = 5;

Currency amountOf(const DataSet &rows, QStringView column)
{
    return Currency::fromCents(DocumentRows::cents(rows, column));
}

/// The summed amount the payments query answers first.
Currency firstAmount(const DataSet &rows)
{
    // Read by position, so the amount must stay the first column of the payments query. A null
    // counts as zero and leaves TPayment unchanged.
    const Field &field = rows.field(0);
    return field.isNull() ? Currency() : Currency::fromCents(field.asAmount().toCents());
}

QString paymentCaption(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

// Puts the caller's font back after the heading, so the column titles and rows that follow keep
// their style. The styles are added to a second copy, since plain is what gets restored.
void boldItalicHeading(ReportCanvas &report, const QString &heading)
{
    const ReportFont plain = report.Font();
    ReportFont boldItalic = plain;
    boldItalic.style |= BoldStyle | ItalicStyle;
    report.SetFont(boldItalic);
    report.PrintLeft(heading, report.LeftMargin);
    report.SetFont(plain);
    report.NewLine();
}

} // namespace

// Creates the data module on the first call and hands out the same one afterwards. The sections
// therefore share its single MainQuery, and one has to be finished before the next is prepared.
TdmRescardReportClient &TfmTripStatementRep::reportModule()
{
    if (!m_reportModule)
        m_reportModule = CreateClientDM<TdmRescardReportClient>(&FdmRes->DMAppServerClient());
    return *m_reportModule;
}

QString TfmTripStatementRep::PayMethodText(qint64 method)
{
    QString caption;
    ResCardFuncs::FormOfPaymentCaption(QString::number(method), caption);
    return caption;
}

// Runs the query prepared last and calls print once per row, with first true for the first row
// only. Section headings hang on that flag, so a query without rows prints nothing. The caller
// must call the matching Prepare method beforehand.
void TfmTripStatementRep::runSection(ReportCanvas &report,
                                     const std::function<void(ReportCanvas &, const DataSet &, bool)> &print)
{
    ServerQuery &query = reportModule().MainQuery();
    // The query is closed however the section ends.
    struct Closer
    {
        ServerQuery &query;
        ~Closer() { query.close(); }
    } closer{query};
    DataSet &rows = reportModule().OpenQuery(query);
    bool first = true;
    for (rows.first(); !rows.eof(); rows.next()) {
        print(report, rows, first);
        first = false;
    }
}

// The order matters: payment and voucher rows build TPayment and WithPayments, tracked bookings
// add to both and fill TVaviRezezPay, and the footer then prints the total. Open invoices come
// last because their due line subtracts TVaviRezezPay.
void TfmTripStatementRep::rsStatementBodyAfter(ReportCanvas &report)
{
    VaviRezezPayType = PayMethodText(3);
    // Totals and flags live in the object, so each run clears them first. Otherwise a second
    // statement would add to the sums of the first, and PayHeadPrint would suppress its heading.
    TPayment = Currency();
    TVaviRezezPay = Currency();
    PayHeadPrint = PayFootPrint = VoucherPayments = false;
    WithPayments = 0;
    OpenInvCount = 0;
    const qint64 rescardNo = number(FdmRes->GetMainQueryDataset(), RescardsTables::RescardCols::RESCARDNO);
    TdmRescardReportClient &module = reportModule();

    const auto payments = [this](ReportCanvas &canvas, const DataSet &row, bool first) {
        if (first)
            dsPaidInvBodyHeader(canvas);
        dsPaidInvRowPrint(canvas, row);
    };
    module.MainQuery().close();
    module.PrepareStatementPayments(rescardNo, false);
    runSection(report, payments);
    // Tells dsPaidInvRowPrint which of the two runs a row belongs to, as both use the same lambda.
    // It goes up only after the first section has printed.
    VoucherPayments = true;
    module.PrepareStatementPayments(rescardNo, true);
    runSection(report, payments);
    VoucherPayments = false;

    module.PrepareStatementVaviRezezPrintInv(rescardNo);
    runSection(report, [this](ReportCanvas &canvas, const DataSet &row, bool) { dsVaviRezezRowPrint(canvas, row); });
    // The footer closes the payments part also when no booking was tracked.
    dsVaviRezezBodyFooter(report);

    module.PrepareStatemtnOpenInvoices(rescardNo);
    bool openInvoices = false;
    TOpenInv = Currency();
    runSection(report, [&](ReportCanvas &canvas, const DataSet &row, bool first) {
        if (first)
            dsOpenInvBodyHeader(canvas);
        openInvoices = true;
        dsOpenInvRowPrint(canvas, row);
    });
    // Without an open invoice there is neither a heading nor a due line.
    if (openInvoices)
        dsOpenInvBodyFooter(report);
}

// --- payments and vouchers -------------------------------------------------------------

void TfmTripStatementRep::dsPaidInvBodyHeader(ReportCanvas &report)
{
    // Payments, vouchers and tracked bookings share one table. Whichever prints a row first writes
    // the heading, and later calls stop here.
    if (PayHeadPrint)
        return;
    PayHeadPrint = true;
    boldItalicHeading(report, QStringLiteral("Payments"));
    report.RestoreTabs(2);
    report.PrintTab(QStringLiteral("Pay Method"));
    report.PrintTab(QStringLiteral("Pay Date"));
    report.PrintTab(PadRight(paymentCaption("PAYCHKCCNO_TEXT", "Chk/CC No."), 30));
    report.PrintTab(QStringLiteral("Invoice No"));
    report.PrintTab(PadLeft(QStringLiteral("Pay Amount"), 18));
    report.NewLine();
}

// Prints one row and adds it to TPayment. Voucher rows ignore the method and leave the number cell
// blank; for the others the method decides the caption and whether the reference is masked.
void TfmTripStatementRep::dsPaidInvRowPrint(ReportCanvas &report, const DataSet &row)
{
    const qint64 method = number(row, PayMethodColumn);
    const QString date = DateTimeText(moment(row, PayDateColumn));
    const QString reference = text(row, CheckOrCardColumn);
    report.RestoreTabs(2);
    if (VoucherPayments) {
        report.PrintTab(PadRight(QStringLiteral("Prior Receipt"), 10));
        report.PrintTab(date);
        report.PrintTab(PadRight(QStringLiteral(" "), 40));
    } else if (method == CheckMethod) {
        // A check number prints as stored.
        report.PrintTab(PadRight(paymentCaption("TEXTPAYMETHOD_CHECK", "Check"), 10));
        report.PrintTab(date);
        report.PrintTab(PadRight(reference, 40));
    } else {
        report.PrintTab(method == MerchantCardMethod ? QStringLiteral("Credit Card") : PadRight(PayMethodText(method), 10));
        report.PrintTab(date);
        // A card number never prints whole.
        report.PrintTab(reference.isEmpty() ? PadRight(QString(), 40) : PadRight(MaskedNumber(reference), 30));
    }
    const Currency amount = firstAmount(row);
    report.PrintTab(PadRight(text(row, InvoiceNumberColumn), 10));
    report.PrintTab(amountText(amount, 18));
    report.NewLine();
    TPayment += amount;
    ++WithPayments;
}

// --- commission tracking and the payment total -----------------------------------------

void TfmTripStatementRep::dsVaviRezezRowPrint(ReportCanvas &report, const DataSet &row)
{
    // The amount is fare plus tax: 100.00 and 12.50 make 112.50. With a card number it prints as a
    // payment and raises TPayment. Without one nothing prints, and it goes to TVaviRezezPay, which
    // dsOpenInvBodyFooter takes off the amount due.
    const Currency amount = amountOf(row, BaseFareColumn) + amountOf(row, TaxAmountColumn);
    const QString card = text(row, TrackedCardColumn);
    if (card.isEmpty()) {
        TVaviRezezPay += amount;
        return;
    }
    // The payment and voucher queries may both have been empty, in which case no heading has been
    // printed yet.
    dsPaidInvBodyHeader(report);
    report.RestoreTabs(2);
    report.PrintTab(VaviRezezPayType);
    report.PrintTab(DateTimeText(moment(row, IssueDateColumn)));
    report.PrintTab(MaskedNumber(card));
    report.PrintTab(text(row, InvoiceNumberColumn));
    report.PrintTab(amountText(amount, 18));
    report.NewLine();
    TPayment += amount;
    ++WithPayments;
}

void TfmTripStatementRep::dsVaviRezezBodyFooter(ReportCanvas &report)
{
    PayFootPrint = true;
    // A copy, so that balances raise the printed total while TPayment keeps only the rows. With
    // TPayment at 500.00 and an included unapplied balance of 50.00, total becomes 550.00.
    Currency total = TPayment;
    const auto balanceLine = [&](const QString &caption, Currency amount) {
        report.RestoreTabs(7);
        report.PrintTab(caption);
        report.PrintTab(amountText(amount, 18));
        report.NewLine();
        report.RestoreTabs(2);
        total += amount;
    };
    if (FInvSettings.IncludeBalance && TUnappPay > Currency())
        balanceLine(QStringLiteral("Unapplied Payment Bal"), TUnappPay);
    // A zero or negative balance gets no line and doesn't enter the total. With ListReceipt set,
    // the deposits line gives way to the receipt rows below.
    if (FInvSettings.IncludeVoucher && TUnappVouch > Currency() && !ListReceipt)
        balanceLine(QStringLiteral("Deposits on Account"), TUnappVouch);
    // WithPayments counts printed rows, not balance lines: two rows bring the dashes and the
    // total, a single one doesn't.
    if (WithPayments > 1 && !ListReceipt) {
        report.RestoreTabs(2);
        for (const int blanks : {20, 20, 50, 20})
            report.PrintTab(QString(blanks, u' '));
        report.PrintTab(QString(28, u'-'));
        report.NewLine();
        report.SetBold(true);
        printTotalLine(report, QStringLiteral("Total Payments"), PayAmountColumn, total);
        report.SetBold(false);
        report.NewLine();
    }
    // Uses MainQuery again, so this footer must be called after the tracking section has ended,
    // not from within its row callback.
    if (ListReceipt) {
        const qint64 profileNo = number(FdmRes->GetMainQueryDataset(), RescardsTables::RescardCols::PROFILE_LINKNO);
        reportModule().PrepareStatementReceiptDet(profileNo, VoucherNo, GroupName);
        runSection(report, [this](ReportCanvas &canvas, const DataSet &row, bool first) {
            if (first)
                dsReceiptDetBodyHeader(canvas);
            dsReceiptDetRowPrint(canvas, row);
        });
    }
}

// --- open invoices ---------------------------------------------------------------------

void TfmTripStatementRep::dsOpenInvBodyHeader(ReportCanvas &report)
{
    report.NewLine();
    boldItalicHeading(report, QStringLiteral("Open Invoices"));
    report.RestoreTabs(3);
    report.Tab();
    report.PrintTab(QStringLiteral("Invoice No"));
    report.PrintTab(QStringLiteral("Issue Date"));
    report.PrintTab(PadLeft(QStringLiteral("Invoice Amt"), 18));
    report.PrintTab(PadLeft(QStringLiteral("Open Inv Amt"), 18));
    report.NewLine();
}

void TfmTripStatementRep::dsOpenInvRowPrint(ReportCanvas &report, const DataSet &row)
{
    const Currency invoiced = amountOf(row, InvoiceAmountColumn);
    // The unpaid rest: 1,200.00 invoiced less 450.00 paid leaves 750.00. These rests add up in
    // TOpenInv, from which the due amount starts.
    const Currency open = invoiced - amountOf(row, PaidAmountColumn);
    report.RestoreTabs(3);
    report.Tab();
    report.PrintTab(PadRight(text(row, InvoiceNumberColumn), 10));
    report.PrintTab(DateTimeText(moment(row, IssueDateColumn)));
    report.PrintTab(amountText(invoiced, 18));
    report.PrintTab(amountText(open, 18));
    report.NewLine();
    TOpenInv += open;
    ++OpenInvCount;
}

void TfmTripStatementRep::dsOpenInvBodyFooter(ReportCanvas &report)
{
    // Takes a balance off TOpenInv and stops at zero. With 300.00 open and 350.00 unapplied the
    // result is 0.00, not -50.00, and a voucher balance applied next leaves it there.
    const auto lower = [this](bool included, Currency balance) {
        if (!included || balance <= Currency())
            return;
        TOpenInv -= balance;
        if (TOpenInv < Currency())
            TOpenInv = Currency();
    };
    lower(FInvSettings.IncludeBalance, TUnappPay);
    lower(FInvSettings.IncludeVoucher, TUnappVouch);
    report.RestoreTabs(3);
    // The dashes stand above a sum of at least two invoices; the due line below also prints for
    // one.
    if (OpenInvCount >= 2) {
        for (int i = 0; i < 3; ++i)
            report.PrintTab(QString(16, u' '));
        report.PrintTab(QString(13, u' '));
        report.PrintTab(QString(28, u'-'));
    }
    report.NewLine();
    report.SetBold(true);
    // TVaviRezezPay comes off only in the printed figure, after both balances: 750.00 less 112.50
    // gives 637.50. TOpenInv itself keeps 750.00.
    printTotalLine(report, QStringLiteral("Due now"), InvoiceAmountColumnStart, TOpenInv - TVaviRezezPay);
    report.SetBold(false);
    report.NewLine();
}

// --- receipt details -------------------------------------------------------------------

void TfmTripStatementRep::dsReceiptDetBodyHeader(ReportCanvas &report)
{
    report.NewLine();
    boldItalicHeading(report, QStringLiteral("Receipt Details"));
    report.RestoreTabs(5);
    report.PrintTab(PadLeft(QStringLiteral("Amount"), 18));
    report.PrintTab(QStringLiteral("Date"));
    report.PrintTab(QStringLiteral("Pay Method"));
    report.PrintTab(paymentCaption("PAYCHKCCNO_TEXT", "Chk/CC No."));
    report.NewLine();
}

// Lists a receipt without touching TPayment or WithPayments, so these rows have no influence on
// the totals. As in the payments table, check numbers print as stored and other references masked.
void TfmTripStatementRep::dsReceiptDetRowPrint(ReportCanvas &report, const DataSet &row)
{
    const qint64 method = number(row, PayMethodColumn);
    const QString reference = text(row, CheckOrCardColumn);
    report.RestoreTabs(5);
    report.PrintTab(amountText(amountOf(row, ReceiptAmountColumn), 18));
    report.PrintTab(DateTimeText(moment(row, PayDateColumn)));
    if (method == CheckMethod) {
        report.PrintTab(paymentCaption("TEXTPAYMETHOD_CHECK", "Check"));
        report.PrintTab(reference);
    } else {
        report.PrintTab(method == MerchantCardMethod ? QStringLiteral("Credit Card") : PayMethodText(method));
        report.PrintTab(MaskedNumber(reference));
    }
    report.NewLine();
}
