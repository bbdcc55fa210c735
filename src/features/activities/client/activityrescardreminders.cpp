/*
 * Looks up and creates the reminder activities of res cards. The look-up goes through the cache's
 * shared activity selection, while each creation fills one new row in an activity module of its
 * own, posts it and sends it. Whether the reminder has alarms decides its form: a timed activity
 * in UTC, or a to-do with a bare date.
 */
#include "features/activities/client/activityrescardreminders.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/client/tdmselectactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "platform/timezoneutils.h"
#include "util/dateroutines.h"

#include <QCoreApplication>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

// An alarm time of 18:00 is passed on as 64800000 / 86400000 = 0.75. An invalid time becomes 0.0,
// the same value as midnight.
bool ActivityRescardReminders::ReminderExists(TKSCache &cache, qint64 RescardNo, const QDateTime &ActDateTime,
                                              const QString &Subject, bool IsResDepPayReminder,
                                              bool EnableAbsoluteAlarm, const QTime &AbsoluteAlarmTime)
{
    // The activity selection takes the time of day as a fraction of a day.
    const double alarmTime =
        AbsoluteAlarmTime.isValid() ? AbsoluteAlarmTime.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return cache.dmSelectActivity().RescardReminderExists(RescardNo, ActDateTime, Subject, IsResDepPayReminder,
                                                          EnableAbsoluteAlarm, alarmTime);
}

qint64 ActivityRescardReminders::CreateReminder(TDMAppServerClient &connection, const RescardReminderActivity &reminder)
{
    auto activityModule = CreateClientDM<TdmActivityClient>(&connection);
    activityModule->NewActivity(false);
    DataSet &activity = activityModule->GetMainQueryDataset();

    // A res card without a profile stores no profile link, so the reminder still counts as one of no profile.
    if (reminder.ProfileNo < 1)
        activity.fieldByName(ActivityCols::Profile_LinkNo).clear();
    else
        activity.fieldByName(ActivityCols::Profile_LinkNo).setAsLargeInt(reminder.ProfileNo);
    activity.fieldByName(ActivityCols::ResCard_LinkNo).setAsLargeInt(reminder.RescardNo);
    // Type 0 is the reminder type, the only one the calendar adapter turns into an event.
    activity.fieldByName(ActivityCols::ActType_LinkNo).setAsLargeInt(0);
    activity.fieldByName(ActivityCols::UserName).setAsString(reminder.LoginName);
    activity.fieldByName(ActivityCols::Subject).setAsString(reminder.Subject);
    // Priority 0 is the high one, not an empty value.
    activity.fieldByName(ActivityCols::Priority).setAsInteger(0);
    activity.fieldByName(ActivityCols::Private).setAsString(QStringLiteral("0"));
    activity.fieldByName(ActivityCols::Duration).setAsInteger(0);
    Field &due = activity.fieldByName(ActDateTimeCols::ActDateTime);
    Field &alarmOffset = activity.fieldByName(ActDateTimeCols::AlarmMinOffset);
    if (reminder.WithAlarms) {
        // Alarmed activities are kept in UTC.
        activity.fieldByName(ActivityCols::IsToDo).setAsString(QStringLiteral("N"));
        // Only the date of RemDate counts here; the time of day comes from ReminderTime.
        const QDateTime local = DateRoutines::CombineDateAndTime(reminder.RemDate.date(), reminder.ReminderTime);
        due.setAsDateTime(TimeZoneUtils::LocalToUTC(local));
        // Offset 0 puts the alarm at the start itself, whereas the cleared field of the other
        // branch means no alarm.
        alarmOffset.setAsInteger(0);
    } else {
        activity.fieldByName(ActivityCols::IsToDo).setAsString(QStringLiteral("Y"));
        // Stored without conversion, since a shift to UTC could move a bare date to a neighbouring
        // day.
        due.setAsDateTime(reminder.RemDate);
        alarmOffset.clear();
    }
    // The row has to be posted before ApplyUpdates, which sends posted changes.
    activity.post();
    // Raises "Error Saving Activity: <the server's reason>".
    activityModule->ApplyUpdates(QCoreApplication::translate("TdmRescardClient", "Activity"));
    // Reached only after a successful save, because a refusal has already raised.
    return activityModule->recNo();
}
