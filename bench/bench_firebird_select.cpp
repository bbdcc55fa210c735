// A 100,000-row select from an embedded database, in one run: through our
// layer (a session grabs its pooled connection and reads the rows into its
// dataset, as the server modules read) and the same SQL through the bare
// Firebird OO API (prepare, open a cursor, fetch each row and keep its
// values in plain structs). Both sides read the same file in the same
// process. Ends with the line "ratio firebird_select_100k: <ours/bare API>".

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"

#include "data/dataset/dataset.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one table once, then times two readers that share the file path, the expected row count
// and the SELECT text. main creates and commits the data before it runs the benchmarks, because
// both attach to the finished file by path. Both readers compare what they read with rowCount, so
// a short read is reported as an error and not as a fast time. The reporter then finds the two
// timings by benchmark name to print the ratio.
constexpr int rowCount = 100'000;

// The bare reader picks values by position, so this order is bound to the indexes 0 to 9 used
// there: QTY, the sixth column, is read with index 5. Moving a column means changing those reads
// too.
const char SelectSql[] = "select ROWNO, AGENCY_LINKNO, LASTNAME, FIRSTNAME, CITY, QTY, AMOUNT, RATE, TRAVELDATE, "
                         "MODIFIED from BENCH_ROWS";

BenchDatabase::File &database()
{
    static BenchDatabase::File db;
    return db;
}

void createDatabase()
{
    BenchDatabase::File &db = database();
    db.path = db.folder.filePath(QStringLiteral("bench.fdb"));
    FbAttachment attachment;
    attachment.create(db.path, BenchDatabase::sysdbaLogin());
    {
        // The table is committed in a transaction of its own, since Firebird cannot prepare an
        // insert into a table whose creation is not yet committed.
        FbTransaction transaction(attachment);
        FbStatement create(attachment, transaction,
                           "create table BENCH_ROWS (ROWNO bigint not null primary key, AGENCY_LINKNO bigint, "
                           "LASTNAME varchar(30), FIRSTNAME varchar(30), CITY varchar(20), QTY integer, "
                           "AMOUNT numeric(18,4), RATE double precision, TRAVELDATE date, MODIFIED timestamp)");
        create.execute(transaction);
        transaction.commit();
    }
    FbTransaction transaction(attachment);
    // One block inserts all rows on the server instead of sending 100,000 statements. i runs from
    // 0 to 99,999; i = 100 gives Lastname3, First9, City 2, QTY 0 and AMOUNT 123.4500.
    FbStatement fill(attachment, transaction,
                     QStringLiteral("execute block as declare i bigint = 0; begin while (i < %1) do begin "
                                    "insert into BENCH_ROWS values (:i, 1, 'Lastname' || mod(:i, 97), "
                                    "'First' || mod(:i, 13), 'City ' || mod(:i, 7), mod(:i, 50), :i * 1.2345, "
                                    ":i / 7.0, dateadd(mod(:i, 365) day to date '2026-01-01'), "
                                    "dateadd(:i second to timestamp '2026-01-01 00:00:00')); i = i + 1; end end")
                         .arg(rowCount));
    fill.execute(transaction);
    transaction.commit();
}

// Our path: the session's RunQuery, the read every server module makes.
void BM_OurLayerIntoDataset(benchmark::State &state)
{
    TDatabaseInfo info;
    TIBDatabaseDataModule::SetItemInfo(info, QStringLiteral("bench"), database().path, QStringLiteral("SYSDBA"), {},
                                       {}, {});
    TBaseDatabaseDataModule session(info);
    TSessionIdentity identity;
    identity.AgencyNo = 1;
    identity.AppType = 2000;
    identity.Username = QStringLiteral("SYSDBA");
    session.SetSessionIdentity(identity);
    // Taken under the name given to SetItemInfo, and before the loop, so that getting the
    // connection stays out of the measured time.
    session.GrabDatabaseConnection(QStringLiteral("bench"));
    for (auto _ : state) {
        DataSet &rows = session.RunQuery(QString::fromLatin1(SelectSql), false);
        if (rows.recordCount() != rowCount)
            state.SkipWithError("our layer read a wrong number of rows");
        benchmark::DoNotOptimize(&rows);
    }
    session.ReleaseDatabaseConnection(true);
}

