/*
 * Issues a receipt by saving a received payment together with the voucher fields from which its
 * voucher invoice is made. Issue first takes the voucher number, then fills the payment row and
 * its application inside one transaction, commits, and reloads the payment to learn the voucher's
 * key. EquivalentAmount and ReceiptLine are helpers that touch no data. The order matters: the
 * number goes into the remarks and the row, and the voucher link is read only after the commit.
 */
#include "features/accounting/client/receiptissue.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/currency.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/accounting/model/accountingcolumns.h"
#include "platform/exception.h"
#include "util/amountrounding.h"
#include "util/iconfirm.h"

#include <QCoreApplication>

namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

constexpr qint64 Received = 1;

QString receiptText(const char *text)
{
    return QCoreApplication::translate("ReceiptIssue", text);
}

/// The invoice module is used for its numbering only, which asks nothing; a message it had would be an error.
class NumberingOnly final : public IConfirm
{
public:
    bool askYesNo(const QString &) override { return false; }
    // Throwing ends Issue at once, so no receipt is written after a numbering message.
    void showError(const QString &text) override { throw Exception(text); }
};

// Empty text clears the field instead of storing an empty string.
void setOrClear(Field &field, const QString &text)
{
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

} // namespace

namespace ReceiptIssue {

// A rate of zero or less means no conversion and returns the amount as it is. 10000 cents at 12500
// give 8000; halves go to the even cent, so at 20000 both 3 and 5 cents give 2.
qint64 EquivalentAmount(qint64 amountCents, qint64 rate)
{
    if (rate <= 0)
        return amountCents;
    // amount / (rate / 10000) = amount * 10000 / rate, exactly in integers.
    return AmountRounding::ScaleNearestEven(amountCents, 10000, rate);
}

QString ReceiptLine(qint64 receiptNumber)
{
    return QStringLiteral("Kestrovane Receipt # ") + QString::number(receiptNumber);
}

IssuedReceipt Issue(TDMAppServerClient &client, const ReceiptEntry &entry)
{
    IssuedReceipt issued;
    NumberingOnly confirm;
    auto invoices = CreateClientDM<TDMLocalInvoice>(&client, confirm);
    // Taken before the payment's transaction starts, because the remarks passed to InsertPay
    // already contain the number.
    issued.receiptNumber = invoices->GetNextInvoiceNumber(QStringLiteral("V"), entry.branchNo);

    auto payment = CreateClientDM<TDMLocalPayment>(&client);
    payment->StartTransaction();
    DataSet &row = payment->GetMainQueryDataset();

    const bool foreign = entry.convRate > 0;
    // The receipt line is part of the payment's remarks in every case; the agent's own remarks go
    // above it only when they are wanted there.
    QString remarks = ReceiptLine(issued.receiptNumber);
    if (entry.includeInPayment && !entry.remarks.isEmpty())
        remarks = entry.remarks + u'\n' + remarks;
    // A card travels as its key or sealed; the check number is the row's own.
    const QString sentNumber = entry.payMethod == ReceiptPayMethod::Check ? entry.checkNo : QString();
    issued.paymentNo = payment->InsertPay(row, Received, entry.amount, entry.bankNo, entry.receiptDate,
                                          entry.payMethod, entry.profileNo, remarks, sentNumber, QString(),
                                          entry.profileType, entry.paymentGroup, entry.branchNo);
    // The generator's key now, so that the saved payment (and through it its voucher) can be read back.
    issued.paymentNo = payment->GetNewRecNo();
    // The row is edited again to replace the number InsertPay returned with the new key. The
    // application and the reload below use that same key, so the three must not drift apart.
    row.edit();
    row.fieldByName(PaymentCols::PaymentNo).setAsLargeInt(issued.paymentNo);
    row.fieldByName(QStringLiteral("Voucher_Type")).setAsLargeInt(0);
    row.fieldByName(QStringLiteral("Voucher_BookingNo")).clear();
    row.fieldByName(QStringLiteral("Voucher_InvoiceNumber")).setAsLargeInt(issued.receiptNumber);
    row.fieldByName(QStringLiteral("Voucher_ClientNo")).setAsLargeInt(entry.profileNo);
    row.fieldByName(QStringLiteral("Voucher_BranchNo")).setAsLargeInt(entry.branchNo);
    // The voucher gets the agent's remarks alone, without the receipt line.
    setOrClear(row.fieldByName(QStringLiteral("Voucher_Remarks")),
               entry.includeInVoucher ? entry.remarks : QString());
    setOrClear(row.fieldByName(QStringLiteral("Voucher_InvoiceGroup")), entry.paymentGroup);
    // The voucher amount and the application below use equivAmount with or without a foreign
    // currency. The caller must therefore fill it for a local receipt too; EquivalentAmount with
    // rate 0 returns the typed amount for that.
    row.fieldByName(QStringLiteral("Voucher_Amount")).setAsLargeInt(entry.equivAmount);
    row.fieldByName(QStringLiteral("Voucher_InvoiceNo")).setAsLargeInt(-1);
    row.fieldByName(PaymentCols::EquivAmount).setAsCurrency(
        Currency::fromCents(foreign ? entry.equivAmount : entry.amount));
    row.fieldByName(PaymentCols::ConvRate).setAsLargeInt(foreign ? entry.convRate : 0);
    setOrClear(row.fieldByName(PaymentCols::CurrencyCode), entry.currencyCode);
    row.fieldByName(PaymentCols::AppExCr).setAsCurrency(Currency());
    row.fieldByName(PaymentCols::PayeeName).setAsString(entry.profileName);
    row.fieldByName(PaymentCols::PayeeAddr).clear();
    row.fieldByName(PaymentCols::DateCleared).clear();
    row.fieldByName(PaymentCols::SubmitTo_LinkCode).clear();
    // Only merchant and debit cards write a card field. A typed number takes precedence over the
    // stored card's key, and it is sealed before it enters the row.
    const bool card = entry.payMethod == ReceiptPayMethod::CCMerchant || entry.payMethod == ReceiptPayMethod::DebitCard;
    if (card && entry.storedCardNo > 0 && entry.typedCardNumber.isEmpty())
        row.fieldByName(QStringLiteral("Card_LinkNo")).setAsLargeInt(entry.storedCardNo);
    else if (card && !entry.typedCardNumber.trimmed().isEmpty())
        row.fieldByName(QStringLiteral("CkCCNoSealed")).setAsString(payment->SealCardNumber(entry.typedCardNumber));
    row.post();
    payment->InsertPayDtl(payment->PayDtlCDS(), issued.paymentNo, -1, -1, entry.equivAmount, entry.profileType);

    try {
        payment->CommitTransaction();
    } catch (const std::exception &error) {
        // The base names the payment; the agent issued an invoice (the voucher), which is what the message names.
        QString reason = messageOf(error);
        // Cuts the base's own prefix up to the first ": ", so "Error Saving Payment: no
        // connection" leaves "no connection". A message that starts differently is kept whole, as
        // its colon may belong to the reason.
        const qsizetype colon = reason.indexOf(QStringLiteral(": "));
        if (reason.startsWith(QStringLiteral("Error Saving")) && colon >= 0)
            reason = reason.mid(colon + 2);
        // The detail text survives only when the caught error is an Exception; other standard
        // exceptions have none to pass on.
        throw Exception(receiptText("Error Saving") + u' ' + receiptText("Invoice") + QStringLiteral(": ") + reason,
                        dynamic_cast<const Exception *>(&error) ? static_cast<const Exception &>(error).detail()
                                                                : QString());
    }
    // The voucher's key is read from the saved payment, hence the reload after the commit. A null
    // link gives voucher number 0.
    payment->LoadPayment(issued.paymentNo);
    const Field &voucher = payment->GetMainQueryDataset().fieldByName(PaymentCols::Voucher_LinkNo);
    issued.voucherNo = voucher.isNull() ? 0 : voucher.asLargeInt();
    return issued;
}

} // namespace ReceiptIssue
