/*
 * Applies one bulk change to one activity at a time through the caller's TdmActivityClient. Both
 * entry points load the activity by key, check its type, edit the loaded row in place, post it and
 * then apply the updates. A row of another type is answered with false before any edit begins.
 * Dates go through moveDate, which works out local fields from the stored UTC value and writes
 * plain date and time fields back.
 */
#include "features/admin/client/activitysetvalue.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "platform/timezoneutils.h"

#include <QDateTime>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

const QString ActivityForm = QStringLiteral("Activity");

/// The stored wall-clock fields of a moment, as the database keeps them.
QDateTime stored(const QDate &date, const QTime &time)
{
    return QDateTime(date, time);
}

// Converts first and then keeps just the date and time fields: 20:00 in a zone five hours behind
// UTC is stored as 01:00 on the next day.
QDateTime storedUtcOf(const QDate &localDate, const QTime &localTime)
{
    const QDateTime utc = TimeZoneUtils::LocalToUTC(QDateTime(localDate, localTime));
    return stored(utc.date(), utc.time());
}

/// Loads the activity; answers its row when it is of `type`.
DataSet *loadOfType(TdmActivityClient &activity, qint64 key, int type)
{
    activity.LoadActivity(key);
    DataSet &main = activity.GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty() || main.fieldByName(ActivityCols::ActType_LinkNo).asLargeInt() != type)
        return nullptr;
    // The row stays the client's own; callers edit it in place and must not delete it.
    return &main;
}

/// Moves the row's date and time by the change's rule; false when the rule leaves this activity alone.
bool moveDate(DataSet &row, const ActivitySetValue::Change &change)
{
    using ActivitySetValue::DateRule;
    Field &when = row.fieldByName(ActDateTimeCols::ActDateTime);
    const bool toDo = row.fieldByName(ActivityCols::IsToDo).asString() == u"Y";
    const QDateTime t = when.asDateTime();
    const QDateTime local = TimeZoneUtils::UTCToLocal(t);
    switch (change.rule) {
    case DateRule::None:
        return true;
    case DateRule::ChangeDate:
        // In a zone five hours behind UTC, 01:00 stored on the 6th is 20:00 local on the 5th; a
        // change to the 10th stores 01:00 on the 11th. A to-do is written at midnight without
        // conversion.
        when.setAsDateTime(toDo ? stored(change.date, QTime(0, 0)) : storedUtcOf(change.date, local.time()));
        return true;
    case DateRule::AdjustHours:
        if (toDo)
            return false;
        // The cast comes before the multiplication because an int product would overflow above
        // 596523 hours.
        when.setAsDateTime(t.addSecs(qint64(change.hours) * 3600));
        return true;
    case DateRule::TimeOfDay:
        when.setAsDateTime(storedUtcOf(local.date(), change.time));
        return true;
    case DateRule::MarkToDo:
        // A row that is already a to-do holds a plain date, so it is not converted again; it just
        // loses its duration.
        if (!toDo) {
            row.fieldByName(ActivityCols::IsToDo).setAsString(QStringLiteral("Y"));
            when.setAsDateTime(stored(local.date(), QTime(0, 0)));
        }
        row.fieldByName(ActivityCols::Duration).clear();
        return true;
    case DateRule::MarkTimed:
        row.fieldByName(ActivityCols::IsToDo).setAsString(QStringLiteral("N"));
        when.setAsDateTime(storedUtcOf(t.date(), change.time));
        row.fieldByName(ActivityCols::Duration).setAsLargeInt(std::min(change.duration, ActivitySetValue::MaxDuration));
        // A new alarm also reopens the reminder by clearing its completion. Without an alarm the
        // completion fields stay as they were.
        if (change.alarm) {
            row.fieldByName(ActDateTimeCols::AlarmMinOffset).setAsLargeInt(*change.alarm);
            row.fieldByName(ActDateTimeCols::CompletionDate).clear();
            row.fieldByName(ActDateTimeCols::CompleteAgent).clear();
        } else {
            row.fieldByName(ActDateTimeCols::AlarmMinOffset).clear();
        }
        return true;
    }
    return true;
}

} // namespace

bool ActivitySetValue::SetActivityFields(TdmActivityClient &activity, qint64 key, const Change &change)
{
    DataSet *row = loadOfType(activity, key, change.type);
    if (!row)
        return false;
    row->edit();
    RecordValueWriter::Write(*row, change.values);
    // The values are already in the edited row here, so a refused move has to cancel the edit to
    // drop them too.
    if (!moveDate(*row, change)) {
        row->cancel();
        return false;
    }
    row->post();
    activity.ApplyUpdates(ActivityForm);
    return true;
}

bool ActivitySetValue::ConvertActivityType(TdmActivityClient &activity, qint64 key, int from, int to)
{
    DataSet *row = loadOfType(activity, key, from);
    if (!row)
        return false;
    row->edit();
    row->fieldByName(ActivityCols::ActType_LinkNo).setAsLargeInt(to);
    for (const ColumnName &column : {ActDateTimeCols::CompletionDate, ActDateTimeCols::CompleteAgent,
                                     ActDateTimeCols::AlarmMinOffset, ActivityCols::Duration})
        row->fieldByName(column).clear();
    row->fieldByName(ActivityCols::IsToDo).setAsString(QStringLiteral("N"));
    // Type 1 is a note, which has no sub-category.
    if (to == 1)
        row->fieldByName(ActivityCols::SubCategory).clear();
    row->post();
    activity.ApplyUpdates(ActivityForm);
    return true;
}
