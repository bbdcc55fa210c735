// The profile filter's general-information criteria on an agency database of 200,000 profiles, each
// with one address: profiles whose name starts with a prefix and whose address is in one city and
// state. Ours builds the statement through the filter tab and runs it through our Firebird layer,
// every iteration; the baseline is the same final statement prepared once on a bare attachment.
// Both must find the same profiles. Ends with "ratio geninfo_name_city_200k: <ours/baseline>".
//
// The database is seeded once and kept for later runs: in $KV_BENCH_DATA, else in the temporary
// folder, named by its schema version and size. KV_BENCH_GENINFO_PROFILES (default 200,000) sets
// its size.

#include "benchdatabase.h"
#include "benchprofileseed.h"
#include "benchreport.h"
#include "filterselect.h"
#include "onetabbuffer.h"

#include "features/profiles/server/profgeninfotabsql.h"
#include "features/profiles/server/profilejoinrules.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 Agency = 1;

void prepareDatabase()
{
    const int profiles = BenchDatabase::sizeFromEnvironment("KV_BENCH_GENINFO_PROFILES", 200'000);
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("profilegeninfo-%1").arg(profiles), [profiles](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, profiles, 50'000, [](int first, int last) {
                return BenchProfileSeed::profileBlock(first, last, Agency);
            });
        });
}

/// The profile manager's general-information filter alone.
QString oursSql()
{
    OneTabBuffer<TProfGenInfoTabBuffer2> buffer(
        omtProfile, QStringLiteral("P.PROFILENO"), QStringLiteral("*"),
        [](TProfGenInfoTabBuffer2 &tab, TKSPlusSQLGenerator &g, bool isLevel1) {
            g.OriginalManagerType = omtProfile;
            g.From().Add(QStringLiteral("PROFILE P"));
            ProfGenInfoTabSql(tab).BuildFromJoin2(g, {}, {});
            ProfGenInfoTabSql::Added added;
            ProfGenInfoTabSql(tab).BuildWhere(g, QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("AD"), QStringLiteral("SD"),
                           QStringLiteral("PTC"), QStringLiteral("TG"), added, isLevel1);
            g.Where().Add(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
            g.UseSelectDistinct = tab.UseDistinct;
        });
    TProfGenInfoTabBuffer2 &tab = buffer.tab;
    tab.SetAlwaysInclude(true);
    tab.Reset();
    tab.profileName = {QStringLiteral("Name 12"), foStartsWith};
    tab.city.list.entries.append({QStringLiteral("City 77"), 0});
    tab.city.op = foEqual;
    tab.state.list.entries.append({QStringLiteral("S17"), 0});
    tab.state.op = foEqual;
    return buffer.Sql();
}

void BM_geninfo_ours(benchmark::State &state)
{
    FilterSelect::runOurs(state, oursSql, Agency);
}

void BM_geninfo_bare(benchmark::State &state)
{
    FilterSelect::runBare(state, "geninfo_name_city", oursSql(), Agency);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            // The profile manager's statement is re-rooted by the rules the profiles feature registers.
            RegisterProfileJoinRules();
            prepareDatabase();
            std::printf("Statement: %s\n", qPrintable(oursSql().replace(u'\n', u' ')));
            benchmark::RegisterBenchmark("BM_geninfo_ours", BM_geninfo_ours)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_geninfo_bare", BM_geninfo_bare)->Unit(benchmark::kMillisecond);
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("geninfo_name_city_200k", "BM_geninfo_ours", "BM_geninfo_bare");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
