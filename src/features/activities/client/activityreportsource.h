#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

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
