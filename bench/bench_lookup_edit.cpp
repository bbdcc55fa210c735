// Typing "SM" into a profile search edit and pressing Enter until the
// drop-down shows its first 200 matches (offscreen widgets, the profile
// look-up module in process, a million profiles), against the same statement
// (name order, first 201 rows) prepared once and run through the bare
// Firebird OO API. Prints the statement's plan, then
//   "ratio profile_lookup_dropdown: <search edit/bare API>"
//
// The database is the pick-list benchmark's copy of the query benchmarks'
// seeded file, made (and seeded) when missing (benchqueryseed.h).

#include "bareselect.h"
#include "benchqueryseed.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/databasecreator.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = BenchQuerySeed::Agency;
const char Typed[] = "SM";

QString &databasePath()
{
    static QString path;
    return path;
}

std::vector<long long> &editKeys()
{
    static std::vector<long long> keys;
    return keys;
}

void BM_ProfileEditDropDown(benchmark::State &state)
{
    // An agent who may read every profile, as the look-up checks.
    BenchSession session(QStringLiteral("lookupedit"), databasePath(), Agency, grantEveryProfileRight);
    TDMAppServerClient manager;
    manager.Connect();
    manager.SetLocalDatabaseConnection(&session.module);
    {
        std::unique_ptr<TdmSelectProfileClient> client = CreateClientDM<TdmSelectProfileClient>(&manager);
        QWidget form;
        form.resize(600, 400);
        auto *edit = new TVLProfileEdit(&form);
        edit->setGeometry(10, 10, 250, 24);
        edit->SetDataset(client.get());
        form.show();
        const auto search = [&] {
            edit->SetText(QLatin1String(Typed));
            edit->ResolveText();
            if (!edit->List() || !edit->List()->isVisible())
                state.SkipWithError("the list did not show");
        };
        search();
        for (auto _ : state)
            search();
        editKeys().clear();
        DataSet &rows = client->MainQuery();
        for (rows.first(); !rows.eof(); rows.next())
            editKeys().push_back(rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt());
        state.counters["rows"] = double(editKeys().size());
        std::printf("Statement of the search edit: %s\n",
                    qPrintable(dynamic_cast<TdmSelectProfileServer &>(*client->LocalAppServer()).MainQuery().sql()));
    }
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

// What a Firebird expert writes for the same list: the same columns and
// conditions, in (agency, name) index order, stopping after 201 rows.
const char BareLookup[] =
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
    "where P.AGENCY_LINKNO = ? and P.PROFILENO + 0 > ? and P.ISACTIVE = ? and P.NAMEUPPER starting with ? "
    "and P.PROFILETYPE_LINKCODE in ('I', 'C', 'V', 'A', 'O') "
    "and (P.SERVICEPROVIDERONLY <> 'S' or P.SERVICEPROVIDERONLY is null) "
    "order by P.AGENCY_LINKNO, P.NAMEUPPER rows 201";

void BM_BareLookup(benchmark::State &state)
{
    const std::vector<long long> keys =
        runBareSelect(state, databasePath(), "profile_lookup", BareLookup, {std::to_string(Agency), "3", "Y", Typed}, 1);
    // Equal names may come in either order; the same rows must come.
    std::vector<long long> ours = editKeys();
    std::vector<long long> bare = keys;
    std::sort(ours.begin(), ours.end());
    std::sort(bare.begin(), bare.end());
    if (ours != bare)
        state.SkipWithError("the bare API read other rows than the search edit");
    state.counters["rows"] = double(keys.size());
}

BENCHMARK(BM_ProfileEditDropDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLookup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    try {
        databasePath() = BenchQuerySeed::pickListDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", error.what());
        return 1;
    }
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("profile_lookup_dropdown", "BM_ProfileEditDropDown", "BM_BareLookup");
    return 0;
}
