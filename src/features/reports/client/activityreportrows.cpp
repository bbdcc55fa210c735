#include "features/reports/client/activityreportrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/reports/client/tdmactivityreportclient.h"

QList<ActivityReportRow> ActivityReportRows::Rows(qint64 activityNo)
{
    // The activity list, kept to the one activity; the activity is the one its window shows, private or not.
    auto module = CreateClientDM<TdmActivityReportClient>(m_connection);
    module->SetShowOthersPrivate(true);
    module->SetSingleKeyNo(activityNo);
    module->SetIsCurrentView(false);
    module->PrepareActivityList();
    ServerQuery &query = module->MainQuery();
    DataSet &rows = module->OpenQuery(query);
    const auto text = [&rows](const char *name) {
        const Field *field = rows.findField(QLatin1String(name));
        return field && !field->isNull() ? field->asString() : QString();
    };
    const auto number = [&rows](const char *name) -> std::optional<int> {
        const Field *field = rows.findField(QLatin1String(name));
        return field && !field->isNull() ? std::optional<int>(field->asInteger()) : std::nullopt;
    };
    QList<ActivityReportRow> found;
    for (rows.first(); !rows.eof(); rows.next()) {
        ActivityReportRow row;
        row.name = text("NAME");
        row.actType = number("ACTTYPE_LINKNO").value_or(-1);
        row.isToDo = text("ISTODO") == u"Y";
        if (const Field *when = rows.findField(ActivitiesTables::ActDateTimeCols::ActDateTime); when && !when->isNull())
            row.actDateTime = when->asDateTime();
        if (const Field *done = rows.findField(ActivitiesTables::ActDateTimeCols::CompletionDate); done && !done->isNull())
            row.completionDate = done->asDateTime().date();
        row.userName = text("USERNAME");
        row.priority = number("PRIORITY");
        row.isPrivate = text("PRIVATE") == u"1";
        row.subject = text("SUBJECT");
        row.alarmMinOffset = number("ALARMMINOFFSET");
        row.remarks = text("REMARKS");
        found << row;
    }
    query.close();
    return found;
}
