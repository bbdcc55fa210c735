/*
 * Keeps the field groups of a quick-entry section with their asterisks, and links the section to
 * the form hosting it. The host is looked up through the parents on each call, so whatever needs
 * it throws until the section sits on such a form.
 */
#include "features/profiles/ui/tfrbaseprofquickentry.h"

#include "platform/exception.h"

#include <QLabel>

TQEProfGroup::~TQEProfGroup()
{
    // The label may already be gone with its parent; the QPointer is then null and nothing is
    // released.
    release(m_manLabel);
}

void TQEProfGroup::release(QWidget *widget)
{
    if (widget) {
        // Hidden at once, because deleteLater removes the widget only when the event loop gets to
        // it.
        widget->hide();
        widget->deleteLater();
    }
}

void TQEProfGroup::SetIsVisible(bool visible)
{
    m_isVisible = visible;
    // Only hiding is passed on; making the group visible does not show its asterisk.
    if (!visible && m_manLabel)
        m_manLabel->hide();
}

void TQEProfGroup::SetManLabel(QLabel *label)
{
    m_manLabel = label;
    if (m_manLabel && !m_isVisible)
        m_manLabel->hide();
}

bool TQEProfGroupList::AnyVisible() const
{
    for (const auto &group : m_items)
        if (group->IsVisible())
            return true;
    return false;
}

TfrBaseProfQuickEntry::TfrBaseProfQuickEntry(QWidget *parent)
    : TfrBase(parent)
{
}

TQEProfGroupList &TfrBaseProfQuickEntry::CompList()
{
    // Made on first use, since a virtual call from the constructor would not reach the derived
    // section's CreateCompList.
    if (!m_compList)
        m_compList = CreateCompList();
    return *m_compList;
}

std::unique_ptr<TQEProfGroupList> TfrBaseProfQuickEntry::CreateCompList() const
{
    return std::make_unique<TQEProfGroupList>();
}

ProfQuickEntryHost &TfrBaseProfQuickEntry::Host() const
{
    for (QWidget *at = parentWidget(); at; at = at->parentWidget())
        if (auto *host = dynamic_cast<ProfQuickEntryHost *>(at))
            return *host;
    throw Exception(QStringLiteral("TfrProfQuickEntryComm Parent form is not TfmProfQuickEntryDSP"));
}

TProfType TfrBaseProfQuickEntry::GetProfType() const
{
    return Host().QuickEntryProfType();
}

void TfrBaseProfQuickEntry::RefreshSummaries() const
{
    Host().TimerRefreshSummary();
}

bool TfrBaseProfQuickEntry::TabTestPasses() const
{
    const ProfQuickEntryHost &host = Host();
    return host.IsTabValid(GetQuickEntryTab()) && host.TabAllowed(GetQuickEntryTab());
}

bool TfrBaseProfQuickEntry::FrameRequiredButNotAccessable() const
{
    const ProfQuickEntryHost &host = Host();
    return m_hasManditory && host.IsTabValid(GetQuickEntryTab()) && !host.TabAllowed(GetQuickEntryTab());
}

QLabel *TfrBaseProfQuickEntry::newMarker(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("*"), parent);
    Host().PrepareRequiredFieldMarker(label);
    label->hide();
    return label;
}
