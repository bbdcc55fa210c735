/*
 * Gives the alarm window its saved place, a title with the alarm count and its settings. Both
 * constructors restore the place and the destructor saves it; a failure in either is logged and
 * does not stop the window. The poll intervals, grid key and alarm type are read from the cache at
 * each call, so the cache must outlive the window.
 */
#include "features/activities/ui/tfmactivealarms.h"

#include "client/tkscache.h"
#include "data/debuglog.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/settingscache.h"
#include "platform/exception.h"
#include "ui/formstatereg.h"
#include "util/ksenvironment.h"

#include <QApplication>
#include <QLabel>
#include <QSystemTrayIcon>

namespace {

QString activeAlarmsTr(const char *text)
{
    return QCoreApplication::translate("TfmActiveAlarms", text);
}

} // namespace

TfmActiveAlarms::TfmActiveAlarms(TKSCache &cache, const TBaseDatabaseDataModule &session, Clock utcNow)
    : TfmBaseActiveAlarms(session, std::move(utcNow))
    , m_cache(cache)
{
    restorePlace();
}

TfmActiveAlarms::TfmActiveAlarms(TKSCache &cache, std::unique_ptr<TBaseDatabaseDataModule> openedSession,
                                 Clock utcNow)
    : TfmBaseActiveAlarms(std::move(openedSession), std::move(utcNow))
    , m_cache(cache)
{
    restorePlace();
}

void TfmActiveAlarms::restorePlace()
{
    setWindowTitle(QStringLiteral("Kestrovane ") + activeAlarmsTr("Alarms"));
    m_place = new TFormStateReg(this);
    m_place->SetForm(this);
    try {
        m_place->SetRegPath(m_cache.KSPEnviron().GetALARMFORMREGKEY());
        m_place->LoadState();
    } catch (const std::exception &error) {
        // A first start has no place kept yet.
        DebugLog().Add(QStringLiteral("TfmActiveAlarms: place: ") + messageOf(error));
    }
}

TfmActiveAlarms::~TfmActiveAlarms()
{
    // An exception leaving a destructor would end the program, so a failed save is only logged.
    try {
        m_place->SaveState();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("TfmActiveAlarms: place: ") + messageOf(error));
    }
}

void TfmActiveAlarms::ShowAlarms()
{
    TfmBaseActiveAlarms::ShowAlarms();
    if (isMinimized())
        showNormal();
    // A window the user is already working in needs no raising and no taskbar alert.
    if (QApplication::activeWindow() == this)
        return;
    raise();
    activateWindow();
    QApplication::alert(this);
}

void TfmActiveAlarms::RefreshAlarmCount()
{
    TfmBaseActiveAlarms::RefreshAlarmCount();
    // The base must refresh first, because the title and the tray's tip copy the text of its count
    // label.
    setWindowTitle(countLabel()->text() + QStringLiteral(" Kestrovane ") + activeAlarmsTr("Alarms"));
    trayIcon()->setToolTip(windowTitle());
}

int TfmActiveAlarms::GetLocalPollMinutes()
{
    return m_cache.KSPEnviron().ReminderAlarmPollMin;
}

int TfmActiveAlarms::GetGlobalPollMinutes()
{
    return m_cache.GlobalSettings().AlarmSettings().PollInterval;
}

QString TfmActiveAlarms::GetGridRegKey()
{
    return m_cache.KSPEnviron().GetACTALARMSGRIDREGKEY();
}

TAlarmType TfmActiveAlarms::GetAlarmType()
{
    // The leading :: picks the free function; without it the name would mean this member.
    return ::GetAlarmType(m_cache);
}
