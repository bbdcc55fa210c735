// The payment and journal-entry server modules against the same statements through the bare Firebird API.
//
// Journal entries: posting 10,000 pending entries (two lines each, on 20 accounts) through
// TdmServerNewJE.PostJournalEntries, against the statements the posting runs (the pending sums per
// account, one balance update per sum, the stamp of the entries) prepared once on a bare attachment,
// run in one transaction per posting. Before every timed posting the entries are made pending again
// and the balances zero. Ends with the line
//   "ratio je_post_10k: <module/bare API, statements prepared once>"
//
// Payments: a receipt applied to 200 bookings (20 invoices of 10 bookings) saved through the payment server
// module, against the same statements run through the bare Firebird OO API, prepared once. The statements of
// the baseline are those the module ran: one save runs first with the debug log keeping information lines,
// which name each statement's text and its values; the baseline replays them with the keys that save got.
// Between timed runs (untimed) each side removes the receipt it wrote, so that every run inserts the same rows.
// Ends with the line
//   "ratio payment_apply_200: <module/bare API, statements prepared once>"
//
// Payment void: voiding such a receipt (its 200 applications undone, the bookings and invoices reopened, the
// payment deleted) through TdmServerPayment.VoidPayment, against the statements that void ran, replayed
// prepared once. Before each timed void (untimed) the module applies a new receipt and the baseline replays
// the apply the captured void undid. Ends with the line
//   "ratio payment_void_200: <module/bare API, statements prepared once>"
//
// Each comparison makes its database anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "bareattachment.h"
#include "statementreplay.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "features/accounting/server/tdmservernewje.h"
#include "features/accounting/server/tdmserverpayment.h"

#include <benchmark/benchmark.h>

#include <firebird/Interface.h>
#include <firebird/Message.h>

#include <QDate>

#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Entries = 10000;
constexpr int Accounts = 20;
const QDate AsOf(2026, 3, 31);

using BenchDatabase::databasePath;

/// Every entry pending again and every balance zero, committed, outside the timing.
void resetJournal()
{
    FbAttachment attachment;
    attachment.attach(databasePath(), BenchDatabase::sysdbaLogin());
    FbScript::run(attachment, QStringLiteral("update JE set POSTDATE = null;\n"
                                             "update GLDETAIL set BALANCE = 0;\ncommit;\n"));
}

// ---------------------------------------------------------------------------
// Journal entries

struct JournalSession : BenchSession
{
    JournalSession()
        : BenchSession(QStringLiteral("journalpost"), databasePath(), Agency)
    {
    }
};

void BM_ModulePostJournal(benchmark::State &state)
{
    JournalSession session;
    TdmServerNewJE module;
    module.SetDatabaseDM(&session.module);
    qint64 posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetJournal();
        state.ResumeTiming();
        posted = module.PostJournalEntries(AsOf, false, -1);
    }
    if (posted != Entries)
        state.SkipWithError("the module did not post every entry");
    state.counters["entries"] = double(posted);
}

// The statements the posting runs, as a Firebird developer would write them for the bare API.
const char *const PendingSql =
    "select JD.GL_LinkNo, sum(JD.Amount), JD.Branch_LinkNo, J.PostedByBranch from JE J "
    "join JEDtl JD on JD.JERecord_LinkNo=J.JERecordNo and JD.Agency_LinkNo=J.Agency_LinkNo "
    "where J.Agency_LinkNo=? and J.JEType_LinkNo in (1, 2, 3) and J.PostDate is null and J.CreationDate<=? "
    "group by JD.GL_LinkNo, JD.Branch_LinkNo, J.PostedByBranch";
const char *const BalanceSql = "update GLDetail set Balance=Balance+? where GL_LinkNo=? and GLBranch_LinkNo is null "
                               "and Agency_LinkNo=?";
const char *const StampSql = "update JE J set J.PostDate=CURRENT_DATE where J.Agency_LinkNo=? and "
                             "J.JEType_LinkNo in (1, 2, 3) and J.PostDate is null and J.CreationDate<=?";

