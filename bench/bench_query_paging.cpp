// The paged query modules on a large agency database, in one run: the first
// page (50 rows) of the profiles whose name starts with "S" by name, and of
// the res cards (40 rows) by trip start, each against the indexed statement a Firebird
// expert would write for the same page, prepared once and run through the
// bare Firebird OO API; then page 5,000 of each as a client paging on asks
// for it (page 4,999 read before), against page 1. Ends with the lines
//   "ratio query_page1_profiles: <module/bare API>"
//   "ratio query_page1_rescards: <module/bare API>"
//   "ratio query_page5000_vs_page1_profiles: <page 5,000/page 1 of the module>"
//   "ratio query_page5000_vs_page1_rescards: <page 5,000/page 1 of the module>"
// and the times of page 1, and of page 5,000 asked for without a page before it.
// The four page-1 cases run in short rounds interleaved at random with each
// other (and with the single runs of the rest), and each counts with its
// median round; each baseline must have read the same page as the module.
//
// The database is the query benchmarks' seeded one (benchqueryseed.h), seeded
// by whichever of them runs first and kept for later runs.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchqueryseed.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/databasecreator.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbnamedparameters.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/json/datasetjsonconverter.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "server/serverquery.h"
#include "features/profiles/server/tdmserverksprofilequery.h"
#include "appserver/servedfeatures.h"
#include "features/query/server/nestedqueries.h"
#include "features/rescards/server/tdmserverrescardquery.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = BenchQuerySeed::Agency;
constexpr int PageSize = 50;
// 200,000 res cards make 5,000 pages of 40.
constexpr int ResCardPageSize = 40;
constexpr int FarPage = 5000;

// The name search: the five of the sixteen seeded last names that begin with "S" (about 31% of the
// profiles), enough rows for page 5,000 at the full size.
const char ProfileRequest[] = R"({"includeCols": "profileNo,pr_name,pr_lastName,pr_firstName,prA_city,prP_commValue",
    "ProfileName": "S", "profileNameCombo": 5, "SortBy": "pr_name", "StartingRow": %1, "RowCount": %2})";
// The trips starting from the first of the three seeded years on, by trip start.
const char ResCardsFrom[] = "2024-01-01";
const char ResCardRequest[] = R"({"includeCols": "resCardNo,rc_tripTitle,rc_tripLocator,rc_tripStartDate,rc_tripEndDate",
    "tripStartDateFrom": "2024-01-01", "SortBy": "rc_tripStartDate", "StartingRow": %1, "RowCount": %2})";

struct Settings
{
    QString path;
};

Settings &settings()
{
    static Settings values;
    return values;
}

/// The seeded database of the configured size, seeded when missing.
void prepareDatabase()
{
    settings().path = BenchQuerySeed::database();
}

// ---------------------------------------------------------------------------
// The module side

/// A logged-in session of the agency.
struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("querypaging"), settings().path, Agency)
    {
    }
};

QString profileRequest(int page)
{
    return QString::fromLatin1(ProfileRequest).arg((page - 1) * PageSize + 1).arg(PageSize);
}

QString resCardRequest(int page)
{
    return QString::fromLatin1(ResCardRequest).arg((page - 1) * ResCardPageSize + 1).arg(ResCardPageSize);
}

/// Sets the request from JSON text, every other value cleared.
void setRequest(TdmServerBaseQuery &module, const QString &json)
{
    TVelorParamDefs &defs = module.GetParamDefs();
    defs.ResetValues(true);
    TDatasetJSONConverter::JSONToParamDefs(json, defs);
}

/// What a case found: its rows, their keys, and the statement the module ran last.
struct Found
{
    int rows = -1;
    std::vector<long long> keys;
    std::string sql;
};

std::map<std::string, Found> &found()
{
    static std::map<std::string, Found> known;
    return known;
}

/// The keys each baseline read, by the name of its page.
std::map<std::string, std::vector<long long>> &bareKeys()
{
    static std::map<std::string, std::vector<long long>> known;
    return known;
}

