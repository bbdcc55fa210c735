/*
 * Adds a factory for each of three profile tabs to the shared registry. Registering creates no
 * frame and reads nothing from the cache; each factory does both when it is called.
 */
#include "features/profiles/ui/remarkstabsregistration.h"

#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfrprofagencyremarksdsp.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "client/tkscache.h"

void RegisterRemarksTabs(TKSCache &cache)
{
    ProfileTabRegistry &registry = ProfileTabRegistry::instance();
    registry.Register(ProfileTabType::ptGeneral, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfGenInfoDSP(parent);
        // The sources are taken from the cache anew for each frame, so a tab gets what the cache
        // holds when it is created.
        frame->SetSources(GeneralTabSources::fromCache(cache));
        return frame;
    });
    registry.Register(ProfileTabType::ptRemarks, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfRemarksDSP(parent);
        // The frame receives a pointer to the cache's own rules.
        frame->SetMandatoryRules(&cache.dmProfMandatory());
        return frame;
    });
    registry.Register(ProfileTabType::ptAgencyRemarks, [&cache](QWidget *parent) -> TfrBaseRecord * {
        auto *frame = new TfrProfAgencyRemarksDSP(parent);
        frame->SetMandatoryRules(&cache.dmProfMandatory());
        return frame;
    });
}
