/*
 * Polls for reminder alarms over a connection of its own and writes alarm changes back over the
 * same connection. A login opens the second session first and only then swaps it in, after which
 * RequeryAlarms copies the query result into one dataset and shows it through two opposite
 * filters, due and coming. FCurrAlarmDateTimeUTC is the dividing time shared by the filters and
 * the search for the next alarm. Edits go through changeAlarm and leave both lists as they are
 * until the next requery. A login must have created the modules before an alarm can be edited.
 */
#include "features/activities/client/tdmalarmsclone.h"

#include "features/activities/model/activitiescolumns.h"
#include "platform/exception.h"

#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/client/tdmlocalactivityquery.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/loginservice.h"

#include <QCoreApplication>
#include <QLocale>

#include <exception>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TdmAlarmsClone", text);
}

constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;
constexpr int OneHourMSec = 60 * 60 * 1000;
constexpr int MSecsPerMinute = 60 * 1000;
// A coming alarm this close ends the search for the next one.
constexpr int ImminentMSec = 5000;

// TDMLocalActivityQuery looks up the type, to-do flag, time, offset and both local time columns by
// name after each run, and the alarm filters need the time and offset, so these must stay in the
// list.
const QString IncludeCols = QStringLiteral(
    "activityNo,actType_LinkNo,subject,priority,remarks,createUser,isToDo,profileNo,actDateTime,alarmMinOffset,"
    "profileName,profileType_LinkCode,actDateTimeLocal,alarmDateTimeLocal,duration,completionDate");
// Filter form of alarmTime, counted in days: an offset of 15 minutes is 15/1440 of a day. Both
// must keep the same rule, or the lists and the next alarm time would disagree.
const QString AlarmTimeExpression = QStringLiteral("ActDateTime-(ALARMMINOFFSET/(60*24))");

/// The alarm time of the current row: its time less the alarm offset in minutes; null without either.
QDateTime alarmTime(const DataSet &alarms)
{
    const Field &actDateTime = alarms.fieldByName(ActDateTimeCols::ActDateTime);
    const Field &offset = alarms.fieldByName(ActDateTimeCols::AlarmMinOffset);
    if (actDateTime.isNull() || offset.isNull())
        return {};
    // A positive offset lies before the activity and a negative one after it: for an activity at
    // 10:00, 15 gives 09:45 and -12 gives 10:12.
    return actDateTime.asDateTime().addSecs(-qint64(offset.asInteger()) * 60);
}

/// The filter constant of a time: cut to the minute, the month as its English short name.
QString quotedFilterTime(const QDateTime &time)
{
    // At 10:07:40 the constant says 10:07:00, so an alarm at 10:07:00 counts as due while one at
    // 10:07:30 is still listed as coming.
    return u'\'' + QLocale::c().toString(time, QStringLiteral("yyyy-MMM-dd hh:mm:00")) + u'\'';
}

} // namespace

TdmAlarmsClone::TdmAlarmsClone()
    : fDMAppServerClient(std::make_unique<TDMAppServerClient>(nullptr, m_noRemoteServers))
{
    m_cdActiveAlarms.setName(QStringLiteral("cdActiveAlarms"));
    m_cdAllAlarms.setName(QStringLiteral("cdAllAlarms"));
    FCurrAlarmDateTimeUTC = nowUTC();
    // The handler captures this object, which owns the client and so outlives it.
    fDMAppServerClient->SetOnReconnect([this] { dbReLogin(); });
}

TdmAlarmsClone::~TdmAlarmsClone()
{
    try {
        // dbLogout passes on a failed logout, and an exception leaving a destructor would end the
        // program, so it is caught and logged here.
        dbLogout();
    } catch (const std::exception &error) {
        fDMAppServerClient->LogDebug(QStringLiteral("TdmAlarmsClone.Destroy: ") + messageOf(error), 2);
    }
    FdmActivity.reset();
    FdmMasterAlarms.reset();
}

QDateTime TdmAlarmsClone::nowUTC() const
{
    return m_utcNow ? m_utcNow().toUTC() : QDateTime::currentDateTimeUtc();
}

// ---------------------------------------------------------------------------
// The second connection

