// The referred-by statistics of 100,000 profiles recorded to pages as the report window runs it: the chosen
// profiles counted, the profiles without a text counted, the referred-by query (one row per profile and
// pick-list value) read and folded by letter case into rows with their percentages. The baseline runs one
// GROUP BY of the upper-case texts, prepared once, through the bare Firebird API. Ends with
//   "ratio referred_by_stats_100k: <report/bare API>"
// KV_BENCH_PROFILES (default 100,000) sets the number of profiles.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "profilereportside.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbscript.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/reports/ui/tfmprofreferredbystat.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 Agency = 1;

QString &databasePath()
{
    static QString path;
    return path;
}

int profileCount()
{
    return BenchDatabase::sizeFromEnvironment("KV_BENCH_PROFILES", 100'000);
}

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/profilestats.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    // Five texts in two spellings each, every seventh profile without one, and two pick-list values.
    FbScript::run(attachment,
                  QStringLiteral("UPDATE OR INSERT INTO KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) "
                                 "VALUES (19, 'Referred By', %2) MATCHING (KSPLOOKUPCATNO, AGENCY_LINKNO);\n"
                                 "INSERT INTO KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                                 "VALUES (9001, 19, 'Radio', %2);\n"
                                 "INSERT INTO KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                                 "VALUES (9002, 19, 'Trade Show', %2);\n"
                                 "SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, REFERREDBY, AGENCY_LINKNO) "
                                 "VALUES (:I, 'I', 'Client ' || :I, CASE WHEN MOD(:I, 7) = 0 THEN NULL "
                                 "WHEN MOD(:I, 2) = 0 THEN 'Friend ' || MOD(:I, 5) ELSE 'FRIEND ' || MOD(:I, 5) END, %2);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(profileCount())
                      .arg(Agency));
}

/// The report window over the manager's current view of every profile.
struct ReportSide : ProfileReportSide<TfmProfReferredByStat>
{
    ReportSide()
        : ProfileReportSide(QStringLiteral("profilestats"), databasePath(), Agency,
                            QStringLiteral("Referred By Statistics")) {}
};

void BM_ReferredByStatistics(benchmark::State &state)
{
    ReportSide side;
    int pages = 0;
    for (auto _ : state) {
        side.report.ReportFiler1.Execute();
        pages = side.report.ReportFiler1.Stream()->PageCount();
    }
    state.counters["pages"] = pages;
}

void BM_BareGroupBy(benchmark::State &state)
{
    const std::vector<long long> counts = runBareSelect(
        state, databasePath(), "referred-by counts",
        "SELECT COUNT(*), CAST(UPPER(REFERREDBY) AS VARCHAR(128)) FROM PROFILE WHERE AGENCY_LINKNO = ? GROUP BY 2",
        {std::to_string(Agency)}, 0);
    state.counters["rows"] = double(counts.size());
}

BENCHMARK(BM_ReferredByStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGroupBy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The profiles feature's registration, as in the program.
    RegisterProfilesClient();
    return BenchDatabase::runMain<QApplication>(
        argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("referred_by_stats_100k", "BM_ReferredByStatistics", "BM_BareGroupBy");
        });
}
