// The cross-reference rows of a report over 100,000 chosen res cards: InsertCrossRefRecords of the res
// card report module (every row of the manager's current view appended to the cross-reference module's
// rows and applied in one save, in process), against one INSERT prepared once and run for every key
// through the bare Firebird OO API in one transaction. The rows are removed after each round, untimed.
// Ends with the line
//   "ratio crossref_fill_100k: <InsertCrossRefRecords/bare API>"
// KV_BENCH_REPORT_CROSSREF (default 100,000) sets the number of keys.

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/reports/client/tdmrescardreportclient.h"

#include <benchmark/benchmark.h>

#include <firebird/Message.h>

#include <cstdio>

namespace {

// Two ways of filling PROFILECROSSREF are timed over the same keys, 1 to keyCount(). main stores
// the database path and empties the table before either benchmark starts, because both of them
// open their connections through databasePath(). The module side builds its view once and takes a
// new report module from it each round, while the bare side reuses one prepared statement and one
// message buffer. Both call rowsWritten() outside the timed part, and as that counts the whole
// table, a round's number is right only if the table was empty when the round began.
constexpr qint64 Agency = 1;

// The environment is read on the first call only, so the view, the bare loop and the final check
// work with the same number for the whole process.
int keyCount()
{
    static const int count = BenchDatabase::sizeFromEnvironment("KV_BENCH_REPORT_CROSSREF", 100'000);
    return count;
}

// Empty until main's preparation step assigns it. It has to be set before a ModuleSide is built or
// bareAttach is called.
QString &databasePath()
{
    static QString path;
    return path;
}

/// Removes every report's rows through the bare API, as the untimed end of a round.
void removeRows()
{
    using namespace Firebird;
    // ThrowStatusWrapper turns a failed API call into an exception, which is why no call below has
    // its result checked.
    ThrowStatusWrapper status(fb_get_master_interface()->getStatus());
    IAttachment *attachment = bareAttach(status, databasePath());
    ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
    attachment->execute(&status, transaction, 0, "delete from PROFILECROSSREF", 3, nullptr, nullptr, nullptr, nullptr);
    transaction->commit(&status);
    attachment->detach(&status);
    status.dispose();
}

/// The manager's side: a current view of every res card key, as a manager query's result.
struct ModuleSide
{
    ModuleSide()
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        // The view has the key as its single column, under the name that the select list set in
        // module() uses without its RC prefix.
        FieldDefs defs;
        defs.add(QStringLiteral("RESCARDNO"), ftLargeint);
        shown.setFieldDefs(defs);
        shown.createDataSet();
        for (int key = 1; key <= keyCount(); ++key) {
            shown.append();
            shown.fieldByName(QStringLiteral("RESCARDNO")).setAsLargeInt(key);
            shown.post();
        }
        // Appending leaves the cursor on the last key, so it is put back on the first before a
        // report is given the view.
        shown.first();
    }

    // Builds a fresh report for one round. It is handed the addresses of manager and shown, so it
    // must be destroyed before this ModuleSide.
    std::unique_ptr<TdmRescardReportClient> module()
    {
        auto report = CreateClientDM<TdmRescardReportClient>(&manager);
        report->SetCurrentQuery(&shown, QStringList{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"),
                                                    QStringLiteral("FROM"), QStringLiteral("RESCARD RC")});
        report->SetIsCurrentView(true);
        return report;
    }

    // The order of these members matters: the constructor passes session.module to manager, and as
    // members are destroyed in reverse order, the session outlives the manager that was given it.
    BenchSession session{QStringLiteral("reportcrossref"), databasePath(), Agency};
    TDMAppServerClient manager;
    DataSet shown;
};

// Counts over an attachment and a transaction of its own, so it sees committed rows only. There is
// no filter on the login name, so rows left by an earlier round would be counted too.
int rowsWritten()
{
    using namespace Firebird;
    ThrowStatusWrapper status(fb_get_master_interface()->getStatus());
    IAttachment *attachment = bareAttach(status, databasePath());
    ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
    FB_MESSAGE(Count, ThrowStatusWrapper, (FB_BIGINT, rows));
    Count count(&status, fb_get_master_interface());
    attachment->execute(&status, transaction, 0, "select count(*) from PROFILECROSSREF", 3, nullptr, nullptr,
                        count.getMetadata(), count.getData());
    transaction->commit(&status);
    attachment->detach(&status);
    status.dispose();
    return int(count->rows);
}

void BM_InsertCrossRefRecords(benchmark::State &state)
{
    ModuleSide side;
    int written = 0;
    for (auto _ : state) {
        // Creating the report and connecting it to the view stay outside the measured time, which
        // leaves InsertCrossRefRecords alone inside it.
        state.PauseTiming();
        std::unique_ptr<TdmRescardReportClient> report = side.module();
        state.ResumeTiming();
        report->InsertCrossRefRecords();
        state.PauseTiming();
        // The count is taken while the report still exists, and the report is destroyed before the
        // clock resumes, so neither step is measured.
        written = rowsWritten();
        report.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(written);
    // Checks the last round's count. With the default size, anything but 100,000 marks the
    // benchmark as failed, so that a partial fill can't pass as a fast one.
    if (written != keyCount())
        state.SkipWithError("not every key was written");
}

void BM_BareInserts(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IAttachment *attachment = bareAttach(status, databasePath());
    // The fields stand in the order of the statement's question marks: login name, key, type,
    // passenger. The buffer is bound by position, so a change to one order needs the same change
    // in the other.
    FB_MESSAGE(Row, ThrowStatusWrapper, (FB_VARCHAR(20), loginName)(FB_BIGINT, key)(FB_VARCHAR(1), type)(FB_BIGINT, passenger));
    Row row(&status, master);
    row->loginName.set("REPQ1");
    row->loginNameNull = 0;
    row->type.set("");
    row->typeNull = 0;
    row->passenger = -1;
    row->passengerNull = 0;
    row->keyNull = 0;
    // Preparing needs a transaction, but the statement belongs to the attachment and stays usable
    // after this commit. Each round can therefore execute it in a transaction of its own.
    ITransaction *preparing = attachment->startTransaction(&status, 0, nullptr);
    IStatement *insert = attachment->prepare(&status, preparing, 0,
                                             "insert into PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, "
                                             "PROFILETYPE_LINKCODE, PASSENGER_LINKNO) values (?, ?, ?, ?)",
                                             3, 0);
    preparing->commit(&status);
    int written = 0;
    for (auto _ : state) {
        ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
        for (int key = 1; key <= keyCount(); ++key) {
            // Only the key changes from row to row. The other fields and the null flags keep the
            // values set before the loop.
            row->key = key;
            insert->execute(&status, transaction, row.getMetadata(), row.getData(), nullptr, nullptr);
        }
        transaction->commit(&status);
        // The commit above is still timed. It also has to come before the count, as rowsWritten()
        // reads through another attachment and would not see uncommitted rows.
        state.PauseTiming();
        written = rowsWritten();
        removeRows();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(written);
    insert->free(&status);
    attachment->detach(&status);
    status.dispose();
}

// The fixed three rounds keep the library from choosing a count by itself: at the default size
// each benchmark writes 300,000 rows in all.
BENCHMARK(BM_InsertCrossRefRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The ratio is taken from wall time, which includes time spent waiting, for example on a
    // commit, that the CPU time of this process would leave out.
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &) {
            databasePath() = BenchDatabase::keptSeededDatabase(QStringLiteral("reportcrossref"), [](FbAttachment &) {});
            // Rows already in the table would be added to the first round's count, so it is
            // emptied before the benchmarks start.
            removeRows();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("crossref_fill_100k", "BM_InsertCrossRefRecords", "BM_BareInserts");
        },
        BenchReport::RecordingReporter::TimeBase::Wall);
}
