#include "features/pnrbuilder/ui/pnrbuilderwindowsregistration.h"

#include "client/tkscache.h"
#include "features/pnrbuilder/client/pnrbuilderloader.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/pnrbuilder/ui/tfmmergepnr.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/query/ui/tfmmanager.h"
#include "features/settings/client/pnrbuildervars.h"
#include "platform/exception.h"
#include "ui/desktopfeatures.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

namespace {

/// The Merge to PNR dialog of profile `profileNo`, modal over `parent`.
void openMergePNR(QWidget *parent, qint64 profileNo, const QString &profileType)
{
    TKSCache &cache = *Cache();
    TDMAppServerClient *connection = &cache.DMAppServerClient();
    TKSEnvironment *environment = &cache.KSPEnviron();
    const PNRBuilderVars &vars = PNRBuilderVars::Current();
    TfmMergePNR dialog(environment, vars.DBCountryCode == TCountryCodeType::Ver_VIVARU, parent);
    dialog.SetCurrentProfileNo(profileNo);
    dialog.SetProfileType(profileType);
    const QStringList systems = vars.DBCountryCode == TCountryCodeType::Ver_VIVARU
                                    ? QStringList{QStringLiteral("Vivaru")}
                                    : QStringList{QStringLiteral("Amadeus"), QStringLiteral("Apollo"),
                                                  QStringLiteral("Galileo"), QStringLiteral("Teskar"),
                                                  QStringLiteral("Worldspan")};
    dialog.SetDataLoader([connection, environment, profileNo, systems, login = vars.LoginName] {
        PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*connection, profileNo, login, systems);
        inputs.workstationClipboard = [environment](int code) {
            return PNRTextFuncs::WorkstationClipboardChoice(*environment, code);
        };
        return inputs;
    });
    dialog.SetFullCardNumber([connection, profileNo](const CreditCardInfo &card) {
        return PnrBuilderLoader::FullCardNumber(*connection, profileNo, card);
    });
    try {
        dialog.exec();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
}

} // namespace

void RegisterPNRBuilderWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("pnrbuilder");
    // The managers' Merge To > PNR and the profile window's PNR button open the same dialog.
    feature.install = [](DesktopHost &) {
        ManagerMergeTargets::Registered().pnr = openMergePNR;
        ProfileCommandOpeners::instance().pnrMerge = openMergePNR;
    };
    feature.uninstall = [] {
        ManagerMergeTargets::Registered().pnr = {};
        ProfileCommandOpeners::instance().pnrMerge = {};
    };
    DesktopFeatures::Register(std::move(feature));
}
