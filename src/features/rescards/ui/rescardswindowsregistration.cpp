#include "features/rescards/ui/rescardswindowsregistration.h"

#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/ui/rescardwindows.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/ui/tfmrescardpassengers.h"
#include "features/settings/client/tkscache.h"
#include "ui/desktopfeatures.h"
#include "util/lookupstring.h"

namespace {

class RescardWindowsOfLogin final : public DesktopLoginPart
{
public:
    explicit RescardWindowsOfLogin(DesktopHost &host)
        : m_windows([] { return RescardFormContext::FromCache(*Cache()); }, host.MdiArea(), host.WindowsMenu())
    {
        m_windows.Install();
    }

private:
    RescardWindows m_windows;
};

} // namespace

void RegisterRescardsWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("rescards");
    feature.install = [](DesktopHost &) {
        TfmResCardPassengers::Install();
        // The res card captions ("Air Reservation", ...) in the language of the translation manager.
        ResCardFuncs::SetTextLookup(&LookupString);
    };
    feature.uninstall = [] { TfmResCardPassengers::Uninstall(); };
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<RescardWindowsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
