#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QDateTime;
class QTime;
class TBaseDatabaseDataModule;
class TdmAlarmsClone;
enum class TAlarmType;

/**
 * The check for the logged-in user's reminder alarms that are due, run by
 * the activity screens for each login. It counts through the reminder
 * poller, which works on a second session of the user, opened at the first
 * check; what it counts goes to `showCount` (the main window's alarm pane).
 *
 * When the workstation's alarm mechanism polls, the first check comes 3.5
 * seconds after Start and the next ones every few minutes on the clock's
 * whole minutes, sooner when a listed alarm falls due earlier; so a reminder
 * another workstation saves for the user is counted too. A request
 * (CheckForActiveAlarms, after the user saved a reminder) runs a check half a
 * second later, so that a burst of saves costs one check. User-interface
 * thread only.
 */
class AlarmCheck final : public QObject
{
public:
    using CountHandler = std::function<void(int count)>;

    AlarmCheck(CountHandler showCount, QObject *parent = nullptr);
    ~AlarmCheck() override;

    /**
     * Checks for the user logged in on `session` from now on. With
     * `pollMinutes` the checks poll, every that many minutes (1 at least);
     * without, they run only on request.
     */
    void Start(const TBaseDatabaseDataModule &session, std::optional<int> pollMinutes);
    /// Ends the checks and the poller's session (the log-out).
    void Stop();
    /// Runs a check half a second from now, unless one is already waiting.
    void CheckForActiveAlarms();
    /// A check is running.
    bool CheckingAlarms() const { return m_checking; }
    /// The checks poll (Start was given poll minutes).
    bool Polling() const { return m_pollMinutes.has_value(); }

    /// How long a request waits before the check runs.
    static constexpr int RequestDelayMs = 500;
    /// How long after Start the first poll comes.
    static constexpr int FirstPollMs = 3500;

    /**
     * The poll minutes of an alarm mechanism: the agency's interval for the
     * agency's polling, the workstation's for its own, every minute where
     * database events would have been used; none where alarms are disabled.
     */
    static std::optional<int> PollMinutesFor(TAlarmType type, int agencyMinutes, int workstationMinutes);
    /**
     * The whole-minute ticks until the next check after one that ran at
     * `now`: `pollMinutes`, fewer when the next listed alarm is
     * `minutesToNextAlarm` (-1 for none) away or falls due before then
     * (`nextAlarm` the next alarm time, `lastCheck` the check's time); 1 at
     * least. UTC times.
     */
    static int PollCycles(int pollMinutes, int minutesToNextAlarm, const QDateTime &now, const QDateTime &nextAlarm,
                          const QDateTime &lastCheck);
    /// Milliseconds from `now` to the clock's next whole minute (a full minute on the minute itself).
    static int MsToNextMinute(const QTime &now);

private:
    void check();
    void pollTick();
    void pollOnTheMinute();

    CountHandler m_showCount;
    const TBaseDatabaseDataModule *m_session = nullptr;
    std::unique_ptr<TdmAlarmsClone> m_poller;
    std::optional<int> m_pollMinutes;
    QTimer m_request;
    QTimer m_poll;
    // The minute ticks left before the poll checks again.
    int m_cycles = 0;
    bool m_checking = false;
};
