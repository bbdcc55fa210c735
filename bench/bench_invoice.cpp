// Loading and saving one invoice through the invoice server module, against the same statements
// run through the bare Firebird OO API. The invoice has 10 bookings, each with 4 segments, 2 agent
// rows, 3 user-defined values and 3 tax details. The save changes one column of every booking,
// segment, agent row, user-defined value and tax detail (the invoice row stays as it is), so that
// the city pairs of every booking are rebuilt and the invoice row is touched as after any save.
//
// The statements of the baseline are those the module ran: one load and one save run first with
// the debug log keeping information lines, which name each statement's text and its values. The
// baseline replays them, every value sent as text for the server to convert, reading every row
// the way the module reads them, prepared once before the timing (the least the bare API needs).
// Timed runs of the module keep the log at priority 1, as a workstation does. Ends with the lines
//   "ratio invoice_load: <module/bare API, statements prepared once>"
//   "ratio invoice_save: <module/bare API, statements prepared once>"
//
// The database is made anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/accounting/server/tdmserverinvoice.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

using StatementReplay::appendRow;
using StatementReplay::nested;
using StatementReplay::set;

constexpr qint64 Agency = 1;
constexpr int Bookings = 10;
constexpr int Segments = 4;
constexpr int Agents = 2;
constexpr int UDIDs = 3;
constexpr int Taxes = 3;

using BenchDatabase::databasePath;

// ---------------------------------------------------------------------------
// The module side

/// A logged-in session of the agency.
struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("invoiceloadsave"), databasePath(), Agency)
    {
    }
};

using Subject = StatementReplay::SessionModule<Session, TdmServerInvoice>;

QVariant cents(qint64 value)
{
    return QVariant::fromValue(Currency::fromCents(value));
}

/// The invoice of the benchmark, saved through the module as a new record; answers its key.
qint64 createInvoice(TdmServerInvoice &module)
{
    DataSet rows;
    Params params = module.GetProviderParams();
    module.GetRecords(params, rows);
    appendRow(rows, {{"InvoiceNo", -1},
                     {"IssueDate", QDate(2026, 3, 1)},
                     {"InvoiceNumber", 1001},
                     {"Branch_LinkNo", 1},
                     {"InvoiceType_LinkCode", "S"},
                     {"Client_LinkNo", 101},
                     {"PayStatus_LinkCode", "O"}});
    qint64 temporary = -2;
    auto bookings = nested(rows, "BookingQuery");
    for (int b = 1; b <= Bookings; ++b) {
        const qint64 bookingNo = temporary--;
        appendRow(*bookings, {{"BookingNo", bookingNo},
                              {"Invoice_LinkNo", -1},
                              {"Vendor_LinkNo", 102},
                              {"IndexNo", b},
                              {"SubmitTo_LinkCode", "A"},
                              {"StartingTicketNo", QString::number(1000000000 + b)},
                              {"ClientPayStatus_LinkCode", "O"},
                              {"VendorPayStatus_LinkCode", "O"},
                              {"TotalFare", cents(100000 + b)},
                              {"PassengerName", QStringLiteral("TRAVELER/NUMBER%1").arg(b)}});
        auto segments = nested(*bookings, "SegmentQuery");
        for (int s = 1; s <= Segments; ++s)
            appendRow(*segments, {{"SegmentNo", temporary--},
                                  {"Booking_LinkNo", bookingNo},
                                  {"IndexNo", s},
                                  {"Airline", "SK"},
                                  {"FlightNo", QString::number(100 + s)},
                                  {"DepartCity", s % 2 ? "OSL" : "LIS"},
                                  {"ArriveCity", s % 2 ? "LIS" : "OSL"},
                                  {"Fare", cents(25000)}});
        auto agents = nested(*bookings, "AgentBkgQuery");
        for (int a = 1; a <= Agents; ++a)
            appendRow(*agents, {{"AgentBkgNo", temporary--},
                                {"Booking_LinkNo", bookingNo},
                                {"Agent_LinkNo", 103},
                                {"AgentStatus_LinkCode", a == 1 ? "I" : "O"},
                                {"IndexNo", a},
                                {"Amount", cents(1500)},
                                {"Rate", 500}});
        auto udids = nested(*bookings, "UDIDQuery");
        for (int u = 1; u <= UDIDs; ++u)
            appendRow(*udids, {{"UDIDNo", u}, {"Booking_LinkNo", bookingNo}, {"UDID", QStringLiteral("VALUE %1").arg(u)}});
        auto taxes = nested(*bookings, "TaxDetailQuery");
        const char *codes[Taxes] = {"US", "XF", "ZP"};
        for (int t = 0; t < Taxes; ++t)
            appendRow(*taxes,
                      {{"RecNo", temporary--}, {"Booking_LinkNo", bookingNo}, {"Code", codes[t]}, {"Amount", cents(560)}});
    }
    DataSet delta;
    delta.loadDelta(rows);
    return module.ApplyUpdates(delta);
}

