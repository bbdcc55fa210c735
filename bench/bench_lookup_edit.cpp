// Typing "SM" into a profile search edit and pressing Enter until the
// drop-down shows its first 200 matches (offscreen widgets, the profile
// look-up module in process, a million profiles), against the same statement
// (name order, first 201 rows) prepared once and run through the bare
// Firebird OO API. Prints the statement's plan, then
//   "ratio profile_lookup_dropdown: <search edit/bare API>"
//
// The database is the pick-list benchmark's copy (run bench_pick_lists first
// when there is none), in $KV_BENCH_DATA, else the temporary folder;
// KV_BENCH_PROFILES and KV_BENCH_RESCARDS name its size, as there.

#include "bareselect.h"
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
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
const char Typed[] = "SM";

QString &databasePath()
{
    static QString path;
    return path;
}

int sizeFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qgetenv(name).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

std::vector<long long> &editKeys()
{
    static std::vector<long long> keys;
    return keys;
}

void BM_ProfileEditDropDown(benchmark::State &state)
{
    BenchSession session(QStringLiteral("lookupedit"), databasePath(), Agency);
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
    QString folder = qEnvironmentVariable("KV_BENCH_DATA");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("kestrovane-bench"));
    databasePath() = QDir(folder).filePath(QStringLiteral("picklists-v%1-%2-%3.fdb")
                                               .arg(DatabaseCreator::CurrentSchemaVersion)
                                               .arg(sizeFromEnvironment("KV_BENCH_PROFILES", 1'000'000))
                                               .arg(sizeFromEnvironment("KV_BENCH_RESCARDS", 200'000)));
    if (!QFileInfo::exists(databasePath())) {
        std::fprintf(stderr, "No database %s: run bench_pick_lists first\n", qPrintable(databasePath()));
        return 1;
    }
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("profile_lookup_dropdown", "BM_ProfileEditDropDown", "BM_BareLookup");
    return 0;
}
