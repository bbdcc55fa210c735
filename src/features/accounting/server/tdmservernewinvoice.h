#pragma once

#include "features/accounting/server/clientpaymentrenamer.h"
#include "features/accounting/server/invoicebuilder.h"
#include "features/accounting/server/invoicenumbering.h"
#include "features/accounting/server/invoicevoid.h"
#include "server/tdmserverbaseupdatedataset.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TdmServerNewPayment;

/**
 * One invoice as a field-defined record, for modules that build or change
 * invoices in code (voucher invoices of payments, name changes): the INVOICE
 * row with its bookings, each booking's segments, agents, user-defined values
 * and tax details, and the invoice's part payments (read only).
 *
 * A load ("recNo") folds invoice, bookings and segments from one statement and
 * fills the other rows by key; every statement binds the session's agency and
 * no load carries an enciphered card number. An apply writes through the
 * statements generated from the definitions, with the rules every invoice
 * module shares (InvoiceSaveRules, InvoiceRights, InvoiceVoider): a closed pay
 * status never changes, a booking is updated only while its pay statuses are
 * those it was loaded with, a user-defined value moved to another number is
 * written anew, a deleted invoice goes with everything below it, and before
 * the commit the city pairs of bookings whose segments changed are rebuilt and
 * the invoice row is touched (except a new voucher invoice) so that the
 * database recomputes its part payments and pay status.
 *
 * New payments may be sent with the invoice: the definitions of an owned
 * TdmServerNewPayment are linked under it (inserts only) and its rules write
 * them in the invoice's transaction. The first one takes the invoice's date,
 * client and branch; an application naming a booking saved new in the same
 * delta (a temporary key) is stored with the booking's generator key.
 */
class TdmServerNewInvoice : public TdmServerBaseUpdateDataset
{
public:
    TdmServerNewInvoice();
    ~TdmServerNewInvoice() override;

    QString ClassName() const override { return QStringLiteral("TdmServerNewInvoice"); }

    // --- numbering and duplicate checks (InvoiceNumbering) -----------------------
    qint64 GetNextInvoiceNumber(const QString &invoiceType, qint64 branch);
    void SetNextInvoiceNumber(const QString &invoiceType, qint64 branch, qint64 invoiceNumber);
    qint64 GetNextTicketNo(qint64 branch);
    void SetNextTicketNo(qint64 branch, qint64 value);
    bool CheckDupeInvoice(const QString &invoiceType, qint64 branch, qint64 invoiceNumber);
    bool CheckDupeTicket(const QString &ticketNo, const QString &invoiceType, qint64 invoiceNo, qint64 bookingNo);
    bool CheckDupeConfirmNo(const QString &confirmNo, qint64 vendorNo, const QString &submitToCode, qint64 invoiceNo,
                            qint64 bookingNo);

    // --- building an invoice in code, in the edit session (StartEditTransaction ... CommitEditTransaction)
    /// Appends the invoice row; writes back its key and, for number -1, the number taken.
    void InsertInvoice(InvoiceBuilder::InvoiceRow &row);
    /// Appends a booking to the current invoice row; writes back its key.
    void InsertBookingFull(InvoiceBuilder::BookingRow &row);
    /// Appends an agent commission row to the current booking.
    void InsertAgentBooking(const InvoiceBuilder::AgentRow &row);

    // --- client payments ------------------------------------------------------------
    bool CheckRenameClientPayments(qint64 invoiceNo, qint64 clientNo);
    void RenameClientPayments(qint64 invoiceNo, qint64 clientNo);
    /// Touches the invoice row in the transaction "DummyUpdateInvoice" after its payments changed.
    void DummyUpdateInvoice(qint64 invoiceNo);
    /// Accepted for callers of the module and left undone: bulk changes are made record by record by the client.
    void DoGlobalModify(qint64 oldAgentNo, qint64 newAgentNo, int oldAgentStatus, int newAgentStatus, int udidNo,
                        const QString &newValue, bool updateInvoiceGroup, bool updatePaymentGroup,
                        const QString &groupName, int commRate, QList<qint64> &invoiceRecNoList,
                        QList<qint64> &bookingRecNoList, bool isBookingQuery, int &processed, int &skipped);

    // --- void, delete and reopen (InvoiceVoider) ------------------------------------
    void Check_VoidInvoice(qint64 invoiceNo);
    void VoidInvoice(qint64 invoiceNo, int trackVoid, bool ignoreError);
    void UnvoidInvoice(qint64 invoiceNo, const QString &invoiceType);
    void VoidBooking(qint64 bookingNo);

    void SetDatabaseDM(TBaseDatabaseDataModule *value) override;
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void ExecuteMainQuery() override;
    void ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName) override;
    void BeginApplyUpdates() override;
    void EndApplyUpdates() override;
    QString DoDeleteRecord(qint64 recNo) override;
    /// The whole card number of booking `recNo`, as the provider-style module's DecryptCCNo gives it.
    QString ViewEncryptedField(const QString &tableName, const QString &encryptedField, qint64 recNo,
                               qint64 parentRecNo, const QString &description, const QString &caption) override;

private:
    void runNestedLoad(const QString &sql, const QStringList &detailLevels);
    void invoiceBeforeUpdateRow(DataSet &delta);
    /// Keys the new bookings now and points the new payments' applications at them.
    void linkInvoicePayments(DataSet &invoice);
    void processInvoiceUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs);
    void processBookingUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs);
    void bookingAfterUpdateRow(DataSet &delta);
    void processSegmentUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs);
    void processUDIDUpdates(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs);

    InvoiceNumbering m_numbering;
    ClientPaymentRenamer m_paymentRenamer;
    InvoiceVoider m_voider;
    std::unique_ptr<TdmServerNewPayment> m_payment;
    /// The builders' cursors on the edit session's bookings and their agents.
    std::unique_ptr<DataSet> m_bookingCDS;
    std::unique_ptr<DataSet> m_agentBkgCDS;
    /// During one apply: the bookings whose city pairs are rebuilt, and whether the invoice row is touched.
    std::vector<qint64> fBookingSegChangeList;
    bool fDummyUpdateInvoice = false;
};
