// The end of the invoice and trip-proposal document: one framed totals box per currency with
// the res card's or the invoice's totals, the payments, the amounts due with their dates and
// the balance. The due dates are collected from the bookings' remarks reservation by reservation.

#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/reports/client/invoicecaptions.h"
#include "features/reports/client/invoicetotalssection.h"
#include "features/reports/client/invoicereport.h"
#include "features/reports/client/invoiceamountssection.h"
#include "features/reports/client/invoiceproviderssection.h"
#include "features/reports/client/invoicerows.h"

#include "data/debuglog.h"
#include "data/worddate.h"
#include "util/amountrounding.h"

#include <QCoreApplication>
#include <QLocale>

using namespace InvoiceRows;
namespace C = InvoiceCaptions;

namespace {

QString totalsText(const char *text) { return QCoreApplication::translate("TInvoiceReport", text); }

// Amounts in this section are whole cents from the datasets down to here; they become text only at
// this point.
QString totalsMoney(qint64 cents) { return InvoicePrintFuncs::FormatCentsAmount(cents); }

/// A payment reference as printed: "XXXX" and its last four digits, whatever the stored text holds.
QString maskedReference(const QString &payNo)
{
    // Only the part before the first slash supplies digits, so separators and whatever stands
    // behind the slash are not printed: "1234-5678/0527" gives "XXXX5678".
    QString digits;
    for (const QChar c : payNo.section(u'/', 0, 0))
        if (c.isDigit())
            digits += c;
    // Text without digits is kept only if it already carries the XXXX mask. Otherwise the
    // reference is empty and the caption stands without one.
    if (digits.isEmpty())
        return payNo.contains(QLatin1String("XXXX")) ? payNo.section(u'/', 0, 0) : QString();
    // A reference with fewer than four digits shows them all, so "12" becomes "XXXX12".
    return QStringLiteral("XXXX") + digits.right(4);
}

// The amounts of one cdsInvTot row, in cents. Each group runs base, tax, GST, total, whereas the
// printed columns run base, GST, tax, total, so take care when passing them on.
struct TotalsRow
{
    QString curr;
    qint64 resBase, resTax, resGst, resTotal;
    qint64 sfBase, sfTax, sfGst, sfTotal;
    qint64 invBase, invTax, invGst, invTotal;
    qint64 priorBase, priorTax, priorGst, priorTotal;
};

// The values are matched to the fields by position. All amounts have the same type, so a swapped
// pair would compile and print under the wrong caption.
TotalsRow totalsRow(const DataSet &rows)
{
    return {text(rows, u"CURRCODE"),   number(rows, u"RESBASE"),   number(rows, u"RESTAX"),
            number(rows, u"RESGST"),   number(rows, u"RESTOTAL"),  number(rows, u"SFBASE"),
            number(rows, u"SFTAX"),    number(rows, u"SFGST"),     number(rows, u"SFTOTAL"),
            number(rows, u"INVBASE"),  number(rows, u"INVTAX"),    number(rows, u"INVGST"),
            number(rows, u"INVTOTAL"), number(rows, u"PRIORBASE"), number(rows, u"PRIORTAX"),
            number(rows, u"PRIORGST"), number(rows, u"PRIORTOTAL")};
}

} // namespace

// --- due dates --------------------------------------------------------------------------

