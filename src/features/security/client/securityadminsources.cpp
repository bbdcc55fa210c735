#include "features/security/client/securityadminsources.h"

SecurityAdminSources &SecurityAdminSources::instance()
{
    static SecurityAdminSources sources;
    return sources;
}
