/*
 * Turns activity query results into plain row structures. Rows runs the activity list for a single
 * activity and closes the query once RowsOf has copied the values; RowsOf and StatRowsOf work on
 * whatever open dataset they are handed. RowsOf tolerates absent or null columns, whereas
 * StatRowsOf expects the columns its breakdown calls for.
 */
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
    // Values are copied out before the close, so the result does not depend on the open query.
    const QList<ActivityReportRow> found = RowsOf(rows);
    query.close();
    return found;
}

QList<ActivityReportRow> ActivityReportRows::RowsOf(DataSet &rows)
{
    // A missing column and a null value both give an empty string, so the comparisons below read
    // them as not set.
    const auto text = [&rows](const char *name) {
        const Field *field = rows.findField(QLatin1String(name));
        return field && !field->isNull() ? field->asString() : QString();
    };
    // Keeps no value apart from zero: a null PRIORITY stays empty, while a stored 0 is kept as 0.
    const auto number = [&rows](const char *name) -> std::optional<int> {
        const Field *field = rows.findField(QLatin1String(name));
        return field && !field->isNull() ? std::optional<int>(field->asInteger()) : std::nullopt;
    };
    QList<ActivityReportRow> found;
    // Starts from the first record wherever the dataset stood; an empty one gives an empty list.
    for (rows.first(); !rows.eof(); rows.next()) {
        ActivityReportRow row;
        row.name = text("NAME");
        // Without a type the row gets -1, not 0.
        row.actType = number("ACTTYPE_LINKNO").value_or(-1);
        row.isToDo = text("ISTODO") == u"Y";
        if (const Field *when = rows.findField(ActivitiesTables::ActDateTimeCols::ActDateTime); when && !when->isNull())
            row.actDateTime = when->asDateTime();
        if (const Field *done = rows.findField(ActivitiesTables::ActDateTimeCols::CompletionDate); done && !done->isNull())
            row.completionDate = done->asDateTime().date();
        row.userName = text("USERNAME");
        row.priority = number("PRIORITY");
        // This flag is compared with 1, unlike ISTODO, which uses Y.
        row.isPrivate = text("PRIVATE") == u"1";
        row.subject = text("SUBJECT");
        row.alarmMinOffset = number("ALARMMINOFFSET");
        row.remarks = text("REMARKS");
        found << row;
    }
    return found;
}

// USERNAME and CNT are read for every breakdown; the switch adds only the fields that belong to
// the one given, and the rest of the row keeps its defaults.
QList<ActivityStatRow> ActivityReportRows::StatRowsOf(DataSet &rows, ActivityStatBreakdown breakdown)
{
    QList<ActivityStatRow> found;
    for (rows.first(); !rows.eof(); rows.next()) {
        ActivityStatRow row;
        row.userName = rows.fieldByName(QStringLiteral("USERNAME")).asString();
        row.count = rows.fieldByName(QStringLiteral("CNT")).asLargeInt();
        switch (breakdown) {
        case ActivityStatBreakdown::Type:
            // The part and the type are the first and third columns of each part's SELECT.
            row.part = rows.field(0).asInteger();
            row.actType = rows.field(2).asInteger();
            break;
        case ActivityStatBreakdown::Subject:
            row.subject = rows.fieldByName(QStringLiteral("SUBJECT")).asString();
            break;
        case ActivityStatBreakdown::ActivityDate:
            row.actDateTime = rows.fieldByName(ActivitiesTables::ActDateTimeCols::ActDateTime).asDateTime();
            row.isToDo = rows.fieldByName(QStringLiteral("ISTODO")).asString() == u"Y";
            break;
        case ActivityStatBreakdown::CreateDate:
            row.createDate = rows.fieldByName(QStringLiteral("CREATEDATE")).asDateTime().date();
            break;
        }
        found << row;
    }
    return found;
}
