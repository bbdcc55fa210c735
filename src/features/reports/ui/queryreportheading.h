#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class ReportCanvas;
class ReportFiler;

/**
 * What the reports over a manager's results print around their rows: on
 * page 1 the block of "Report:", "Agent:", "Date/Time:" and "Filter:" (each
 * filter line wrapped from one to six and a half inches right of the left
 * margin), and "Page n" centred at the foot of every page.
 */
namespace QueryReportHeading {

/// The inches between the filter lines' start and end and the left margin.
constexpr double FilterStart = 1.0, FilterEnd = 6.5;

struct Heading
{
    QString title;
    QString loginName;
    /// When the report says it was made; invalid: now.
    QDateTime printedAt;
    QString filter;
};

/// The margins of these reports, `start` run as the report starts (before page 1 is headed) and `body` as the
/// writer's print.
void SetUpFiler(ReportFiler &filer, std::function<void(ReportCanvas &)> start, std::function<void(ReportCanvas &)> body);
/// Saves as `number` the caption/value tab set of the block.
void SaveInformationTabs(ReportCanvas &report, int number);
/// The block, in the tab set saved as `number`.
void PrintInformationBlock(ReportCanvas &report, int number, const Heading &heading);
/// "Page n" on the line below the bottom margin.
void PrintPageNumber(ReportCanvas &report);

} // namespace QueryReportHeading
