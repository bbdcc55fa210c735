#include "features/profiles/ui/profileformhost.h"

#include "features/profiles/ui/tfrprofattachmentsdsp.h"
#include "features/profiles/ui/tfrprofcardsdsp.h"
#include "features/profiles/ui/tfrprofgroupsdsp.h"
#include "features/profiles/ui/tfrprofmorefieldsdsp.h"
#include "features/profiles/ui/tfrprofpnrsdsp.h"
#include "features/profiles/ui/tfrprofprovidersdsp.h"
#include "features/profiles/ui/tfrprofrescardsdsp.h"

ProfileTabRegistry &ProfileTabRegistry::instance()
{
    static ProfileTabRegistry registry;
    return registry;
}

void ProfileTabRegistry::Register(ProfileTabType tab, Maker maker)
{
    m_makers[tab] = std::move(maker);
}

TfrBaseRecord *ProfileTabRegistry::Make(ProfileTabType tab, QWidget *parent) const
{
    const auto found = m_makers.find(tab);
    return found == m_makers.end() ? nullptr : found->second(parent);
}

namespace {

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
