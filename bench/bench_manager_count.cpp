// The manager module's count of a level-3 union and its top-X copy, against
// the same statements through the bare Firebird OO API, in one run:
// - the union of two filters over 200,000 profiles of the agency, counted by
//   its keys (the module's key-only statement, every key fetched), against
//   that statement prepared once on a bare attachment and its rows counted;
// - the top 1,000 clients by sales (a grouped SELECT over 20,000 clients)
//   read and copied into the module's client dataset, against the same
//   statement prepared once, its first 1,000 rows fetched and copied out.
// The module fetches on its worker thread while the calling thread waits; the
// embedded engine works in the threads that call it, so the times compared
// are the processor time of the whole process (steady on a busy machine,
// where wall time is not). Ends with
//   "ratio manager_count_union_200k: <module/bare API>"
//   "ratio manager_topx_copy: <module/bare API>"

#include "bareattachment.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"
#include "features/query/server/stubmanagerserver.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Seeds one database, lets the manager module run its union count and its top-X copy once, and
// keeps the SQL those runs produced, so that the bare cases later prepare the module's own
// statements. The cases share the single Bench object, which prepare must fill before any
// benchmark starts. The module cases repeat the calls on the filters prepare left set, while the
// bare cases pass through runBare, which sets up attachment, transaction and statement and hands
// each open cursor to a callback. Each case checks its row count at the end, so a run over wrong
// rows reports an error.
constexpr int Profiles = 200000;
constexpr int TopClients = 1000;

// The module keeps a pointer into the session, so the session must outlive it. Members are
// destroyed in reverse order, which gives that order here too.
struct Bench
{
    QString path;
    std::unique_ptr<BenchSession> session;
    std::unique_ptr<stubmanager::StubManagerServer> module;
    QString countSql;
    QString topSql;
};

Bench &bench()
{
    static Bench instance;
    return instance;
}

// Each script gets its own transaction, so the profiles of the first script are committed before
// the next one starts.
void runScript(FbAttachment &attachment, const QString &sql)
{
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.execute(transaction);
    transaction.commit();
}

// 200,000 profiles named GROUPA and GROUPB in turn; every tenth one a client
// with one invoice and one booking; a few profiles of another agency alike.
void seed(FbAttachment &attachment)
{
    // For i = 20 this makes profile 100020, GROUPA because 20 is even, and, because 20 is a
    // multiple of 10, invoice 21 and booking 21 with a fare of 158380 mod 100003 = 58377. The
    // 20,000 clients all fall in GROUPA, and no two of them get the same fare, so ties cannot blur
    // which 1,000 come first by fare.
    runScript(attachment, QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
        "values (100000 + :i, 'I', iif(mod(:i, 2) = 0, 'GROUPA', 'GROUPB'), 1); "
        "if (mod(:i, 10) = 0) then begin "
        "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, AGENCY_LINKNO) values (:i + 1, '2026-03-01', :i + 1, 0, 'S', 100000 + :i, 1); "
        "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, AGENCY_LINKNO) "
        "values (:i + 1, :i + 1, mod(:i * 7919, 100003), 1); end "
        "i = i + 1; end end").arg(Profiles));
    // Keys from 900000 lie above the last key of the first script, 299999. These profiles carry
    // the name GROUPA too, so a count that ignored the agency would come out above 200,000 and
    // fail the check in prepare.
    runScript(attachment, QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < 1000) do begin "
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
        "values (900000 + :i, 'I', 'GROUPA', 2); i = i + 1; end end"));
}

