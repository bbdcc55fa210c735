/*
 * Turns the amounts of one invoice booking line into the bookings written for it.
 * InvoiceShareAmounts::Of reads the signed amounts, and Split then divides them over the line's
 * payments, calling AssignTaxAndCommission to mark which payment takes the tax and which the
 * commission. Line amounts carry a sign while payment amounts are positive for refunds too, so
 * each comparison first negates a refund's total. IsRecordedPayment and ConvertedAmount stand
 * apart from that path and keep no state.
 */
#include "features/accounting/client/invoicepaymentshares.h"

#include "features/accounting/client/invoicebookingline.h"
#include "util/amountrounding.h"

namespace {

constexpr int CreditCardForm = 3;

// Copies the line undivided, so ResCommGST keeps its own value here, whereas shareOf fills it from
// CommGST.
InvoiceBookingShare wholeLine(const InvoiceShareAmounts &line, int payment)
{
    InvoiceBookingShare share;
    share.Payment = payment;
    share.Base = line.Base;
    share.Tax = line.Tax;
    share.ClientGST = line.ClientGST;
    share.Taxes = line.Taxes;
    share.TaxRates = line.TaxRates;
    share.Comm = line.Comm;
    share.CommGST = line.CommGST;
    share.ResCommGST = line.ResCommGST;
    share.Remaining = line.Remaining;
    share.RemainingComm = line.RemainingComm;
    share.CarriesCommission = true;
    return share;
}

// A payment covers base, tax and GST together, so the share that takes the tax gives up that much
// base. For a sale of base 100 and tax 10 paid 60 and 50, the tax share gets base 50 and tax 10
// and the other base 50, again 100 and 10. For a refund the same 60 becomes -60 - (-10) = -50.
InvoiceBookingShare shareOf(const InvoiceShareAmounts &line, Currency amount, bool defTax, bool defComm, int payment)
{
    InvoiceBookingShare share;
    share.Payment = payment;
    share.Base = line.Sign > 0 ? amount : Currency() - amount;
    if (defTax) {
        share.Remaining = line.Remaining;
        share.RemainingComm = line.RemainingComm;
        if (line.Tax != Currency() || line.ClientGST != Currency()) {
            share.Tax = line.Tax;
            share.ClientGST = line.ClientGST;
            share.Taxes = line.Taxes;
            share.TaxRates = line.TaxRates;
            share.Base -= line.Tax + line.ClientGST;
        }
    }
    // The mark is set even when the commission is zero, since it also decides where face value and
    // agent amounts go.
    if (defComm) {
        share.CarriesCommission = true;
        if (line.Comm != Currency()) {
            share.Comm = line.Comm;
            share.CommGST = line.CommGST;
            // A share's reservation commission GST is its own commission GST.
            share.ResCommGST = line.CommGST;
        }
    }
    return share;
}

} // namespace

InvoiceShareAmounts InvoiceShareAmounts::Of(const InvoiceBookingLine &line)
{
    InvoiceShareAmounts amounts;
    if (line.BookingKind == QLatin1String("Y")) {
        amounts.Base = line.RefundBase;
        amounts.Tax = line.RefundTax;
        amounts.Comm = line.RefundComm;
        amounts.ClientGST = line.RefundGST;
        // Only the two commission GST amounts are negated here; the Refund fields are taken with
        // the sign they have. Taxes, tax rates and both remaining amounts stay zero for a refund.
        amounts.CommGST = Currency() - line.CommGSTAmt;
        amounts.ResCommGST = Currency() - line.ResCommGST;
        amounts.BookingType = 2;
        amounts.Sign = -1;
        return amounts;
    }
    amounts.Base = line.SaleBase;
    amounts.Tax = line.SaleTax;
    amounts.Comm = line.SaleComm;
    amounts.ClientGST = line.SaleGST;
    amounts.CommGST = line.CommGSTAmt;
    amounts.ResCommGST = line.ResCommGST;
    amounts.Taxes = line.Taxes;
    amounts.TaxRates = line.TaxRates;
    // Open base, tax and GST less this sale. With 300 and 30 open, GST 15 of which 5 is invoiced,
    // and a sale of 100 + 10 + 5, 340 - 115 = 225 remains.
    amounts.Remaining = line.NonInvBase + line.NonInvTax + (line.ResGST - line.InvToDateGST)
                        - (amounts.Base + amounts.Tax + amounts.ClientGST);
    amounts.RemainingComm = line.NonInvComm - amounts.Comm;
    return amounts;
}

