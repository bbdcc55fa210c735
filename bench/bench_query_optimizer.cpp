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
#include "benchreport.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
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

QString &databasePath()
{
    static QString path;
    return path;
}

FbConnectOptions login()
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    // The file is rebuilt from the generator whenever it is missing: its commits need not wait for the disk.
    options.forcedWrites = false;
    return options;
}

// Every block walks the sequence x(n+1) = (x(n) * 1103515245 + 12345) mod 2^31 from a fixed seed.
QString profileBlock(int first, int last)
{
    return QStringLiteral(
               "execute block as "
               "declare i bigint = %1; declare r bigint; declare t bigint; "
               "begin r = mod(%1 * 7919 + 17, 2147483648); "
               "while (i <= %2) do begin "
               "r = mod(r * 1103515245 + 12345, 2147483648); "
               "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
               "values (:i, 'I', 'Name ' || mod(:r, 50000), 'Name', %3); "
               "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, AGENCY_LINKNO) "
               "values (:i, :i, mod(:r / 3, 9000) || ' Main Street', 'City ' || mod(:r / 7, 500), 'ST', %3); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i - 1, :i, 'Y', 2, '+1 (555) ' || lpad(mod(:r, 10000000), 7, '0'), %3); "
               "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
               "values (2 * :i, :i, 'Y', 3, 'person.' || :i || '@mail.test', %3); "
               "t = 2 * :i - 1; "
               "while (t <= 2 * :i - mod(:r / 4096, 2)) do begin "
               "insert into PASSENGER (PASSENGERNO, NAME, LASTNAME, BIRTHMDYDAY, BIRTHMDYMONTH, AGENCY_LINKNO) "
               "values (:t, 'Traveler ' || :t, 'Traveler', mod(:t, 28) + 1, mod(:r / 8 + :t, 12) + 1, %3); "
               "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
               "values (:i, :t, iif(mod(:t, 2) = 1, 'Y', 'N'), %3); "
               "t = t + 1; end "
               "if (mod(:r / 16, 4) = 0) then "
               "insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, AGENCY_LINKNO) "
               "values (:i, :i, mod(:r / 64, 5) + 1, %3); "
               "i = i + 1; end end")
        .arg(first)
        .arg(last)
        .arg(Agency);
}

void recomputeIndexStatistics(FbAttachment &attachment)
{
    QStringList indexes;
    {
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction,
                              QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$INDEX_NAME"));
        statement.execute(transaction);
        while (statement.next())
            indexes << statement.value(0).toString();
        statement.close();
        transaction.commit();
    }
    for (const QString &index : indexes) {
        FbTransaction transaction(attachment);
        // The names come from the catalogue, never from outside.
        FbStatement statement(attachment, transaction, QStringLiteral("set statistics index \"%1\"").arg(index));
        statement.execute(transaction);
        transaction.commit();
    }
}

void prepareDatabase()
{
    bool ok = false;
    int profiles = qgetenv("KV_BENCH_OPTIMIZER_PROFILES").toInt(&ok);
    if (!ok || profiles <= 0)
        profiles = 200'000;
    QString folder = qEnvironmentVariable("KV_BENCH_DATA");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("kestrovane-bench"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the folder " + folder.toStdString());
    databasePath() = QDir(folder).filePath(
        QStringLiteral("queryoptimizer-v%1-%2.fdb").arg(DatabaseCreator::CurrentSchemaVersion).arg(profiles));
    if (QFileInfo::exists(databasePath())) {
        std::printf("Using the seeded database %s\n", qPrintable(databasePath()));
        return;
    }
    const QStringList scripts = DatabaseCreator::schemaScripts(DatabaseCreator::defaultSchemaFolder());
    if (scripts.isEmpty())
        throw std::runtime_error("no schema scripts found");
    const QString building = databasePath() + QStringLiteral(".building");
    QFile::remove(building);
    std::printf("Seeding %d profiles into %s ...\n", profiles, qPrintable(databasePath()));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    {
        FbAttachment attachment;
        attachment.create(building, login());
        for (const QString &script : scripts)
            FbScript::run(attachment, script);
        for (int first = 1; first <= profiles; first += 50'000) {
            FbTransaction transaction(attachment);
            FbStatement statement(attachment, transaction, profileBlock(first, std::min(profiles, first + 49'999)));
            statement.execute(transaction);
            transaction.commit();
        }
        recomputeIndexStatistics(attachment);
    }
    if (!QFile::rename(building, databasePath()))
        throw std::runtime_error("cannot rename the seeded database");
    std::printf("Seeded in %.1f s\n", double(timer.elapsed()) / 1000.0);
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
    const std::vector<long long> keys = runBareSelect(state, databasePath(), name.c_str(),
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
