/*
 * Helpers for statements on PROFILE P: the communication tab's joins and conditions, the
 * general-information parts that the column flags force, and a rights check.
 */
#include "features/profiles/server/profilemanagersteps.h"

#include "features/profiles/server/communtabsql.h"

#include "data/userpermissions.h"
#include "platform/exception.h"

namespace ManagerSteps {

// True means the communications were joined to the main rows, so a profile may repeat. The
// BuildFromJoin3 path and a join that BuildFromJoin1 did not make both give false.
bool AddProfileCommunications(TKSPlusSQLGenerator &g, const TCommunTabBuffer2 &comm, bool forceComm,
                              bool groupingPass)
{
    const CommunTabSql sql(comm);
    const QString p = QStringLiteral("P");
    const QString c = QStringLiteral("C");
    if (groupingPass || comm.mainFilterType == 2) {
        sql.BuildFromJoin3(g, forceComm, p, QStringLiteral("PP"), c);
        return false;
    }
    if (!sql.BuildFromJoin1(g, forceComm, p, QStringLiteral("PPC"), c))
        return false;
    sql.BuildWhere3(g, c);
    return true;
}

ProfGenInfoTabSql::Forces GenInfoForces(const ColumnFlags &f)
{
    ProfGenInfoTabSql::Forces forces;
    forces.addr = f.addr;
    forces.addrDef = f.addrDef;
    forces.specialDate = f.specialDate;
    forces.travCat = f.profTravCat;
    return forces;
}

// A null login passes; otherwise the exception comes only when the filter includes type Other and
// the login may not view it.
void CheckTypeOtherRight(const TProfGenInfoTabBuffer2 &genInfo, const TKSUserPermissions *login)
{
    if (login && login->DisableViewProfilesTypeOther() && genInfo.profileTypes[TProfGenInfoTabBuffer2::Other])
        throw Exception(QStringLiteral("No permissions to view profiles of type Other"));
}

} // namespace ManagerSteps
