/*
 * Describes each res card report as an entry in one table and opens them all through a single
 * routine. Register hands the table and openReport to the manager openers. When an item is chosen,
 * openReport checks the right, runs the dialog over the manager's grid, then creates the report
 * form, fills it from the dialog, the manager frame and the context, and previews it. The chosen
 * close basis picks both title and form, which matters for the close ratio entry alone.
 */
#include "features/reports/ui/rescardreportopener.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/gridreportselection.h"
#include "features/reports/ui/managerreportopeners.h"
#include "features/reports/ui/reportmanagerframe.h"
#include "features/reports/ui/tfmresagentbookrep.h"
#include "features/reports/ui/tfmresagentstatrep.h"
#include "features/reports/ui/tfmrescarddialog.h"
#include "features/reports/ui/tfmresclientbookrep.h"
#include "features/reports/ui/tfmrescloseratioinvrep.h"
#include "features/reports/ui/tfmrescloserationrep.h"
#include "features/reports/ui/tfmrescyclerep.h"
#include "features/reports/ui/tfmresfinalpymntrep.h"
#include "features/reports/ui/tfmresspactivityrep.h"
#include "features/reports/ui/tfmresvendorbookrep.h"
#include "ui/activemanagerwindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QRadioButton>

#include <memory>

namespace {

/// One report of the menu: its item, the dialog's report name, sort choices, whether it offers itemization, its
/// close bases (none: the dialog hides them), and by the chosen basis its title and form.
struct RescardReport
{
    const char *item;
    // Texts are held as functions because the table is built once per process; each opening asks
    // for them anew.
    std::function<QString()> name;
    std::function<QStringList()> sortChoices;
    bool itemizes;
    std::function<QStringList()> closeBases;
    std::function<QString(int basis)> title;
    std::function<std::unique_ptr<TfmBaseRescardRep>(TDMAppServerClient &, QWidget *, int basis)> create;
};

// Fits a form that knows no close basis to the signature of `create`; the basis is ignored.
template <class Report>
std::unique_ptr<TfmBaseRescardRep> make(TDMAppServerClient &connection, QWidget *parent, int)
{
    return std::make_unique<Report>(connection, parent);
}

// For reports with one title and one form: `closeBases` stays empty, and the dialog's name and the
// report's title both come from Report::Title.
template <class Report>
RescardReport plainReport(const char *item, std::function<QStringList()> sortChoices, bool itemizes = false)
{
    return {item, &Report::Title, std::move(sortChoices), itemizes, {}, [](int) { return Report::Title(); },
            make<Report>};
}

// The booking reports take their sort choices from their layout, and they are the entries that
// offer itemization.
template <class Report>
RescardReport bookingReport(const char *item)
{
    return plainReport<Report>(item, [] { return Report::BookingLayout().sortChoices; }, true);
}

// Basis 0 counts invoiced res cards as closed, any other confirmed ones.
std::unique_ptr<TfmBaseRescardRep> makeCloseRatio(TDMAppServerClient &connection, QWidget *parent, int basis)
{
    // The basis is the index in the dialog's list: 0 creates the invoiced form, while 1 creates
    // the other form and passes it 1. closeRatioTitle must split at the same value, or the title
    // would not match the form.
    if (basis == 0)
        return std::make_unique<TfmResCloseRatioInvRep>(connection, parent);
    auto report = std::make_unique<TfmResCloseRationRep>(connection, parent);
    report->SetCloseBasis(basis);
    return report;
}

QString closeRatioTitle(int basis)
{
    return basis == 0 ? TfmResCloseRatioInvRep::Title() : TfmResCloseRationRep::Title();
}

const QList<RescardReport> &reports()
{
    // The order of `sortChoices` and `closeBases` matters: openReport passes on the chosen index,
    // not the text.
    static const QList<RescardReport> list{
        bookingReport<TfmResVendorBookRep>("VendorBookingReport1"),
        bookingReport<TfmResAgentBookRep>("AgentBookingReport1"),
        bookingReport<TfmResClientBookRep>("ClientBookingReport1"),
        plainReport<TfmResSPActivityRep>("ServiceProviderActivity1", &TfmResSPActivityRep::SortChoices),
        plainReport<TfmResAgentStatRep>("AgentStatistics1", &TfmResAgentStatRep::SortChoices),
        plainReport<TfmResCycleRep>("ReservationCycleReport1", &TfmResCycleRep::SortChoices),
        plainReport<TfmResFinalPymntRep>("FinalPaymentReport1", &TfmResFinalPymntRep::SortChoices),
        {"AgentCloseRationReport1", [] { return QCoreApplication::translate("RescardReports", "Close Ratio Report"); }, &CloseRatioReportBase::SortChoices,
         false, &CloseRatioReportBase::CloseBases, closeRatioTitle, makeCloseRatio},
    };
    return list;
}

bool openReport(const RescardReport &kind, const RescardReports::Context &context, QWidget *parent,
                ActiveManagerWindow &manager)
{
    // The right is the login's to the menu item, checked before anything is asked.
    if (!context.mayRun(QLatin1String(kind.item)))
        return false;
    const ReportManagerFrame resCards(manager, TManager::mResCard, ActiveManagerWindow::Kind::ResCard);
    TfrQueryManager *frame = resCards.Frame();
    TDMAppServerClient *connection = context.connection();
    if (!connection)
        return false;
    TfmRescardDialog dialog(parent);
    dialog.SetReportName(kind.name());
    dialog.cbSortBy->addItems(kind.sortChoices());
    // Plain reports leave this function empty, and calling an empty std::function would throw.
    if (kind.closeBases)
        dialog.cbCloseBasis->addItems(kind.closeBases());
    dialog.chkItemizationDetails->setVisible(kind.itemizes);
    // Without the manager's grid the dialog refuses OK, saying the manager has no query.
    dialog.SetCurrentGrid(frame ? frame->gResults : nullptr);
    // Must come before exec, since the dialog's "Run" works during it.
    resCards.RunFrom(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // "Run" may have opened the manager.
    frame = resCards.Frame();
    // The frame may have been missing before the dialog as well; from here on it is dereferenced
    // freely.
    if (!frame)
        return false;

    const int basis = dialog.cbCloseBasis->currentIndex();
    const QString title = kind.title(basis);
    // The unique_ptr owns the form while it is being set up, so an exception in one of the setters
    // below destroys it.
    std::unique_ptr<TfmBaseRescardRep> report = kind.create(*connection, parent, basis);
    report->setAttribute(Qt::WA_DeleteOnClose);
    // The data set, grid and column list come from the frame fetched after the dialog, so they
    // belong to the results now in the manager.
    report->SetCurrentQuery(frame->CurrentDataSet(), ManagerQueryLines(*frame));
    report->SetCurrentGrid(frame->gResults);
    report->SetCurrentColList(frame->ColumnList());
    // After "Run" the fresh results are reported whole.
    report->dmResRep().SetIsCurrentView(!dialog.rbSelected->isChecked());
    report->SetSortBy(dialog.cbSortBy->currentIndex());
    // The check box is hidden for reports without itemization, so its state counts only where the
    // entry offers it.
    report->SetItemizationDetails(kind.itemizes && dialog.GetItemizationDetails());
    report->SetRepTitle(title);
    report->SetFilter(frame->CurrentFilterText());
    report->SetLoginName(context.loginName());
    report->SetAgencyCurrency(context.agencyCurrency());
    // The window goes with its close, or with the login.
    report.release()->Preview();
    return true;
}

} // namespace

namespace RescardReports {

void Register(const Context &context)
{
    RegisterManagerReports(reports(), context, openReport);
}

void Unregister()
{
    // Walks the same table as Register, so the items taken away are exactly those registered.
    UnregisterManagerReports(reports());
}

} // namespace RescardReports
