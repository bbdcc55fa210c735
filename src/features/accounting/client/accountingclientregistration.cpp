#include "features/accounting/client/accountingclientregistration.h"

#include "client/mirroredstructures.h"
#include "features/accounting/client/tdmlocalbookingquery.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"

void RegisterAccountingClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalBookingQuery>();
    MirroredStructures::add(QStringLiteral("TdmSelectInvoiceClient::AgentStructure"),
                            &TdmSelectInvoiceClient::AgentStructure);
}
