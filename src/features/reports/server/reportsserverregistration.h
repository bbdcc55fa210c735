#pragma once

class ServerRegistry;

/// The reports' server modules: the cross-reference rows of the report IDs.
void RegisterReportsServer(ServerRegistry &registry);
