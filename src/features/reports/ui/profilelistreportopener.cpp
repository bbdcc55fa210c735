#include "features/reports/ui/profilelistreportopener.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/tfmbaseprofilerep.h"
#include "features/reports/ui/gridreportselection.h"
#include "features/reports/ui/tfmproflistdialog.h"
#include "features/reports/ui/tfmprof1linelistrep.h"
#include "features/reports/ui/tfmprof2linelistrep.h"
#include "features/reports/ui/tfmprof3linelistrep.h"
#include "ui/activemanagerwindow.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QStringList>

#include <memory>

namespace {

struct ListReport
{
    const char *item;
    int lines;
    const char *title;
};

const ListReport Lists[] = {
    {"N1LineSumarry1", 1, QT_TRANSLATE_NOOP("ProfileListReports", "Profile 1 Line Summary Report")},
    {"N2LineSummary1", 2, QT_TRANSLATE_NOOP("ProfileListReports", "Profile 2 Line Summary Report")},
    {"N3LineSummary1", 3, QT_TRANSLATE_NOOP("ProfileListReports", "Profile 3 Line Summary Report")},
};

std::unique_ptr<TfmProfListRep> newList(int lines, TDMAppServerClient &connection, QWidget *parent)
{
    switch (lines) {
    case 1:
        return std::make_unique<TfmProf1LineListRep>(connection, parent);
    case 2:
        return std::make_unique<TfmProf2LineListRep>(connection, parent);
    default:
        return std::make_unique<TfmProf3LineListRep>(connection, parent);
    }
}

bool openList(const ListReport &list, const ProfileListReports::Context &context, QWidget *parent,
              ActiveManagerWindow &manager)
{
    // The right is the login's to the menu item, checked before anything is asked.
    if (!context.mayRun(QLatin1String(list.item)))
        return false;
    TfrQueryManager *frame = ProfileListReports::ProfileManagerOf(manager);
    TDMAppServerClient *connection = context.connection();
    if (!frame || !connection)
        return false;
    const QString title = QCoreApplication::translate("ProfileListReports", list.title);
    const std::optional<bool> currentResults = ProfileListReports::ChooseCurrentResults(*frame, title, parent);
    if (!currentResults)
        return false;

    std::unique_ptr<TfmProfListRep> report = newList(list.lines, *connection, parent);
    report->setAttribute(Qt::WA_DeleteOnClose);
    ProfileListReports::ReportManagerResults(*report, *frame, *currentResults);
    report->SetRepTitle(title);
    report->SetLoginName(context.loginName());
    report->DisplayMembershipId = context.displayMembershipId();
    // The window goes with its close, or with the login.
    report.release()->Preview();
    return true;
}

} // namespace

namespace ProfileListReports {

TfrQueryManager *ProfileManagerOf(ActiveManagerWindow &manager)
{
    auto *managers = dynamic_cast<TfmManager *>(&manager);
    return managers ? managers->GetManagerFrameByManager(TManager::mProfile) : nullptr;
}

std::optional<bool> ChooseCurrentResults(TfrQueryManager &frame, const QString &title, QWidget *parent)
{
    TfmProfListDialog dialog(parent);
    dialog.SetReportName(title);
    dialog.SetTabLevel(frame.TabLevel());
    dialog.SetCurrentGrid(frame.gResults);
    QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, &frame, &TfrQueryManager::ReQuery);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // After "Run" the fresh results are reported whole.
    return !dialog.rbSelected->isChecked();
}

void ReportManagerResults(TfmBaseProfileRep &report, TfrQueryManager &frame, bool currentResults)
{
    report.SetIsTopXInUse(frame.GetIsTopXInUse(frame.TabLevel()));
    report.SetCurrentQuery(frame.CurrentDataSet(), ManagerQueryLines(frame));
    report.SetCurrentGrid(frame.gResults);
    report.SetCurrentColList(frame.ColumnList());
    report.dmProfRep().SetForceCurrentView(true);
    report.dmProfRep().SetIsCurrentView(currentResults);
    report.SetFilter(frame.CurrentFilterText());
}

const QStringList &Items()
{
    static const QStringList items = [] {
        QStringList names;
        for (const ListReport &list : Lists)
            names << QLatin1String(list.item);
        return names;
    }();
    return items;
}

void Register(const Context &context)
{
    for (const ListReport &list : Lists)
        ManagerWindowOpeners::Register(QLatin1String(list.item), [&list, context](QWidget *parent, ActiveManagerWindow &manager) {
            return openList(list, context, parent, manager);
        });
}

void Unregister()
{
    for (const QString &item : Items())
        ManagerWindowOpeners::Register(item, {});
}

} // namespace ProfileListReports
