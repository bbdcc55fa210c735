#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QDateTime>

#include <functional>

/**
 * The activity selection (dmSelectActivity): the activities of a profile, a
 * res card or one activity, the at-a-glance lists of the user's open
 * reminders, and the checks the res card and activity windows make. The
 * checks concern the local database: on a remote connection they answer
 * false.
 */
class TdmSelectActivityClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectActivityClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Where the agency's "alarm on reminders" setting comes from; without one reminders count as without alarm.
    void SetRemindAlarmCheck(std::function<bool()> remindAlarmCheck) { m_remindAlarmCheck = std::move(remindAlarmCheck); }

    /// The open reminders of the day, of the week (Monday to Sunday) or of the month of `Dt`.
    void RunDayAtGlanceQuery(const QDateTime &Dt) { runAtGlanceQuery(1, Dt); }
    void RunWeekAtGlanceQuery(const QDateTime &Dt) { runAtGlanceQuery(2, Dt); }
    void RunMonthAtGlanceQuery(const QDateTime &Dt) { runAtGlanceQuery(3, Dt); }

    /// Whether the user may open activity `ActNo`.
    bool CheckAllowedToGoToActivityNo(qint64 ActNo);

    /**
     * Whether res card `RescardNo` already has the reminder `Subject` for
     * `ActDateTime` (local time), stored as a payment reminder
     * (`IsResDepPayReminder`) with these alarm settings would be.
     * `AbsoluteAlarmTime` is a time of day as a fraction of a day.
     */
    bool RescardReminderExists(qint64 RescardNo, const QDateTime &ActDateTime, const QString &Subject,
                               bool IsResDepPayReminder, bool EnableAbsoluteAlarm, double AbsoluteAlarmTime);

private:
    void runAtGlanceQuery(int glanceType, const QDateTime &Dt);

    std::function<bool()> m_remindAlarmCheck;
};
