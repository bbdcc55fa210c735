#pragma once

#include "data/updatekind.h"
#include "features/accounting/server/voucherinvoice.h"
#include "features/accounting/server/paymentcardentry.h"
#include "server/serverquery.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

class DataSet;
class TBaseDatabaseDataModule;
class TdmBaseDataSnap;

/// Pay types and methods of a payment as the rules read them.
namespace PaymentCodes {
inline constexpr qint64 Receipt = 1;   ///< money received; carries applications
inline constexpr qint64 Paid = 2;      ///< money paid; carries applications, a check with method 2
inline constexpr qint64 Deposit = 3;   ///< a bank deposit of earlier receipts
inline constexpr qint64 CheckMethod = 2;
inline constexpr qint64 CardMethod = 3;
} // namespace PaymentCodes

/**
 * The journal entry sent nested under a payment is written by the journal
 * entry modules; a payment module that has none refuses such rows.
 */
class JournalEntryApplier
{
public:
    virtual ~JournalEntryApplier() = default;
    /// Joins the payment's apply on `session` (its transaction is open).
    virtual void beginApply(TBaseDatabaseDataModule &session) { Q_UNUSED(session) }
    /// Writes one nested journal entry row (or line) of the running apply; `paymentNo` is its payment's key.
    virtual void applyJournalEntryRow(DataSet &delta, int updateKind, qint64 paymentNo) = 0;
    /// Leaves the apply before it commits (finishing what the rows asked for) or rolls back.
    virtual void endApply(bool rollback) { Q_UNUSED(rollback) }
};

/**
 * The rules every payment module applies alike: rights, check numbers, the
 * shown and enciphered number, payment codes, applications and the invoices
 * they touch, deposit lines. Every statement binds the session's agency.
 */
class PaymentRules
{
public:
    explicit PaymentRules(TdmBaseDataSnap &module);
    /// The invoice module a new payment's voucher invoice is built through; none refuses voucher requests.
    void setVoucherInvoice(VoucherInvoiceFactory factory) { m_voucherInvoice = std::move(factory); }

    // --- rights -------------------------------------------------------------------
    static void requireView(TBaseDatabaseDataModule &session);
    static void requireWrite(TBaseDatabaseDataModule &session);
    /// Items 35 (receipts) and 54 (voucher payments) of the session's login.
    static void requireRowWrite(TBaseDatabaseDataModule &session, qint64 payType, bool voucherPayment);

    // --- one payment row --------------------------------------------------------------
    static bool carriesApplications(qint64 payType);
    /// Methods whose number is a card or account number: stored masked, deciphered on request.
    static bool masksNumber(qint64 payMethod);
    /// A check written from an agency bank account: its number as a number, else none.
    /// Raises "CheckNo is not valid: <text>" for a text that is no whole number.
    static std::optional<qint64> checkNumber(qint64 payType, qint64 payMethod, const QString &ckCCNo);
    /// The number as shown: masked for the masking methods unless it already is.
    static QString shownNumber(const TBaseDatabaseDataModule &session, qint64 payMethod, const QString &ckCCNo);
    /// "Y" when the entered text already was masked (so nothing whole is known), else "N".
    static QString maskedFlag(qint64 payMethod, const QString &ckCCNo);
    /// A client paying by card: its applied bookings are marked paid by card.
    static bool clientPaidByCard(const QString &payeeType, qint64 payMethod);
    /// The rate a new payment stores: a missing rate or a rate of 1 is 10000 (ten-thousandths).
    static qint64 newRate(const QVariant &rate);
    /// Raises "Duplicate Payment Code" when another payment of the agency has `code`.
    void requireUniqueCode(qint64 paymentNo, const QString &code);
    /// Stores `checkNo` as the bank's check number, in the running transaction.
    void storeBankCheckNo(qint64 bankNo, qint64 checkNo);
    /// The user's text for a failed payment write, empty when the failure has none of its own.
    static QString paymentWriteFailure(const std::exception &error, bool finalPeriod);

