// The end of the invoice and trip-proposal document: one framed totals box per currency with
// the res card's or the invoice's totals, the payments, the amounts due with their dates and
// the balance. The due dates are collected from the bookings' remarks reservation by reservation.

#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/reports/client/invoicecaptions.h"
#include "features/reports/client/invoicereport.h"
#include "features/reports/client/invoicerows.h"

#include "data/debuglog.h"
#include "data/worddate.h"
#include "util/amountrounding.h"

#include <QCoreApplication>
#include <QLocale>

using namespace InvoiceRows;
namespace C = InvoiceCaptions;

namespace {

// Looks the text up in the application's translation, which does not depend on iLang. The markers
// searched for in stored remarks come from here, so they match remarks written with the same
// translation.
QString totalsText(const char *text) { return QCoreApplication::translate("TInvoiceReport", text); }

QString totalsMoney(qint64 cents) { return InvoicePrintFuncs::FormatCentsAmount(cents); }

/// A payment reference as printed: "XXXX" and its last four digits, whatever the stored text holds.
QString maskedReference(const QString &payNo)
{
    // Digits are gathered from the part before the first slash, ignoring separators: "12-3456/99"
    // gives 123456 and prints as "XXXX3456".
    QString digits;
    for (const QChar c : payNo.section(u'/', 0, 0))
        if (c.isDigit())
            digits += c;
    // Without digits there is nothing to show the end of. A text already carrying "XXXX" keeps its
    // first part; anything else prints no reference.
    if (digits.isEmpty())
        return payNo.contains(QLatin1String("XXXX")) ? payNo.section(u'/', 0, 0) : QString();
    return QStringLiteral("XXXX") + digits.right(4);
}

// One currency's totals in cents: the reservations, the service fees, this invoice and the
// invoices before it, each as base, tax, GST and total.
struct TotalsRow
{
    QString curr;
    qint64 resBase, resTax, resGst, resTotal;
    qint64 sfBase, sfTax, sfGst, sfTotal;
    qint64 invBase, invTax, invGst, invTotal;
    qint64 priorBase, priorTax, priorGst, priorTotal;
};

// Copies the current row of the totals set. The values are matched to the struct by position, so
// both orders must change together: swapping two amounts would still compile and print the wrong
// figures.
TotalsRow totalsRow(const DataSet &rows)
{
    return {text(rows, "CURRCODE"),     number(rows, "RESBASE"),   number(rows, "RESTAX"),   number(rows, "RESGST"),
            number(rows, "RESTOTAL"),   number(rows, "SFBASE"),    number(rows, "SFTAX"),    number(rows, "SFGST"),
            number(rows, "SFTOTAL"),    number(rows, "INVBASE"),   number(rows, "INVTAX"),   number(rows, "INVGST"),
            number(rows, "INVTOTAL"),   number(rows, "PRIORBASE"), number(rows, "PRIORTAX"), number(rows, "PRIORGST"),
            number(rows, "PRIORTOTAL")};
}

} // namespace

// --- due dates --------------------------------------------------------------------------

