#include "features/xmlimport/ui/xmlimportwindowsregistration.h"

void RegisterXmlImportWindows()
{
    // No window of this feature is offered yet.
}
