/*
 * Registers the merge feature's client modules with TDMBaseLocalDatasnap by type, one call for
 * each; a further module of this feature would be added to this list.
 */
#include "features/merge/client/mergeclientregistration.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/merge/client/tdmlocalemail.h"
#include "features/merge/client/tdmmergeclient.h"
#include "features/merge/client/tdmmergedoctempclient.h"
#include "features/merge/client/tdmmergeemailclient.h"

void RegisterMergeClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalEmail>();
    TDMBaseLocalDatasnap::RegisterDM<TdmMergeClient>();
    TDMBaseLocalDatasnap::RegisterDM<TdmMergeDocTempClient>();
    TDMBaseLocalDatasnap::RegisterDM<TdmMergeEmailClient>();
}
