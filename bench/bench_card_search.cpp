// A full card number searched in the profile filter's cards tab over 100,000
// cards, in one run: the manager module builds the statement from the filter
// stream, binds the agency key and reads the profiles found; the baseline
// prepares the same statement once on a bare attachment and runs it with the
// same values. The deciphering function runs only for
// the credit cards whose masked number already matches. The module reads on
// the calling thread; with KV_BENCH_BACKGROUND set it reads on its worker
// thread while the caller waits, as under a manager screen. Ends with the line
//   "ratio card_number_search_100k: <module/bare API>"

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "onetabbuffer.h"

#include "data/cardnumbers.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"
#include "features/profiles/server/cardstabsql.h"
#include "features/profiles/server/profilejoinrules.h"
#include "features/query/server/tdmmanagerserver.h"
#include "features/query/sql/tcollist.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Cards = 100'000;
const QString SearchedCard = QStringLiteral("4111000000004242");

struct Bench
{
    QString key;
    QString sql;
    std::vector<long long> moduleKeys;
};

Bench &bench()
{
    static Bench instance;
    return instance;
}

/// The profile manager's cards filter alone.
std::unique_ptr<OneTabBuffer<TCardsTabBuffer2>> makeCardsBuffer()
{
    return std::make_unique<OneTabBuffer<TCardsTabBuffer2>>(
        omtProfile, QStringLiteral("P.PROFILENO"), QStringLiteral("DISTINCT P.PROFILENO"),
        [](TCardsTabBuffer2 &cards, TKSPlusSQLGenerator &g, bool) {
            g.From().Add(QStringLiteral("PROFILE P"));
            CardsTabSql(cards).BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("CCPP"), QStringLiteral("CC"), false);
            CardsTabSql(cards).BuildWhere(g, QStringLiteral("P"), QStringLiteral("CC"));
        });
}

class ProfileColumns : public TColList
{
public:
    QString GetPrefixForTable(const QString &) const override { return QStringLiteral("P"); }
};

class CardsManagerServer : public TdmManagerServer
{
protected:
    TOriginalManagerType GetOriginalManagerType() const override { return omtProfile; }
    TManagerOverride GetManagerOverride() const override { return moProfile; }
    std::unique_ptr<TColList> CreateColumnList() override { return std::make_unique<ProfileColumns>(); }
    std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() override { return makeCardsBuffer(); }
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *, QStringList &sql) override
    {
        g.Evaluate();
        sql = g.SQL();
        sql << QStringLiteral("ORDER BY 1");
    }
    QString GetMainTableName() const override { return QStringLiteral("PROFILE"); }
    QString GetKeyFieldName() const override { return QStringLiteral("PROFILENO"); }
};

void runSql(FbAttachment &attachment, const QString &sql)
{
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    transaction.commit();
}

