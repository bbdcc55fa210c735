#include "features/profiles/ui/profileformhost.h"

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
