// A merge to activities of 10,000 mailers: the pass of the merge-to-activities dialog through the activity
// client module and its server module in process (rows saved in batches, each in one transaction), against
// the same INSERTs of ACTIVITY and ACTDATETIME through the bare Firebird OO API, prepared once and run in one
// transaction. Ends with the line "ratio merge_activities_10k: <pass/bare API>".
//
// The database is made anew in a temporary folder on each run.

#include "bareattachment.h"
#include "bareinsert.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/firebird/fbscript.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/activities/client/mergetoactivitypass.h"
#include "features/activities/client/tdmactivityclient.h"

#include <benchmark/benchmark.h>

#include <firebird/Interface.h>

#include <string>

namespace {

constexpr qint64 Agency = 1;
// Sets how many profiles are seeded and how many each iteration merges, so that every profile
// number used has a row in PROFILE.
constexpr int Mailers = 10000;

using BenchDatabase::databasePath;

// Empties both tables over a connection of its own. The date rows go first because they refer to
// their activity by ACTIVITY_LINKNO.
void removeActivities()
{
    FbAttachment attachment;
    attachment.attach(databasePath(), BenchDatabase::sysdbaLogin());
    FbScript::run(attachment, QStringLiteral("delete from ACTDATETIME;\ndelete from ACTIVITY;\ncommit;\n"));
}

void grantMailers(TBaseDatabaseDataModule &session)
{
    session.KSUserPermissions().SetMailerAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
}

void BM_MergeMailersPass(benchmark::State &state)
{
    BenchSession session(QStringLiteral("mergeactivities"), databasePath(), Agency, grantMailers);
    TDMAppServerClient manager;
    manager.Connect();
    manager.SetLocalDatabaseConnection(&session.module);
    // Declared after the session and the manager, so it is destroyed before the objects it works
    // through.
    const std::unique_ptr<TdmActivityClient> activities = CreateClientDM<TdmActivityClient>(&manager);
    MergeActivityValues values;
    values.kind = TMergeActType::mgaMailer;
    values.date = QDate(2026, 3, 10);
    values.time = QTime(9, 0);
    values.subject = QStringLiteral("Spring offers");
    values.mailerType = QStringLiteral("Postcard");
    values.mailerID = QStringLiteral("SPRING-26");
    values.details = QStringLiteral("Spring brochure with the price list");
    values.loginName = QStringLiteral("AGENT1");
    values.currentLogin = QStringLiteral("AGENT1");
    for (auto _ : state) {
        // The deletes run with the clock stopped, so only the merge itself is measured.
        state.PauseTiming();
        removeActivities();
        state.ResumeTiming();
        MergeToActivityPass pass(*activities, values);
        for (qint64 profile = 1; profile <= Mailers; ++profile)
            pass.AddRow({profile, -1});
        // Finish belongs to the measured work, and the counts are read only after it.
        pass.Finish();
        // A pass that wrote fewer rows would look faster than it is, so the run is marked as
        // failed instead of giving a time.
        if (pass.Counts().actual != Mailers)
            state.SkipWithError("the pass made fewer mailers");
    }
}

// Writes the same two rows per mailer with plain statements. ThrowStatusWrapper turns any Firebird
// error into an exception, which is why no call's status is checked.
void BM_BareMailerInserts(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IAttachment *attachment = bareAttach(status, databasePath());
    // Counts on across iterations and serves both tables, taking 20,000 numbers per iteration. The
    // first mailer gets ACTIVITYNO 1000001 and ACTDATETIMENO 1000002, the second 1000003 and
    // 1000004.
    long long key = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        removeActivities();
        state.ResumeTiming();
        ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
        {
            // The inner block ends the life of both statements before the transaction they were
            // made with is committed. Only the key and the profile are parameters; the literals
            // repeat the texts set in BM_MergeMailersPass and must change along with them.
            BareInsert activity(status, attachment, transaction,
                                "insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, CREATEDATE, PROFILE_LINKNO, USERNAME, "
                                "SUBJECT, PRIVATE, SUBCATEGORY, ISTODO, REMARKS, MAILERID, CREATEUSER, LINKDETAILS, "
                                "AGENCY_LINKNO) values (?, 2, current_timestamp, ?, 'AGENT1', 'Spring offers', '0', "
                                "'Postcard', 'N', 'Spring brochure with the price list', 'SPRING-26', 'AGENT1', '', 1)");
            BareInsert when(status, attachment, transaction,
                            "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                            "values (?, ?, '2026-03-10 14:00:00', 1)");
            for (int profile = 1; profile <= Mailers; ++profile) {
                // Kept in a variable because the key moves on for the date row, which still has to
                // refer to this activity.
                const std::string activityNo = std::to_string(++key);
                activity.run(transaction, {activityNo, std::to_string(profile)});
                when.run(transaction, {std::to_string(++key), activityNo});
            }
        }
        // The commit is part of the measured time. It must also come before the next iteration, as
        // removeActivities uses another connection and can't see uncommitted rows.
        transaction->commit(&status);
    }
    attachment->detach(&status);
    status.dispose();
}

// The iteration count is fixed, so the library doesn't search for one with extra runs. Real time
// goes with the Wall time base that main passes for the ratio.
BENCHMARK(BM_MergeMailersPass)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareMailerInserts)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            // Must be set before anything else here, since the benchmarks and removeActivities all
            // find the database through this reference.
            databasePath() = folder + QStringLiteral("/mergeactivities.fdb");
            FbAttachment attachment;
            BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
            // The clients of the merged results: a mailer links an existing profile.
            BenchDatabase::seedInChunks(attachment, Mailers, Mailers, [](int first, int last) {
                // Inserts the profiles from first to last, both included, with PROFILENO equal to
                // the loop counter. BM_MergeMailersPass counts on that when it adds rows 1 to
                // Mailers. The agency is written as a literal 1 and has to match Agency.
                return QStringLiteral("EXECUTE BLOCK AS\n"
                                      "DECLARE I INTEGER = %1;\n"
                                      "BEGIN\n"
                                      "  WHILE (I <= %2) DO BEGIN\n"
                                      "    INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                      "VALUES (:I, 'I', 'Client ' || :I, 1);\n"
                                      "    I = I + 1;\n"
                                      "  END\n"
                                      "END")
                    .arg(first)
                    .arg(last);
            });
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("merge_activities_10k", "BM_MergeMailersPass", "BM_BareMailerInserts");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
