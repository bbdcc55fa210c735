#pragma once

#include "features/query/model/rescardtabvalues.h"

#include "data/userpermissions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

/// Who runs an activity filter, as the server's session knows it.
struct ActivityLogin
{
    /// Upper case, as activities store it.
    QString loginName;
    /// 0 no limit, 1 own activities by login name, 2 own activities by the profile's primary agent.
    int viewOwnActivitiesOnly = 0;
    /// An administrator sees every activity, private ones included.
    bool administrator = false;
};

/**
 * Who runs a manager query: the login's restrictions as the activity and
 * res card filters read them, and a way to look an agent's profile up.
 */
struct ManagerLogin
{
    TKSUserPermissions permissions;
    /// As the login typed it.
    QString loginName;
    /// An administrator sees every activity, private ones included.
    bool administrator = false;
    /// The name of a profile of the session's agency; throws "Profile number … no longer exists!"
    /// when there is none. Unset: names are not looked up.
    std::function<QString(qint64 profileNo)> profileName;
    /// The res card user-defined field categories the login may read, in their order.
    QList<TabValues::MoreFieldRows::Category> resCardMoreFieldCategories;

    /// The login may see the records of more than one agent.
    bool HasMultipleAgentsAllowed() const;
    /// The one agent the login may see; 0 with several or none.
    qint64 SingleAgentAllowedValue() const;
    /// The allowed branch numbers, one a line; empty while branches are not restricted.
    QStringList BranchesAllowed() const;
    ActivityLogin Activity() const;

    /// The text raised for a profile number that names no profile.
    static QString ProfileGone(qint64 profileNo);
};
