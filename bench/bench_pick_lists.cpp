// The profile and res card pick lists on the large agency database of the
// query benchmark, in one run: a name-prefix and an interface-ID-prefix
// profile list and a title-prefix res card list, each through its client
// module in process (request, statement, rows into the client's dataset),
// against the same statement prepared once and run through the bare Firebird
// OO API. Prints each statement's plan, then
//   "ratio profile_picklist_prefix: <client module/bare API>"
//   "ratio profile_picklist_interfaceid: <client module/bare API>"
//   "ratio rescard_picklist_prefix: <client module/bare API>"
//
// The database is a copy of the query benchmarks' seeded file (seeded first
// when there is none), upgraded to this schema version and given interface IDs
// on every thousandth profile; the copy is kept for later runs beside the
// original (benchqueryseed.h).

#include "bareselect.h"
#include "benchqueryseed.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/databasecreator.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/tdmselectrescardclient.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <firebird/Interface.h>

#include <cstdio>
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

// About 60 of the million seeded names ("Smith, Ann 12", "Smith, Ann 120" to "… 129").
const char NamePrefix[] = "smith, ann 12";
// Interface IDs "V1000" to "V1000000" on every thousandth profile: "V12" finds eleven.
const char InterfaceIdPrefix[] = "V12";
// One of the 400 seeded titles: about 500 of the 200,000 res cards.
const char TitlePrefix[] = "trip 123";

QString &databasePath()
{
    static QString path;
    return path;
}

/// The pick-list copy of the seeded database at this schema version, made (and seeded) when missing.
void prepareDatabase()
{
    databasePath() = BenchQuerySeed::pickListDatabase();
}

void closePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

/// What the client module read, for the baseline to compare.
struct Found
{
    std::vector<long long> keys;
    std::string sql;
};

std::map<std::string, Found> &found()
{
    static std::map<std::string, Found> known;
    return known;
}

// ---------------------------------------------------------------------------
// The client modules in process

template <typename Client>
void runClient(benchmark::State &state, const char *name, const char *keyField,
               const std::function<void(Client &)> &setRequest, const std::function<std::string(Client &)> &statement)
{
    struct Closing
    {
        ~Closing() { closePooledConnections(); }
    } closing;
    // An agent who may read every profile and res card, as the lists check.
    BenchSession session(QStringLiteral("picklists"), databasePath(), Agency, [](TBaseDatabaseDataModule &module) {
        grantEveryProfileRight(module);
        module.KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead);
    });
    TDMAppServerClient manager;
    manager.Connect();
    manager.SetLocalDatabaseConnection(&session.module);
    std::unique_ptr<Client> client = CreateClientDM<Client>(&manager);
    Found result;
    const auto read = [&](bool keep) {
        client->PrepareQuery();
        setRequest(*client);
        client->RunQuery();
        DataSet &rows = client->GetMainQueryDataset();
        benchmark::DoNotOptimize(rows.recordCount());
        if (keep) {
            for (rows.first(); !rows.eof(); rows.next())
                result.keys.push_back(rows.fieldByName(QLatin1String(keyField)).asLargeInt());
        }
        rows.close();
    };
    read(false);
    for (auto _ : state)
        read(false);
    read(true);
    result.sql = statement(*client);
    state.counters["rows"] = double(result.keys.size());
    found()[name] = std::move(result);
}

void BM_ClientProfileNamePrefix(benchmark::State &state)
{
    runClient<TdmSelectProfileClient>(
        state, "profile_name", "PROFILENO",
        [](TdmSelectProfileClient &m) { m.ParamByName(QStringLiteral("Name")).setAsString(QLatin1String(NamePrefix)); },
        [](TdmSelectProfileClient &m) {
            return dynamic_cast<TdmSelectProfileServer &>(*m.LocalAppServer()).MainQuery().sql().toStdString();
        });
}

void BM_ClientProfileInterfaceIdPrefix(benchmark::State &state)
{
    runClient<TdmSelectProfileClient>(
        state, "profile_interfaceid", "PROFILENO",
        [](TdmSelectProfileClient &m) {
            m.ParamByName(QStringLiteral("InterfaceId")).setAsString(QLatin1String(InterfaceIdPrefix));
        },
        [](TdmSelectProfileClient &m) {
            return dynamic_cast<TdmSelectProfileServer &>(*m.LocalAppServer()).MainQuery().sql().toStdString();
        });
}

void BM_ClientRescardTitlePrefix(benchmark::State &state)
{
    runClient<TdmSelectRescardClient>(
        state, "rescard_title", "RESCARDNO",
        [](TdmSelectRescardClient &m) {
            m.ParamByName(QStringLiteral("TRIPTITLE")).setAsString(QLatin1String(TitlePrefix));
        },
        [](TdmSelectRescardClient &) { return std::string(); });
}

// ---------------------------------------------------------------------------
// The baseline: the same statements through the client library alone

