/*
 * Opens the one, two and three line profile lists from a single table. Register gives each table
 * entry an opener that ends in openList, which checks the right, the profile manager's frame and
 * the connection, asks for the records, then builds and previews the list. A false answer means
 * that no report was opened, be it for a missing right or because the user cancelled.
 */
#include "features/reports/ui/profilelistreportopener.h"

#include "features/reports/ui/managerreportopeners.h"
#include "features/reports/ui/profilereportlaunch.h"
#include "features/reports/ui/tfmproflistdialog.h"
#include "features/reports/ui/tfmprof1linelistrep.h"
#include "features/reports/ui/tfmprof2linelistrep.h"
#include "features/reports/ui/tfmprof3linelistrep.h"
#include "ui/activemanagerwindow.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace {

// One menu entry: `item` serves both as the key of the opener and as the name the login's right is
// checked under, and `lines` picks the report class.
struct ListReport
{
    const char *item;
    int lines;
    const char *title;
};

// The registered openers keep references to these entries, so the table must have static lifetime.
// QT_TRANSLATE_NOOP only marks the titles; openList translates them on opening, under the same
// "ProfileListReports" context.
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
    // Any count other than 1 or 2 gets the three line list, so a new length needs its own case.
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
    // Both are tested before the dialog appears, so the user is not asked to choose records that
    // could not be reported.
    TfrQueryManager *frame = ProfileReportLaunch::ProfileManagerFrame(manager);
    TDMAppServerClient *connection = context.connection();
    if (!frame || !connection)
        return false;
    const QString title = QCoreApplication::translate("ProfileListReports", list.title);

    TfmProfListDialog dialog(parent);
    if (!ProfileReportLaunch::AskRecords(dialog, *frame, title))
        return false;

    std::unique_ptr<TfmProfListRep> report = newList(list.lines, *connection, parent);
    report->setAttribute(Qt::WA_DeleteOnClose);
    ProfileReportLaunch::HandRecords(*report, *frame, dialog, title, context.loginName());
    // HandRecords does not cover this flag, so it is set here, ahead of the preview.
    report->DisplayMembershipId = context.displayMembershipId();
    // The window goes with its close, or with the login.
    report.release()->Preview();
    return true;
}

} // namespace

namespace ProfileListReports {

void Register(const Context &context)
{
    RegisterManagerReports(Lists, context, openList);
}

void Unregister()
{
    UnregisterManagerReports(Lists);
}

} // namespace ProfileListReports
