/*
 * Checks how the amounts of one booking line are divided among the payments of an invoice, which
 * payments are recorded at all, and how an amount is converted. InvoiceShareAmounts::Of takes the
 * amounts from a line, and Split turns them and the payments into shares. Tests compare the shares
 * as text or add them up again.
 */
#include "features/accounting/client/invoicepaymentshares.h"

#include "features/accounting/client/invoicebookingline.h"
#include "data/numberformat.h"

#include <gtest/gtest.h>

namespace {

Currency shareCents(qint64 cents)
{
    return Currency::fromCents(cents);
}

/// A share in one line: payment, base/tax/comm, and "C" when it carries the commission.
QString shareText(const InvoiceBookingShare &share)
{
    return QStringLiteral("%1 %2/%3/%4 %5")
        .arg(share.Payment)
        .arg(FormatCents(share.Base.toCents()), FormatCents(share.Tax.toCents()), FormatCents(share.Comm.toCents()))
        .arg(share.CarriesCommission ? QStringLiteral("C") : QStringLiteral("-"));
}

/// A sale of 100.00 + 20.00 tax with 10.00 commission, all of what was open.
InvoiceBookingLine shareSaleLine()
{
    InvoiceBookingLine line;
    line.BookingKind = QStringLiteral("N");
    // Open and sold amounts are equal, so nothing remains unless a test raises the open ones.
    line.SaleBase = line.NonInvBase = shareCents(10000);
    line.SaleTax = line.NonInvTax = shareCents(2000);
    line.SaleComm = line.NonInvComm = shareCents(1000);
    return line;
}

} // namespace

TEST(InvoicePaymentShares, a_line_is_split_by_its_payments_the_largest_carrying_tax_and_commission)
{
    // The positive sale amounts stay in the line, yet the expected shares add up to the refund
    // amounts. Payments are given as positive numbers and the shares come out negative.
    InvoiceBookingLine refund = shareSaleLine();
    refund.BookingKind = QStringLiteral("Y");
    refund.RefundBase = shareCents(-10000);
    refund.RefundTax = shareCents(-2000);
    refund.RefundComm = shareCents(-1000);
    // Card 70.00 and cash 50.00: the card takes the tax, 50.00 + 20.00, and the cash takes 50.00
    // of base with the commission. With a card of 100.00 only, the unpaid 20.00 becomes a share of
    // its own that holds tax and commission. Wherever a card meets another kind of share here, the
    // commission goes to the other one.
    const struct
    {
        const char *what;
        InvoiceBookingLine line;
        std::vector<InvoiceSharePayment> payments;
        bool usePayments;
        QStringList shares;
    } cases[] = {
        {"no payment", shareSaleLine(), {}, true, {"-1 100.00/20.00/10.00 C"}},
        {"payments not used", shareSaleLine(), {{1, shareCents(5000)}}, false, {"-1 100.00/20.00/10.00 C"}},
        {"one payment of the whole", shareSaleLine(), {{3, shareCents(12000)}}, true, {"0 100.00/20.00/10.00 C"}},
        {"card 70.00 and cash 50.00", shareSaleLine(), {{3, shareCents(7000)}, {1, shareCents(5000)}}, true,
         {"0 50.00/20.00/0.00 -", "1 50.00/0.00/10.00 C"}},
        {"card 100.00 of 120.00", shareSaleLine(), {{3, shareCents(10000)}}, true,
         {"0 100.00/0.00/0.00 -", "-1 0.00/20.00/10.00 C"}},
        {"two cards of 60.00: the first wins", shareSaleLine(), {{3, shareCents(6000)}, {3, shareCents(6000)}}, true,
         {"0 40.00/20.00/10.00 C", "1 60.00/0.00/0.00 -"}},
        {"a refund paid back in two", refund, {{1, shareCents(2000)}, {3, shareCents(10000)}}, true,
         {"0 -20.00/0.00/-10.00 C", "1 -80.00/-20.00/0.00 -"}},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.what);
        // Split works on a copy, so the table of cases stays as written.
        std::vector<InvoiceSharePayment> payments = item.payments;
        QStringList shares;
        for (const InvoiceBookingShare &share :
             InvoicePaymentShares::Split(InvoiceShareAmounts::Of(item.line), payments, item.usePayments))
            shares << shareText(share);
        EXPECT_EQ(shares, item.shares);
    }
}

TEST(InvoicePaymentShares, the_shares_of_a_line_add_up_to_the_line)
{
    InvoiceBookingLine line = shareSaleLine();
    // Of the 150.00 now open 100.00 is sold, which leaves 50.00 remaining.
    line.NonInvBase = shareCents(15000);
    const InvoiceShareAmounts amounts = InvoiceShareAmounts::Of(line);
    EXPECT_EQ(amounts.Remaining, shareCents(5000));
    // The payments make 85.00 of 120.00, so the sums below only hold if the unpaid 35.00 gets a
    // share too.
    std::vector<InvoiceSharePayment> payments{{3, shareCents(3000)}, {2, shareCents(4500)}, {1, shareCents(1000)}};
    Currency base, tax, comm, remaining;
    for (const InvoiceBookingShare &share : InvoicePaymentShares::Split(amounts, payments, true)) {
        base += share.Base;
        tax += share.Tax;
        comm += share.Comm;
        remaining += share.Remaining;
    }
    EXPECT_EQ(base, shareCents(10000));
    EXPECT_EQ(tax, shareCents(2000));
    EXPECT_EQ(comm, shareCents(1000));
    EXPECT_EQ(remaining, shareCents(5000));
}

TEST(InvoicePaymentShares, recorded_payments_follow_the_settings_and_the_invoice_type)
{
    InvoicePaymentShares::RecordedForms all;
    all.Cash = all.Check = all.CreditCard = all.CCMerchant = all.DebitCard = true;
    // Default settings record none of the governed forms, as the case with form 3 shows. Form 0 is
    // recorded even so.
    const InvoicePaymentShares::RecordedForms none;
    const struct
    {
        int form;
        // A reference, so both settings objects must be declared before the table and outlive it.
        const InvoicePaymentShares::RecordedForms &forms;
        const char *type;
        // A foreign payment drops form 1 but keeps form 3, with the same settings and invoice
        // type.
        bool foreign;
        bool recorded;
    } cases[] = {
        {0, none, "S", false, true},  {1, all, "S", false, true},  {1, all, "R", false, false},
        {2, all, "R", false, false},  {5, all, "R", false, false}, {3, all, "R", false, true},
        {6, all, "R", false, true},   {3, none, "S", false, false}, {1, all, "S", true, false},
        {3, all, "S", true, true},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(QStringLiteral("form %1 %2 foreign %3").arg(item.form).arg(QLatin1String(item.type)).arg(item.foreign).toStdString());
        EXPECT_EQ(InvoicePaymentShares::IsRecordedPayment(item.form, item.forms, QLatin1String(item.type), item.foreign),
                  item.recorded);
    }
    // The rate is in ten-thousandths: 12500 stands for 1.25.
    EXPECT_EQ(InvoicePaymentShares::ConvertedAmount(shareCents(1001), 12500), shareCents(1251)); // 12.5125 → 12.51
    EXPECT_EQ(InvoicePaymentShares::ConvertedAmount(shareCents(1002), 12500), shareCents(1253)); // 12.525 → 12.53, half away
    // A negative half also moves away from zero: -12.525 gives -12.53, the mirror of the line
    // above.
    EXPECT_EQ(InvoicePaymentShares::ConvertedAmount(shareCents(-1002), 12500), shareCents(-1253));
}
