// A 10,000-row profile list opened into a grid, in one run: our path (a
// dataset fed on a worker thread from the statement's cursor, in batches,
// shown through the dataset table model in a QTableView, offscreen) until
// every row is in the grid, against the same rows fetched through the bare
// Firebird OO API (statement prepared once) into a plain std::vector. Also
// prints the time from the open until the grid shows its first rows. Ends
// with the line "ratio grid_open: <ours/bare API>".

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"

#include "data/dataset/dataset.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbcursorrowsource.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "ui/datasettablemodel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Measures how long a list takes to arrive in full, once in a grid and once in a plain vector.
// main creates the profiles first and keeps that attachment open, because the grid side reads
// through it while the bare side attaches to the same file itself. The grid side also records when
// its first rows were up, in a list that outlives the benchmark calls and that main reduces to a
// median. Both sides check the row count and are compared by wall time.
constexpr int rowCount = 10'000;
constexpr qint64 Agency = 1;

// Column order is shared by three places: this text, listFields() and the fixed indexes in the
// bare reader. Change them together.
const char ListSql[] = "select PROFILENO, NAME, LASTNAME, FIRSTNAME, PROFILETYPE_LINKCODE, CREATIONDATE "
                       "from PROFILE where AGENCY_LINKNO = ? order by PROFILENO";

struct Database : BenchDatabase::File
{
    // Declared in the derived struct, so it is destroyed before the base that holds the folder and
    // path of the file it has open.
    std::unique_ptr<FbAttachment> attachment;
};

Database &database()
{
    static Database db;
    return db;
}

void createDatabase()
{
    Database &db = database();
    db.path = db.folder.filePath(QStringLiteral("gridopen.fdb"));
    db.attachment = std::make_unique<FbAttachment>();
    FbAttachment &attachment = *db.attachment;
    BenchDatabase::createFromSchema(attachment, db.path, BenchDatabase::sysdbaLogin());
    FbTransaction transaction(attachment);
    FbStatement fill(
        attachment, transaction,
        QStringLiteral("execute block as declare i bigint = 1; begin while (i <= %1) do begin "
                       "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, "
                       "CREATIONDATE, AGENCY_LINKNO) values (:i, 'I', 'Lastname' || mod(:i, 97) || ', First' "
                       "|| mod(:i, 13), 'Lastname' || mod(:i, 97), 'First' || mod(:i, 13), "
                       "dateadd(mod(:i, 3000) day to timestamp '2018-01-01 09:00:00'), %2); i = i + 1; end end")
            .arg(rowCount)
            .arg(Agency));
    fill.execute(transaction);
    transaction.commit();
}

FieldDefs listFields()
{
    FieldDefs defs;
    defs.add("PROFILENO", ftLargeint);
    defs.add("NAME", ftString, 150);
    defs.add("LASTNAME", ftString, 50);
    defs.add("FIRSTNAME", ftString, 50);
    defs.add("PROFILETYPE_LINKCODE", ftString, 1);
    defs.add("CREATIONDATE", ftDateTime);
    return defs;
}

// Gathers one entry per open across all calls of the benchmark function, including the shorter
// runs the library makes while it looks for an iteration count.
std::vector<double> &firstRowsMs()
{
    static std::vector<double> times;
    return times;
}

