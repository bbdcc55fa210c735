/*
 * Prints a list view or a manager's result grid as a report and previews it. Both entry points
 * fill a TfmCurrentQry with options, build a window from it, attach the list or grid and pass the
 * window to preview, which decides whether it is shown. The grid path first asks for the options
 * in a dialog, while the list path receives them from the caller.
 */
#include "features/reports/ui/currentqueryreportopener.h"

#include "features/reports/ui/currentqueryrows.h"
#include "features/reports/ui/tfmcurrentqryrep.h"
#include "features/reports/ui/tfmcurrentqrydialog.h"
#include "features/query/ui/topdbgrid.h"

#include <QRadioButton>

namespace {

TManager managerOf(ActiveManagerWindow::Kind kind)
{
    switch (kind) {
    case ActiveManagerWindow::Kind::Profile:
        return TManager::mProfile;
    case ActiveManagerWindow::Kind::Activity:
        return TManager::mActivity;
    case ActiveManagerWindow::Kind::ResCard:
        return TManager::mResCard;
    case ActiveManagerWindow::Kind::Inventory:
        return TManager::mInventory;
    default:
        // Other kinds of window have no counterpart here and print as mNone.
        return TManager::mNone;
    }
}

} // namespace

void CurrentQueryReportOpener::PreviewList(QWidget *owner, TCDSListView *list, const CurrentViewReportOptions &options)
{
    if (!list)
        return;
    TfmCurrentQry report;
    report.RepTitle1 = options.title;
    report.Landscape = options.landscape;
    report.FitToPage = options.fitToPageWidth;
    report.IsCurrentView = true;
    report.AgentName = m_agentName ? m_agentName() : QString();
    report.Lookups = m_lookups;
    auto *window = new TfmCurrentQryRep(report, owner);
    window->SetCurrentListView(list);
    // A list in a modal dialog gets its report beside the dialog, not behind it in the main window.
    if (owner && owner->window()->isModal())
        window->SetIsMDI(false);
    preview(window);
}

void CurrentQueryReportOpener::PreviewManagerResults(QWidget *owner, QTableView *grid, const ManagerResultsReport &report)
{
    auto *results = qobject_cast<TOPDBGrid *>(grid);
    // A null grid and a table of another class both end here, without a dialog.
    if (!results)
        return;
    TfmCurrentQryDialog options(owner);
    options.SetCurrentGrid(results);
    options.SetCurrentManager(report.caption);
    // The dialog is also the context object, so the connection ends with it and the requery cannot
    // fire later.
    if (report.requery)
        QObject::connect(&options, &TfmBaseRepDialog::RunRequested, &options, report.requery);
    if (options.exec() != QDialog::Accepted)
        return;

    TfmCurrentQry printout;
    printout.Manager = managerOf(report.manager);
    printout.RepTitle1 = report.caption;
    printout.Landscape = options.POrientation() == 1;
    printout.FitToPage = options.FitToPage();
    // After "Run" the fresh results are printed whole.
    printout.IsCurrentView = !options.rbSelected->isChecked();
    printout.Filter = report.filter;
    printout.AgentName = m_agentName ? m_agentName() : QString();
    printout.Lookups = m_lookups;
    auto *window = new TfmCurrentQryRep(printout, owner);
    window->SetCurrentGrid(results);
    preview(window);
}

void CurrentQueryReportOpener::preview(TfmCurrentQryRep *window)
{
    // Takes over the window: one that cannot print is deleted here without being shown, so callers
    // must not use the pointer after this call.
    if (!window->CanPrint()) {
        delete window;
        return;
    }
    window->Preview();
}
