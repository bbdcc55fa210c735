#include "features/profiles/client/profilecommandopeners.h"

ProfileCommandOpeners &ProfileCommandOpeners::instance()
{
    static ProfileCommandOpeners openers;
    return openers;
}