// Members filled through number() must have the exact size of their column in the message, because
// the member's size is the copy length: bigint needs eight bytes, integer four.
struct PlainRow
{
    long long rowNo = 0;
    long long agencyNo = 0;
    std::string lastName;
    std::string firstName;
    std::string city;
    int qty = 0;
    long long amount = 0; // ten-thousandths
    double rate = 0;
    ISC_DATE travelDate = 0;
    ISC_TIMESTAMP modified{};
    // Bit i stands for column i: a null QTY, column 5, sets 32. The members alone cannot tell a
    // null from a value.
    unsigned nulls = 0;
};

// The baseline: the client library's interfaces and nothing of ours.
void BM_BareFirebirdApi(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    // Calls given this wrapper throw on failure, so their results are used without a check.
    ThrowStatusWrapper status(rawStatus);
    IAttachment *attachment = bareAttach(status, database().path);
    ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);

    std::vector<PlainRow> rows;
    for (auto _ : state) {
        // Preparing inside the loop makes its cost count in every round. Length 0 means the text
        // ends at its null character, and 3 is the SQL dialect.
        IStatement *statement = attachment->prepare(&status, transaction, 0, SelectSql, 3,
                                                    IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *meta = statement->getOutputMetadata(&status);
        // Room for one row: the next fetch overwrites it, so values must be copied out first.
        std::vector<unsigned char> buffer(meta->getMessageLength(&status));
        const unsigned columns = meta->getCount(&status);
        std::vector<unsigned> offsets(columns), nullOffsets(columns);
        for (unsigned i = 0; i < columns; ++i) {
            offsets[i] = meta->getOffset(&status, i);
            nullOffsets[i] = meta->getNullOffset(&status, i);
        }
        IResultSet *cursor = statement->openCursor(&status, transaction, nullptr, nullptr, meta, 0);
        rows.clear();
        const unsigned char *data = buffer.data();
        // A varchar is a two-byte length followed by characters without a terminator, so the
        // length must be passed on: City 2 has length 6.
        const auto text = [&](unsigned i) {
            const auto *value = reinterpret_cast<const paramvary *>(data + offsets[i]);
            return std::string(reinterpret_cast<const char *>(value->vary_string), value->vary_length);
        };
        const auto number = [&](auto &target, unsigned i) { std::memcpy(&target, data + offsets[i], sizeof target); };
        while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
            PlainRow row;
            for (unsigned i = 0; i < columns; ++i) {
                if (*reinterpret_cast<const short *>(data + nullOffsets[i]))
                    row.nulls |= 1u << i;
            }
            number(row.rowNo, 0);
            number(row.agencyNo, 1);
            row.lastName = text(2);
            row.firstName = text(3);
            row.city = text(4);
            number(row.qty, 5);
            // numeric(18,4) arrives as a scaled 64-bit integer: 2.4690 is kept as 24690.
            number(row.amount, 6);
            number(row.rate, 7);
            number(row.travelDate, 8);
            number(row.modified, 9);
            rows.push_back(std::move(row));
        }
        cursor->close(&status);
        meta->release();
        statement->free(&status);
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("the bare API read a wrong number of rows");
        benchmark::DoNotOptimize(rows.data());
    }
    transaction->commit(&status);
    attachment->detach(&status);
    rawStatus->dispose();
}

BENCHMARK(BM_OurLayerIntoDataset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFirebirdApi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    if (!BenchDatabase::prepare("Cannot create the benchmark database", createDatabase))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Both names must match the registered functions, or the timings cannot be found.
    reporter.printRatio("firebird_select_100k", "BM_OurLayerIntoDataset", "BM_BareFirebirdApi");
    return 0;
}
