// The at-a-glance window's month query (TdmSelectActivityClient::RunMonthAtGlanceQuery in process: one
// login's open reminders of a month and its to-do items up to the month's end) over 1,000,000 activities
// of 200 logins, against the same SELECT captured from the module's log, prepared once and run through
// the bare Firebird OO API. Ends with the line
//   "ratio glance_month_1m: <module/bare API>"
// KV_BENCH_ACTIVITIES (default 1,000,000) sets the number of activities.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/activities/client/tdmselectactivityclient.h"

#include <benchmark/benchmark.h>

#include <QTimeZone>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Logins = 200;
// The month shown: June 2026, local time.
const QDateTime Shown(QDate(2026, 6, 15), QTime(12, 0));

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

/**
 * Activities of AGENT0 .. AGENT199 a year either side of the month: one in ten a note, one in five of
 * the reminders a to-do item, one in three completed.
 */
void seed(FbAttachment &attachment)
{
    const int count = BenchDatabase::sizeFromEnvironment("KV_BENCH_ACTIVITIES", 1'000'000);
    BenchDatabase::seedInChunks(attachment, count, 100'000, [](int first, int last) {
        return QStringLiteral("EXECUTE BLOCK AS\n"
                              "DECLARE I INTEGER = %1;\n"
                              "BEGIN\n"
                              "  WHILE (I <= %2) DO BEGIN\n"
                              "    INSERT INTO ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, CREATEUSER, SUBJECT, "
                              "PRIORITY, ISTODO, PRIVATE, REMARKS, AGENCY_LINKNO) VALUES (:I, "
                              "IIF(MOD(:I / %3, 10) = 0, 1, 0), 'AGENT' || MOD(:I, %3), 'AGENT' || MOD(:I, %3), "
                              "'Reminder ' || :I, MOD(:I, 3), IIF(MOD(:I / %3, 5) = 1, 'Y', 'N'), '0', "
                              "'Call the client back about the deposit', %4);\n"
                              "    INSERT INTO ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                              "AGENCY_LINKNO) VALUES (:I, :I, "
                              "DATEADD(MINUTE, MOD(:I * 7919, 1051200) - 525600, TIMESTAMP '2026-06-15 12:00:00'), "
                              "IIF(MOD(:I / %3, 3) = 0, TIMESTAMP '2026-01-01 09:00:00', NULL), %4);\n"
                              "    I = I + 1;\n"
                              "  END\n"
                              "END")
            .arg(first)
            .arg(last)
            .arg(Logins)
            .arg(Agency);
    });
}

/// AGENT1's login and the window's query module on one connection manager, as the window has them.
struct GlanceSide
{
    GlanceSide()
    {
        session.module.KSUserPermissions().Reset();
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        glance = CreateClientDM<TdmSelectActivityClient>(&manager);
    }
    ~GlanceSide() { glance.reset(); }

    int load()
    {
        glance->RunMonthAtGlanceQuery(Shown);
        return glance->GetMainQueryDataset().recordCount();
    }

    BenchSession session{QStringLiteral("ataglance"), databasePath(), Agency};
    TDMAppServerClient manager;
    std::unique_ptr<TdmSelectActivityClient> glance;
};

void captureQuery()
{
    GlanceSide side;
    StatementReplay::StatementCapture capture;
    capture.collectInto(capturedQuery());
    const int rows = side.load();
    capture.finish();
    std::printf("Captured %zu statements; %d rows of the month\n", capturedQuery().size(), rows);
    for (const StatementReplay::Statement &statement : capturedQuery())
        std::printf("%s\n", statement.sql.c_str());
}

void BM_ModuleGlanceMonth(benchmark::State &state)
{
    GlanceSide side;
    int rows = 0;
    for (auto _ : state) {
        rows = side.load();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_BareGlanceMonth(benchmark::State &state)
{
    StatementReplay::runBare(state, databasePath(), capturedQuery(), true, true);
}

BENCHMARK(BM_ModuleGlanceMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGlanceMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            databasePath() = BenchDatabase::keptSeededDatabase(QStringLiteral("ataglance"), seed);
            captureQuery();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("glance_month_1m", "BM_ModuleGlanceMonth", "BM_BareGlanceMonth");
        });
}