void InvoiceTotalsSection::collectDueDates()
{
    // Builds the cdsDueDate rows that dueLines prints, so it has to run before the totals are
    // written. Existing rows are not cleared: a second run over the same bookings would add their
    // fares again.
    const QString onMarker = totalsText(":Payment due on ");
    const QString plainMarker = totalsText("Payment due on ");
    // The markers are translated first, so a remark is recognised by the wording of the
    // application's current language. The undated marker is also the beginning of the dated one
    // with the colon.
    const QString undated = totalsText(":Payment due");
    const bool conv = m_doc.InvoiceAmountsPart().usesVendorCurrency();
    DataSet &bookings = m_doc.PrintData().cdsResBooking;
    DataSet &dues = m_doc.PrintData().cdsDueDate;
    for (bookings.first(); !bookings.eof(); bookings.next()) {
        const QString remarks = text(bookings, u"CLIENTREMARKS");
        if (number(bookings, u"INVOICE_LINKNO") != m_doc.InvoiceNo()
            || !(remarks.contains(onMarker) || remarks.contains(plainMarker) || remarks.contains(undated)))
            continue;
        // Both conditions are needed to skip: a "C" booking with VAVIREZEZCCNO filled in still
        // adds its fare.
        if (text(bookings, u"SUBMITTO_LINKCODE") == QLatin1String("C") && text(bookings, u"VAVIREZEZCCNO").isEmpty())
            continue;
        // The marker with the colon wins over the plain one. If the remarks hold just the undated
        // text, neither is found and at becomes -1; the booking then counts without a date.
        const QString &marker = remarks.contains(onMarker) ? onMarker : plainMarker;
        const qsizetype at = remarks.indexOf(marker);
        const QString rest = at < 0 ? QString() : remarks.mid(at + marker.size());
        QDate due;
        // A further ":Payment due" behind the marker leaves the date out, as no single date
        // applies then. Otherwise the date is the rest of the marker's line, and text that cannot
        // be read as a date also leaves due invalid.
        if (at >= 0 && !rest.contains(undated))
            due = TextToFullDate(rest.section(u'\n', 0, 0).trimmed(), 0).value_or(QDate());
        const qint64 fare = number(bookings, conv ? u"CONVTOTALFARE" : u"TOTALFARE");
        // The document's currency gets one "D" row. The first booking appends it and later ones
        // add to it, so fares of 10000 and 2500 cents end as one DUEAMT of 12500.
        if (seek(dues, [this](const DataSet &row) {
                return text(row, u"CURRCODE") == m_doc.CurrCode && text(row, u"TYPE") == QLatin1String("D");
            })) {
            dues.edit();
            dues.fieldByName(QStringLiteral("DUEAMT")).setAsLargeInt(number(dues, u"DUEAMT") + fare);
        } else {
            dues.append();
            dues.fieldByName(QStringLiteral("CURRCODE")).setValue(m_doc.CurrCode);
            dues.fieldByName(QStringLiteral("TYPE")).setValue(QStringLiteral("D"));
            // Without a valid date DUEDATE is left unset, and dueLines then prints the caption
            // without "by".
            if (due.isValid())
                dues.fieldByName(QStringLiteral("DUEDATE")).setAsDateTime(due.startOfDay());
            dues.fieldByName(QStringLiteral("DUEAMT")).setAsLargeInt(fare);
        }
        dues.post();
    }
}

// --- payments ---------------------------------------------------------------------------

