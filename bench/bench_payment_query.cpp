// The payment query module over 200,000 payments, in one run: a profile's
// payment history page (its payments by key) and a card-number search (the
// card-type payments matched on their deciphered number, the others on the
// number as stored), each against the same statement prepared once and run
// through the bare Firebird OO API. Ends with the lines
//   "ratio payment_history_page: <module/bare API>"
//   "ratio payment_card_search: <module/bare API>"
// KV_BENCH_PAYMENTS (default 200,000) sets the number of payments.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/cardnumbers.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/json/datasetjsonconverter.h"
#include "data/tdatabaseconnectionpool.h"
#include "features/accounting/server/tdmserverpaymentquery.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds one seeded database in main, then runs two module cases and two baseline cases against it
// in registration order. createDatabase fills in the shared settings and file path that the later
// cases read, so it must succeed before any case runs. Each module case leaves the payment numbers
// it read in found(), and the baseline of the same name compares its own numbers with them, so a
// ratio rests on equal results. The ratios are printed from what the reporter recorded once all
// cases are done.
constexpr qint64 Agency = 1;
constexpr int Profiles = 20'000;
constexpr qint64 HistoryProfile = 4242;
const QString SearchedCard = QStringLiteral("4111000000004242");

struct Settings
{
    // Stays at this default unless createDatabase reads a positive number from the environment;
    // key is empty until then.
    int payments = 200'000;
    QString key;
};

Settings &settings()
{
    static Settings values;
    return values;
}

// Created on first use and kept until the process exits, so the folder and path outlive every
// session opened on them.
BenchDatabase::File &database()
{
    static BenchDatabase::File db;
    return db;
}

// Runs in a transaction of its own and commits, so the rows are visible to the statements and
// sessions that follow.
void runSql(FbAttachment &attachment, const QString &sql)
{
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    transaction.commit();
}

