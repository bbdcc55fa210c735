#pragma once

class ServerRegistry;

/// Offers the dashboard feature's server modules to the application server.
void RegisterDashboardServer(ServerRegistry &registry);