// Our path: the list opens on its first rows, the grid fetches the rest as a view scrolled to the end would.
void BM_GridOpen(benchmark::State &state)
{
    // The row source gets its value by name from a map, while the bare API binds by position, so
    // the single question mark becomes :Agency here.
    const QString sql = QString::fromLatin1(ListSql).replace(QLatin1Char('?'), QStringLiteral(":Agency"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The dataset is declared before the model, and the model before the view, because
        // destruction runs in reverse: whatever points at another object goes first.
        DataSet list;
        list.setFieldDefs(listFields());
        list.setRowSource(std::make_unique<FbCursorRowSource>(*database().attachment, sql,
                                                              QVariantMap{{"Agency", Agency}}));
        // Set before the open so that the first batch already follows it. At 500 rows a batch,
        // 10,000 rows take 20 batches.
        list.setPacketRecords(500);
        list.open();
        DataSetTableModel model;
        model.setDataSet(&list);
        QTableView view;
        view.resize(800, 600);
        view.setModel(&model);
        view.show();
        // Lets the view handle its show and paint events, so the time taken next includes putting
        // the first rows on screen.
        QCoreApplication::processEvents();
        firstRowsMs().push_back(double(timer.nsecsElapsed()) / 1e6);
        while (model.canFetchMore(QModelIndex())) {
            // Asked before fetchMore, which may change the answer. Only when the source had
            // nothing ready does the loop sleep until an event arrives; sleeping after a batch
            // that was ready could wait for an event that never comes, and not sleeping at all
            // would spin.
            const bool waiting = list.pendingRowSource()->wouldWait();
            model.fetchMore(QModelIndex());
            if (waiting)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QCoreApplication::processEvents();
        if (model.rowCount() != rowCount)
            state.SkipWithError("the grid shows a wrong number of rows");
    }
}

struct PlainProfile
{
    long long profileNo = 0;
    std::string name;
    std::string lastName;
    std::string firstName;
    std::string type;
    ISC_TIMESTAMP created{};
    unsigned nulls = 0;
};

// The baseline: the client library's interfaces, the statement prepared once, the rows in a plain vector.
void BM_BareApiIntoVector(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    ThrowStatusWrapper status(rawStatus);
    IAttachment *attachment = bareAttach(status, database().path);
    // The statement belongs to the attachment, not to this transaction, so it stays usable after
    // the commit and the rounds can run it in transactions of their own.
    ITransaction *preparing = attachment->startTransaction(&status, 0, nullptr);
    IStatement *statement =
        attachment->prepare(&status, preparing, 0, ListSql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    preparing->commit(&status);
    IMessageMetadata *meta = statement->getOutputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    const unsigned columns = meta->getCount(&status);
    std::vector<unsigned> offsets(columns), nullOffsets(columns);
    for (unsigned i = 0; i < columns; ++i) {
        offsets[i] = meta->getOffset(&status, i);
        nullOffsets[i] = meta->getNullOffset(&status, i);
    }
    IMessageMetadata *inMeta = statement->getInputMetadata(&status);
    std::vector<unsigned char> input(inMeta->getMessageLength(&status));
    const long long agency = Agency;
    // The parameter message is filled by hand once and reused in all rounds. Eight bytes are
    // copied, so the parameter must be described as a 64-bit integer; the zero written next marks
    // it as not null.
    std::memcpy(input.data() + inMeta->getOffset(&status, 0), &agency, sizeof agency);
    std::memset(input.data() + inMeta->getNullOffset(&status, 0), 0, sizeof(short));
    // The version byte must come first. The rest asks for a read-only transaction that reads the
    // latest committed row versions without waiting for writers.
    const unsigned char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                      isc_tpb_rec_version};

    std::vector<PlainProfile> rows;
    for (auto _ : state) {
        ITransaction *transaction = attachment->startTransaction(&status, sizeof readOnly, readOnly);
        IResultSet *cursor = statement->openCursor(&status, transaction, inMeta, input.data(), meta, 0);
        rows.clear();
        const unsigned char *data = buffer.data();
        const auto text = [&](unsigned i) {
            const auto *value = reinterpret_cast<const paramvary *>(data + offsets[i]);
            return std::string(reinterpret_cast<const char *>(value->vary_string), value->vary_length);
        };
        while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
            PlainProfile row;
            for (unsigned i = 0; i < columns; ++i) {
                if (*reinterpret_cast<const short *>(data + nullOffsets[i]))
                    row.nulls |= 1u << i;
            }
            std::memcpy(&row.profileNo, data + offsets[0], sizeof row.profileNo);
            row.name = text(1);
            row.lastName = text(2);
            row.firstName = text(3);
            // This column is read as fixed-length char, which has no length prefix, so its length
            // comes from the metadata. text() would take its first bytes for a length.
            row.type.assign(reinterpret_cast<const char *>(data + offsets[4]), meta->getLength(&status, 4));
            std::memcpy(&row.created, data + offsets[5], sizeof row.created);
            rows.push_back(std::move(row));
        }
        // The cursor is closed before its transaction ends; the statement stays prepared for the
        // next round.
        cursor->close(&status);
        transaction->commit(&status);
        if (rows.size() != size_t(rowCount))
            state.SkipWithError("the bare API read a wrong number of rows");
        benchmark::DoNotOptimize(rows.data());
    }
    inMeta->release();
    meta->release();
    statement->free(&status);
    attachment->detach(&status);
    rawStatus->dispose();
}

// Wall time: half of our side's work runs on the worker thread.
BENCHMARK(BM_GridOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// Uses the same clock and minimum time as the grid side, so that the ratio compares like with
// like.
BENCHMARK(BM_BareApiIntoVector)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // Must happen before QApplication is constructed, which is when the platform is chosen. A
    // value already set wins, so the grid can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    if (!BenchDatabase::prepare("Cannot create the benchmark database", createDatabase))
        return 1;
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::vector<double> &first = firstRowsMs();
    // The list stays empty when a filter leaves out the grid benchmark. After sorting, five opens
    // give index 2, the middle one; four also give index 2, the upper of the two middle ones.
    if (!first.empty()) {
        std::sort(first.begin(), first.end());
        std::printf("grid_open first rows shown: %.1f ms (median of %zu opens)\n", first[first.size() / 2],
                    first.size());
    }
    reporter.printRatio("grid_open", "BM_GridOpen", "BM_BareApiIntoVector");
    // Closes the attachment while the application object still exists; left to the static, it
    // would close only after main has returned.
    database().attachment.reset();
    return 0;
}
