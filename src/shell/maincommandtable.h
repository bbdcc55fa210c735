#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TKSCache;

/**
 * The main menu's commands: item name (as the menu rights name it, any case)
 * to the action it runs. Each screen joins by registering its item; an item
 * with no action, or whose action is not available now, stays disabled.
 */
class MainCommandTable
{
public:
    using Action = std::function<void()>;
    /// Whether the action can run now (for instance: another folder has registered its window).
    using Available = std::function<bool()>;

    void Register(const QString &item, Action action, Available available = {});
    /// True when `item` has an action that is available now.
    bool Has(const QString &item) const;
    /// Runs the action of `item`; false when there is none or it is not available.
    bool Run(const QString &item) const;
    /// The registered item names, upper case.
    QStringList Items() const;

private:
    struct Entry
    {
        Action action;
        Available available;
    };
    QHash<QString, Entry> m_entries;
};

/**
 * Windows of other folders that the main menu opens once they register
 * here: the login editor ("MyLogin1"), the user list ("UserList1"), the
 * password policy ("LoginSecuritySettings1"), the login audit
 * ("LoginAuditReport1") and who is logged in ("WhoIsLoggedIn1"). Their
 * items stay disabled while no opener is registered. Process-wide,
 * user-interface thread only.
 */
namespace MainWindowOpeners {

/// Opens the window modally over `parent` for the session of `cache`.
using Opener = std::function<void(QWidget *parent, TKSCache &cache)>;

/// The items that open a window through a registered opener.
const QStringList &Items();
/// Registers (or with an empty opener removes) the window of `item`.
void Register(const QString &item, Opener opener);
/// The opener of `item`; empty when none is registered.
Opener OpenerFor(const QString &item);

} // namespace MainWindowOpeners
