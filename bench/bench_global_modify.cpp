// Global modify setting one profile column on 10,000 profiles: the run of the global modify window (each
// profile loaded through the profile module in process, checked against the login's rights, changed and
// saved on its own with the server's stamps), against one UPDATE per profile of the same column and stamps,
// each prepared once before the timing and run through the bare Firebird OO API in one transaction (the
// profiles put back as they were before each round, untimed). Ends with the line
//   "ratio global_modify_set_10k: <global modify run/bare API>"
// The same for the case converter: word case over the last name of every profile (each profile loaded, converted
// and saved with the stamps), against one UPDATE per profile of the name and stamps, prepared once; before each
// round the last names are put in lower case again (untimed), so that every round changes every profile:
//   "ratio global_case_convert_10k: <case conversion run/bare API>"
// KV_BENCH_GLOBAL_MODIFY (default 10,000) sets the number of profiles.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbscript.h"
#include "features/admin/client/caseconversion.h"
#include "features/admin/client/globalmodifyrun.h"
#include "features/admin/client/profilesetvalue.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Agency = 1;

int profileCount()
{
    static const int count = BenchDatabase::sizeFromEnvironment("KV_BENCH_GLOBAL_MODIFY", 10'000);
    return count;
}

QString &databasePath()
{
    static QString path;
    return path;
}

std::vector<StatementReplay::Statement> &baselineUpdates()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

std::vector<StatementReplay::Statement> &baselineCaseUpdates()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

void seed(FbAttachment &attachment)
{
    BenchDatabase::seedInChunks(attachment, profileCount(), 50'000, [](int first, int last) {
        return QStringLiteral("EXECUTE BLOCK AS\n"
                              "DECLARE I INTEGER = %1;\n"
                              "BEGIN\n"
                              "  WHILE (I <= %2) DO BEGIN\n"
                              "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
                              "VALUES (:I, 'I', 'Client ' || :I, 'Client' || :I, %3);\n"
                              "    I = I + 1;\n"
                              "  END\n"
                              "END")
            .arg(first)
            .arg(last)
            .arg(Agency);
    });
}

/// The window's side: the profile module on the login's connection manager and a result of every profile.
struct RunSide
{
    RunSide()
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        profile = CreateClientDM<TdmProfileClient>(&manager);
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        result.setFieldDefs(defs);
        result.createDataSet();
        for (int key = 1; key <= profileCount(); ++key) {
            result.append();
            result.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            result.post();
        }
        plan = RecordPlan::Read(result, {}, QStringLiteral("PROFILENO"));
    }
    ~RunSide() { profile.reset(); }

    /// One run setting REFERREDBY on every profile; answers the profiles modified.
    int run(int round)
    {
        const QVariant value = QStringLiteral("Referral %1").arg(round);
        GlobalModifyRun modify(*profile, session.module.KSUserPermissions());
        modify.Run(plan, [&value](TdmProfileClient &p, const RecordStep &step) {
            return ProfileSetValue::SetProfOrTravelerField(p, step, QStringLiteral("PROFILE"),
                                                           QStringLiteral("REFERREDBY"), value);
        });
        return modify.Modified();
    }

    /// One run writing every profile's last name in word case; answers the profiles modified.
    int convert()
    {
        namespace ProfileCols = ProfilesTables::ProfileCols;
        const CaseConversion::Columns columns{{ProfileCols::LastName}, {}, {}};
        GlobalModifyRun modify(*profile, session.module.KSUserPermissions());
        modify.Run(plan, [&columns](TdmProfileClient &p, const RecordStep &) {
            return CaseConversion::ConvertProfile(p, columns, CaseConversion::Kind::WordCase);
        });
        return modify.Modified();
    }

    BenchSession session{QStringLiteral("globalmodify"), databasePath(), Agency, grantEveryProfileRight};
    TDMAppServerClient manager;
    std::unique_ptr<TdmProfileClient> profile;
    DataSet result;
    RecordPlan plan;
};

/// The profiles as the captured run found them: no stamp and no referral, so that its claims match again.
void resetProfiles(StatementReplay::Bare &bare)
{
    Firebird::ITransaction *transaction = bare.start(false);
    StatementReplay::Statement reset{"update PROFILE set MODIFYDATETIME = null, MODIFYBY = null, REFERREDBY = null", {}, {}};
    StatementReplay::Bare::Prepared prepared = bare.prepare(transaction, reset);
    bare.run(transaction, prepared);
    bare.release(prepared);
    transaction->commit(&bare.status);
}

/// The last names in lower case, as the case conversion rounds start from.
void lowerLastNames(const QString &path)
{
    StatementReplay::Bare bare(path);
    Firebird::ITransaction *transaction = bare.start(false);
    StatementReplay::Statement lower{"update PROFILE set LASTNAME = lower(LASTNAME)", {}, {}};
    StatementReplay::Bare::Prepared prepared = bare.prepare(transaction, lower);
    bare.run(transaction, prepared);
    bare.release(prepared);
    transaction->commit(&bare.status);
}

