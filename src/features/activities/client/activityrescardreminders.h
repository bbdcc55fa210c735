#pragma once

#include "features/rescards/client/rescardreminderactivities.h"

/**
 * A res card's payment reminders as activities: the look-up of an existing
 * one through the cache's activity selection, a new one saved through its
 * own activity module. RegisterActivitiesClient installs the one instance.
 */
class ActivityRescardReminders final : public RescardReminderActivities
{
public:
    bool ReminderExists(TKSCache &cache, qint64 RescardNo, const QDateTime &ActDateTime, const QString &Subject,
                        bool IsResDepPayReminder, bool EnableAbsoluteAlarm, const QTime &AbsoluteAlarmTime) override;
    qint64 CreateReminder(TDMAppServerClient &connection, const RescardReminderActivity &reminder) override;
};
