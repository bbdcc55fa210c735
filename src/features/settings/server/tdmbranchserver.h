#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

#include <vector>

/**
 * One branch of the agency as a record editor sees it: the BRANCH row with
 * thirteen nested datasets, its PNR entries (ibqPNREntry), its header/footers
 * and remarks of five document kinds (ibqInvHF ... ibqPropHF, ibqInvRem ...
 * ibqPropRem, plus ibqRemarks, every remark, read only) and its print
 * defaults (ibqSettings). "BRANCHNO" asks for one branch; without it every
 * branch of the agency is read.
 *
 * Applying routes each row to the writer of its dataset; every statement
 * binds the session's agency, and header/footers of other application types
 * than this program's (2000) are neither read nor written. New detail rows
 * get generator keys inside their insert; a new remark gets its key before
 * the insert, as its sort number too, with one ITININVREMINSTANCE row.
 * A deleted branch takes its PNR entries, this program's header/footers and
 * its remarks with it, in the same transaction.
 */
class TdmBranchServer : public SettingsProviderServer
{
public:
    TdmBranchServer();
    ~TdmBranchServer() override;

    QString ClassName() const override { return QStringLiteral("TdmBranchServer"); }
    QString GetTableName() const override { return QStringLiteral("BRANCH"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("BRANCHNO"); }

    /// The branch's bank account, -1 when it has none or the branch is not there.
    qint64 GetBranchBank(qint64 BranchNo);
    /// The branch's card-merchant bank account, -1 when none.
    qint64 GetCCMerchantBank(qint64 BranchNo);
    /// The branch's transfer bank account, else its bank account, else -1.
    qint64 GetEFTBank(qint64 BranchNo);
    /// The branch's airline reporting number as text; empty when none.
    QString GetARCNumber(qint64 BranchNo);
    /// Whether the branch's receipts print remarks on vouchers and on payments; false without a print-defaults row.
    void GetBranchReceiptSettings(qint64 BranchNo, bool &IncVoucher, bool &IncPayment);
    /**
     * Gives branch `BranchA` the sort number `SortB` and branch `BranchB` the sort number `SortA`, in one
     * transaction: each row is written only while it holds the sort number given for it, so a branch that
     * another user moved or removed meanwhile leaves both as they were, with the reason raised.
     */
    void SwapBranchSortNos(qint64 BranchA, qint64 SortA, qint64 BranchB, qint64 SortB);

    /// The nested datasets of a branch row, in field order.
    static const QStringList &NestedNames();

protected:
    void CreateParams(Params &params) override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void applyBranch(DataSet &delta, UpdateKind kind);
    void applyPNREntry(DataSet &delta, UpdateKind kind);
    void applyHeaderFooter(DataSet &delta, UpdateKind kind);
    void applyRemark(DataSet &delta, UpdateKind kind);
    void applySettings(DataSet &delta, UpdateKind kind);
    /// Runs the statement; raises `message` unless it changed exactly one row.
    void executeOneRow(ServerQuery &query, const QString &message);
    /// One column of the branch row, null when the branch is not there.
    QVariant branchValue(const QString &column, qint64 BranchNo);

    ServerQuery &m_insertPNREntry;
    ServerQuery &m_updatePNREntry;
    ServerQuery &m_deletePNREntry;
    ServerQuery &m_insertHF;
    ServerQuery &m_updateHF;
    ServerQuery &m_deleteHF;
    ServerQuery &m_insertRem;
    ServerQuery &m_updateRem;
    ServerQuery &m_updateRemNoBlob;
    ServerQuery &m_deleteRem;
    ServerQuery &m_insertRemIns;
    ServerQuery &m_insertSettings;
    ServerQuery &m_updateSettings;
    ServerQuery &m_moveSortNo;
    /// What hangs from a branch that goes with it (its print defaults go by the table's own rule).
    std::vector<ServerQuery *> m_deleteBranchDetails;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmBranchServerRemoteClass{{
    .serverModule = "TdmBranchServer",
    .clientModule = "TdmBranchClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
