// The booking lines of a res card of 40 reservations among 200,000 invoiced
// bookings, in one run: the invoice window's line loader (reservation amounts
// and, per line, what earlier invoices of the reservation or its ticket took,
// through the invoice selection client module in process) against the same
// statements captured from the module's log, prepared once and run through
// the bare Firebird OO API. Ends with the line
//   "ratio invoice_load_lines: <module/bare API>"
// KV_BENCH_BOOKINGS (default 200,000) sets the number of bookings.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/firebird/fbscript.h"
#include "features/accounting/client/invoicelineloader.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr qint64 Rescard = 1;
constexpr int Reservations = 40;

QString &databasePath()
{
    static QString path;
    return path;
}

int bookingCount()
{
    const int wanted = qEnvironmentVariableIntValue("KV_BENCH_BOOKINGS");
    return wanted > 0 ? wanted : 200'000;
}

std::vector<StatementReplay::Statement> &capturedStatements()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

/**
 * Bookings two by two of reservations 1 to bookings / 2, each with a ticket
 * number; res card 1 holds reservations 1 to 40, the even ones issued through
 * ARC with one ticketed traveler, the odd ones invoiced as a whole.
 */
void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/invoicelines.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(
        attachment,
        QStringLiteral(
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 1;\n"
            "BEGIN\n"
            "  INSERT INTO RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) VALUES (%2, 0, %3);\n"
            "  INSERT INTO RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
            "VALUES (1, %2, 'TRAVELLER/TINA', %3);\n"
            "  WHILE (I <= %4) DO BEGIN\n"
            "    INSERT INTO RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "ISSUEDTHROUGHARC, CALCTOTALBASE, CALCTOTALTAX, TAX1AMT, TAX1RATE, AGENCY_LINKNO) VALUES (:I, %2, :I, 2, "
            "IIF(MOD(:I, 2) = 0, 'Y', 'N'), 500000, 5000, 5000, 500, %3);\n"
            "    IF (MOD(:I, 2) = 0) THEN\n"
            "      INSERT INTO RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, "
            "STARTTICKETNUMBER, BASE, SORTNO, AGENCY_LINKNO) VALUES (:I, :I, 1, 'T' || (:I * 2), 500000, 0, %3);\n"
            "    I = I + 1;\n"
            "  END\n"
            "  I = 1;\n"
            "  WHILE (I <= %1) DO BEGIN\n"
            "    INSERT INTO BOOKING (BOOKINGNO, RESERVATION_LINKNO, STARTINGTICKETNO, TOTALFARE, TAX1AMT, COMMAMT, "
            "SUBMITTO_LINKCODE, CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) VALUES (:I, (:I + 1) / 2, 'T' || :I, "
            "10000 + MOD(:I, 977), 500, 1000, 'S', IIF(MOD(:I, 10) = 0, 'V', 'O'), %3);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n")
            .arg(bookingCount())
            .arg(Rescard)
            .arg(Agency)
            .arg(Reservations));
    // The indexes were made on empty tables: their selectivity is brought up to date, as a sweep would.
    for (const char *index : {"IX_BOOKING_RESERVATION", "IX_BOOKING_RESERVATION_TICKET", "IX_BOOKING_STARTINGTICKETNO",
                              "IX_BOOKING_CONFIRMNO", "IX_BOOKING_AGENCY_DEPARTDATE"})
        FbScript::run(attachment, QStringLiteral("SET STATISTICS INDEX %1;\n").arg(QLatin1String(index)));
}

class AgencyCurrency : public VelorSettingsSource
{
public:
    AgencyCurrency() { m_values.agencyCurrCode = QStringLiteral("USD"); }
    const VelorSettingsValues &velorSettingsValues() const override { return m_values; }

private:
    VelorSettingsValues m_values;
};

/// The invoice window's side: the res card loaded once, its lines loaded as the window opens.
struct ClientSide
{
    ClientSide()
    {
        TKSUserPermissions &rights = session.module.KSUserPermissions();
        rights.SetResCardAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        settings.dmVelorSettings = &currency;
        rescard = CreateClientDM<TdmRescardClient>(&manager);
        rescard->SetGlobalSettings(&settings);
        rescard->LoadResCard(Rescard);
        selection = CreateClientDM<TdmSelectInvoiceClient>(&manager);
    }
    ~ClientSide()
    {
        selection.reset();
        rescard.reset();
    }

    size_t loadLines()
    {
        InvoiceLineLoader loader(rescard->cdsResvtn(), rescard->cdsResvtnPass(), rescard->cdsResvtnProv(),
                                 *selection, {});
        return loader.LoadBookingLines().size();
    }

    BenchSession session{QStringLiteral("invoicelines"), databasePath(), Agency};
    TDMAppServerClient manager;
    AgencyCurrency currency;
    TKSGlobalSettings settings;
    std::unique_ptr<TdmRescardClient> rescard;
    std::unique_ptr<TdmSelectInvoiceClient> selection;
};

void captureStatements()
{
    ClientSide side;
    StatementReplay::StatementCapture capture;
    capture.collectInto(capturedStatements());
    const size_t lines = side.loadLines();
    capture.finish();
    std::printf("Captured %zu statements; %zu lines\n", capturedStatements().size(), lines);
}

void BM_ModuleInvoiceLines(benchmark::State &state)
{
    ClientSide side;
    size_t lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = side.loadLines());
    state.counters["lines"] = double(lines);
}

void BM_BareInvoiceLines(benchmark::State &state)
{
    StatementReplay::runBare(state, databasePath(), capturedStatements(), true, true);
}

BENCHMARK(BM_ModuleInvoiceLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInvoiceLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            captureStatements();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("invoice_load_lines", "BM_ModuleInvoiceLines", "BM_BareInvoiceLines");
        });
}
