#include "features/pnrbuilder/client/teskarterminalconnection.h"

#include "features/pnrimport/client/gdsconnectionsettings.h"

TeskarTerminalConnection WorkstationTeskarConnection()
{
    const GdsConnectionSettings settings = GdsConnectionSettings::Read();
    return {settings.teskarEmulatorLibrary, settings.teskarAccountCode, settings.teskarClientKey};
}
