#pragma once

class ServerRegistry;

/// Offers the accounting feature's server modules and served methods to the application server.
void RegisterAccountingServer(ServerRegistry &registry);
