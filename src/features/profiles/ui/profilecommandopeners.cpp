#include "features/profiles/ui/profilecommandopeners.h"

ProfileCommandOpeners &ProfileCommandOpeners::instance()
{
    static ProfileCommandOpeners openers;
    return openers;
}
