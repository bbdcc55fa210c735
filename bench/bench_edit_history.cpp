// The Edit History tab of a res card: its 200 change-log entries among
// 1,000,000 rows of the agency's change log (half of them res card rows of
// 2,500 res cards, half reservation rows), read through the change-log client
// module in process as the tab reads them, against the same SELECT prepared
// once and run through the bare Firebird OO API. Ends with the line
//   "ratio edit_history_load: <module/bare API>"
// KV_BENCH_CHANGELOG_ROWS (default 1,000,000) sets the size of the change log.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "bareselect.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/firebird/fbscript.h"
#include "features/reference/client/tdmchangelogclient.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Rescards = 2'500;
constexpr qint64 Rescard = 1'234;

QString &databasePath()
{
    static QString path;
    return path;
}

int changeLogRows()
{
    const int wanted = qEnvironmentVariableIntValue("KV_BENCH_CHANGELOG_ROWS");
    return wanted > 0 ? wanted : 1'000'000;
}

/// The change-log module's statement, as it reaches the server (positional parameters).
const char *const HistorySelect =
    "SELECT USERID, TIME_STAMP, FIELDNAME, LOGACTION, OLDVALUE, NEWVALUE, DESCRIPTION, TABLENAME "
    "FROM CHANGELOG WHERE AGENCY_LINKNO = ? AND TABLENAME = ? AND RECNO = ? ORDER BY TIME_STAMP";

/// Every second row a res card's, every other a reservation's, spread evenly over the numbers.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/edithistory.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, DESCRIPTION, "
                                 "FIELDNAME, OLDVALUE, NEWVALUE, AGENCY_LINKNO) VALUES (IIF(MOD(:I, 2) = 0, 'RESCARD', "
                                 "'RESCARDRESERVATION'), DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 00:00:00'), "
                                 "'Update', 1 + MOD(:I / 2, %2), 'Passenger details changed', 'STATUS', '0', '1', %3);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(changeLogRows())
                      .arg(Rescards)
                      .arg(Agency));
}

/// The module's session and the change-log client module on one connection manager, as the res card window has them.
struct ClientSide
{
    ClientSide()
    {
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        session.module.KSUserPermissions().SetResCardAccessRights(all);
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        changeLog = CreateClientDM<TdmChangeLogClient>(&manager);
    }
    ~ClientSide() { changeLog.reset(); }

    int load()
    {
        changeLog->RunChangeLogQuery(Rescard, QStringLiteral("RESCARD"));
        return changeLog->GetMainQueryDataset().recordCount();
    }

    BenchSession session{QStringLiteral("edithistory"), databasePath(), Agency};
    TDMAppServerClient manager;
    std::unique_ptr<TdmChangeLogClient> changeLog;
};

void BM_ModuleEditHistory(benchmark::State &state)
{
    ClientSide side;
    int rows = 0;
    for (auto _ : state) {
        rows = side.load();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_BareEditHistory(benchmark::State &state)
{
    const std::vector<long long> rows = runBareSelect(state, databasePath(), "edit history", HistorySelect,
                                                      {std::to_string(Agency), "RESCARD", std::to_string(Rescard)}, 2);
    state.counters["rows"] = double(rows.size());
}

BENCHMARK(BM_ModuleEditHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEditHistory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            std::printf("The module's statement: %s\n", HistorySelect);
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("edit_history_load", "BM_ModuleEditHistory", "BM_BareEditHistory");
        });
}
