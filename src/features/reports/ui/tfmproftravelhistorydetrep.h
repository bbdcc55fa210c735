#pragma once

#include "features/reports/ui/tfmproftravelhistoryrep.h"

/**
 * "Travel History Detail Report": every invoiced booking under its profile,
 * the profile's totals after its bookings and the grand totals at the end; a
 * voided booking is listed but adds nothing to the totals.
 */
class TfmProfTravelHistoryDetRep : public TfmProfTravelHistoryRep
{
    Q_OBJECT

public:
    explicit TfmProfTravelHistoryDetRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    void PrintPageHeader(ReportCanvas &report) override;
    /// The text of a client pay status: Closed, Open, Voided, N/A, else empty.
    static QString PayStatusText(const QString &code);

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareHistoryQuery() override;
    void PrintBody(ReportCanvas &report) override;

private:
    void printBooking(ReportCanvas &report, const DataSet &row);
    void printTotals(ReportCanvas &report, const QString &caption, Currency fare, Currency commission);

    Currency m_profTotalFare, m_profTotalComm, m_grandTotalFare, m_grandTotalComm;
    qint64 m_prevProfNo = -1;
};
