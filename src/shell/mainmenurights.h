#pragma once

#include <QList>
#include <QString>

#include <functional>

class MainCommandTable;
class QAction;
class TDMLocalAppMethods;
class TKSCache;
class TKSEnvironment;
class TLoginSecurity;

/// The main menu's items, in menu order, and the item of each name.
struct MainMenuItems
{
    const QList<QAction *> &items;
    std::function<QAction *(const QString &name)> item;
};

/**
 * The rights pass: every item is enabled when it has a command and the
 * login may use it, then narrowed by the login's switches (managers and
 * printing disabled, what it may add), a synchronised copy's limits and the
 * edition's own items. `methods` null or logged out: no session limits.
 */
void ApplyMainMenuRights(const MainMenuItems &menu, const MainCommandTable &commands, const TLoginSecurity &login,
                         TDMLocalAppMethods *methods);

/// "Teskar Profiles PCCs" shows for a Manager or SYSDBA login when setting 2070 (the PCCs) is set.
bool TeskarPccItemShown(TKSCache &cache);

/**
 * The items a login shows after logging in: the logins, security and card
 * key items of administrators and managers, the travel types without the
 * shared back office, and the workstation's button size.
 */
void ApplyLoginMenuItems(const MainMenuItems &menu, const TLoginSecurity &login, TKSCache &cache,
                         const TKSEnvironment *environment);
