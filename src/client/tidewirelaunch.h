#pragma once

#include "util/registeredservice.h"

#include <QtGlobal>

/**
 * Whether a reservation pulled from group inventory can go on into the
 * supplier-connection session window. The suppliers feature installs the one
 * implementation with that window; until then "Pull From Inventory and
 * Launch Tide Wire" stays disabled.
 */
class TidewireLaunch : public RegisteredService<TidewireLaunch>
{
public:
    virtual ~TidewireLaunch() = default;

    /// Whether vendor profile `vendorNo` is assigned to at least one active supplier-connection provider.
    virtual bool VendorHasProviders(qint64 vendorNo) = 0;
};
