#pragma once

#include "client/tdmlocalbasequery.h"
#include "data/currency.h"
#include "features/profiles/client/travelhistoryquery.h"

#include <QDateTime>
#include <QString>

/**
 * The travel history of a client, agent or vendor: the invoiced bookings
 * that concern them, with their totals, and whether there are any; the
 * profile windows' travel history (installed by RegisterAccountingClient).
 *
 * In process it runs its own booking query server module
 * (TdmServerBookingQuery, named "TdmServerBookingQuery").
 */
class TDMLocalBookingQuery : public TDMLocalBaseQuery, public TravelHistoryQuery
{
public:
    explicit TDMLocalBookingQuery(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalBookingQuery"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerBookingQuery"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Runs the travel-history query into the main dataset. Numbers of 0 and
     * empty texts and dates filter nothing; `InvoiceNumber` is one invoice
     * number. A pay-status text holding "!" stands for the open, closed and
     * unpaid statuses, and with "V" as well for every status.
     */
    void RunKSTravHistQuery(qint64 InvoiceClientRecNo, qint64 BookingAgentRecordNo, qint64 BookingVendorRecNo,
                            qint32 ReturnFirstXRecords, bool AllPassengers, const QString &PassengerName,
                            const QString &TravelCatNos, const QString &StartingTicketNo, qint64 TotalFareFrom,
                            qint64 TotalFareTo, const QDateTime &DepartDateFrom, const QDateTime &DepartDateTo,
                            qint32 InvoiceNumber, const QString &InvoiceTypes, const QString &InvoicePayStatuses,
                            const QString &BookClientPayStatus, const QString &BookVenPayStatus,
                            const QDateTime &IssueDateFrom, const QDateTime &IssueDateTo, const QString &UDID,
                            const QString &ConfirmNo) override;

    /**
     * Totals of the main dataset's rows: every row counts; the fares and
     * commissions of rows whose invoice is not voided ("V") are summed.
     * The current row stays current.
     */
    void CalcTotalsFromResults(qint32 &BookCount, Currency &BookSales, Currency &BookComm) override;

    /**
     * Whether the profile has at least one booking: as the invoice's client
     * for types "I" and "C", as the booking's agent for "A", as its vendor
     * for "V". The main dataset is closed afterwards.
     */
    bool HasTravelHistory(qint64 ProfileNo, const QString &ProfileType) override;
    DataSet &HistoryRows() override { return GetMainQueryDataset(); }

    /// Each character that is neither comma nor blank, comma-separated: "S, R" and "SR" give "S,R".
    static QString codeList(const QString &text);
    /**
     * A pay-status filter as a code list: "!" with "V" means every status
     * (empty), "!" alone the open, closed and unpaid ones ("O,C,N").
     */
    static QString statusList(const QString &text);
};