/// The module's page `page` of `request`, once per iteration; `before` is read once first, untimed.
/// Closes the pooled connections a case left: an idle attachment slows every other one's page reads.
void closePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

template <typename Module>
void runModule(benchmark::State &state, const char *name, const std::function<QString(int)> &request, int page,
               int before, const char *key)
{
    struct Closing
    {
        ~Closing() { closePooledConnections(); }
    } closing;
    Session session;
    Module module;
    module.SetDatabaseDM(&session.module);
    Found result;
    const auto read = [&](int number) {
        setRequest(module, request(number));
        DataSet &rows = module.GetData(&module.GetParams());
        result.rows = rows.recordCount();
        benchmark::DoNotOptimize(&rows);
        return &rows;
    };
    if (before > 0) {
        read(before);
        // Reading that far evicted the engine's page cache: it settles by reading the page for a while.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 3000)
            read(page);
    }
    // One run outside the timing on each side: the pages and metadata the statement reads are then cached
    // alike for both, whichever runs first.
    read(page);
    for (auto _ : state)
        read(page);
    DataSet &rows = *read(page);
    for (rows.first(); !rows.eof(); rows.next())
        result.keys.push_back(rows.fieldByName(QLatin1String(key)).asLargeInt());
    result.sql = module.MainQuery().sql().toStdString();
    found()[name] = std::move(result);
    state.counters["rows"] = double(found()[name].rows);
}

void BM_ModuleProfilePage1(benchmark::State &state)
{
    runModule<TdmServerKSProfileQuery>(state, "profile_page1", profileRequest, 1, 0, "profileNo");
}

void BM_ModuleProfilePage5000(benchmark::State &state)
{
    runModule<TdmServerKSProfileQuery>(state, "profile_page5000", profileRequest, FarPage, FarPage - 1, "profileNo");
}

void BM_ModuleProfilePage5000Cold(benchmark::State &state)
{
    runModule<TdmServerKSProfileQuery>(state, "profile_page5000_cold", profileRequest, FarPage, 0, "profileNo");
}

void BM_ModuleResCardPage1(benchmark::State &state)
{
    runModule<TdmServerResCardQuery>(state, "rescard_page1", resCardRequest, 1, 0, "resCardNo");
}

void BM_ModuleResCardPage5000(benchmark::State &state)
{
    runModule<TdmServerResCardQuery>(state, "rescard_page5000", resCardRequest, FarPage, FarPage - 1, "resCardNo");
}

void BM_ModuleResCardPage5000Cold(benchmark::State &state)
{
    runModule<TdmServerResCardQuery>(state, "rescard_page5000_cold", resCardRequest, FarPage, 0, "resCardNo");
}

// ---------------------------------------------------------------------------
// The baseline: the client library's interfaces and nothing of ours

// The page as a Firebird expert writes it: the profiles of the page from the name index alone, then the
// joins for those 50 rows; the res cards straight from the agency's trip-start index.
const char BareProfilePage[] =
    "select P.PROFILENO, P.NAME, P.FIRSTNAME, P.LASTNAME, AD.CITY, CP.COMMVALUE from "
    "(select PROFILENO from PROFILE where AGENCY_LINKNO = ? and NAMEUPPER starting with ? "
    "order by NAMEUPPER, NAME, PROFILENO rows 50) PW "
    "join PROFILE P on P.PROFILENO = PW.PROFILENO "
    "left join PROFILEPASSENGERCOMM(P.PROFILENO, 2) CP on CP.AGENCY_LINKNO = P.AGENCY_LINKNO "
    "left join ADDRINSTANCE AI on AI.PROFILE_LINKNO = P.PROFILENO and AI.ADDRTYPE_LINKNO = 1 "
    "left join ADDRESS AD on AD.ADDRESSNO = AI.ADDRESS_LINKNO "
    "order by P.NAMEUPPER, P.NAME, P.PROFILENO";
