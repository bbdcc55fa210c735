/*
 * Passes calls between a query manager frame and its saved-views frame, so that neither has to
 * hold the other. Calls for the views side go through ViewFrame(), calls for the manager side
 * through m_managerFrame, and both read as null once the widget behind them is destroyed. With the
 * frame absent, commands do nothing and questions answer null, ptNone or -1. The two setters
 * register the mediator with a frame, and the destructor takes that registration back.
 */
#include "features/query/ui/tquerymanagermediator.h"

#include "features/query/ui/tfrquerymanager.h"
#include "platform/exception.h"

TQueryManagerMediator::~TQueryManagerMediator()
{
    // The frame may have been given another mediator in the meantime; the comparison keeps this
    // destructor from cutting that newer link.
    if (m_managerFrame && m_managerFrame->Mediator() == this)
        m_managerFrame->SetMediator(nullptr);
    if (IQueryViewsFrame *views = ViewFrame())
        views->SetViewsMediator(nullptr);
}

IQueryViewsFrame *TQueryManagerMediator::ViewFrame() const
{
    // A views frame that went away is forgotten with its widget.
    return m_viewWidget ? m_viewFrame : nullptr;
}

void TQueryManagerMediator::SetViewFrame(IQueryViewsFrame *frame)
{
    m_viewFrame = frame;
    // IQueryViewsFrame is no QObject, so a QPointer cannot watch it directly. Its widget is
    // watched instead, and both members must be set together, because ViewFrame() hands out the
    // raw pointer for as long as the widget lives.
    m_viewWidget = frame ? frame->ViewsWidget() : nullptr;
    if (frame)
        frame->SetViewsMediator(this);
}

TfrQueryManager *TQueryManagerMediator::ManagerFrame() const
{
    return m_managerFrame;
}

void TQueryManagerMediator::SetManagerFrame(TfrQueryManager *frame)
{
    m_managerFrame = frame;
    if (frame)
        frame->SetMediator(this);
}

QTreeWidget *TQueryManagerMediator::tvViews() const
{
    IQueryViewsFrame *views = ViewFrame();
    return views ? views->ViewsTree() : nullptr;
}

TManager TQueryManagerMediator::Manager() const
{
    IQueryViewsFrame *views = ViewFrame();
    // Only with both frames present is there something to compare. The check comes before the
    // answers below, so that a mismatched pair raises instead of quietly reporting the manager
    // frame's type.
    if (m_managerFrame && views && m_managerFrame->Manager() != views->ViewsManager())
        throw Exception(ManagerTypesDiffer);
    if (m_managerFrame)
        return m_managerFrame->Manager();
    if (views)
        return views->ViewsManager();
    return TManager::mNone;
}

void TQueryManagerMediator::UnselectFolder()
{
    if (IQueryViewsFrame *views = ViewFrame())
        views->UnselectFolder();
}

void TQueryManagerMediator::RebuildTree()
{
    if (IQueryViewsFrame *views = ViewFrame())
        views->RebuildTree();
}

void TQueryManagerMediator::ClearTree()
{
    if (IQueryViewsFrame *views = ViewFrame())
        views->ClearTree();
}

void TQueryManagerMediator::SetQueryControlsEnabled(bool enabled)
{
    if (m_managerFrame)
        m_managerFrame->SetQueryControlsEnabled(enabled);
}

void TQueryManagerMediator::ExtractManagerColumns(DataSet &dataset)
{
    if (m_managerFrame)
        m_managerFrame->ExtractManagerColumns(&dataset);
}

TColList *TQueryManagerMediator::GetColumnList()
{
    return m_managerFrame ? m_managerFrame->ColumnList() : nullptr;
}

TTabLevel TQueryManagerMediator::GetCurrentTabLevel()
{
    return m_managerFrame ? m_managerFrame->TabLevel() : ptNone;
}

DataSet *TQueryManagerMediator::GetCurrentDataset()
{
    return m_managerFrame ? m_managerFrame->CurrentDataSet() : nullptr;
}

void TQueryManagerMediator::ResetCount()
{
    if (m_managerFrame)
        m_managerFrame->ResetCount();
}

void TQueryManagerMediator::InvertAll()
{
    if (m_managerFrame)
        m_managerFrame->InvertAll();
}

void TQueryManagerMediator::SelectAll()
{
    if (m_managerFrame)
        m_managerFrame->SelectAll();
}

void TQueryManagerMediator::UnselectAll()
{
    if (m_managerFrame)
        m_managerFrame->UnselectAll();
}

void TQueryManagerMediator::RunNodeQuery(bool runQuery, QTreeWidgetItem *node)
{
    if (m_managerFrame)
        m_managerFrame->RunNodeQuery(runQuery, node);
}

void TQueryManagerMediator::SaveCurrentTab()
{
    if (m_managerFrame)
        m_managerFrame->SaveCurrentTab();
}

void TQueryManagerMediator::SetCurrentNodeByTabLevel(TTabLevel tabLevel)
{
    if (IQueryViewsFrame *views = ViewFrame())
        views->SetCurrentNodeByTabLevel(tabLevel);
}

int TQueryManagerMediator::GetDialogID(TTabLevel tabLevel)
{
    IQueryViewsFrame *views = ViewFrame();
    return views ? views->GetDialogID(tabLevel) : -1;
}
