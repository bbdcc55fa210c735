// The res card filter's confirmed total fare range and trip start dates in the res card manager over
// 200,000 res cards of 50,000 profiles, each res card with one confirmed and one quoted reservation. Ours
// builds the statement through the res card filter tab and runs it through our Firebird layer, every
// iteration; the baseline is the same final statement prepared once on a bare attachment. Both must find
// the same res cards. Ends with "ratio rescard_amount_filter_200k: <ours/baseline>".
//
// The database is seeded once and kept for later runs: in $KV_BENCH_DATA, else in the temporary
// folder, named by its schema version and size. KV_BENCH_RESCARDS (default 200,000) sets its size.

#include "benchdatabase.h"
#include "benchreport.h"
#include "filterselect.h"
#include "onetabbuffer.h"

#include "features/rescards/server/rescardjoinrules.h"
#include "features/rescards/server/rescardtabsql.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 Agency = 1;

// Four res cards a profile; trip starts over four years, fares up to 500.00 from a fixed linear sequence.
QString resCardBlock(int first, int last)
{
    return QStringLiteral(
               "execute block as declare i bigint = %1; declare r bigint; "
               "begin r = mod(%1 * 7919 + 17, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "if (mod(i, 4) = 1) then "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
               "values (:i, 'I', 'Name ' || :i, %3); "
               "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPSTARTDATE, AGENCY_LINKNO) "
               "values (:i, :i - mod(:i - 1, 4), 0, dateadd(mod(:r, 1461) day to date '2022-01-01'), %3); "
               "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CALCTOTALFARE, "
               "AGENCY_LINKNO) values (2 * :i - 1, :i, 2, mod(:r / 3, 50000), %3); "
               "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CALCTOTALFARE, "
               "AGENCY_LINKNO) values (2 * :i, :i, 1, mod(:r / 5, 50000), %3); "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(Agency);
}

void prepareDatabase()
{
    const int rescards = BenchDatabase::sizeFromEnvironment("KV_BENCH_RESCARDS", 200'000);
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("rescardfilter-%1").arg(rescards), [rescards](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, rescards, 40'000, resCardBlock);
        });
}

/// The res card manager's filter: confirmed total fare 100.00 to 200.00, trips starting in March 2024.
QString oursSql()
{
    OneTabBuffer<TResCardTabBuffer2> buffer(
        omtResCard, QStringLiteral("RC.RESCARDNO"), QStringLiteral("*"),
        [](TResCardTabBuffer2 &tab, TKSPlusSQLGenerator &g, bool) {
            g.OriginalManagerType = omtResCard;
            const ResCardAliases a = ResCardAliases::Managers();
            ResCardTabSql(tab).BuildFromJoin1(g, a, {});
            g.From().Add(QStringLiteral("JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"));
            ResCardTabSql(tab).BuildWhere(g, a);
            g.Where().Add(QStringLiteral("RC.AGENCY_LINKNO=:AGENCY"));
        });
    TResCardTabBuffer2 &tab = buffer.tab;
    tab.SetAlwaysInclude(true);
    tab.Reset();
    tab.fbResCardFare.op = foEqual;
    tab.edResCardFareFrom.text = QStringLiteral("10000");
    tab.edResCardFareTo.text = QStringLiteral("20000");
    tab.fbTripStartDt.op = foEqual;
    tab.deFromTripStartDt.SetDate(QDate(2024, 3, 1));
    tab.deToTripStartDt.SetDate(QDate(2024, 3, 31));
    return buffer.Sql();
}

void BM_rescard_filter_ours(benchmark::State &state)
{
    FilterSelect::runOurs(state, oursSql, Agency);
}

void BM_rescard_filter_bare(benchmark::State &state)
{
    FilterSelect::runBare(state, "rescard_amount_filter", oursSql(), Agency);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            // The res card manager's statement is re-rooted by the rules its feature registers.
            RegisterRescardJoinRules();
            prepareDatabase();
            std::printf("Statement: %s\n", qPrintable(oursSql().replace(u'\n', u' ')));
            benchmark::RegisterBenchmark("BM_rescard_filter_ours", BM_rescard_filter_ours)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_rescard_filter_bare", BM_rescard_filter_bare)
                ->Unit(benchmark::kMillisecond);
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("rescard_amount_filter_200k", "BM_rescard_filter_ours", "BM_rescard_filter_bare");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
