// The duplicate profile search by the first 10 characters of the name and the first 5 of the primary zip
// over an agency of 100,000 Leisure profiles holding 2,000 pairs of look-alikes. Ours runs the module's
// search (group statement over SELECTPROFILEDUPE, then the members of each key) into its result set; the
// baseline is one hand-written set-based statement (COUNT over a window of the same keys) prepared once on
// a bare attachment. Both must find the same profiles. Ends with "ratio dupe_search_100k: <ours/baseline>".
//
// The database is seeded once and kept for later runs (see benchdatabase.h). KV_BENCH_DUPE_PROFILES
// (default 100,000) sets its size; the 2,000 pairs are always there.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/dataset/dataset.h"
#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 Agency = 1;
constexpr int Pairs = 2000;

/// Profiles 11.. of the agency: the first 2 * Pairs in look-alike pairs (name and zip), the rest unique.
QString profileBlock(int first, int last)
{
    return QStringLiteral(
               "execute block as "
               "declare i bigint = %1; declare k bigint; "
               "begin while (i <= %2) do begin "
               "k = iif(i <= %3, (i + 1) / 2, i); "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
               "values (:i + 10, 'I', iif(:i <= %3, 'Dup ', 'Unq ') || lpad(:k, 6, '0') || ' ' || :i, 'Name', %4); "
               "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, ZIP, AGENCY_LINKNO) "
               "values (:i + 10, :i + 10, :i || ' Main Street', 'City ' || mod(:i, 500), "
               "lpad(mod(:k, 100000), 5, '0') || '-' || mod(:i, 10), %4); "
               "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
               "values (:i + 10, 1, :i + 10, %4); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (:i + 10, :i + 10, 'Y', 2, '+1 (555) ' || lpad(:i, 7, '0'), %4); "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(2 * Pairs)
        .arg(Agency);
}

void prepareDatabase()
{
    const int profiles = std::max(BenchDatabase::sizeFromEnvironment("KV_BENCH_DUPE_PROFILES", 100'000), 2 * Pairs);
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("dupesearch-%1").arg(profiles), [profiles](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, profiles, 25'000, profileBlock);
        });
}

std::vector<long long> &oursKeys()
{
    static std::vector<long long> keys;
    return keys;
}

void BM_dupe_search_ours(benchmark::State &state)
{
    BenchSession session(QStringLiteral("dupe-search"), BenchDatabase::databasePath(), Agency);
    TdmProfileDupeCheckServer module;
    module.SetDatabaseDM(&session.module);
    TDupeCheckParams &params = module.DupeParams();
    params.Reset();
    params.SetIndvType(true);
    params.SetFullNameLen(10);
    params.SetZipLen(5);
    std::vector<long long> keys;
    const auto runOnce = [&] {
        DataSet rows;
        module.Search(rows);
        keys.clear();
        for (rows.first(); !rows.eof(); rows.next())
            keys.push_back(rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt());
    };
    runOnce();
    for (auto _ : state)
        runOnce();
    if (module.NumberOfGroups() != Pairs)
        state.SkipWithError("the search did not find every pair");
    std::sort(keys.begin(), keys.end());
    oursKeys() = keys;
    state.counters["rows"] = double(keys.size());
}

// The keys counted over a window: every profile whose (name, zip) key occurs more than once. "+ 0" and "|| ''"
// keep the number and type indexes out of a read of nearly every row of the agency; the keys are cast to their
// lengths so the sorts carry short records.
const char *const BareSql =
    "select PROFILENO from ("
    " select P.PROFILENO, cast(left(P.NAMEUPPER, 10) as varchar(10)) NAMEKEY, cast(left(A.ZIP, 5) as varchar(5)) ZIPKEY,"
    "  count(*) over (partition by cast(left(P.NAMEUPPER, 10) as varchar(10)), cast(left(A.ZIP, 5) as varchar(5)))"
    "   KEYCOUNT"
    " from PROFILE P"
    " join ADDRINSTANCE AD on AD.PROFILE_LINKNO = P.PROFILENO and AD.ADDRTYPE_LINKNO = 1"
    " join ADDRESS A on A.ADDRESSNO = AD.ADDRESS_LINKNO"
    " where P.AGENCY_LINKNO = ? and P.PROFILENO + 0 > 3 and P.ISACTIVE = 'Y' and P.PROFILETYPE_LINKCODE || '' = 'I'"
    "  and P.NAMEUPPER <> '' and A.ZIP <> '')"
    " where KEYCOUNT > 1 order by NAMEKEY, ZIPKEY, PROFILENO";

void BM_dupe_search_bare(benchmark::State &state)
{
    std::vector<long long> keys =
        runBareSelect(state, BenchDatabase::databasePath(), "dupe_search", BareSql, {std::to_string(Agency)}, 0);
    std::sort(keys.begin(), keys.end());
    if (!oursKeys().empty() && keys != oursKeys())
        state.SkipWithError("the bare statement found other profiles");
    state.counters["rows"] = double(keys.size());
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            prepareDatabase();
            benchmark::RegisterBenchmark("BM_dupe_search_ours", BM_dupe_search_ours)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_dupe_search_bare", BM_dupe_search_bare)->Unit(benchmark::kMillisecond);
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("dupe_search_100k", "BM_dupe_search_ours", "BM_dupe_search_bare");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
