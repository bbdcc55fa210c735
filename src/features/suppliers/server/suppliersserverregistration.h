#pragma once

class ServerRegistry;

/// Offers the supplier-connection modules (providers, logins, vendor links) and their served method.
void RegisterSuppliersServer(ServerRegistry &registry);
