#pragma once

#include "server/tdmbasedatasnap.h"

#include <memory>
#include <vector>

/// A provider module the application server hosts with no methods of its own: its class and its maker.
struct HostedProviderModule
{
    const char *name;
    std::unique_ptr<TdmBaseDataSnap> (*create)();
};

/**
 * The provider modules (look-up tables, pick lists, settings screens) that
 * answer only their provider's calls and the shared sets of their kind. The
 * remote method catalogue names each one's proxy and whether it saves; the
 * method table hosts them from this list.
 */
const std::vector<HostedProviderModule> &hostedProviderModules();