/// Two credit cards per profile, each masked beside its cipher; the searched number on one card in 20,000.
void createDatabase(const QString &folder)
{
    Bench &b = bench();
    BenchDatabase::databasePath() = folder + QStringLiteral("/cards.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, BenchDatabase::databasePath());
    {
        BenchSession session(QStringLiteral("cardseed"), BenchDatabase::databasePath(), Agency);
        b.key = session.module.CipherKeyString();
    }
    IBDatabaseModPool().ReleaseTag(QStringLiteral("*"));
    runSql(attachment, QStringLiteral("execute block as declare i bigint = 1; begin while (i <= %1) do begin "
                                      "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                      "values (:i, 'I', 'Client ' || :i, %2); i = i + 1; end end")
                           .arg(Cards / 2)
                           .arg(Agency));
    const QString masked = MaskWithTypeShort(SearchedCard, {});
    runSql(attachment,
           QStringLiteral("execute block as declare i bigint = 1; declare r bigint = 17; declare n varchar(20); "
                          "begin while (i <= %1) do begin r = mod(r * 1103515245 + 12345, 2147483648); "
                          "n = iif(mod(i, 20000) = 0, '%2', '4111' || lpad(mod(r, 1000000000000), 12, '0')); "
                          "insert into CC (CCNO, PROFILE_LINKNO, CARDTYPE_LINKNO, CCNUMBER, NUMBERENCRYPT, "
                          "AGENCY_LINKNO) values (:i, mod(:i - 1, %3) + 1, 0, iif(mod(:i, 20000) = 0, '%4', "
                          "substring(:n from 1 for 2) || '-XXXX-' || substring(:n from 13 for 4)), "
                          "F_ENCRYPTCCNO(:n, '%5'), %6); i = i + 1; end end")
               .arg(Cards)
               .arg(SearchedCard)
               .arg(Cards / 2)
               .arg(masked, b.key)
               .arg(Agency));
}

QByteArray cardFilter()
{
    const auto buffer = makeCardsBuffer();
    buffer->tab.cbMainFilterType.value = 1;
    buffer->tab.fbCardNumber.op = foEqual;
    buffer->tab.edCardNumber.text = QStringLiteral("4111-0000-0000-4242");
    return buffer->SaveToStream();
}

void BM_ModuleCardNumberSearch(benchmark::State &state)
{
    Bench &b = bench();
    BenchSession session(QStringLiteral("cardsearch"), BenchDatabase::databasePath(), Agency);
    CardsManagerServer module;
    module.SetDatabaseDM(&session.module);
    if (qEnvironmentVariableIsSet("KV_BENCH_BACKGROUND"))
        module.SetOnQueryAfterOpen([&module] {
            while (!module.IsQueryDone())
                QThread::yieldCurrentThread();
        });
    module.FilesLevel1() = cardFilter();
    const auto run = [&] {
        module.RunLevel1Query();
        return &module.qLevel1().Rows();
    };
    run();
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
    DataSet &rows = module.qLevel1().Rows();
    b.moduleKeys.clear();
    for (rows.first(); !rows.eof(); rows.next())
        b.moduleKeys.push_back(rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt());
    b.sql = module.qLevel1().SQL().join(u'\n');
    state.counters["rows"] = double(b.moduleKeys.size());
    module.SetDatabaseDM(nullptr);
}

void BM_BareCardNumberSearch(benchmark::State &state)
{
    Bench &b = bench();
    // The module's own statement, its named parameters as markers bound in their order.
    QString sql = b.sql;
    std::vector<std::string> values;
    for (qsizetype at = sql.indexOf(u':'); at >= 0; at = sql.indexOf(u':', at + 1)) {
        if (sql.mid(at + 1).startsWith(QStringLiteral("AGENCY"))) {
            sql.replace(at, 7, QStringLiteral("?"));
            values.push_back(std::to_string(Agency));
        } else if (sql.mid(at + 1).startsWith(CardsTabSql::CardKeyParam)) {
            sql.replace(at, 1 + CardsTabSql::CardKeyParam.size(), QStringLiteral("?"));
            values.push_back(b.key.toStdString());
        }
    }
    const std::vector<long long> keys =
        runBareSelect(state, BenchDatabase::databasePath(), "card", sql.toStdString(), values, 0);
    if (keys != b.moduleKeys || keys.size() != size_t(Cards / 20'000))
        state.SkipWithError("the bare API found other profiles than the module");
    state.counters["rows"] = double(keys.size());
}

// The module runs first: the baseline takes its statement and compares the profiles found.
BENCHMARK(BM_ModuleCardNumberSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCardNumberSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The profile manager's statement is re-rooted by the rules the profiles feature registers.
    RegisterProfileJoinRules();
    // The embedded engine loads the card functions from the build, as in the tests.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        qputenv("FIREBIRD", KV_FIREBIRD_ROOT);
    return BenchDatabase::runMain(
        argc, argv, createDatabase,
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("card_number_search_100k", "BM_ModuleCardNumberSearch", "BM_BareCardNumberSearch");
        },
        // Deciphering runs in the engine's threads: wall time compares the two.
        BenchReport::RecordingReporter::TimeBase::Wall);
}
