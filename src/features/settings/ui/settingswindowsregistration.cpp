/*
 * Connects the settings windows to the main menu and to the login's life cycle. Menu callbacks
 * gather their sources from the cache and mostly run a modal window on the stack. The branch
 * administration is the exception: it is modeless, lives on the heap and is tracked by a shared
 * pointer, so a second choice of the menu item finds it again. A login part fills the shared
 * Windows menu pointer when a login starts, and deletes the open administration when it ends.
 */
#include "features/settings/ui/settingswindowsregistration.h"

#include "client/profilepicklists.h"
#include "client/tkscache.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/settings/client/groupinventorylinks.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/ui/agencyswitchwindows.h"
#include "features/settings/ui/branchsettingswindows.h"
#include "features/settings/ui/profileswitchwindows.h"
#include "features/settings/ui/servicefeewindows.h"
#include "features/settings/ui/communicationdefaultswindows.h"
#include "features/settings/ui/tfmbranchadmin.h"
#include "features/settings/ui/tfmenvironment.h"
#include "features/settings/ui/tfmgroupsettings.h"
#include "features/settings/ui/tfmhostcode.h"
#include "features/settings/ui/tfmlumrcustpublist.h"
#include "features/settings/ui/tfmtraveltypes.h"
#include "features/settings/ui/tfmuserdeffields.h"
#include "features/settings/ui/userdefsources.h"
#include "platform/keyring.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

#include <QMenu>
#include <QPointer>

namespace {

// Opens a list window modally once its rows are loaded; what loading raises reaches the main window.
template<typename Window>
void showLoaded(Window &window)
{
    // Loading comes before exec(), so an exception from it leaves without the window ever being
    // shown.
    window.Load();
    window.exec();
}

// "Environment": the session's workstation settings, stored when the user leaves with OK.
void editWorkstationSettings(QWidget *parent, TKSCache &cache, bool syncCopy)
{
    EnvironmentSources sources;
    sources.environment = &cache.KSPEnviron();
    sources.edition = cache.GlobalSettings().DBCountryCode();
    // The lambda holds the cache by reference and may be called only while that cache lives, which
    // the modal dialog ensures.
    sources.alarmType = [&cache] { return GetAlarmType(cache); };
    sources.syncCopy = syncCopy;
    sources.keyringAvailable = Keyring::backend().available();
    TfmEnvironment dialog(std::move(sources), parent);
    // The settings are stored only after OK and never for a synchronised copy, even if the dialog
    // is accepted there.
    if (dialog.exec() == QDialog::Accepted && !syncCopy)
        dialog.SaveToReg();
}

// "Lumerra Customize Publications": the agency's imprints on the partner publications, saved as the window closes.
void editPartnerPublications(QWidget *parent, TKSCache &cache, bool syncCopy, int editionNo)
{
    LumrCustPubSources sources;
    sources.connection = &cache.DMAppServerClient();
    sources.branches = &cache.dmSelectBranch().opBranchCache();
    // Without a ProfilePickLists instance, agents stays at its default and the window opens all
    // the same.
    if (ProfilePickLists *profiles = ProfilePickLists::Instance())
        sources.agents = profiles->Agents();
    // The stored number is first turned into a private label ID, from which the captions are
    // taken.
    sources.editionCaption = PrivateLabelCaptions(GetPrivateLabelID(editionNo));
    sources.syncCopy = syncCopy;
    TfmLumrCustPubList window(std::move(sources), parent);
    showLoaded(window);
}

// The branch administration of the login, while it is open.
QPointer<TfmBranchAdmin> &openBranchAdmin()
{
    // A QPointer turns null by itself when the window is deleted, so this static never dangles. It
    // is returned by reference so that callers can also set it.
    static QPointer<TfmBranchAdmin> window;
    return window;
}

// The main window's Windows menu of the login.
QPointer<QMenu> &loginWindowsMenu()
{
    // Held here because the menu opener receives only a parent and a cache, not the desktop host
    // that owns access to the menu.
    static QPointer<QMenu> menu;
    return menu;
}

// "Branch": an open administration comes to the front, else a new one opens, modeless.
void showBranchAdmin(QWidget *parent, TKSCache &cache, bool syncCopy)
{
    // A reference, so the assignment below updates the shared pointer itself.
    QPointer<TfmBranchAdmin> &window = openBranchAdmin();
    // A window closed a moment ago waits to be freed: it is not brought back.
    if (window && window->isVisible()) {
        window->BringFormToFront();
        return;
    }
    BranchAdminSources sources = BranchAdminSources::FromCache(cache, syncCopy);
    // Null when no login part has set the menu, or when the menu has been destroyed.
    sources.windowsMenu = loginWindowsMenu();
    // Allocated on the heap because the window outlives this call. Replacing the pointer does not
    // delete a closed predecessor that is still waiting to be freed.
    window = new TfmBranchAdmin(std::move(sources), parent);
    window->ShowBranchAdmin();
}

// The Branch Settings windows of one login, opened by the branch administration.
class SettingsWindowsOfLogin final : public DesktopLoginPart
{
public:
    // The menu pointer and syncCopy are captured for later, while the cache is looked up inside
    // the lambda each time sources are wanted. Cache() is dereferenced unchecked, so the lambda
    // may run only while a cache exists.
    SettingsWindowsOfLogin(DesktopHost &host, std::function<bool(TKSCache &cache)> syncCopy)
        : m_branchWindows([menu = host.WindowsMenu(), syncCopy = std::move(syncCopy)] {
            TKSCache &cache = *Cache();
            BranchSettingsSources sources = BranchSettingsSources::FromCache(cache, syncCopy && syncCopy(cache));
            sources.windowsMenu = menu;
            return sources;
        })
    {
        m_branchWindows.Install();
        // Makes the menu available to showBranchAdmin, which has no access to the host.
        loginWindowsMenu() = host.WindowsMenu();
    }
    ~SettingsWindowsOfLogin() override
    {
        // Cleared first, so nothing can pick up the ending login's menu. The delete that follows
        // does nothing when no administration is open, and the QPointer is null afterwards. The
        // member m_branchWindows is destroyed only after this body has run.
        loginWindowsMenu() = nullptr;
        // The administration reads the login's cache: it goes with the login.
        delete openBranchAdmin().data();
    }

private:
    BranchSettingsWindows m_branchWindows;
};

} // namespace

