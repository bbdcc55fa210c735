#pragma once

class ServerRegistry;

/// Registers the server modules of the templates feature.
void RegisterTemplatesServer(ServerRegistry &registry);
