// The travel history of a profile with 20,000 invoiced bookings, in one run:
// the tab's query (the booking query client module in process) and its totals
// (count, sales and commission of the bookings not voided), against the same
// SELECT captured from the module's log, prepared once and run through the
// bare Firebird OO API, and a plain sum over the fares. Ends with the line
//   "ratio travel_history_20k: <module/bare API>"
// KV_BENCH_BOOKINGS (default 20,000) sets the number of bookings.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/currency.h"
#include "data/firebird/fbscript.h"
#include "features/query/client/tdmlocalbookingquery.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr qint64 Client = 7001;

QString &databasePath()
{
    static QString path;
    return path;
}

int bookingCount()
{
    const int wanted = qEnvironmentVariableIntValue("KV_BENCH_BOOKINGS");
    return wanted > 0 ? wanted : 20'000;
}

std::vector<StatementReplay::Statement> &capturedQuery()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

/// The fares and commissions the totals add up, for the plain sum.
std::vector<qint64> &plainFares()
{
    static std::vector<qint64> fares;
    return fares;
}

/// One invoice per booking, a day apart over three years; one invoice in ten voided.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/travelhistory.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (%2, 'I', 'TRAVELLER/TINA', %3);\n"
                                 "  INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (%2 + 1, 'V', 'AIRLINE', %3);\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                                 "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) VALUES "
                                 "(:I, DATEADD(MOD(:I, 1000) DAY TO DATE '2024-01-01'), :I, 0, 'S', %2, "
                                 "IIF(MOD(:I, 10) = 0, 'V', 'O'), %3);\n"
                                 "    INSERT INTO BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, "
                                 "SUBMITTO_LINKCODE, PASSENGERNAME, AGENCY_LINKNO) VALUES (:I, :I, %2 + 1, "
                                 "10000 + MOD(:I, 977), 1000 + MOD(:I, 97), 'A', 'TRAVELLER/TINA', %3);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(bookingCount())
                      .arg(Client)
                      .arg(Agency));
    for (int i = 1; i <= bookingCount(); ++i)
        if (i % 10 != 0)
            plainFares().push_back(10000 + i % 977);
}

/// The module's session and its client module on one connection manager, as the profile window has them.
struct ClientSide
{
    ClientSide()
    {
        grantEveryProfileRight(session.module);
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        query = CreateClientDM<TDMLocalBookingQuery>(&manager);
    }
    ~ClientSide()
    {
        query.reset();
    }

    void runAndTotal(qint32 &count, Currency &sales, Currency &commission)
    {
        query->RunKSTravHistQuery(Client, 0, 0, 0, true, {}, {}, {}, 0, 0, {}, {}, 0, {}, {}, {}, {}, {}, {}, {}, {});
        query->CalcTotalsFromResults(count, sales, commission);
    }

    BenchSession session{QStringLiteral("travelhistory"), databasePath(), Agency};
    TDMAppServerClient manager;
    std::unique_ptr<TDMLocalBookingQuery> query;
};

void captureQuery()
{
    ClientSide side;
    StatementReplay::StatementCapture capture;
    capture.collectInto(capturedQuery());
    qint32 count = 0;
    Currency sales;
    Currency commission;
    side.runAndTotal(count, sales, commission);
    capture.finish();
    std::printf("Captured %zu statements; %d bookings, sales %lld cents\n", capturedQuery().size(), count,
                static_cast<long long>(sales.toCents()));
}

void BM_ModuleTravelHistory(benchmark::State &state)
{
    ClientSide side;
    qint32 count = 0;
    Currency sales;
    Currency commission;
    for (auto _ : state) {
        side.runAndTotal(count, sales, commission);
        benchmark::DoNotOptimize(sales);
    }
    state.counters["rows"] = double(count);
}

void BM_BareTravelHistory(benchmark::State &state)
{
    // The plain program totals the fares it read, as the module does.
    StatementReplay::runBare(state, databasePath(), capturedQuery(), true, true, [] {
        const qint64 total = std::accumulate(plainFares().begin(), plainFares().end(), qint64(0));
        benchmark::DoNotOptimize(total);
    });
}

BENCHMARK(BM_ModuleTravelHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTravelHistory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            captureQuery();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("travel_history_20k", "BM_ModuleTravelHistory", "BM_BareTravelHistory");
        });
}
