#include "features/rescards/client/rescardformhost.h"

#include <QObject>

RescardFormView *RescardFormViewOf(QObject *widget)
{
    for (QObject *at = widget; at; at = at->parent())
        if (auto *form = dynamic_cast<RescardFormView *>(at))
            return form;
    return nullptr;
}

RescardTabRegistry &RescardTabRegistry::instance()
{
    static RescardTabRegistry registry;
    return registry;
}

void RescardTabRegistry::Register(const QString &tab, Maker maker)
{
    if (maker)
        m_makers[tab] = std::move(maker);
    else
        m_makers.erase(tab);
}

TfrBaseRecord *RescardTabRegistry::Make(const QString &tab, QWidget *parent) const
{
    const auto found = m_makers.find(tab);
    return found == m_makers.end() ? nullptr : found->second(parent);
}
