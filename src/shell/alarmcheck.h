#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class TBaseDatabaseDataModule;
class TdmAlarmsClone;

/**
 * The main window's check for the logged-in user's reminder alarms that are
 * due. A request (CheckForActiveAlarms) runs the check half a second later,
 * so that a burst of saves costs one check; the check also runs when the next
 * coming alarm falls due. It counts through the reminder poller, which works
 * on a second session of the user, opened at the first check. What it counts
 * goes to `showCount`. User-interface thread only.
 */
class AlarmCheck final : public QObject
{
public:
    using CountHandler = std::function<void(int count)>;

    AlarmCheck(CountHandler showCount, QObject *parent = nullptr);
    ~AlarmCheck() override;

    /// Checks for the user logged in on `session` from now on; the first check follows at once.
    void Start(const TBaseDatabaseDataModule &session);
    /// Ends the checks and the poller's session (the log-out).
    void Stop();
    /// Runs a check half a second from now, unless one is already waiting.
    void CheckForActiveAlarms();
    /// A check is running.
    bool CheckingAlarms() const { return m_checking; }

    /// How long a request waits before the check runs.
    static constexpr int RequestDelayMs = 500;

private:
    void check();

    CountHandler m_showCount;
    const TBaseDatabaseDataModule *m_session = nullptr;
    std::unique_ptr<TdmAlarmsClone> m_poller;
    QTimer m_request;
    QTimer m_nextAlarm;
    bool m_checking = false;
};
