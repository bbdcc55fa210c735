/*
 * Describes the res card windows to the desktop as one feature made of four callbacks and
 * registers it. Install sets up the process-wide hooks, login builds the part that holds the res
 * card windows for that login, and loggedIn offers to mark departed res cards. The same offer is
 * reachable through DepartedRescardCheck, so both ways share offerDepartedUpdate.
 */
#include "features/rescards/ui/rescardswindowsregistration.h"

#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/rescardwindows.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/ui/tfmrescardpassengers.h"
#include "features/rescards/ui/tfrl3proffilterrescard.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "client/tkscache.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/departedrescardcheck.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"
#include "ui/desktopfeatures.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QCoreApplication>
#include <QMdiArea>

namespace {

// Made anew for each login by the feature's login callback; it owns the RescardWindows object for
// as long as the part lives.
class RescardWindowsOfLogin final : public DesktopLoginPart
{
public:
    explicit RescardWindowsOfLogin(DesktopHost &host)
        : m_windows(
              [&host] {
                  // The cache is looked up when the context is requested, not when this part is
                  // built, and it must exist at that moment. The host is held by reference, so it
                  // has to outlive the callbacks.
                  RescardFormContext context = RescardFormContext::FromCache(*Cache());
                  // A deletion on the Activities tab asks for the alarm count again.
                  context.checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
                  return context;
              },
              host.MdiArea(), host.WindowsMenu())
    {
        m_windows.Install();
    }

private:
    RescardWindows m_windows;
};

// A free function has no tr() of its own, so the context is named here; translations of these
// texts must be filed under the same name.
QString trd(const char *text)
{
    return QCoreApplication::translate("DepartedResCards", text);
}

// A missing factory, missing methods or a missing login all count as no sync copy.
bool syncCopy(TKSCache &cache)
{
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
}

/// For a manager: offers to mark the active res cards whose trip has ended as Departed.
void offerDepartedUpdate(QWidget *parent, TKSCache &cache)
{
    const TLoginSecurity &login = cache.MyLogin();
    const bool manager = login.IsAdministratorLogin() || login.AuthorizationNo() == TLoginSecurity::AuthorizationManager;
    // Settled before a client module is created: a sync copy, a login that is neither
    // administrator nor manager, or a switched-off setting ends here without a message.
    if (syncCopy(cache) || !manager || !cache.GlobalSettings().ResUpdateStatusOnDates())
        return;
    try {
        auto rescards = CreateClientDM<TdmRescardClient>(&cache.DMAppServerClient());
        // The count comes first, so that the user is asked nothing when no res card qualifies.
        const qint64 found = rescards->CountDepartedRescards();
        if (found <= 0)
            return;
        if (!MessagePresenter::instance().askYesNo(
                parent, QString::number(found) + u' '
                            + trd("Res Cards found with an Active Status but Trip End Dates that have passed.  Do you "
                                  "want to update Res Card Status to Departed now?")))
            return;
        // The number reported is the one the update returns, not the earlier count, since res
        // cards may change while the question is open.
        const qint64 updated = rescards->UpdateDepartedRescards();
        MessagePresenter::instance().showInformation(parent, QString::number(updated) + u' ' + trd("Res Cards Updated."));
    } catch (const std::exception &error) {
        // Nothing was changed: the update runs in one transaction. The user stays logged in.
        MessagePresenter::instance().showError(parent, trd("Error Saving") + trd(" changes.  Reason: ") + messageOf(error));
    }
}

// The same check for the settings that switch it on.
class DepartedRescardUpdate final : public DepartedRescardCheck
{
public:
    void OfferDepartedUpdate(QWidget *parent, TKSCache &cache) override { offerDepartedUpdate(parent, cache); }
};

// The static object is created on first use and keeps its address, which the comparison in the
// uninstall callback relies on.
DepartedRescardUpdate &departedRescardUpdate()
{
    static DepartedRescardUpdate check;
    return check;
}

} // namespace

void RegisterRescardsWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("rescards");
    feature.install = [](DesktopHost &) {
        TfmResCardPassengers::Install();
        // The Res Cards tab of the res card and profile searches.
        RegisterResCardFilterTab();
        InstallPendingEntryPrompt();
        // The res card captions ("Air Reservation", ...) in the language of the translation manager.
        ResCardFuncs::SetTextLookup(&LookupString);
        DepartedRescardCheck::SetInstance(&departedRescardUpdate());
    };
    feature.uninstall = [] {
        // Cleared only while it is still this object, so that a check set by someone else in the
        // meantime stays in place.
        if (DepartedRescardCheck::Instance() == &departedRescardUpdate())
            DepartedRescardCheck::SetInstance(nullptr);
        UninstallPendingEntryPrompt();
        TfmResCardPassengers::Uninstall();
        UnregisterResCardFilterTab();
    };
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<RescardWindowsOfLogin>(host);
    };
    feature.loggedIn = [](DesktopHost &host) {
        // Without an MDI area the messages simply get no parent window.
        offerDepartedUpdate(host.MdiArea() ? host.MdiArea()->window() : nullptr, *Cache());
    };
    // The feature is moved away here, so its callbacks have to be set before this call.
    DesktopFeatures::Register(std::move(feature));
}