/// The profiles the last run wrote the captured referral into.
int referred(StatementReplay::Bare &bare)
{
    Firebird::ITransaction *transaction = bare.start(true);
    StatementReplay::Statement count{"select PROFILENO from PROFILE where REFERREDBY = 'Referral 0'", {}, {}};
    StatementReplay::Bare::Prepared prepared = bare.prepare(transaction, count);
    const size_t rows = bare.run(transaction, prepared);
    bare.release(prepared);
    transaction->commit(&bare.status);
    return int(rows);
}

/// One run first, to see that it modifies every profile; then the baseline's statements, one per profile.
void prepareBaseline()
{
    {
        RunSide side;
        const int modified = side.run(0);
        std::printf("%d profiles modified\n", modified);
        if (modified != profileCount())
            throw std::runtime_error("the run did not modify every profile");
    }
    const std::string stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    for (int key = 1; key <= profileCount(); ++key)
        baselineUpdates().push_back({"update PROFILE set REFERREDBY = ?, MODIFYBY = ?, MODIFYDATETIME = cast(? as "
                                     "timestamp) where PROFILENO = cast(? as bigint) and AGENCY_LINKNO = cast(? as bigint)",
                                     {"Referral 0", "AGENT1", stamp, std::to_string(key), std::to_string(Agency)},
                                     {false, false, false, false, false}});

    lowerLastNames(databasePath());
    {
        RunSide side;
        const int converted = side.convert();
        std::printf("%d profiles converted\n", converted);
        if (converted != profileCount())
            throw std::runtime_error("the case conversion did not modify every profile");
    }
    for (int key = 1; key <= profileCount(); ++key) {
        const std::string last = "Client" + std::to_string(key);
        baselineCaseUpdates().push_back({"update PROFILE set LASTNAME = ?, MODIFYBY = ?, MODIFYDATETIME = cast(? as "
                                         "timestamp) where PROFILENO = cast(? as bigint) and AGENCY_LINKNO = cast(? as "
                                         "bigint)",
                                         {last, "AGENT1", stamp, std::to_string(key), std::to_string(Agency)},
                                         {false, false, false, false, false}});
    }
}

void BM_GlobalModifySet(benchmark::State &state)
{
    RunSide side;
    int round = 1;
    int modified = 0;
    for (auto _ : state)
        modified = side.run(round++);
    state.counters["profiles"] = double(modified);
    if (modified != profileCount())
        state.SkipWithError("not every profile was modified");
}

void BM_BareUpdates(benchmark::State &state)
{
    StatementReplay::Bare bare(databasePath());
    std::vector<StatementReplay::Bare::Prepared> kept = bare.prepareAll(baselineUpdates());
    for (auto _ : state) {
        state.PauseTiming();
        resetProfiles(bare);
        state.ResumeTiming();
        Firebird::ITransaction *transaction = bare.start(false);
        for (StatementReplay::Bare::Prepared &statement : kept)
            bare.run(transaction, statement);
        transaction->commit(&bare.status);
    }
    state.counters["statements"] = double(kept.size());
    state.counters["profiles"] = double(referred(bare));
    for (StatementReplay::Bare::Prepared &statement : kept)
        bare.release(statement);
}

void BM_GlobalCaseConvert(benchmark::State &state)
{
    RunSide side;
    int modified = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lowerLastNames(databasePath());
        state.ResumeTiming();
        modified = side.convert();
    }
    state.counters["profiles"] = double(modified);
    if (modified != profileCount())
        state.SkipWithError("not every profile was converted");
}

void BM_BareCaseUpdates(benchmark::State &state)
{
    StatementReplay::Bare bare(databasePath());
    std::vector<StatementReplay::Bare::Prepared> kept = bare.prepareAll(baselineCaseUpdates());
    for (auto _ : state) {
        state.PauseTiming();
        lowerLastNames(databasePath());
        state.ResumeTiming();
        Firebird::ITransaction *transaction = bare.start(false);
        for (StatementReplay::Bare::Prepared &statement : kept)
            bare.run(transaction, statement);
        transaction->commit(&bare.status);
    }
    state.counters["statements"] = double(kept.size());
    for (StatementReplay::Bare::Prepared &statement : kept)
        bare.release(statement);
}

BENCHMARK(BM_GlobalModifySet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareUpdates)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GlobalCaseConvert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareCaseUpdates)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            databasePath() = BenchDatabase::keptSeededDatabase(QStringLiteral("globalmodify"), seed);
            prepareBaseline();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("global_modify_set_10k", "BM_GlobalModifySet", "BM_BareUpdates");
            reporter.printRatio("global_case_convert_10k", "BM_GlobalCaseConvert", "BM_BareCaseUpdates");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
