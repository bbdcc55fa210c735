#pragma once

class ServerRegistry;

/// The PNR import's served module: the Teskar PNR conversions.
void RegisterPnrImportServer(ServerRegistry &registry);
