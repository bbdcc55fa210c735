/*
 * Lays out the margins, information block and page number shared by the reports over a manager's
 * results. SaveInformationTabs has to run before PrintInformationBlock with the same number,
 * because the block restores that saved tab set for its lines.
 */
#include "features/reports/ui/queryreportheading.h"

#include "render/recordedreport.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

// Equals FilterStart in the header, so the wrapped filter lines begin at the right edge of the
// caption cell. Change the two together.
constexpr double CaptionWidth = 1.0;
constexpr double ValueWidth = 6.0;
// The gap between a right-justified caption and its cell's border.
constexpr double CaptionMargin = 0.05;

QString tr(const char *text)
{
    return QCoreApplication::translate("QueryReportHeading", text);
}

// CR LF pairs become single line feeds first, so no carriage return reaches the page. An empty
// filter gives no lines, where split would return one empty string.
QStringList filterLines(const QString &filter)
{
    QString text = filter;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace

namespace QueryReportHeading {

void SetUpFiler(ReportFiler &filer, std::function<void(ReportCanvas &)> start, std::function<void(ReportCanvas &)> body)
{
    filer.LeftMargin = 0.5;
    filer.RightMargin = 0.5;
    filer.TopMargin = 1.0;
    filer.BottomMargin = 0.5;
    filer.Bands.reportHeader = std::move(start);
    filer.OnPrint = std::move(body);
}

void SaveInformationTabs(ReportCanvas &report, int number)
{
    report.ClearTabs();
    report.SetTab(report.LeftMargin, TabJustify::Right, CaptionWidth, CaptionMargin);
    report.SetTab(-1, TabJustify::Left, ValueWidth);
    report.SaveTabs(number);
}

void PrintInformationBlock(ReportCanvas &report, int number, const Heading &heading)
{
    // Bold covers the value alone and is switched off again, so the next caption prints plain.
    const auto line = [&report, number](const QString &caption, const QString &value, bool bold) {
        report.RestoreTabs(number);
        report.PrintTab(caption + u':');
        report.SetBold(bold);
        report.PrintTab(value);
        report.SetBold(false);
        report.NewLine();
    };
    // Read once for both parts, so the date and the time cannot fall on different sides of
    // midnight.
    const QDateTime at = heading.printedAt.isValid() ? heading.printedAt : QDateTime::currentDateTime();
    const QLocale locale;
    line(tr("Report"), heading.title, true);
    line(tr("Agent"), heading.loginName, false);
    line(tr("Date/Time"),
         locale.toString(at.date(), QLocale::ShortFormat) + u' ' + locale.toString(at.time(), QLocale::LongFormat),
         false);
    report.RestoreTabs(number);
    report.PrintTab(tr("Filter") + u':');
    // Each line of the filter wraps in its own block; a wrapped line pushes the next one down.
    for (const QString &filterLine : filterLines(heading.filter))
        report.PrintMemo(filterLine, TabJustify::Left, report.LeftMargin + FilterStart, report.LeftMargin + FilterEnd,
                         true);
    report.NewLine();
    report.NewLine();
}

void PrintPageNumber(ReportCanvas &report)
{
    // On an 11 inch page with a bottom margin of 0.5 this is 10.5 inches down, and the new line
    // then moves into the margin.
    report.YPos = report.PageHeight() - report.BottomMargin;
    report.NewLine();
    report.PrintCenter(tr("Page") + u' ' + QString::number(report.CurrentPage()), report.PageWidth() / 2);
}

} // namespace QueryReportHeading
