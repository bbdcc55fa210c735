/*
 * Lays out the activity detail report in inches and runs it on a render engine, either to a PDF or
 * to a recording for the preview. RunActivityReport gives the engine its page and calls Print,
 * which draws the header, the body and the last footer. Drawing moves down the page through the
 * engine's YPos; NewLine and printRow watch the room left and call NewPage, which puts the footer
 * on the old page before it starts the next. Print sets m_engine, so the drawing methods may be
 * called only from within it.
 */
#include "features/activities/ui/tfmactdetailrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/model/activitiescolumns.h"
#include "platform/timezoneutils.h"
#include "render/documentrenderengine.h"
#include "render/recordingrenderengine.h"
#include "render/renderengine.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString reportText(const char *text)
{
    return QCoreApplication::translate("TfmActDetailRep", text);
}

QString shortDate(const QDate &date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

// The C locale keeps AM and PM in English whatever the user's language, while shortDate follows
// the default locale: 14:05 gives "2:05 PM".
QString clockTime(const QTime &time)
{
    return QLocale::c().toString(time, QStringLiteral("h:mm AP"));
}

QString typeLetter(int actType)
{
    switch (actType) {
    case 0: return QStringLiteral("R");
    case 1: return QStringLiteral("N");
    case 2: return QStringLiteral("M");
    default: return {};
    }
}

QString priorityText(const std::optional<int> &priority)
{
    if (!priority)
        return {};
    switch (*priority) {
    case 0: return reportText("High");
    case 1: return reportText("Medium");
    case 2: return reportText("Low");
    default: return {};
    }
}

ReportFont arial(double size, const QColor &color = Qt::black)
{
    ReportFont font;
    font.name = QStringLiteral("Arial");
    font.size = size;
    font.color = color;
    return font;
}

// The boxes of the tab sets, as widths from the left margin in inches: a label right-justified, its value left.
constexpr double HeaderLabel = 1.0, HeaderValue = 6.0;
// Each set adds up to BandWidth: 0.25 + 0.75 + 6.5 here, 1 + 1 + 0.75 + 1 + 1 + 2.75 in
// DetailWidths and 1 + 6.5 in the line boxes. A box made wider must take its width from another,
// or the row runs past the band.
constexpr double RowType = 0.25, RowLabel = 0.75, RowName = 6.5;
constexpr double DetailWidths[] = {1.0, 1.0, 0.75, 1.0, 1.0, 2.75};
constexpr double LineLabel = 1.0, LineValue = 6.5;
constexpr double BandWidth = 7.5;

} // namespace

QList<ActivityReportRow> ActivityQueryReportSource::Rows(qint64 activityNo)
{
    return ActivityReportSource::Make(m_connection)->Rows(activityNo);
}

// --- the base ------------------------------------------------------------------------------------

QString TfmBaseActivityRep::TypeLetter(int actType)
{
    return typeLetter(actType);
}

QString TfmBaseActivityRep::PriorityText(const std::optional<int> &priority)
{
    return priorityText(priority);
}

QString TfmBaseActivityRep::ShortDate(const QDate &date)
{
    return shortDate(date);
}

QString TfmBaseActivityRep::ClockTime(const QTime &time)
{
    return clockTime(time);
}

ReportFont TfmBaseActivityRep::Arial(double size, const QColor &color)
{
    return arial(size, color);
}

std::pair<QString, QString> TfmBaseActivityRep::DateAndTime(const ActivityReportRow &row)
{
    // A to-do's date is a calendar day and not a moment, so converting it could move it: midnight
    // UTC on 2 March would print as 1 March at UTC-5. For other activities both texts come from
    // one local value. A missing date leaves both blank.
    const bool toDo = row.actType == 0 && row.isToDo;
    const QDateTime local = row.actDateTime.isValid() && !toDo ? TimeZoneUtils::UTCToLocal(row.actDateTime) : QDateTime();
    const QString date = toDo ? shortDate(row.actDateTime.date()) : shortDate(local.date());
    const QString time = toDo || !local.isValid() ? QString() : clockTime(local.time());
    return {date, time};
}

double TfmBaseActivityRep::LineHeight() const
{
    return m_engine->GetLineHeight();
}

double TfmBaseActivityRep::SpaceLeft() const
{
    // The footer's line stays free at the bottom margin.
    return m_engine->PageHeight() - BottomMargin - m_engine->GetLineHeight() - m_engine->YPos;
}

// Moves down first and then tests, so the new position either has `room` inches left above the
// footer or lies on a new page. With the default of 0 the page breaks only once the position has
// passed the footer's top.
void TfmBaseActivityRep::NewLine(double room)
{
    m_engine->YPos += LineHeight();
    if (SpaceLeft() < room)
        NewPage();
}

void TfmBaseActivityRep::NewPage()
{
    pageFooter();
    m_engine->NewPage();
    ++m_page;
    PageHeader();
}