void BM_BarePostJournalPrepared(benchmark::State &state)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IUtil *util = master->getUtilInterface();
    IAttachment *attachment = bareAttach(status, databasePath());

    FB_MESSAGE(ByDate, ThrowStatusWrapper, (FB_BIGINT, agency)(FB_DATE, asOf));
    FB_MESSAGE(Sum, ThrowStatusWrapper, (FB_BIGINT, glNo)(FB_BIGINT, amount)(FB_BIGINT, branch)(FB_VARCHAR(4), byBranch));
    FB_MESSAGE(Balance, ThrowStatusWrapper, (FB_BIGINT, amount)(FB_BIGINT, glNo)(FB_BIGINT, agency));
    ByDate byDate(&status, master);
    Sum sum(&status, master);
    Balance balance(&status, master);
    byDate->agency = Agency;
    byDate->agencyNull = 0;
    byDate->asOf.encode(util, unsigned(AsOf.year()), unsigned(AsOf.month()), unsigned(AsOf.day()));
    byDate->asOfNull = 0;

    ITransaction *preparing = attachment->startTransaction(&status, 0, nullptr);
    IStatement *pending = attachment->prepare(&status, preparing, 0, PendingSql, 3, 0);
    IStatement *update = attachment->prepare(&status, preparing, 0, BalanceSql, 3, 0);
    IStatement *stamp = attachment->prepare(&status, preparing, 0, StampSql, 3, 0);
    preparing->commit(&status);

    qint64 posted = 0;
    struct Row
    {
        qint64 glNo;
        qint64 amount;
    };
    std::vector<Row> rows;
    for (auto _ : state) {
        state.PauseTiming();
        resetJournal();
        state.ResumeTiming();
        ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
        rows.clear();
        IResultSet *cursor = pending->openCursor(&status, transaction, byDate.getMetadata(), byDate.getData(),
                                                 sum.getMetadata(), 0);
        while (cursor->fetchNext(&status, sum.getData()) == IStatus::RESULT_OK)
            rows.push_back({sum->glNo, sum->amount});
        cursor->close(&status);
        for (const Row &row : rows) {
            balance->amount = row.amount;
            balance->amountNull = 0;
            balance->glNo = row.glNo;
            balance->glNoNull = 0;
            balance->agency = Agency;
            balance->agencyNull = 0;
            update->execute(&status, transaction, balance.getMetadata(), balance.getData(), nullptr, nullptr);
            if (update->getAffectedRecords(&status) != 1)
                throw std::runtime_error("a balance row is missing");
        }
        stamp->execute(&status, transaction, byDate.getMetadata(), byDate.getData(), nullptr, nullptr);
        posted = qint64(stamp->getAffectedRecords(&status));
        transaction->commit(&status);
    }
    pending->free(&status);
    update->free(&status);
    stamp->free(&status);
    attachment->detach(&status);
    if (posted != Entries)
        state.SkipWithError("the baseline did not post every entry");
}

BENCHMARK(BM_ModulePostJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePostJournalPrepared)->Unit(benchmark::kMillisecond);

/// A new database from the schema scripts with the accounts, their balance rows and the pending entries.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/payment.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "DECLARE I INTEGER = 0;\n"
                                 "DECLARE K BIGINT;\n"
                                 "BEGIN\n"
                                 "  WHILE (I < %1) DO BEGIN\n"
                                 "    INSERT INTO GL (GLNO, GLNAME, AGENCY_LINKNO) VALUES (:I + 1, 'Account ' || :I, %3);\n"
                                 "    INSERT INTO GLDETAIL (GLDETAILNO, GL_LINKNO, BALANCE, AGENCY_LINKNO) "
                                 "VALUES (:I + 1, :I + 1, 0, %3);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "  I = 0;\n"
                                 "  WHILE (I < %2) DO BEGIN\n"
                                 "    K = GEN_ID(JENO_GENERATOR, 1);\n"
                                 "    INSERT INTO JE (JERECORDNO, JETYPE_LINKNO, CREATIONDATE, REMARKS, POSTEDBYBRANCH, "
                                 "AGENCY_LINKNO) VALUES (:K, 1, DATE '2026-03-01' + MOD(:I, 28), 'Receipt', 'N', %3);\n"
                                 "    INSERT INTO JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, AMOUNT, "
                                 "DEBITAMOUNT, AGENCY_LINKNO) VALUES (GEN_ID(JEDTLNO_GENERATOR, 1), 0, :K, "
                                 "MOD(:I, %1) + 1, 100 + :I, 100 + :I, %3);\n"
                                 "    INSERT INTO JEDTL (JEDETAILNO, INDEXNO, JERECORD_LINKNO, GL_LINKNO, AMOUNT, "
                                 "CREDITAMOUNT, AGENCY_LINKNO) VALUES (GEN_ID(JEDTLNO_GENERATOR, 1), 1, :K, "
                                 "MOD(:I + 7, %1) + 1, -(100 + :I), 100 + :I, %3);\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n"
                                 "commit;\n")
                      .arg(Accounts)
                      .arg(Entries)
                      .arg(Agency));
}

