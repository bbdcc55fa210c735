#pragma once

#include <QList>
#include <QString>

class TDMAppServerClient;

/// A login of a security group, with what the group's view-own restrictions need of it.
struct GroupMember
{
    QString loginName;
    bool hasAgentProfile = false;
    /// The login lists further agents (agent rights in use).
    bool hasAgentRights = false;
};

/// The agency's logins whose security group is `groupNo`, in the order they are read; none for a key below 0.
QList<GroupMember> ReadGroupMembers(TDMAppServerClient *connection, qint64 groupNo);
