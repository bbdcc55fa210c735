#pragma once

#include "features/activities/client/activityreportsource.h"

#include "render/reportfont.h"

#include <QString>

#include <memory>
#include <optional>

class RecordedReport;
class RenderEngine;
class TDMAppServerClient;

/// The rows read through the activity report queries of the connection (the reports feature installs them).
class ActivityQueryReportSource final : public ActivityReportSource
{
public:
    explicit ActivityQueryReportSource(TDMAppServerClient *connection) : m_connection(connection) {}
    QList<ActivityReportRow> Rows(qint64 activityNo) override;

private:
    TDMAppServerClient *m_connection;
};

/**
 * The common part of the activity reports on letter paper (margins 0.5 inch
 * left and right, 1 inch top, 0.5 inch bottom, Arial 10): page 1 opens with
 * the Report, Agent, Date/Time and Filter block; every page ends with
 * "Page n" centred at the bottom margin.
 */
class TfmBaseActivityRep
{
public:
    virtual ~TfmBaseActivityRep() = default;

    QString Title;
    QString FilterText;
    QString AgentName;
    /// When the report was made; invalid: now.
    QDateTime PrintedAt;

    /// Draws the whole report on `engine`, set up and initialized by the caller.
    void Print(RenderEngine &engine);

    static constexpr double LeftMargin = 0.5, RightMargin = 0.5, TopMargin = 1.0, BottomMargin = 0.5;

protected:
    virtual void PrintBody() = 0;
    /// The base's page header: the block of page 1, then what the report adds.
    virtual void PageHeader();

    /// A new line; a new page (footer, then header) when less than `room` inches are left.
    void NewLine(double room = 0);
    void NewPage();
    double SpaceLeft() const;
    double LineHeight() const;
    /// Trimmed remarks wrapped from 1 inch right of the left margin to half an inch inside the right margin; a
    /// remark longer than the page goes on at the top of the next.
    void PrintRemarks(const QString &remarks);

    /// "R", "N" or "M" of an activity type; "High", "Medium" or "Low" of a priority.
    static QString TypeLetter(int actType);
    static QString PriorityText(const std::optional<int> &priority);
    /// A date in the short format (blank for none) and a time as "h:mm AM".
    static QString ShortDate(const QDate &date);
    static QString ClockTime(const QTime &time);
    static ReportFont Arial(double size, const QColor &color = Qt::black);
    /// The date and time columns of an activity: a to-do its date as stored and no time, any other activity its
    /// local date and time.
    static std::pair<QString, QString> DateAndTime(const ActivityReportRow &row);

    RenderEngine *m_engine = nullptr;
    int m_page = 0;

private:
    void pageFooter();
    void filterBlock();
};

/**
 * The activity detail report: one block per activity with its profile,
 * dates, agent, priority, privacy, subject, alarm date and remarks (long
 * remarks continue on the next page), then "Result Count: ".
 */
class TfmActDetailRep final : public TfmBaseActivityRep
{
public:
    explicit TfmActDetailRep(QList<ActivityReportRow> rows) : m_rows(std::move(rows)) {}

    /// The title and filter text of one activity's detail report.
    static TfmActDetailRep ForActivity(ActivityReportSource &source, qint64 activityNo);

protected:
    void PrintBody() override;
    void PageHeader() override;

private:
    void printRow(const ActivityReportRow &row);

    QList<ActivityReportRow> m_rows;
};

/// Runs `report` on `engine` on the activity reports' page (its margins, Arial 10), finalized after it.
void RunActivityReport(RenderEngine &engine, TfmBaseActivityRep &report);
/// Records `report` for the report preview.
std::shared_ptr<const RecordedReport> RecordActivityReport(TfmBaseActivityRep &report);

/// Writes the detail report of `activityNo` as a PDF in the program's private folder; answers its path.
QString WriteActivityDetailPdf(ActivityReportSource &source, qint64 activityNo, const QString &agentName);

/// Records the detail report of `activityNo` for the report preview.
std::shared_ptr<const RecordedReport> RecordActivityDetail(ActivityReportSource &source, qint64 activityNo,
                                                           const QString &agentName);
