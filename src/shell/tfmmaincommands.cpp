// The main window's command table: what each menu item runs, and the help addresses.

#include "shell/tfmmain.h"

#include "shell/mainwindowlogin.h"
#include "shell/mainhelp.h"
#include "shell/mainmenurights.h"

#include "client/tdmappserverclient.h"
#include "data/debuglog.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "platform/programinfo.h"
#include "platform/registry.h"
#include "shell/mainmenutree.h"
#include "ui/kspenviron.h"
#include "ui/mainmanagerwindow.h"
#include "ui/mainwindowopeners.h"
#include "ui/messagepresenter.h"

#include <QAction>
#include <QCoreApplication>
#include <QUrl>


namespace {

QString trc(const char *text)
{
    return QCoreApplication::translate("TfmMain", text);
}

} // namespace

void TfmMain::RegisterCommand(const QString &item, MainCommandTable::Action action,
                              MainCommandTable::Available available)
{
    m_commands.Register(item, std::move(action), std::move(available));
    if (QAction *menuItem = MenuItem(item); menuItem && !m_loggedIn)
        menuItem->setEnabled(m_commands.Has(item));
}

void TfmMain::registerCommands()
{
    auto add = [this](const char *item, MainCommandTable::Action action) {
        m_commands.Register(QString::fromLatin1(item), std::move(action));
    };
    // A new login ends the session that is open: its windows are asked first, and a Cancel keeps it.
    add("Login1", [this] {
        if (!m_loggedIn || CloseRecordWindows())
            RunLoginLoop();
    });
    add("LogOut1", [this] {
        if (CloseRecordWindows())
            LogOut();
    });
    add("Exit1", [this] { close(); });
    add("Alarms1", [this] { ShowAlarms(); });

    // Workstation defaults.
    add("BigButtons1", [this] { setBigButtons(true); });
    add("SmallButtons1", [this] { setBigButtons(false); });
    for (const char *item : {"BigButtons1", "SmallButtons1"})
        MenuItem(QString::fromLatin1(item))->setCheckable(true);

    // The windows the features registered for their menu items.
    for (const QString &item : MainWindowOpeners::Items()) {
        m_commands.Register(
            item,
            [this, item] {
                const MainWindowOpeners::Opener open = MainWindowOpeners::OpenerFor(item);
                if (!open)
                    return;
                const WorkstationLook before = workstationLook();
                runModal([this, open] { open(this, *m_cache); });
                followWorkstationSettings(before);
            },
            [this, item] {
                if (!MainWindowOpeners::OpenerFor(item))
                    return false;
                const MainWindowOpeners::Availability available = MainWindowOpeners::AvailabilityFor(item);
                return !available || !m_loggedIn || !m_cache || available(*m_cache);
            });
    }

    // Help.
    add("Contents1", [this] { openHelpAddress(HelpContentsPattern(), false); });
    add("ReleaseNotes1", [this] { openHelpAddress(ReleaseNotesPattern(), true); });
    add("Version1", [this] {
        showAbout();
        applyTeskarPccRule();
    });
    add("HelpCheckForUpdates", [this] {
        if (UpdateCheck(true) == 0)
            MessagePresenter::instance().showInformation(this, trc("There are currently no updates available."));
    });
    add("HelpEnableBetaUpdates", [this] {
        MainUpdates::EnableBetaUpdates(this, MenuItem(QStringLiteral("HelpEnableBetaUpdates")));
    });
    add("AutoUpdates", [this] { MainUpdates::ShowAutoUpdates(this, *m_cache); });
    MenuItem(QStringLiteral("HelpEnableBetaUpdates"))->setVisible(false);

    MainManagerCommands::Host host{this, m_commands, [this](const QString &name) { return MenuItem(name); },
                                   [this](const std::function<void()> &open) { runModal(open); },
                                   [this] { return m_cache.get(); },
                                   [this] { return m_loggedIn && m_cache && m_cache->IsCreated(TKSCache::Item::MyLogin); },
                                   [this] { ProcessMyLogin(); }};
    m_managerCommands = std::make_unique<MainManagerCommands>(std::move(host));
    m_managerCommands->Register(MenuItem(QStringLiteral("New1"))->menu());
}

void TfmMain::applyCommandAvailability()
{
    // A command whose screen is not part of this version stays disabled with no action.
    for (QAction *item : std::as_const(m_menuItems)) {
        if (!item->menu() && !item->isSeparator() && !m_commands.Has(item->objectName()))
            item->setEnabled(false);
    }
}

void TfmMain::runModal(const std::function<void()> &open)
{
    try {
        open();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmMain::applyTeskarPccRule()
{
    MenuItem(QStringLiteral("miTeskarProfiles"))->setVisible(ConnectionOpen() && TeskarPccItemShown(*m_cache));
}

void TfmMain::setBigButtons(bool big)
{
    TKSEnvironment *environment = KSPEnviron();
    if (!environment)
        return;
    environment->UseBigToolBtns = big;
    try {
        environment->WorkstationSaveToReg();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
    MenuItem(QStringLiteral("BigButtons1"))->setChecked(big);
    MenuItem(QStringLiteral("SmallButtons1"))->setChecked(!big);
    if (MainManagerWindow *manager = m_login->managerWindow())
        manager->RefreshImageList();
}

TfmMain::WorkstationLook TfmMain::workstationLook() const
{
    WorkstationLook look;
    if (const TKSEnvironment *environment = KSPEnviron()) {
        look.bigButtons = environment->UseBigToolBtns;
        look.alarmMechanism = environment->ReminderAlarmMechanism;
        look.pollMinutes = environment->ReminderAlarmPollMin;
    }
    // Only read once the login made them: looking must not create the agency settings.
    if (m_loggedIn && m_cache && m_cache->IsCreated(TKSCache::Item::GlobalSettings)) {
        const TAlarmSettings agency = m_cache->GlobalSettings().AlarmSettings();
        look.agencyAlarmMechanism = int(agency.Mechanism);
        look.agencyPollMinutes = agency.PollInterval;
    }
    return look;
}

void TfmMain::followWorkstationSettings(const WorkstationLook &before)
{
    const WorkstationLook now = workstationLook();
    if (now == before)
        return;
    if (now.bigButtons != before.bigButtons) {
        MenuItem(QStringLiteral("BigButtons1"))->setChecked(now.bigButtons);
        MenuItem(QStringLiteral("SmallButtons1"))->setChecked(!now.bigButtons);
        if (MainManagerWindow *manager = m_login->managerWindow())
            manager->RefreshImageList();
    }
    UpdateStatusBar();
    if (now.alarmMechanism != before.alarmMechanism || now.pollMinutes != before.pollMinutes
        || now.agencyAlarmMechanism != before.agencyAlarmMechanism || now.agencyPollMinutes != before.agencyPollMinutes) {
        for (const std::unique_ptr<DesktopLoginPart> &part : m_loginParts)
            part->AlarmSettingsChanged();
    }
}

void TfmMain::openHelpAddress(const QString &pattern, bool padMinor)
{
    launchUrl(MainHelp::Address(pattern, padMinor));
}