namespace InvoicePaymentShares {

namespace {

Currency paidTotal(const std::vector<InvoiceSharePayment> &payments)
{
    Currency total;
    for (const InvoiceSharePayment &payment : payments)
        total += payment.Amount;
    return total;
}

// Compares in positive amounts: a refund total of -110 is short below 110. An exact or larger
// payment is not short.
bool shortPaid(const InvoiceShareAmounts &line, Currency paid)
{
    const Currency total = line.Total();
    return paid < (line.Sign > 0 ? total : Currency() - total);
}

} // namespace

void AssignTaxAndCommission(const InvoiceShareAmounts &line, std::vector<InvoiceSharePayment> &payments)
{
    // Old marks are cleared before the early return, because a short-paid line must leave with
    // none: Split gives tax and commission to its extra booking for the rest.
    for (InvoiceSharePayment &payment : payments)
        payment.DefTax = payment.DefComm = false;
    if (payments.empty() || shortPaid(line, paidTotal(payments)))
        return;
    // The first of equal amounts wins.
    auto largest = [&payments](auto accept) {
        int found = -1;
        for (int i = 0; i < int(payments.size()); ++i)
            if (accept(payments[std::size_t(i)]) && (found < 0 || payments[std::size_t(i)].Amount > payments[std::size_t(found)].Amount))
                found = i;
        return found;
    };
    payments[std::size_t(largest([](const InvoiceSharePayment &) { return true; }))].DefTax = true;
    // Tax goes to the largest payment of any form, commission to the largest that is not form 3.
    // With card 80 and cash 30 the card takes the tax and the cash the commission; with cards
    // alone the largest takes both.
    int commission = largest([](const InvoiceSharePayment &p) { return p.FormOfPay != CreditCardForm; });
    if (commission < 0)
        commission = largest([](const InvoiceSharePayment &) { return true; });
    payments[std::size_t(commission)].DefComm = true;
}

std::vector<InvoiceBookingShare> Split(const InvoiceShareAmounts &line, std::vector<InvoiceSharePayment> &payments,
                                       bool usePayments)
{
    if (!usePayments || payments.empty())
        return {wholeLine(line, -1)};
    const Currency total = line.Total();
    // The single payment is compared with the sign of the line applied, and its booking keeps
    // index 0 so that it can be linked to that payment.
    if (payments.size() == 1 && (line.Sign > 0 ? payments.front().Amount : Currency() - payments.front().Amount) == total)
        return {wholeLine(line, 0)};
    AssignTaxAndCommission(line, payments);
    std::vector<InvoiceBookingShare> shares;
    for (int i = 0; i < int(payments.size()); ++i) {
        const InvoiceSharePayment &payment = payments[std::size_t(i)];
        shares.push_back(shareOf(line, payment.Amount, payment.DefTax, payment.DefComm, i));
    }
    const Currency paid = paidTotal(payments);
    // The rest takes all tax and commission. A sale of base 100 and tax 10 with 60 paid gives one
    // share of base 60 and a rest of 50, split into base 40 and tax 10.
    if (shortPaid(line, paid)) {
        const Currency rest = (line.Sign > 0 ? total : Currency() - total) - paid;
        shares.push_back(shareOf(line, rest, true, true, -1));
    }
    return shares;
}

bool IsRecordedPayment(int formOfPay, const RecordedForms &forms, const QString &invoiceType, bool foreignCurrency)
{
    if (foreignCurrency)
        return formOfPay == CreditCardForm && forms.CreditCard;
    const bool sale = invoiceType == QLatin1String("S");
    switch (formOfPay) {
    case 0:
        return true;
    case 1:
        return sale && forms.Cash;
    case 2:
        return sale && forms.Check;
    case 3:
        return forms.CreditCard;
    case 5:
        return sale && forms.CCMerchant;
    case 6:
        return forms.DebitCard;
    default:
        return false;
    }
}

Currency ConvertedAmount(Currency amount, qint64 rate)
{
    // The product is divided only once, so rounding happens once: 1250 cents at 13333 is 1666.625,
    // which gives 1667.
    return Currency::fromCents(AmountRounding::DivideRoundAmount(amount.toCents() * rate, 10000));
}

} // namespace InvoicePaymentShares
