#pragma once

#include "features/query/model/managertypes.h"

#include <functional>

class QWidget;
class TBaseManagerMediator;
class TfmManager;
class TfrQueryManager;
class TfrQueryViews;
struct ManagerPageTab;

/**
 * The tabs of the Query Manager window and their managers: the Profiles
 * manager when the window is made, every other tab's manager when the tab
 * is first needed, each from what its feature registered (a query frame
 * with its saved-views frame and their mediator, or a page: Dashboard,
 * Internet, Home); and the window following the tab in front (its caption,
 * toolbar, frame and saved views).
 */
class ManagerWindowTabs final
{
public:
    explicit ManagerWindowTabs(TfmManager &window) : m_window(window) {}

    /// The Profiles manager, and the makers of the other tabs' managers.
    void Create();
    /// Builds the manager of `sheet` if it is not built yet.
    void BuildTab(QWidget *sheet);
    /// Builds the tab that serves `manager`, if it has one.
    void BuildTabOf(TManager manager);
    /// Reads a tab's saved views into its tree.
    void FillViewTree(TBaseManagerMediator &mediator);
    /// The tabs the login may see and its default tab in front; the new-record commands it is allowed.
    void ApplyLogin();
    /// The window follows the tab in front.
    void CurrentTabChanged();
    /// What makes `manager`'s page tab; null for a query tab.
    const ManagerPageTab *PageTabOf(TManager manager) const;

private:
    /// `frame` (made on the frames' panel) and the views `createViews` makes on `sheet`, with their mediator.
    TfrQueryViews *addQueryManager(QWidget *sheet, TfrQueryManager *frame,
                                   const std::function<TfrQueryViews *(QWidget *sheet)> &createViews);
    void createProfileManager();
    void createActivityManager();
    void createRescardManager();
    void createInventoryManager();
    /// The page tab of `manager` from its registered maker, on its sheet.
    void createPage(TManager manager);
    void showOnlyManagerFrame(QWidget *frame);

    TfmManager &m_window;
};
