#pragma once

#include "features/reports/ui/tfmbaserescardrep.h"

#include <QHash>
#include <QStringList>

/**
 * "Reservation Cycle Report": the chosen res cards grouped by their cycle
 * (leading blanks ignored), each with its confirmed reservations' total and
 * commission and what of it is invoiced and not; totals per cycle and grand
 * totals. What is invoiced outside the system counts as invoiced. The
 * reservation and booking amounts of all the res cards are read once per run.
 */
class TfmResCycleRep : public TfmBaseRescardRep
{
    Q_OBJECT

public:
    explicit TfmResCycleRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    /// The dialog's sort choices, index 0 first.
    static QStringList SortChoices();

    static constexpr int BandTabs = 4, FirstLineTabs = 5, CaptionTabs = 6, SecondLineTabs = 7;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareMainQuery() override;
    QString GroupKey(const DataSet &row) const override;
    void BodyHeader(ReportCanvas &report) override;
    void PrintRow(ReportCanvas &report, const DataSet &row) override;
    int RowLines(const DataSet &row) override;
    void BodyFooter(ReportCanvas &report) override;
    void BodyAfter(ReportCanvas &report) override;

private:
    /// Fare, commission, invoiced (outside counted) and uninvoiced, whole cents.
    static QStringList amountTexts(const InvoicedAmounts &totals);

    QHash<qint64, TdmRescardReportServer::ReservationTotals> m_reservations;
    QHash<qint64, Currency> m_invoiced;
    InvoicedAmounts m_group, m_grand;
};
