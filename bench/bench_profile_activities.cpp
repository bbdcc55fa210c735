// The profile window's Activities tab reading one client's activities: 5,000 of them among 1,000,000,
// loaded through the activity list module in process, sorted by their date-time and filtered to the open
// reminders as the tab shows them, against the same SELECT captured from the module's log, prepared once
// and run through the bare Firebird OO API. Ends with the line
//   "ratio profile_activities_5k: <tab's list/bare API>"
// KV_BENCH_ACTIVITIES (default 1,000,000) sets the number of activities, one profile in 200 holding 5,000.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbscript.h"
#include "features/activities/client/activitylisttexts.h"
#include "features/activities/client/tdmlocalactivityquery.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Profiles = 200;
constexpr qint64 Profile = 7;

QString &databasePath()
{
    static QString path;
    return path;
}

std::vector<StatementReplay::Statement> &capturedQuery()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

/// Activities spread over 200 profiles; of each, a third completed, one in four a note, one in ten a mailer.
void seed(FbAttachment &attachment)
{
    const int count = BenchDatabase::sizeFromEnvironment("KV_BENCH_ACTIVITIES", 1'000'000);
    BenchDatabase::seedInChunks(attachment, Profiles, Profiles, [](int first, int last) {
        return QStringLiteral("EXECUTE BLOCK AS\n"
                              "DECLARE I INTEGER = %1;\n"
                              "BEGIN\n"
                              "  WHILE (I <= %2) DO BEGIN\n"
                              "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                              "VALUES (:I, 'I', 'Client ' || :I, %3);\n"
                              "    I = I + 1;\n"
                              "  END\n"
                              "END")
            .arg(first - 1)
            .arg(last - 1)
            .arg(Agency);
    });
    BenchDatabase::seedInChunks(attachment, count, 100'000, [](int first, int last) {
        return QStringLiteral("EXECUTE BLOCK AS\n"
                              "DECLARE I INTEGER = %1;\n"
                              "BEGIN\n"
                              "  WHILE (I <= %2) DO BEGIN\n"
                              "    INSERT INTO ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, CREATEUSER, "
                              "SUBJECT, PRIORITY, ISTODO, PRIVATE, AGENCY_LINKNO) VALUES (:I, "
                              "IIF(MOD(:I / %3, 10) = 0, 2, IIF(MOD(:I / %3, 4) = 0, 1, 0)), MOD(:I, %3), 'AGENT1', "
                              "'AGENT1', 'Activity ' || :I, MOD(:I, 3), 'N', '0', %4);\n"
                              "    INSERT INTO ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                              "AGENCY_LINKNO) VALUES (:I, :I, "
                              "DATEADD(MINUTE, MOD(:I * 7919, 1051200) - 525600, TIMESTAMP '2026-06-01 12:00:00'), "
                              "IIF(MOD(:I / %3, 3) = 0, TIMESTAMP '2026-01-01 09:00:00', NULL), %4);\n"
                              "    I = I + 1;\n"
                              "  END\n"
                              "END")
            .arg(first)
            .arg(last)
            .arg(Profiles)
            .arg(Agency);
    });
}

/// The tab's list: the activity list module on the login's connection manager, as the profile window has it.
struct TabSide
{
    TabSide()
    {
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        TKSUserPermissions &rights = session.module.KSUserPermissions();
        rights.SetReminderAccessRights(all);
        rights.SetNotesAccessRights(all);
        rights.SetMailerAccessRights(all);
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        query = CreateClientDM<TDMLocalActivityQuery>(&manager);
    }
    ~TabSide() { query.reset(); }

    /// RefreshDataset of the tab: the query, the default sort and the Open Reminders filter; answers the rows shown.
    int load()
    {
        query->PrepareQuery();
        query->ParamByName(QStringLiteral("profileNo")).setAsLargeInt(Profile);
        DataSet &rows = query->MainCDS();
        rows.setIndexName(QString());
        query->RunQuery();
        rows.setIndexFieldNames(QStringLiteral("ACTDATETIME"));
        rows.setFilter(ActivityListTexts::FilterText(ActivityListTexts::Filter::OpenReminders));
        rows.setFiltered(true);
        return rows.recordCount();
    }

    BenchSession session{QStringLiteral("profileactivities"), databasePath(), Agency};
    TDMAppServerClient manager;
    std::unique_ptr<TDMLocalActivityQuery> query;
};

void captureQuery()
{
    TabSide side;
    StatementReplay::StatementCapture capture;
    capture.collectInto(capturedQuery());
    const int shown = side.load();
    capture.finish();
    std::printf("Captured %zu statements; %d open reminders of %d activities shown\n", capturedQuery().size(), shown,
                side.query->MainCDS().isActive() ? int(side.query->MainCDS().recordCount()) : 0);
    for (const StatementReplay::Statement &statement : capturedQuery())
        std::printf("%s\n", statement.sql.c_str());
}

void BM_TabProfileActivities(benchmark::State &state)
{
    TabSide side;
    int rows = 0;
    for (auto _ : state) {
        rows = side.load();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_BareProfileActivities(benchmark::State &state)
{
    StatementReplay::runBare(state, databasePath(), capturedQuery(), true, true);
}

BENCHMARK(BM_TabProfileActivities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileActivities)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            databasePath() = BenchDatabase::keptSeededDatabase(QStringLiteral("profileactivities"), seed);
            captureQuery();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("profile_activities_5k", "BM_TabProfileActivities", "BM_BareProfileActivities");
        });
}
