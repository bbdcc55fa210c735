// The checks the invoice window runs before it previews or generates an
// invoice: the ticked lines, their planned payments, open balances with their
// due date, the agent, and the conditions of generating at all.

#include "features/accounting/ui/invoicechecks.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/accounting/client/invoicepaymentshares.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/invoicelineagents.h"
#include "features/accounting/ui/invoicepayments.h"
#include "features/accounting/ui/tfminvoicepaydue.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"
#include "util/amountrounding.h"

#include <QDateEdit>
#include <QLineEdit>

#include <map>

namespace {

/// "Booking 2: text": a message about one line.
QString checkLineMessage(const QString &prefix, const InvoiceBookingLine &line, const QString &text)
{
    return prefix + u' ' + line.RowLabel + QStringLiteral(": ") + text;
}


bool isAllDigits(const QString &text)
{
    // Empty text counts as not numeric, so the caller tests for a blank number first.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

InvoiceChecks::InvoiceChecks(TfmInvoice &form)
    : m_form(form)
{
}

// Translates the refund flag into the kind letter that CheckDupeTicket takes, R for a refund and S
// for a sale. Lines themselves mark a refund with BookingKind "Y".
bool InvoiceChecks::IsDuplicateTicket(const QString &ticketNo, bool isRefund)
{
    return m_form.dmInv().CheckDupeTicket(ticketNo, isRefund ? QStringLiteral("R") : QStringLiteral("S"), -1, -1);
}

// Runs in two passes: first each ticked line's own fields, then the planned payments of those
// lines. The first failure shows its message and ends the run, so the user meets one problem at a
// time. Walking the payments leaves their dataset at its end.
bool InvoiceChecks::ValidateInvoice()
{
    MessagePresenter &messages = MessagePresenter::instance();
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    const QDate issueDate = m_form.dtIssueDate->date();
    const QString booking = TfmInvoice::tr("Booking");
    const QString reservation = TfmInvoice::tr("Reservation");
    auto fail = [&](const QString &text) {
        messages.showError(&m_form, text);
        return false;
    };

    // A number still being typed is sealed before the payments that carry it are checked.
    if (!m_form.payments().CardNumberEntered())
        return false;

    bool anySelected = false;
    for (int row = 0; row < m_form.m_lines->rowCount(); ++row) {
        const InvoiceBookingLine &line = m_form.m_lines->Line(row);
        if (!line.Selected)
            continue;
        anySelected = true;
        // An empty kind means neither sale nor refund was chosen. Further down "Y" is taken as a
        // refund and any other value as a sale.
        if (line.BookingKind.isEmpty())
            return fail(checkLineMessage(booking, line, TfmInvoice::tr("Please select Sale or Refund booking.")));
        if (line.SubmitTo.isEmpty())
            return fail(checkLineMessage(booking, line, TfmInvoice::tr("Submit To cannot be blank.")));
        // A booking keeps at most 10 characters of a ticket number.
        if (line.IssuedThroughARC && line.StartTicketNo.size() > 10)
            return fail(checkLineMessage(
                booking, line,
                TfmInvoice::tr("Ticket Number %1 is longer than 10 characters.").arg(line.StartTicketNo)));
        // A duplicate ticket the user accepts lets the remaining checks run.
        if (line.IssuedThroughARC && !line.StartTicketNo.isEmpty()
            && IsDuplicateTicket(line.StartTicketNo, line.BookingKind == QLatin1String("Y"))
            && !messages.askOkCancel(&m_form, TfmInvoice::tr("Duplicate Ticket Number") + u' ' + line.StartTicketNo
                                               + QStringLiteral(". ") + TfmInvoice::tr("Continue?")))
            return false;
        if (line.TravelTypeName.isEmpty())
            return fail(checkLineMessage(booking, line, TfmInvoice::tr("Travel Type cannot be blank.")));
        // A due date equal to the invoice date passes; only an earlier one is refused.
        if (line.PaymentDueDate.isValid() && line.PaymentDueDate < issueDate)
            return fail(checkLineMessage(reservation, line,
                                         TfmInvoice::tr("Payment due date cannot be earlier than Invoice date.")));
        const qint64 lineNo = row + 1;
        // Catches a line with no payment at all. The payment loop below sees only payments that
        // exist, so it can check their form but could not notice that none is there.
        if (line.SubmitTo == vaviRezez && line.ShowAsPaid == QLatin1String("Y")
            && !m_form.m_selectPay->BookingHasPaymt(lineNo))
            return fail(checkLineMessage(
                booking, line,
                TfmInvoice::tr("Commission Tracking Form of Payment for this Submit To must be Credit Card.")));
        // Equal bases pass, and refund lines are exempt.
        if (line.BookingKind != QLatin1String("Y") && line.SaleBase > line.NonInvBase)
            return fail(checkLineMessage(booking, line,
                                         TfmInvoice::tr("Invoice Base cannot be greater than Non-Invoice Base.")));
    }
    if (!anySelected) {
        messages.showInformation(&m_form, TfmInvoice::tr("No reservation record selected."));
        return false;
    }

    // The planned payments, in line order, of the ticked lines.
    DataSet &payments = m_form.m_selectPay->dsTPaymt();
    const QString invalidCheck = TfmInvoice::tr("Invalid Check Number.");
    const QString cardQuestion =
        TfmInvoice::tr(
            "The credit card number entered appears to have a typographical error or it is not a valid credit card.")
        + u'\n' + TfmInvoice::tr("Do you want to continue?");
    // Lines that follow the invoice payment share one card, so its number is checked for the first
    // such line only and the user is not asked again for each of the others.
    bool followerCardChecked = false;
    struct Planned
    {
        int form = 0;
        QString number;
        // A stored card or a number sealed once typed; the number field then holds only the mask.
        bool named = false;
    };
    std::multimap<qint64, Planned> byLine;
    for (payments.first(); !payments.eof(); payments.next())
        byLine.emplace(payments.fieldByName(QStringLiteral("BOOKINGNO")).asLargeInt(),
                       Planned{payments.fieldByName(QStringLiteral("FORMOFPAY")).asInteger(),
                               payments.fieldByName(QStringLiteral("PAYMENTNO")).asString(),
                               !payments.fieldByName(QStringLiteral("CARDNO")).isNull()
                                   || !payments.fieldByName(QStringLiteral("CARDSEALED")).asString().isEmpty()});
    for (const auto &[lineNo, planned] : byLine) {
        // Payments whose number has no row in the grid are skipped; without this, number 0 would
        // ask for row -1.
        if (lineNo < 1 || lineNo > m_form.m_lines->rowCount())
            continue;
        const InvoiceBookingLine &line = m_form.m_lines->Line(int(lineNo - 1));
        if (!line.Selected)
            continue;
        const int form = planned.form;
        const QString &number = planned.number;
        const bool paidCommTrack = line.SubmitTo == vaviRezez && line.ShowAsPaid == QLatin1String("Y");
        // Either condition exempts the line: the VaviRezez Submit To, or being shown as paid. A
        // line that is both is held to the stricter rules further down.
        if ((form == TdmSelectPaymentClient::CreditCard || form == TdmSelectPaymentClient::CCMerchant)
            && number.isEmpty() && line.SubmitTo != vaviRezez && line.ShowAsPaid != QLatin1String("Y"))
            return fail(checkLineMessage(reservation, line,
                                         TfmInvoice::tr("Incomplete payment information.") + u' '
                                             + TfmInvoice::tr("Enter CC Number.")));
        // A check number of blanks only gets past this test and is refused by the integer test at
        // the end of the loop.
        if (form == TdmSelectPaymentClient::Check && !number.trimmed().isEmpty() && !isAllDigits(number.trimmed()))
            return fail(checkLineMessage(booking, line, invalidCheck));
        if (paidCommTrack && form != TdmSelectPaymentClient::CreditCard)
            return fail(checkLineMessage(
                booking, line,
                TfmInvoice::tr("Commission Tracking Form of Payment for this Submit To must be Credit Card.")));
        if (paidCommTrack && number.isEmpty())
            return fail(checkLineMessage(booking, line, TfmInvoice::tr("CC Number is required.")));
        // The digits checked: a typed invoice card while it is in the edit; a line's own sealed card was checked
        // when entered, and a stored card when the profile took it.
        const QString checked = !planned.named ? number
                                : line.FollowsInvoicePayment && m_form.payments().cardTyped()
                                    ? m_form.cbCCNumber->currentText()
                                    : QString();
        // An empty `checked` means there are no digits to test, as with a stored card whose field
        // holds just the mask. A preview skips the question altogether.
        if (InvoicePaymentShares::IsCardForm(form) && !checked.isEmpty() && !FromPreview
            && !(line.FollowsInvoicePayment && followerCardChecked)) {
            if (line.FollowsInvoicePayment)
                followerCardChecked = true;
            // A failed card check is a question and not a refusal: Yes goes on with the remaining
            // payments, No ends the run.
            if (!IsValidCardNumber(ExtractCardDigits(checked), true)) {
                const QString question = line.FollowsInvoicePayment
                                             ? cardQuestion
                                             : booking + u' ' + line.RowLabel + QStringLiteral(": ") + u'\n'
                                                   + cardQuestion;
                if (!messages.askYesNo(&m_form, question))
                    return false;
            }
        }
        // The number must also fit a 64-bit integer, so a string of 25 digits passes the digit
        // test above but is refused here.
        if (form == TdmSelectPaymentClient::Check && !number.isEmpty()) {
            bool isInteger = false;
            number.left(35).trimmed().toLongLong(&isInteger);
            if (!isInteger)
                return fail(invalidCheck);
        }
    }
    return true;
}

// Compares the line's payments with its base and tax, plus GST outside the US edition; commission
// is left out. The match is exact, so a line paid 99.00 of 100.00 is open, and so is one paid
// 101.00. A line with a zero total and no payments counts as paid.
bool InvoiceChecks::IsLineFullyPaid(int row)
{
    const InvoiceBookingLine &line = m_form.m_lines->Line(row);
    Currency paid = m_form.m_selectPay->CalculateTPaymtTotal(row + 1);
    // A negative payment total counts as nothing paid. This has to come before the sign change for
    // refunds, which relies on a value of zero or more.
    if (paid < Currency())
        paid = Currency();
    // Refund amounts are kept negative in the line. With a base of -100.00 and tax of -10.00,
    // payments of 110.00 become -110.00 and match the total.
    if (line.BookingKind == QLatin1String("Y"))
        paid = Currency() - paid;
    Currency total = line.SaleBase + line.RefundBase + line.SaleTax + line.RefundTax;
    if (!m_form.m_context.UsEdition)
        total += line.SaleGST + line.RefundGST;
    return paid == total;
}

// Fills in only missing due dates, so a date already on a line is kept. The rows count from 0, and
// each changed line is announced because writing through the reference doesn't refresh the grid.
void InvoiceChecks::MarkPaymentDueDate(const std::vector<int> &rows, const QDate &dueDate)
{
    for (const int row : rows) {
        InvoiceBookingLine &line = m_form.m_lines->Line(row);
        if (!line.PaymentDueDate.isValid()) {
            line.PaymentDueDate = dueDate;
            m_form.m_lines->LineChanged(row);
        }
    }
}

// Collects the ticked lines that are not fully paid and have no due date, then asks once for a
// date that covers them all. Cancelling the dialog stops the run.
bool InvoiceChecks::CheckOpenBalances()
{
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    std::vector<int> open;
    QString labels;
    for (int row = 0; row < m_form.m_lines->rowCount(); ++row) {
        const InvoiceBookingLine &line = m_form.m_lines->Line(row);
        // A line with a due date may stay open. Lines submitted to VaviRezez count only when shown
        // as paid.
        if (!line.Selected || line.PaymentDueDate.isValid()
            || (line.SubmitTo == vaviRezez && line.ShowAsPaid != QLatin1String("Y")) || IsLineFullyPaid(row))
            continue;
        open.push_back(row);
        labels += line.RowLabel + u',';
    }
    // A preview passes with open balances and never shows the dialog.
    if (open.empty() || FromPreview)
        return true;
    TfmInvoicePayDueMsg dialog(&m_form);
    dialog.lMessage->setText(TfmInvoice::tr("Booking ") + labels + TfmInvoice::tr(" has open balance."));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QDate dueDate = dialog.DueDate();
    // Accepting the dialog without a date lets the run go on and leaves the lines undated, so the
    // next run asks again.
    if (!dueDate.isValid())
        return true;
    // Tested before any line is written, so a refused date leaves all lines as they were.
    if (dueDate < m_form.dtIssueDate->date()) {
        MessagePresenter::instance().showError(&m_form,
                                               TfmInvoice::tr("Payment due date cannot be earlier than Invoice date."));
        return false;
    }
    MarkPaymentDueDate(open, dueDate);
    return true;
}

bool InvoiceChecks::CheckGenerateConditions()
{
    MessagePresenter &messages = MessagePresenter::instance();
    // Text that can't be read as an amount counts as zero and is refused too. The rate matters
    // only while its editor is not hidden.
    if (!m_form.eConvRate->isHidden() && ReadCurrency(m_form.eConvRate->text()).value_or(Currency()) == Currency()) {
        messages.showError(&m_form, TfmInvoice::tr("Conversion Rate cannot be zero."));
        m_form.eConvRate->setFocus();
        return false;
    }
    if (m_form.m_context.CreditLimitPrompting && !CheckCreditLimit())
        return false;
    // The end of period day itself is closed: with a period ending on the 31st, an invoice dated
    // the 31st is refused and one dated the following 1st passes.
    if (m_form.m_context.EndOfPeriod.isValid() && m_form.m_context.EndOfPeriod >= m_form.dtIssueDate->date()) {
        messages.showError(
            &m_form, TfmInvoice::tr("End of Period has been generated for Invoice Date.  Cannot generate an invoice "
                                    "within this period."));
        return false;
    }
    // The order matters: CheckOpenBalances may write due dates into the lines, so it runs only
    // once ValidateInvoice has accepted them. Those dates stay even if CheckAgent then fails.
    return ValidateInvoice() && CheckOpenBalances() && m_form.agents().CheckAgent();
}

Currency InvoiceChecks::CreditLimitExposure()
{
    // What the invoice adds to the client's balance in the agency's currency: the ticked lines' total less the
    // payments recorded with them.
    Currency paid;
    for (int row = 0; row < m_form.m_lines->rowCount(); ++row) {
        const InvoiceBookingLine &line = m_form.m_lines->Line(row);
        // Payments on refund lines and on lines submitted to VaviRezez don't lower the exposure.
        if (!line.Selected || line.BookingKind == QLatin1String("Y")
            || line.SubmitTo == InvoiceSubmitTo::VaviRezezText())
            continue;
        const Currency payments = m_form.m_selectPay->CalculateTPaymtTotal(row + 1);
        // A negative payment total is left out, as subtracting it would raise the exposure.
        if (payments <= Currency())
            continue;
        // The rate is an integer scaled by 10000. At a ConvRate of 13500, a payment of 200.00 is
        // 20000 * 13500 / 10000 = 27000 cents, or 270.00. Lines in the agency's own currency use
        // 10000, a rate of one.
        const qint64 factor = line.ForeignCurrency ? line.ConvRate : 10000;
        paid += Currency::fromCents(AmountRounding::DivideRoundAmount(payments.toCents() * factor, 10000));
    }
    return m_form.LocalCurrTotalFare - paid;
}

bool InvoiceChecks::CheckCreditLimit()
{
    auto profiles = CreateClientDM<TdmProfileClient>(m_form.m_manager);
    const qint64 limit = profiles->GetProfileCreditLimit(m_form.ProfileNo);
    // A limit of zero or less means the account is not limited; the open balance is then not
    // fetched.
    if (limit <= 0)
        return true;
    ProfileOpenBalance = profiles->GetProfileOpenBalance(m_form.ProfileNo);
    // The totals are updated before CreditLimitExposure reads LocalCurrTotalFare; keep this order.
    m_form.UpdateInvoiceTotals();
    // All three values are in cents, and using up the limit exactly is allowed. With a limit of
    // 500000 and an open balance of 420000, an exposure of 80000 leaves 0 and passes, while 80001
    // exceeds it.
    if (limit - ProfileOpenBalance - CreditLimitExposure().toCents() >= 0)
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    const QString exceeded = TfmInvoice::tr("This account has exceeded its credit limit.");
    // Without the permission to exceed the limit the user is only told and the run stops; with it,
    // the user decides.
    if (!m_form.m_context.AllowExceedCreditLimit) {
        messages.showInformation(&m_form, exceeded);
        return false;
    }
    return messages.askYesNo(&m_form, exceeded + u'\n' + TfmInvoice::tr("Continue?"));
}
