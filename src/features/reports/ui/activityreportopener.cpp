/*
 * Runs two activity reports from a manager window, both through one fixed sequence that differs in
 * the dialog and the recording step. runActivityReport makes the checks, shows the dialog and then
 * calls the lambda it was given. That lambda reads rows through a freshly created report module,
 * has ActivityListReports turn them into pages and previews those. Rows are copied into plain
 * lists first, so the query is already closed when the pages are recorded. The item names are at
 * once the keys for the login's right and the keys under which Register installs the openers.
 */
#include "features/reports/ui/activityreportopener.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/activityreportrows.h"
#include "features/reports/client/tdmactivityreportclient.h"
#include "features/reports/ui/gridreportselection.h"
#include "features/reports/ui/reportmanagerframe.h"
#include "features/reports/ui/tfmactivitydialog.h"
#include "platform/exception.h"
#include "render/reportpreviewopener.h"
#include "ui/activemanagerwindow.h"
#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace {

const QString SummaryItem = QStringLiteral("Summary1");

const QString UserStatsItem = QStringLiteral("UserStats1");

/// The report module over the activities the user chose in the manager.
std::unique_ptr<TdmActivityReportClient> moduleOfChoice(TDMAppServerClient &connection, TfrQueryManager &frame,
                                                        GridReportSelection &selection, bool currentView)
{
    auto module = CreateClientDM<TdmActivityReportClient>(&connection);
    DataSet *result = frame.CurrentDataSet();
    const QString sql = result ? frame.GetManagerDM().GetSQL(*result) : QString();
    // Splitting an empty string would give a list holding one empty line, so a missing result set
    // or empty SQL is passed as nullopt instead. SQL of two lines arrives as a list of two
    // strings.
    module->SetCurrentQuery(result, sql.isEmpty() ? std::nullopt : std::optional<QStringList>(sql.split(u'\n')));
    module->SetCurrentGrid(&selection);
    module->SetIsCurrentView(currentView);
    return module;
}

/// The activities the user chose in the manager, read through the activity list of the report module.
QList<ActivityReportRow> chosenActivities(TDMAppServerClient &connection, TfrQueryManager &frame, bool currentView)
{
    // The module receives the address of this selection, so it is declared before the module and
    // is destroyed after it.
    GridReportSelection selection(*frame.gResults);
    auto module = moduleOfChoice(connection, frame, selection, currentView);
    // The cross-reference rows have to be in place before the list is prepared and opened, because
    // the query may read the chosen activities through them.
    if (module->UseCrossRef())
        module->InsertCrossRefRecords();
    module->PrepareActivityList();
    ServerQuery &query = module->MainQuery();
    // The rows are read into a list of their own here, which is why the query can be closed before
    // they are returned.
    const QList<ActivityReportRow> rows = ActivityReportRows::RowsOf(module->OpenQuery(query));
    query.close();
    return rows;
}

/// The counted rows of the chosen activities by `breakdown`, and each user's total.
QList<ActivityStatRow> chosenStatistics(TDMAppServerClient &connection, TfrQueryManager &frame, bool currentView,
                                        ActivityStatBreakdown breakdown, QHash<QString, qint64> &totals)
{
    GridReportSelection selection(*frame.gResults);
    auto module = moduleOfChoice(connection, frame, selection, currentView);
    // The five parts of the breakdown by type are read through the cross-reference rows.
    if (breakdown == ActivityStatBreakdown::Type)
        module->SetUseCrossRef(true);
    // This test has to follow the SetUseCrossRef call above: the breakdown by type always inserts
    // the rows, while for the other breakdowns the module's own setting decides.
    if (module->UseCrossRef())
        module->InsertCrossRefRecords();
    // The chosen Prepare call sets up what the main query reads, so it comes before OpenQuery, and
    // StatRowsOf gets the same breakdown to interpret the rows.
    switch (breakdown) {
    case ActivityStatBreakdown::Type:
        module->PrepareUserStats();
        break;
    case ActivityStatBreakdown::Subject:
        module->PrepareUserBySubject();
        break;
    case ActivityStatBreakdown::ActivityDate:
        module->PrepareUserByActDate();
        break;
    case ActivityStatBreakdown::CreateDate:
        module->PrepareUserByCreateDate();
        break;
    }
    ServerQuery &query = module->MainQuery();
    const QList<ActivityStatRow> rows = ActivityReportRows::StatRowsOf(module->OpenQuery(query), breakdown);
    query.close();
    // A user can have several rows, one per subject or date, but the total is asked for once:
    // three rows of one user lead to one GetTotalForUser call. For the breakdown by type `totals`
    // is left as the caller passed it.
    if (breakdown != ActivityStatBreakdown::Type)
        for (const ActivityStatRow &row : rows)
            if (!totals.contains(row.userName))
                totals.insert(row.userName, module->GetTotalForUser(row.userName));
    return rows;
}

