#pragma once

#include "features/activities/ui/tfmactdetailrep.h"

/**
 * "Activity Summary Report": one grid row per chosen activity (type, profile,
 * agent, date and time, subject, completion date, private, priority) with its
 * remarks wrapped under it, and "Result Count: " at the end. A to-do prints
 * its date as stored and no time, any other activity its local date and time;
 * a mailer has no private mark.
 */
class TfmActSummaryRep final : public TfmBaseActivityRep
{
public:
    explicit TfmActSummaryRep(QList<ActivityReportRow> rows) : m_rows(std::move(rows)) {}

    static QString ReportTitle();
    /// The activities printed by the last run.
    int RecCount() const { return m_recCount; }

protected:
    void PrintBody() override;
    void PageHeader() override;

private:
    void printRow(const ActivityReportRow &row);
    /// `texts` in the grid's columns of the current line.
    void printCells(const QStringList &texts);

    QList<ActivityReportRow> m_rows;
    int m_recCount = 0;
};

/// The activity lists recorded by these report classes.
class ActivityListRecorder final : public ActivityListReports
{
public:
    std::shared_ptr<const RecordedReport> RecordSummary(const QList<ActivityReportRow> &rows,
                                                        const ActivityListHeading &heading) override;
    std::shared_ptr<const RecordedReport> RecordUserStats(const QList<ActivityStatRow> &rows,
                                                          const QHash<QString, qint64> &totals,
                                                          ActivityStatBreakdown breakdown,
                                                          const ActivityListHeading &heading) override;
};
