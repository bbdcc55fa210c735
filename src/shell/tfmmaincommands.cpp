// The main window's command table: what each menu item runs, and the help addresses.

#include "shell/tfmmain.h"

#include "client/tdmappserverclient.h"
#include "data/debuglog.h"
#include "features/profiles/client/tdmpurgeclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/query/ui/tfmfiledlg.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/ui/loginsecuritywindows.h"
#include "features/security/ui/tfmccencryptkey.h"
#include "features/security/ui/tfmgroupadmin.h"
#include "features/security/ui/tfmpurgeccnumber.h"
#include "features/security/ui/tfmpurgeccsecuritycode.h"
#include "features/security/ui/tfmpurgecreditcards.h"
#include "features/security/ui/tfmsecuritylevel.h"
#include "features/security/ui/tfmuseradmin.h"
#include "features/security/ui/tfmusersettings.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/tkscache.h"
#include "platform/exception.h"
#include "platform/programinfo.h"
#include "platform/registry.h"
#include "shell/mainmenutree.h"
#include "ui/activemanagerwindow.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"

#include <QAction>
#include <QTableView>
#include <QCoreApplication>
#include <QUrl>

#include <tuple>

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
    add("Login1", [this] { RunLoginLoop(); });
    add("LogOut1", [this] { LogOut(); });
    add("Exit1", [this] { close(); });

    // Until the profile manager offers them, File > New opens the quick entry of each type.
    // Once the manager window is there, it adds the profile itself.
    for (const auto &[item, letter, kind] :
         {std::tuple{"IndividualProfile1", "I", 1}, std::tuple{"CommercialProfile1", "C", 2},
          std::tuple{"VendorProfile1", "V", 3}, std::tuple{"AgentProfile1", "A", 5}, std::tuple{"OtherProfile1", "O", 6}})
        add(item, [this, type = QString::fromLatin1(letter), profileKind = kind] {
            if (ActiveManagerWindow *manager = ActiveManagerWindow::Instance())
                runModal([manager, profileKind] {
                    manager->AddManagerRecord(ActiveManagerWindow::Kind::Profile, profileKind);
                });
            else
                openQuickEntry(type);
        });

    // Workstation defaults.
    add("BigButtons1", [this] { setBigButtons(true); });
    add("SmallButtons1", [this] { setBigButtons(false); });
    for (const char *item : {"BigButtons1", "SmallButtons1"})
        MenuItem(QString::fromLatin1(item))->setCheckable(true);

    // Utilities: rights and card data.
    add("UserGroupList1", [this] {
        runModal([this] {
            TfmGroupAdmin form(m_factory->dmDBConnection(), MainMenuTree(), SecurityFormSources::FromCache(*m_cache),
                               m_cache->MyLogin(), this);
            form.exec();
        });
    });
    auto syncCopy = [this] {
        TDMLocalAppMethods *methods = m_factory->dmLocalAppMethods();
        return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
    };
    add("CreditCardEncryptionKey1", [this] {
        runModal([this] {
            TDMAppServerClient *connection = m_factory->dmDBConnection();
            TfmCCEncryptKey form(*m_factory->dmLocalAppMethods(), m_cache->MyLogin().IsAdministratorLogin(),
                                 !connection->LocalConnection(), this);
            form.exec();
        });
    });
    add("PurgeCCNumber1", [this] {
        runModal([this] {
            auto purge = CreateClientDM<TdmPurgeClient>(m_factory->dmDBConnection());
            TfmPurgeCCNumber form(*purge, m_cache->dmVelorSettings().HasVQZ(), this);
            form.exec();
        });
    });
    add("PurgeCreditCards1", [this, syncCopy] {
        runModal([this, syncCopy] {
            auto purge = CreateClientDM<TdmPurgeClient>(m_factory->dmDBConnection());
            TfmPurgeCreditCards form(*purge, syncCopy(), this);
            form.exec();
        });
    });
    add("CreditCardSettings1", [this, syncCopy] {
        runModal([this, syncCopy] {
            auto purge = CreateClientDM<TdmPurgeClient>(m_factory->dmDBConnection());
            TfmPurgeCCSecurityCode form(*purge, m_cache->dmVelorSettings(),
                                        m_cache->GlobalSettings().EnableCCSecurityCode(), syncCopy(), this);
            form.exec();
        });
    });

    // Logins: the user list and one's own login.
    MainWindowOpeners::Register(QStringLiteral("UserList1"), [](QWidget *parent, TKSCache &cache) {
        // Other windows read the logins from the cache: the list is read again once it has changed.
        const auto refreshCachedLogins = [&cache] { cache.dmSelectUserProfile().GetMainQueryDataset().close(); };
        TfmUserAdmin form(MainMenuTree(), UserSettingsSources::FromCache(cache), parent);
        form.SetUserListChanged(refreshCachedLogins);
        form.exec();
        refreshCachedLogins();
    });
    MainWindowOpeners::Register(QStringLiteral("MyLogin1"), [](QWidget *parent, TKSCache &cache) {
        TfmUserSettings form(MainMenuTree(), UserSettingsSources::FromCache(cache), parent);
        form.PrepareMyLogin();
        form.exec();
    });
    // Logins: the agency's password policy, failed login attempts and the attached users.
    MainWindowOpeners::Register(QStringLiteral("LoginSecuritySettings1"),
                                [syncCopy](QWidget *parent, TKSCache &cache) {
                                    TfmLoginSecuritySettings form(cache.dmVelorSettings(), syncCopy(), parent);
                                    form.exec();
                                });
    MainWindowOpeners::Register(QStringLiteral("LoginAuditReport1"), [this](QWidget *parent, TKSCache &) {
        TLoginExceptionHistoryForm form(m_factory->dmDBConnection(), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("WhoIsLoggedIn1"), [this](QWidget *parent, TKSCache &) {
        TfmWhoIsLoggedIn form([this] { return m_factory->dmLocalAppMethods()->GetWhoIsLoggedIn(); }, parent);
        form.exec();
    });

    // Merge to File: the active manager's rows into a delimited text file.
    ManagerWindowOpeners::Register(QStringLiteral("File2"), [this](QWidget *parent, ActiveManagerWindow &manager) {
        TfmFileDlg dialog(parent);
        auto *frame = qobject_cast<TfrQueryManager *>(manager.Frame());
        dialog.SetCurrentGrid(qobject_cast<QTableView *>(manager.Grid()));
        dialog.SetCurrentManager(manager.ActiveName());
        dialog.SetQueryManagerFrame(frame);
        dialog.SetMergeToReQuery(manager.IsMergeToRequery());
        dialog.SetProfileNameOf([this](qint64 profileNo) { return m_cache->dmSelectProfile().GetProfileName(profileNo); });
        if (frame)
            QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, frame, &TfrQueryManager::ReQuery);
        return dialog.exec() == QDialog::Accepted;
    });

    // Current Query Results of each manager: its own grid, whichever manager is in front.
    const std::pair<const char *, TManager> currentQueries[] = {{"CurrentQueryResults1", TManager::mProfile},
                                                                {"CurrentQueryResults2", TManager::mActivity},
                                                                {"CurrentQueryResults3", TManager::mResCard},
                                                                {"CurrentQueryResults5", TManager::mInventory}};
    for (const auto &[item, reported] : currentQueries) {
        ManagerWindowOpeners::Register(QLatin1String(item), [reported](QWidget *, ActiveManagerWindow &manager) {
            if (auto *window = dynamic_cast<TfmManager *>(&manager))
                window->ProcessCurrentQuery(reported);
            return true;
        });
    }

    // The login windows of the security screens, once they have registered.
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
    if (m_managerWindow)
        m_managerWindow->RefreshImageList();
}

void TfmMain::openHelpAddress(const QString &pattern, bool padMinor)
{
    const FileVersionParts version = GetFileVersionParts(GetModuleFileNameNoPrefix());
    const QString minor = padMinor ? QStringLiteral("%1").arg(version.minor, 2, 10, QLatin1Char('0'))
                                   : QString::number(version.minor);
    const QUrl address(pattern.arg(QStringLiteral("KSW"), QString::number(version.major), minor));
    launchUrl(address);
}