void TfmBaseActivityRep::pageFooter()
{
    // The footer borrows the engine's font and position and puts both back. Its font is set before
    // the line height is read, because that height decides where it starts: 10.35 inches down on
    // an 11 inch page with a line of 0.15.
    const ReportFont kept = m_engine->Font();
    const double line = m_engine->YPos;
    m_engine->SetFont(arial(10));
    m_engine->YPos = m_engine->PageHeight() - BottomMargin - m_engine->GetLineHeight();
    m_engine->PrintPosition(reportText("Page") + u' ' + QString::number(m_page), LeftMargin,
                            m_engine->PageWidth() - LeftMargin - RightMargin, ColumnJustification::Center);
    m_engine->YPos = line;
    m_engine->SetFont(kept);
}

void TfmBaseActivityRep::PageHeader()
{
    if (m_page == 1)
        filterBlock();
}

void TfmBaseActivityRep::filterBlock()
{
    m_engine->SetFont(arial(10));
    const QDateTime printed = PrintedAt.isValid() ? PrintedAt : QDateTime::currentDateTime();
    const auto pair = [this](const QString &label, const QString &value, int style) {
        m_engine->PrintPosition(label, LeftMargin, HeaderLabel - 0.05, ColumnJustification::Right);
        m_engine->PrintPosition(value, LeftMargin + HeaderLabel, HeaderValue, ColumnJustification::Left, style);
        m_engine->YPos += LineHeight();
    };
    pair(reportText("Report") + u':', Title, BoldStyle);
    pair(reportText("Agent") + u':', AgentName, NoStyle);
    pair(reportText("Date/Time") + u':', shortDate(printed.date()) + u' ' + clockTime(printed.time()), NoStyle);
    // The filter's lines wrap between 1 and 6.5 inches right of the margin.
    m_engine->PrintPosition(reportText("Filter") + u':', LeftMargin, HeaderLabel - 0.05, ColumnJustification::Right);
    // Each line is a copy because WrapText takes the wrapped part off `rest`, which is what ends
    // the loop. The body runs at least once, so a blank line or an empty FilterText still takes up
    // one line.
    for (QString rest : FilterText.split(u'\n')) {
        do {
            const QString line = rest.isEmpty() ? QString() : m_engine->WrapText(rest, 5.5);
            m_engine->PrintPosition(line, LeftMargin + HeaderLabel, 5.5, ColumnJustification::Left);
            m_engine->YPos += LineHeight();
        } while (!rest.isEmpty());
    }
    m_engine->YPos += 2 * LineHeight();
}

void TfmBaseActivityRep::Print(RenderEngine &engine)
{
    m_engine = &engine;
    m_page = 1;
    engine.YPos = TopMargin;
    PageHeader();
    PrintBody();
    pageFooter();
    m_engine = nullptr;
}

// --- the detail report ---------------------------------------------------------------------------

TfmActDetailRep TfmActDetailRep::ForActivity(ActivityReportSource &source, qint64 activityNo)
{
    // The rows are read before RunActivityReport initializes the engine, so a failing query leaves
    // no output begun.
    TfmActDetailRep report(source.Rows(activityNo));
    report.Title = reportText("Activity Detail Report");
    report.FilterText = reportText("Activity No.=") + QString::number(activityNo);
    return report;
}

void TfmActDetailRep::PageHeader()
{
    TfmBaseActivityRep::PageHeader();
    // The column band: "Type" in white on 40 % grey.
    m_engine->SetFont(arial(9, Qt::white));
    // The band is drawn before its text so that the white word lies on top. The closing SetFont
    // matters to the callers: a page can break in the middle of a row, which must then go on in
    // black Arial 9.
    m_engine->DrawRectangle(false, true, LeftMargin, m_engine->YPos, BandWidth, LineHeight(), QColor(153, 153, 153));
    m_engine->PrintPosition(reportText("Type"), LeftMargin, BandWidth, ColumnJustification::Left);
    m_engine->YPos += LineHeight();
    m_engine->SetFont(arial(9));
}

void TfmActDetailRep::PrintBody()
{
    m_engine->SetFont(arial(9));
    int count = 0;
    // An empty list still gets the closing line and "Result Count: 0".
    for (const ActivityReportRow &row : std::as_const(m_rows)) {
        printRow(row);
        ++count;
    }
    // The closing line, then the count.
    m_engine->DrawLine(LeftMargin, BandWidth, m_engine->YPos);
    m_engine->SetFont(arial(10));
    NewLine();
    m_engine->PrintPosition(reportText("Result Count: ") + QString::number(count), LeftMargin, BandWidth,
                            ColumnJustification::Left);
    m_engine->YPos += LineHeight();
    m_engine->SetFont(arial(9));
}

