/*
 * Registers one factory under the name TdmServerInvoiceQuery, so that each call of it builds a
 * fresh query module.
 */
#include "features/accounting/server/nestedaccountingqueries.h"

#include "features/accounting/server/tdmserverinvoicequery.h"
#include "features/query/server/nestedqueries.h"

void RegisterNestedAccountingQueries()
{
    NestedQueries::Register(QStringLiteral("TdmServerInvoiceQuery"),
                            [] { return std::make_unique<TdmServerInvoiceQuery>(); });
}
