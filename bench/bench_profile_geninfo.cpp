// The profile filter's general-information criteria on an agency database of 200,000 profiles, each
// with one address: profiles whose name starts with a prefix and whose address is in one city and
// state. Ours builds the statement through the filter tab and runs it through our Firebird layer,
// every iteration; the baseline is the same final statement prepared once on a bare attachment.
// Both must find the same profiles. Ends with "ratio geninfo_name_city_200k: <ours/baseline>".
//
// The database is seeded once and kept for later runs: in $KV_BENCH_DATA, else in the temporary
// folder, named by its schema version and size. KV_BENCH_GENINFO_PROFILES (default 200,000) sets
// its size.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchprofileseed.h"
#include "benchreport.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/query/server/managerquerybuffer.h"
#include "features/query/server/profgeninfotabbuffer.h"
#include "features/query/sql/sqlgenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr qint64 Agency = 1;

void prepareDatabase()
{
    const int profiles = BenchDatabase::sizeFromEnvironment("KV_BENCH_GENINFO_PROFILES", 200'000);
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("profilegeninfo-%1").arg(profiles), [profiles](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, profiles, 50'000, [](int first, int last) {
                return BenchProfileSeed::profileBlock(first, last, Agency);
            });
        });
}

/// The profile manager's general-information filter alone.
class GenInfoBuffer : public TManagerQueryBuffer
{
public:
    GenInfoBuffer()
    {
        tab.SetAlwaysInclude(true);
        tab.Reset();
        tab.profileName = {QStringLiteral("Name 12"), foStartsWith};
        tab.city.list.entries.append({QStringLiteral("City 77"), 0});
        tab.city.op = foEqual;
        tab.state.list.entries.append({QStringLiteral("S17"), 0});
        tab.state.op = foEqual;
        AddTab(&tab);
    }
    TProfGenInfoTabBuffer2 tab{this};

    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *, bool, const TColList *, bool isLevel1) override
    {
        g.OriginalManagerType = omtProfile;
        g.Select().Add(QStringLiteral("P.PROFILENO"));
        g.From().Add(QStringLiteral("PROFILE P"));
        tab.BuildFromJoin2(g, {}, {});
        TProfGenInfoTabBuffer2::Added added;
        tab.BuildWhere(g, QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("AD"), QStringLiteral("SD"),
                       QStringLiteral("PTC"), QStringLiteral("TG"), added, isLevel1);
        g.Where().Add(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
        g.UseSelectDistinct = tab.UseDistinct;
        g.Evaluate();
    }
    TOriginalManagerType GetMyManagerType() const override { return omtProfile; }
    QString GetTitle() const override { return QStringLiteral("Profile"); }
    void GetTabClassNames(QStringList &names) const override { names << tab.ClassName(); }
    QString GetAllRecordsCaption() const override { return QStringLiteral("All Profiles"); }
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override { g.Select().Add(QStringLiteral("COUNT(*)")); }
};

QString oursSql()
{
    GenInfoBuffer buffer;
    TKSPlusSQLGenerator g;
    buffer.BuildSQL(g, nullptr, false, nullptr, false);
    return g.SQLText();
}

std::vector<long long> &oursKeys()
{
    static std::vector<long long> keys;
    return keys;
}

void BM_geninfo_ours(benchmark::State &state)
{
    FbAttachment attachment;
    attachment.attach(BenchDatabase::databasePath(), BenchDatabase::sysdbaLogin());
    std::vector<long long> keys;
    const auto runOnce = [&] {
        keys.clear();
        FbTransaction transaction(attachment, {.readOnly = true});
        FbStatement statement(attachment, transaction, oursSql());
        statement.bindValue(QStringLiteral("AGENCY"), Agency);
        statement.execute(transaction);
        while (statement.next())
            keys.push_back(statement.value(0).toLongLong());
        statement.close();
        transaction.commit();
    };
    runOnce();
    for (auto _ : state)
        runOnce();
    std::sort(keys.begin(), keys.end());
    oursKeys() = keys;
    state.counters["rows"] = double(keys.size());
}

void BM_geninfo_bare(benchmark::State &state)
{
    // The final statement, its agency as a marker of the bare API.
    std::string sql = oursSql().replace(QStringLiteral(":AGENCY"), QStringLiteral("?")).replace(u'\n', u' ').toStdString();
    std::vector<long long> keys =
        runBareSelect(state, BenchDatabase::databasePath(), "geninfo_name_city", sql, {std::to_string(Agency)}, 0);
    std::sort(keys.begin(), keys.end());
    if (!oursKeys().empty() && keys != oursKeys())
        state.SkipWithError("the bare statement found other profiles");
    state.counters["rows"] = double(keys.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    try {
        prepareDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", error.what());
        return 1;
    }
    std::printf("Statement: %s\n", qPrintable(oursSql().replace(u'\n', u' ')));
    benchmark::RegisterBenchmark("BM_geninfo_ours", BM_geninfo_ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_geninfo_bare", BM_geninfo_bare)->Unit(benchmark::kMillisecond);
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("geninfo_name_city_200k", "BM_geninfo_ours", "BM_geninfo_bare");
    return 0;
}
