#include "features/profiles/client/profileheadersources.h"

ProfileHeaderSources &ProfileHeaderSources::instance()
{
    static ProfileHeaderSources sources;
    return sources;
}
