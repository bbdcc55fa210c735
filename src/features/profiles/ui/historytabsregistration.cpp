/*
 * Hands the profile tab registry one factory for each of five tab types and gives the quick view
 * panel a setup callback. Nothing is built here: a frame comes into being when its factory is
 * called with a parent. Three of the factories also connect the new frame to look-ups or the
 * environment held by the cache, while the travelers and remarks frames need a parent alone. The
 * travel history frame additionally gets hooks that find their targets at the moment they are
 * called.
 */
#include "features/profiles/ui/historytabsregistration.h"

#include "features/profiles/client/invoicereprinter.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/client/profilerescardsources.h"
#include "features/profiles/ui/profilequickviewpanel.h"
#include "features/profiles/ui/tfrproflumerradsp.h"
#include "features/profiles/ui/tfrprofrescardsdsp.h"
#include "features/profiles/ui/tfrprofmarketingdsp.h"
#include "features/profiles/ui/tfrprofresremarksdsp.h"
#include "features/profiles/ui/tfrproftravelerdsp.h"
#include "features/profiles/ui/tfrproftravhistorydsp.h"
#include "client/tkscache.h"
#include "platform/exception.h"

#include <QObject>

void RegisterMarketingAndHistoryTabs(TKSCache &cache)
{
    ProfileTabRegistry &registry = ProfileTabRegistry::instance();
    // The lambda keeps a reference to `cache`, not a copy, and fetches the two modules when the
    // tab is built.
    registry.Register(ProfileTabType::ptMarketing, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfMarketingDSP(parent);
        frame->SetMarketingModules(&cache.dmMarketingCategories(), &cache.dmMarketingCodes());
        return frame;
    });
    registry.Register(ProfileTabType::ptTravelers,
                      [](QWidget *parent) -> TfrBaseRecord * { return new TfrProfTravelerDSP(parent); });
    registry.Register(ProfileTabType::ptLumrSeg, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfLumerraDSP(parent);
        frame->SetSegmentCodes(&cache.dmPrivLabelSegCodes());
        return frame;
    });
    registry.Register(ProfileTabType::ptResRemarks,
                      [](QWidget *parent) -> TfrBaseRecord * { return new TfrProfResRemarksDSP(parent); });
    registry.Register(ProfileTabType::ptTravelHistory, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfTravHistoryDSP(parent);
        frame->Environment = &cache.KSPEnviron();
        // Answers false as long as no check is installed in the res card sources.
        frame->Hooks.allowedToGoToRescard = [&cache](qint64 resCardNo) {
            const auto &allowed = ProfileRescardSources::instance().allowedToGoTo;
            return allowed && allowed(cache, resCardNo);
        };
        // The res card and invoice windows install their openers at login, after the tabs are registered.
        frame->Hooks.openRescard = [](qint64 resCardNo) {
            // Asked for on every call instead of being captured once; with no opener installed the
            // call does nothing.
            if (const RescardOpener &open = TfrProfResCardsDSP::GetRescardOpener())
                open(resCardNo);
        };
        // The hook is stored in the very frame it captures. Unlike the opener above, a missing
        // reprinter is reported by an exception.
        frame->Hooks.reprintInvoice = [frame](qint64 invoiceNo, qint64 resCardNo) {
            if (InvoiceReprinter *print = InvoiceReprinter::Instance())
                print->ReprintInvoice(frame, invoiceNo, resCardNo);
            else
                throw Exception(QObject::tr("The invoice document is not available."));
        };
        return frame;
    });
    // The quick view is not a registered tab, so its environment arrives through this callback,
    // which holds the same reference to `cache`.
    ProfileQuickViewPanel::SetFrameSetup([&cache](TfrProfQuickView &frame) { frame.Environment = &cache.KSPEnviron(); });
}
