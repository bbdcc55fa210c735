/*
 * Plugs the profile windows into the desktop as one feature with three callbacks. Install
 * registers the tabs, editors, prompts and File > New items for the whole program, and uninstall
 * takes registrations back. Login builds an object that publishes the profile openers, the web
 * page command and the manager's Profiles tab for as long as that object lives. Most callbacks
 * call Cache() when they run instead of keeping a cache from registration time, and they hold the
 * desktop host by reference, so the host must outlive them.
 */
#include "features/profiles/ui/profileswindowsregistration.h"

#include "features/profiles/client/cachedprofileservices.h"
#include "features/profiles/client/profilemanagerdatetexts.h"
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"
#include "features/profiles/ui/agentlogofile.h"
#include "features/profiles/ui/profilecolorwindows.h"
#include "features/profiles/ui/historytabsregistration.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/ui/newvendorprofileeditorwindow.h"
#include "features/profiles/ui/profiletabsregistration.h"
#include "features/profiles/ui/quickentrynewprofileopener.h"
#include "features/profiles/ui/remarkstabsregistration.h"
#include "features/profiles/ui/tfmattachmententry.h"
#include "features/profiles/ui/tfmconfirmationmsg.h"
#include "features/profiles/ui/tfmgroupitem.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmprofqueryl2.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/tfmtravelersearch.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrprofilemanager.h"
#include "features/profiles/ui/profilexmlfileexporter.h"
#include "features/profiles/ui/travelerwindowsregistration.h"
#include "features/query/client/bufferobjs.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/activemanagerwindow.h"
#include "ui/desktopfeatures.h"
#include "ui/kspenviron.h"
#include "ui/mainwindowopeners.h"
#include "ui/messagepresenter.h"

#include <QPointer>

#include <tuple>

