#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"
#include "data/json/jsonvalue.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

/**
 * One payment on the client while a receipt or payment screen works on it:
 * the payment row (the provider base's main dataset) with cursors bound to
 * its applications, deposit lines, attachments and, where the record carries
 * one, its journal entry and the entry's lines. Other client modules add
 * payments and applications to datasets of their own with InsertPay and
 * InsertPayDtl.
 *
 * One save writes the payment rows, their applications, deposit lines,
 * attachments and journal entry in one transaction on the server
 * (TdmServerPayment), which replaces the temporary keys with generator keys.
 * The duplicate and check-number look-ups and the void are the server
 * module's, reached on the module's path.
 *
 * Usage: LoadPayment(key), NewPayment() or StartTransaction(); fill the rows
 * (InsertPay, InsertPayDtl, InsertJE, InsertJEDtl); CommitTransaction().
 */
class TDMLocalPayment : public TDMBaseLocalDSEditProvider
{
public:
    explicit TDMLocalPayment(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalPayment() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalPayment"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerPayment"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    // --- the cursors ------------------------------------------------------------------
    DataSet &PayDtlCDS() { return m_payDtlCDS; }
    DataSet &DepositDtlCDS() { return m_depositDtlCDS; }
    DataSet &AttachmentsCDS() { return m_attachmentsCDS; }
    DataSet &JECDS() { return m_jeCDS; }
    DataSet &JEDtlCDS() { return m_jeDtlCDS; }

    // --- loading ---------------------------------------------------------------------
    /// Loads payment `RecNo` (NewTempRecNo / NewGeneratorRecNo: a new row left in insert state), binds the cursors, answers the key.
    qint64 LoadPayment(qint64 RecNo, bool LogView = false);
    /**
     * A new payment keyed by the server's generator: cash (method 1)
     * received (type 1) from profile 3, amounts 0, rate 10000 (one to one,
     * in ten-thousandths), nothing masked. Answers the key.
     */
    qint64 NewPayment();
    /**
     * Takes payment `RecNo`'s type, bank, branch (when it has one), amounts,
     * rate, method, payee, remarks, group and number into the current row;
     * its payment date too when `IsReapply`.
     */
    void CopyPayment(qint64 RecNo, bool IsReapply);
    /// The whole number of the loaded payment, deciphered (and its view logged) by the server.
    QString DecryptCCNo(qint64 CCRecNo, qint64 ParentRecNo);
    /// The whole number of payment `PaymentNo`'s card, deciphered (and its view logged) by the server.
    QString DecryptPaymentCard(qint64 PaymentNo);
    /// A typed card or account number, sealed by the server: the only form of it a planned payment keeps.
    QString SealCardNumber(const QString &Number);

    // --- the server module's look-ups and void -----------------------------------------
    /// Whether another payment of `ProfileNo` carries the invoice reference `InvoiceRef`.
    bool CheckDupeInvoiceRef(qint64 PaymentNo, qint64 ProfileNo, const QString &InvoiceRef);
    /// Whether check `CheckNo` was already written from bank `BankNo`.
    bool FindCheckNo(qint64 BankNo, qint64 CheckNo);
    /// Whether payment `PaymentNo` may be voided; `Msg` is what to ask or tell the user.
    bool CheckVoidPayment(qint64 PaymentNo, QString &Msg);
    bool VoidPayment(qint64 PaymentNo, bool TrackVoid);
    /**
     * Saves a payment at once on the server (its InsertPay, in its own
     * transaction) and answers its generator key; the row values are those
     * the dataset form below gives.
     */
    qint64 InsertPay(qint64 PayType, qint64 Amount, qint64 BankNo, const QDateTime &PayDate, qint64 PayMethod,
                     qint64 ProfileNo, const QString &Remarks, const QString &CCCkNo, const QString &SubmitTo,
                     const QString &PayGroup, qint64 BranchNo);

    // --- the edit session ------------------------------------------------------------------
    /// The loaded payment goes into edit mode with its fields cleared; without one the (empty) query runs.
    void StartTransaction();
    /// Saves everything in one server transaction; a failure ("Error Saving Payment/JE: <reason>") closes the module and passes on.
    void CommitTransaction();
    /// Closes the payment, dropping what was not saved.
    void RollbackTransaction();
    bool InTransaction() const { return InTrans; }

    // --- building rows -------------------------------------------------------------------
    /**
     * Appends to `PayCDS` (this module's main dataset, or a dataset of
     * another module, opened with the payment's shape when closed) a payment
     * with a temporary key, which it answers, and the values the server's
     * InsertPay gives: equivalent amount = `Amount` (hundredths), rate
     * 10000, nothing applied or masked, the check number for method 2, empty
     * texts as nulls, no branch for -1; `ProfileType` is the payee's type.
     */
    qint64 InsertPay(DataSet &PayCDS, qint64 PayType, qint64 Amount, qint64 BankNo, const QDateTime &PayDate,
                     qint64 PayMethod, qint64 ProfileNo, const QString &Remarks, const QString &CCCkNo,
                     const QString &SubmitTo, const QString &ProfileType, const QString &PayGroup, qint64 BranchNo);
    /**
     * Appends an application of payment `PaymentNo` to `PayDtlCDS`: to the
     * whole invoice when `BookingNo` is -1, else to that booking. The server
     * gives it the payment's payee type; `ProfileType` is not stored.
     */
    void InsertPayDtl(DataSet &PayDtlCDS, qint64 PaymentNo, qint64 InvoiceNo, qint64 BookingNo, qint64 Amount,
                      const QString &ProfileType);
    /**
     * Appends the current payment's journal entry (a temporary key, which it
     * answers and writes into the payment's JERecord_LinkNo). The server
     * links the entry to its payment when it writes it, so `PaymentNo` and
     * `PayableNo` are not sent; it also decides PostedByBranch by the
     * agency's rule. A payment record without a journal entry raises that
     * it is not available.
     */
    qint64 InsertJE(int JEType, const QDateTime &CreateDate, const QString &Remarks, bool PostByBranch,
                    qint64 PaymentNo, qint64 PayableNo);
    /**
     * Appends a line of entry `JENo`; nothing when both amounts are 0. A
     * negative credit is a debit, else a negative debit a credit. BranchNo -1
     * is no branch.
     */
    void InsertJEDtl(qint64 JENo, qint64 GL_No, qint64 BranchNo, qint64 DebitAmt, qint64 CreditAmt);

    /**
     * Answers a named JSON request (letter case ignored) when a JSON host
     * serves this module: "CheckDupeInvoiceRef", "FindCheckNo",
     * "CheckVoidPayment" (its answer always carries "Msg") and "VoidPayment",
     * with the keys the module's own JSON path sends. A missing key reads 0,
     * false or empty. `Handled` is false, and nothing answered, for a name
     * the module does not know.
     */
    std::optional<JsonObject> InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                               QString &ResultParamName, bool &Handled, const QString &PathInfo = {});

private:
    void installHandlers();
    void bindCursors();
    /// Opens `PayCDS` for a new row: the module's own rows with their cursors, another dataset with their shape.
    void openForInsert(DataSet &PayCDS);
    qint64 paymentKey();

    DataSet m_payDtlCDS;
    DataSet m_depositDtlCDS;
    DataSet m_attachmentsCDS;
    DataSet m_jeCDS;
    DataSet m_jeDtlCDS;
    bool InTrans = false;
};
