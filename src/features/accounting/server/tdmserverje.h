#pragma once

#include "features/accounting/server/journalrules.h"
#include "server/tdmserverbasedseditprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QDate>
#include <QSet>

/**
 * The provider-style module of journal entries: the entry (JE) with its
 * lines nested as "JEDtlQuery", loaded by "RecNo" and the session's agency,
 * each row of an apply written by hand. The rules are JournalRules', as in
 * TdmServerNewJE: the posted-by-branch flag from the agency setting, the
 * opening end-of-period entry, the payment link, lines stored with one side
 * and Amount = debit less credit. Entry deletions in an apply are not
 * written: an entry goes through DeleteRecord (refused with a reconciled
 * line) or VoidJE. An entry inserted with a post date, or by InsertJE as
 * posted, is posted (balances and date) before the apply commits.
 *
 * Its own writes (an apply, a delete, posting, voiding, a new entry) ask
 * JournalRights first; the rows it writes for a payment (ApplyPaymentRow)
 * go with the payment's rights.
 */
class TdmServerJE : public TdmServerBaseDSEditProvider
{
public:
    TdmServerJE();
    ~TdmServerJE() override;

    QString ClassName() const override { return QStringLiteral("TdmServerJE"); }
    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    qint64 PostJournalEntries(const QDate &asOfDate, bool countOnly, qint64 jeRecNo);
    void CheckVoidJE(int jeTypeNo, QDate &fromDate, QDate &toDate, bool &isPosted);
    void VoidJE(int jeTypeNo);
    /**
     * Appends a new entry to the module's edit dataset (MainCDS, opened empty
     * when closed) and answers its key; CommitTransaction writes it with the
     * lines Insert_JEDtl appended.
     */
    qint64 InsertJE(int jeType, const QDate &createDate, const QString &remarks, bool postByBranch, qint64 paymentNo,
                    qint64 payableNo, bool posted);
    void Insert_JEDtl(qint64 jeNo, int &indexNo, const QString &glName, qint64 glNo, qint64 branchNo, qint64 debitAmt,
                      qint64 creditAmt, const QString &remarks);

    /// The entry's fields with its lines nested as "JEDtlQuery", as a payment nests its entry.
    static void DeclareEntryShape(FieldDefs &fieldDefs);
    /**
     * Writes one entry row (or one of its lines) sent nested under payment
     * `paymentNo`, in the transaction the caller holds open; a new entry is
     * pointed at by the payment.
     */
    void ApplyPaymentRow(DataSet &delta, UpdateKind updateKind, qint64 paymentNo);
    /// Posts the entries written as posted since the last call; forgets them with `discard`.
    void PostPendingEntries(bool discard);

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void BeforeApplyUpdates() override;
    void AfterApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    void applyEntryRow(DataSet &delta, UpdateKind updateKind);
    void applyLineRow(DataSet &delta, UpdateKind updateKind);

    JournalRules m_rules;
    ServerQuery &m_readEntry;
    ServerQuery &m_readLines;
    ServerQuery &m_insertLine;
    ServerQuery &m_updateLine;
    ServerQuery &m_deleteLine;
    /// Entries the running apply posts before it commits.
    QSet<qint64> m_postOnApply;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerJERemoteClass{{
    .serverModule = "TdmServerJE",
    .clientModule = "TDMLocalJE",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmServerBaseDSEditProvider"}};
