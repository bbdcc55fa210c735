#pragma once

#include "features/activities/client/activityreportsource.h"

/// The rows of one activity's reports, read through the activity list of TdmActivityReportClient.
class ActivityReportRows final : public ActivityReportSource
{
public:
    explicit ActivityReportRows(TDMAppServerClient *connection) : m_connection(connection) {}
    QList<ActivityReportRow> Rows(qint64 activityNo) override;

private:
    TDMAppServerClient *m_connection;
};
