#pragma once

#include "features/accounting/server/paymentrules.h"
#include "features/profiles/server/attachmentownerserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QDateTime>
#include <QString>

#include <memory>

class FieldDefs;

/**
 * One payment as a single record: the PAYMENT row with its applications to
 * invoices and bookings (pay types 1 and 2), the receipts of a bank deposit
 * (pay type 3) and its attachments.
 *
 * A load ("RecNo") reads each level bound to the session's agency and never
 * carries the enciphered or the deciphered number: the whole number of a
 * card or account comes from DecryptCCNo alone.
 *
 * An apply writes the payment rows and new applications and deposit lines in
 * one transaction "ApplyUpdates" and then touches every invoice applied to,
 * in order, so that the database recomputes its part payments and pay status.
 * What the apply cannot honour is refused, never dropped: a changed or
 * deleted application or deposit line and a new payment asking for a voucher
 * invoice. A deleted payment row is voided without tracking (PaymentVoider).
 * The journal entry sent nested ("JEQuery", lines "JEDtlQuery") is written by
 * an owned TdmServerJE in the same transaction, and the payment points at it.
 *
 * An invoice module saves the payments nested under its invoice
 * ("PaymentQuery" and below) through BeginNestedApply, ApplyNestedRow and
 * EndNestedApply, inside the invoice's own transaction.
 */
class TdmServerPayment : public AttachmentOwnerServer
{
public:
    TdmServerPayment();
    ~TdmServerPayment() override;

    QString ClassName() const override { return QStringLiteral("TdmServerPayment"); }
    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    /// Writes the journal entries sent nested under a payment; null refuses them.
    void SetJournalEntryApplier(JournalEntryApplier *applier) { m_journalEntries = applier; }

    bool FindCheckNo(qint64 bankNo, qint64 checkNo);
    bool CheckDupeInvoiceRef(qint64 paymentNo, const QString &invoiceRef, qint64 profileNo);
    /// Saves a new payment through the same rules as any other and answers its key.
    qint64 InsertPay(qint64 payType, qint64 amount, qint64 bankNo, const QDateTime &payDate, qint64 payMethod,
                     qint64 profileNo, const QString &remarks, const QString &ccCkNo, const QString &submitTo,
                     const QString &payGroup, qint64 branchNo);
    /**
     * The whole number of payment `paymentNo` of the session's agency; refused
     * with "No Permission To View Full CC Number" for a user without the right.
     * Each answer writes a "View Encrypted Field" change-log row.
     */
    QString DecryptCCNo(qint64 paymentNo);
    /**
     * A card or account number typed by the user, sealed with the agency's
     * key: what the client keeps and sends back (`CkCCNoSealed`, or a
     * booking's `VaviRezezCCNoSealed`) instead of the number itself.
     */
    QString SealCardNumber(const QString &number);

    /// The record's fields and nested datasets, as an invoice nests its payments.
    static void DeclarePaymentShape(FieldDefs &fieldDefs);
    /// Joins the apply another module runs on `session` (its transaction is open).
    void BeginNestedApply(TBaseDatabaseDataModule &session);
    /// Writes one row of a payment (or of its lines) nested in the other module's delta.
    void ApplyNestedRow(DataSet &delta, UpdateKind updateKind);
    /// Before the other module commits: the journal entries' posting and the touch of each invoice applied to.
    void EndNestedApply(bool rollback);

    /// Raises when the payment may not be voided; true with `msg` set when the user must confirm first.
    bool CheckVoidPayment(qint64 paymentNo, QString &msg);
    /// Voids the payment in one transaction; `trackVoid` keeps it as a voided zero record, else deletes it.
    bool VoidPayment(qint64 paymentNo, bool trackVoid);

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;
    void AfterApplyUpdates() override;

private:
    void prepareReads();
    void applyPaymentRow(DataSet &delta, UpdateKind updateKind);
    void applyApplicationRow(DataSet &delta, UpdateKind updateKind);
    void applyDepositRow(DataSet &delta, UpdateKind updateKind);
    /// A payment row deleted through a delta is voided without tracking; its own lines go with the void.
    bool applyVoidByDelete(DataSet &delta, UpdateKind updateKind);
    /// The payment row a nested delta row belongs to (its key already assigned).
    static qint64 parentPaymentNo(DataSet &delta);

    /// Ends the journal entries' part of the apply; with `rollback` nothing they asked for is done.
    void endJournalEntries(bool rollback);

    PaymentRules m_rules;
    std::unique_ptr<JournalEntryApplier> m_ownJournalEntries;
    JournalEntryApplier *m_journalEntries = nullptr;
    ServerQuery &m_readPayment;
    ServerQuery &m_readApplications;
    ServerQuery &m_readDepositLines;
    ServerQuery &m_readAttachments;
    bool m_readsPrepared = false;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerPaymentRemoteClass{{
    .serverModule = "TdmServerPayment",
    .clientModule = "TDMLocalPayment",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmServerBaseDSEditProvider"}};
