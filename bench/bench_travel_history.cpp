// The travel history of a profile with 20,000 invoiced bookings, in one run:
// the tab's query (the booking query client module in process) and its totals
// (count, sales and commission of the bookings not voided), against the same
// SELECT captured from the module's log, prepared once and run through the
// bare Firebird OO API, and a plain sum over the fares. Ends with the line
//   "ratio travel_history_20k: <module/bare API>"
// KV_BENCH_BOOKINGS (default 20,000) sets the number of bookings.
//
// The profile manager's travel-history filter on a second database of 200,000
// profiles with 500,000 invoiced bookings (KV_BENCH_SALES_BOOKINGS) of 50,000
// clients: the top 100 clients by sales, and the clients that have a refund
// invoice (the plain form as an EXISTS sub-select). Ours builds the statement
// with the filter tab and reads it through our Firebird layer; the baseline
// runs the same final statement prepared once through the bare API. Lines
//   "ratio client_sales_top100: <x>" and "ratio invoice_exists_200k: <x>"

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/currency.h"
#include "data/firebird/fbscript.h"
#include "features/accounting/client/tdmlocalbookingquery.h"
#include "features/profiles/server/profgeninfotabsql.h"
#include "features/profiles/server/profilejoinrules.h"
#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/profiles/server/travelhistorytabsql.h"
#include "features/query/sql/sqlgenerator.h"
#include "bareselect.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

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

// ---- The travel-history filter of the profile manager

constexpr int SalesProfiles = 200'000;
constexpr int SalesClients = 50'000;

QString &salesDatabasePath()
{
    static QString path;
    return path;
}

int salesBookingCount()
{
    const int wanted = qEnvironmentVariableIntValue("KV_BENCH_SALES_BOOKINGS");
    return wanted > 0 ? wanted : 500'000;
}

/// One invoice per booking spread over the clients; one booking in twenty voided, one invoice in fifty a refund.
void prepareSalesDatabase(const QString &folder)
{
    salesDatabasePath() = folder + QStringLiteral("/clientsales.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, salesDatabasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 1;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %2) DO BEGIN\n"
                                 "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                 "VALUES (:I, 'I', 'CLIENT', %4);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "  I = 1;\n"
                                 "  WHILE (I <= %1) DO BEGIN\n"
                                 "    INSERT INTO INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                                 "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) VALUES "
                                 "(:I, DATEADD(MOD(:I, 1000) DAY TO DATE '2023-01-01'), :I, 0, "
                                 "IIF(MOD(:I, 50) = 0, 'R', 'S'), 1 + MOD(:I * 7919, %3), 'O', %4);\n"
                                 "    INSERT INTO BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, "
                                 "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) VALUES (:I, :I, %2 + 1, "
                                 "10000 + MOD(:I * 31, 99991), 1000 + MOD(:I, 97), IIF(MOD(:I, 20) = 0, 'V', 'O'), %4);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n")
                      .arg(salesBookingCount())
                      .arg(SalesProfiles)
                      .arg(SalesClients)
                      .arg(Agency));
}

/// The manager's statement as the travel-history tab builds it on the main query.
QString topClientsStatement()
{
    TTravelHistoryTabBuffer2 tab(nullptr);
    TProfGenInfoTabBuffer2 genInfo(nullptr);
    genInfo.profileTypes[TProfGenInfoTabBuffer2::Leisure] = true;
    tab.cbMainFilterType.value = 1;
    tab.neTopX.text = QStringLiteral("100");
    TKSPlusSQLGenerator g;
    g.OriginalManagerType = omtProfile;
    g.Select().Add(QStringLiteral("P.PROFILENO"));
    g.From().AddItem(QStringLiteral("PROFILE P"));
    TravelHistoryTabSql(tab).BuildFromJoin3(g, "P", "I", "B", "TCAT", "TTYP", "AB", "BVEN", "UDD", false, false, false,
                                            false, &genInfo);
    g.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
    g.Evaluate();
    return g.SQLText();
}

