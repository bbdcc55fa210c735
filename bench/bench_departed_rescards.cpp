// Marking 5,000 active res cards whose trip is over as departed, the way the after-login step does it
// (TdmServerRescard.UpdateDepartedRescards in a logged-in session of the agency), against the same
// UPDATE through the bare Firebird OO API, prepared once. Before each iteration (not timed) the cards
// are made active again. Ends with the line
//   "ratio departed_update_5k: <module/bare API, statement prepared once>"
//
// The database is made anew in a temporary folder on each run.

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/userpermissions.h"
#include "features/rescards/server/tdmserverrescard.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr qint64 Agency = 1;
// Both the number of rows seeded and the number the login step must report as updated, so the
// check in the timed loop holds only while every seeded card qualifies for the update.
constexpr int Cards = 5000;

using BenchDatabase::databasePath;

// The STATUS=0 condition means a card matches only once: a second run straight after the first
// would update nothing, hence the reset before each iteration. The agency is the single parameter.
const char *const BareUpdate = "UPDATE RESCARD SET STATUS=1 WHERE AGENCY_LINKNO=? AND STATUS=0 AND "
                               "TRIPENDDATE < LOCALTIMESTAMP";

// Puts every card back to STATUS 0 over an attachment of its own. There is no WHERE clause because
// the seeded table holds just this agency's cards. The commit has to come before the timed
// transaction starts, or that transaction would not see the cards as active.
void reactivate()
{
    FbAttachment attachment;
    attachment.attach(databasePath(), BenchDatabase::sysdbaLogin());
    FbTransaction transaction(attachment);
    {
        // The inner block destroys the statement before its transaction is committed and the
        // attachment detached.
        FbStatement statement(attachment, transaction, QStringLiteral("update RESCARD set STATUS = 0"));
        statement.execute(transaction);
    }
    transaction.commit();
    attachment.detach();
}

void BM_LoginStepUpdate(benchmark::State &state)
{
    BenchSession session(QStringLiteral("departed"), databasePath(), Agency, [](TBaseDatabaseDataModule &module) {
        module.KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
    });
    TdmServerRescard module;
    // The module works through the session's data module by pointer. The session is declared first
    // and so is destroyed last.
    module.SetDatabaseDM(&session.module);
    for (auto _ : state) {
        state.PauseTiming();
        reactivate();
        state.ResumeTiming();
        // Comparing the count keeps a run that updated too few cards, for instance after an
        // ineffective reset, from being timed as a fast one.
        if (module.UpdateDepartedRescards() != Cards)
            throw std::runtime_error("not every card was updated");
    }
}

void BM_BareUpdatePrepared(benchmark::State &state)
{
    using namespace Firebird;
    // This wrapper turns a failed API call into an exception, which is why the calls below have no
    // status checks.
    ThrowStatusWrapper status(fb_get_master_interface()->getStatus());
    IAttachment *attachment = bareAttach(status, databasePath());
    // This transaction serves the prepare alone. The prepared statement belongs to the attachment
    // and outlives the commit, so each iteration can execute it in a new transaction.
    ITransaction *prepareTransaction = attachment->startTransaction(&status, 0, nullptr);
    // A length of 0 tells Firebird that the SQL text is null-terminated; the 3 is the SQL dialect.
    IStatement *statement = attachment->prepare(&status, prepareTransaction, 0, BareUpdate, 3, 0);
    prepareTransaction->commit(&status);
    IMessageMetadata *input = statement->getInputMetadata(&status);
    // The message is laid out by the offsets Firebird reports, not by a fixed struct. The value
    // goes in as a 64-bit integer, and a null indicator of 0 marks it as not null. The agency
    // stays the same, so one filled buffer serves all iterations.
    std::vector<unsigned char> buffer(input->getMessageLength(&status));
    *reinterpret_cast<qint64 *>(buffer.data() + input->getOffset(&status, 0)) = Agency;
    *reinterpret_cast<short *>(buffer.data() + input->getNullOffset(&status, 0)) = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reactivate();
        state.ResumeTiming();
        // Started after the reset has committed, so its snapshot includes the reactivated cards.
        // Start and commit are both inside the timing.
        ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
        statement->execute(&status, transaction, input, buffer.data(), nullptr, nullptr);
        transaction->commit(&status);
    }
    // The statement is freed while its attachment is still open, and the status goes last because
    // the calls before it report through it.
    input->release();
    statement->free(&status);
    attachment->detach(&status);
    status.dispose();
}

BENCHMARK(BM_LoginStepUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUpdatePrepared)->Unit(benchmark::kMillisecond);

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/departed.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbTransaction transaction(attachment);
    // End dates run from 1 to 90 days back: i = 0 gives -1 day, i = 89 gives -90, and i = 90
    // starts again at -1. Each trip is therefore already over and each card matches the update.
    FbStatement seed(attachment, transaction, QStringLiteral("execute block as declare i integer = 0; begin "
                                             "while (i < %1) do begin "
                                             "insert into RESCARD (RESCARDNO, STATUS, TRIPENDDATE, AGENCY_LINKNO) "
                                             "values (:i + 1, 0, dateadd(-1 - mod(:i, 90) day to current_timestamp), "
                                             "%2); i = i + 1; end end")
                                  .arg(Cards)
                                  .arg(Agency));
    seed.execute(transaction);
    transaction.commit();
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv, [](const QString &folder) { prepareDatabase(folder); },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("departed_update_5k", "BM_LoginStepUpdate", "BM_BareUpdatePrepared");
        });
}