void TInvoiceReport::collectDueDates()
{
    // Three forms of the marker are recognised: two followed by a date, with and without the
    // leading colon, and one without a date.
    const QString onMarker = totalsText(":Payment due on ");
    const QString plainMarker = totalsText("Payment due on ");
    const QString undated = totalsText(":Payment due");
    const bool conv = usesVendorCurrency();
    DataSet &bookings = dmInvRep->cdsResBooking;
    DataSet &dues = dmInvRep->cdsDueDate;
    // Handles the bookings of the reservation being printed. CurrCode must already be that
    // reservation's currency, since the due rows are stored and found by it.
    for (bookings.first(); !bookings.eof(); bookings.next()) {
        const QString remarks = text(bookings, "CLIENTREMARKS");
        // Bookings of other invoices, or without a payment-due remark, add nothing to the amounts
        // due.
        if (number(bookings, "INVOICE_LINKNO") != FInvoiceNo
            || !(remarks.contains(onMarker) || remarks.contains(plainMarker) || remarks.contains(undated)))
            continue;
        if (text(bookings, "SUBMITTO_LINKCODE") == QLatin1String("C") && text(bookings, "VAVIREZEZCCNO").isEmpty())
            continue;
        // The form with the colon is tried first because it contains the plain one in the source
        // text. If just the undated marker is present, the search below gives -1 and no date is
        // read.
        const QString &marker = remarks.contains(onMarker) ? onMarker : plainMarker;
        const qsizetype at = remarks.indexOf(marker);
        const QString rest = at < 0 ? QString() : remarks.mid(at + marker.size());
        QDate due;
        // The date is the text from the marker to the end of its line. For ":Payment due on March
        // 5, 2024" followed by another line, "March 5, 2024" is parsed. Text that cannot be parsed
        // leaves the date invalid, yet the fare still counts.
        if (at >= 0 && !rest.contains(undated))
            due = TextToFullDate(rest.section(u'\n', 0, 0).trimmed(), 0).value_or(QDate());
        const qint64 fare = number(bookings, conv ? "CONVTOTALFARE" : "TOTALFARE");
        // A successful seek leaves the cursor on the row of this currency, which edit() then
        // changes. Fares of 20000 and 5000 in one currency end up as a single row of 25000.
        if (seek(dues, [this](const DataSet &row) {
                return text(row, "CURRCODE") == CurrCode && text(row, "TYPE") == QLatin1String("D");
            })) {
            dues.edit();
            dues.fieldByName(QStringLiteral("DUEAMT")).setAsLargeInt(number(dues, "DUEAMT") + fare);
        } else {
            dues.append();
            dues.fieldByName(QStringLiteral("CURRCODE")).setValue(CurrCode);
            dues.fieldByName(QStringLiteral("TYPE")).setValue(QStringLiteral("D"));
            // An invalid date leaves DUEDATE unset, which dueLines() prints as a payment due
            // without a date.
            if (due.isValid())
                dues.fieldByName(QStringLiteral("DUEDATE")).setAsDateTime(due.startOfDay());
            dues.fieldByName(QStringLiteral("DUEAMT")).setAsLargeInt(fare);
        }
        dues.post();
    }
}

// --- payments ---------------------------------------------------------------------------

