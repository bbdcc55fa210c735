/*
 * Passes the manager window's calls on to whichever of the two frames is set: tree calls go to the
 * views frame, query controls to the dashboard frame. Both are held by QPointer, so a destroyed
 * frame reads as null and its calls do nothing.
 */
#include "features/dashboard/ui/tdashmanagermediator.h"

#include "features/dashboard/ui/tfrdashmanager.h"
#include "features/query/ui/tfrviews.h"
#include "platform/exception.h"

TDashManagerMediator::~TDashManagerMediator()
{
    // Detaches only if the frame still refers to this mediator; one given another mediator since
    // then keeps it.
    if (m_managerFrame && m_managerFrame->Mediator() == this)
        m_managerFrame->SetMediator(nullptr);
}

void TDashManagerMediator::SetViewFrame(TfrViews *frame)
{
    m_viewFrame = frame;
}

void TDashManagerMediator::SetManagerFrame(TfrDashManager *frame)
{
    m_managerFrame = frame;
    if (frame)
        frame->SetMediator(this);
}

QTreeWidget *TDashManagerMediator::tvViews() const
{
    return m_viewFrame ? m_viewFrame->tvViews() : nullptr;
}

TManager TDashManagerMediator::Manager() const
{
    // Types are compared only when both frames are set; a single frame decides alone, and none
    // gives mNone.
    if (m_managerFrame && m_viewFrame && m_managerFrame->Manager() != m_viewFrame->Manager())
        throw Exception(QStringLiteral("Manager type for the Manager and View frames do not match"));
    if (m_managerFrame)
        return m_managerFrame->Manager();
    if (m_viewFrame)
        return m_viewFrame->Manager();
    return TManager::mNone;
}

void TDashManagerMediator::UnselectFolder()
{
    if (m_viewFrame)
        m_viewFrame->UnselectFolder();
}

void TDashManagerMediator::RebuildTree()
{
    if (m_viewFrame)
        m_viewFrame->RebuildTree();
}

void TDashManagerMediator::ClearTree()
{
    if (m_viewFrame)
        m_viewFrame->ClearTree();
}

void TDashManagerMediator::SetQueryControlsEnabled(bool enabled)
{
    if (m_managerFrame)
        m_managerFrame->SetQueryControlsEnabled(enabled);
}
