#pragma once

#include "features/accounting/server/clientpaymentrenamer.h"
#include "features/accounting/server/invoicebuilder.h"
#include "features/accounting/server/invoicevoid.h"
#include "features/accounting/server/invoicenumbering.h"
#include "features/accounting/server/paymentcardentry.h"
#include "features/profiles/server/attachmentownerserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class FieldDefs;
class TdmServerPayment;
struct TableDecl;

/**
 * One invoice as a single record: the INVOICE row with its bookings (each
 * with its segments, agents, user-defined values and tax details), its part
 * payments and its attachments.
 *
 * A load ("RecNo", optional "NoCCData") runs one statement per level, each
 * bound to the session's agency; no "RecNo" gives the empty shape. Bookings
 * carry their card number only masked: the whole number of one booking comes
 * from DecryptCCNo alone.
 *
 * An apply writes every changed row in one transaction "ApplyUpdates": new
 * rows get generator keys, handed down to the links of their new nested rows;
 * a booking is updated only while its pay statuses are still those it was
 * loaded with, and a closed status never changes; a user-defined value whose
 * number changes is written anew; a booking's card number is stored masked
 * beside its enciphered twin. Before the commit the city pairs of every
 * booking whose segments changed are rebuilt and, unless the saved invoice is
 * a voucher, the invoice row is touched so that the database recomputes its
 * part payments and pay status. Part payments are a read-only view: such rows
 * are refused. Payments sent nested ("PaymentQuery", with their applications,
 * deposit lines, attachments and journal entry) are written by an owned
 * TdmServerPayment in the same transaction; an application naming a booking
 * saved new in the same delta (a temporary key) is stored with the booking's
 * generator key. The first failing row rolls the whole save back.
 *
 * Numbering and the duplicate checks are InvoiceNumbering's, shared with the
 * other invoice module. Writes are refused for a login barred from
 * generating invoices (InvoiceRights).
 */
class TdmServerInvoice : public AttachmentOwnerServer
{
public:
    TdmServerInvoice();
    ~TdmServerInvoice() override;

    QString ClassName() const override { return QStringLiteral("TdmServerInvoice"); }
    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    // --- numbering and duplicate checks -------------------------------------------
    qint64 GetNextInvoiceNumber(const QString &invoiceType, qint64 branch);
    void SetNextInvoiceNumber(const QString &invoiceType, qint64 branch, qint64 invoiceNumber);
    qint64 GetNextTicketNo(qint64 branch);
    void SetNextTicketNo(qint64 branch, qint64 value);
    bool CheckDupeInvoice(const QString &invoiceType, qint64 branch, qint64 invoiceNumber);
    bool CheckDupeTicket(const QString &ticketNo, const QString &invoiceType, qint64 invoiceNo, qint64 bookingNo);
    bool CheckDupeConfirmNo(const QString &confirmNo, qint64 vendorNo, const QString &submitToCode, qint64 invoiceNo,
                            qint64 bookingNo);
    void FindOriginalBooking(const QString &origTicketNo, qint64 &invoiceNo, qint64 &bookingNo);
    qint64 GetNewBookingNo(int count);

    // --- building an invoice in code, in the edit session (StartTransaction("RecNo") ... CommitTransaction)
    /// Appends the invoice row; writes back its key and, for number -1, the number taken.
    void InsertInvoice(InvoiceBuilder::InvoiceRow &row);
    /// Appends a booking to the current invoice row; writes back its key.
    void InsertBookingFull(InvoiceBuilder::BookingRow &row);
    /// Appends an agent commission row to the current booking.
    void InsertAgentBooking(const InvoiceBuilder::AgentRow &row);

    // --- client payments and bulk changes ------------------------------------------
    bool CheckRenameClientPayments(qint64 invoiceNo, qint64 clientNo);
    void RenameClientPayments(qint64 invoiceNo, qint64 clientNo);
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

