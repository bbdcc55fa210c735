#pragma once

class ServerRegistry;

/// Offers the security feature's server modules and served methods to the application server.
void RegisterSecurityServer(ServerRegistry &registry);
