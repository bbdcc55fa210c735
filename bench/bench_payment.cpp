// A receipt applied to 200 bookings (20 invoices of 10 bookings) saved through the payment server
// module, against the same statements run through the bare Firebird OO API, prepared once.
//
// The statements of the baseline are those the module ran: one save runs first with the debug log
// keeping information lines, which name each statement's text and its values; the baseline replays
// them with the keys that save got. Between timed runs (untimed) each side removes the receipt it
// wrote, so that every run inserts the same rows into the same database. Ends with the line
//   "ratio payment_apply_200: <module/bare API, statements prepared once>"
//
// The database is made anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "features/accounting/server/tdmserverpayment.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

using StatementReplay::appendRow;
using StatementReplay::nested;

constexpr qint64 Agency = 1;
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

/// A new database with the client, 20 invoices of 10 open bookings each.
void preparePaymentDatabase(const QString &folder)
{
    paymentDatabasePath() = folder + QStringLiteral("/paymentapply.fdb");
    FbConnectOptions options = BenchDatabase::sysdbaLogin();
    options.forcedWrites = false;
    FbAttachment attachment;
    BenchDatabase::createFromSchema(attachment, paymentDatabasePath(), options);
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
    QCoreApplication app(argc, argv);
    // Dates in the log lines the baseline is read from are in the C locale's short form.
    QLocale::setDefault(QLocale::c());
    if (!BenchReport::start(argc, argv))
        return 1;
    QTemporaryDir folder;
    const bool prepared = BenchDatabase::prepare("Cannot prepare the benchmark", [&] {
        if (!folder.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        preparePaymentDatabase(folder.path());
        capturePaymentApply();
    });
    if (!prepared)
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("payment_apply_200", "BM_ModulePaymentApply", "BM_BarePaymentApplyPrepared");
    return 0;
}
