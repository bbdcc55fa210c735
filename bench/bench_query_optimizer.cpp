// The join optimizer on an agency database of 200,000 profiles, each with an address, a phone and an
// e-mail, one or two travelers and, for a quarter of them, a special date. Four profile manager
// queries, each filtered on a joined table, run as the filter buffers write them and as the
// optimizer re-roots them, both prepared once and run through the bare Firebird OO API, and must
// find the same profiles. Ends with one line per shape,
//   "ratio optimized_vs_written_<shape>: <optimized/written>"
// and a closing note naming any shape the optimizer slows on this server.
//
// The database is seeded once by a deterministic generator and kept for later runs: in
// $KV_BENCH_DATA, else in the temporary folder, named by its schema version and size.
// KV_BENCH_OPTIMIZER_PROFILES (default 200,000) sets its size.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchprofileseed.h"
#include "benchreport.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/profiles/server/profilejoinrules.h"
#include "features/query/sql/sqlgenerator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;

void prepareDatabase()
{
    const int profiles = BenchDatabase::sizeFromEnvironment("KV_BENCH_OPTIMIZER_PROFILES", 200'000);
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("queryoptimizer-%1").arg(profiles), [profiles](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, profiles, 50'000, [](int first, int last) {
                return BenchProfileSeed::profileBlock(first, last, Agency);
            });
        });
}

// ---------------------------------------------------------------------------
// The shapes, as the profile filter buffers write them

struct Shape
{
    const char *name;
    QStringList joins;
    QStringList where;
};

const QString PP = QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO");
const QString T = QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO");

const std::vector<Shape> &shapes()
{
    static const std::vector<Shape> list{
        {"phone", {QStringLiteral("LEFT JOIN COMMUNICATION C ON P.PROFILENO=C.PROFILE_LINKNO")},
         {QStringLiteral("C.COMMVALUEUPPER STARTING WITH '+1 (555) 123'")}},
        {"street", {QStringLiteral("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO")},
         {QStringLiteral("A.ADDRESS1UPPER STARTING WITH '1234 MAIN'")}},
        {"special_date", {QStringLiteral("LEFT JOIN SPECIALDATE SD ON P.PROFILENO=SD.PROFILE_LINKNO")},
         {QStringLiteral("SD.SPECIALDATETYPE_LINKNO=2")}},
        {"traveler_birth_month", {PP, T}, {QStringLiteral("T.BIRTHMDYMONTH=3")}},
    };
    return list;
}

std::string statementOf(const Shape &shape, bool optimized)
{
    const auto fill = [&shape](TCustomSQLGenerator &generator) {
        generator.UseSelectDistinct = true;
        generator.Select().AddItem(QStringLiteral("P.PROFILENO\nP.NAME"));
        generator.From().AddItem(QStringLiteral("PROFILE P\n") + shape.joins.join(u'\n'));
        generator.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=?"));
        for (const QString &item : shape.where)
            generator.Where().AddItem(item);
        generator.OrderBy().AddItem(QStringLiteral("P.PROFILENO"));
        generator.Evaluate();
        return generator.SQLText().replace(u'\n', u' ').toStdString();
    };
    if (optimized) {
        TKSPlusSQLGenerator generator;
        generator.OriginalManagerType = omtProfile;
        return fill(generator);
    }
    TCustomSQLGenerator generator;
    return fill(generator);
}

std::map<std::string, std::vector<long long>> &writtenKeys()
{
    static std::map<std::string, std::vector<long long>> keys;
    return keys;
}

void runShape(benchmark::State &state, const Shape &shape, bool optimized)
{
    const std::string name = std::string(shape.name) + (optimized ? "_optimized" : "_written");
    const std::vector<long long> keys = runBareSelect(state, BenchDatabase::databasePath(), name.c_str(),
                                                      statementOf(shape, optimized), {std::to_string(Agency)}, 0);
    if (!optimized)
        writtenKeys()[shape.name] = keys;
    else if (writtenKeys()[shape.name] != keys)
        state.SkipWithError("the optimized statement found other profiles than the written one");
    state.counters["rows"] = double(keys.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // The profile manager's statements are re-rooted by the rules the profiles feature registers.
    RegisterProfileJoinRules();
    try {
        prepareDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Cannot prepare the benchmark database: %s\n", error.what());
        return 1;
    }
    for (const Shape &shape : shapes()) {
        std::printf("%s as written: %s\n", shape.name, statementOf(shape, false).c_str());
        std::printf("%s optimized: %s\n", shape.name, statementOf(shape, true).c_str());
        for (bool optimized : {false, true}) {
            benchmark::RegisterBenchmark(
                (std::string("BM_") + shape.name + (optimized ? "_optimized" : "_written")).c_str(),
                [&shape, optimized](benchmark::State &state) { runShape(state, shape, optimized); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    QStringList slowed;
    for (const Shape &shape : shapes()) {
        const std::string written = std::string("BM_") + shape.name + "_written";
        const std::string optimized = std::string("BM_") + shape.name + "_optimized";
        // Three significant digits: a re-rooted shape can be a thousand times faster.
        if (reporter.seconds(written) > 0)
            std::printf("ratio optimized_vs_written_%s: %.3g\n", shape.name,
                        reporter.seconds(optimized) / reporter.seconds(written));
        if (reporter.seconds(optimized) > reporter.seconds(written))
            slowed << QString::fromLatin1(shape.name);
    }
    if (slowed.isEmpty())
        std::printf("Note: no shape is slowed by the optimizer on this server.\n");
    else
        std::printf("Note: slowed by the optimizer on this server: %s.\n", qPrintable(slowed.join(QStringLiteral(", "))));
    return 0;
}
