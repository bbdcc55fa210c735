/*
 * Carries a profile report from the manager window to the point where it can be previewed. The
 * frame is found first, the dialog then runs over its grid, and after OK the frame's query,
 * columns and filter go to the report. The frame's state is read only after the dialog, because a
 * re-query from there may have changed the results.
 */
#include "features/reports/ui/profilereportlaunch.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/gridreportselection.h"
#include "features/reports/ui/tfmbaseprofilerep.h"
#include "features/reports/ui/tfmproflistdialog.h"
#include "ui/activemanagerwindow.h"

#include <QRadioButton>
#include <QStringList>

#include <optional>

namespace ProfileReportLaunch {

// Null for a window that is not a TfmManager as well as for one without a profile frame.
TfrQueryManager *ProfileManagerFrame(ActiveManagerWindow &manager)
{
    auto *managers = dynamic_cast<TfmManager *>(&manager);
    return managers ? managers->GetManagerFrameByManager(TManager::mProfile) : nullptr;
}

bool AskRecords(TfmProfListDialog &dialog, TfrQueryManager &frame, const QString &title)
{
    dialog.SetReportName(title);
    dialog.SetTabLevel(frame.TabLevel());
    dialog.SetCurrentGrid(frame.gResults);
    // Lets the dialog re-run the frame's query while it is still open. Each call adds a
    // connection, so a dialog passed in twice would run the query twice per request; use a new
    // dialog each time.
    QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, &frame, &TfrQueryManager::ReQuery);
    return dialog.exec() == QDialog::Accepted;
}

TfrQueryManager *AskManagerRecords(TfmProfListDialog &dialog, ActiveManagerWindow &manager, const QString &title)
{
    TfrQueryManager *frame = ProfileManagerFrame(manager);
    return frame && AskRecords(dialog, *frame, title) ? frame : nullptr;
}

void HandRecords(TfmBaseProfileRep &report, TfrQueryManager &frame, const TfmProfListDialog &dialog,
                 const QString &title, const QString &loginName)
{
    report.SetIsTopXInUse(frame.GetIsTopXInUse(frame.TabLevel()));
    report.SetCurrentQuery(frame.CurrentDataSet(), ManagerQueryLines(frame));
    report.SetCurrentGrid(frame.gResults);
    report.SetCurrentColList(frame.ColumnList());
    // The current view is forced on first; the flag below is then false only when the dialog's
    // "selected" button is checked.
    report.dmProfRep().SetForceCurrentView(true);
    // After "Run" the fresh results are reported whole.
    report.dmProfRep().SetIsCurrentView(!dialog.rbSelected->isChecked());
    report.SetRepTitle(title);
    report.SetFilter(frame.CurrentFilterText());
    report.SetLoginName(loginName);
}

} // namespace ProfileReportLaunch