std::vector<TInvoiceReport::PaymentLine> TInvoiceReport::paymentLines(const QString &rowCurr, const QString &signText,
                                                                      qint64 &paid, bool &any)
{
    std::vector<PaymentLine> lines;
    paid = 0;
    DataSet &payments = dmInvRep->cdsPayTot;
    // Tells whether the invoice has payments at all, before the currency filter below, so it can
    // be true while no line is returned.
    any = !payments.isEmpty();
    const bool tracking = tracksForeignCurrency();
    for (payments.first(); !payments.eof(); payments.next()) {
        const QString curr = text(payments, "CURRCODE");
        qint64 amount = number(payments, "PAYAMT");
        QString currText = signText;
        if (tracking) {
            // With currencies tracked, each box takes the payments of its own currency; a box
            // without a currency takes those in the agency's.
            if (curr != rowCurr && !(rowCurr.isEmpty() && curr == FGlobalAgencyCurr))
                continue;
        } else if (!FGlobalAgencyCurr.isEmpty() && curr != FGlobalAgencyCurr && number(payments, "CONVRATE") != 0) {
            // The rate is held in ten-thousandths: 20000 cents at 13500 become 27000. Multiplying
            // before dividing keeps the fraction until the final rounding. The line then carries
            // the payment's own currency instead of the box's sign.
            currText = curr;
            amount = AmountRounding::DivideRoundAmount(number(payments, "CONVRATE") * amount, 10000);
        }
        // An empty currency on either side stands for the agency's. A payment in another currency
        // can still get a line here, but it does not reduce what is owed in this box.
        if (curr == rowCurr || (curr.isEmpty() && rowCurr == FGlobalAgencyCurr)
            || (rowCurr.isEmpty() && curr == FGlobalAgencyCurr))
            paid += amount;

        QString form = text(payments, "FORMOFPAY");
        // Merchant card payments are worded like other card payments, including the credit wording
        // for negative amounts.
        if (form == QLatin1String("CC Merchant"))
            form = QStringLiteral("Credit Card");
        // Masking applies whatever the form of payment, so a check number 51024 prints as
        // "XXXX1024".
        const QString reference = maskedReference(text(payments, "PAYNO"));
        QString line;
        // This test must precede the general branch, which would word a card refund as a payment.
        // Negative amounts of other forms keep their usual wording.
        if (form == QLatin1String("Credit Card") && amount < 0)
            line = C::CreditCard.text(iLang) + u' ' + reference + u' ' + C::HasBeenCredited.text(iLang);
        else if (form == QLatin1String("Other"))
            line = (C::Paid.text(iLang) + reference).trimmed();
        else if (form == QLatin1String("Voucher"))
            line = C::PaidByPriorReceipt.text(iLang);
        else {
            const QString shown = form == QLatin1String("Credit Card") ? C::CreditCard.text(iLang)
                : form == QLatin1String("Check")                      ? CheckText
                                                                       : form;
            line = (C::PaidBy.text(iLang) + shown + u' ' + reference).trimmed();
        }
        lines.push_back({line + u':', currText, amount});
    }
    return lines;
}

// Prints one row per line, text then amount. With `payments` set, amounts of zero or more stand in
// parentheses as deductions, while a negative one, such as a refund, keeps its minus sign; due
// lines pass false and print plainly.
void TInvoiceReport::printPaymentLines(const std::vector<PaymentLine> &lines, bool payments)
{
    const int count = LoadPaymentColumns();
    for (const PaymentLine &line : lines) {
        int col = 1;
        PrintAmountCell(line.text, col, false, count);
        const QString amount = totalsMoney(line.amount);
        const QString shown = payments && line.amount >= 0 ? u'(' + amount + u')' : amount;
        PrintAmountCell(InvoicePrintFuncs::SignedMoney(line.sign, shown), col, false, count);
    }
}

std::vector<TInvoiceReport::PaymentLine> TInvoiceReport::dueLines(const QString &rowCurr, const QString &signText,
                                                                  qint64 unpaid)
{
    std::vector<PaymentLine> lines;
    // A settled invoice has no due lines, even if due dates were collected.
    if (unpaid == 0)
        return lines;
    const auto translated = [this](QString line) {
        // The longer phrase is replaced first, since the shorter one is part of it and would
        // otherwise break it up.
        line.replace(QStringLiteral("Payment due by "), C::PaymentDueBy.text(iLang));
        line.replace(QStringLiteral("Payment due"), C::PaymentDue.text(iLang));
        return line;
    };
    DataSet &dues = dmInvRep->cdsDueDate;
    // Without collected due dates the whole unpaid amount becomes one undated line. Otherwise the
    // lines show the collected amounts, and `unpaid` merely decided that lines are wanted.
    if (dues.isEmpty()) {
        lines.push_back({translated(QStringLiteral("Payment due")) + u':', signText, unpaid});
        return lines;
    }
    for (dues.first(); !dues.eof(); dues.next()) {
        const QString curr = text(dues, "CURRCODE");
        if (curr != rowCurr && !(rowCurr.isEmpty() && curr == FGlobalAgencyCurr))
            continue;
        const QDateTime due = moment(dues, "DUEDATE");
        // The month name follows the application's default locale, while the words around the date
        // follow the document language.
        const QString head = due.isValid()
            ? QStringLiteral("Payment due by ") + QLocale().toString(due.date(), QStringLiteral("MMM d, yyyy"))
            : QStringLiteral("Payment due");
        lines.push_back({translated(head) + u':', signText, number(dues, "DUEAMT")});
    }
    return lines;
}