/// What an activity report records and shows of the activities chosen over `frame` (current view or not).
using RecordChosen = std::function<void(TDMAppServerClient &connection, TfrQueryManager &frame, bool currentView,
                                         ReportPreviewOpener &preview)>;

/**
 * The steps every activity report of the menu takes: the login's right to `item`, `dialog` over the activity
 * manager's results (without the manager's grid it refuses OK, saying the manager has no query), then the
 * pages `record` makes in the report preview; a failure is said and nothing is shown.
 */
bool runActivityReport(const QString &item, TfmActivityDialog &dialog, const QString &title,
                       const ActivityReports::Context &context, QWidget *parent, ActiveManagerWindow &manager,
                       const RecordChosen &record)
{
    // The right is checked before any window appears. A false return covers a missing right, a
    // missing connection or preview, a cancelled dialog and a failed report alike.
    if (!context.mayRun(item))
        return false;
    const ReportManagerFrame activities(manager, TManager::mActivity, ActiveManagerWindow::Kind::Activity);
    TfrQueryManager *frame = activities.Frame();
    TDMAppServerClient *connection = context.connection();
    ReportPreviewOpener *preview = ReportPreviewOpener::Instance();
    if (!connection || !preview || !ActivityListReports::Instance())
        return false;
    dialog.SetReportName(title);
    // The frame is null when no activity manager is available. The dialog is still shown then,
    // since its "Run" can supply the results.
    dialog.SetCurrentGrid(frame ? frame->gResults : nullptr);
    activities.RunFrom(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // "Run" may have opened the manager.
    frame = activities.Frame();
    // The frame is looked up again because the pointer taken before the dialog may be null or out
    // of date, and `record` needs a real one.
    if (!frame)
        return false;
    try {
        // After "Run" the fresh results are reported whole.
        record(*connection, *frame, !dialog.rbSelected->isChecked(), *preview);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(parent, error.message());
        return false;
    }
    return true;
}

bool openSummary(const ActivityReports::Context &context, QWidget *parent, ActiveManagerWindow &manager)
{
    const QString title = QCoreApplication::translate("ActivityReports", "Activity Summary Report");
    TfmActivityDialog dialog(parent);
    // Capturing by reference is sound here because runActivityReport calls the lambda before it
    // returns, while the dialog, title and context still exist.
    return runActivityReport(
        SummaryItem, dialog, title, context, parent, manager,
        [&](TDMAppServerClient &connection, TfrQueryManager &frame, bool currentView, ReportPreviewOpener &preview) {
            const QList<ActivityReportRow> rows = chosenActivities(connection, frame, currentView);
            auto pages = ActivityListReports::Instance()->RecordSummary(
                rows, {title, frame.CurrentFilterText(), context.loginName()});
            preview.PreviewReport(pages, title);
        });
}

bool openUserStats(const ActivityReports::Context &context, QWidget *parent, ActiveManagerWindow &manager)
{
    const QString title = QCoreApplication::translate("ActivityReports", "User Statistics");
    TfmActSortDialog dialog(parent);
    return runActivityReport(
        UserStatsItem, dialog, title, context, parent, manager,
        [&](TDMAppServerClient &connection, TfrQueryManager &frame, bool currentView, ReportPreviewOpener &preview) {
            // The combo index is cast straight to the enumeration, so the order of the choices
            // must match the order of its values. An empty combo reports -1, which the clamp turns
            // into 0.
            const auto breakdown = ActivityStatBreakdown(std::clamp(dialog.cbSort->currentIndex(), 0, 3));
            QHash<QString, qint64> totals;
            const QList<ActivityStatRow> rows = chosenStatistics(connection, frame, currentView, breakdown, totals);
            auto pages = ActivityListReports::Instance()->RecordUserStats(
                rows, totals, breakdown, {title, frame.CurrentFilterText(), context.loginName()});
            preview.PreviewReport(pages, QCoreApplication::translate("ActivityReports", "Activity User Stats Report"));
        });
}

} // namespace

namespace ActivityReports {

const QStringList &Items()
{
    static const QStringList items{SummaryItem, UserStatsItem};
    return items;
}

void Register(const Context &context)
{
    // The context is captured by value, so the opener does not depend on the object passed to
    // Register staying alive.
    ManagerWindowOpeners::Register(SummaryItem, [context](QWidget *parent, ActiveManagerWindow &manager) {
        return openSummary(context, parent, manager);
    });
    ManagerWindowOpeners::Register(UserStatsItem, [context](QWidget *parent, ActiveManagerWindow &manager) {
        return openUserStats(context, parent, manager);
    });
}

void Unregister()
{
    // An empty function replaces each opener, which also drops the copy of the context it held.
    for (const QString &item : Items())
        ManagerWindowOpeners::Register(item, {});
}

} // namespace ActivityReports
