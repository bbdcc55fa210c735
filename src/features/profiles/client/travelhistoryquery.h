#pragma once

#include "data/currency.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class DataSet;
class TDMAppServerClient;

/**
 * The travel history of a client, agent or vendor profile: the invoiced
 * bookings that concern them, with their totals, and whether there are any.
 * The feature that keeps the invoices installs the maker from its client
 * registration; while none is installed a profile window reads no travel
 * history and a vendor counts as linked to no booking.
 */
class TravelHistoryQuery
{
public:
    using Maker = std::function<std::unique_ptr<TravelHistoryQuery>(TDMAppServerClient *connection)>;

    virtual ~TravelHistoryQuery() = default;

    /// The rows of the last run.
    virtual DataSet &HistoryRows() = 0;
    /**
     * Runs the travel-history query into the rows. Numbers of 0 and empty
     * texts and dates filter nothing; `InvoiceNumber` is one invoice number.
     * A pay-status text holding "!" stands for the open, closed and unpaid
     * statuses, and with "V" as well for every status.
     */
    virtual void RunKSTravHistQuery(qint64 InvoiceClientRecNo, qint64 BookingAgentRecordNo,
                                    qint64 BookingVendorRecNo, qint32 ReturnFirstXRecords, bool AllPassengers,
                                    const QString &PassengerName, const QString &TravelCatNos,
                                    const QString &StartingTicketNo, qint64 TotalFareFrom, qint64 TotalFareTo,
                                    const QDateTime &DepartDateFrom, const QDateTime &DepartDateTo,
                                    qint32 InvoiceNumber, const QString &InvoiceTypes,
                                    const QString &InvoicePayStatuses, const QString &BookClientPayStatus,
                                    const QString &BookVenPayStatus, const QDateTime &IssueDateFrom,
                                    const QDateTime &IssueDateTo, const QString &UDID, const QString &ConfirmNo)
        = 0;
    /**
     * Totals of the rows: every row counts; the fares and commissions of rows
     * whose invoice is not voided ("V") are summed. The current row stays current.
     */
    virtual void CalcTotalsFromResults(qint32 &BookCount, Currency &BookSales, Currency &BookComm) = 0;
    /**
     * Whether the profile has at least one booking: as the invoice's client
     * for types "I" and "C", as the booking's agent for "A", as its vendor
     * for "V". The rows are closed afterwards.
     */
    virtual bool HasTravelHistory(qint64 ProfileNo, const QString &ProfileType) = 0;

    /// Installs the maker (an empty one uninstalls it).
    static void SetMaker(Maker maker);
    /// A query on `connection`, or null while no maker is installed.
    static std::unique_ptr<TravelHistoryQuery> Make(TDMAppServerClient *connection);

private:
    static Maker &installed();
};