// --- the totals boxes -------------------------------------------------------------------

QString TInvoiceReport::balanceText() const
{
    // Proposals have no balance caption. An empty result also makes writeFullTotals() drop the
    // balance line.
    if (iRepInd != InvoiceRepInd::Invoice)
        return {};
    const QString marker = totalsText(":Balance");
    for (const QString &line : InvRec.ItinInvRemarks.split(u'\n')) {
        if (!line.contains(marker))
            continue;
        // Dropping the first character removes the marker's colon, which is expected to start the
        // line. ":Balance due on May 1, 2025" becomes "Balance due on May 1, 2025", and the step
        // below turns it into "Balance due by May 1, 2025".
        QString balance = line.trimmed().mid(1);
        const qsizetype on = balance.indexOf(QStringLiteral(" on "));
        if (on >= 0)
            balance.replace(on, 4, QStringLiteral(" by "));
        // The longer caption is tested first so that the due wording is translated as a whole.
        // Only the first line carrying the marker is used.
        if (balance.contains(QStringLiteral("Balance due by")))
            balance.replace(QStringLiteral("Balance due by"), C::BalanceDueBy.text(iLang));
        else
            balance.replace(QStringLiteral("Balance"), C::Balance.text(iLang));
        return balance;
    }
    return {};
}

// Height of the frame in text lines, needed before anything is drawn in it. A fee line counts two,
// as it brings a second total with it. An invoice with a fee line, one payment, one due line and a
// balance needs 6 + 2 + 2 + 1 = 11. A row added to either totals method must be counted here too.
int TInvoiceReport::totalsBoxHeight(bool feeLine, std::size_t payments, std::size_t dues, bool taxLines,
                                    bool balanceLine) const
{
    if (iRepInd == InvoiceRepInd::Proposal)
        return 4 + (feeLine ? 2 : 0);
    return 6 + (feeLine ? 2 : 0) + int(payments + dues) + (taxLines ? 2 : 0) + (balanceLine ? 1 : 0);
}

void TInvoiceReport::writeInvoiceTotals()
{
    DebugLog().Add(QStringLiteral("[INV]PrintResInvoiceTotals."));
    // The payments have to be loaded before paymentLines() walks them for each box; a proposal has
    // none to show.
    if (iRepInd == InvoiceRepInd::Invoice)
        dmInvRep->CachePayment(FInvoiceNo, tracksForeignCurrency(), FGlobalAgencyCurr);
    dmInvRep->cdsPayTot.setIndexFieldNames(QStringLiteral("CURRCODE;FORMOFPAY;PAYTOTNO"));
    const QString balance = balanceText();
    DataSet &totals = dmInvRep->cdsInvTot;
    // Both writers read the row this loop stands on, so they must not move the totals set.
    for (totals.first(); !totals.eof(); totals.next()) {
        if (iAllRes)
            writeFullTotals(balance);
        else
            writeInvoiceOnlyTotals();
        NewLine();
        EndShade();
        NewLine();
    }
}

