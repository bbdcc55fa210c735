/*
 * Forwards the activity selection's queries and checks to a server module, in process a
 * TdmSelectActivityServer; the two checks need that in-process path and answer false on any other.
 */
#include "features/activities/client/tdmselectactivityclient.h"

#include "features/activities/server/tdmselectactivityserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmSelectActivityClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSelectActivityServer>();
}

void TdmSelectActivityClient::runAtGlanceQuery(int glanceType, const QDateTime &Dt)
{
    // The parameters are set between PrepareQuery and RunQuery, so that the run sees both values.
    PrepareQuery();
    ParamByName(QStringLiteral("ATAGLANCETYPE")).setAsLargeInt(glanceType);
    ParamByName(QStringLiteral("ATAGLANCEDATE")).setValue(Dt);
    RunQuery();
}

bool TdmSelectActivityClient::CheckAllowedToGoToActivityNo(qint64 ActNo)
{
    // A false from here is not a refusal as such; callers cannot tell the two apart.
    if (serverPath() != ServerPath::InProcess)
        return false;
    return call(SelectActivityMethods::CheckAllowedToGoToActivityNo, ActNo);
}

bool TdmSelectActivityClient::RescardReminderExists(qint64 RescardNo, const QDateTime &ActDateTime,
                                                    const QString &Subject, bool IsResDepPayReminder,
                                                    bool EnableAbsoluteAlarm, double AbsoluteAlarmTime)
{
    if (serverPath() != ServerPath::InProcess)
        return false;
    // The function is tested first because calling an empty std::function throws.
    const bool hasAlarm = m_remindAlarmCheck && m_remindAlarmCheck();
    return call(SelectActivityMethods::RescardReminderExists, RescardNo, hasAlarm, ActDateTime, Subject,
                IsResDepPayReminder, EnableAbsoluteAlarm, AbsoluteAlarmTime);
}
