#include "features/templates/client/templatesclientregistration.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/templates/client/tdmdoctemplatesclient.h"

void RegisterTemplatesClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TdmDocTemplatesClient>();
}