namespace {

// Whether each profile's interface ID must be unique: agency setting 44.
bool uniqueInterfaceIDRequired(TKSCache &cache)
{
    return cache.dmVelorSettings().UniqueInterfaceIDRequired();
}

// The File > New items of each profile type: the type's letter and the manager's number for it.
const std::tuple<const char *, const char *, int> NewProfileItems[] = {
    {"IndividualProfile1", "I", 1}, {"CommercialProfile1", "C", 2}, {"VendorProfile1", "V", 3},
    {"AgentProfile1", "A", 5},      {"OtherProfile1", "O", 6},
};

// Opens an empty quick entry form for one profile type letter, such as "V". The context is filled
// from the cache passed in; its services and its interface ID check stay at their defaults here,
// unlike in the login's own contexts. Exceptions end in a message over the parent and do not reach
// the menu.
void openQuickEntry(DesktopHost &host, TKSCache &cache, const QString &profType, QWidget *parent)
{
    ProfileFormContext context;
    context.connection = &cache.DMAppServerClient();
    context.login = &cache.MyLogin();
    context.globalSettings = &cache.GlobalSettings();
    context.environment = &cache.KSPEnviron();
    // A QPointer turns null when the form is destroyed, so the error path below cannot delete a
    // form that has already gone.
    QPointer<TfmProfQuickEntryDSP> form;
    try {
        form = TfmBaseProfile::NewProfile<TfmProfQuickEntryDSP>(context, profType, QuickEntrySources::fromCache(cache),
                                                                host.MdiArea(), host.WindowsMenu());
        // No form means there is nothing to show, and the command ends without a message.
        if (!form)
            return;
        form->InitializeNewRecord();
        // Asked only after the record is initialized and before anything is shown, so a form
        // closed for lack of rights never appears on screen.
        if (form->ClosedForRights())
            return;
        // Must follow InitializeNewRecord: the values filled in there are not to count as the
        // user's edits.
        form->SetRecordChanged(false);
        form->show();
        form->SetInitialFocus();
    } catch (const std::exception &error) {
        // When NewProfile itself threw, the pointer is still null and the delete does nothing;
        // otherwise the half-prepared form goes before the message appears.
        delete form.data();
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
}

/// File > New: the open manager window adds the profile itself; without one the type's quick entry opens.
void registerNewProfileItems(DesktopHost &host)
{
    // With VendorProfile1, an open manager window gets kind 3, while the quick entry gets the
    // letter "V". The letter and number are copied into each closure, because C++17 does not let a
    // lambda capture structured bindings by name.
    for (const auto &[item, letter, kind] : NewProfileItems)
        MainWindowOpeners::Register(QString::fromLatin1(item), [&host, type = QString::fromLatin1(letter),
                                                               profileKind = kind](QWidget *parent, TKSCache &cache) {
            // Looked up at each click, so the same menu item follows the manager window as it
            // opens and closes.
            if (ActiveManagerWindow *manager = ActiveManagerWindow::Instance())
                manager->AddManagerRecord(ActiveManagerWindow::Kind::Profile, profileKind);
            else
                openQuickEntry(host, cache, type, parent);
        });
}

void unregisterNewProfileItems()
{
    // An empty opener under the same name takes the place of the closure that holds the host
    // reference.
    for (const auto &[item, letter, kind] : NewProfileItems)
        MainWindowOpeners::Register(QString::fromLatin1(item), {});
}

// Lives as long as one login: the constructor publishes pointers to its members and closures over
// this object, so it must stay at one address until its destructor has withdrawn them.
class ProfileWindowsOfLogin final : public DesktopLoginPart
{
public:
    // The two vendor callbacks are only handed over here. They capture this object and read its
    // members when called, which is why the members they use are declared before m_newVendors.
    explicit ProfileWindowsOfLogin(DesktopHost &host)
        : m_services(*Cache())
        , m_newProfiles(host.MdiArea(), host.WindowsMenu())
        , m_newVendors(vendorContext(), [this] { return vendorLookups(); })
    {
        // Read at each opening: the settings objects are the cache's of the moment.
        auto makeContext = [this] {
            TKSCache &cache = *Cache();
            ProfileFormContext context;
            context.connection = &cache.DMAppServerClient();
            context.login = &cache.MyLogin();
            context.globalSettings = &cache.GlobalSettings();
            context.environment = KSPEnviron();
            context.services = &m_services;
            // Kept as a function so that the setting is read when a form asks for it, not when the
            // context is made.
            context.uniqueInterfaceIDRequired = [&cache] { return uniqueInterfaceIDRequired(cache); };
            return context;
        };
        // Made in the body because it needs makeContext; m_opener is null until this point.
        m_opener = std::make_unique<ProfileWindowOpener>(makeContext, host.MdiArea(), host.WindowsMenu(),
                                                         [&host](qint64 profileNo) {
                                                             host.PostBringProfileToFront(profileNo);
                                                         });
        ProfileOpener::SetInstance(m_opener.get());
        NewProfileOpener::SetInstance(&m_newProfiles);
        NewVendorProfileEditor::SetInstance(&m_newVendors);
        ProfileCommandOpeners::instance().webPage = [&host](QWidget *, const QString &url) { host.OpenWebPage(url); };
        registerManagerTab(host, makeContext);
    }
    ~ProfileWindowsOfLogin() override
    {
        // The tab's factory captures this object and the address of m_services, so it is withdrawn
        // before the members are destroyed.
        TfrProfileManager::RegisterTab({});
        // Cleared only while the published instance is still this object's own, so an opener
        // installed later by someone else stays in place.
        if (NewProfileOpener::Instance() == &m_newProfiles)
            NewProfileOpener::SetInstance(nullptr);
        if (NewVendorProfileEditor::Instance() == &m_newVendors)
            NewVendorProfileEditor::SetInstance(nullptr);
        ProfileCommandOpeners::instance().webPage = nullptr;
    }

private:
    /// The context of a new vendor made from a booking: a duplicate of its interface ID is only asked about.
    std::function<ProfileFormContext()> vendorContext()
    {
        // Leaves uniqueInterfaceIDRequired unset, which is the difference from the context built
        // in the constructor.
        return [this] {
            TKSCache &cache = *Cache();
            ProfileFormContext context;
            context.connection = &cache.DMAppServerClient();
            context.login = &cache.MyLogin();
            context.globalSettings = &cache.GlobalSettings();
            context.environment = KSPEnviron();
            context.services = &m_services;
            return context;
        };
    }

    /// The airline codes and the program's supplier providers (the login's own list while none is installed).
    TfmPNRVendorProfile::Lookups vendorLookups()
    {
        TfmPNRVendorProfile::Lookups lookups;
        lookups.airlines = &Cache()->dmSelectProfileAirline();
        lookups.providers = ProgramSupplierProviders::Instance();
        if (!lookups.providers) {
            // Created once and then reused for later vendors. The lookups carry a plain pointer,
            // so m_providers keeps ownership.
            if (!m_providers)
                m_providers = CreateClientDM<TdmTidewireProvidersClient>(&Cache()->DMAppServerClient());
            lookups.providers = m_providers.get();
        }
        return lookups;
    }

    /// The manager window's Profiles tab, opening its profiles in the main window's work area.
    void registerManagerTab(DesktopHost &host, std::function<ProfileFormContext()> makeContext)
    {
        // The factory keeps its own copy of makeContext, since the constructor's local is gone by
        // the time a tab is built. Sources are collected afresh on each call, from the cache
        // passed in.
        TfrProfileManager::RegisterTab([this, &host, makeContext](TKSCache &cache) {
            ProfileManagerSources sources = ProfileManagerSources::fromCache(cache);
            sources.profileServices = &m_services;
            sources.mdiArea = host.MdiArea();
            sources.windowsMenu = host.WindowsMenu();
            sources.anonymizer = ProfileManagerSources::ServerAnonymizer(&cache.DMAppServerClient());
            sources.profileFormContext = makeContext;
            // Evaluated whenever the tab asks, so it follows the current state of the Export1
            // command.
            sources.exportCommandEnabled = [&host] { return host.CommandEnabled(QStringLiteral("Export1")); };
            return TfrProfileManager::Tab(sources);
        });
    }

    // The opener's windows use the services: the opener goes first.
    CachedProfileServices m_services;
    std::unique_ptr<ProfileWindowOpener> m_opener;
    QuickEntryNewProfileOpener m_newProfiles;
    // Made at the first new vendor that finds no program provider list.
    std::unique_ptr<TdmTidewireProvidersClient> m_providers;
    // Declared last and therefore destroyed first, while the services and the provider list that
    // its callbacks point to still exist.
    NewVendorProfileEditorWindow m_newVendors;
};

} // namespace

// Only describes the feature and hands it to DesktopFeatures; the registrations happen when the
// callbacks are run.
void RegisterProfilesWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("profiles");
    // Dereferences Cache() at once, so the cache must exist before install runs.
    feature.install = [](DesktopHost &host) {
        TKSCache &cache = *Cache();
        RegisterMarketingAndHistoryTabs(cache);
        RegisterProfileTabs();
        RegisterRemarksTabs(cache);
        RegisterProfileXmlExport();
        RegisterCommunicationsTab(cache);
        RegisterTravelerEditor(cache, [&host] { return host.CommandEnabled(QStringLiteral("Export1")); });
        RegisterTravelerSearch(cache);
        RegisterFilterProfileLookup(cache);
        RegisterProfileManagerDateTexts();
        RegisterAttachmentEntryEditor();
        RegisterGroupEntryPrompt();
        RegisterConfirmationPrompt();
        RegisterTravelerWindows();
        RegisterAgentLogoFiles();
        RegisterProfileFilterForms();
        // The General Info tab of the profile searches and the Profile tab of the res card and activity searches.
        RegisterProfileGeneralInfoFilterTab();
        registerNewProfileItems(host);
        RegisterProfileColorWindows();
    };
    // Gets no host, so it can work only through the global registries.
    feature.uninstall = [] {
        unregisterNewProfileItems();
        UnregisterProfileColorWindows();
        UnregisterProfileFilterForms();
        UnregisterProfileGeneralInfoFilterTab();
        UnregisterAgentLogoFiles();
        UnregisterTravelerWindows();
        UnregisterConfirmationPrompt();
        UnregisterGroupEntryPrompt();
        UnregisterAttachmentEntryEditor();
        UnregisterTravelerSearch();
        // An empty function removes the name lookup.
        TProfileNoObj::SetNameLookup({});
    };
    // Ownership passes to the caller: destroying the returned part is what withdraws the login's
    // openers and tab.
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<ProfileWindowsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