const char ProfileListColumns[] =
    "select P.NAME, P.PROFILENO, P.NAMEUPPER, A.ADDRESS1, A.ADDRESS2, A.CITY, A.STATE, A.ZIP, A.COUNTRY, "
    "P.INTERFACEID, P.PROFILETYPE_LINKCODE, P.AIRLINENO, P.RATE1, P.FIRSTNAME, P.LASTNAME, P.ISACTIVE, "
    "P.SERVICEPROVIDERONLY, P.VENDORID, PT.PROFILETYPE, P.PRIMARYAGENT_LINKNO, P.SPUNIQUEID, P.PCC, "
    "P.MODIFYDATETIME, C.COMMVALUE as PHONE, F.COMMVALUE as FAX from PROFILE P "
    "left join ADDRINSTANCE AI on AI.PROFILE_LINKNO = P.PROFILENO and AI.AGENCY_LINKNO = P.AGENCY_LINKNO "
    "and AI.ADDRTYPE_LINKNO = 1 "
    "left join ADDRESS A on A.ADDRESSNO = AI.ADDRESS_LINKNO and A.AGENCY_LINKNO = AI.AGENCY_LINKNO "
    "left join PROFILETYPE PT on PT.PROFILETYPECODE = P.PROFILETYPE_LINKCODE "
    "left join COMMUNICATION C on C.PROFILE_LINKNO = P.PROFILENO and C.AGENCY_LINKNO = P.AGENCY_LINKNO "
    "and C.COMMTYPE_LINKNO = 2 and C.ISPRIMARY = 'Y' "
    "left join COMMUNICATION F on F.PROFILE_LINKNO = P.PROFILENO and F.AGENCY_LINKNO = P.AGENCY_LINKNO "
    "and F.COMMTYPE_LINKNO = 1 and F.ISPRIMARY = 'Y' "
    "where P.AGENCY_LINKNO = ? and P.PROFILENO + 0 > ? and P.ISACTIVE = ? ";
// A name list comes in name order, as the module asks for it.
const std::string BareProfileName =
    std::string(ProfileListColumns) + "and P.NAMEUPPER starting with ? order by P.AGENCY_LINKNO, P.NAMEUPPER";
const std::string BareProfileInterfaceId = std::string(ProfileListColumns) + "and P.INTERFACEID starting with ?";
const char BareRescardTitle[] =
    "select R.RESCARDNO, R.CREATEAGENT_LINKNO, R.BRANCH_LINKNO, R.TRIPTITLE, R.CREATEDATE, R.TRIPLOCATOR, "
    "R.RESCYCLE, R.TRIPSOURCE, R.GROUPNAME, R.STATUS, R.DESTINATIONBYREGION, R.BILLTOADDRESS, R.SHIPTOADDRESS, "
    "R.TRIPSTARTDATE, R.TRIPENDDATE, R.USEPROFBILLTO, R.USEPROFSHIPTO, R.REGION_LINKNO, A.NAME as CREATEAGENT, "
    "B.REGIONSTR from RESCARD R "
    "left join PROFILE A on A.PROFILENO = R.CREATEAGENT_LINKNO and A.AGENCY_LINKNO = R.AGENCY_LINKNO "
    "left join REGION B on B.REGIONNO = R.REGION_LINKNO "
    "where R.AGENCY_LINKNO = ? and upper(R.TRIPTITLE) starting with ? order by R.TRIPTITLE || ''";

/// `sql` prepared once, then run and fetched whole per iteration with `values` (each bound as text).
void runBare(benchmark::State &state, const char *name, const std::string &sql, const std::vector<std::string> &values,
             unsigned keyColumn)
{
    const std::vector<long long> keys = runBareSelect(state, databasePath(), name, sql, values, keyColumn);
    const auto module = found().find(name);
    if (module == found().end() || module->second.keys != keys)
        state.SkipWithError("the bare API read other rows than the client module");
    state.counters["rows"] = double(keys.size());
}

const std::string AgencyText = std::to_string(Agency);

std::string upper(const char *text)
{
    return QString::fromLatin1(text).toUpper().toStdString();
}

void BM_BareProfileNamePrefix(benchmark::State &state)
{
    runBare(state, "profile_name", BareProfileName, {AgencyText, "3", "Y", upper(NamePrefix)}, 1);
}

void BM_BareProfileInterfaceIdPrefix(benchmark::State &state)
{
    runBare(state, "profile_interfaceid", BareProfileInterfaceId, {AgencyText, "3", "Y", InterfaceIdPrefix}, 1);
}

void BM_BareRescardTitlePrefix(benchmark::State &state)
{
    runBare(state, "rescard_title", BareRescardTitle, {AgencyText, upper(TitlePrefix)}, 0);
}

// Each client case runs before its baseline, which compares its rows with the client's.
BENCHMARK(BM_ClientProfileNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientProfileInterfaceIdPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareProfileInterfaceIdPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientRescardTitlePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRescardTitlePrefix)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    try {
        prepareDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", error.what());
        return 1;
    }
    // The time an agent waits for the list.
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[name, list] : found()) {
        if (!list.sql.empty())
            std::printf("Statement of %s (%zu rows): %s\n", name.c_str(), list.keys.size(), list.sql.c_str());
    }
    reporter.printRatio("profile_picklist_prefix", "BM_ClientProfileNamePrefix", "BM_BareProfileNamePrefix");
    reporter.printRatio("profile_picklist_interfaceid", "BM_ClientProfileInterfaceIdPrefix",
                        "BM_BareProfileInterfaceIdPrefix");
    reporter.printRatio("rescard_picklist_prefix", "BM_ClientRescardTitlePrefix", "BM_BareRescardTitlePrefix");
    return 0;
}
