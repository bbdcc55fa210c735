#pragma once

#include "features/documents/ui/tfmitindaybydayrep.h"

/**
 * The itinerary "Day-by-day Sorted by Depart and Arrive": every segment twice, under the day it
 * starts (departure, check-in, pick-up, embarkation) and under the day it ends (arrival,
 * check-out, drop-off, disembarkation), in time order and the start first.
 */
class TfmItinDateOrderRep final : public TfmItinDayByDayRep
{
    Q_OBJECT

public:
    explicit TfmItinDateOrderRep(QWidget *parent = nullptr);

protected:
    void PrepareRows(TdmRescardReportClient &module) override;
    QDate RowDay() const override;
    /// The row is a segment's start (else its end).
    bool IsStartRow() const override;
    bool PrintsServiceFeeProviders() const override { return true; }
    void PrintAirRail(ReportCanvas &report, bool rail) override;
    void PrintHotel(ReportCanvas &report) override;
    void PrintCarTransfer(ReportCanvas &report, const QString &caption) override;
    void PrintCruise(ReportCanvas &report) override;
    void PrintTour(ReportCanvas &report) override;

private:
    QDateTime RowMoment() const;
    void PrintTravelers(ReportCanvas &report);
    void printDeparture(ReportCanvas &report, bool rail);
    void printArrival(ReportCanvas &report, bool rail);
};
