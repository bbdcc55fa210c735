#pragma once

/// Registers the cache's provider list (TWProvider) and supplier login module (UserTidewire).
void RegisterSuppliersClient();
