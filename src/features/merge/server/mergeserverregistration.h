#pragma once

class ServerRegistry;

/// The mail merge's server modules and served methods.
void RegisterMergeServer(ServerRegistry &registry);