// Draws the box that covers the whole res card: amounts in columns under headings, with prior and
// current invoices below the reservation totals. Taxes are columns here, not lines, which is why
// the height is asked for without tax lines.
void TInvoiceReport::writeFullTotals(const QString &balanceCaption)
{
    const TotalsRow row = totalsRow(dmInvRep->cdsInvTot);
    const bool invoice = iRepInd == InvoiceRepInd::Invoice;
    // One nonzero tax or GST amount anywhere switches the tax columns on for all rows, so headings
    // and amounts stay aligned.
    const bool hasTaxes = row.resTax != 0 || row.sfTax != 0 || row.priorTax != 0 || row.invTax != 0 || row.resGst != 0
        || row.sfGst != 0 || row.priorGst != 0 || row.invGst != 0;
    const bool feeLine = FiSet.PrintSFLineItem && (row.sfBase != 0 || row.sfTax != 0 || row.sfGst != 0);
    // With foreign currencies on the res card the amounts carry no sign; the heading names the
    // row's currency instead.
    const QString sign = RescardHasForeignCurr ? QString() : CurrText;
    // What remains to be invoiced: 100000 in reservations and 5000 in fees, less 40000 invoiced
    // before and 65000 now, leaves 0.
    const qint64 balance = row.resTotal + row.sfTotal - row.priorTotal - row.invTotal;

    // Payments and dues are gathered before drawing because their number sets the height of the
    // frame.
    qint64 paid = 0;
    bool anyPayment = false;
    std::vector<PaymentLine> payments, dues;
    if (invoice) {
        payments = paymentLines(row.curr, sign, paid, anyPayment);
        if (row.invTotal != paid)
            dues = dueLines(row.curr, sign, row.invTotal - paid);
    }
    // A remainder is not shown when this invoice comes to zero and a booking on it was voided.
    const bool hiddenBalance = balance != 0 && row.invTotal == 0 && BookingsVoided;
    // A remainder other than zero prints unless hidden above. A zero balance prints when the
    // invoice is fully paid or the setting asks for it.
    const bool balanceLine = invoice && !balanceCaption.isEmpty() && !hiddenBalance
        && (balance != 0 || row.invTotal == paid || FiSet.PrintBalZero);

    DrawBox(true, true, 0, totalsBoxHeight(feeLine, payments.size(), dues.size(), false, balanceLine));
    NewLine();
    const int count = LoadTotalsColumns(hasTaxes, FCountry != 1);
    int col = 1;
    PrintCell(row.curr.isEmpty() ? QString() : C::AmountsIn.text(iLang) + u' ' + row.curr, false, false, count, col);
    ++col;
    if (hasTaxes) {
        PrintAmountCell(C::TotalsBase.text(iLang), col, true, count);
        ++col;
        if (FCountry != 1) {
            PrintAmountCell(GSTText, col, true, count);
            ++col;
        }
        PrintAmountCell(C::TotalsTax.text(iLang), col, true, count);
        ++col;
    }
    PrintAmountCell(C::TotalsTotal.text(iLang), col, true, count);

    // Takes GST before tax, matching the order of the headings above; both skip the GST column for
    // country 1.
    const auto amountsRow = [&](const QString &caption, qint64 base, qint64 gst, qint64 tax, qint64 total) {
        col = 1;
        PrintCell(caption, true, false, count, col);
        // The sign goes with its amount: a sign of its own column would stand right after the amount before it.
        const auto amount = [&](qint64 value) {
            ++col;
            PrintAmountCell(InvoicePrintFuncs::SignedMoney(sign, totalsMoney(value)), col, false, count);
        };
        if (hasTaxes) {
            amount(base);
            if (FCountry != 1)
                amount(gst);
            amount(tax);
        }
        amount(total);
    };
    amountsRow(C::ReservationTotals.text(iLang), row.resBase, row.resGst, row.resTax, row.resTotal);
    if (feeLine) {
        amountsRow(serviceFeeLabel(), row.sfBase, row.sfGst, row.sfTax, row.sfTotal);
        // Adds the fees to the reservation totals column by column; without a fee line this row
        // would just repeat the one above.
        amountsRow(C::GrandTotal.text(iLang), row.resBase + row.sfBase, row.resGst + row.sfGst, row.resTax + row.sfTax,
                   row.resTotal + row.sfTotal);
    }
    if (!invoice)
        return;
    amountsRow(C::PriorInvoicedTotals.text(iLang), row.priorBase, row.priorGst, row.priorTax, row.priorTotal);
    amountsRow((InvRec.InvType == QLatin1String("R") ? C::ThisRefundInvoiceTotal : C::ThisInvoiceTotals).text(iLang),
               row.invBase, row.invGst, row.invTax, row.invTotal);
    printPaymentLines(payments, true);
    printPaymentLines(dues, false);
    if (!balanceLine)
        return;
    const int payCount = LoadPaymentColumns();
    col = 1;
    // The caption taken from the remarks may name a due date, so it is used while something
    // remains; a zero balance gets the plain word. Country 8 has its own caption for both cases.
    const QString caption = FCountry == 8 ? C::UnInvoicedBalance.text(iLang)
        : balance != 0                    ? balanceCaption
                                          : C::Balance.text(iLang);
    PrintAmountCell(caption + u':', col, false, payCount);
    PrintAmountCell(InvoicePrintFuncs::SignedMoney(sign, totalsMoney(balance)), col, false, payCount);
}

