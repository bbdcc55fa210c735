/*
 * Translates between tab indexes and filter levels, and runs the two steps of a level change:
 * leaving saves the column layout, then changed binds the grid, selects the mediator's node and
 * loads the new layout. The tab widget reports a change when the new tab is already current, so
 * the index of the old one is remembered and put in front of it while leaving runs.
 */
#include "features/query/ui/querymanagerleveltabs.h"

#include "features/query/ui/querymanagercolumns.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfrquerymanager.h"
#include "ui/waitcursorscope.h"

#include <QTabWidget>

QueryManagerLevelTabs::QueryManagerLevelTabs(TfrQueryManager &frame) : QObject(&frame), m_frame(frame)
{
    connect(frame.pcFilterLevels, &QTabWidget::currentChanged, this, [this](int index) {
        // The layout of the level being left is kept before the new level shows.
        m_levelOverride = m_lastTabIndex;
        // Going from level 1 to level 3, ActivePageIndex gives 0 during this call although the tab
        // widget already says 2; afterwards the override is -1 and 2 is remembered.
        leaving();
        m_levelOverride = -1;
        m_lastTabIndex = index;
        changed();
    });
}

int QueryManagerLevelTabs::ActivePageIndex() const
{
    return m_levelOverride >= 0 ? m_levelOverride : m_frame.pcFilterLevels->currentIndex();
}

TTabLevel QueryManagerLevelTabs::ActivePageTabLevel() const
{
    switch (m_frame.ActivePageIndex()) {
    case 0:
        return ptLevel1;
    case 1:
        return ptLevel2;
    case 2:
        return ptLevel3;
    default:
        return ptNone;
    }
}

QWidget *QueryManagerLevelTabs::TabSheetOfTabLevel(TTabLevel tabLevel) const
{
    switch (tabLevel) {
    case ptLevel1:
        return m_frame.tsLevel1;
    case ptLevel2:
        return m_frame.tsLevel2;
    case ptLevel3:
        return m_frame.tsLevel3;
    default:
        return nullptr;
    }
}

void QueryManagerLevelTabs::SetTabSheetByTabLevel(TTabLevel tabLevel)
{
    QWidget *sheet = m_frame.TabSheetOfTabLevel(tabLevel);
    if (sheet && m_frame.pcFilterLevels->currentWidget() != sheet) {
        m_frame.SetActivePageByTabLevel(tabLevel); // the tab's change handlers run
        return;
    }
    // Selecting the tab already in front emits no currentChanged, so both steps are run by hand,
    // for the same level.
    leaving();
    changed();
}

void QueryManagerLevelTabs::leaving()
{
    m_frame.m_columns->SaveToRegistry();
}

void QueryManagerLevelTabs::changed()
{
    WaitCursorScope cursor;
    m_frame.SetTopPanelConstraints();
    m_frame.BindGrid();
    if (TBaseQueryManagerMediator *mediator = m_frame.QueryMediator())
        mediator->SetCurrentNodeByTabLevel(m_frame.TabLevel());
    m_frame.UpdateCountDisplay();
    m_frame.m_columns->LoadFromRegistry();
    emit m_frame.OnTabLevelChange();
}
