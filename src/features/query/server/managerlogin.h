#pragma once

#include "features/query/model/activitytabbuffer.h"
#include "features/query/model/rescardtabvalues.h"

#include "data/userpermissions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TBaseDatabaseDataModule;
class TKSPlusSQLGenerator;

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

    static ManagerLogin FromSession(TBaseDatabaseDataModule &session);
    /// The text raised for a profile number that names no profile.
    static QString ProfileGone(qint64 profileNo);
};

class TColList;
class TManagerQueryBuffer;

/// A column list without columns that answers the catalogue's table aliases:
/// the manager modules' list until the client folder hands them theirs.
std::unique_ptr<TColList> MakeCatalogueColumnList();

/// The class name a module's refusal of another manager's buffer names.
QString ManagerBufferClassName(const TManagerQueryBuffer &buffer);

/**
 * What a login may see, added to every statement of the activity and res
 * card managers whatever their tabs hold: a stored filter whose tab is of
 * type "none" or "does NOT have", or an operator edited in a stored stream,
 * cannot widen them. Each item is added unless the WHERE clause holds it
 * already, so the texts match the ones the tabs write for the same rule.
 */
namespace ManagerLoginRules {

/// Own activities (by login or by the profile's agent), other logins' private
/// activities, the profile's branches and profiles of type Other; `ac` and `p`
/// are the activity's and its profile's aliases. Joins the profile when a rule
/// needs it and the statement has none.
void RequireActivityRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &ac,
                                 const QString &p);

/// Own res cards (their creating agent), the res card's and its profile's
/// branches and profiles of type Other.
void RequireResCardRestrictions(TKSPlusSQLGenerator &g, const ManagerLogin &login, const QString &rc,
                                const QString &p);

} // namespace ManagerLoginRules