const char BareResCardPage[] =
    "select RESCARDNO, TRIPSTARTDATE, TRIPENDDATE, TRIPTITLE, TRIPLOCATOR from RESCARD "
    "where AGENCY_LINKNO = ? and TRIPSTARTDATE >= ? order by TRIPSTARTDATE, RESCARDNO rows 40";

/// `sql` prepared once, then run and fetched whole per iteration with `values` (each bound as text).
void runBare(benchmark::State &state, const char *name, const char *sql, const std::vector<std::string> &values)
{
    std::vector<long long> keys = runBareSelect(state, settings().path, name, sql, values, 0);
    state.counters["rows"] = double(keys.size());
    bareKeys()[name] = std::move(keys);
}

/// Whether every baseline read the same page as the module: the same keys in the same order.
bool baselinesReadTheModulesPages()
{
    bool same = true;
    for (const auto &[name, keys] : bareKeys()) {
        const auto module = found().find(name);
        if (module == found().end() || module->second.keys != keys) {
            std::fprintf(stderr, "bench_query_paging: the bare API read another page of %s than the module\n",
                         name.c_str());
            same = false;
        }
    }
    return same;
}

const std::string AgencyText = std::to_string(Agency);

void BM_BareProfilePage1(benchmark::State &state)
{
    runBare(state, "profile_page1", BareProfilePage, {AgencyText, "S"});
}

void BM_BareResCardPage1(benchmark::State &state)
{
    runBare(state, "rescard_page1", BareResCardPage, {AgencyText, ResCardsFrom});
}

/// Seconds of one round of a page-1 case.
constexpr double RoundSeconds = 0.2;

BENCHMARK(BM_ModuleProfilePage1)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareProfilePage1)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_ModuleResCardPage1)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareResCardPage1)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
// Each call reads page 4,999 first: one call, of a fixed number of iterations.
BENCHMARK(BM_ModuleProfilePage5000)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(1);
BENCHMARK(BM_ModuleResCardPage5000)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(1);
BENCHMARK(BM_ModuleProfilePage5000Cold)->Unit(benchmark::kMillisecond)->Repetitions(1);
BENCHMARK(BM_ModuleResCardPage5000Cold)->Unit(benchmark::kMillisecond)->Repetitions(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;
    // The profile query's nested groups, from the features' server registrations as in the program.
    NestedQueries::RegisterServed(servedFeatures());
    try {
        prepareDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", error.what());
        return 1;
    }
    // The time an agent waits for the page.
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[name, page] : found())
        std::printf("Statement of %s (%d rows): %s\n", name.c_str(), page.rows, page.sql.c_str());
    const auto printTime = [&reporter](const char *what, const char *name) {
        std::printf("time %s: %.2f ms\n", what, reporter.seconds(name) * 1000.0);
    };
    printTime("page 1 of the profiles", "BM_ModuleProfilePage1");
    printTime("page 1 of the res cards", "BM_ModuleResCardPage1");
    printTime("page 5,000 of the profiles after page 4,999", "BM_ModuleProfilePage5000");
    printTime("page 5,000 of the res cards after page 4,999", "BM_ModuleResCardPage5000");
    printTime("page 5,000 of the profiles asked for first", "BM_ModuleProfilePage5000Cold");
    printTime("page 5,000 of the res cards asked for first", "BM_ModuleResCardPage5000Cold");
    reporter.printRatio("query_page1_profiles", "BM_ModuleProfilePage1", "BM_BareProfilePage1");
    reporter.printRatio("query_page1_rescards", "BM_ModuleResCardPage1", "BM_BareResCardPage1");
    reporter.printRatio("query_page5000_vs_page1_profiles", "BM_ModuleProfilePage5000", "BM_ModuleProfilePage1");
    reporter.printRatio("query_page5000_vs_page1_rescards", "BM_ModuleResCardPage5000", "BM_ModuleResCardPage1");
    return baselinesReadTheModulesPages() ? 0 : 1;
}