bool TdmAlarmsClone::Connected() const
{
    return fDMAppServerClient->Connected() && m_session && m_session->LoggedIn();
}

// Logs a failed logout instead of passing it on, so that adoptSecondSession can go on to install
// the new session.
void TdmAlarmsClone::closeSession(TBaseDatabaseDataModule &session)
{
    try {
        if (session.LoggedIn())
            session.Logout();
    } catch (const std::exception &error) {
        // A dropped connection cannot write the logout row; the session still goes.
        fDMAppServerClient->LogDebug(QStringLiteral("TdmAlarmsClone.Logout Error: ") + messageOf(error), 2);
        try {
            if (session.DatabaseConnectionCount() > 0)
                session.ReleaseDatabaseConnection(true);
        } catch (const std::exception &) {
            // Logged by the release.
        }
    }
}

void TdmAlarmsClone::openSecondSession(const TBaseDatabaseDataModule &source)
{
    // The new session is completed in a local variable. If the login throws, m_session and the
    // open connection are still untouched, and a later dbReLogin can start from them.
    auto session = std::make_unique<TBaseDatabaseDataModule>();
    try {
        LoginService::LoginAsSecondSessionOf(*session, source);
    } catch (const std::exception &error) {
        throw Exception(tr("Unable to create secondary connection for alarms: ") + messageOf(error));
    }
    adoptSecondSession(std::move(session));
}

void TdmAlarmsClone::adoptSecondSession(std::unique_ptr<TBaseDatabaseDataModule> session)
{
    // The session in use goes only now: a re-login starts from it.
    fDMAppServerClient->Disconnect();
    if (m_session)
        closeSession(*m_session);
    // The old session object is destroyed here, which is why the client was disconnected from it
    // first.
    m_session = std::move(session);
    fUserName = m_session->AppUserName().isEmpty() ? m_session->Username() : m_session->AppUserName();

    // Connecting opens the manager on a blank database module of its own: the modules stand
    // aside meanwhile and meet only the second session.
    const QList<AppServerClientModule *> modules = {FdmMasterAlarms.get(), FdmActivity.get()};
    for (AppServerClientModule *module : modules)
        fDMAppServerClient->RegisterDM(module, false);
    fDMAppServerClient->Connect();
    fDMAppServerClient->SetLocalDatabaseConnection(m_session.get());
    fDMAppServerClient->SetSessionID(m_session->SessionID());
    for (AppServerClientModule *module : modules)
        fDMAppServerClient->RegisterDM(module, true);
    // The modules are created at the first login only; later logins register the same objects
    // again, so pointers to them stay valid.
    if (!FdmMasterAlarms)
        FdmMasterAlarms = CreateClientDM<TDMLocalActivityQuery>(fDMAppServerClient.get());
    if (!FdmActivity)
        FdmActivity = CreateClientDM<TdmActivityClient>(fDMAppServerClient.get());
}

void TdmAlarmsClone::dbLogin(const TBaseDatabaseDataModule &Session)
{
    openSecondSession(Session);
}

void TdmAlarmsClone::dbLogin(std::unique_ptr<TBaseDatabaseDataModule> openedSession)
{
    adoptSecondSession(std::move(openedSession));
}

void TdmAlarmsClone::dbReLogin()
{
    if (m_session) {
        openSecondSession(*m_session);
        return;
    }
    // With no earlier session an empty module goes through the same path, so a login failure
    // carries the same message prefix.
    const TBaseDatabaseDataModule none;
    openSecondSession(none);
}

void TdmAlarmsClone::dbLogout()
{
    if (FdmMasterAlarms)
        FdmMasterAlarms->Disconnect();
    if (FdmActivity)
        FdmActivity->Disconnect();
    // The failure is held back until the connection is closed, then rethrown. m_session itself is
    // kept, as dbReLogin uses it as its source.
    std::exception_ptr failure;
    try {
        if (m_session && m_session->LoggedIn())
            m_session->Logout();
    } catch (...) {
        failure = std::current_exception();
    }
    // The connection closes also when the logout row could not be written.
    fDMAppServerClient->Disconnect();
    if (failure)
        std::rethrow_exception(failure);
}

