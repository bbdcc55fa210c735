#pragma once

#include "server/tdmserverbaseupdatedataset.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's bank accounts. Three columns are computed on reading: the
 * bank's next check number, whether a payment uses the bank, and (only with
 * "IncludeBookBal") the uncleared book balance. Each bank has a check-number
 * row in Bank_CheckNo, written and removed with the bank in the same apply.
 *
 * Bank accounts and their check numbers are written by administrators and by
 * logins whose back-office general-ledger permission lets them write (1 or
 * 2); a check number also by logins that may write payments (checks are
 * payments).
 */
class TdmServerBank : public TdmServerBaseUpdateDataset
{
public:
    TdmServerBank();

    /// The bank's stored next check number; -1 when it has none.
    qint64 GetNewCheckNo(qint64 bankNo);
    /**
     * Stores the bank's next check number; a failure (also a bank without its
     * row, or a login without the right) is raised, nothing kept.
     */
    void UpdateCheckNo(qint64 bankNo, qint64 checkNo);
    /// The lowest bank number from 0 on that the session's agency does not use.
    qint64 FirstAvailBankNo();

    void AfterCreateHook() override;
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    void ExecuteMainQuery() override;
    void ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName) override;
    QString DoDeleteRecord(qint64 recNo) override;

private:
    /// After a bank row is written: its check-number row is made or removed with it.
    void SyncBankCheckNoRow(DataSet &delta, UpdateKind updateKind);

    ServerQuery &m_insertBankCheckNo;
    ServerQuery &m_deleteBankCheckNo;
    ServerQuery &m_updateBankCheckNo;
    ServerQuery &m_readQuery;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerBankRemoteClass{{
    .serverModule = "TdmServerBank",
    .clientModule = "TDMLocalBank",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
