#pragma once

class ServerRegistry;

/// Offers the settings feature's server modules and served methods to the application server.
void RegisterSettingsServer(ServerRegistry &registry);
