#pragma once

#include "features/query/model/managertypes.h"

#include <QObject>

class QWidget;
class TfrQueryManager;

/**
 * The filter level tabs of a query manager frame: which level a tab is, the
 * tab of a level, and what a change of tab does: the grid layout of the
 * level left is kept, then the grid shows the new level's result with its
 * count, its layout and its saved view selected.
 */
class QueryManagerLevelTabs final : public QObject
{
public:
    /// Follows the frame's level tabs.
    explicit QueryManagerLevelTabs(TfrQueryManager &frame);

    /// The index of the tab the level operations read (while the tab changes: the one being left).
    int ActivePageIndex() const;
    TTabLevel ActivePageTabLevel() const;
    QWidget *TabSheetOfTabLevel(TTabLevel tabLevel) const;
    /// Brings `tabLevel`'s tab to the front, or runs the change of tab for the tab in front.
    void SetTabSheetByTabLevel(TTabLevel tabLevel);

private:
    void leaving();
    void changed();

    TfrQueryManager &m_frame;
    int m_lastTabIndex = 0;
    // While the tab changes: the level being left (the handlers of the change read it).
    int m_levelOverride = -1;
};
