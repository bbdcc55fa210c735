#pragma once

#include "features/accounting/server/journalrules.h"
#include "server/tdmserverbaseupdatedataset.h"

#include <QDate>
#include <QSet>

/**
 * One journal entry with its lines, declared by field definitions (table JE,
 * nested JEDtl). An apply writes new entries with the agency's posted-by-branch
 * flag, the opening end-of-period entry before the agency's first one, and the
 * payment link; every line is stored with Amount = debit less credit, one side
 * at most. Entries are never deleted through an apply, only by DeleteRecord,
 * which refuses an entry with a reconciled line. Posting and voiding are the
 * shared JournalRules.
 */
class TdmServerNewJE : public TdmServerBaseUpdateDataset
{
public:
    TdmServerNewJE();
    ~TdmServerNewJE() override;

    QString ClassName() const override { return QStringLiteral("TdmServerNewJE"); }

    qint64 PostJournalEntries(const QDate &asOfDate, bool countOnly, qint64 jeRecNo);
    void CheckVoidJE(int jeTypeNo, QDate &fromDate, QDate &toDate, bool &isPosted);
    void VoidJE(int jeTypeNo);
    /**
     * Appends a new entry to the result dataset and answers its key; the
     * caller adds lines with Insert_JEDtl and applies the rows. A `posted`
     * entry is posted by that apply, in its transaction.
     */
    qint64 InsertJE(int jeType, const QDate &createDate, const QString &remarks, bool postByBranch, qint64 paymentNo,
                    qint64 payableNo, bool posted);
    /// Appends a line to entry `jeNo` of the result dataset; two zero sides add nothing.
    void Insert_JEDtl(qint64 jeNo, int &indexNo, const QString &glName, qint64 glNo, qint64 branchNo, qint64 debitAmt,
                      qint64 creditAmt, const QString &remarks);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void ExecuteMainQuery() override;
    void ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName) override;
    void EndApplyUpdates() override;
    QString DoDeleteRecord(qint64 recNo) override;

private:
    void prepareEntryRow(DataSet &delta);
    static void prepareLineRow(DataSet &delta);

    JournalRules m_rules;
    /// Entries inserted as posted, posted at the end of the apply that writes them.
    QSet<qint64> m_postOnApply;
};
