#pragma once

#include "features/dashboard/ui/tfrdashmanager.h"
#include "features/dashboard/ui/tfrinternetmanager.h"
#include "features/query/ui/managertabs.h"

#include <functional>

class TLoginSecurity;
class TdmURLsClient;

/**
 * The Dashboard, Internet and Home tabs of the manager window as the
 * dashboard screens make them (ManagerTabs page tabs).
 */
namespace DashboardPages {

/// The Dashboard tab over the sources `sources` answers when the tab is built; the window's own fill in
/// the connection, environment and lists they leave out.
ManagerPageTab Dashboard(std::function<DashManagerSources()> sources);
/// The Internet tab with the saved web links of `urls`; without them the tab shows no links.
ManagerPageTab Internet(TdmURLsClient *urls);
/// The Home tab with the edition's home page, signed in with `login`'s partner web login; hidden while the
/// page has no address.
ManagerPageTab Home(std::function<PartnerHomePage()> homePage, const TLoginSecurity *login);

/// Makes the three tabs over the application cache from now on; Unregister withdraws them.
void Register();
void Unregister();

} // namespace DashboardPages
