/*
 * Opens the statistics and travel-history reports over the profile manager's results, working from
 * one table that pairs a menu item with a title and a factory. Register hands the table, the
 * login's context and openReport to RegisterManagerReports, and Unregister passes the same table,
 * so what is removed matches what was added. openReport checks the right, finds the frame and the
 * connection, asks for the records in a dialog and previews the report over them. Two entries
 * differ from the rest: special dates are given their types on creation, and the user statistics
 * have a dialog with an extra option.
 */
#include "features/reports/ui/profilestatsreportopener.h"

#include "features/reports/ui/managerreportopeners.h"
#include "features/reports/ui/profilereportlaunch.h"
#include "features/reports/ui/tfmprofbdaystats.h"
#include "features/reports/ui/tfmproffieldstats.h"
#include "features/reports/ui/tfmprofgeostats.h"
#include "features/reports/ui/tfmprofileuserstat.h"
#include "features/reports/ui/tfmprofmcstats.h"
#include "features/reports/ui/tfmprofreferredbystat.h"
#include "features/reports/ui/tfmprofdatetypestat.h"
#include "features/reports/ui/tfmproftravelhistorydetrep.h"
#include "features/reports/ui/tfmproftravelhistorysumrep.h"
#include "features/reports/ui/tfmprofuserstatlistdialog.h"
#include "ui/activemanagerwindow.h"

#include <QCoreApplication>

#include <memory>

namespace {

using ProfileStatsReports::Context;

struct StatsReport
{
    // Serves as the right asked of mayRun and as the key isUserStats compares, so a changed
    // spelling also changes which dialog the user statistics get.
    const char *item;
    // Source text only: the table marks it for translation, and openReport translates it at each
    // opening.
    const char *title;
    std::function<std::unique_ptr<TfmBaseProfileRep>(TDMAppServerClient &, QWidget *, const Context &)> make;
};

template <class Report>
std::unique_ptr<TfmBaseProfileRep> plain(TDMAppServerClient &connection, QWidget *parent, const Context &)
{
    return std::make_unique<Report>(connection, parent);
}

std::unique_ptr<TfmBaseProfileRep> specialDates(TDMAppServerClient &connection, QWidget *parent, const Context &context)
{
    auto report = std::make_unique<TfmProfDateTypeStat>(connection, parent);
    // The types are asked for at each opening. Without a source, or when it returns null, the
    // report keeps what its constructor gave it.
    if (const LookupList *types = context.specialDateTypes ? context.specialDateTypes() : nullptr)
        report->SetSpecialDateTypes(*types);
    return report;
}

const StatsReport Reports[] = {
    {"ReferredByStats1", QT_TRANSLATE_NOOP("ProfileStatsReports", "Referred By Statistics"),
     plain<TfmProfReferredByStat>},
    {"GeographicStatistics1", QT_TRANSLATE_NOOP("ProfileStatsReports", "Geographic Statistics"),
     plain<TfmProfGeoStats>},
    {"CompletedFieldStatistics1", QT_TRANSLATE_NOOP("ProfileStatsReports", "Completed Field Statistics"),
     plain<TfmProfFieldStats>},
    {"BirthdayStatistics1", QT_TRANSLATE_NOOP("ProfileStatsReports", "Birthday Statistics"),
     plain<TfmProfBdayStats>},
    {"SpecialDateStatistics1", QT_TRANSLATE_NOOP("ProfileStatsReports", "Special Date Statistics"), specialDates},
    {"MarketingCodeStats1", QT_TRANSLATE_NOOP("ProfileStatsReports", "Marketing Code Statistics"),
     plain<TfmProfMCStats>},
    {"UserStats2", QT_TRANSLATE_NOOP("ProfileStatsReports", "User Statistics"), plain<TfmProfileUserStat>},
    {"Summary2", QT_TRANSLATE_NOOP("ProfileStatsReports", "Travel History Summary Report"),
     plain<TfmProfTravelHistorySumRep>},
    {"Detail2", QT_TRANSLATE_NOOP("ProfileStatsReports", "Travel History Detail Report"),
     plain<TfmProfTravelHistoryDetRep>},
};

bool isUserStats(const StatsReport &report)
{
    return QLatin1String(report.item) == QLatin1String("UserStats2");
}

bool openReport(const StatsReport &entry, const Context &context, QWidget *parent, ActiveManagerWindow &manager)
{
    // The right is the login's to the menu item, checked before anything is asked.
    if (!context.mayRun(QLatin1String(entry.item)))
        return false;
    TfrQueryManager *frame = ProfileReportLaunch::ProfileManagerFrame(manager);
    TDMAppServerClient *connection = context.connection();
    if (!frame || !connection)
        return false;
    const QString title = QCoreApplication::translate("ProfileStatsReports", entry.title);

    // The dialog's type has to follow the entry, because the cast further down relies on this
    // choice.
    std::unique_ptr<TfmProfListDialog> dialog = isUserStats(entry) ? std::make_unique<TfmProfUserStatListDialog>(parent)
                                                                   : std::make_unique<TfmProfListDialog>(parent);
    if (!ProfileReportLaunch::AskRecords(*dialog, *frame, title))
        return false;

    std::unique_ptr<TfmBaseProfileRep> report = entry.make(*connection, parent, context);
    // Until the release below the unique_ptr owns the report, so an exception while the records
    // are handed over destroys it. After that this attribute makes the close delete it.
    report->setAttribute(Qt::WA_DeleteOnClose);
    ProfileReportLaunch::HandRecords(*report, *frame, *dialog, title, context.loginName());
    // The static_cast holds because only the UserStats2 entry makes a TfmProfileUserStat, and for
    // that entry the dialog is a TfmProfUserStatListDialog. Another entry making this report would
    // need that dialog too.
    if (auto *users = dynamic_cast<TfmProfileUserStat *>(report.get()))
        users->SetIncludeOnlyUsersWithStats(
            static_cast<const TfmProfUserStatListDialog &>(*dialog).GetIncludeUsersOnlyWithStats());
    // The window goes with its close, or with the login.
    report.release()->Preview();
    return true;
}

} // namespace

namespace ProfileStatsReports {

void Register(const Context &context)
{
    RegisterManagerReports(Reports, context, openReport);
}

void Unregister()
{
    UnregisterManagerReports(Reports);
}

} // namespace ProfileStatsReports