std::vector<InvoiceTotalsSection::PaymentLine> InvoiceTotalsSection::paymentLines(const QString &rowCurr, const QString &signText,
                                                                      qint64 &paid, bool &any)
{
    // Turns the cdsPayTot rows into printable lines and sums in paid what counts against the
    // totals row of currency rowCurr. CachePayment must have filled the dataset before this.
    std::vector<PaymentLine> lines;
    paid = 0;
    DataSet &payments = m_doc.PrintData().cdsPayTot;
    // This is taken before the currency filter, so it can be true although no line is returned for
    // this box.
    any = !payments.isEmpty();
    const bool tracking = m_doc.InvoiceAmountsPart().tracksForeignCurrency();
    for (payments.first(); !payments.eof(); payments.next()) {
        const QString curr = text(payments, u"CURRCODE");
        qint64 amount = number(payments, u"PAYAMT");
        QString currText = signText;
        if (tracking) {
            // With currency tracking each box lists its own payments. A totals row without a
            // currency code stands for the agency's currency and takes those payments too.
            if (curr != rowCurr && !(rowCurr.isEmpty() && curr == m_doc.FGlobalAgencyCurr))
                continue;
        } else if (!m_doc.FGlobalAgencyCurr.isEmpty() && curr != m_doc.FGlobalAgencyCurr
                   && number(payments, u"CONVRATE") != 0) {
            currText = curr;
            // CONVRATE is scaled by 10000, and multiplying before dividing keeps its decimals: a
            // rate of 12500 turns 20000 cents into 25000. The line then shows the payment's own
            // currency code instead of the sign.
            amount = AmountRounding::DivideRoundAmount(number(payments, u"CONVRATE") * amount, 10000);
        }
        // A blank code on either side counts as the agency's currency. A payment in another
        // currency may still be listed without tracking, but it leaves paid unchanged.
        if (curr == rowCurr || (curr.isEmpty() && rowCurr == m_doc.FGlobalAgencyCurr)
            || (rowCurr.isEmpty() && curr == m_doc.FGlobalAgencyCurr))
            paid += amount;

        QString form = text(payments, u"FORMOFPAY");
        // Merchant card payments are renamed before the caption is chosen, so that they take the
        // same credit card branches below.
        if (form == QLatin1String("CC Merchant"))
            form = QStringLiteral("Credit Card");
        const QString reference = maskedReference(text(payments, u"PAYNO"));
        QString line;
        // A negative card payment is a refund and is worded as credited; negative amounts of other
        // forms keep their usual caption.
        if (form == QLatin1String("Credit Card") && amount < 0)
            line = C::CreditCard.text(m_doc.iLang) + u' ' + reference + u' ' + C::HasBeenCredited.text(m_doc.iLang);
        else if (form == QLatin1String("Other"))
            line = (C::Paid.text(m_doc.iLang) + reference).trimmed();
        else if (form == QLatin1String("Voucher"))
            line = C::PaidByPriorReceipt.text(m_doc.iLang);
        else {
            const QString shown = form == QLatin1String("Credit Card") ? C::CreditCard.text(m_doc.iLang)
                : form == QLatin1String("Check")                      ? m_doc.CheckText
                                                                       : form;
            // Forms other than credit card and check print under their stored name. Trimming
            // removes the blank left by an empty reference, so the colon follows the words
            // directly.
            line = (C::PaidBy.text(m_doc.iLang) + shown + u' ' + reference).trimmed();
        }
        lines.push_back({line + u':', currText, amount});
    }
    return lines;
}

// Prints the lines of both paymentLines and dueLines; the flag decides on the parentheses. A
// payment of zero gets them too, while a negative one is shown by its formatted amount alone.
void InvoiceTotalsSection::printPaymentLines(const std::vector<PaymentLine> &lines, bool payments)
{
    const int count = m_doc.LoadPaymentColumns();
    for (const PaymentLine &line : lines) {
        int col = 1;
        m_doc.PrintAmountCell(line.text, col, false, count);
        const QString amount = totalsMoney(line.amount);
        const QString shown = payments && line.amount >= 0 ? u'(' + amount + u')' : amount;
        m_doc.PrintAmountCell(InvoicePrintFuncs::SignedMoney(line.sign, shown), col, false, count);
    }
}

// Returns the "payment due" lines for one totals row. Here unpaid decides whether anything is due,
// but its amount is printed only if no due rows were collected; otherwise each line shows its
// row's DUEAMT.
std::vector<InvoiceTotalsSection::PaymentLine> InvoiceTotalsSection::dueLines(const QString &rowCurr, const QString &signText,
                                                                  qint64 unpaid)
{
    std::vector<PaymentLine> lines;
    if (unpaid == 0)
        return lines;
    const auto translated = [this](QString line) {
        // The longer phrase has to be replaced first. "Payment due" is its beginning, so the other
        // order would break it up and leave an untranslated "by".
        line.replace(QStringLiteral("Payment due by "), C::PaymentDueBy.text(m_doc.iLang));
        line.replace(QStringLiteral("Payment due"), C::PaymentDue.text(m_doc.iLang));
        return line;
    };
    DataSet &dues = m_doc.PrintData().cdsDueDate;
    // With no collected rows the whole unpaid amount is due on one line without a date.
    if (dues.isEmpty()) {
        lines.push_back({translated(QStringLiteral("Payment due")) + u':', signText, unpaid});
        return lines;
    }
    for (dues.first(); !dues.eof(); dues.next()) {
        const QString curr = text(dues, u"CURRCODE");
        if (curr != rowCurr && !(rowCurr.isEmpty() && curr == m_doc.FGlobalAgencyCurr))
            continue;
        const QDateTime due = moment(dues, u"DUEDATE");
        // The month name follows the default locale, while the caption around it follows the
        // document's language.
        const QString head = due.isValid()
            ? QStringLiteral("Payment due by ") + QLocale().toString(due.date(), QStringLiteral("MMM d, yyyy"))
            : QStringLiteral("Payment due");
        lines.push_back({translated(head) + u':', signText, number(dues, u"DUEAMT")});
    }
    return lines;
}

