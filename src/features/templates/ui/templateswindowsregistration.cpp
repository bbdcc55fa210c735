#include "features/templates/ui/templateswindowsregistration.h"

void RegisterTemplatesWindows()
{
    // No window of this feature is offered yet.
}
