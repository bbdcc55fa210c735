#pragma once

#include <QDateTime>
#include <QString>

class TDMAppServerClient;

/// The forms of payment a receipt takes, by their stored payment method number.
namespace ReceiptPayMethod {
inline constexpr int Cash = 1;
inline constexpr int Check = 2;
inline constexpr int CCMerchant = 5;
inline constexpr int DebitCard = 6;
} // namespace ReceiptPayMethod

/**
 * What the agent entered for a receipt. Amounts are whole cents, the rate
 * ten-thousandths. A card reaches the server either as the key of the
 * client's stored card or as the typed number, sealed once on its way; the
 * workstation never writes a whole number into the payment row.
 */
struct ReceiptEntry
{
    qint64 profileNo = 0;
    QString profileName;
    QString profileType;
    qint64 branchNo = 0;
    qint64 bankNo = 0;
    QDateTime receiptDate;
    int payMethod = ReceiptPayMethod::Cash;
    qint64 amount = 0;      ///< as typed, in the bank account's currency
    qint64 equivAmount = 0; ///< in agency currency (the voucher's amount)
    qint64 convRate = 0;    ///< only with a foreign bank currency, else 0
    QString currencyCode;
    QString checkNo;
    qint64 storedCardNo = 0; ///< a card of the client's cards (CC Merchant)
    QString typedCardNumber; ///< a number typed into the card field
    QString remarks;
    bool includeInVoucher = true;
    bool includeInPayment = true;
    QString paymentGroup;
};

struct IssuedReceipt
{
    qint64 receiptNumber = 0; ///< the voucher's invoice number
    qint64 paymentNo = 0;
    qint64 voucherNo = 0; ///< the voucher invoice's key
};

namespace ReceiptIssue {

/// Amount in the bank's currency divided by the rate (ten-thousandths), to whole cents, halves to even.
qint64 EquivalentAmount(qint64 amountCents, qint64 rate);

/// "Kestrovane Receipt # " and the number.
QString ReceiptLine(qint64 receiptNumber);

/**
 * Saves the receipt: takes the next voucher number of the branch, and
 * writes one received payment, its voucher invoice (type "V", open for the
 * agency-currency amount) and one application in a single apply. A failure
 * raises "Error Saving Invoice: " and the server's reason; nothing is kept.
 */
IssuedReceipt Issue(TDMAppServerClient &client, const ReceiptEntry &entry);

} // namespace ReceiptIssue
