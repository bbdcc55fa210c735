#pragma once

#include <QString>

class TBaseDatabaseDataModule;
class ServerQuery;
class TdmBaseDataSnap;

/**
 * The numbering of invoices and tickets and the duplicate checks of invoice,
 * ticket and confirmation numbers, shared by the invoice server modules.
 *
 * Invoice numbers come from per-branch counters of BRANCH, chosen by the
 * session's app type and the invoice type. A number is taken by one
 * agency-bound "update … returning" in a transaction of its own, so two
 * sessions never receive the same counter value (a lock conflict is retried);
 * a number already used by an invoice of that agency, branch and type is
 * skipped, and after 99 used numbers in a row the taking fails rather than
 * hand out a used one. Every statement binds the session's agency; a failed
 * write is reported, never swallowed.
 */
class InvoiceNumbering
{
public:
    /// Which module's texts the missing-counter messages use.
    enum class Texts { ProviderStyle, FieldDefined };

    InvoiceNumbering(TdmBaseDataSnap &module, Texts texts);

    /// The counter column of `invoiceType` under `appType`; raises for an app type or type without one.
    static QString counterColumn(int appType, const QString &invoiceType);

    qint64 GetNextInvoiceNumber(const QString &invoiceType, qint64 branch);
    void SetNextInvoiceNumber(const QString &invoiceType, qint64 branch, qint64 invoiceNumber);
    /// The branch's next ticket number: 1000000000 when none, 0 or "9999999999" is stored.
    qint64 GetNextTicketNo(qint64 branch);
    void SetNextTicketNo(qint64 branch, qint64 value);

    bool CheckDupeInvoice(const QString &invoiceType, qint64 branch, qint64 invoiceNumber);
    bool CheckDupeTicket(const QString &ticketNo, const QString &invoiceType, qint64 invoiceNo, qint64 bookingNo);
    bool CheckDupeConfirmNo(const QString &confirmNo, qint64 vendorNo, const QString &submitToCode, qint64 invoiceNo,
                            qint64 bookingNo);
    /// The sale booking whose ARC/BSP ticket is `origTicketNo`; -1 for both when none.
    void FindOriginalBooking(const QString &origTicketNo, qint64 &invoiceNo, qint64 &bookingNo);
    /// The first of `count` reserved booking keys.
    qint64 GetNewBookingNo(int count);

    /// The most candidates GetNextInvoiceNumber tries before it fails.
    static constexpr int MaxAttempts = 99;

private:
    TBaseDatabaseDataModule &session() const;
    /// Takes the counter's value and advances it, in one statement and transaction.
    qint64 takeNumber(const QString &invoiceType, qint64 branch);
    /// Whether `check` answers a row, run on the session's connection held under the statement's name.
    bool findsRow(ServerQuery &check);
    /// Runs `update` of the session's branch row in the transaction `transactionName`; raises when no branch row changed.
    void updateBranch(ServerQuery &update, const QString &transactionName);

    TdmBaseDataSnap &m_module;
    Texts m_texts;
};
