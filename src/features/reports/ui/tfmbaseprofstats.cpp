/*
 * Lays out and prints a five-column statistics table on top of the profile report. Report start
 * saves three tab sets with the same column widths, and the row printers pick one of them by
 * number. The captions, page and row count kept by PrintHeaderRow let PrintRowCells repeat the
 * header after a page break and choose the shading, so a table starts with PrintHeaderRow.
 */
#include "features/reports/ui/tfmbaseprofstats.h"

#include "features/reports/ui/reportcells.h"

#include "data/numberformat.h"
#include "util/amountrounding.h"

namespace {

constexpr double StatsFontSize = 9;

} // namespace

QString TfmBaseProfStats::PercentText(qint64 matches, qint64 base)
{
    return ReportCells::PercentText(matches, base);
}

void TfmBaseProfStats::ReportBefore(ReportCanvas &report)
{
    TfmBaseProfileRep::ReportBefore(report);
    const QList<TabJustify> justify{TabJustify::Left, TabJustify::Right, TabJustify::Right, TabJustify::Right,
                                    TabJustify::Right};
    const QList<double> widths{2.5, 1.0, 1.0, 1.0, 2.0};
    DefineTabs(report, HeaderTabs, justify, widths, HeaderShade, 0);
    DefineTabs(report, RowTabs, justify, widths, 0, CellMargin);
    DefineTabs(report, ShadedRowTabs, justify, widths, RowShade, CellMargin);
}

void TfmBaseProfStats::DefineTabs(ReportCanvas &report, int number, const QList<TabJustify> &justify,
                                  const QList<double> &widths, int shade, double margin)
{
    report.ClearTabs();
    // Each cell starts where the last one ended: widths 2.5, 1, 1, 1 and 2 put the cells 0, 2.5,
    // 3.5, 4.5 and 5.5 inches from the left margin.
    double position = report.LeftMargin;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        report.SetTab(position, justify.value(i, TabJustify::Left), widths[i], margin, BoxLineNone, shade);
        position += widths[i];
    }
    report.SaveTabs(number);
}

void TfmBaseProfStats::RowFont(ReportCanvas &report)
{
    report.SetFont(ReportFont{QStringLiteral("Arial"), StatsFontSize, Qt::black, NoStyle});
}

void TfmBaseProfStats::PrintHeaderRow(ReportCanvas &report, const QStringList &captions)
{
    // Two lines are asked for so that a header is not left at the foot of a page without a row
    // below it.
    if (report.LinesLeft() < 2)
        report.NewPage();
    m_header = captions;
    // Read after the possible break above, so it names the page the header really stands on.
    m_headerPage = report.CurrentPage();
    m_pageRowCount = 0;
    report.RestoreTabs(HeaderTabs);
    report.SetFont(ReportFont{QStringLiteral("Arial"), StatsFontSize, Qt::white, NoStyle});
    for (const QString &caption : captions)
        report.PrintTab(caption);
    for (qsizetype cell = captions.size(); cell < TableCells; ++cell)
        report.Tab();
    RowFont(report);
    report.NewLine();
}

void TfmBaseProfStats::PrintRowCells(ReportCanvas &report, const QStringList &cells)
{
    if (report.LinesLeft() < 1) {
        report.NewPage();
        // A page header may have headed the new page already.
        if (m_headerPage != report.CurrentPage() && !m_header.isEmpty())
            PrintHeaderRow(report, m_header);
    }
    // The count is 0 after a header, so the first row is plain, the second shaded, the third
    // plain.
    report.RestoreTabs(m_pageRowCount % 2 == 1 ? ShadedRowTabs : RowTabs);
    for (const QString &cell : cells)
        report.PrintTab(cell);
    report.NewLine();
    ++m_pageRowCount;
}

void TfmBaseProfStats::PrintDataRow(ReportCanvas &report, const QString &value, qint64 base, qint64 matches)
{
    // The empty fifth text carries the row's shading across the last column.
    PrintRowCells(report, {value, QString::number(base), QString::number(matches), PercentText(matches, base), QString()});
}
