#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/**
 * What the main window asks of the manager window: which manager is in
 * front, its name, whether it holds a query result, and its grid and frame
 * for the windows that work on that result. The manager window implements it
 * and installs itself once it exists; while none is installed the main
 * menu's manager commands stay disabled. User-interface thread only.
 */
class ActiveManagerWindow
{
public:
    enum class Kind {
        None,
        Profile,
        Activity,
        ResCard,
        Inventory,
        Internet,
        PartnerHome,
        Dashboard,
    };
    enum class RowSelection { Invert, All, None };
    enum class MergeTarget { Labels, DocumentTemplates, Pnr, Email };

    virtual ~ActiveManagerWindow() = default;

    /// The manager in front; Kind::None when there is none.
    virtual Kind ActiveKind() const = 0;
    /// Its caption ("Profile Manager", ...); empty when there is none.
    virtual QString ActiveName() const = 0;
    /// True when the manager holds an open query result.
    virtual bool HasActiveResultSet() const = 0;
    /// The rows of that result; -1 while the count is not known.
    virtual qint64 RecordCount() const = 0;
    /// True when the profile manager's result on its current tab can feed a report.
    virtual bool ProfileResultUsableForReports() const = 0;
    /// True when the inventory manager's query has an inventory detail column (its reports need one).
    virtual bool InventoryDetailColumnPresent() const = 0;
    /// True while the manager shows its duplicate-check tab.
    virtual bool DupeCheckTabActive() const = 0;
    /// True when the partner home tab is shown.
    virtual bool PartnerHomeTabVisible() const = 0;
    /// Whether the window can carry out the main window's command `item`; a command it cannot stays disabled.
    virtual bool Serves(const QString &item) const
    {
        Q_UNUSED(item);
        return true;
    }
    /// The grid of the result and the manager frame holding it (not owned; may be null).
    virtual QWidget *Grid() const = 0;
    virtual QWidget *Frame() const = 0;

    /// Clicks the frame's "Columns" button; false when the frame has none (not a query frame).
    virtual bool ClickColumns() = 0;
    virtual void SelectRows(RowSelection selection) = 0;
    /// Whether the manager asked for a fresh query after a merge; CloseResultSet() then drops the result.
    virtual bool IsMergeToRequery() const = 0;
    virtual void CloseResultSet() = 0;
    virtual void SaveQuery() = 0;
    virtual void SaveWebSite() = 0;
    virtual void MergeTo(MergeTarget target) = 0;
    virtual void OpenDupeChecker() = 0;
    /// Adds a record of the manager `kind`: a profile of kind 1..6, an activity of type 0..2, -1 otherwise.
    virtual void AddManagerRecord(Kind kind, int type) = 0;
    /// Brings the manager window forward on manager `kind`.
    virtual void ShowManager(Kind kind) = 0;

    /// The installed manager window; nullptr when none.
    static ActiveManagerWindow *Instance();
    /// Not owned; nullptr removes it. Tells the listener.
    static void SetInstance(ActiveManagerWindow *window);
    /// The manager window calls this when the manager in front or its tab level changed.
    static void Changed();
    /// The main window listens to changes; an empty function stops listening.
    static void SetListener(std::function<void()> onChange);

    /// The profile, activity and res card managers: the query managers.
    static bool IsQueryKind(Kind kind);
};

/**
 * The windows that work on the manager's result, opened by the main menu
 * once they register: file export ("Export1"), merge to file ("File2"), file
 * hand-off ("SubmitFile1"), global modify ("GlobalModify1"), the case
 * converter ("CaseConverter1") and the reports of the Reports menu (their
 * dialog and report window, by item name). Their items stay disabled while
 * none is registered. User-interface thread only.
 */
namespace ManagerWindowOpeners {

/// Shows the window modally over `parent` for `manager`; answers true when it was closed with OK.
using Opener = std::function<bool(QWidget *parent, ActiveManagerWindow &manager)>;

/// Every item that opens a window through this registry.
const QStringList &Items();
/// The profile reports and the "Current Query Results" of every manager: they need a profile result fit for reports.
const QStringList &ProfileReportItems();
/// The inventory reports: they need an inventory detail column on the inventory manager.
const QStringList &InventoryReportItems();
/// Registers (or with an empty opener removes) the window of `item`.
void Register(const QString &item, Opener opener);
/// The opener of `item`; empty when none is registered.
Opener OpenerFor(const QString &item);

} // namespace ManagerWindowOpeners
