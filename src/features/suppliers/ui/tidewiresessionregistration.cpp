/*
 * Registers one desktop feature whose install step ties the session windows to the running program
 * and whose uninstall step undoes this. Install puts long-lived static objects and a provider
 * function into the single-instance slots of other classes, then registers the supplier provider
 * windows. The provider function is not run here: it builds its record from the program cache when
 * sources are asked for. Most of the lambdas in that record go back to the cache at their own
 * call, so they see its state at that moment.
 */
#include "features/suppliers/ui/tidewiresessionregistration.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tidewirelaunch.h"
#include "client/tkscache.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/changelogwriter.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "features/suppliers/ui/groupinventorysessionwindows.h"
#include "features/suppliers/ui/supplierproviderwindows.h"
#include "features/suppliers/ui/tidewiredialogs.h"
#include "features/suppliers/ui/tidewiresessionsources.h"
#include "features/suppliers/ui/tidewirewizardlauncher.h"
#include "ui/desktopfeatures.h"
#include "util/filefuncs.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/registryfuncs.h"

#include <QtGlobal>

namespace {

/// The wait limit in seconds, a per-user value beside the window's place; 60 when none is set.
int waitLimitMs(TKSEnvironment &environment)
{
    const int seconds = RegReadTextNumber(HKEY_CURRENT_USER, environment.GetTIDEWIREFORMREGKEY(),
                                          QStringLiteral("WAITSECONDS"), 60);
    // Keeps the limit between one second and one hour before it becomes milliseconds: a stored 0
    // gives 1000, and 7200 gives 3600000, which still fits an int.
    return qBound(1, seconds, 3600) * 1000;
}

TidewireSessionSources programSources()
{
    // Without a cache the record stays at its defaults, with unset functions and a null
    // environment, so a caller has to test these before use.
    if (!Cache())
        return {};
    // The lambdas below capture this reference, so a sources record must not be used after the
    // cache is gone.
    TKSCache &cache = *Cache();
    TidewireSessionSources sources;
    sources.genericProviders = [&cache](qint64 category) {
        return cache.dmTWProvider().GetTidewireProviders(true, category, true);
    };
    sources.providerSetting = [&cache](TWProviderRec &LP) { cache.dmTWProvider().GetTidewireProviderSetting(LP); };
    sources.loginDefaults = [&cache](TidewireUserRec &login, qint64 providerNo) {
        cache.dmUserTidewire().GetTidewireLoginDefaults(login, cache.MyLogin().UserProfileNo(), providerNo);
    };
    sources.logView = [&cache](qint64 recNo, const QString &table, const QString &field, const QString &shown) {
        TDMAppServerClient &connection = cache.DMAppServerClient();
        auto log = CreateClientDM<TdmChangeLogClient>(&connection);
        log->SetEntryWriter(AppMethodsChangeLogWriter(connection));
        log->LogView(recNo, table, field, shown);
    };
    // Read once, while loginDefaults asks for the user at each call; a record kept across a change
    // of login would still hold the earlier right.
    sources.mayViewFullCards = !cache.MyLogin().MaskCreditCardNos();
    sources.environment = &cache.KSPEnviron();
    sources.documentsFolder = GetProductDocumentsFolder();
    sources.waitLimitMs = waitLimitMs(cache.KSPEnviron());
    return sources;
}

/// Offers the pull list's "Pull From Inventory and Launch Tide Wire" for vendors with a provider.
class ProgramTidewireLaunch final : public TidewireLaunch
{
public:
    explicit ProgramTidewireLaunch(SupplierConnectionLauncher &launcher)
        : m_launcher(launcher)
    {
    }

    bool VendorHasProviders(qint64 vendorNo) override
    {
        LookupList providers;
        m_launcher.GetVendorProviders(vendorNo, providers);
        return !providers.isEmpty();
    }

private:
    SupplierConnectionLauncher &m_launcher;
};

} // namespace

void RegisterTidewireSessionWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("tidewiresession");
    feature.install = [](DesktopHost &) {
        // Static, because the slots hold plain pointers: the objects outlive this lambda, and a
        // second install reuses them.
        static ProgramSecureSiteQuestion question;
        SecureSiteQuestion::SetInstance(&question);
        TidewireSessionSources::SetProvider(programSources);
        static TidewireWizardLauncher launcher;
        SupplierConnectionLauncher::SetInstance(&launcher);
        // Holds a reference to launcher, so launcher has to be constructed first.
        static ProgramTidewireLaunch launch(launcher);
        TidewireLaunch::SetInstance(&launch);
        static GroupInventorySessionWindows groupInventorySessions;
        GroupInventorySessionOpener::SetInstance(&groupInventorySessions);
        RegisterSupplierProviderWindows();
    };
    feature.uninstall = [] {
        // Empties the slots that install filled; the static objects themselves live on until the
        // program ends.
        SecureSiteQuestion::SetInstance(nullptr);
        TidewireSessionSources::SetProvider({});
        SupplierConnectionLauncher::SetInstance(nullptr);
        TidewireLaunch::SetInstance(nullptr);
        GroupInventorySessionOpener::SetInstance(nullptr);
        UnregisterSupplierProviderWindows();
    };
    DesktopFeatures::Register(std::move(feature));
}