// --- the totals boxes -------------------------------------------------------------------

QString InvoiceTotalsSection::balanceText() const
{
    // Takes the balance caption from the invoice remarks. An empty result, for other report kinds
    // or remarks without the marker, makes writeFullTotals leave out the balance line.
    if (m_doc.iRepInd != InvoiceRepInd::Invoice)
        return {};
    const QString marker = totalsText(":Balance");
    for (const QString &line : m_doc.InvRec.ItinInvRemarks.split(u'\n')) {
        if (!line.contains(marker))
            continue;
        // Dropping the first character removes the colon of ":Balance". The first " on " then
        // becomes " by ", so "Balance due on" matches the "Balance due by" caption below.
        QString balance = line.trimmed().mid(1);
        const qsizetype on = balance.indexOf(QStringLiteral(" on "));
        if (on >= 0)
            balance.replace(on, 4, QStringLiteral(" by "));
        if (balance.contains(QStringLiteral("Balance due by")))
            balance.replace(QStringLiteral("Balance due by"), C::BalanceDueBy.text(m_doc.iLang));
        else
            balance.replace(QStringLiteral("Balance"), C::Balance.text(m_doc.iLang));
        return balance;
    }
    return {};
}

// The frame is drawn before its contents, so the height must be known in advance and has to change
// together with the rows printed. The fee adds two, for itself and the sum after it. An invoice
// with a fee, two payments, one due line and a balance needs 6 + 2 + 3 + 1 = 12.
int InvoiceTotalsSection::totalsBoxHeight(bool feeLine, std::size_t payments, std::size_t dues, bool taxLines,
                                    bool balanceLine) const
{
    if (m_doc.iRepInd == InvoiceRepInd::Proposal)
        return 4 + (feeLine ? 2 : 0);
    return 6 + (feeLine ? 2 : 0) + int(payments + dues) + (taxLines ? 2 : 0) + (balanceLine ? 1 : 0);
}

// Draws one box for each cdsInvTot row. The two box writers read the row the loop stands on, so
// they must not move that dataset's cursor.
void InvoiceTotalsSection::writeInvoiceTotals()
{
    DebugLog().Add(QStringLiteral("[INV]PrintResInvoiceTotals."));
    // The payments have to be loaded before any box is written, since paymentLines reads
    // cdsPayTot. The index set next fixes the order in which they are printed.
    if (m_doc.iRepInd == InvoiceRepInd::Invoice)
        m_doc.PrintData().CachePayment(m_doc.InvoiceNo(), m_doc.InvoiceAmountsPart().tracksForeignCurrency(), m_doc.FGlobalAgencyCurr);
    m_doc.PrintData().cdsPayTot.setIndexFieldNames(QStringLiteral("CURRCODE;FORMOFPAY;PAYTOTNO"));
    const QString balance = balanceText();
    DataSet &totals = m_doc.PrintData().cdsInvTot;
    for (totals.first(); !totals.eof(); totals.next()) {
        if (m_doc.iAllRes)
            writeFullTotals(balance);
        else
            writeInvoiceOnlyTotals();
        m_doc.NewLine();
        m_doc.EndShade();
        m_doc.NewLine();
    }
}

