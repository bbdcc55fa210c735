/*
 * Asks the installed source for its names and tolerates there being none.
 */
#include "client/loginnames.h"

QStringList LoginNames::Of()
{
    LoginNames *names = Instance();
    return names ? names->Names() : QStringList();
}
