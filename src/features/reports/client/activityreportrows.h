#pragma once

#include "features/activities/client/activityreportsource.h"

class DataSet;

/// The rows of one activity's reports, read through the activity list of TdmActivityReportClient.
class ActivityReportRows final : public ActivityReportSource
{
public:
    explicit ActivityReportRows(TDMAppServerClient *connection) : m_connection(connection) {}
    QList<ActivityReportRow> Rows(qint64 activityNo) override;
    /// The rows of an opened activity list (PrepareActivityList), from its first.
    static QList<ActivityReportRow> RowsOf(DataSet &rows);
    /// The rows of an opened user statistics query of `breakdown`, from its first.
    static QList<ActivityStatRow> StatRowsOf(DataSet &rows, ActivityStatBreakdown breakdown);

private:
    TDMAppServerClient *m_connection;
};
