/*
 * Keeps the builder values as one function-local static, constructed at the first call.
 */
#include "features/settings/client/pnrbuildervars.h"

PNRBuilderVars &PNRBuilderVars::Current()
{
    static PNRBuilderVars vars;
    return vars;
}