// ---------------------------------------------------------------------------
// Alarms

void TdmAlarmsClone::RequeryAlarms()
{
    if (!Connected()) {
        try {
            dbReLogin();
        } catch (const std::exception &error) {
            // The window polls again later; until then the lists keep what they show.
            fDMAppServerClient->LogDebug(QStringLiteral("TdmAlarmsClone.RequeryAlarms: ") + messageOf(error), 2);
        }
        if (!Connected())
            return;
    }
    if (FBeforeAlarmRefresh)
        FBeforeAlarmRefresh(*this);

    TDMLocalActivityQuery &query = *FdmMasterAlarms;
    query.PrepareQuery();
    // Taken once per requery, so that the query parameter and both filters work from the same
    // moment.
    FCurrAlarmDateTimeUTC = nowUTC();
    query.ParamByName(QStringLiteral("assignedTo")).setAsString(fUserName);
    query.ParamByName(QStringLiteral("alarmUTC_ExtraOffsetHrs")).setAsLargeInt(2);
    query.ParamByName(QStringLiteral("alarmUTC")).setValue(FCurrAlarmDateTimeUTC);
    query.ParamByName(QStringLiteral("activityType")).setAsString(QStringLiteral("0"));
    query.ParamByName(QStringLiteral("completed")).setAsBoolean(false);
    query.ParamByName(QStringLiteral("profileIsActive")).setAsBoolean(true);
    query.ParamByName(QStringLiteral("includeCols")).setAsString(IncludeCols);
    const QString dividingTime = quotedFilterTime(FCurrAlarmDateTimeUTC);
    try {
        query.RunQuery();
        // The old list is closed only after the query has succeeded, so a failing query leaves the
        // rows in place. Index and filter are cleared before the copy, since they belong to the
        // previous contents.
        m_cdAllAlarms.close();
        m_cdAllAlarms.setIndexFieldNames({});
        m_cdAllAlarms.setFiltered(false);
        m_cdAllAlarms.setFilter({});
        snapshotDataSet(query.MainCDS(), m_cdAllAlarms);
        m_cdAllAlarms.setFilter(AlarmTimeExpression + u'>' + dividingTime);
        m_cdAllAlarms.setFiltered(true);
    } catch (...) {
        query.MainCDS().close();
        throw;
    }
    query.MainCDS().close();

    // Must follow the filter above, because it walks only the rows the filter lets through.
    calcNextAlarmDateTime();

    m_cdActiveAlarms.close();
    m_cdActiveAlarms.setFiltered(false);
    m_cdActiveAlarms.setFilter({});
    // Works on the rows of m_cdAllAlarms through a second cursor. The filter is the exact opposite
    // of the other one, so an alarm is not listed as both due and coming.
    m_cdActiveAlarms.cloneCursor(m_cdAllAlarms, true);
    m_cdActiveAlarms.setFilter(AlarmTimeExpression + QStringLiteral("<=") + dividingTime);
    m_cdActiveAlarms.setFiltered(true);

    if (FAfterAlarmRefresh)
        FAfterAlarmRefresh(*this);
}

// Walks the coming alarms and keeps the earliest one after the last requery time; an empty or
// closed list gives a null time.
void TdmAlarmsClone::calcNextAlarmDateTime()
{
    DataSet &alarms = m_cdAllAlarms;
    if (!alarms.isActive() || alarms.isEmpty()) {
        FNextAlarmDateTimeUTC = {};
        return;
    }
    const QDateTime now = nowUTC();
    // Starting a day ahead limits the search: later alarms are ignored, and with no match this
    // time itself becomes the result.
    QDateTime candidate = now.addDays(1);
    for (alarms.first(); !alarms.eof(); alarms.next()) {
        const QDateTime time = alarmTime(alarms);
        if (!time.isValid() || time <= FCurrAlarmDateTimeUTC || time >= candidate)
            continue;
        candidate = time;
        // The alarm found may not be the very earliest, but an earlier one could precede it by a
        // few seconds at most.
        if (CalcNextAlarmIntervalMSec(now, time) <= ImminentMSec)
            break;
    }
    alarms.first();
    FNextAlarmDateTimeUTC = !FCurrAlarmDateTimeUTC.isValid() && now > candidate ? QDateTime() : candidate;
}

