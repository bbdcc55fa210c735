#include "features/merge/ui/mergewindowsregistration.h"

void RegisterMergeWindows()
{
    // No window of this feature is offered yet.
}
