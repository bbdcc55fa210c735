#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "util/registeredservice.h"

#include <functional>
#include <memory>
#include <optional>

class RecordedReport;
class TDMAppServerClient;

/// One activity as the activity reports print it; ACTDATETIME as stored (UTC, a to-do's bare date).
struct ActivityReportRow
{
    QString name;
    int actType = -1;
    bool isToDo = false;
    QDateTime actDateTime;
    QDate completionDate;
    QString userName;
    std::optional<int> priority;
    bool isPrivate = false;
    QString subject;
    std::optional<int> alarmMinOffset;
    QString remarks;
};

/// Where the activity reports read their rows.
class ActivityReportSource
{
public:
    virtual ~ActivityReportSource() = default;
    /// The rows of the report's single activity; empty when there is none.
    virtual QList<ActivityReportRow> Rows(qint64 activityNo) = 0;

    /// Makes the source that reads through the report queries of a connection.
    using Maker = std::function<std::unique_ptr<ActivityReportSource>(TDMAppServerClient *connection)>;
    /// Installed by the reports feature's client registration.
    static void SetMaker(Maker maker);
    /// The installed source of `connection`; raises "The activity reports are not available." without one.
    static std::unique_ptr<ActivityReportSource> Make(TDMAppServerClient *connection);
};

/// One counted row of the activity user statistics; which columns hold what depends on the breakdown.
struct ActivityStatRow
{
    QString userName;
    qint64 count = 0;
    /// By type: the part (1 all, 2 by type, 3 open, 4 open with an alarm, 5 completed) and the activity type.
    int part = 0;
    int actType = -1;
    /// By subject.
    QString subject;
    /// By activity date (as stored, UTC; a to-do's bare date) and by creation date.
    QDateTime actDateTime;
    bool isToDo = false;
    QDate createDate;
};

/// The breakdowns of the activity user statistics, as the sort choices number them.
enum class ActivityStatBreakdown { Type = 0, Subject = 1, ActivityDate = 2, CreateDate = 3 };

/// What heads an activity list: its title, the manager's filter and the login.
struct ActivityListHeading
{
    QString title;
    QString filter;
    QString agentName;
};

/// Records the activity lists for the report preview; the activities feature's windows install it.
class ActivityListReports : public RegisteredService<ActivityListReports>
{
public:
    virtual ~ActivityListReports() = default;
    /// The activity summary of `rows`.
    virtual std::shared_ptr<const RecordedReport> RecordSummary(const QList<ActivityReportRow> &rows,
                                                                const ActivityListHeading &heading) = 0;
    /// The user statistics of `rows` (ordered by user) by `breakdown`; `totals` holds each user's number of
    /// activities (by type it comes with the rows).
    virtual std::shared_ptr<const RecordedReport> RecordUserStats(const QList<ActivityStatRow> &rows,
                                                                  const QHash<QString, qint64> &totals,
                                                                  ActivityStatBreakdown breakdown,
                                                                  const ActivityListHeading &heading) = 0;
};
