#pragma once

#include "server/tdmserverbasequery.h"
#include "remote/remotemethodcatalogue.h"

#include <QStringList>

/**
 * Finds invoices by invoice-level and booking-level criteria, one row per
 * invoice. From how selective the criteria are it lets the invoice table,
 * the booking table, a payment or a res card's reservations drive the
 * statement and joins the others accordingly; a booking-level search is run
 * DISTINCT unless it asks for exactly one row.
 *
 * "bookingNo" (a list of booking keys) is applied in chunks of at most 1000
 * keys, one statement each, on the dataset path.
 */
class TdmServerInvoiceQuery : public TdmServerBaseQuery
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    /// The base reset, the permission check, then every invoice and booking condition.
    void ResetFilters() override;
    QString PrepareQuery() override;
    /// Reads "bookingNo" into the list of booking keys.
    bool BeforeGetData() override;
    /// One run per chunk of booking keys.
    void ExecuteMainQuery() override;
    /// The dataset path when booking keys are given, else the direct path.
    QString RunQueryJSON(bool useDatasetPath) override;

protected:
    // What the last PrepareQuery found; derived modules read it.
    bool InvoiceLevelQuery() const { return m_invoiceLevelQuery; }
    bool BookingLevelQuery() const { return m_bookingLevelQuery; }
    int BookingLevelIndexedQuery() const { return m_bookingScore; }
    int InvoiceLevelIndexedQuery() const { return m_invoiceScore; }
    bool BookingLeftJoin() const { return m_bookingLeftJoin; }
    bool InvoiceLeftJoin() const { return m_invoiceLeftJoin; }

private:
    void addInvoiceConditions();
    void addOwnResCardsAndAgent();
    /// A one-letter code, or a list of them: "= Upper(:name)" or an "in" list of bound values.
    bool addCodeList(const QString &column, const QString &paramName);
    bool addStartingWith(const QString &column, const QString &paramName);
    void addTicketOrConfirmation();
    void addUserDefinedField();
    bool addBookingKeys();
    bool given(const QString &name);
    bool isTrue(const QString &name);
    void booking(bool added, int score = 0);
    void invoice(bool added, int score);

    bool m_invoiceLevelQuery = false;
    bool m_bookingLevelQuery = false;
    int m_bookingScore = 0;
    int m_invoiceScore = 0;
    bool m_bookingLeftJoin = false;
    bool m_invoiceLeftJoin = false;
    bool m_agentBookings = false;
    bool m_cityPairs = false;
    bool m_paymentDriven = false;
    RecNoArray m_bookingRecNoList;
    int m_bookingRecNoIndex = 0;
    /// Set while ExecuteMainQuery runs the chunks of the booking keys.
    bool m_chunkRun = false;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerInvoiceQueryRemoteClass{{
    .serverModule = "TdmServerInvoiceQuery",
    .clientModule = "TDMLocalInvoiceQuery",
    .clientBase = "TDMLocalBaseQuery",
    .sharedSet = "TdmServerBaseQuery"}};
