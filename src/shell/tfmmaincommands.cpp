// The main window's command table: what each menu item runs, and the help addresses.

#include "shell/tfmmain.h"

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

// Where the installation keeps the documentation server's addresses.
const QString HelpKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Help");
const QString DocumentationServer = QStringLiteral("https://docs.kestrovane.com/");

QString machineSetting(const QString &name, const QString &fallback)
{
    try {
        const QString value = Registry::readString(HKEY_LOCAL_MACHINE, HelpKey, name).value_or(QString());
        return value.isEmpty() ? fallback : value;
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Help address setting ") + name + QStringLiteral(": ") + error.message());
        return fallback;
    }
}

} // namespace

QString TfmMain::HelpContentsPattern()
{
    return machineSetting(QStringLiteral("ContentsURL"), DocumentationServer + QStringLiteral("%1%2%3/index.html"));
}

QString TfmMain::ReleaseNotesPattern()
{
    return machineSetting(QStringLiteral("ReleaseNotesURL"),
                          DocumentationServer
                              + QStringLiteral("velorlibrary/documentation/releasenotes/%1%2%3/index.html"));
}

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
                if (open)
                    runModal([this, open] { open(this, *m_cache); });
            },
            [item] { return bool(MainWindowOpeners::OpenerFor(item)); });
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
    add("HelpEnableBetaUpdates", [this] { enableBetaUpdates(); });
    add("AutoUpdates", [this] { showAutoUpdates(); });
    MenuItem(QStringLiteral("HelpEnableBetaUpdates"))->setVisible(false);

    registerManagerCommands();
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
    bool show = false;
    if (ConnectionOpen() && m_cache->IsCreated(TKSCache::Item::MyLogin)) {
        const TLoginSecurity &login = m_cache->MyLogin();
        if (login.IsAdministratorLogin() || login.AuthorizationNo() == TLoginSecurity::AuthorizationManager) {
            try {
                TdmVelorSettingsClient &settings = m_cache->dmVelorSettings();
                settings.LoadVelorSettings();
                show = !settings.GetVelorSettingsValue(2070, QString()).isEmpty();
            } catch (const Exception &error) {
                DebugLog().Add(QStringLiteral("Main window: GDS profile PCC setting: ") + error.message());
            }
        }
    }
    MenuItem(QStringLiteral("miTeskarProfiles"))->setVisible(show);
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
    if (MainManagerWindow *manager = managerWindow())
        manager->RefreshImageList();
}

void TfmMain::openHelpAddress(const QString &pattern, bool padMinor)
{
    const FileVersionParts version = GetFileVersionParts(GetModuleFileNameNoPrefix());
    const QString minor = padMinor ? QStringLiteral("%1").arg(version.minor, 2, 10, QLatin1Char('0'))
                                   : QString::number(version.minor);
    const QUrl address(pattern.arg(QStringLiteral("KSW"), QString::number(version.major), minor));
    launchUrl(address);
}
