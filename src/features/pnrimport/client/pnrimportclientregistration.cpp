/*
 * Registers the TdmLocalTeskarPNR data module class with TDMBaseLocalDatasnap when called.
 */
#include "features/pnrimport/client/pnrimportclientregistration.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/pnrimport/client/tdmlocalteskarpnr.h"

void RegisterPnrImportClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TdmLocalTeskarPNR>();
}
