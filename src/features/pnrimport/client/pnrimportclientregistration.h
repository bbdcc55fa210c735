#pragma once

/// The PNR import's client module and the GetReservation reader its server module uses in this program.
void RegisterPnrImportClient();
