#pragma once

#include "client/tdmlocalbasedataset.h"

class TdmServerBaseUpdateDataset;

/**
 * Client base of an editable table: loads one record or prepares a new row,
 * sends the main dataset's pending changes, deletes records and asks for
 * keys. Failures of the server pass through unchanged.
 *
 * New rows get temporary keys from the process-wide counter
 * (GetNextTempRecNo); the server replaces them with generator keys on apply.
 */
class TDMLocalBaseUpdateDataset : public TDMLocalBaseDataset
{
public:
    /// LoadRecord keys that do not name a record.
    static constexpr qint64 NewTempRecNo = -1;      ///< a new row with a temporary key
    static constexpr qint64 NewGeneratorRecNo = -2; ///< a new row with a generator key fetched first
    static constexpr qint64 AddTempRecNo = -3;      ///< one more new row in the open dataset, no query

    explicit TDMLocalBaseUpdateDataset(TDMAppServerClient *ParamDMAppServerClient);

    /**
     * Loads the record `RecNo` (>= 0; `ParamName` names the key parameter)
     * into the main dataset, or prepares a new row (NewTempRecNo,
     * NewGeneratorRecNo, AddTempRecNo) left in insert state. Answers the key;
     * the caller writes a new row's key into its key column. Any other
     * negative key raises before anything changes.
     */
    qint64 LoadRecord(qint64 RecNo, const QString &ParamName = QStringLiteral("recNo"), bool LogView = false);
    /// The next temporary key (from the process-wide counter).
    qint64 GetRecNoIndex() const;
    /// The base query run; on a remote path the rows then carry no pending changes.
    void RunQuery() override;
    /// Reads the record `RecNo` into the copy dataset.
    void CopyRecord(qint64 RecNo, const QString &ParamName = QStringLiteral("recNo"));
    DataSet &GetCopyDataset() { return RefreshCDS(); }

    /// The next generator key of the server module.
    qint64 GetNewRecNo();
    /// Empty text on success, else the server's message. Not repeated after a lost connection.
    QString DeleteRecord(qint64 RecNo);
    /// The full card number of card row `CCRecNo` under `ParentRecNo`; the server checks the right and audits.
    QString DecryptCCNo(qint64 CCRecNo, qint64 ParentRecNo);
    /**
     * Sends the main dataset's pending changes (a pending edit is posted
     * first) and marks them saved; answers the key of the first inserted
     * top-level row, 0 when none. Nothing pending: nothing is sent, 0. A
     * failure keeps the changes pending and reaches the caller unchanged; a
     * save whose connection dropped is not sent again. `FormName` is unused
     * here.
     */
    virtual qint64 ApplyUpdates(const QString &FormName = {});

    /// Opens a client-side edit session: the open main dataset's current row is cleared for editing, else the query runs.
    void StartTransaction();
    /// ApplyUpdates; on failure RollbackTransaction and the failure passes on.
    void CommitTransaction();
    /// Closes the main dataset (pending changes are dropped).
    void RollbackTransaction();
    bool InTrans() const { return fInTrans; }

protected:
    TdmServerBaseUpdateDataset &localUpdateDataset(const QString &operation) const;

private:
    bool fInTrans = false;
};
