#pragma once

#include <QHash>
#include <QString>

class DataSet;
class TBaseDatabaseDataModule;
class TKSUserPermissions;
class TVQZUserPermissions;

/// The members of the agency's groups, per group number joined by ",", for each kind the back-office rights name.
struct GroupMemberLists
{
    QHash<qint64, QString> banks;
    QHash<qint64, QString> branches;
    QHash<qint64, QString> glBranches;
};

/**
 * Where the rights read the members of the agency's groups of banks,
 * branches and general-ledger branches; the settings module that keeps the
 * groups implements it.
 */
class GroupMembersSource
{
public:
    virtual ~GroupMembersSource() = default;
    virtual GroupMemberLists ReadGroupMembers(TBaseDatabaseDataModule &session) = 0;
};

/**
 * A user's rights read into the permission objects, from the user's row
 * with its security items (as the login and the user-profile module read
 * it: loginName, authorization, KSPDefAgentProfile_LinkNo,
 * KSPGroupSecurity_LinkNo and the nested userSecurityItem, groupSecurityItem
 * and userSecurityAgents rows). SYSDBA has every right.
 */
class UserRights
{
public:
    /// The back-office rights; groups named by the items are read through `groups`.
    static void ReadVQZPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile,
                                   TVQZUserPermissions &rights, GroupMembersSource &groups);
    /// This program's rights: the group's items when the user has a group, else the user's own.
    static void ReadKSPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile,
                                  TKSUserPermissions &rights);
};
