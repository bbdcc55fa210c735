#include "features/documents/ui/documentswindowsregistration.h"

void RegisterDocumentsWindows()
{
    // No window of this feature is offered yet.
}