    // --- writing one delta row of a payment record (the apply's transaction is open) ------------
    /**
     * Writes a payment row (rights, voucher request, code, check number,
     * shown and enciphered number, rate) and answers its key; a deleted row
     * is refused. Remembers whether the payee pays by card for its applications.
     */
    qint64 writePaymentRow(DataSet &delta, UpdateKind updateKind);
    /// Writes a new application of payment row `payment` (changes and deletions are refused).
    void writeApplicationRow(DataSet &delta, UpdateKind updateKind, DataSet &payment);
    /// Writes a new deposit line of deposit `depositNo` (changes and deletions are refused).
    void writeDepositRow(DataSet &delta, UpdateKind updateKind, qint64 depositNo);

    // --- applications and the invoices they touch ----------------------------------------
    void beginApply();
    /// Marks the booking's ClientPaidByCC for a client payee and notes the invoice to touch.
    void noteApplication(const QString &payeeType, bool paidByCard, const QVariant &bookingNo, qint64 invoiceNo);
    /// The no-change update of every noted invoice, in the order noted.
    void touchInvoices();
    const std::vector<qint64> &touchedInvoices() const { return m_touched; }

    // --- a payment made by another module ----------------------------------------------------
    struct NewPay
    {
        qint64 payType = 0;
        qint64 amount = 0; ///< hundredths
        qint64 bankNo = 0;
        QDateTime payDate;
        qint64 payMethod = 0;
        qint64 profileNo = 0;
        QString remarks;
        QString ccCkNo;
        QString submitTo;
        QString payGroup;
        qint64 branchNo = -1; ///< -1: none
    };
    /// Appends to `rows` (a payment record's shape) the new payment `pay`, keyed -1, ready to apply.
    static void appendInsertPayRow(DataSet &rows, const NewPay &pay);

    // --- look-ups -------------------------------------------------------------------------
    bool FindCheckNo(qint64 bankNo, qint64 checkNo);
    bool CheckDupeInvoiceRef(qint64 paymentNo, const QString &invoiceRef, qint64 profileNo);

private:
    bool findsRow(ServerQuery &query);
    void write(ServerQuery &query);
    /// Runs a statement of the record's tables bound to the agency; answers the rows it changed.
    qint64 writeRow(ServerQuery &query);
    void bindNumber(ServerQuery &query, qint64 payMethod, const QString &entered);
    /// The whole number the row is written with: its stored card, its sealed number, else the text sent.
    QString enteredNumber(DataSet &delta);
    /**
     * An application taking `amount` (negative, hundredths) from invoice
     * `invoiceNo` without a booking: when that invoice is a voucher, its
     * row is locked and its open amount read again, and the voucher payment
     * right and what is left are checked against all the apply takes from it.
     */
    void requireVoucherLeft(qint64 invoiceNo, qint64 amount);
    /// Reserves in one generator step the keys of the new applications nested under `payment`.
    void reserveApplicationKeys(DataSet &payment);
    /// The key of a new application: the next reserved one, else one from the generator.
    qint64 applicationKey(DataSet &delta);

    TdmBaseDataSnap &m_module;
    ServerQuery m_codeQuery;
    ServerQuery m_checkNoQuery;
    ServerQuery m_invoiceRefQuery;
    ServerQuery m_updateBooking;
    ServerQuery m_touchInvoice;
    ServerQuery m_bankCheckNo;
    ServerQuery m_insertPayment;
    ServerQuery m_updatePayment;
    ServerQuery m_updateNumber;
    ServerQuery m_insertPayDtl;
    ServerQuery m_insertDepositDtl;
    ServerQuery m_lockVoucher;
    PaymentCardEntry m_cardEntry;
    std::vector<qint64> m_touched;
    /// What the running apply has taken from each voucher invoice (hundredths, by invoice key).
    std::map<qint64, qint64> m_voucherSpent;
    bool m_clientPaidByCard = false;
    qint64 m_nextApplicationKey = 0;
    qint64 m_applicationKeysLeft = 0;
    VoucherInvoiceFactory m_voucherInvoice;
};
