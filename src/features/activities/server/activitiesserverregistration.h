#pragma once

class ServerRegistry;

/// Offers the activities feature's server modules and served methods to the application server.
void RegisterActivitiesServer(ServerRegistry &registry);
