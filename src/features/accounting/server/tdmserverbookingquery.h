#pragma once

#include "features/accounting/server/tdmserverinvoicequery.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The travel history: one row per invoiced booking, found with the invoice
 * query's parameters and conditions. From those conditions it chooses the
 * driving table (a payment, an agent payment, a res card's reservations, the
 * invoice or the booking table) and joins the rest.
 */
class TdmServerBookingQuery : public TdmServerInvoiceQuery
{
public:
    /// The invoice query's columns on the booking alias, with the booking's own columns.
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    QString PrepareQuery() override;

private:
    void addPayStatusOfBooking();
    void addUserDefinedValues();
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerBookingQueryRemoteClass{{
    .serverModule = "TdmServerBookingQuery",
    .clientModule = "TDMLocalBookingQuery",
    .clientBase = "TDMLocalBaseQuery",
    .sharedSet = "TdmServerBaseQuery",
    .serverBase = "TdmServerInvoiceQuery"}};
