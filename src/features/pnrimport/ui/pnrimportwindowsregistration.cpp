/*
 * Plugs the PNR import questions into the main window as a desktop feature. The install step sets
 * one prompt form for the process, while the login step builds an object that puts its own pickers
 * in place and gives the earlier ones back when destroyed.
 */
#include "features/pnrimport/ui/pnrimportwindowsregistration.h"

#include "client/tkscache.h"
#include "features/pnrimport/ui/pnrimportdialogs.h"
#include "features/pnrimport/ui/pnrimportrescardservices.h"
#include "features/pnrimport/ui/tfmprompterrormessageform.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/desktopfeatures.h"

namespace {

/// The PNR import questions of one login, asked with the login's cache.
class PnrImportWindowsOfLogin final : public DesktopLoginPart
{
public:
    PnrImportWindowsOfLogin()
        : m_dialogs(MakeVendorQuerySources(&Cache()->DMAppServerClient(), &Cache()->MyLogin()))
        , m_rescardImport(*Cache())
    {
        // SetInstance hands back the instance it replaces, which the destructor needs to restore
        // it.
        m_previous = PnrImportPickers::SetInstance(&m_dialogs);
        m_previousRescard = RescardPnrServices::SetInstance(&m_rescardImport);
    }
    ~PnrImportWindowsOfLogin() override
    {
        // Restores only while this object's dialogs are still current, so a later replacement is
        // not overwritten.
        if (PnrImportPickers::Instance() == &m_dialogs)
            PnrImportPickers::SetInstance(m_previous);
        if (RescardPnrServices::Instance() == &m_rescardImport)
            RescardPnrServices::SetInstance(m_previousRescard);
    }

private:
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
        // Built at the first install and kept until the process ends, so the pointer stays valid.
        static DeskAppPromptForm form;
        DeskAppPrompt::SetInstance(&form);
    };
    feature.uninstall = [] { DeskAppPrompt::SetInstance(nullptr); };
    feature.login = [](DesktopHost &) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<PnrImportWindowsOfLogin>();
    };
    DesktopFeatures::Register(std::move(feature));
}
