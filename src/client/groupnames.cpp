/*
 * Passes each static query to the installed source and falls back when there is none.
 */
#include "client/groupnames.h"

QStringList GroupNames::Of(Kinds kinds)
{
    GroupNames *names = Instance();
    return names ? names->Names(kinds) : QStringList();
}

bool GroupNames::FreeFlowOf(Kind kind)
{
    GroupNames *names = Instance();
    return names ? names->FreeFlow(kind) : true;
}