void TfmActDetailRep::printRow(const ActivityReportRow &row)
{
    // The block has six lines, not counting wrapped remarks. At about 0.15 inch each they need
    // 0.9, so an inch of room keeps them together and only long remarks run on to another page.
    if (SpaceLeft() < 1.0)
        NewPage();
    const double x = LeftMargin;
    const auto cell = [this](const QString &text, double left, double width, bool label) {
        m_engine->PrintPosition(text, left, width - (label ? 0.05 : 0),
                                label ? ColumnJustification::Right : ColumnJustification::Left,
                                label ? ItalicStyle : NoStyle);
    };
    m_engine->DrawLine(x, BandWidth, m_engine->YPos);
    m_engine->PrintPosition(typeLetter(row.actType), x, RowType, ColumnJustification::Left, BoldStyle);
    cell(reportText("Profile:"), x + RowType, RowLabel, true);
    m_engine->PrintPosition(row.name, x + RowType + RowLabel, RowName, ColumnJustification::Left, BoldStyle);
    NewLine();

    // A to-do keeps its bare date and has no time; any other activity is shown in local time.
    const auto [date, time] = DateAndTime(row);
    const QString priority = priorityText(row.priority);
    const QString lines[2][6] = {
        {reportText("Date:"), date, reportText("Time:"), time, reportText("Comp Date:"), shortDate(row.completionDate)},
        {reportText("Agent:"), row.userName, reportText("Priority:"), priority, reportText("Private:"),
         row.isPrivate ? QStringLiteral("Y") : QStringLiteral("N")},
    };
    for (const auto &line : lines) {
        double left = x;
        // Even boxes are labels and odd ones values; `left` adds up the widths, so the Time
        // label's box starts at 0.5 + 1 + 1 = 2.5 inches.
        for (int i = 0; i < 6; ++i) {
            cell(line[i], left, DetailWidths[i], i % 2 == 0);
            left += DetailWidths[i];
        }
        NewLine();
    }

    cell(reportText("Subject:"), x, LineLabel, true);
    cell(row.subject, x + LineLabel, LineValue, false);
    NewLine();
    QString alarm;
    // The offset counts minutes before the activity and is taken off in UTC, before the change to
    // local time: 1440 puts the alarm a day earlier. The cast precedes the multiplication, so a
    // large offset is multiplied in 64 bits. Without an offset or a date the value stays blank.
    if (row.alarmMinOffset && row.actDateTime.isValid())
        alarm = shortDate(TimeZoneUtils::UTCToLocal(row.actDateTime.addSecs(-qint64(*row.alarmMinOffset) * 60)).date());
    cell(reportText("Alarm Date:"), x, LineLabel, true);
    cell(alarm, x + LineLabel, LineValue, false);
    NewLine();
    cell(reportText("Remarks:"), x, LineLabel, true);
    // The first remark line shares the line of its label, and PrintRemarks stops on the last line
    // it printed, so the NewLine after it ends the block in either case.
    if (!row.remarks.trimmed().isEmpty())
        PrintRemarks(row.remarks.trimmed());
    NewLine();
}

void TfmBaseActivityRep::PrintRemarks(const QString &remarks)
{
    const double left = LeftMargin + 1.0;
    const double width = m_engine->PageWidth() - (RightMargin + 0.5) - left;
    QString rest = remarks;
    bool first = true;
    while (!rest.isEmpty()) {
        // Asking for a full line of room breaks the page between two remark lines and keeps a long
        // remark clear of the footer.
        if (!first)
            NewLine(LineHeight());
        first = false;
        m_engine->PrintPosition(m_engine->WrapText(rest, width), left, width, ColumnJustification::Left);
    }
}

namespace {

/// Runs the detail report of `activityNo` on `engine`, set up with the report's page.
void runDetail(RenderEngine &engine, ActivityReportSource &source, qint64 activityNo, const QString &agentName)
{
    TfmActDetailRep report = TfmActDetailRep::ForActivity(source, activityNo);
    report.AgentName = agentName;
    RunActivityReport(engine, report);
}

} // namespace

void RunActivityReport(RenderEngine &engine, TfmBaseActivityRep &report)
{
    engine.LeftMargin = TfmBaseActivityRep::LeftMargin;
    engine.RightMargin = TfmBaseActivityRep::RightMargin;
    engine.TopMargin = TfmBaseActivityRep::TopMargin;
    engine.BottomMargin = TfmBaseActivityRep::BottomMargin;
    engine.FontName = QStringLiteral("Arial");
    engine.FontSize = 10;
    engine.Initialize();
    // Finalize runs whether or not the drawing succeeds, with true after a failure, and the
    // exception still reaches the caller.
    try {
        report.Print(engine);
    } catch (...) {
        engine.Finalize(true);
        throw;
    }
    engine.Finalize(false);
}

std::shared_ptr<const RecordedReport> RecordActivityReport(TfmBaseActivityRep &report)
{
    RecordingRenderEngine engine;
    RunActivityReport(engine, report);
    return engine.Report();
}

QString WriteActivityDetailPdf(ActivityReportSource &source, qint64 activityNo, const QString &agentName)
{
    DocumentRenderEngine engine;
    // The format must be set before the run, which initializes and finalizes the engine; the file
    // name is read after it.
    engine.OutputFormat = ReportOutputFormat::PDF;
    runDetail(engine, source, activityNo, agentName);
    return engine.ReportFilename();
}

std::shared_ptr<const RecordedReport> RecordActivityDetail(ActivityReportSource &source, qint64 activityNo,
                                                           const QString &agentName)
{
    RecordingRenderEngine engine;
    runDetail(engine, source, activityNo, agentName);
    return engine.Report();
}
