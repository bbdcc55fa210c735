#pragma once

class TfrQueryManager;

/**
 * The widgets of a query manager frame, made into its members: the filter
 * level tabs above, the result grid with its title bar (count, Count and
 * Columns) below, and the popup menus of the results and the level-3 list.
 */
class QueryManagerLayout final
{
public:
    /// The Level 1, Level 2 and Level 3 tabs in the frame's splitter.
    static void BuildFilterLevels(TfrQueryManager &frame);
    /// The title bar and the result grid below the tabs.
    static void BuildResults(TfrQueryManager &frame);
    static void BuildMenus(TfrQueryManager &frame);
};