int TdmAlarmsClone::GetAlarmCount() const
{
    return m_cdActiveAlarms.isActive() ? m_cdActiveAlarms.recordCount() : 0;
}

int TdmAlarmsClone::CalcNextAlarmIntervalMSec(const QDateTime &CurrDateTime, const QDateTime &TargetDateTime)
{
    if (!CurrDateTime.isValid() || !TargetDateTime.isValid())
        return OneHourMSec;
    const qint64 interval = CurrDateTime.msecsTo(TargetDateTime);
    // An alarm 90,000 ms ahead gives 90,001, so a timer set to it fires just after the alarm time.
    // The limit of one day also keeps the value within an int; a time already past gives the hour
    // below.
    if (interval >= 0 && interval < MSecsPerDay)
        return int(interval + 1);
    return OneHourMSec;
}

int TdmAlarmsClone::GetNextAlarmTimeOffsetFromNowInMinutes()
{
    DataSet &alarms = m_cdAllAlarms;
    if (!alarms.isActive() || alarms.isEmpty())
        return -1;
    const QDateTime now = nowUTC();
    QDateTime earliest;
    int minutes = -1;
    for (alarms.first(); !alarms.eof(); alarms.next()) {
        const QDateTime time = alarmTime(alarms);
        if (!time.isValid() || (earliest.isValid() && time >= earliest))
            continue;
        earliest = time;
        const int interval = CalcNextAlarmIntervalMSec(now, time);
        // An alarm 90 seconds ahead gives 90,001 ms, which is one full minute and a remainder, so
        // 2.
        minutes = interval / MSecsPerMinute + (interval % MSecsPerMinute > 0 ? 1 : 0);
        if (minutes <= 1)
            break;
    }
    alarms.first();
    return minutes;
}

// ---------------------------------------------------------------------------
// Alarm edits

void TdmAlarmsClone::changeAlarm(qint64 ActivityNo, const std::function<void(DataSet &activity)> &change)
{
    if (!FdmActivity)
        throw Exception(tr("The alarm connection is not open."));
    // Stays null until the load has succeeded, which tells the handler below whether there is a
    // dataset to close.
    DataSet *activity = nullptr;
    try {
        FdmActivity->LoadActivity(ActivityNo);
        activity = &FdmActivity->GetMainQueryDataset();
        // An activity deleted meanwhile must not come back as a new row.
        if (activity->isEmpty())
            throw Exception(QCoreApplication::translate("TDMBaseLocalDSEditProvider", "Record Not Found."));
        activity->edit();
        change(*activity);
        activity->post();
        FdmActivity->ApplyUpdates(QString());
    } catch (...) {
        // Closing drops the half-made edit, so it cannot be sent along with a later save.
        if (activity)
            activity->close();
        throw;
    }
    activity->close();
}

void TdmAlarmsClone::TurnOffAlarmForActivityNo(qint64 ActivityNo)
{
    // alarmTime reads a null offset as no alarm; the activity and its own time stay as they are.
    changeAlarm(ActivityNo, [](DataSet &activity) { activity.fieldByName(ActDateTimeCols::AlarmMinOffset).clear(); });
}

void TdmAlarmsClone::SnoozeAlarmActivityNo(qint64 ActivityNo, int MinutesInterval, const QDateTime &NowUTC)
{
    changeAlarm(ActivityNo, [&](DataSet &activity) {
        const QDateTime actDateTime = activity.fieldByName(ActDateTimeCols::ActDateTime).asDateTime();
        // The offset counts back from the activity, so the snooze time is subtracted. For an
        // activity at 10:00 and a snooze of 5, 09:40 gives 20 - 5 = 15, an alarm at 09:45, and
        // 10:07 gives -7 - 5 = -12, an alarm at 10:12.
        qint64 minutes = qAbs(actDateTime.secsTo(NowUTC)) / 60;
        if (NowUTC > actDateTime)
            minutes = -minutes;
        activity.fieldByName(ActDateTimeCols::AlarmMinOffset).setAsInteger(int(minutes - MinutesInterval));
    });
}
