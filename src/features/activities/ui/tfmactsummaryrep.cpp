#include "features/activities/ui/tfmactsummaryrep.h"

#include "features/activities/ui/tfmactuserstats.h"
#include "render/renderengine.h"

#include <QCoreApplication>

namespace {

// The grid's columns in inches from the left margin: type, profile, agent, date, time, subject, completion date,
// private, priority.
constexpr double SummaryWidths[] = {0.5, 1.75, 0.75, 0.75, 0.75, 1.25, 0.75, 0.5, 0.5};
constexpr double SummaryGridWidth = 7.5;
const QColor SummaryHeadingGrey(153, 153, 153);

QString summaryText(const char *text)
{
    return QCoreApplication::translate("TfmActSummaryRep", text);
}

} // namespace

QString TfmActSummaryRep::ReportTitle()
{
    return summaryText("Activity Summary Report");
}

void TfmActSummaryRep::printCells(const QStringList &texts)
{
    double left = LeftMargin;
    for (int column = 0; column < texts.size(); ++column) {
        m_engine->PrintPosition(texts.at(column), left, SummaryWidths[column],
                                column == 0 ? ColumnJustification::Center : ColumnJustification::Left);
        left += SummaryWidths[column];
    }
}

void TfmActSummaryRep::PageHeader()
{
    TfmBaseActivityRep::PageHeader();
    m_engine->SetFont(Arial(9, Qt::white));
    m_engine->DrawRectangle(false, true, LeftMargin, m_engine->YPos, SummaryGridWidth, LineHeight(), SummaryHeadingGrey);
    double left = LeftMargin;
    const QStringList captions{summaryText("Type"),    summaryText("Profile"), summaryText("Agent"),
                               summaryText("Date"),    summaryText("Time"),    summaryText("Subject"),
                               summaryText("Comp Date"), summaryText("Private"), summaryText("Priority")};
    for (int column = 0; column < captions.size(); ++column) {
        m_engine->PrintPosition(captions.at(column), left, SummaryWidths[column], ColumnJustification::Left);
        left += SummaryWidths[column];
    }
    m_engine->YPos += LineHeight();
    m_engine->SetFont(Arial(9));
}

void TfmActSummaryRep::PrintBody()
{
    m_engine->SetFont(Arial(9));
    m_recCount = 0;
    for (const ActivityReportRow &row : std::as_const(m_rows)) {
        printRow(row);
        ++m_recCount;
    }
    // The top lines of a row of blanks close the grid.
    m_engine->DrawLine(LeftMargin, SummaryGridWidth, m_engine->YPos);
    NewLine();
    m_engine->SetFont(Arial(10));
    NewLine();
    m_engine->PrintPosition(summaryText("Result Count: ") + QString::number(m_recCount), LeftMargin, SummaryGridWidth,
                            ColumnJustification::Left);
    m_engine->YPos += LineHeight();
    m_engine->SetFont(Arial(9));
}

void TfmActSummaryRep::printRow(const ActivityReportRow &row)
{
    if (SpaceLeft() < 2 * LineHeight())
        NewPage();
    m_engine->DrawLine(LeftMargin, SummaryGridWidth, m_engine->YPos);
    const auto [date, time] = DateAndTime(row);
    constexpr int Mailer = 2;
    const QString privateMark =
        row.actType == Mailer ? QString() : (row.isPrivate ? QStringLiteral("Y") : QStringLiteral("N"));
    printCells({TypeLetter(row.actType), row.name, row.userName, date, time, row.subject,
                ShortDate(row.completionDate), privateMark, PriorityText(row.priority)});
    NewLine();
    // The remarks' line stays empty when there are none.
    const QString remarks = row.remarks.trimmed();
    if (!remarks.isEmpty())
        PrintRemarks(remarks);
    NewLine();
}

std::shared_ptr<const RecordedReport> ActivityListRecorder::RecordSummary(const QList<ActivityReportRow> &rows,
                                                                          const ActivityListHeading &heading)
{
    TfmActSummaryRep report(rows);
    report.Title = heading.title;
    report.FilterText = heading.filter;
    report.AgentName = heading.agentName;
    return RecordActivityReport(report);
}

std::shared_ptr<const RecordedReport> ActivityListRecorder::RecordUserStats(const QList<ActivityStatRow> &rows,
                                                                            const QHash<QString, qint64> &totals,
                                                                            ActivityStatBreakdown breakdown,
                                                                            const ActivityListHeading &heading)
{
    TfmActUserStats report(rows, totals, breakdown);
    report.Title = heading.title;
    report.FilterText = heading.filter;
    report.AgentName = heading.agentName;
    return RecordActivityReport(report);
}