/// Changes one column of every booking, segment, agent row, user-defined value and tax detail.
void changeEveryRow(DataSet &packet, int round)
{
    const QString mark = round % 2 ? QStringLiteral("A") : QStringLiteral("B");
    packet.first();
    auto bookings = nested(packet, "BookingQuery");
    const std::pair<const char *, const char *> columns[] = {
        {"SegmentQuery", "FareBasis"},
        {"AgentBkgQuery", "Remarks"},
        {"UDIDQuery", "UDID"},
        {"TaxDetailQuery", "Code"},
    };
    for (bookings->first(); !bookings->eof(); bookings->next()) {
        bookings->edit();
        set(*bookings, "PassengerDept", QStringLiteral("Dept ") + mark);
        bookings->post();
        for (const auto &[name, column] : columns) {
            auto rows = nested(*bookings, name);
            for (rows->first(); !rows->eof(); rows->next()) {
                rows->edit();
                set(*rows, column, QStringLiteral("X") + mark);
                rows->post();
            }
        }
    }
}

/// One load and one save with the log keeping every statement, collected for the baseline.
void captureStatements(qint64 invoiceNo)
{
    Subject subject;
    StatementReplay::captureLoadAndSave(subject, invoiceNo, changeEveryRow);
}

qint64 &invoiceNo()
{
    static qint64 key = 0;
    return key;
}

void BM_ModuleLoad(benchmark::State &state)
{
    Subject subject;
    int rows = 0;
    for (auto _ : state) {
        DataSet packet;
        subject.load(packet, invoiceNo());
        rows = nested(packet, "BookingQuery")->recordCount();
        benchmark::DoNotOptimize(&packet);
    }
    state.counters["bookings"] = rows;
}

void BM_ModuleSave(benchmark::State &state)
{
    Subject subject;
    StatementReplay::timeSaves(state, subject, invoiceNo(), changeEveryRow);
}

void BM_BareLoadPrepared(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, databasePath(), true);
}

void BM_BareSavePrepared(benchmark::State &state)
{
    StatementReplay::runCapturedSave(state, databasePath(), true);
}

BENCHMARK(BM_ModuleLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSavePrepared)->Unit(benchmark::kMillisecond);

/// A new database from the schema scripts with the client, vendor and agent the invoice names.
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/invoiceloadsave.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(101, 'C', 'Northwind Travel Group', 1);\n"
                                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(102, 'V', 'Sky Air', 1);\n"
                                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(103, 'A', 'Bob Agent', 1);\ncommit;\n"));
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            {
                Subject subject;
                invoiceNo() = createInvoice(subject.module);
            }
            captureStatements(invoiceNo());
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("invoice_load", "BM_ModuleLoad", "BM_BareLoadPrepared");
            reporter.printRatio("invoice_save", "BM_ModuleSave", "BM_BareSavePrepared");
        });
}