/// Payments of random profiles; every card-type payment (methods 3, 5 and 7) masked beside its cipher,
/// one card number in 5,000 the searched one; every other payment a check or cash number stored plain.
void createDatabase()
{
    Settings &values = settings();
    // toInt gives 0 for an unset or non-numeric variable, so such values, like negative ones, keep
    // the default count.
    const QByteArray size = qgetenv("KV_BENCH_PAYMENTS");
    if (size.toInt() > 0)
        values.payments = size.toInt();
    BenchDatabase::File &db = database();
    db.path = db.folder.filePath(QStringLiteral("payments.fdb"));
    FbConnectOptions options = BenchDatabase::sysdbaLogin();
    // Lets the operating system cache page writes, which speeds up the bulk load; durability after
    // a crash does not matter for benchmark data.
    options.forcedWrites = false;
    FbAttachment attachment;
    BenchDatabase::createFromSchema(attachment, db.path, options);
    {
        // Opened only to obtain the cipher key: the seeded numbers must be enciphered with the
        // same key the module uses to read them. The block ends the session before the pool is
        // told to release its connections.
        BenchSession session(QStringLiteral("paymentseed"), db.path, Agency);
        values.key = session.module.CipherKeyString();
    }
    IBDatabaseModPool().ReleaseTag(QStringLiteral("*"));
    runSql(attachment, QStringLiteral("execute block as declare i bigint = 1; begin while (i <= %1) do begin "
                                      "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                      "values (:i, 'I', 'Client ' || :i, %2); i = i + 1; end end")
                           .arg(Profiles)
                           .arg(Agency));
    const QString masked = MaskCardNumberShort(SearchedCard);
    // Each pass inserts and commits at most 50,000 rows: 1 to 50,000, then 50,001 to 100,000, the
    // last pass cut at the requested count.
    for (int first = 1; first <= values.payments; first += 50'000) {
        const int last = std::min(values.payments, first + 49'999);
        // The random sequence is seeded from the first number of the pass, so every run creates
        // the same rows. For payment 1, r starts at 7936 and becomes 58680121, which gives method
        // 4, profile 41 and the plain number 80121. Every fiftieth payment goes to HistoryProfile
        // instead, at least 4,000 of 200,000, so its page of 50 is always cut from a longer
        // history. Plain numbers have at most five digits and so never equal the searched card.
        runSql(attachment,
               QStringLiteral(
                   "execute block as declare i bigint = %1; declare r bigint; declare m integer; "
                   "declare n varchar(20); begin r = mod(%1 * 7919 + 17, 2147483648); "
                   "while (i <= %2) do begin r = mod(r * 1103515245 + 12345, 2147483648); "
                   "m = mod(r / 7, 7) + 1; "
                   "n = iif(mod(i, 5000) = 0, '%5', '4111' || lpad(mod(r, 1000000000000), 12, '0')); "
                   "insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, PAYTYPE_LINKNO, PAYMETHOD_LINKNO, AMOUNT, "
                   "PAYMENTDATE, CKCCNO, CKCCNOENCRYPT, AGENCY_LINKNO) values (:i, iif(mod(:i, 50) = 0, %4, "
                   "mod(:r / 3, %3) + 1), 1, :m, mod(:r, 100000), dateadd(mod(:r, 1000) day to timestamp "
                   "'2024-01-01 10:00:00'), iif(:m in (3, 5, 7), iif(mod(:i, 5000) = 0, '%6', '4111-XXXX'), "
                   "mod(:r, 100000)), iif(:m in (3, 5, 7), F_ENCRYPTCCNO(:n, '%7'), null), %8); "
                   "i = i + 1; end end")
                   .arg(first)
                   .arg(last)
                   .arg(Profiles)
                   .arg(HistoryProfile)
                   .arg(SearchedCard, masked, values.key)
                   .arg(Agency));
    }
    // Index selectivity is not kept up to date by inserts; recomputing it lets the optimizer plan
    // with the loaded data.
    runSql(attachment, QStringLiteral("set statistics index IX_PAYMENT_PROFILE"));
}

// ---------------------------------------------------------------------------
// The module side

const QString Columns = QStringLiteral("paymentNo,paymentDate,ckCCNo,amount,payMethod_LinkNo,profile_LinkNo,name");

// Payment numbers by case name, written by runModule and read by runBare, which must use the same
// name.
std::map<std::string, std::vector<long long>> &found()
{
    static std::map<std::string, std::vector<long long>> keys;
    return keys;
}

void runModule(benchmark::State &state, const char *name, const QString &request)
{
    BenchSession session(QStringLiteral("paymentquery"), database().path, Agency);
    TdmServerPaymentQuery module;
    module.SetDatabaseDM(&session.module);
    // Repeats the whole path of a request: old parameter values are reset so none carry over, the
    // JSON is parsed again, and the query is run. The returned dataset belongs to the module.
    const auto read = [&]() -> DataSet & {
        TVelorParamDefs &defs = module.GetParamDefs();
        defs.ResetValues(true);
        TDatasetJSONConverter::JSONToParamDefs(request, defs);
        return module.GetData(&module.GetParams());
    };
    // An untimed first read keeps one-time costs, such as a cold page cache, out of the
    // measurement.
    read();
    for (auto _ : state)
        benchmark::DoNotOptimize(&read());
    // Keys are collected from a separate read after the timed loop. Their order counts, because
    // the baseline compares the lists element by element; both sides sort by payment number.
    DataSet &rows = read();
    std::vector<long long> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys.push_back(rows.fieldByName(QStringLiteral("paymentNo")).asLargeInt());
    state.counters["rows"] = double(keys.size());
    found()[name] = keys;
    module.SetDatabaseDM(nullptr);
}

void BM_ModuleHistoryPage(benchmark::State &state)
{
    // Row 1 with a count of 50 corresponds to "rows 50" in the baseline; changing one without the
    // other makes the comparison fail.
    runModule(state, "history",
              QStringLiteral(R"({"includeCols": "%1", "profileNo": %2, "SortBy": "paymentNo", "StartingRow": 1,
                  "RowCount": 50})")
                  .arg(Columns)
                  .arg(HistoryProfile));
}

void BM_ModuleCardSearch(benchmark::State &state)
{
    // Sends no row range, and the baseline has no row limit either, so both return every match.
    runModule(state, "card",
              QStringLiteral(R"({"includeCols": "%1", "creditCardNo": "%2", "creditCardCombo": 1,
                  "SortBy": "paymentNo"})")
                  .arg(Columns, SearchedCard));
}