void prepare(const QString &folder)
{
    Bench &b = bench();
    b.path = folder + QStringLiteral("/manager_count.fdb");
    {
        // The block closes the seeding attachment before the session opens the same file.
        FbAttachment attachment;
        BenchDatabase::createWithoutForcedWrites(attachment, b.path);
        seed(attachment);
    }
    b.session = std::make_unique<BenchSession>(QStringLiteral("bench_manager_count"), b.path, 1);
    b.module = std::make_unique<stubmanager::StubManagerServer>();
    b.module->SetDatabaseDM(&b.session->module);
    // As a manager screen waits: it looks at the module between short sleeps.
    b.module->SetOnQueryAfterOpen([] {
        // Sleeping between looks matters because the cases measure the processor time of the whole
        // process: a busy loop here would be charged to the module.
        while (!bench().module->IsQueryDone())
            QThread::msleep(1);
    });

    // The two names split the profiles into halves of 100,000 with no overlap, so the union must
    // give exactly 200,000 keys.
    b.module->FilesLevel3() = {stubmanager::Filter(QStringLiteral("GROUPA")),
                               stubmanager::Filter(QStringLiteral("GROUPB"))};
    b.module->RunLevel3Query();
    DataSet &rows = b.module->CurrentL3Dataset();
    rows.first();
    b.module->ProcessCount(rows, ptLevel3);
    // ProcessCount leaves its result in the dataset's tag. Checking it before the SQL is saved
    // keeps a wrong statement from becoming the baseline.
    if (rows.tag() != Profiles)
        throw std::runtime_error("the union counts " + std::to_string(rows.tag()) + " profiles");
    b.countSql = b.module->FetchCountQuery().SQL().join(u'\n');

    // The filter has no name and passes TopClients, so the copy must stop at 1,000 of the 20,000
    // seeded clients.
    b.module->FilesLevel2() = stubmanager::Filter({}, 0, TopClients);
    b.module->RunLevel2Query();
    if (b.module->cdsLevel2().recordCount() != TopClients)
        throw std::runtime_error("the top-X copy holds " + std::to_string(b.module->cdsLevel2().recordCount()));
    b.topSql = b.module->qLevel2().SQL().join(u'\n');
}

void BM_ManagerCountUnion_Module(benchmark::State &state)
{
    Bench &b = bench();
    DataSet &rows = b.module->CurrentL3Dataset();
    for (auto _ : state) {
        rows.first();
        // Clears the count of the pass before. Otherwise a pass that set nothing would leave
        // 200,000 standing and still satisfy the check after the loop.
        rows.setTag(0);
        b.module->ProcessCount(rows, ptLevel3);
        benchmark::DoNotOptimize(rows.tag());
    }
    if (rows.tag() != Profiles)
        state.SkipWithError("wrong count");
}

void BM_ManagerTopXCopy_Module(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        // Runs on the level-2 filter set in prepare, so this case depends on nothing later having
        // changed it.
        b.module->RunLevel2Query();
        benchmark::DoNotOptimize(b.module->cdsLevel2().recordCount());
    }
    if (b.module->cdsLevel2().recordCount() != TopClients)
        state.SkipWithError("wrong copy");
}

// The statement with each ":AGENCY" a marker, prepared once on a bare
// attachment with the agency bound; `perRun` reads one run's cursor.
template <typename PerRun>
void runBare(benchmark::State &state, const QString &sql, PerRun perRun)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    // The wrapper turns a failed API call into an exception, which is why no call below tests the
    // status.
    ThrowStatusWrapper status(rawStatus);
    IAttachment *attachment = bareAttach(status, bench().path);
    IXpbBuilder *tpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    // Read-only, read committed with record versions: the reader takes the latest committed
    // version of a row instead of waiting for a writer. The one transaction spans all runs, so
    // starting it is not timed.
    tpb->insertTag(&status, isc_tpb_read);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    ITransaction *transaction =
        attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();
    QString text = sql;
    // A union can name the agency more than once. Each mention becomes its own marker, and their
    // number is read from the statement's metadata below.
    text.replace(QStringLiteral(":AGENCY"), QStringLiteral("?"));
    const QByteArray utf8 = text.toUtf8();
    IStatement *prepared =
        attachment->prepare(&status, transaction, 0, utf8.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata *described = prepared->getInputMetadata(&status);
    IMetadataBuilder *builder = described->getBuilder(&status);
    const unsigned inputs = described->getCount(&status);
    for (unsigned i = 0; i < inputs; ++i) {
        // The low bit of the type says that the value may be null. Describing each marker as a
        // 64-bit integer lets the same code bind it whatever integer type the column has; the
        // engine converts.
        builder->setType(&status, i, SQL_INT64 + 1);
        builder->setScale(&status, i, 0);
    }
    IMessageMetadata *inMeta = builder->getMetadata(&status);
    builder->release();
    described->release();
    // Size and offsets must come from the rebuilt metadata, not from the described one, since
    // changing a type can move the fields in the message.
    std::vector<unsigned char> input(inMeta->getMessageLength(&status));
    for (unsigned i = 0; i < inputs; ++i) {
        // Every marker stands for the agency, so each gets the same 1, and a null indicator of 0
        // says that a value is present.
        const ISC_INT64 agency = 1;
        std::memcpy(input.data() + inMeta->getOffset(&status, i), &agency, sizeof agency);
        *reinterpret_cast<short *>(input.data() + inMeta->getNullOffset(&status, i)) = 0;
    }
    IMessageMetadata *meta = prepared->getOutputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    // A callback may stop before the last row, because the cursor is closed here in either case
    // and the next run opens a new one.
    const auto runOnce = [&] {
        IResultSet *cursor = prepared->openCursor(&status, transaction, inMeta, input.data(), meta, 0);
        perRun(status, cursor, meta, buffer);
        cursor->close(&status);
    };
    // One run outside the timing warms the caches, as the module's queries were already run once
    // in prepare.
    runOnce();
    for (auto _ : state)
        runOnce();
    meta->release();
    inMeta->release();
    // Statement, transaction and attachment end in the reverse order of their making. These calls
    // also give up the interfaces when they succeed, so no release follows.
    prepared->free(&status);
    transaction->commit(&status);
    attachment->detach(&status);
    rawStatus->dispose();
}

