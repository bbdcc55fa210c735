// The profile manager's level-3 run of three filters over 100,000 profiles,
// in one run: a name prefix, a city and state (searched on the profile and,
// by the address fork, on its travelers) and the start of an e-mail address
// (the profile's and, by the communication fork, its travelers'), five
// SELECTs in one UNION. Ours: the profile manager module builds the statement
// from the three filter streams with the manager's column list, opens it and
// reads every row; the baseline prepares the module's final statement once
// on a bare attachment and reads it with the same values. Ends with the lines
//   "ratio profile_l3_union_100k: <module/bare API>"
//   "ratio rescard_totals_50k: <module/bare API>" (the res card manager's totals, rescardtotals.cpp)
// KV_BENCH_MANAGER_PROFILES (default 100,000) sets the number of profiles.

#include "features/activities/server/activityfiltertabsql.h"
#include "features/rescards/server/rescardfiltertabsql.h"
#include "bareselect.h"
#include "benchdatabase.h"
#include "benchprofileseed.h"
#include "benchreport.h"
#include "benchsession.h"
#include "rescardtotals.h"

#include "features/profiles/client/profilecolumntables.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/profiles/server/tdmprofilemanagerserver.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;

struct Bench
{
    QString sql;
    std::vector<long long> moduleKeys;
};

Bench &bench()
{
    static Bench instance;
    return instance;
}

void prepareDatabase(const QString &)
{
    const int profiles = BenchDatabase::sizeFromEnvironment("KV_BENCH_MANAGER_PROFILES", 100'000);
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("profilemanager-%1").arg(profiles), [profiles](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, profiles, 50'000, [](int first, int last) {
                return BenchProfileSeed::profileBlock(first, last, Agency);
            });
        });
}

QList<QByteArray> filters()
{
    QList<QByteArray> streams;
    {
        TProfManagerQueryL3Buffer b;
        b.tabGenInfo().profileName = {QStringLiteral("Name 12"), foStartsWith};
        streams << b.SaveToStream();
    }
    {
        TProfManagerQueryL3Buffer b;
        b.tabGenInfo().city.list.entries.append({QStringLiteral("City 77"), 0});
        b.tabGenInfo().city.op = foEqual;
        b.tabGenInfo().state.list.entries.append({QStringLiteral("S17"), 0});
        b.tabGenInfo().state.op = foEqual;
        streams << b.SaveToStream();
    }
    {
        TProfManagerQueryL3Buffer b;
        b.tabCommunication().mainFilterType = 1;
        b.tabCommunication().commType = 3;
        b.tabCommunication().comm1 = QStringLiteral("person.777");
        b.tabCommunication().commEntryOp = foStartsWith;
        streams << b.SaveToStream();
    }
    return streams;
}

std::vector<long long> sortedKeys(std::vector<long long> keys)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

void BM_ModuleProfileL3Union(benchmark::State &state)
{
    Bench &b = bench();
    BenchSession session(QStringLiteral("profilemanager"), BenchDatabase::databasePath(), Agency);
    TdmProfileManagerServer module;
    module.SetColumnListHooks(
        {[] { return std::unique_ptr<TColList>(TKSPColList::Make<TProfManagerColList>()); },
         [](TColList &columns) { ProfileColumnTables::ForceOneRowPerPassenger(columns); }, {}});
    module.SetDatabaseDM(&session.module);
    const QList<QByteArray> streams = filters();
    const auto run = [&] {
        module.FilesLevel3() = streams;
        module.RunLevel3Query();
        return &module.CurrentL3Dataset();
    };
    run();
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
    DataSet &rows = module.CurrentL3Dataset();
    b.moduleKeys.clear();
    for (rows.first(); !rows.eof(); rows.next())
        b.moduleKeys.push_back(rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt());
    b.sql = module.qLevel3().SQL().join(u'\n');
    state.counters["rows"] = double(b.moduleKeys.size());
    module.SetDatabaseDM(nullptr);
}

void BM_BareProfileL3Union(benchmark::State &state)
{
    Bench &b = bench();
    // The module's own statement, its agency parameters as markers.
    QString sql = b.sql;
    std::vector<std::string> values;
    for (qsizetype at = sql.indexOf(QStringLiteral(":AGENCY")); at >= 0; at = sql.indexOf(QStringLiteral(":AGENCY"))) {
        sql.replace(at, 7, QStringLiteral("?"));
        values.push_back(std::to_string(Agency));
    }
    const QStringList select = sql.section(u'\n', 0, 0).mid(7).split(QStringLiteral(", "));
    const unsigned keyColumn = unsigned(std::max<qsizetype>(0, select.indexOf(QStringLiteral("P.PROFILENO"))));
    const std::vector<long long> keys =
        runBareSelect(state, BenchDatabase::databasePath(), "union", sql.toStdString(), values, keyColumn);
    if (sortedKeys(keys) != sortedKeys(b.moduleKeys) || keys.empty())
        state.SkipWithError("the bare API found other profiles than the module");
    state.counters["rows"] = double(keys.size());
}

// The module runs first: the baseline takes its statement and compares the profiles found.
BENCHMARK(BM_ModuleProfileL3Union)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileL3Union)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The profile filter borrows the activity and res card tabs as the program's does.
    LendActivityFilterTabSql();
    LendResCardFilterTabSql();
    // The manager's columns are the groups the features register at start-up.
    RegisterProfilesClient();
    RegisterRescardsClient();
    const auto prepare = [](const QString &folder) {
        prepareDatabase(folder);
        RescardTotals::prepare();
    };
    const int result = BenchDatabase::runMain(argc, argv, prepare, [](const BenchReport::RecordingReporter &reporter) {
        reporter.printRatio("profile_l3_union_100k", "BM_ModuleProfileL3Union", "BM_BareProfileL3Union");
        RescardTotals::printRatio(reporter);
        RescardTotals::release();
    });
    return result;
}
