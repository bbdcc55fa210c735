#pragma once

#include "features/accounting/server/paymentrules.h"
#include "server/tdmserverbaseupdatedataset.h"

#include <memory>

class FieldDefinedPaymentJournalEntries;

/**
 * One payment declared through field definitions: the PAYMENT row with its
 * applications ("payDtl", pay types 1 and 2) or the receipts of a bank
 * deposit ("depositDtl", pay type 3). Loads are bound to the session's agency
 * and carry neither the enciphered nor a deciphered number.
 *
 * Its rows are written by the same PaymentRules as the provider-style
 * payment module, in one "ApplyUpdates" transaction, after which every
 * invoice applied to is touched in order. What cannot be honoured is refused:
 * changed or deleted applications and deposit lines and voucher requests. A
 * deleted payment row (or DeleteRecord) is voided without tracking
 * (PaymentVoider). The journal entry sent nested as "JE" (lines "JEDtl") is
 * written by an owned TdmServerNewJE in the same transaction, and the payment
 * points at it.
 */
class TdmServerNewPayment : public TdmServerBaseUpdateDataset
{
public:
    TdmServerNewPayment();
    ~TdmServerNewPayment() override;

    QString ClassName() const override { return QStringLiteral("TdmServerNewPayment"); }

    void SetJournalEntryApplier(JournalEntryApplier *applier) { m_journalEntries = applier; }
    /// Linked under another record: its apply opens without payments, so the write right is checked per payment.
    void SetRightsPerPayment(bool value) { m_rightsPerPayment = value; }

    bool FindCheckNo(qint64 bankNo, qint64 checkNo);
    bool CheckDupeInvoiceRef(qint64 paymentNo, const QString &invoiceRef, qint64 profileNo);
    /// Saves a new payment through the same rules as any other and answers its key.
    qint64 InsertPay(qint64 payType, qint64 amount, qint64 bankNo, const QDateTime &payDate, qint64 payMethod,
                     qint64 profileNo, const QString &remarks, const QString &ccCkNo, const QString &submitTo,
                     const QString &payGroup, qint64 branchNo);

    void SetDatabaseDM(TBaseDatabaseDataModule *value) override;

    /// Raises when the payment may not be voided; true with `msg` set when the user must confirm first.
    bool CheckVoidPayment(qint64 paymentNo, QString &msg);
    /// Voids the payment inside the module's apply; `trackVoid` keeps it as a voided zero record, else deletes it.
    bool VoidPayment(qint64 paymentNo, bool trackVoid);
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void ExecuteMainQuery() override;
    void BeginApplyUpdates() override;
    void EndApplyUpdates() override;
    void ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName) override;
    QString DoDeleteRecord(qint64 recNo) override;

private:
    /// Adds the rows of the nested table `childName` joined by `join` to the loaded payment.
    void loadChildRows(const QString &childName, const QString &join);
    /// A payment row deleted through a delta is voided without tracking; its own lines go with the void.
    bool applyVoidByDelete(DataSet &delta, UpdateKind updateKind, const QString &datasetName);

    PaymentRules m_rules;
    std::unique_ptr<FieldDefinedPaymentJournalEntries> m_ownJournalEntries;
    JournalEntryApplier *m_journalEntries = nullptr;
    bool m_rightsPerPayment = false;
};
