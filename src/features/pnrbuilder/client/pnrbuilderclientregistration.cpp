/*
 * Makes the rules data module available through TDMBaseLocalDatasnap and sets today's date for the
 * version text.
 */
#include "features/pnrbuilder/client/pnrbuilderclientregistration.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/pnrbuilder/client/tdmpnrrulesclient.h"
#include "features/pnrbuilder/client/versionfuncs.h"

void RegisterPNRBuilderClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TdmPNRRulesClient>();
    VersionFuncs::SetVersionDateToday();
}
