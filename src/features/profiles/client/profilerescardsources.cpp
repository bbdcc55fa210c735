/*
 * Keeps one shared set of callbacks, created empty by the first call.
 */
#include "features/profiles/client/profilerescardsources.h"

ProfileRescardSources &ProfileRescardSources::instance()
{
    static ProfileRescardSources sources;
    return sources;
}
