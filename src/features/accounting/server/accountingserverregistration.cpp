/*
 * Enters the accounting modules and served methods in the registry it is handed. Modules are
 * registered by type, name and kind, methods as one table per topic, and the invoice query a
 * second time as a nested query. The function keeps no state of its own.
 */
#include "features/accounting/server/accountingserverregistration.h"

#include "features/accounting/server/invoicemethods.h"
#include "features/accounting/server/journalmethods.h"
#include "features/accounting/server/paymentmethods.h"
#include "features/accounting/server/paymentquerymethods.h"
#include "features/accounting/server/printmethods.h"
#include "features/accounting/server/selectinvoicemethods.h"
#include "features/accounting/server/tdmselectinvoiceserver.h"
#include "features/accounting/server/tdmselectitininvremarksserver.h"
#include "features/accounting/server/tdmserverbookingquery.h"
#include "features/accounting/server/tdmserverinvoice.h"
#include "features/accounting/server/tdmserverinvoicequery.h"
#include "features/accounting/server/tdmserverje.h"
#include "features/accounting/server/tdmserverksinvoiceprint.h"
#include "features/accounting/server/tdmserverpayment.h"
#include "features/accounting/server/tdmserverpaymentquery.h"
#include "features/accounting/server/tdmservervqzinvoiceprint.h"
#include "server/serverregistry.h"

// The names are plain strings beside the types, so renaming a class does not change the name it is
// registered under, and a misspelled one still compiles.
void RegisterAccountingServer(ServerRegistry &registry)
{
    registry.addModule<TdmServerInvoice>("TdmServerInvoice", RemoteModuleKind::EditProvider);
    registry.addModule<TdmServerJE>("TdmServerJE", RemoteModuleKind::EditProvider);
    registry.addModule<TdmServerKSInvoicePrint>("TdmServerKSInvoicePrint", RemoteModuleKind::ReadOnlyProvider);
    registry.addModule<TdmSelectInvoiceServer>("TdmSelectInvoiceServer", RemoteModuleKind::ReadOnlyProvider);
    registry.addModule<TdmServerPayment>("TdmServerPayment", RemoteModuleKind::EditProvider);
    // Registered here as a module of its own; the nested registration at the end is a separate
    // entry for the same class, and removing either leaves the other in place.
    registry.addModule<TdmServerInvoiceQuery>("TdmServerInvoiceQuery", RemoteModuleKind::Query);
    registry.addModule<TdmServerPaymentQuery>("TdmServerPaymentQuery", RemoteModuleKind::Query);
    registry.addModule<TdmServerBookingQuery>("TdmServerBookingQuery", RemoteModuleKind::Query);
    registry.addModule<TdmServerVQZInvoicePrint>("TdmServerVQZInvoicePrint", RemoteModuleKind::Dataset);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmSelectItinInvRemarksServer>("TdmSelectItinInvRemarksServer");

    // A method added to one of these existing tables needs no change here, while a new table of
    // methods needs its own call.
    registry.addMethods(InvoiceMethods::All);
    registry.addMethods(JournalMethods::All);
    registry.addMethods(PaymentMethods::All);
    registry.addMethods(PaymentQueryMethods::All);
    registry.addMethods(PrintMethods::All);
    registry.addMethods(SelectInvoiceMethods::All);

    // The profile query nests the invoice query as its invoice criteria.
    registry.addNestedQuery<TdmServerInvoiceQuery>("TdmServerInvoiceQuery");
}
