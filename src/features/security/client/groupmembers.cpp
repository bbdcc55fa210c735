/*
 * Reads the user profiles through a temporary module and keeps the logins that belong to one
 * security group.
 */
#include "features/security/client/groupmembers.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/model/securitycolumns.h"

namespace UserProfileCols = SecurityTables::UserProfileCols;

QList<GroupMember> ReadGroupMembers(TDMAppServerClient *connection, qint64 groupNo)
{
    QList<GroupMember> members;
    // Returns before any query is run.
    if (groupNo < 0)
        return members;
    // Read with the agent rows: whether a member's agent rights are in use decides a refusal.
    auto users = CreateClientDM<TDMLocalUserProfile>(connection);
    users->PrepareQuery();
    users->RunQuery();
    DataSet &rows = users->MainCDS();
    for (rows.first(); !rows.eof(); rows.next()) {
        const Field &group = rows.fieldByName(UserProfileCols::KSPGroupSecurity_LinkNo);
        // A login without a group is skipped explicitly, so a null link cannot pass for group 0.
        if (group.isNull() || group.asLargeInt() != groupNo)
            continue;
        const Field &agent = rows.fieldByName(UserProfileCols::KSPDefAgentProfile_LinkNo);
        // Read while the login's row is current; an inactive or empty agent set means no agent
        // rights.
        DataSet &agents = users->cdsUserAgents();
        members.append({rows.fieldByName(UserProfileCols::loginName).asString(), !agent.isNull(),
                        agents.isActive() && agents.recordCount() > 0});
    }
    return members;
}
