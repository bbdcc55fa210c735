#pragma once

/// Offers the invoice query as the nested "invoiceQuery" group of the other features' queries.
void RegisterNestedAccountingQueries();
