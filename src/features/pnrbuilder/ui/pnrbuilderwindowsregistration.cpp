#include "features/pnrbuilder/ui/pnrbuilderwindowsregistration.h"

#include "client/tkscache.h"
#include "features/pnrbuilder/client/pnrbuilderloader.h"
#include "features/pnrbuilder/client/pnrtextfuncs.h"
#include "features/pnrbuilder/ui/tfmmergepnr.h"
#include "features/pnrbuilder/ui/tfmmergepnrres.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/query/ui/tfmmanager.h"
#include "features/settings/client/pnrbuildervars.h"
#include "platform/exception.h"
#include "ui/desktopfeatures.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

namespace {

const QStringList &systemsOfEdition()
{
    static const QStringList vivaru{QStringLiteral("Vivaru")};
    static const QStringList others{QStringLiteral("Amadeus"), QStringLiteral("Apollo"), QStringLiteral("Galileo"),
                                    QStringLiteral("Teskar"), QStringLiteral("Worldspan")};
    return PNRBuilderVars::Current().DBCountryCode == TCountryCodeType::Ver_VIVARU ? vivaru : others;
}

/// Hands `dialog` what the builder reads for profile `profileNo` and the cards' full numbers, then runs it.
void runMergeDialog(TfmMergePNR &dialog, QWidget *parent, qint64 profileNo, const QString &profileType)
{
    TKSCache &cache = *Cache();
    TDMAppServerClient *connection = &cache.DMAppServerClient();
    TKSEnvironment *environment = &cache.KSPEnviron();
    dialog.SetCurrentProfileNo(profileNo);
    dialog.SetProfileType(profileType);
    dialog.SetDataLoader([connection, environment, profileNo, systems = systemsOfEdition(),
                          login = PNRBuilderVars::Current().LoginName] {
        PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*connection, profileNo, login, systems);
        inputs.workstationClipboard = [environment](int code) {
            return PNRTextFuncs::WorkstationClipboardChoice(*environment, code);
        };
        return inputs;
    });
    // A login that sees card numbers masked sends them masked; the server would refuse the number anyway.
    if (!PNRBuilderVars::Current().MaskCreditCardNos) {
        dialog.SetFullCardNumber([connection, profileNo](const CreditCardInfo &card) {
            return PnrBuilderLoader::FullCardNumber(*connection, profileNo, card);
        });
    }
    try {
        dialog.exec();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(parent, messageOf(error));
    }
}

bool vivaruEdition()
{
    return PNRBuilderVars::Current().DBCountryCode == TCountryCodeType::Ver_VIVARU;
}

/// The Merge to PNR dialog of profile `profileNo`, modal over `parent`.
void openMergePNR(QWidget *parent, qint64 profileNo, const QString &profileType)
{
    TfmMergePNR dialog(&Cache()->KSPEnviron(), vivaruEdition(), parent);
    runMergeDialog(dialog, parent, profileNo, profileType);
}

/// The Merge to PNR dialog of a res card invoice, modal over `parent`.
void openMergePNRRes(QWidget *parent, qint64 profileNo, const QString &profileType, qint64 invoiceNo)
{
    TfmMergePNRRes dialog(&Cache()->KSPEnviron(), vivaruEdition(), parent);
    dialog.SetCurrentInvoiceNo(invoiceNo);
    TDMAppServerClient *connection = &Cache()->DMAppServerClient();
    dialog.SetInvoiceLoader([connection](qint64 number, const std::vector<PnrRow> &cards) {
        return PnrBuilderLoader::LoadInvoice(*connection, number, cards);
    });
    runMergeDialog(dialog, parent, profileNo, profileType);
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
        ProfileCommandOpeners::instance().invoicePnrMerge = openMergePNRRes;
    };
    feature.uninstall = [] {
        ManagerMergeTargets::Registered().pnr = {};
        ProfileCommandOpeners::instance().pnrMerge = {};
        ProfileCommandOpeners::instance().invoicePnrMerge = {};
    };
    DesktopFeatures::Register(std::move(feature));
}
