#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"
#include "data/json/jsonvalue.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class IConfirm;

/**
 * One journal entry on the client: the entry row (the provider base's main
 * dataset) with JEDtlCDS bound to its lines in IndexNo order, and
 * CopyJEDtlCDS over the lines of an entry being copied. Lines are kept with
 * one side only: a negative debit is a credit and a negative credit a debit.
 *
 * Posting, the void check and the void are the server module's
 * (TdmServerJE), reached on the module's path; the void asks its questions
 * through the IConfirm given at construction.
 *
 * Usage: LoadJE(key) or NewJE(type, date, ...), SaveJEDtl per line (or
 * CopyJE), ApplyUpdates("JE"). A payment adds its entry to its own dataset
 * with InsertJE and InsertJEDtl.
 */
class TDMLocalJE : public TDMBaseLocalDSEditProvider
{
public:
    TDMLocalJE(TDMAppServerClient *ParamDMAppServerClient, IConfirm &confirm);
    ~TDMLocalJE() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalJE"); }
    static QString ServerModuleName() { return QStringLiteral("TDMServerJE"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The lines of the loaded entry, in IndexNo order.
    DataSet &JEDtlCDS() { return m_jeDtlCDS; }
    /// The lines of the entry CopyJE read.
    DataSet &CopyJEDtlCDS() { return m_copyJEDtlCDS; }

    // --- loading ---------------------------------------------------------------------
    /// Loads entry `RecNo` (NewTempRecNo / NewGeneratorRecNo: a new row left in insert state) and answers the key.
    qint64 LoadJE(qint64 RecNo);
    /**
     * A new entry of `JEType` created on `JEDate`, not posted by branch, its
     * row posted. Keyed with a temporary key when `UseDummyRecNo` (the server
     * is not asked for one), else with a generator key. Answers the key.
     */
    qint64 NewJE(int JEType, const QDateTime &JEDate, bool UseDummyRecNo);
    /**
     * Takes type, code and remarks of entry `JENo` into the current entry and
     * appends a copy of each of its lines (CopyJEDtls).
     */
    void CopyJE(qint64 JENo, bool ReverseCopy, qint64 BankGLNo, qint64 PromptAmount);
    /**
     * Appends a copy of every line of `CopyFromJEDtlCDS`, debit and credit
     * exchanged when `ReverseCopy`. The first line on account `BankGLNo` (not
     * 0), and after it either line of a two-line source, gets |PromptAmount|
     * on the side of its source line instead of its own amount.
     */
    void CopyJEDtls(DataSet &CopyFromJEDtlCDS, bool ReverseCopy, qint64 BankGLNo, qint64 PromptAmount);

    // --- lines -----------------------------------------------------------------------
    /// SaveJEDtlToCDS on JEDtlCDS.
    void SaveJEDtl(qint64 GLNo, const QString &GLName, qint64 BranchNo, qint64 &DebitAmt, qint64 &CreditAmt,
                   const QString &Remarks, const QString &JEDtlGroup, bool IsNew, qint64 IndexNo);
    /**
     * Writes a line of `CDS` (a new one when `IsNew`, else the current one)
     * and posts it. A line new to the entry gets the loaded entry's key and a
     * temporary key, and IndexNo minus that key unless `IndexNo` is given (not
     * -1). A negative debit turns into a credit, else a negative credit into
     * a debit; the amounts are handed back so. BranchNo -1 is no branch.
     */
    void SaveJEDtlToCDS(DataSet &CDS, qint64 GLNo, const QString &GLName, qint64 BranchNo, qint64 &DebitAmt,
                        qint64 &CreditAmt, const QString &Remarks, const QString &JEDtlGroup, bool IsNew,
                        qint64 IndexNo);
    /**
     * Appends a new entry to `JECDS` (an entry dataset, such as a payment's
     * nested one) with a temporary key, which it answers; the server decides
     * PostedByBranch when it writes the entry. Keys 0 are left empty.
     */
    qint64 InsertJE(DataSet &JECDS, int JEType, const QDateTime &CreateDate, const QString &Remarks, bool PostByBranch,
                    qint64 PaymentNo, qint64 PayableNo);
    /**
     * Appends a line of entry `JENo` to `JEDtlCDS` with a temporary key;
     * nothing when both amounts are 0. A negative credit turns into a debit,
     * else a negative debit into a credit.
     */
    void InsertJEDtl(DataSet &JEDtlCDS, qint64 JENo, qint64 GL_No, qint64 BranchNo, qint64 DebitAmt,
                     qint64 CreditAmt);

    // --- the server module's operations -----------------------------------------------
    /**
     * Posts the pending entries created on or before `AsOfDate` (or counts
     * them with `CountOnly`) and answers how many; `JERecNo` names one entry
     * instead. A count is asked again after a lost connection, a posting not.
     */
    qint64 PostJournalEntries(const QDateTime &AsOfDate, bool CountOnly, qint64 JERecNo = -1);
    /**
     * Voids the newest entry of `JeTypeNo` once the user agrees: "Void
     * End-Of-Period <from> - <to>?" (type 2) or "Void Year-End <to>?", then,
     * for a posted entry, "Items Have Been Posted, Continue?". The server's
     * refusals pass on unchanged.
     */
    void VoidJE(int JeTypeNo);

    /**
     * Answers a named JSON request (letter case ignored) when a JSON host
     * serves this module: the request names and keys are those the module's
     * own JSON path sends (JournalMethods). VoidJE is the server's void: the
     * asking side has asked. `Handled` is false, and nothing answered, for a
     * name the module does not know.
     */
    std::optional<JsonObject> InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                               QString &ResultParamName, bool &Handled, const QString &PathInfo = {});

    /// The texts the void asks.
    static QString voidQuestion(int JeTypeNo, const QDate &FromDate, const QDate &ToDate);
    static QString postedQuestion();

private:
    void checkVoidJE(int JeTypeNo, QDateTime &FromDate, QDateTime &ToDate, bool &IsPosted);
    void serverVoidJE(int JeTypeNo);
    qint64 jeKey();

    IConfirm &m_confirm;
    DataSet m_jeDtlCDS;
    DataSet m_copyJEDtlCDS;
};
