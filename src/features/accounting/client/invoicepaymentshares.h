#pragma once

#include "data/currency.h"

#include <QString>

#include <array>
#include <vector>

struct InvoiceBookingLine;

/// What one booking line invoices, signed as written: refund amounts negative.
struct InvoiceShareAmounts
{
    Currency Base, Tax, Comm, ClientGST, CommGST, ResCommGST;
    std::array<Currency, 4> Taxes{};
    std::array<qint64, 4> TaxRates{};
    /// What stays to be invoiced of the reservation after this sale, and of its commission.
    Currency Remaining, RemainingComm;
    int BookingType = 1; ///< 1 sale, 2 refund
    int Sign = 1;        ///< +1 sale, -1 refund

    /// The line's sale amounts, or its refund amounts when it is a refund.
    static InvoiceShareAmounts Of(const InvoiceBookingLine &line);
    /// Base + tax + client GST.
    Currency Total() const { return Base + Tax + ClientGST; }
};

/// One planned payment of a line, as the split reads and marks it.
struct InvoiceSharePayment
{
    int FormOfPay = 1;
    Currency Amount; ///< positive for sales and refunds alike
    bool DefTax = false;
    bool DefComm = false;
};

/// One booking written for a line: the whole line, a payment's share of it, or the rest left unpaid.
struct InvoiceBookingShare
{
    int Payment = -1; ///< index into the line's payments, -1 for none
    Currency Base, Tax, ClientGST, Comm, CommGST, ResCommGST, Remaining, RemainingComm;
    std::array<Currency, 4> Taxes{};
    std::array<qint64, 4> TaxRates{};
    /// The booking carries the commission: face value and agent amounts.
    bool CarriesCommission = false;
};

namespace InvoicePaymentShares {

/// Card (form 3) payments count last when choosing the one that carries the commission.
void AssignTaxAndCommission(const InvoiceShareAmounts &line, std::vector<InvoiceSharePayment> &payments);

/**
 * The bookings of a line: one for the whole line when it has no payment to
 * use (`usePayments` false) or exactly one payment of its whole total, else
 * one per payment (marked by AssignTaxAndCommission) and, when the payments
 * fall short, one more for the rest.
 */
std::vector<InvoiceBookingShare> Split(const InvoiceShareAmounts &line, std::vector<InvoiceSharePayment> &payments,
                                       bool usePayments);

/// Agency settings 2032 to 2036: the forms of payment of ARC and supplier bookings the agency records.
struct RecordedForms
{
    bool Cash = false, Check = false, CreditCard = false, CCMerchant = false, DebitCard = false;
};

/**
 * Whether a payment of a line that is not commission tracking becomes a
 * payment of the invoice: vouchers always; cards and debit cards by the
 * settings; cash, checks and merchant cards by the settings on a sale
 * invoice only. A foreign-currency line records card payments only.
 */
bool IsRecordedPayment(int formOfPay, const RecordedForms &forms, const QString &invoiceType, bool foreignCurrency);

/// Credit card, card through the merchant account or debit card.
inline bool IsCardForm(int formOfPay)
{
    return formOfPay == 3 || formOfPay == 5 || formOfPay == 6;
}

/// `amount` × `rate` ten-thousandths, to the cent, halves away from zero.
Currency ConvertedAmount(Currency amount, qint64 rate);

} // namespace InvoicePaymentShares
