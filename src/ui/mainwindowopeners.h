#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TKSCache;

/**
 * Windows of the features that the main menu opens once they register here,
 * each under the name of its menu item (the login editor "MyLogin1", the user
 * list "UserList1", ...). The main window runs an item's opener modally; an
 * item whose opener is removed stays disabled. Process-wide,
 * user-interface thread only.
 */
namespace MainWindowOpeners {

/// Opens the window modally over `parent` for the session of `cache`.
using Opener = std::function<void(QWidget *parent, TKSCache &cache)>;
/// Whether the session of `cache` may open the item (its login's right, its kind of connection).
using Availability = std::function<bool(TKSCache &cache)>;

/// Every item an opener was registered for, in the order of their first registration.
const QStringList &Items();
/**
 * Registers (or with an empty opener removes) the window of `item`; with
 * `available` the item is enabled only for a session it allows.
 */
void Register(const QString &item, Opener opener, Availability available = {});
/// The opener of `item`; empty when none is registered.
Opener OpenerFor(const QString &item);
/// The availability of `item`; empty when it is always available with its opener.
Availability AvailabilityFor(const QString &item);

} // namespace MainWindowOpeners
