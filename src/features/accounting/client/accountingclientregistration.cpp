#include "features/accounting/client/accountingclientregistration.h"

#include "features/accounting/client/tdmlocalbookingquery.h"

void RegisterAccountingClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalBookingQuery>();
}
