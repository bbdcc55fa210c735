// The res card manager's list of every res card with the three totals (the
// confirmed reservations' total, the invoiced total and their balance) over
// 50,000 res cards of 12,500 profiles, each res card with a confirmed and a
// quoted reservation, and a booking on the confirmed one (every fifth voided).
// Ours: the res card module builds the level's statement from its default
// filter and the column list, opens it and reads every row into its dataset,
// every iteration. Baseline: the same final statement prepared once on a bare
// attachment, run and every row's values copied out. Both must list the same
// res cards. The times compared are the processor time of the whole process.
// Its line is "ratio rescard_totals_50k: <ours/baseline>", printed by bench_profile_manager.
//
// The database is seeded once and kept for later runs (see BenchDatabase::keptSeededDatabase).

#include "rescardtotals.h"

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "features/rescards/client/rescardmanagercollist.h"
#include "features/rescards/server/tdmrescardmanagerserver.h"
#include "features/query/sql/tcollist.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int ResCards = 50000;

struct Bench
{
    QString path;
    std::unique_ptr<BenchSession> session;
    std::unique_ptr<TdmRescardManagerServer> module;
    QString sql;
    std::vector<long long> keys;
};

Bench &bench()
{
    static Bench instance;
    return instance;
}

// Four res cards a profile (numbered from 1001: the lowest profile numbers are the program's own);
// reservation fares and bookings from a fixed linear sequence.
QString resCardBlock(int first, int last)
{
    return QStringLiteral(
               "execute block as declare i bigint = %1; declare r bigint; "
               "begin r = mod(%1 * 7919 + 17, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "if (mod(i, 4) = 1) then "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
               "values (1000 + :i, 'I', 'Name ' || :i, 1); "
               "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, TRIPLOCATOR, AGENCY_LINKNO) "
               "values (:i, 1000 + :i - mod(:i - 1, 4), 0, 'Trip ' || :i, 'L' || :i, 1); "
               "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CALCTOTALFARE, "
               "AGENCY_LINKNO) values (2 * :i - 1, :i, 2, mod(:r / 3, 50000), 1); "
               "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CALCTOTALFARE, "
               "AGENCY_LINKNO) values (2 * :i, :i, 1, mod(:r / 5, 50000), 1); "
               "insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) "
               "values (:i, 2 * :i - 1, mod(:r / 7, 40000), iif(mod(:i, 5) = 0, 'V', 'O'), 1); "
               "i = i + 1; end end")
        .arg(first)
        .arg(last);
}

void seed(FbAttachment &attachment)
{
    BenchDatabase::seedInChunks(attachment, ResCards, 25000, resCardBlock);
}

std::vector<long long> moduleKeys(DataSet &rows)
{
    std::vector<long long> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys.push_back(rows.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt());
    std::sort(keys.begin(), keys.end());
    return keys;
}

void prepare()
{
    Bench &b = bench();
    b.path = BenchDatabase::keptSeededDatabase(QStringLiteral("rescardtotals-%1").arg(ResCards), seed);
    b.session = std::make_unique<BenchSession>(QStringLiteral("bench_rescard_totals"), b.path, 1);
    b.module = std::make_unique<TdmRescardManagerServer>(
        [] { return TKSPColList::Make<TResCardManagerColList>(); });
    b.module->SetDatabaseDM(&b.session->module);
    ManagerLogin login;
    login.loginName = QStringLiteral("AGENT1");
    b.module->SetLogin(login);
    TColList &columns = b.module->ColumnList();
    for (const char *alias : {"RESTOTAL", "INVOICEDTOTAL", "BALANCE"})
        columns.ColByFieldAlias(QLatin1String(alias))->ColState = cisVisibleToUserAndSelected;
    b.module->RunLevel3Query();
    b.keys = moduleKeys(b.module->CurrentL3Dataset());
    if (b.keys.size() != size_t(ResCards))
        throw std::runtime_error("the list holds " + std::to_string(b.keys.size()) + " res cards");
    b.sql = b.module->qLevel3().SQL().join(u' ');
    std::printf("Statement: %s\n", qPrintable(b.sql));
}

void BM_RescardTotals_Module(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        b.module->RunLevel3Query();
        benchmark::DoNotOptimize(b.module->CurrentL3Dataset().recordCount());
    }
    if (moduleKeys(b.module->CurrentL3Dataset()) != b.keys)
        state.SkipWithError("the module listed other res cards");
}

void BM_RescardTotals_Bare(benchmark::State &state)
{
    Bench &b = bench();
    QString text = b.sql;
    text.replace(QStringLiteral(":AGENCY"), QStringLiteral("?"));
    std::vector<long long> keys = runBareSelect(state, b.path, "rescard_totals", text.toStdString(), {"1"}, 0);
    std::sort(keys.begin(), keys.end());
    if (keys != b.keys)
        state.SkipWithError("the bare statement listed other res cards");
}

BENCHMARK(BM_RescardTotals_Module)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescardTotals_Bare)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

namespace RescardTotals {

void prepare()
{
    try {
        ::prepare();
    } catch (...) {
        release();
        throw;
    }
}

void printRatio(const BenchReport::RecordingReporter &reporter)
{
    reporter.printRatio("rescard_totals_50k", "BM_RescardTotals_Module", "BM_RescardTotals_Bare");
}

void release()
{
    bench().module.reset();
    bench().session.reset();
}

} // namespace RescardTotals
