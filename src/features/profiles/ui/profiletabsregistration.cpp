/*
 * Fills the profile tab registry with a factory for each of seven tabs, so that a tab's frame is
 * built on request and not at start-up. RegisterProfileTabs pairs a tab type with a frame class
 * and the template turns that pair into the factory.
 */
#include "features/profiles/ui/profiletabsregistration.h"

#include "features/profiles/client/profileformhost.h"
#include "features/profiles/ui/tfrprofattachmentsdsp.h"
#include "features/profiles/ui/tfrprofcardsdsp.h"
#include "features/profiles/ui/tfrprofgroupsdsp.h"
#include "features/profiles/ui/tfrprofmorefieldsdsp.h"
#include "features/profiles/ui/tfrprofpnrsdsp.h"
#include "features/profiles/ui/tfrprofprovidersdsp.h"
#include "features/profiles/ui/tfrprofrescardsdsp.h"

namespace {

// The factory captures nothing, and the new frame goes to the parent widget it is given.
template<typename Frame>
void registerTab(ProfileTabType tab)
{
    ProfileTabRegistry::instance().Register(tab, [](QWidget *parent) -> TfrBaseRecord * { return new Frame(parent); });
}

} // namespace

void RegisterProfileTabs()
{
    registerTab<TfrProfGroupsDSP>(ProfileTabType::ptGroups);
    registerTab<TfrProfProvidersDSP>(ProfileTabType::ptProviders);
    registerTab<TfrProfMoreFieldsDSP>(ProfileTabType::ptMoreFields);
    registerTab<TfrProfPnrsDSP>(ProfileTabType::ptPNR);
    registerTab<TfrProfResCardsDSP>(ProfileTabType::ptResCards);
    registerTab<TfrProfCardsDSP>(ProfileTabType::ptCards);
    registerTab<TfrProfAttachmentsDSP>(ProfileTabType::ptAttachments);
}
