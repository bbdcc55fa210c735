#pragma once

#include "features/reports/ui/closeratioreportbase.h"

/**
 * "Close Ratio Report Based on Confirmed Reservations": a res card counts as
 * closed when it has a confirmed reservation; its days to close are those to
 * its first confirmed reservation, and the averages per closed res card are
 * cut to whole cents.
 */
class TfmResCloseRationRep : public CloseRatioReportBase
{
    Q_OBJECT

public:
    explicit TfmResCloseRationRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();

    /// The close basis the dialog chose (1: confirmed reservations).
    int CloseBasis() const { return m_closeBasis; }
    void SetCloseBasis(int basis) { m_closeBasis = basis; }

protected:
    void PrepareMainQuery() override;
    void PrintBody(ReportCanvas &report) override;

private:
    QString keyOf(const DataSet &row) const;
    /// Counts one reservation row into `group`; `confirmedFound` tells whether its res card closed already.
    static void countRow(CloseCounts &group, const DataSet &row, bool &confirmedFound);

    int m_closeBasis = 1;
};
