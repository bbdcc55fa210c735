#pragma once

#include "features/pnrbuilder/client/teskarterminalsender.h"

/// The workstation's Teskar terminal connection: the same library, account code and client key the PNR import uses.
TeskarTerminalConnection WorkstationTeskarConnection();
