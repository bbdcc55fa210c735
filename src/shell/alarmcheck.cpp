#include "shell/alarmcheck.h"

#include "data/debuglog.h"
#include "features/activities/client/tdmalarmsclone.h"
#include "platform/exception.h"

#include <QDateTime>

AlarmCheck::AlarmCheck(CountHandler showCount, QObject *parent)
    : QObject(parent)
    , m_showCount(std::move(showCount))
{
    m_request.setSingleShot(true);
    m_request.setInterval(RequestDelayMs);
    m_request.setObjectName(QStringLiteral("tmCheckForAlarms"));
    m_nextAlarm.setSingleShot(true);
    connect(&m_request, &QTimer::timeout, this, [this] { check(); });
    connect(&m_nextAlarm, &QTimer::timeout, this, [this] { check(); });
}

AlarmCheck::~AlarmCheck()
{
    Stop();
}

void AlarmCheck::Start(const TBaseDatabaseDataModule &session)
{
    Stop();
    m_session = &session;
    CheckForActiveAlarms();
}

void AlarmCheck::Stop()
{
    m_request.stop();
    m_nextAlarm.stop();
    m_session = nullptr;
    m_poller.reset();
}

void AlarmCheck::CheckForActiveAlarms()
{
    if (m_session && !m_request.isActive())
        m_request.start();
}

void AlarmCheck::check()
{
    if (!m_session || m_checking)
        return;
    m_checking = true;
    m_nextAlarm.stop();
    try {
        if (!m_poller) {
            auto poller = std::make_unique<TdmAlarmsClone>();
            poller->dbLogin(*m_session);
            m_poller = std::move(poller);
        }
        m_poller->RequeryAlarms();
        if (m_showCount)
            m_showCount(m_poller->GetAlarmCount());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        m_nextAlarm.start(TdmAlarmsClone::CalcNextAlarmIntervalMSec(now, m_poller->NextAlarmDateTimeUTC()));
    } catch (const std::exception &error) {
        // The count stays as it was; the next request tries again.
        DebugLog().Add(QStringLiteral("Alarm check: ") + messageOf(error));
    }
    m_checking = false;
}
