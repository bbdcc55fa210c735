#pragma once

class ServerRegistry;

/// Offers the inventory feature's record module and its served methods to the application server.
void RegisterInventoryServer(ServerRegistry &registry);
