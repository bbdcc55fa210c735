/*
 * Prints one line of money totals for each row of the module's summary query and adds those lines
 * up into grand totals. ReportBefore defines the tab sets and clears the sums, PrintPageHeader
 * puts the bold captions on the page, and PrintBody walks the rows in m_rows. Rows and captions
 * take their cells from the same list, so the columns stay in line.
 */
#include "features/reports/ui/tfmproftravelhistorysumrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

constexpr int SummaryRowTabs = 5, SummaryCaptionTabs = 15;

QList<TfmProfTravelHistoryRep::Cell> summaryCells()
{
    const double margin = 0.1;
    // The cells span 2.0 + 3 × 1.25 + 1.5 = 7.25 inches. Captions and amounts share these widths,
    // so a change here moves both.
    return {{TabJustify::Left, 2.0},
            {TabJustify::Right, 1.25, margin},
            {TabJustify::Right, 1.25, margin},
            {TabJustify::Right, 1.25, margin},
            {TabJustify::Right, 1.5, margin}};
}

} // namespace

TfmProfTravelHistorySumRep::TfmProfTravelHistorySumRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmProfTravelHistoryRep(connection, parent)
{
    setObjectName(QStringLiteral("fmProfTravelHistorySumRep"));
}

void TfmProfTravelHistorySumRep::ReportBefore(ReportCanvas &report)
{
    TfmProfTravelHistoryRep::ReportBefore(report);
    DefineTabs(report, SummaryRowTabs, summaryCells());
    DefineTabs(report, SummaryCaptionTabs, summaryCells(), HeadingShade);
    // Cleared before each run, so that printing from the same object again does not add to the
    // earlier sums.
    m_grandTotalBase = m_grandTotalTax = m_grandTotalComm = Currency();
}

void TfmProfTravelHistorySumRep::PrintPageHeader(ReportCanvas &report)
{
    TfmProfTravelHistoryRep::PrintPageHeader(report);
    report.SetBold(true);
    PrintCells(report, SummaryCaptionTabs,
               {tr("Profile Name"), tr("Total Base"), tr("Total Tax"), tr("Total Fare"), tr("Total Commission")});
    report.SetBold(false);
}

void TfmProfTravelHistorySumRep::PrepareHistoryQuery()
{
    dmProfRep().PrepareTravelHistorySumQuery();
}

void TfmProfTravelHistorySumRep::PrintBody(ReportCanvas &report)
{
    for (m_rows->first(); !m_rows->eof(); m_rows->next()) {
        const DataSet &row = *m_rows;
        // The fare includes the taxes, so the base is derived from it. A fare of 540.00 with taxes
        // of 30.00, 10.00, 0 and 0 gives a tax of 40.00 and a base of 500.00.
        const Currency tax = AmountOf(row, QStringLiteral("TOTTAX1")) + AmountOf(row, QStringLiteral("TOTTAX2"))
            + AmountOf(row, QStringLiteral("TOTTAX3")) + AmountOf(row, QStringLiteral("TOTTAX4"));
        const Currency fare = AmountOf(row, QStringLiteral("TOTFARE"));
        const Currency base = fare - tax;
        const Currency commission = AmountOf(row, QStringLiteral("TOTCOMM"));
        KeepLinesTogether(report, 1);
        PrintCells(report, SummaryRowTabs,
                   {row.fieldByName(QStringLiteral("NAME")).asString(), AmountText(base), AmountText(tax),
                    AmountText(fare), AmountText(commission)});
        m_grandTotalBase += base;
        m_grandTotalTax += tax;
        m_grandTotalComm += commission;
    }
    // Two lines are kept together: the blank one and the grand totals.
    KeepLinesTogether(report, 2);
    report.NewLine();
    report.RestoreTabs(SummaryRowTabs);
    report.SetBold(true);
    report.PrintTab(tr("Grand Total: "));
    report.PrintTab(AmountText(m_grandTotalBase));
    report.PrintTab(AmountText(m_grandTotalTax));
    // No fare sum is kept. Each base is its fare less its tax, so the two sums together equal the
    // sum of the printed fares.
    report.PrintTab(AmountText(m_grandTotalBase + m_grandTotalTax));
    report.PrintTab(AmountText(m_grandTotalComm));
    report.SetBold(false);
    report.NewLine();
}
