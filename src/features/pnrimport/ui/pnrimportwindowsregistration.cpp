#include "features/pnrimport/ui/pnrimportwindowsregistration.h"

#include "client/tkscache.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/pnrimport/ui/pnrimportdialogs.h"
#include "features/pnrimport/ui/pnrimportrescardservices.h"
#include "features/pnrimport/ui/tfmprompterrormessageform.h"
#include "features/pnrimport/ui/tfmpnrvendorprofile.h"
#include "features/profiles/client/cachedprofileservices.h"
#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/desktopfeatures.h"
#include "ui/kspenviron.h"

namespace {

/// The PNR import questions of one login, asked with the login's cache.
class PnrImportWindowsOfLogin final : public DesktopLoginPart
{
public:
    PnrImportWindowsOfLogin() : m_services(*Cache()), m_dialogs(sources()), m_rescardImport(*Cache())
    {
        m_previous = PnrImportPickers::SetInstance(&m_dialogs);
        m_previousRescard = RescardPnrServices::SetInstance(&m_rescardImport);
    }
    ~PnrImportWindowsOfLogin() override
    {
        if (PnrImportPickers::Instance() == &m_dialogs)
            PnrImportPickers::SetInstance(m_previous);
        if (RescardPnrServices::Instance() == &m_rescardImport)
            RescardPnrServices::SetInstance(m_previousRescard);
    }

private:
    PnrVendorQuerySources sources()
    {
        // Read at each new vendor: the settings objects are the cache's of the moment.
        return MakeVendorQuerySources(
            [this] {
                TKSCache &cache = *Cache();
                ProfileFormContext context;
                context.connection = &cache.DMAppServerClient();
                context.login = &cache.MyLogin();
                context.globalSettings = &cache.GlobalSettings();
                context.environment = KSPEnviron();
                context.services = &m_services;
                return context;
            },
            [this] {
                TfmPNRVendorProfile::Lookups lookups;
                lookups.airlines = &Cache()->dmSelectProfileAirline();
                lookups.providers = ProgramSupplierProviders::Instance();
                if (!lookups.providers) {
                    if (!m_providers)
                        m_providers = CreateClientDM<TdmTidewireProvidersClient>(&Cache()->DMAppServerClient());
                    lookups.providers = m_providers.get();
                }
                return lookups;
            });
    }

    CachedProfileServices m_services;
    // Made at the first new vendor.
    std::unique_ptr<TdmTidewireProvidersClient> m_providers;
    PnrImportDialogs m_dialogs;
    PnrImportPickers *m_previous = nullptr;
    PnrImportRescardServices m_rescardImport;
    RescardPnrServices *m_previousRescard = nullptr;
};

} // namespace

void RegisterPnrImportWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("pnrimport");
    // The desk-app question of the PNR windows of other features (the PNR merge's send).
    feature.install = [](DesktopHost &) {
        static DeskAppPromptForm form;
        DeskAppPrompt::SetInstance(&form);
    };
    feature.uninstall = [] { DeskAppPrompt::SetInstance(nullptr); };
    feature.login = [](DesktopHost &) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<PnrImportWindowsOfLogin>();
    };
    DesktopFeatures::Register(std::move(feature));
}
