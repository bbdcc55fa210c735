/*
 * Runs the activity query and then fills in the local time columns of the rows it returned. Both
 * the full run and the refresh pass their own dataset through SetLocalDateTime, so refreshed rows
 * get the same local times as the first ones. The query must therefore deliver the columns looked
 * up there.
 */
#include "features/activities/client/tdmlocalactivityquery.h"

#include "data/dataset/field.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/activities/server/tdmserveractivityquery.h"
#include "platform/timezoneutils.h"

#include <QtMath>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

TDMLocalActivityQuery::TDMLocalActivityQuery(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseQuery(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalActivityQuery::CreateLocalAppServer() const
{
    auto module = std::make_unique<TdmServerActivityQuery>();
    module->SetName(ServerModuleName());
    return module;
}

void TDMLocalActivityQuery::RunQuery()
{
    TDMLocalBaseQuery::RunQuery();
    SetLocalDateTime(MainCDS());
}

void TDMLocalActivityQuery::RunRefreshQuery()
{
    TDMLocalBaseQuery::RunRefreshQuery();
    SetLocalDateTime(RefreshCDS());
}

void TDMLocalActivityQuery::SetLocalDateTime(DataSet &Dataset)
{
    if (!Dataset.isActive())
        return;
    // These references are fetched once and follow the current row as the loop moves on.
    Field &actDateTime = Dataset.fieldByName(ActDateTimeCols::ActDateTime);
    Field &actType = Dataset.fieldByName(ActivityCols::ActType_LinkNo);
    Field &isToDo = Dataset.fieldByName(ActivityCols::IsToDo);
    Field &alarmMinOffset = Dataset.fieldByName(ActDateTimeCols::AlarmMinOffset);
    Field &actDateTimeLocal = Dataset.fieldByName(QStringLiteral("ActDateTimeLocal"));
    Field &alarmDateTimeLocal = Dataset.fieldByName(QStringLiteral("AlarmDateTimeLocal"));

    for (Dataset.first(); !Dataset.eof(); Dataset.next()) {
        // Rows without a time or of a type other than 0 are left unedited, so their local columns
        // keep what the query gave.
        if (actDateTime.isNull() || actType.isNull() || actType.asLargeInt() != 0)
            continue;
        Dataset.edit();
        if (isToDo.asString() != QLatin1String("Y")) {
            const QDateTime local = TimeZoneUtils::UTCToLocal(actDateTime.asDateTime());
            actDateTimeLocal.setAsDateTime(local);
            if (!alarmMinOffset.isNull()) {
                // Minutes before the activity, on the local wall clock.
                const QDateTime wall(local.date(), local.time(), Qt::UTC);
                // Going through seconds keeps fractions of a minute: 7.5 gives 450.
                const qint64 seconds = qRound64(alarmMinOffset.asFloat() * 60);
                alarmDateTimeLocal.setAsDateTime(wall.addSecs(-seconds));
            }
        } else {
            // To-do rows take the stored time without a zone conversion and get no local alarm
            // time.
            actDateTimeLocal.setAsDateTime(actDateTime.asDateTime());
        }
        Dataset.post();
    }
    Dataset.first();
}