void BM_ManagerCountUnion_Bare(benchmark::State &state)
{
    qint64 count = 0;
    runBare(state, bench().countSql,
            [&](Firebird::ThrowStatusWrapper &status, Firebird::IResultSet *cursor, Firebird::IMessageMetadata *,
                std::vector<unsigned char> &buffer) {
                // Starts each run at zero, so the check after runBare sees the last run's count
                // and not a sum over all runs.
                count = 0;
                while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK)
                    ++count;
                benchmark::DoNotOptimize(count);
            });
    if (count != Profiles)
        state.SkipWithError("wrong count");
}

void BM_ManagerTopXCopy_Bare(benchmark::State &state)
{
    struct PlainValue
    {
        long long number = 0;
        std::string text;
        bool isNull = false;
    };
    std::vector<std::vector<PlainValue>> rows;
    runBare(state, bench().topSql,
            [&](Firebird::ThrowStatusWrapper &status, Firebird::IResultSet *cursor, Firebird::IMessageMetadata *meta,
                std::vector<unsigned char> &buffer) {
                const unsigned columns = meta->getCount(&status);
                rows.clear();
                std::set<long long> keys;
                while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK) {
                    std::vector<PlainValue> row(columns);
                    for (unsigned i = 0; i < columns; ++i) {
                        PlainValue &value = row[i];
                        // The indicator is a short that is nonzero for null; a null column keeps
                        // the defaults of PlainValue.
                        value.isNull = *reinterpret_cast<const short *>(buffer.data() + meta->getNullOffset(&status, i));
                        if (value.isNull)
                            continue;
                        const unsigned char *data = buffer.data() + meta->getOffset(&status, i);
                        // Drops the nullable bit, so a nullable column compares equal to the plain
                        // type code.
                        const unsigned type = meta->getType(&status, i) & ~1u;
                        if (type == SQL_VARYING) {
                            // A varying value is a length followed by its bytes without a closing
                            // zero, so the length must be passed on.
                            const auto *text = reinterpret_cast<const paramvary *>(data);
                            value.text.assign(reinterpret_cast<const char *>(text->vary_string), text->vary_length);
                        } else {
                            // Copies the stored bytes without applying a scale. The minimum keeps
                            // a column wider than eight bytes from running over the number.
                            std::memcpy(&value.number, data,
                                        std::min<size_t>(meta->getLength(&status, i), sizeof value.number));
                        }
                    }
                    // The limit counts distinct values of the first column, not rows. With 1,000
                    // keys held, a row repeating one of them is still kept, while the first row
                    // with a new key makes it 1,001 and ends the loop before it is stored.
                    if (keys.insert(row[0].number).second && keys.size() > size_t(TopClients))
                        break;
                    rows.push_back(std::move(row));
                }
                benchmark::DoNotOptimize(rows.data());
            });
    if (rows.size() != size_t(TopClients))
        state.SkipWithError("wrong copy");
}

BENCHMARK(BM_ManagerCountUnion_Module)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerCountUnion_Bare)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerTopXCopy_Module)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerTopXCopy_Bare)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // Declared before the database is made and destroyed after the resets below, so the file's
    // folder lasts as long as the session.
    QTemporaryDir folder;
    if (!BenchDatabase::prepareInFolder(folder, [&] { prepare(folder.path()); }))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("manager_count_union_200k", "BM_ManagerCountUnion_Module", "BM_ManagerCountUnion_Bare");
    reporter.printRatio("manager_topx_copy", "BM_ManagerTopXCopy_Module", "BM_ManagerTopXCopy_Bare");
    // The module goes before the session it points into, and both go while the application object
    // still exists, instead of at the end of the process when the static Bench is destroyed.
    bench().module.reset();
    bench().session.reset();
    return 0;
}
