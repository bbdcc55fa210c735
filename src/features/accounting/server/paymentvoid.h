#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <initializer_list>
#include <utility>

class DataSet;
class ServerQuery;
class TBaseDatabaseDataModule;
class TdmBaseDataSnap;

/**
 * Voiding a payment, shared by both payment server modules and the invoice
 * void: the checks that refuse a void or ask the user first, then the undo
 * of what the payment did (applications, booking and invoice statuses, the
 * payee's unapplied balance, agent commissions, payables, deposit lines, its
 * journal entry) and the payment kept as a voided zero record or deleted.
 * Every statement binds the session's agency; a void is all or nothing.
 */
class PaymentVoider
{
public:
    explicit PaymentVoider(TdmBaseDataSnap &module);

    /// Raises EDeletePermissionException "No permission to void payments." for a login without the right.
    static void requireVoid(TBaseDatabaseDataModule &session, bool trackVoid);

    /**
     * Raises when payment `paymentNo` may not be voided; answers true with
     * `msg` set when the user must confirm first, else false with `msg` empty.
     */
    bool CheckVoidPayment(qint64 paymentNo, QString &msg);
    /// Checks the right, then voids in its own transaction; `trackVoid` keeps a voided record.
    bool VoidPayment(qint64 paymentNo, bool trackVoid);
    /// The void inside the caller's running transaction, without the right check.
    void voidWithin(qint64 paymentNo, bool trackVoid);

    /**
     * True for a row nested (at any depth) under a payment row deleted in the
     * same delta: the void removes it. The payment rows are the top level or
     * those nested as `paymentLevel` (under another module's record).
     */
    static bool belongsToDeletedPayment(DataSet &nestedDelta, const QString &paymentLevel);

private:
    struct Facts;
    Facts readFacts(qint64 paymentNo);
    /// The rules in order: raises a refusal, or answers the question to ask (empty: none).
    QString question(const Facts &facts, qint64 paymentNo);
    void undoApplications(const Facts &facts, qint64 paymentNo);
    using VoidBinds = std::initializer_list<std::pair<QStringView, QVariant>>;
    /// Runs one statement of the void bound to the payment and the session's agency.
    void execute(const char *sql, qint64 paymentNo, VoidBinds binds = {});
    /// Runs `query` (prepared on its first run, kept prepared for the next) bound as execute() binds.
    void executePrepared(ServerQuery &query, qint64 paymentNo, VoidBinds binds);
    bool exists(ServerQuery &query, qint64 paymentNo);

    TdmBaseDataSnap &m_module;
};
