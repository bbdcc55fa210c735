#pragma once

/// Registers the PNR builder's client modules and sets the version date the version text shows; run at start-up.
void RegisterPNRBuilderClient();
