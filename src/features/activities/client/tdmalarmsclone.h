#pragma once

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TBaseDatabaseDataModule;
class TDMLocalActivityQuery;
class TdmActivityClient;

/**
 * The reminder-alarm poller. It runs its alarm queries and alarm edits on a
 * second, private connection of the logged-in user, apart from the main
 * connection's modules, and keeps two datasets: the user's alarms that are
 * due now (cdActiveAlarms) and those still to come within the next two hours
 * (cdAllAlarms), plus the time of the next one. The alarms window drives it
 * from its timer, on the user-interface thread.
 *
 * The second connection is a second session of the user of the main session
 * (LoginService::LoginAsSecondSessionOf): the poller is never given the
 * user's password and keeps none. After a lost connection it opens
 * a fresh session from its own one.
 *
 * All times are UTC date-times (Qt::UTC), as activity times are stored.
 */
class TdmAlarmsClone
{
public:
    using TOnAlarmRefresh = std::function<void(TdmAlarmsClone &Sender)>;

    TdmAlarmsClone();
    /// dbLogout, then the modules and the second connection go.
    ~TdmAlarmsClone();
    TdmAlarmsClone(const TdmAlarmsClone &) = delete;
    TdmAlarmsClone &operator=(const TdmAlarmsClone &) = delete;

    /**
     * Closes the second connection when open and opens it again as a second
     * session of the user logged in on `Session`; then creates, once, the
     * alarm query and activity modules on it. A failure raises "Unable to
     * create secondary connection for alarms: " and the reason.
     */
    void dbLogin(const TBaseDatabaseDataModule &Session);
    /// As dbLogin, with a second session opened already (see AlarmSessionOpening).
    void dbLogin(std::unique_ptr<TBaseDatabaseDataModule> openedSession);
    /// Opens a fresh second session from the current one (also the second connection's reconnect handler).
    void dbReLogin();
    /// Disconnects the modules, logs the second session out and closes the second connection.
    void dbLogout();
    /// The second connection is open and its session logged in.
    bool Connected() const;

    /**
     * Reads the user's open reminders whose alarm falls before now plus two
     * hours and splits them at the current minute into due alarms and coming
     * ones; then the next alarm time. Re-logs in first when the connection is
     * down; when that fails the datasets keep their contents.
     */
    void RequeryAlarms();
    /// The due alarms; 0 when there are none or the dataset is closed.
    int GetAlarmCount() const;
    /// Clears the activity's alarm and saves; the activity dataset is closed also when saving fails.
    void TurnOffAlarmForActivityNo(qint64 ActivityNo);
    /**
     * Moves the activity's alarm to `MinutesInterval` minutes after `NowUTC`
     * (to the whole minute) and saves; the activity dataset is closed also
     * when saving fails.
     */
    void SnoozeAlarmActivityNo(qint64 ActivityNo, int MinutesInterval, const QDateTime &NowUTC);
    /// Milliseconds to `TargetDateTime` plus 1 when it is less than a day ahead; otherwise one hour.
    static int CalcNextAlarmIntervalMSec(const QDateTime &CurrDateTime, const QDateTime &TargetDateTime);
    /// Whole minutes (rounded up) to the earliest coming alarm; -1 when none is listed.
    int GetNextAlarmTimeOffsetFromNowInMinutes();

    DataSet &cdActiveAlarms() { return m_cdActiveAlarms; }
    DataSet &cdAllAlarms() { return m_cdAllAlarms; }
    void SetBeforeAlarmRefresh(TOnAlarmRefresh handler) { FBeforeAlarmRefresh = std::move(handler); }
    void SetAfterAlarmRefresh(TOnAlarmRefresh handler) { FAfterAlarmRefresh = std::move(handler); }
    /// The next coming alarm; null for none (a day ahead when the list has no coming alarm).
    const QDateTime &NextAlarmDateTimeUTC() const { return FNextAlarmDateTimeUTC; }
    /// The time of the last requery: the line between due and coming alarms.
    const QDateTime &CurrAlarmDateTimeUTC() const { return FCurrAlarmDateTimeUTC; }
    /// The second connection.
    TDMAppServerClient &DMAppServerClient() const { return *fDMAppServerClient; }
    /// Replaces the current UTC time (tests); null restores the system clock.
    void SetUTCClock(std::function<QDateTime()> utcNow) { m_utcNow = std::move(utcNow); }

private:
    QDateTime nowUTC() const;
    void openSecondSession(const TBaseDatabaseDataModule &source);
    void adoptSecondSession(std::unique_ptr<TBaseDatabaseDataModule> session);
    void closeSession(TBaseDatabaseDataModule &session);
    void calcNextAlarmDateTime();
    /// Loads the activity, lets `change` set its alarm, saves and closes the activity dataset in any case.
    void changeAlarm(qint64 ActivityNo, const std::function<void(DataSet &activity)> &change);

    DataSet m_cdActiveAlarms;
    DataSet m_cdAllAlarms;
    TOnAlarmRefresh FAfterAlarmRefresh;
    TOnAlarmRefresh FBeforeAlarmRefresh;
    QDateTime FNextAlarmDateTimeUTC;
    QDateTime FCurrAlarmDateTimeUTC;
    QString fUserName;
    std::function<QDateTime()> m_utcNow;

    // The second connection never goes to an application server: an empty server list of its own.
    RemoteServerList m_noRemoteServers;
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> fDMAppServerClient;
    // Declared after the connection: they unregister from it when they go.
    std::unique_ptr<TDMLocalActivityQuery> FdmMasterAlarms;
    std::unique_ptr<TdmActivityClient> FdmActivity;
};
