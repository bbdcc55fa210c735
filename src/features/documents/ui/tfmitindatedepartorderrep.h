#pragma once

#include "features/documents/ui/tfmitindaybydayrep.h"

/**
 * The itinerary "Day-by-day Sorted by Depart Only": every segment once, under the day it starts,
 * with its end (arrival, check-out, drop-off) in the same entry and the end's date when it falls
 * on another day; segments without a start date after the dated days.
 */
class TfmItinDateDepartOrderRep final : public TfmItinDayByDayRep
{
    Q_OBJECT

public:
    explicit TfmItinDateDepartOrderRep(QWidget *parent = nullptr);

protected:
    void PrepareRows(TdmRescardReportClient &module) override;
    QDate RowDay() const override;
    bool IsStartRow() const override { return true; }
    bool PrintsServiceFeeProviders() const override { return false; }
    bool LineBeforeRemarks() const override { return false; }
    void PrintAirRail(ReportCanvas &report, bool rail) override;
    void PrintHotel(ReportCanvas &report) override;
    void PrintCarTransfer(ReportCanvas &report, const QString &caption) override;
    void PrintCruise(ReportCanvas &report) override;
    void PrintTour(ReportCanvas &report) override;

private:
    QDateTime StartMoment() const;
    QDateTime EndMoment() const;
    /// Whether the segment ends on another day than it starts.
    bool EndsOnAnotherDay() const;
    /// The tabs of the detail and traveler lines: an empty column, a label and a value.
    void SetDetailTabs(ReportCanvas &report);
    void PrintTravelers(ReportCanvas &report);
    void printAirRailDetails(ReportCanvas &report, bool rail);
    /// "Arrive " + the end place, the end's date when on another day and its time, + ". "; empty without any.
    QString arrivalText(const QString &place) const;
    /// The departure and arrival line, the segment's description and the closing line.
    void printSegmentLine(ReportCanvas &report, const QString &depart, const QString &arrive);
};
