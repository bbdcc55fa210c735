/*
 * Lays out and prints the lines of a close ratio report from counts that derived reports collect.
 * ReportBefore defines one set of tabs for the captions and one for the lines, and PrintCaptions
 * and PrintLine rely on them, so it has to run first. PrintTotals reuses PrintLine, so totals
 * follow the same rules as single lines. Sums are kept undivided in CloseCounts and become
 * averages only when printed.
 */
#include "features/reports/ui/closeratioreportbase.h"

#include "util/amountrounding.h"

namespace {

constexpr int CaptionShade = 40;
constexpr double CaptionMargin = 0.05, WideMargin = 0.03;
// Where "Totals:" ends, in inches from the left margin.
constexpr double TotalsCaptionEnd = 1.5;

} // namespace

qint64 CloseRatioReportBase::averageCents(Currency sum, int count, Averages averages)
{
    // Scale / 100 raw units make one cent, so a single division yields cents per card. 200.00 over
    // 3 cards gives 66.66 truncated and 66.67 rounded. The count must not be zero, which PrintLine
    // ensures.
    const qint64 divisor = qint64(count) * (Currency::Scale / 100);
    return averages == Averages::Truncated ? AmountRounding::DivideTruncate(sum.raw(), divisor)
                                           : AmountRounding::DivideRoundAmount(sum.raw(), divisor);
}

CloseRatioReportBase::CloseRatioReportBase(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseRescardRep(connection, parent)
{
}

QStringList CloseRatioReportBase::SortChoices()
{
    return {tr("Agent"), tr("Marketing Source")};
}

QStringList CloseRatioReportBase::CloseBases()
{
    return {tr("Invoiced Reservations"), tr("Confirmed Reservations")};
}

void CloseRatioReportBase::CloseCounts::add(const CloseCounts &other)
{
    rescards += other.rescards;
    closed += other.closed;
    // Days are added as a sum, so totals weigh each card equally: 10 days over 1 card and 6 days
    // over 3 cards average 4.0, not 6.0.
    days += other.days;
    fare += other.fare;
    commission += other.commission;
}

void CloseRatioReportBase::ReportBefore(ReportCanvas &report)
{
    TfmBaseRescardRep::ReportBefore(report);
    const auto shaded = [](double width, TabJustify justify, double margin) {
        return Cell{width, justify, margin, BoxLineNone, CaptionShade};
    };
    // Both tab sets are 7.5 wide. Captions split the first two columns as 1.35 and 0.7, lines as
    // 1.5 and 0.55, so from the third column on they align.
    DefineTabs(report, CaptionTabs,
               {shaded(1.35, TabJustify::Left, CaptionMargin), shaded(0.7, TabJustify::Right, CaptionMargin),
                shaded(0.95, TabJustify::Right, CaptionMargin), shaded(0.95, TabJustify::Right, CaptionMargin),
                shaded(0.6, TabJustify::Right, CaptionMargin), shaded(0.65, TabJustify::Right, WideMargin),
                shaded(1.15, TabJustify::Right, WideMargin), shaded(1.15, TabJustify::Right, WideMargin)});
    DefineTabs(report, LineTabs,
               {Cell{1.5, TabJustify::Left, CaptionMargin}, Cell{0.55, TabJustify::Right, CaptionMargin},
                Cell{0.95, TabJustify::Right, CaptionMargin}, Cell{0.95, TabJustify::Right, CaptionMargin},
                Cell{0.6, TabJustify::Right}, Cell{0.65, TabJustify::Right, CaptionMargin},
                Cell{1.15, TabJustify::Right}, Cell{1.15, TabJustify::Right}});
}

void CloseRatioReportBase::PrintCaptions(ReportCanvas &report, const QString &closedCaption)
{
    KeepInchTogether(report);
    const ReportFont font = report.Font();
    ReportFont white = font;
    // White text is needed on the shaded caption cells. The former font is restored at the end, or
    // the lines that follow would print white on unshaded paper.
    white.color = Qt::white;
    report.SetFont(white);
    PrintCells(report, CaptionTabs,
               {QString(), tr("Total"), tr("With"), tr("Without"), tr("Close"), tr("Avg. Days"), tr("Avg. Trip"),
                tr("Avg. Trip")});
    PrintCells(report, CaptionTabs,
               {BySource() ? tr("Marketing Source") : tr("Agent Name"), tr("Res Cards"), closedCaption, closedCaption,
                tr("Ratio"), tr("To Close"), tr("Total"), tr("Commission")});
    report.SetFont(font);
}

void CloseRatioReportBase::PrintLine(ReportCanvas &report, const QString &key, const CloseCounts &counts,
                                     Averages averages, const QString &noneDays)
{
    // The zero test avoids a division by zero. With 3 of 8 cards closed the cell reads 37.5%.
    const QString ratio = counts.rescards == 0 ? QStringLiteral("0.0%")
                                               : TenthsText(counts.closed * 100.0 / counts.rescards) + u'%';
    QStringList cells{key, QString::number(counts.rescards), QString::number(counts.closed),
                      QString::number(counts.rescards - counts.closed), ratio};
    if (counts.closed == 0)
        cells << noneDays << CentsText(0) << CentsText(0);
    else
        cells << TenthsText(counts.days / counts.closed) << CentsText(averageCents(counts.fare, counts.closed, averages))
              << CentsText(averageCents(counts.commission, counts.closed, averages));
    PrintCells(report, LineTabs, cells);
}

void CloseRatioReportBase::PrintTotals(ReportCanvas &report, const CloseCounts &counts, Averages averages,
                                       const QString &noneDays)
{
    report.NewLine();
    report.SetBold(true);
    // The caption ends at 1.5 inches, the width of the first line column, which the empty key
    // below leaves free for it.
    report.PrintRight(tr("Totals:"), report.LeftMargin + TotalsCaptionEnd);
    report.SetBold(false);
    PrintLine(report, QString(), counts, averages, noneDays);
}
