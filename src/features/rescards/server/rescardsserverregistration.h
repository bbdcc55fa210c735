#pragma once

class ServerRegistry;

/// Offers the rescards feature's server modules and served methods to the application server.
void RegisterRescardsServer(ServerRegistry &registry);
