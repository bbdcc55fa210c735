/*
 * Wires the accounting client into the profile and res card windows, which reach it through
 * registered makers and function objects and not through its concrete classes. Each maker builds
 * its object only when called, for the connection it is given, so nothing is created here.
 */
#include "features/accounting/client/accountingclientregistration.h"

#include "client/mirroredstructures.h"
#include "features/accounting/client/rescardinvoicemodules.h"
#include "features/accounting/client/tdmlocalbookingquery.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/profileheadersources.h"
#include "features/profiles/client/travelhistoryquery.h"

#include <memory>

void RegisterAccountingClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalBookingQuery>();
    // The profile windows' travel history and voucher balance.
    TravelHistoryQuery::SetMaker([](TDMAppServerClient *connection) -> std::unique_ptr<TravelHistoryQuery> {
        return CreateClientDM<TDMLocalBookingQuery>(connection);
    });
    ProfileHeaderSources::instance().voucherBalance = [](TDMAppServerClient *connection) {
        // The shared pointer lets the returned function be copied and keeps one client module
        // alive as long as some copy exists, so repeated balance queries for different profiles
        // reuse that module.
        std::shared_ptr<TdmSelectInvoiceClient> invoices = CreateClientDM<TdmSelectInvoiceClient>(connection);
        return [invoices](qint64 profileNo) { return invoices->GetProfileVouchers(profileNo); };
    };
    // The res card windows' invoice list, invoiced totals, voiding and commission-track replay.
    RescardInvoices::SetMaker([](TDMAppServerClient *connection) -> std::unique_ptr<RescardInvoices> {
        return std::make_unique<RescardInvoiceModules>(connection);
    });
    MirroredStructures::add(QStringLiteral("TdmSelectInvoiceClient::AgentStructure"),
                            &TdmSelectInvoiceClient::AgentStructure);
}
