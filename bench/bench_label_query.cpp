// The mailing labels of 100,000 chosen profiles, as the label report reads
// them: the label query over the cross-reference rows of the merge, with the
// primary address, the primary phone and the agent, read whole. The baseline
// is the same SELECT prepared once through the bare Firebird API over the
// same number of cross-reference rows. Ends with
//   "ratio label_query_100k: <module/bare API>"
// KV_BENCH_PROFILES (default 100,000) sets the number of profiles.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "mergebench.h"

#include "data/firebird/fbscript.h"
#include "features/merge/server/tdmmergelabelserver.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 Agency = 1;
const char *const BareReportID = "REPQBARE";

QString &databasePath()
{
    static QString path;
    return path;
}

int profileCount()
{
    const int wanted = qEnvironmentVariableIntValue("KV_BENCH_PROFILES");
    return wanted > 0 ? wanted : 100'000;
}

/// Every profile has a primary address and a primary phone; every tenth one its primary agent.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/labelquery.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, "
                                 "PRIMARYAGENT_LINKNO, AGENCY_LINKNO) VALUES (:I, 'I', 'Client ' || :I, 'Ann', 'Client', "
                                 "IIF(MOD(:I, 10) = 0, 1, NULL), %2);\n"
                                 "    INSERT INTO ADDRESS (ADDRESSNO, ADDRESS1, CITY, ZIP, PERMITMARKET, AGENCY_LINKNO) "
                                 "VALUES (:I, :I || ' Main St', 'Leeds', MOD(:I, 99999), 'Y', %2);\n"
                                 "    INSERT INTO ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, "
                                 "AGENCY_LINKNO) VALUES (:I, :I, 1, %2);\n"
                                 "    INSERT INTO COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, "
                                 "COMMVALUE, AGENCY_LINKNO) VALUES (:I, :I, 2, 'Y', '555-' || :I, %2);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(profileCount())
                      .arg(Agency));
}

// The label report's zip order, with the phone its layout prints.
void setUpModule(TdmMergeLabelServer &module)
{
    module.SetAddrType(QStringLiteral("1"));
    module.SetWithPhone(true);
    module.SetSortBy(5);
}

void BM_ModuleLabelQuery(benchmark::State &state)
{
    BenchSession session(QStringLiteral("labelquery"), databasePath(), Agency, grantEveryProfileRight);
    TdmMergeLabelServer module;
    module.SetDatabaseDM(&session.module);
    setUpModule(module);
    module.WriteCrossRefRows(MergeBench::chosenRows(profileCount()));
    int rows = 0;
    for (auto _ : state) {
        module.PrepareGetCurrentView();
        module.OpenMergeQuery();
        rows = module.MergeQuery().result().recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    if (rows != profileCount())
        state.SkipWithError("not every profile got its label");
}

/// The module's own statement, its parameters as markers, prepared once through the bare API.
void BM_BareLabelQuery(benchmark::State &state)
{
    std::string sql;
    std::vector<std::string> values;
    {
        BenchSession session(QStringLiteral("labelquerytext"), databasePath(), Agency, grantEveryProfileRight);
        TdmMergeLabelServer module;
        module.SetDatabaseDM(&session.module);
        setUpModule(module);
        module.SetReportID(QLatin1String(BareReportID));
        module.SetUseCrossRef(true);
        module.PrepareGetCurrentView();
        sql = MergeBench::bareStatement(module.MergeQuery().sql(), BareReportID, Agency, values);
    }
    MergeBench::writeBareCrossRefRows(databasePath(), profileCount(), BareReportID);
    const std::vector<long long> keys = runBareSelect(state, databasePath(), "label query", sql, values, 2);
    state.counters["rows"] = double(keys.size());
    if (int(keys.size()) != profileCount())
        state.SkipWithError("not every profile got its label");
}

BENCHMARK(BM_ModuleLabelQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLabelQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
        reporter.printRatio("label_query_100k", "BM_ModuleLabelQuery", "BM_BareLabelQuery");
    });
}