/// The plain form on an empty generator, wrapped by the manager in EXISTS.
QString refundClientsStatement()
{
    TTravelHistoryTabBuffer2 tab(nullptr);
    TProfGenInfoTabBuffer2 genInfo(nullptr);
    genInfo.profileTypes[TProfGenInfoTabBuffer2::Leisure] = true;
    tab.cbMainFilterType.value = 1;
    tab.ccInvTypes.checked[2] = true;
    TKSPlusSQLGenerator sub;
    TravelHistoryTabSql(tab).BuildFromJoin1b(sub, "P", "I", "B", "TCAT", "TTYP", "AB", "BVEN", "UDD", false, false,
                                             false, false, &genInfo);
    TravelHistoryTabSql(tab).BuildWhere1b(sub, "P", "I", "B", "TCAT", "AB", "BVEN", "UDD", &genInfo);
    sub.Select().Add(QStringLiteral("1"));
    sub.Evaluate();
    TKSPlusSQLGenerator g;
    g.OriginalManagerType = omtProfile;
    g.Select().Add(QStringLiteral("P.PROFILENO"));
    g.From().AddItem(QStringLiteral("PROFILE P"));
    g.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
    g.Where().AddItem(QStringLiteral("EXISTS(") + sub.SQL().join(u' ') + u')');
    g.Evaluate();
    return g.SQLText();
}

/// Ours: the statement built by the tab each time, run through our layer, every row read.
void runOurs(benchmark::State &state, const std::function<QString()> &build)
{
    FbAttachment attachment;
    attachment.attach(salesDatabasePath(), BenchDatabase::sysdbaLogin());
    qint64 rows = 0;
    // Once before the timing, as the baseline reads once before its own.
    const auto runOnce = [&] {
        const QString sql = build();
        FbTransaction transaction(attachment, {.readOnly = true});
        FbStatement statement(attachment, transaction, sql);
        statement.bindValue("AGENCY", Agency);
        statement.execute(transaction);
        rows = 0;
        while (statement.next()) {
            benchmark::DoNotOptimize(statement.value(0).toLongLong());
            ++rows;
        }
        statement.close();
        transaction.rollback();
    };
    runOnce();
    for (auto _ : state)
        runOnce();
    state.counters["rows"] = double(rows);
}

void runBaseline(benchmark::State &state, const char *name, const QString &sql)
{
    QString bare = sql;
    bare.replace(QStringLiteral(":AGENCY"), QStringLiteral("?"));
    const std::vector<long long> keys =
        runBareSelect(state, salesDatabasePath(), name, bare.toStdString(), {std::to_string(Agency)}, 0);
    state.counters["rows"] = double(keys.size());
}

void BM_OursClientSalesTop100(benchmark::State &state)
{
    runOurs(state, topClientsStatement);
}

void BM_BareClientSalesTop100(benchmark::State &state)
{
    runBaseline(state, "top 100 clients", topClientsStatement());
}

void BM_OursInvoiceExists200k(benchmark::State &state)
{
    runOurs(state, refundClientsStatement);
}

void BM_BareInvoiceExists200k(benchmark::State &state)
{
    runBaseline(state, "refund clients", refundClientsStatement());
}

BENCHMARK(BM_OursClientSalesTop100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareClientSalesTop100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OursInvoiceExists200k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareInvoiceExists200k)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            // The profile statements are re-rooted by the rules the profiles feature registers.
            RegisterProfileJoinRules();
            prepareDatabase(folder);
            captureQuery();
            prepareSalesDatabase(folder);
            std::printf("Top clients: %s\n", qPrintable(topClientsStatement().simplified()));
            std::printf("Refund clients: %s\n", qPrintable(refundClientsStatement().simplified()));
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("travel_history_20k", "BM_ModuleTravelHistory", "BM_BareTravelHistory");
            reporter.printRatio("client_sales_top100", "BM_OursClientSalesTop100", "BM_BareClientSalesTop100");
            reporter.printRatio("invoice_exists_200k", "BM_OursInvoiceExists200k", "BM_BareInvoiceExists200k");
        });
}
