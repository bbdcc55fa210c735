#pragma once

#include "features/query/model/managerlogin.h"

#include <QString>

#include <memory>

class TBaseDatabaseDataModule;
class TKSPlusSQLGenerator;

/// The login of the session's user, with the agency's profile names to look agents up.
ManagerLogin ManagerLoginFromSession(TBaseDatabaseDataModule &session);

/// The login an activity filter runs for, as the server's session knows it.
ActivityLogin ActivityLoginFromSession(TBaseDatabaseDataModule &session);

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
