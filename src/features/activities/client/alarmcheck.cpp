#include "features/activities/client/alarmcheck.h"

#include "data/debuglog.h"
#include "features/activities/client/tdmalarmsclone.h"
#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"
#include "platform/exception.h"

#include <QDateTime>
#include <QTime>

#include <cmath>

AlarmCheck::AlarmCheck(CountHandler showCount, QObject *parent)
    : QObject(parent)
    , m_showCount(std::move(showCount))
{
    m_request.setSingleShot(true);
    m_request.setInterval(RequestDelayMs);
    m_request.setObjectName(QStringLiteral("tmCheckForAlarms"));
    m_poll.setSingleShot(true);
    m_poll.setObjectName(QStringLiteral("tmPollAlarm"));
    connect(&m_request, &QTimer::timeout, this, [this] { check(); });
    connect(&m_poll, &QTimer::timeout, this, [this] { pollTick(); });
}

AlarmCheck::~AlarmCheck()
{
    Stop();
}

void AlarmCheck::Start(const TBaseDatabaseDataModule &session, std::optional<int> pollMinutes)
{
    Stop();
    m_session = &session;
    m_pollMinutes = pollMinutes;
    if (m_pollMinutes) {
        // The first tick always checks.
        m_cycles = 0;
        m_poll.start(FirstPollMs);
    }
}

void AlarmCheck::Stop()
{
    m_request.stop();
    m_poll.stop();
    m_session = nullptr;
    m_pollMinutes.reset();
    m_poller.reset();
}

void AlarmCheck::CheckForActiveAlarms()
{
    if (m_session && !m_request.isActive())
        m_request.start();
}

std::optional<int> AlarmCheck::PollMinutesFor(TAlarmType type, int agencyMinutes, int workstationMinutes)
{
    switch (type) {
    case TAlarmType::atGlobalPolling:
        return agencyMinutes;
    case TAlarmType::atLocalPolling:
        return workstationMinutes;
    case TAlarmType::atGlobalIBEvents:
    case TAlarmType::atLocalIBEvents:
    case TAlarmType::atOverrideWithPolling:
        return 1;
    case TAlarmType::atUnknown:
    case TAlarmType::atGlobalDisabled:
    case TAlarmType::atLocalDisabled:
        break;
    }
    return std::nullopt;
}

int AlarmCheck::PollCycles(int pollMinutes, int minutesToNextAlarm, const QDateTime &now, const QDateTime &nextAlarm,
                           const QDateTime &lastCheck)
{
    int cycles = pollMinutes;
    if (minutesToNextAlarm > 0 && minutesToNextAlarm < cycles)
        cycles = minutesToNextAlarm;
    const QDateTime nowUtc = now.toUTC();
    const QDateTime minute(nowUtc.date(), QTime(nowUtc.time().hour(), nowUtc.time().minute()), Qt::UTC);
    const QDateTime target = minute.addSecs(qint64(cycles) * 60 + 1);
    if (nextAlarm.isValid() && lastCheck.isValid()) {
        if (nextAlarm <= nowUtc) {
            cycles = 1;
        } else if (lastCheck < nextAlarm && nextAlarm < target) {
            const int ms = TdmAlarmsClone::CalcNextAlarmIntervalMSec(nowUtc, target);
            cycles = (int(std::lround(ms / 1000.0)) + (ms % 1000 > 0 ? 1 : 0)) / 60;
        }
    }
    return cycles > 0 ? cycles : 1;
}

int AlarmCheck::MsToNextMinute(const QTime &now)
{
    const int seconds = now.second();
    return seconds > 0 ? 60000 - seconds * 1000 : 60000;
}

void AlarmCheck::pollOnTheMinute()
{
    if (m_pollMinutes)
        m_poll.start(MsToNextMinute(QTime::currentTime()));
}

void AlarmCheck::pollTick()
{
    if (--m_cycles > 0)
        pollOnTheMinute();
    else
        check();
}

void AlarmCheck::check()
{
    if (!m_session || m_checking)
        return;
    m_checking = true;
    m_poll.stop();
    try {
        if (!m_poller) {
            auto poller = std::make_unique<TdmAlarmsClone>();
            poller->dbLogin(*m_session);
            m_poller = std::move(poller);
        }
        m_poller->RequeryAlarms();
        if (m_showCount)
            m_showCount(m_poller->GetAlarmCount());
        if (m_pollMinutes)
            m_cycles = PollCycles(*m_pollMinutes, m_poller->GetNextAlarmTimeOffsetFromNowInMinutes(),
                                  QDateTime::currentDateTimeUtc(), m_poller->NextAlarmDateTimeUTC(),
                                  m_poller->CurrAlarmDateTimeUTC());
    } catch (const std::exception &error) {
        // The count stays as it was; the next poll or request tries again.
        DebugLog().Add(QStringLiteral("Alarm check: ") + messageOf(error));
        m_cycles = 1;
    }
    pollOnTheMinute();
    m_checking = false;
}