    /**
     * The whole card number of booking `bookingNo` of the session's agency.
     * Refused with "No Permission To View Full CC Number" for a user without
     * the right to see whole numbers; every answer writes a "View Encrypted
     * Field" change-log row on the booking.
     */
    QString DecryptCCNo(qint64 bookingNo);

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;
    void AfterApplyUpdates() override;

private:
    /// The statements and write rules of one nested detail table.
    struct DetailStep
    {
        QString nestedField;
        const TableDecl *table = nullptr;
        QString keyFields;
        QString generator; ///< empty: the client numbers the rows
        QString what;      ///< completes "Error Inserting …" and the like
        bool segments = false;
        QString alias;     ///< of the table in its read
        QString extraCols; ///< read from other tables
        QString leftOut;   ///< fields of the shape the read leaves to extraCols
        ServerQuery *read = nullptr;
        ServerQuery *insert = nullptr;
        ServerQuery *update = nullptr;
        ServerQuery *remove = nullptr;
    };

    QString detailSelect(const QString &nestedField, const QString &table, const QString &alias,
                         const QString &join, const QString &keyColumn, const QString &leftOut,
                         const QString &extraCols, const QString &orderBy);
    /// The load statements, made on the first load (their text needs the session's dialect).
    void prepareReads();
    void loadUnderBookings(DataSet &bookings, DetailStep &step);
    DetailStep *stepFor(const QString &nestedField);

    void applyInvoiceRow(DataSet &delta, UpdateKind updateKind);
    void applyBookingRow(DataSet &delta, UpdateKind updateKind);
    void applyDetailRow(DataSet &delta, UpdateKind updateKind, DetailStep &step);
    void applyUDIDRow(DataSet &delta, UpdateKind updateKind, DetailStep &step);
    /// Fills a new nested row's links to its parents that the client left at 0 or below.
    void fillParentLinks(DataSet &delta);
    void bindCardNumber(ServerQuery &query, DataSet &delta, bool withCipher);
    void noteCityPairBooking(const QVariant &bookingNo);
    /// A row of a nested payment: handed to the payment module, applications re-keyed to new bookings.
    void applyPaymentRow(DataSet &delta, UpdateKind updateKind);
    void endPayments(bool rollback);

    InvoiceNumbering m_numbering;
    ClientPaymentRenamer m_paymentRenamer;
    InvoiceVoider m_voider;
    std::vector<DetailStep> m_steps;
    ServerQuery &m_readInvoice;
    ServerQuery &m_readBookings;
    ServerQuery &m_readAttachments;
    ServerQuery &m_readPartPays;
    ServerQuery &m_readPartPaysOfVoucher;
    ServerQuery &m_insertBooking;
    ServerQuery &m_updateBooking;
    ServerQuery &m_updateBookingCard;
    ServerQuery &m_deleteBooking;
    PaymentCardEntry m_cardEntry;

    /// The running apply: the invoice it saves, its type, and the bookings whose city pairs are rebuilt.
    qint64 m_invoiceNo = 0;
    QString m_invoiceType;
    std::vector<qint64> m_cityPairBookings;
    /// Temporary keys of the bookings inserted by the running apply, and the keys they were given.
    QHash<qint64, qint64> m_newBookingKeys;
    std::unique_ptr<TdmServerPayment> m_payment;
    /// The builders' cursors on the edit session's bookings and their agents.
    std::unique_ptr<DataSet> m_bookingCDS;
    std::unique_ptr<DataSet> m_agentBkgCDS;
    bool m_paymentsOpen = false;
    /// The apply wrote the invoice's issue date (a new invoice, or a changed date).
    bool m_issueDateWritten = false;
    bool m_readsPrepared = false;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerInvoiceRemoteClass{{
    .serverModule = "TdmServerInvoice",
    .clientModule = "TDMLocalInvoice",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmServerBaseDSEditProvider"}};
