#pragma once

#include "features/inventory/ui/tfminventory.h"

#include <optional>

class TdmSelectProfileAirlineClient;
class TdmSelectProfileClient;

/// The address fields of vendor profile `profileNo` (its first address, phone and fax); none when not found.
std::optional<InventoryVendorAddress> InventoryVendorAddressOf(TdmSelectProfileClient &profiles, qint64 profileNo);

/**
 * The name of the vendor profile whose interface ID is `code`, else the name
 * the airline list gives the code; empty when neither knows it.
 */
QString InventoryProviderNameOf(TdmSelectProfileClient &profiles, TdmSelectProfileAirlineClient &airlines,
                                const QString &code);