void InvoiceTotalsSection::writeFullTotals(const QString &balanceCaption)
{
    const TotalsRow row = totalsRow(m_doc.PrintData().cdsInvTot);
    const bool invoice = m_doc.iRepInd == InvoiceRepInd::Invoice;
    // One nonzero tax or GST amount in any group brings in the base and tax columns for all rows;
    // otherwise the total stands alone.
    const bool hasTaxes = row.resTax != 0 || row.sfTax != 0 || row.priorTax != 0 || row.invTax != 0 || row.resGst != 0
        || row.sfGst != 0 || row.priorGst != 0 || row.invGst != 0;
    const bool feeLine = m_doc.FiSet.PrintSFLineItem && (row.sfBase != 0 || row.sfTax != 0 || row.sfGst != 0);
    const QString sign = m_doc.RescardHasForeignCurr ? QString() : m_doc.CurrText;
    // What remains to be invoiced: 100000 reserved plus a 5000 fee, less 40000 invoiced before and
    // 30000 now, leaves 35000 cents.
    const qint64 balance = row.resTotal + row.sfTotal - row.priorTotal - row.invTotal;

    qint64 paid = 0;
    bool anyPayment = false;
    std::vector<PaymentLine> payments, dues;
    if (invoice) {
        // The lines are gathered before anything is drawn, because their number goes into the box
        // height and paid decides on the due lines.
        payments = paymentLines(row.curr, sign, paid, anyPayment);
        if (row.invTotal != paid)
            dues = dueLines(row.curr, sign, row.invTotal - paid);
    }
    const bool hiddenBalance = balance != 0 && row.invTotal == 0 && m_doc.BookingsVoided;
    // A zero balance is printed only if the invoice is fully paid or PrintBalZero is set. With an
    // invoice of 30000, paid 10000 and balance 0, the line appears only through that setting.
    const bool balanceLine = invoice && !balanceCaption.isEmpty() && !hiddenBalance
        && (balance != 0 || row.invTotal == paid || m_doc.FiSet.PrintBalZero);

    m_doc.DrawBox(true, true, 0, totalsBoxHeight(feeLine, payments.size(), dues.size(), false, balanceLine));
    m_doc.NewLine();
    // The cells printed below must match this layout: caption and total, plus base and tax if
    // there are taxes, plus GST outside country 1. That makes two, four or five columns.
    const int count = m_doc.LoadTotalsColumns(hasTaxes, m_doc.FCountry != 1);
    int col = 1;
    m_doc.PrintCell(row.curr.isEmpty() ? QString() : C::AmountsIn.text(m_doc.iLang) + u' ' + row.curr, false, false, count, col);
    ++col;
    if (hasTaxes) {
        m_doc.PrintAmountCell(C::TotalsBase.text(m_doc.iLang), col, true, count);
        ++col;
        if (m_doc.FCountry != 1) {
            m_doc.PrintAmountCell(m_doc.GSTText, col, true, count);
            ++col;
        }
        m_doc.PrintAmountCell(C::TotalsTax.text(m_doc.iLang), col, true, count);
        ++col;
    }
    m_doc.PrintAmountCell(C::TotalsTotal.text(m_doc.iLang), col, true, count);

    // Prints one row under the headings. The arguments go base, GST, tax, total to follow the
    // columns, not the field order of TotalsRow.
    const auto amountsRow = [&](const QString &caption, qint64 base, qint64 gst, qint64 tax, qint64 total) {
        col = 1;
        m_doc.PrintCell(caption, true, false, count, col);
        // The sign goes with its amount: a sign of its own column would stand right after the amount before it.
        const auto amount = [&](qint64 value) {
            ++col;
            m_doc.PrintAmountCell(InvoicePrintFuncs::SignedMoney(sign, totalsMoney(value)), col, false, count);
        };
        if (hasTaxes) {
            amount(base);
            if (m_doc.FCountry != 1)
                amount(gst);
            amount(tax);
        }
        amount(total);
    };
    amountsRow(C::ReservationTotals.text(m_doc.iLang), row.resBase, row.resGst, row.resTax, row.resTotal);
    if (feeLine) {
        amountsRow(m_doc.serviceFeeLabel(), row.sfBase, row.sfGst, row.sfTax, row.sfTotal);
        amountsRow(C::GrandTotal.text(m_doc.iLang), row.resBase + row.sfBase, row.resGst + row.sfGst, row.resTax + row.sfTax,
                   row.resTotal + row.sfTotal);
    }
    // The rows from here on concern invoicing and payment, and the height for a proposal leaves no
    // room for them.
    if (!invoice)
        return;
    amountsRow(C::PriorInvoicedTotals.text(m_doc.iLang), row.priorBase, row.priorGst, row.priorTax, row.priorTotal);
    amountsRow((m_doc.InvRec.InvType == QLatin1String("R") ? C::ThisRefundInvoiceTotal : C::ThisInvoiceTotals).text(m_doc.iLang),
               row.invBase, row.invGst, row.invTax, row.invTotal);
    printPaymentLines(payments, true);
    printPaymentLines(dues, false);
    if (!balanceLine)
        return;
    const int payCount = m_doc.LoadPaymentColumns();
    col = 1;
    // The caption from the remarks may name a due date, so it is used only while something is
    // open; a zero balance gets the plain word.
    const QString caption = m_doc.FCountry == 8 ? C::UnInvoicedBalance.text(m_doc.iLang)
        : balance != 0                    ? balanceCaption
                                          : C::Balance.text(m_doc.iLang);
    m_doc.PrintAmountCell(caption + u':', col, false, payCount);
    m_doc.PrintAmountCell(InvoicePrintFuncs::SignedMoney(sign, totalsMoney(balance)), col, false, payCount);
}

