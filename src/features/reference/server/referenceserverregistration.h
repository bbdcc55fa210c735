#pragma once

class ServerRegistry;

/// Offers the reference feature's server modules and served methods to the application server.
void RegisterReferenceServer(ServerRegistry &registry);