// ---------------------------------------------------------------------------
// The baseline: the same statements as a Firebird expert writes them, through the bare API

const char BareHistoryPage[] =
    "select P.PAYMENTNO, P.PAYMENTDATE, P.CKCCNO, P.AMOUNT, P.PAYMETHOD_LINKNO, P.PROFILE_LINKNO, PR.NAME "
    "from PAYMENT P left join PROFILE PR on PR.PROFILENO = P.PROFILE_LINKNO and PR.AGENCY_LINKNO = P.AGENCY_LINKNO "
    "where P.AGENCY_LINKNO = ? and P.PROFILE_LINKNO = ? order by P.PAYMENTNO rows 50";
// The comparisons on the stored mask narrow the rows before the costly deciphering. In the seeded
// data they exclude no card-type payment, since the third form, "4111-XXXX", is the one stored for
// the other cards, so about three in seven payments need deciphering.
const char BareCardSearch[] =
    "select P.PAYMENTNO, P.PAYMENTDATE, P.CKCCNO, P.AMOUNT, P.PAYMETHOD_LINKNO, P.PROFILE_LINKNO, PR.NAME "
    "from PAYMENT P left join PROFILE PR on PR.PROFILENO = P.PROFILE_LINKNO and PR.AGENCY_LINKNO = P.AGENCY_LINKNO "
    "where P.AGENCY_LINKNO = ? and ((P.PAYMETHOD_LINKNO in (3, 5, 7) and P.CKCCNOENCRYPT is not null and "
    "(P.CKCCNO = ? or P.CKCCNO like ? or P.CKCCNO = ?) and F_FIXCCNO(F_DECRYPTCCNO(P.CKCCNOENCRYPT, ?)) = ?) or "
    "(not P.PAYMETHOD_LINKNO in (3, 5, 7) and P.CKCCNO in (?, ?))) order by P.PAYMENTNO";

// The last argument, 0, picks PAYMENTNO, the first selected column, as the key. A missing module
// result counts as a mismatch too, so a baseline filtered to run alone reports an error.
void runBare(benchmark::State &state, const char *name, const char *sql, const std::vector<std::string> &values)
{
    const std::vector<long long> keys = runBareSelect(state, database().path, name, sql, values, 0);
    const auto module = found().find(name);
    if (module == found().end() || module->second != keys)
        state.SkipWithError("the bare API found other payments than the module");
    state.counters["rows"] = double(keys.size());
}

const std::string AgencyText = std::to_string(Agency);

void BM_BareHistoryPage(benchmark::State &state)
{
    runBare(state, "history", BareHistoryPage, {AgencyText, std::to_string(HistoryProfile)});
}

void BM_BareCardSearch(benchmark::State &state)
{
    const std::string card = SearchedCard.toStdString();
    const std::string masked = MaskCardNumberShort(SearchedCard).toStdString();
    // Values follow the order of the question marks: agency, three mask forms, cipher key, the
    // number for the deciphered comparison, then twice more for the two plain-number placeholders.
    runBare(state, "card", BareCardSearch,
            {AgencyText, masked, "% " + masked, card.substr(0, 4) + "-XXXX", settings().key.toStdString(), card, card,
             card});
}

// Each module case runs before its baseline, which compares the payments found.
BENCHMARK(BM_ModuleHistoryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareHistoryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleCardSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCardSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The embedded engine loads the card functions from the build, as in the tests.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", KV_FIREBIRD_ROOT);
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // Seeding comes after the start check, so a refused start does not spend time on it; a failed
    // seeding ends the program before any case runs.
    if (!BenchDatabase::prepare("Cannot create the benchmark database", createDatabase))
        return 1;
    // Deciphering runs in the engine's threads: wall time compares the two.
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // These names must match the functions registered with BENCHMARK; the module comes first, so a
    // ratio above 1 means it is slower than the bare API.
    reporter.printRatio("payment_history_page", "BM_ModuleHistoryPage", "BM_BareHistoryPage");
    reporter.printRatio("payment_card_search", "BM_ModuleCardSearch", "BM_BareCardSearch");
    return 0;
}
