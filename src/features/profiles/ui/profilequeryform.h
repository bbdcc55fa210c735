#pragma once

#include <QString>

#include <memory>

class TKSUserPermissions;
class TLoginSecurity;
class TManagerQueryBuffer;

/// What the level-2 and level-3 profile query dialogs share.
namespace ProfileQueryForm {

/// The login may see the Segmentation tab of some profile type; without a login, no.
bool HasSegmentationRight(const TLoginSecurity *login);

/**
 * The profile query buffer of a dialog: the agency's setup as the cache holds it (none without a cache),
 * limited by `permissions`, which must outlive the buffer, with the marketing codes and categories and the
 * card prefixes.
 */
std::unique_ptr<TManagerQueryBuffer> MakeQueryBuffer(const TLoginSecurity *login,
                                                     const TKSUserPermissions &permissions);

/// The manager look of the dialogs' tabs: the page colour and the highlight bar of the chosen tab.
QString TabsStyle();

} // namespace ProfileQueryForm
