#include "features/admin/ui/adminwindowsregistration.h"

void RegisterAdminWindows()
{
    // No window of this feature is offered yet.
}
