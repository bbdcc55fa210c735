#include "features/merge/client/mergeclientregistration.h"

void RegisterMergeClient()
{
    // No client module of this feature is registered yet.
}