// ---------------------------------------------------------------------------
// Payments

using StatementReplay::appendRow;
using StatementReplay::nested;

constexpr int Invoices = 20;
constexpr int BookingsPerInvoice = 10;

QString &paymentDatabasePath()
{
    static QString path;
    return path;
}

struct PaymentSession : BenchSession
{
    PaymentSession()
        : BenchSession(QStringLiteral("paymentapply"), paymentDatabasePath(), Agency)
    {
    }
};

using PaymentSubject = StatementReplay::SessionModule<PaymentSession, TdmServerPayment>;

/// A new receipt of client 101 applied to every booking, as a delta.
void receiptDelta(TdmServerPayment &module, DataSet &delta)
{
    DataSet rows;
    module.GetRecords(module.GetProviderParams(), rows);
    appendRow(rows, {{"PaymentNo", -1},
                     {"PayType_LinkNo", 1},
                     {"PayMethod_LinkNo", 1},
                     {"Profile_LinkNo", 101},
                     {"ProfileType_LinkCode", "C"},
                     {"Amount", QVariant::fromValue(Currency::fromCents(Invoices * BookingsPerInvoice * 100))},
                     {"EquivAmount", QVariant::fromValue(Currency::fromCents(Invoices * BookingsPerInvoice * 100))},
                     {"PaymentDate", QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
    auto applications = nested(rows, "PayDtlQuery");
    qint64 temporary = -2;
    for (int i = 1; i <= Invoices; ++i) {
        for (int b = 1; b <= BookingsPerInvoice; ++b)
            appendRow(*applications, {{"PayDetailNo", temporary--},
                                      {"Invoice_LinkNo", i},
                                      {"Booking_LinkNo", i * 100 + b},
                                      {"Amount", QVariant::fromValue(Currency::fromCents(100))}});
    }
    delta.loadDelta(rows);
}

/// Removes receipt `paymentNo` with its applications, outside the timing.
void removeReceipt(qint64 paymentNo)
{
    FbAttachment attachment;
    attachment.attach(paymentDatabasePath(), BenchDatabase::sysdbaLogin());
    FbScript::run(attachment, QStringLiteral("delete from PAYDTL where PAYMENT_LINKNO = %1;\n"
                                             "delete from PAYMENT where PAYMENTNO = %1;\ncommit;\n")
                                  .arg(paymentNo));
}

std::vector<StatementReplay::Statement> &capturedApply()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

qint64 &capturedPaymentNo()
{
    static qint64 key = 0;
    return key;
}

void capturePaymentApply()
{
    PaymentSubject subject;
    DataSet delta;
    receiptDelta(subject.module, delta);
    {
        StatementReplay::StatementCapture capture;
        capture.collectInto(capturedApply());
        capturedPaymentNo() = subject.module.ApplyUpdates(delta);
        capture.finish();
    }
    removeReceipt(capturedPaymentNo());
    std::printf("Captured %zu statements of one payment apply\n", capturedApply().size());
}

void BM_ModulePaymentApply(benchmark::State &state)
{
    PaymentSubject subject;
    for (auto _ : state) {
        state.PauseTiming();
        DataSet delta;
        receiptDelta(subject.module, delta);
        state.ResumeTiming();
        const qint64 paymentNo = subject.module.ApplyUpdates(delta);
        state.PauseTiming();
        removeReceipt(paymentNo);
        state.ResumeTiming();
    }
}

void BM_BarePaymentApplyPrepared(benchmark::State &state)
{
    StatementReplay::Bare bare(paymentDatabasePath());
    std::vector<StatementReplay::Bare::Prepared> kept = bare.prepareAll(capturedApply());
    for (auto _ : state) {
        Firebird::ITransaction *transaction = bare.start(false);
        for (StatementReplay::Bare::Prepared &statement : kept)
            bare.run(transaction, statement);
        transaction->commit(&bare.status);
        state.PauseTiming();
        removeReceipt(capturedPaymentNo());
        state.ResumeTiming();
    }
    for (StatementReplay::Bare::Prepared &statement : kept)
        bare.release(statement);
    state.counters["statements"] = double(capturedApply().size());
}

BENCHMARK(BM_ModulePaymentApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePaymentApplyPrepared)->Unit(benchmark::kMillisecond);

// A login that may void payments.
struct VoidSession : BenchSession
{
    VoidSession()
        : BenchSession(QStringLiteral("paymentvoid"), paymentDatabasePath(), Agency,
                       [](TBaseDatabaseDataModule &session) { session.SetUserAuthorization(2); })
    {
    }
};

using VoidSubject = StatementReplay::SessionModule<VoidSession, TdmServerPayment>;

/// The apply of the receipt the captured void undoes, then that void.
StatementReplay::LoadAndSave &capturedVoid()
{
    static StatementReplay::LoadAndSave statements;
    return statements;
}

void capturePaymentVoid()
{
    VoidSubject subject;
    DataSet delta;
    receiptDelta(subject.module, delta);
    StatementReplay::StatementCapture capture;
    capture.collectInto(capturedVoid().load);
    const qint64 paymentNo = subject.module.ApplyUpdates(delta);
    capture.finish();
    capture.collectInto(capturedVoid().save);
    subject.module.VoidPayment(paymentNo, false);
    capture.finish();
    std::printf("Captured %zu statements of one payment void\n", capturedVoid().save.size());
}

void BM_ModulePaymentVoid(benchmark::State &state)
{
    VoidSubject subject;
    for (auto _ : state) {
        state.PauseTiming();
        DataSet delta;
        receiptDelta(subject.module, delta);
        const qint64 paymentNo = subject.module.ApplyUpdates(delta);
        state.ResumeTiming();
        subject.module.VoidPayment(paymentNo, false);
    }
}

void BM_BarePaymentVoidPrepared(benchmark::State &state)
{
    StatementReplay::Bare bare(paymentDatabasePath());
    std::vector<StatementReplay::Bare::Prepared> apply = bare.prepareAll(capturedVoid().load);
    std::vector<StatementReplay::Bare::Prepared> undo = bare.prepareAll(capturedVoid().save);
    const auto runAll = [&bare](std::vector<StatementReplay::Bare::Prepared> &statements) {
        Firebird::ITransaction *transaction = bare.start(false);
        for (StatementReplay::Bare::Prepared &statement : statements)
            bare.run(transaction, statement);
        transaction->commit(&bare.status);
    };
    for (auto _ : state) {
        state.PauseTiming();
        runAll(apply);
        state.ResumeTiming();
        runAll(undo);
    }
    for (auto *statements : {&apply, &undo}) {
        for (StatementReplay::Bare::Prepared &statement : *statements)
            bare.release(statement);
    }
    state.counters["statements"] = double(capturedVoid().save.size());
}

BENCHMARK(BM_ModulePaymentVoid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePaymentVoidPrepared)->Unit(benchmark::kMillisecond);

/// A new database with the client, 20 invoices of 10 open bookings each.
void preparePaymentDatabase(const QString &folder)
{
    paymentDatabasePath() = folder + QStringLiteral("/paymentapply.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, paymentDatabasePath());
    QString script = QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                    "values (101, 'C', 'Northwind Travel Group', 1);\n");
    for (int i = 1; i <= Invoices; ++i) {
        script += QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                                 "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values "
                                 "(%1, '2026-03-01', %1, 1, 'S', 101, 'O', 1);\n")
                      .arg(i);
        for (int b = 1; b <= BookingsPerInvoice; ++b)
            script += QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, "
                                     "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (%1, %2, 100, 'O', 1);\n")
                          .arg(i * 100 + b)
                          .arg(i);
    }
    FbScript::run(attachment, script + QStringLiteral("commit;\n"));
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            preparePaymentDatabase(folder);
            capturePaymentApply();
            capturePaymentVoid();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("je_post_10k", "BM_ModulePostJournal", "BM_BarePostJournalPrepared");
            reporter.printRatio("payment_apply_200", "BM_ModulePaymentApply", "BM_BarePaymentApplyPrepared");
            reporter.printRatio("payment_void_200", "BM_ModulePaymentVoid", "BM_BarePaymentVoidPrepared");
        });
}
