/*
 * Decides whether the logged-in user may open a given res card, by branch and by creating agent.
 * Both limits come from the application cache, and the res card's own values are queried only if a
 * limit applies.
 */
#include "features/rescards/client/tdmselectrescardclient.h"

#include "client/tkscache.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/server/tdmselectrescardserver.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

namespace RescardCols = RescardsTables::RescardCols;

namespace {

/// Closes the look-up's rows however the reading ends.
class CloseRescardRows
{
public:
    explicit CloseRescardRows(DataSet &rows)
        : m_rows(rows)
    {
    }
    ~CloseRescardRows() { m_rows.close(); }
    CloseRescardRows(const CloseRescardRows &) = delete;
    CloseRescardRows &operator=(const CloseRescardRows &) = delete;

private:
    DataSet &m_rows;
};

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmSelectRescardClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectRescardServer>();
}

bool TdmSelectRescardClient::CheckAllowedToGoToRescardNo(qint64 ResNo)
{
    TKSCache *cache = Cache();
    // Our bug, not the user's: the check runs in a program with its cache.
    if (!cache)
        throw Exception(QStringLiteral("TdmSelectRescardClient: there is no application cache"));
    TdmSelectBranchClient &branches = cache->dmBranch();
    const LookupList &userBranches = branches.opBranchCache();
    // A user is limited only with a list that is neither empty nor complete: 2 of 5 branches
    // limit, while 0 or 5 of 5 do not.
    const bool branchLimit =
        !userBranches.isEmpty() && userBranches.count() < branches.opAllBranchCache().count();
    TLoginSecurity &login = cache->MyLogin();
    const bool ownLimit = login.ViewOwnResCardsOnly();
    if (!branchLimit && !ownLimit)
        return true;

    PrepareQuery();
    ParamByName(QStringLiteral("LOOKUPVALUE")).setAsLargeInt(ResNo);
    DataSet &rows = GetMainQueryDataset();
    // In place before RunQuery, so the rows are closed on a failure too.
    CloseRescardRows close(rows);
    RunQuery();
    // A res card that is not found reads as one without a branch, created by agent 0.
    const bool found = rows.isActive() && !rows.isEmpty();
    // Stays null for a res card that is not found, which skips the branch test below; the agent
    // test still runs, with creator 0.
    const Field *branch = found ? &rows.fieldByName(RescardCols::BRANCH_LINKNO) : nullptr;
    const qint64 creator = found ? rows.fieldByName(RescardCols::CREATEAGENT_LINKNO).asLargeInt() : 0;

    bool allowed = true;
    // A res card without a branch passes this test. A negative branch number is refused without
    // searching the user's list.
    if (branchLimit && branch && !branch->isNull()) {
        const qint64 branchNo = branch->asLargeInt();
        allowed = branchNo >= 0 && userBranches.indexOfObject(branchNo) >= 0;
    }
    // Both limits must be met, so a refusal by branch stands and the agent is then not looked up.
    if (ownLimit)
        allowed = allowed && login.CanAccessAgent(creator);
    return allowed;
}