void RegisterSettingsWindows(std::function<bool(TKSCache &cache)> syncCopy, std::function<int()> editionNo)
{
    // This editor is run directly with exec(); unlike the list windows below it does not go
    // through showLoaded.
    MainWindowOpeners::Register(QStringLiteral("UserDefinedFields1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmUserDefFields editor(UserDefSources::FromCache(cache, syncCopy && syncCopy(cache)), parent);
        editor.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("HostCodes1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmHostCode window(cache.dmHomeHost(), syncCopy && syncCopy(cache), parent);
        showLoaded(window);
    });
    MainWindowOpeners::Register(QStringLiteral("TravelTypes1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmTravelTypes window(cache.dmTravelType(), syncCopy && syncCopy(cache), parent);
        showLoaded(window);
    });
    MainWindowOpeners::Register(QStringLiteral("GroupList1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmGroupSettings::Sources sources;
        sources.groups = &cache.dmGroups();
        sources.groupTypeSettings = &cache.dmGroupTypeSettings();
        // The sources share ownership of this UserOptions object, so it lasts as long as anything
        // holding the sources needs it.
        sources.options = std::make_shared<UserOptions>(cache.KSPEnviron().Options());
        TDMAppServerClient *connection = &cache.dmGroups().DMAppServerClient();
        // Captures the connection pointer by value rather than the local sources, which are moved
        // into the window below.
        sources.inventoryGroupIds = [connection](const QString &group) {
            return GroupInventoryLinks::GroupIDs(connection, group);
        };
        sources.syncCopy = syncCopy && syncCopy(cache);
        TfmGroupSettings window(std::move(sources), parent);
        showLoaded(window);
    });
    // The window opened here is still on screen when the callback returns, unlike those of the
    // other callbacks in this function.
    MainWindowOpeners::Register(QStringLiteral("Branch1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        showBranchAdmin(parent, cache, syncCopy && syncCopy(cache));
    });
    MainWindowOpeners::Register(QStringLiteral("LumerraCustomizePublications1"),
                                [syncCopy, editionNo](QWidget *parent, TKSCache &cache) {
                                    // Both functions are asked at opening and may be empty: the
                                    // window then counts as editable and the edition number is 0.
                                    editPartnerPublications(parent, cache, syncCopy && syncCopy(cache),
                                                            editionNo ? editionNo() : 0);
                                });
    MainWindowOpeners::Register(QStringLiteral("Environment1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        editWorkstationSettings(parent, cache, syncCopy && syncCopy(cache));
    });
    // These helpers register further menu items, each keeping its own copy of the functions, so
    // syncCopy must not be moved away before the last use below.
    RegisterProfileSwitchWindows(syncCopy);
    RegisterServiceFeeWindows(syncCopy, editionNo);
    RegisterAgencySwitchWindows(syncCopy);
    RegisterCommunicationDefaultsWindows(syncCopy);
    DesktopFeature feature;
    feature.name = QStringLiteral("settings");
    // Run with a host for a login, it returns a part owned by the caller, and destroying that part
    // does the clean-up. The explicit return type is needed because make_unique yields a pointer
    // to the derived class.
    feature.login = [syncCopy](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<SettingsWindowsOfLogin>(host, syncCopy);
    };
    DesktopFeatures::Register(std::move(feature));
}
