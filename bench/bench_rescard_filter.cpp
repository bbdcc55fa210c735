// The res card filter's confirmed total fare range and trip start dates in the res card manager over
// 200,000 res cards of 50,000 profiles, each res card with one confirmed and one quoted reservation. Ours
// builds the statement through the res card filter tab and runs it through our Firebird layer, every
// iteration; the baseline is the same final statement prepared once on a bare attachment. Both must find
// the same res cards. Ends with "ratio rescard_amount_filter_200k: <ours/baseline>".
//
// The database is seeded once and kept for later runs: in $KV_BENCH_DATA, else in the temporary
// folder, named by its schema version and size. KV_BENCH_RESCARDS (default 200,000) sets its size.

#include "bareselect.h"
#include "benchreport.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/query/server/managerquerybuffer.h"
#include "features/query/server/rescardtabbuffer.h"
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

QString &databasePath()
{
    static QString path;
    return path;
}

FbConnectOptions login()
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    options.forcedWrites = false;
    return options;
}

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
    bool ok = false;
    int rescards = qgetenv("KV_BENCH_RESCARDS").toInt(&ok);
    if (!ok || rescards <= 0)
        rescards = 200'000;
    QString folder = qEnvironmentVariable("KV_BENCH_DATA");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("kestrovane-bench"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the folder " + folder.toStdString());
    databasePath() = QDir(folder).filePath(
        QStringLiteral("rescardfilter-v%1-%2.fdb").arg(DatabaseCreator::CurrentSchemaVersion).arg(rescards));
    if (QFileInfo::exists(databasePath()))
        return;
    const QStringList scripts = DatabaseCreator::schemaScripts(DatabaseCreator::defaultSchemaFolder());
    if (scripts.isEmpty())
        throw std::runtime_error("no schema scripts found");
    const QString building = databasePath() + QStringLiteral(".building");
    QFile::remove(building);
    std::printf("Seeding %d res cards into %s ...\n", rescards, qPrintable(databasePath()));
    std::fflush(stdout);
    {
        FbAttachment attachment;
        attachment.create(building, login());
        for (const QString &script : scripts)
            FbScript::run(attachment, script);
        for (int first = 1; first <= rescards; first += 40'000) {
            FbTransaction transaction(attachment);
            FbStatement statement(attachment, transaction, resCardBlock(first, std::min(rescards, first + 39'999)));
            statement.execute(transaction);
            transaction.commit();
        }
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction,
                              QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        statement.execute(transaction);
        QStringList indexes;
        while (statement.next())
            indexes << statement.value(0).toString();
        statement.close();
        transaction.commit();
        for (const QString &index : indexes) {
            FbTransaction t(attachment);
            // Names from the catalogue only.
            FbStatement s(attachment, t, QStringLiteral("set statistics index \"%1\"").arg(index));
            s.execute(t);
            t.commit();
        }
    }
    if (!QFile::rename(building, databasePath()))
        throw std::runtime_error("cannot rename the seeded database");
}

/// The res card manager's filter: confirmed total fare 100.00 to 200.00, trips starting in March 2024.
class ResCardBuffer : public TManagerQueryBuffer
{
public:
    ResCardBuffer()
    {
        tab.SetAlwaysInclude(true);
        tab.Reset();
        tab.fbResCardFare.op = foEqual;
        tab.edResCardFareFrom.text = QStringLiteral("10000");
        tab.edResCardFareTo.text = QStringLiteral("20000");
        tab.fbTripStartDt.op = foEqual;
        tab.deFromTripStartDt.SetDate(QDate(2024, 3, 1));
        tab.deToTripStartDt.SetDate(QDate(2024, 3, 31));
        AddTab(&tab);
    }
    TResCardTabBuffer2 tab{this};

    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *, bool, const TColList *, bool) override
    {
        g.OriginalManagerType = omtResCard;
        g.Select().Add(QStringLiteral("RC.RESCARDNO"));
        const ResCardAliases a = ResCardAliases::Managers();
        tab.BuildFromJoin1(g, a, {});
        g.From().Add(QStringLiteral("JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"));
        tab.BuildWhere(g, a);
        g.Where().Add(QStringLiteral("RC.AGENCY_LINKNO=:AGENCY"));
        g.Evaluate();
    }
    TOriginalManagerType GetMyManagerType() const override { return omtResCard; }
    QString GetTitle() const override { return QStringLiteral("Res Card"); }
    void GetTabClassNames(QStringList &names) const override { names << tab.ClassName(); }
    QString GetAllRecordsCaption() const override { return QStringLiteral("All Res Cards"); }
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override { g.Select().Add(QStringLiteral("COUNT(*)")); }
};

QString oursSql()
{
    ResCardBuffer buffer;
    TKSPlusSQLGenerator g;
    buffer.BuildSQL(g, nullptr, false, nullptr, false);
    return g.SQLText();
}

std::vector<long long> &oursKeys()
{
    static std::vector<long long> keys;
    return keys;
}

void BM_rescard_filter_ours(benchmark::State &state)
{
    FbAttachment attachment;
    attachment.attach(databasePath(), login());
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

void BM_rescard_filter_bare(benchmark::State &state)
{
    // The final statement, its agency as a marker of the bare API.
    std::string sql = oursSql().replace(QStringLiteral(":AGENCY"), QStringLiteral("?")).replace(u'\n', u' ').toStdString();
    std::vector<long long> keys =
        runBareSelect(state, databasePath(), "rescard_amount_filter", sql, {std::to_string(Agency)}, 0);
    std::sort(keys.begin(), keys.end());
    if (!oursKeys().empty() && keys != oursKeys())
        state.SkipWithError("the bare statement found other res cards");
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
    benchmark::RegisterBenchmark("BM_rescard_filter_ours", BM_rescard_filter_ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_rescard_filter_bare", BM_rescard_filter_bare)->Unit(benchmark::kMillisecond);
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("rescard_amount_filter_200k", "BM_rescard_filter_ours", "BM_rescard_filter_bare");
    return 0;
}