// Draws the box for a document limited to this invoice: one caption and amount per line, with
// taxes as lines of their own and no prior invoices or remaining balance.
void TInvoiceReport::writeInvoiceOnlyTotals()
{
    const TotalsRow row = totalsRow(dmInvRep->cdsInvTot);
    const bool invoice = iRepInd == InvoiceRepInd::Invoice;
    const bool hasTaxes = row.invTax != 0 || row.invGst != 0;
    const bool feeLine = FiSet.PrintSFLineItem && (row.sfBase != 0 || row.sfTax != 0 || row.sfGst != 0);
    // The row's currency code marks the amounts when currencies are tracked. Otherwise the
    // agency's code does so on a res card with foreign currency, and CurrText in the remaining
    // cases.
    const QString sign = tracksForeignCurrency()                                ? row.curr
        : !FGlobalAgencyCurr.isEmpty() && RescardHasForeignCurr ? FGlobalAgencyCurr
                                                                : CurrText;
    qint64 paid = 0;
    bool anyPayment = false;
    std::vector<PaymentLine> payments, dues;
    if (invoice) {
        payments = paymentLines(row.curr, sign, paid, anyPayment);
        dues = dueLines(row.curr, sign, row.invTotal - paid);
    }
    DrawBox(true, true, 0, totalsBoxHeight(feeLine, payments.size(), dues.size(), hasTaxes, false));
    NewLine();
    const int count = LoadPaymentColumns();
    const auto line = [&](const QString &caption, qint64 amount) {
        int col = 1;
        PrintAmountCell(caption, col, false, count);
        PrintAmountCell(InvoicePrintFuncs::SignedMoney(sign, totalsMoney(amount)), col, false, count);
    };
    if (hasTaxes) {
        line(C::InvoiceBase.text(iLang), row.invBase - row.sfBase);
        if (FCountry != 1)
            line(totalsText("Invoice") + u' ' + GSTText, row.invGst - row.sfGst);
        line(InvTaxText, row.invTax - row.sfTax);
        DrawRule(6.0, 7.2);
    }
    // The invoice totals include the service fee, so it is taken out here and shown on its own
    // line. For a total of 50000 with a fee of 3000, the lines read 47000, 3000 and 50000.
    line(C::InvoiceAmount.text(iLang), row.invTotal - row.sfTotal);
    if (feeLine) {
        line(serviceFeeLabel(), row.sfTotal);
        DrawRule(6.0, 7.2);
        line(C::InvoiceTotal.text(iLang), row.invTotal);
    }
    if (!invoice)
        return;
    printPaymentLines(payments, true);
    if (anyPayment)
        DrawRule(6.0, 7.2);
    // The amount due follows from the payments counted in this currency: 50000 invoiced and 20000
    // paid leave 30000. The due lines after it say when it is payable.
    line(C::AmountDueThisInvoice.text(iLang), row.invTotal - paid);
    printPaymentLines(dues, false);
}
