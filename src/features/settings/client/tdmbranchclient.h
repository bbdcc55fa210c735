#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"

#include <array>

class TResInvSettings;

/**
 * The editing model of one branch (TdmBranchServer, in process only): the
 * branch row (the main dataset, left in edit state after a load) with a
 * cursor on each of its nested detail datasets: PNR entries, header/footers
 * and remarks of five document kinds, and the print-defaults row. New detail
 * rows get temporary keys and the loaded branch's number; the screens fill
 * the rest and save the whole branch with ApplyUpdates.
 *
 * The document kinds, in the order of the cursor arrays: invoice (0),
 * itinerary (1), trip statement (2), receipt (5), proposal (6).
 */
class TdmBranchClient : public TDMBaseLocalDSEditProvider
{
public:
    enum DocumentKind { Invoice, Itinerary, TripStatement, Receipt, Proposal, DocumentKindCount };

    explicit TdmBranchClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmBranchClient() override;

    QString ClassName() const override { return QStringLiteral("TdmBranchClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    static QString ServerModuleName() { return QStringLiteral("TdmBranchServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    DataSet &cdsPNREntry() { return m_pnrEntry; }
    DataSet &cdsHF(DocumentKind kind) { return m_headerFooters[kind]; }
    DataSet &cdsRem(DocumentKind kind) { return m_remarks[kind]; }
    DataSet &cdsSettings() { return m_settings; }
    /// The SETUPIND value of a document kind.
    static int SetupIndOf(DocumentKind kind);

    /**
     * Loads branch `RecNo` with its detail rows, or for NewTempRecNo (-1) an
     * empty branch row in insert state with empty details; binds the cursors
     * and hides the nested fields from grids. An existing row is left in edit
     * state. Answers the key LoadRecord gave.
     */
    qint64 LoadBranch(qint64 RecNo);
    /**
     * A new branch `BranchNo` with sort number `SortNo`, its voucher, sales
     * and refund counters at 1 and a print-defaults row of a new branch;
     * nothing is stored until the module is applied. Answers `BranchNo`.
     */
    qint64 NewBranch(qint64 BranchNo, qint64 SortNo);
    /// The print-defaults row of a new branch, appended when the open cursor holds none.
    void SetNewBranchDefaults();
    /**
     * Copies the branch loaded in `FromDM` into the loaded one: the branch row
     * but for its number, address, contacts, counters, links and sort number;
     * its PNR entries, header/footers and remarks in place of this branch's
     * (as new rows); and its print defaults onto this branch's row.
     */
    void PasteBranchRecord(TdmBranchClient &FromDM);

    /**
     * Loads branch `BranchNo` and fills `InvSettings` and `BranchRemarks` (an
     * open dataset with the remark columns) for the document `SetupInd` (0
     * invoice, 1 itinerary, 2 trip statement, 6 proposal; any other kind sets
     * only the branch numbers). The main dataset is closed afterwards.
     */
    void GetBranchItinInvoiceDefaults(int SetupInd, qint64 BranchNo, TResInvSettings &InvSettings,
                                      DataSet &BranchRemarks);
    /// The branch's receipt remark options; both false off the in-process path.
    void GetBranchReceiptSettings(qint64 BranchNo, bool &IncVoucher, bool &IncPayment);
    /**
     * Exchanges the sort numbers of two branches as loaded (`SortA` is branch `BranchA`'s) in one server
     * transaction: either both change or, with the reason raised, neither. In process only; elsewhere it
     * raises that the call is not served.
     */
    void SwapBranchSortNos(qint64 BranchA, qint64 SortA, qint64 BranchB, qint64 SortB);
    /// The server module's readers; -1 (or empty text) off the in-process path.
    qint64 GetBranchBank(qint64 BranchNo);
    qint64 GetCCMerchantBank(qint64 BranchNo);
    qint64 GetEFTBank(qint64 BranchNo);
    QString GetARCNumber(qint64 BranchNo);

private:
    qint64 branchNo() const;
    void setUpPNREntryGrid();
    static void setUpRemarkGrid(DataSet &remarks);
    bool inProcess() const;

    DataSet m_pnrEntry;
    std::array<DataSet, DocumentKindCount> m_headerFooters;
    std::array<DataSet, DocumentKindCount> m_remarks;
    DataSet m_settings;
};
