#pragma once

class ServerRegistry;

/// Offers the profiles feature's server modules and served methods to the application server.
void RegisterProfilesServer(ServerRegistry &registry);
