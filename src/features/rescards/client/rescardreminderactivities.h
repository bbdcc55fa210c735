#pragma once

#include "util/registeredservice.h"

#include <QDateTime>
#include <QString>
#include <QTime>

class TDMAppServerClient;
class TKSCache;

/// One payment reminder of a res card, to be saved as an activity of it.
struct RescardReminderActivity
{
    qint64 ProfileNo = 0; ///< below 1: a res card without a profile
    qint64 RescardNo = 0;
    QString LoginName;
    QString Subject;
    QDateTime RemDate;
    /// With alarms it is due at the date of RemDate at the hours and minutes of ReminderTime; else a to-do on RemDate.
    bool WithAlarms = false;
    QTime ReminderTime;
};

/**
 * The activities a res card's payment reminders are kept as, supplied by the
 * feature that keeps the activities (its client registration installs one).
 * While none is installed a res card finds no reminder of its own, and
 * creating one raises.
 */
class RescardReminderActivities : public RegisteredService<RescardReminderActivities>
{
public:
    virtual ~RescardReminderActivities() = default;

    /**
     * Whether res card `RescardNo` has a reminder of `Subject` at `ActDateTime`, compared as the reminder
     * would be stored (a deposit or final-payment reminder with an absolute alarm at `AbsoluteAlarmTime`).
     */
    virtual bool ReminderExists(TKSCache &cache, qint64 RescardNo, const QDateTime &ActDateTime,
                                const QString &Subject, bool IsResDepPayReminder, bool EnableAbsoluteAlarm,
                                const QTime &AbsoluteAlarmTime)
        = 0;
    /**
     * Creates and saves the reminder activity on `connection` and answers its key; alarmed reminders are
     * stored in UTC. A failed save raises "Error Saving Activity: " and the reason.
     */
    virtual qint64 CreateReminder(TDMAppServerClient &connection, const RescardReminderActivity &reminder) = 0;
};
