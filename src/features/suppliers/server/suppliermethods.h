#pragma once

#include "features/suppliers/server/tdmtwproviderserver.h"
#include "remote/remotemethod.h"

/// The served method of the provider module besides its provider: whether vendors of the agency use a provider.
namespace SupplierMethods {

inline constexpr const char *Class = "TdmTWProviderServer";
using M = TdmTWProviderServer;

inline constexpr RemoteMethod<M, bool(qint64), &M::IsProviderLinkedToVendors> IsProviderLinkedToVendors{
    .className = Class, .name = "IsProviderLinkedToVendors", .args = {"TWNo"}};

inline constexpr RemoteMethodSet All{IsProviderLinkedToVendors};
inline const RemoteMethodDeclarations Declared{All};

} // namespace SupplierMethods
