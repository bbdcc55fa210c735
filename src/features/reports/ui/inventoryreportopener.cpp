/*
 * Runs five inventory reports through one shared path, driven by a table that pairs each menu item
 * with a title and a form factory. Registration hands the table and openReport to the common
 * manager report code. openReport then checks the right and the connection, asks for options in a
 * modal dialog, and passes the manager's data and those options to a new form before previewing
 * it. The form outlives the call, whereas the dialog does not.
 */
#include "features/reports/ui/inventoryreportopener.h"

#include "client/tkscache.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reports/ui/gridreportselection.h"
#include "features/reports/ui/managerreportopeners.h"
#include "features/reports/ui/tfminventoryrepdialog.h"
#include "features/reports/ui/tfminvclientlist1linerep.h"
#include "features/reports/ui/tfminvclientlist2linerep.h"
#include "features/reports/ui/tfminvclientlist3linerep.h"
#include "features/reports/ui/tfminvpassengerlistrep.h"
#include "features/reports/ui/tfminvrescardlistrep.h"
#include "ui/activemanagerwindow.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>

#include <memory>

namespace {

using MakeReport = std::function<std::unique_ptr<TfmBaseInventoryRep>(TDMAppServerClient &, QWidget *)>;

/// One report of the menu: its item, title and form.
struct InventoryReport
{
    // Only the pointer is kept, so the text must last as long as the table; the string literals
    // used below do.
    const char *item;
    std::function<QString()> title;
    MakeReport create;
};

// Builds a table row from a form class, which needs a static Title and a constructor taking the
// connection and the parent. The factory returns the form as its base type, so openReport can
// treat the reports alike.
template <class Report>
InventoryReport report(const char *item)
{
    return {item, &Report::Title, [](TDMAppServerClient &connection, QWidget *parent) {
                return std::unique_ptr<TfmBaseInventoryRep>(std::make_unique<Report>(connection, parent));
            }};
}

const QList<InventoryReport> &reports()
{
    static const QList<InventoryReport> list{
        report<TfmInvRescardListRep>("ResCardList1"),
        report<TfmInvPassengerListRep>("PassengerList1"),
        report<TfmInvClientList1LineRep>("N1LineSummary1"),
        report<TfmInvClientList2LineRep>("N2LineSummary2"),
        report<TfmInvClientList3LineRep>("N3LineSummary2"),
    };
    return list;
}

QString noDetailColumnText()
{
    return QCoreApplication::translate("InventoryReports",
                                       "You need an Inventory Detail column on your Manager to run this report.");
}

bool openReport(const InventoryReport &kind, const InventoryReports::Context &context, QWidget *parent,
                ActiveManagerWindow &manager)
{
    if (!context.mayRun(QLatin1String(kind.item)))
        return false;
    auto *managers = dynamic_cast<TfmManager *>(&manager);
    // The frame may be null from here on: the dialog still opens in that case, and each later use
    // of the frame is guarded or comes after the test that returns.
    TfrQueryManager *frame = managers ? managers->InventoryManager() : nullptr;
    TDMAppServerClient *connection = context.connection();
    if (!connection)
        return false;
    const QString title = kind.title();
    // Only the passenger list has the option to include amounts, so the check box is hidden for
    // the other four.
    const bool travelers = QLatin1String(kind.item) == QLatin1String("PassengerList1");

    TfmInventoryRepDialog dialog(parent);
    dialog.SetReportName(title);
    dialog.ckIncAmt->setVisible(travelers);
    // Without the inventory manager's grid the dialog refuses OK, saying the manager has no query.
    dialog.SetCurrentGrid(frame ? frame->gResults : nullptr);
    if (frame)
        QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, frame, &TfrQueryManager::ReQuery);
    if (dialog.exec() != QDialog::Accepted || !frame)
        return false;
    // Asked after the dialog has closed, because a run request inside it can re-query the manager
    // and so change the columns.
    if (!frame->CurrentQueryHasDetailColumn()) {
        MessagePresenter::instance().showInformation(parent, noDetailColumnText());
        return false;
    }

    // The smart pointer frees the form if one of the setup calls below throws.
    std::unique_ptr<TfmBaseInventoryRep> form = kind.create(*connection, parent);
    // Closing the window deletes it, so ownership has to be released before the preview is shown;
    // otherwise two owners would delete the same form.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetCurrentQuery(frame->CurrentDataSet(), ManagerQueryLines(*frame));
    form->SetCurrentGrid(frame->gResults);
    form->SetCurrentColList(frame->ColumnList());
    // Anything other than the "selected" choice counts as the current view.
    form->dmInvRep().SetIsCurrentView(!dialog.rbSelected->isChecked());
    // The cast succeeds for the passenger list alone, the one form that takes this option.
    if (auto *passengers = dynamic_cast<TfmInvPassengerListRep *>(form.get()))
        passengers->SetIncludeAmounts(dialog.IncludeAmount());
    form->SetRepTitle(title);
    form->SetFilter(frame->CurrentFilterText());
    form->SetLoginName(context.loginName());
    form->SetRegionName(context.regionName);
    // The window goes with its close, or with the login.
    form.release()->Preview();
    return true;
}

} // namespace

namespace InventoryReports {

Context ContextOfCache()
{
    Context context;
    // Assigns just the base part, the settings shared with other manager reports, and leaves
    // regionName to be set next.
    static_cast<ManagerReportContext &>(context) = ManagerReportContextOfCache();
    context.regionName = [](qint64 regionNo) {
        // The cache is looked up on each call, so a form still open after the cache has gone gets
        // an empty name.
        return Cache() ? Cache()->dmDestByRegion().dmRegion().GetRegion(regionNo) : QString();
    };
    return context;
}

void Register(const Context &context)
{
    RegisterManagerReports(reports(), context, openReport);
}

void Unregister()
{
    UnregisterManagerReports(reports());
}

} // namespace InventoryReports
