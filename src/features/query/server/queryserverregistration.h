#pragma once

class ServerRegistry;

/// Offers the query feature's server modules and served methods to the application server.
void RegisterQueryServer(ServerRegistry &registry);
