#pragma once

#include "server/tdmserverbasequery.h"

#include <QString>

#include <functional>
#include <memory>

class ServerRegistry;

/**
 * The query modules that a query of another feature nests as a criteria group
 * (the profile and res card queries' "activityQuery"). The feature that owns a
 * module offers its maker under the module's class name in its server
 * registration, which every host installs at start-up (RegisterServed); the
 * nesting query asks for it by that name, so neither feature links the other.
 */
namespace NestedQueries {

using Maker = std::function<std::unique_ptr<TdmServerBaseQuery>()>;

/// Registers (or replaces) the maker of the nested module `className`.
void Register(const QString &className, Maker maker);

/// Registers every nested module the features' server registrations offer in `registry`.
void RegisterServed(const ServerRegistry &registry);

/// A new nested module of `className`; null while no feature registered one.
std::unique_ptr<TdmServerBaseQuery> Make(const QString &className);

} // namespace NestedQueries