void InvoiceTotalsSection::writeInvoiceOnlyTotals()
{
    const TotalsRow row = totalsRow(m_doc.PrintData().cdsInvTot);
    const bool invoice = m_doc.iRepInd == InvoiceRepInd::Invoice;
    const bool hasTaxes = row.invTax != 0 || row.invGst != 0;
    const bool feeLine = m_doc.FiSet.PrintSFLineItem && (row.sfBase != 0 || row.sfTax != 0 || row.sfGst != 0);
    // With tracking the row's currency code serves as the sign. Otherwise the agency's code is
    // used if the res card has foreign amounts, and the usual sign if not.
    const QString sign = m_doc.InvoiceAmountsPart().tracksForeignCurrency()                                ? row.curr
        : !m_doc.FGlobalAgencyCurr.isEmpty() && m_doc.RescardHasForeignCurr ? m_doc.FGlobalAgencyCurr
                                                                : m_doc.CurrText;
    qint64 paid = 0;
    bool anyPayment = false;
    std::vector<PaymentLine> payments, dues;
    if (invoice) {
        payments = paymentLines(row.curr, sign, paid, anyPayment);
        // No check is needed here, since dueLines returns nothing for a fully paid invoice.
        dues = dueLines(row.curr, sign, row.invTotal - paid);
    }
    m_doc.DrawBox(true, true, 0, totalsBoxHeight(feeLine, payments.size(), dues.size(), hasTaxes, false));
    m_doc.NewLine();
    const int count = m_doc.LoadPaymentColumns();
    const auto line = [&](const QString &caption, qint64 amount) {
        int col = 1;
        m_doc.PrintAmountCell(caption, col, false, count);
        m_doc.PrintAmountCell(InvoicePrintFuncs::SignedMoney(sign, totalsMoney(amount)), col, false, count);
    };
    if (hasTaxes) {
        // The invoice amounts include the service fee, which is taken out here and shown
        // separately: a total of 30000 with a 5000 fee prints as 25000, 5000 and 30000.
        line(C::InvoiceBase.text(m_doc.iLang), row.invBase - row.sfBase);
        if (m_doc.FCountry != 1)
            line(totalsText("Invoice") + u' ' + m_doc.GSTText, row.invGst - row.sfGst);
        line(m_doc.InvTaxText, row.invTax - row.sfTax);
        m_doc.DrawRule(6.0, 7.2);
    }
    line(C::InvoiceAmount.text(m_doc.iLang), row.invTotal - row.sfTotal);
    if (feeLine) {
        line(m_doc.serviceFeeLabel(), row.sfTotal);
        m_doc.DrawRule(6.0, 7.2);
        line(C::InvoiceTotal.text(m_doc.iLang), row.invTotal);
    }
    if (!invoice)
        return;
    printPaymentLines(payments, true);
    if (anyPayment)
        m_doc.DrawRule(6.0, 7.2);
    // This line is printed even when nothing is left to pay, and it turns negative if the payments
    // exceed the invoice.
    line(C::AmountDueThisInvoice.text(m_doc.iLang), row.invTotal - paid);
    printPaymentLines(dues, false);
}
