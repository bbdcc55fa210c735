// The alarm window's re-query (TdmAlarmsClone::RequeryAlarms on its second session: the activity query
// module in process, the split into due and coming alarms) over 1,000,000 activities of 200 logins,
// against the same SELECT captured from the module's log, prepared once and run through the bare
// Firebird OO API. Ends with the line
//   "ratio alarm_requery_1m: <module/bare API>"
// KV_BENCH_ACTIVITIES (default 1,000,000) sets the number of activities.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "data/firebird/fbscript.h"
#include "features/activities/client/tdmalarmsclone.h"
#include "features/settings/server/tdmserverglobalsettings.h"

#include <benchmark/benchmark.h>

#include <QTimeZone>

#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Logins = 200;
// Every time the poll reads comes from this clock: the rows it finds stay the same run after run.
const QDateTime Now(QDate(2026, 6, 1), QTime(12, 0, 30), QTimeZone::utc());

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
 * Reminders of AGENT0 .. AGENT199 a year either side of the clock; of each login's, every other one
 * with an alarm 15 minutes before, one in three completed, one in ten a note. The trigger keeps the alarm time.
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
                              "PRIORITY, ISTODO, PRIVATE, AGENCY_LINKNO) VALUES (:I, IIF(MOD(:I / %3, 10) = 0, 1, 0), "
                              "'AGENT' || MOD(:I, %3), 'AGENT' || MOD(:I, %3), 'Reminder ' || :I, MOD(:I, 3), 'N', "
                              "'0', %4);\n"
                              "    INSERT INTO ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                              "ALARMMINOFFSET, AGENCY_LINKNO) VALUES (:I, :I, "
                              "DATEADD(MINUTE, MOD(:I * 7919, 1051200) - 525600, TIMESTAMP '2026-06-01 12:00:00'), "
                              "IIF(MOD(:I / %3, 3) = 0, TIMESTAMP '2026-01-01 09:00:00', NULL), "
                              "IIF(MOD(:I / %3, 2) = 0, 15, NULL), %4);\n"
                              "    I = I + 1;\n"
                              "  END\n"
                              "END")
            .arg(first)
            .arg(last)
            .arg(Logins)
            .arg(Agency);
    });
}

/// AGENT1's login, and the alarm module's second session opened from it, as the alarm window has them.
struct AlarmSide
{
    AlarmSide()
    {
        main.module.SetGlobalSettingsStore(std::make_shared<GlobalSettingsServerStore>());
        main.module.Identity().SetLoggedIn(true);
        alarms.SetUTCClock([] { return Now; });
        alarms.dbLogin(main.module);
    }

    BenchSession main{QStringLiteral("alarms"), databasePath(), Agency};
    TdmAlarmsClone alarms;
};

void captureQuery()
{
    AlarmSide side;
    StatementReplay::StatementCapture capture;
    capture.collectInto(capturedQuery());
    side.alarms.RequeryAlarms();
    capture.finish();
    std::printf("Captured %zu statements; %d due alarms, %d coming\n", capturedQuery().size(),
                side.alarms.GetAlarmCount(), side.alarms.cdAllAlarms().recordCount());
    for (const StatementReplay::Statement &statement : capturedQuery())
        std::printf("%s\n", statement.sql.c_str());
}

void BM_ModuleAlarmRequery(benchmark::State &state)
{
    AlarmSide side;
    for (auto _ : state) {
        side.alarms.RequeryAlarms();
        benchmark::DoNotOptimize(side.alarms.GetAlarmCount());
    }
    state.counters["rows"] = double(side.alarms.GetAlarmCount());
}

void BM_BareAlarmRequery(benchmark::State &state)
{
    StatementReplay::runBare(state, databasePath(), capturedQuery(), true, true);
}

BENCHMARK(BM_ModuleAlarmRequery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareAlarmRequery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            databasePath() = BenchDatabase::keptSeededDatabase(QStringLiteral("alarmpoll"), seed);
            captureQuery();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("alarm_requery_1m", "BM_ModuleAlarmRequery", "BM_BareAlarmRequery");
        });
}
