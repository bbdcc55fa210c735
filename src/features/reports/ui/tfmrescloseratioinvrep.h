#pragma once

#include "features/reports/ui/closeratioreportbase.h"

#include <set>

/**
 * "Close Ratio Report Based on Invoiced Reservations": a res card counts as
 * closed when one of its bookings is on an invoice that is not voided. One
 * line per group read pre-counted, its invoiced res cards, amounts and days
 * looked up in the two detail queries; the averages per invoiced res card
 * are rounded to whole cents. By marketing source, the res cards without one
 * (empty or no value alike) make one blank line at the end.
 */
class TfmResCloseRatioInvRep : public CloseRatioReportBase
{
    Q_OBJECT

public:
    explicit TfmResCloseRatioInvRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();

protected:
    void PrepareMainQuery() override;
    void PrintBody(ReportCanvas &report) override;

private:
    /// Whether a detail row's group column (agent number or source text) is the line's.
    using Matches = std::function<bool(const DataSet &row)>;
    /// The invoiced res cards and the confirmed amounts of the matching rows of the first detail query.
    void gatherInvoices(const Matches &matches, std::set<qint64> &invoiced, CloseCounts &counts);
    /// The days of the matching rows of the second detail query: its rows of one group stand together,
    /// unless `everyRow` (the blank source, whose empty and missing values may stand apart).
    void sumCloseDays(const Matches &matches, int daysColumn, bool everyRow, CloseCounts &counts);
};
