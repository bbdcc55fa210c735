#pragma once

#include "features/query/model/managertypes.h"
#include "features/query/ui/tfrquerymanager.h"

#include <functional>
#include <memory>

class QWidget;
class TKSCache;
class TfrQueryViews;

/// How a tab of the manager window is made when it is first needed; empty: the tab stays hidden.
struct QueryManagerTab
{
    /// The tab's query frame with its own sources set (the window adds the shared ones).
    std::function<TfrQueryManager *(QWidget *parent)> createFrame;
    /// The tab's saved-views frame on `sheet`.
    std::function<TfrQueryViews *(QWidget *sheet)> createViews;
    /// The toolbar's new-record command for the tab's records; empty: the button stays disabled.
    std::function<void(TfrQueryManager &frame)> newRecord;
    /// The duplicate checker of the tab's records, its options dialog first; true when it ran. Empty: none.
    std::function<bool(TfrQueryManager &frame)> openDupeChecker;

    /// Whether the tab's frame adds its records to the selected rows of the manager in front (the toolbar's
    /// Remind, Note and Mailer and the main menu's items of them); false: those stay disabled.
    bool addsToOtherManagers = false;

    explicit operator bool() const { return createFrame && createViews; }
};

class QComboBox;
class QSplitter;
class QTimer;
class TBaseManagerMediator;
class TDMAppServerClient;
class TFieldDeletedList;
class TKSEnvironment;
class LoginRights;

/// What the manager window lends a tab it builds that is no query manager: where its parts go and what they share.
struct ManagerPageContext
{
    /// The window's right side, where every tab's frame is shown (one at a time).
    QWidget *frameParent = nullptr;
    /// The tab's own sheet: the left side.
    QWidget *sheet = nullptr;
    QTimer *quickQuery = nullptr;
    TFieldDeletedList *deletedList = nullptr;
    /// The splitter between the left side and the frames.
    QSplitter *splitter = nullptr;
    /// The window's address box (shown on the Internet tab only).
    QComboBox *addresses = nullptr;
    /// The frame in front of the window.
    std::function<TfrManager *()> currentFrame;
    TfrManager::ProfileColorLookup profileColors;
    // The window's own sources, for a page whose sources leave them out.
    TDMAppServerClient *connection = nullptr;
    const LoginRights *login = nullptr;
    TKSEnvironment *environment = nullptr;
    TfrQueryManager::ModuleLists moduleLists;
};

/**
 * A tab of the manager window that is no query manager (the Dashboard, the
 * Internet and the Home tab), built by the feature that owns it: its frame
 * on the window's right side, its left side on the tab and the mediator
 * between them, all owned by the page.
 */
class ManagerPage
{
public:
    /// The commands of the window's browser toolbar.
    enum class BrowserCommand { Back, Forward, Stop, Home, Print };

    virtual ~ManagerPage() = default;

    virtual TBaseManagerMediator &Mediator() = 0;
    virtual TfrManager *Frame() const = 0;
    /// The saved-views frame the window's view commands reach; null: none.
    virtual QWidget *ViewFrame() const = 0;
    /// The tab came to the front; its frame is the one shown.
    virtual void Shown() = 0;
    /// Reads the tab's views into its tree: at the window's first show, or at once for a page built after it.
    virtual void FillViewTree() = 0;
    virtual void FreeQueryForms() {}
    virtual void ReinitializeColumnLists() {}
    /// Runs the page's own list `which` (the dashboard's 1 to-do list, 2 reports); false: the page has none.
    virtual bool RunPageQuery(int /*which*/) { return false; }
    /// Runs the view selected in the tab's tree, or the first one (the window's run of the selected view).
    virtual void RunSelectedView(bool /*runQuery*/) {}
    /// Whether the frame shows a web page the browser toolbar works on.
    virtual bool HasBrowser() const { return false; }
    virtual void Browse(BrowserCommand /*command*/) {}
    /// Puts `url` into the address box among the visited sites; the refresh that follows opens it.
    virtual void SetAddress(const QString & /*url*/) {}
    /// The window's Save Web Site: saves the shown page among the tab's views.
    virtual void SaveView() {}
};

/// How a page tab is made when it is first needed; empty: the tab stays hidden.
struct ManagerPageTab
{
    std::function<std::unique_ptr<ManagerPage>(const ManagerPageContext &context)> create;
    /// Whether the tab shows, asked at each rights pass; unset: it shows.
    std::function<bool()> shown;
    /// The window's title on the tab; unset or empty: the manager's caption.
    std::function<QString()> caption;

    explicit operator bool() const { return bool(create); }
};

/**
 * The manager window's tabs, each made by the feature that owns it: the query
 * tabs (Profiles, Activities, Res Cards) and the page tabs (Dashboard,
 * Internet, Home). Each feature's screens register how their tab is made over
 * the application cache, and the manager window's sources read them.
 */
namespace ManagerTabs {

using Maker = std::function<QueryManagerTab(TKSCache &cache)>;

/// Makes `manager`'s tab with `maker` from now on; an empty maker withdraws it.
void Register(TManager manager, Maker maker);

/// `manager`'s tab over `cache`; empty when no feature registered one.
QueryManagerTab Make(TManager manager, TKSCache &cache);

using PageMaker = std::function<ManagerPageTab(TKSCache &cache)>;

/// Makes `manager`'s page tab with `maker` from now on; an empty maker withdraws it.
void RegisterPage(TManager manager, PageMaker maker);

/// `manager`'s page tab over `cache`; empty when no feature registered one.
ManagerPageTab MakePage(TManager manager, TKSCache &cache);

/// Opens a new record of a manager whose records have no query tab yet (File -> New -> Inventory).
using NewRecordOpener = std::function<void(int typeID)>;

/// Opens `manager`'s new records with `opener` from now on; an empty opener withdraws it.
void RegisterNewRecord(TManager manager, NewRecordOpener opener);

/// `manager`'s new-record opener; empty when no feature registered one.
NewRecordOpener NewRecord(TManager manager);

} // namespace ManagerTabs
