#pragma once

#include <QList>

class QAction;
class TDMLocalAppMethods;
class TKSCache;
class TLoginSecurity;

/// What is read of the user a session logged in.
namespace LoginUser {

/**
 * The login's rights: the main menu's items as the rights name them, what
 * the session says of the login, and the branch of its default agent
 * profile (-1 without one). Answers the login.
 */
const TLoginSecurity &LoadRights(TKSCache &cache, TDMLocalAppMethods &methods, const QList<QAction *> &menuItems,
                                 bool dbEventsEnabled);
/// The edition (private label) the database belongs to.
void LoadEdition(TKSCache &cache, TDMLocalAppMethods &methods);
/// The agency's end-of-period date, from the session, into the global settings: invoices and journal entries
/// dated up to it are closed.
void LoadEndOfPeriodDate(TKSCache &cache, TDMLocalAppMethods &methods);

} // namespace LoginUser
