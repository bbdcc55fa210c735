#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "util/lookuplist.h"

#include <QStringList>

#include <functional>

/**
 * The agency's branches for the pick lists, read once (LoadBranches) through
 * TdmSelectBranchServer and kept in SORTNO order with three lists made from
 * them: the branches the logged-in user may use, all branches (names with
 * their BRANCHNO) and the branch IDs (with their BRANCHNO). The lists show
 * the last load; nothing refreshes them on its own.
 *
 * What it needs from above the reference data comes through sources the
 * application cache sets: the user's allowed branch numbers (decimal texts,
 * empty for every branch) and the agency's default GST and commission rates.
 */
class TdmSelectBranchClient : public TDMBaseLocalDSProvider
{
public:
    /// The logged-in user's allowed branch numbers as decimal text; empty means every branch.
    using AllowedBranchesSource = std::function<QStringList()>;
    /// The agency's default rates, in hundredths of a percent.
    struct AgencyRates
    {
        int gstRate = 0;
        int commRate = -1;
    };
    using AgencyRatesSource = std::function<AgencyRates()>;

    explicit TdmSelectBranchClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmSelectBranchClient() override;

    QString ClassName() const override { return QStringLiteral("TdmSelectBranchClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    /// The base step; the pick lists then ask for the branch columns without LinkedRecordsExist (see SetAskLinkedRecords).
    void PrepareQuery() override;
    /**
     * Whether the loads ask for LinkedRecordsExist too (a window that deletes branches needs it while it is
     * open); off by default, since the four tests run over the agency's largest tables.
     */
    void SetAskLinkedRecords(bool ask) { m_askLinkedRecords = ask; }
    bool AskLinkedRecords() const { return m_askLinkedRecords; }

    /// Without a source every branch is the user's.
    void SetAllowedBranchesSource(AllowedBranchesSource source) { m_allowedBranches = std::move(source); }
    /// Without a source the agency's rates are 0 (GST) and -1 (commission).
    void SetAgencyRatesSource(AgencyRatesSource source) { m_agencyRates = std::move(source); }

    /**
     * Runs the query with the parameters as they stand (none: every branch
     * of the agency), orders the rows by SORTNO and rebuilds the three lists,
     * leaving the dataset on its first row. A failed load leaves no rows.
     */
    void LoadBranches();
    /**
     * The number and sort number of a new branch: 0 and 0 while nothing is
     * loaded; else, after loading again, the lowest unused branch number from
     * 0 and one past the highest sort number. Raises "You have reached the
     * 1000 branch maximum." when 0 to 999 are all used. The current row stays
     * the branch it was.
     */
    void GetNextUnusedBranchInfo(qint64 &aBranchNo, qint64 &aSortNo);
    /// Clears `L`, then copies BranchIDs into it.
    void GetBranchIDs(LookupList &L);
    /**
     * The default rates of a new reservation of branch `BranchNo`: the
     * branch's GST rate when it has one (a branch missing from the list is
     * looked for after loading again), else the agency's; the commission rate
     * is always the agency's. The dataset ends on its first row.
     */
    void GetDefaultRates(qint64 BranchNo, int &GSTRate, int &CommRate);

    /// Names of the branches the logged-in user may use, each with its BRANCHNO, in SORTNO order.
    LookupList &opBranchCache() { return m_userBranches; }
    /// Names of all branches of the agency, each with its BRANCHNO, in SORTNO order.
    LookupList &opAllBranchCache() { return m_allBranches; }
    /// BRANCHID of every branch with its BRANCHNO, in SORTNO order.
    LookupList &BranchIDs() { return m_branchIDs; }

private:
    void rebuildLists();
    /// The row (0-based) of `branchNo` in the loaded rows; -1 when none.
    int rowOf(qint64 branchNo);

    AllowedBranchesSource m_allowedBranches;
    AgencyRatesSource m_agencyRates;
    LookupList m_userBranches;
    LookupList m_allBranches;
    LookupList m_branchIDs;
    bool m_askLinkedRecords = false;
};
