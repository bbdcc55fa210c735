#include "features/profiles/client/profileformhost.h"

#include <QObject>

ProfileFormView *ProfileFormViewOf(QObject *widget)
{
    for (QObject *at = widget; at; at = at->parent())
        if (auto *form = dynamic_cast<ProfileFormView *>(at))
            return form;
    return nullptr;
}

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
