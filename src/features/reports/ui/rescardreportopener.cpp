#include "features/reports/ui/rescardreportopener.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/gridreportselection.h"
#include "features/reports/ui/managerreportopeners.h"
#include "features/reports/ui/reportmanagerframe.h"
#include "features/reports/ui/tfmresagentbookrep.h"
#include "features/reports/ui/tfmrescarddialog.h"
#include "features/reports/ui/tfmresclientbookrep.h"
#include "features/reports/ui/tfmresspactivityrep.h"
#include "features/reports/ui/tfmresvendorbookrep.h"
#include "ui/activemanagerwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <memory>

namespace {

/// One report of the menu: its item, title, sort choices, whether it offers itemization, and its form.
struct RescardReport
{
    const char *item;
    std::function<QString()> title;
    std::function<QStringList()> sortChoices;
    bool itemizes;
    std::function<std::unique_ptr<TfmBaseRescardRep>(TDMAppServerClient &, QWidget *)> create;
};

template <class Report>
std::unique_ptr<TfmBaseRescardRep> make(TDMAppServerClient &connection, QWidget *parent)
{
    return std::make_unique<Report>(connection, parent);
}

template <class Report>
RescardReport bookingReport(const char *item)
{
    return {item, &Report::Title, [] { return Report::BookingLayout().sortChoices; }, true, make<Report>};
}

const QList<RescardReport> &reports()
{
    static const QList<RescardReport> list{
        bookingReport<TfmResVendorBookRep>("VendorBookingReport1"),
        bookingReport<TfmResAgentBookRep>("AgentBookingReport1"),
        bookingReport<TfmResClientBookRep>("ClientBookingReport1"),
        {"ServiceProviderActivity1", &TfmResSPActivityRep::Title, &TfmResSPActivityRep::SortChoices, false,
         make<TfmResSPActivityRep>},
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
    const QString title = kind.title();

    TfmRescardDialog dialog(parent);
    dialog.SetReportName(title);
    dialog.cbSortBy->addItems(kind.sortChoices());
    dialog.chkItemizationDetails->setVisible(kind.itemizes);
    // Without the manager's grid the dialog refuses OK, saying the manager has no query.
    dialog.SetCurrentGrid(frame ? frame->gResults : nullptr);
    resCards.RunFrom(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // "Run" may have opened the manager.
    frame = resCards.Frame();
    if (!frame)
        return false;

    std::unique_ptr<TfmBaseRescardRep> report = kind.create(*connection, parent);
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->SetCurrentQuery(frame->CurrentDataSet(), ManagerQueryLines(*frame));
    report->SetCurrentGrid(frame->gResults);
    report->SetCurrentColList(frame->ColumnList());
    // After "Run" the fresh results are reported whole.
    report->dmResRep().SetIsCurrentView(!dialog.rbSelected->isChecked());
    report->SetSortBy(dialog.cbSortBy->currentIndex());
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
    UnregisterManagerReports(reports());
}

} // namespace RescardReports
