// Loading one res card through the field-defined res card server module, against the same statements
// run through the bare Firebird OO API. The res card has 4 travelers and 10 reservations, each with
// 3 service providers (4 itinerary segments and 4 travelers each), 5 itemized amounts and 4 priced
// travelers.
//
// The statements of the baseline are those the module ran: one load runs first with the debug log
// keeping information lines, which name each statement's text and its values. The baseline replays
// them, every value sent as text for the server to convert, reading every row the way the module
// reads them, prepared once before the timing (the least the bare API needs). Timed runs of the
// module keep the log at priority 1, as a workstation does. Ends with the line
//   "ratio newrescard_load: <module/bare API, statements prepared once>"
//
// The module's reservation checks: for each of the 10 reservations its res card and whether it is invoiced
// (TdmServerNewRescard.GetRescardLinkNoFromReservation and IsReservationInvoiced), the module holding its
// connection as an edit session does, against the 20 statements those calls ran, replayed prepared once.
// Ends with the line
//   "ratio rescard_checks_20: <module/bare API, statements prepared once>"
//
// The database is made anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/rescards/server/tdmservernewrescard.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using StatementReplay::nested;

constexpr qint64 Agency = 1;
constexpr qint64 RescardNo = 1;
constexpr int Travelers = 4;
constexpr int Reservations = 10;
constexpr int Providers = 3;
constexpr int Segments = 4;
constexpr int ProviderTravelers = 4;
constexpr int Amounts = 5;
constexpr int PricedTravelers = 4;

using BenchDatabase::databasePath;

/// A logged-in agent of the agency who may read res cards.
struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("newrescardload"), databasePath(), Agency, [](TBaseDatabaseDataModule &session) {
            session.KSUserPermissions().SetResCardAccessRights(TSecAccessType::atRead);
        })
    {
    }
};

struct Subject
{
    Subject() { module.SetDatabaseDM(&session.module); }

    void load(DataSet &packet)
    {
        Params params;
        params.createParam(ftLargeint, "recNo").setAsLargeInt(RescardNo);
        packet.cloneCursor(module.GetData(&params), false);
    }

    Session session;
    TdmServerNewRescard module;
};

/// The res card of the benchmark, written as SQL.
QString rescardScript()
{
    QString script;
    auto add = [&](const QString &statement) { script += statement + QStringLiteral(";\n"); };
    add(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                       "(101, 'C', 'Northwind Travel Group', 1)"));
    add(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                       "(102, 'V', 'Sky Air', 1)"));
    add(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, STATUS, AGENCY_LINKNO) values "
                       "(%1, 101, 'Round trip', 0, 1)")
            .arg(RescardNo));
    for (int t = 1; t <= Travelers; ++t) {
        add(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
                           "(%1, 'TRAVELER %1', 'First', 'Last', 1)")
                .arg(t));
        add(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, "
                           "PASSNAME, SORTNO, AGENCY_LINKNO) values (%1, %2, %3, 'LAST/FIRST', %3, 1)")
                .arg(100 + t)
                .arg(RescardNo)
                .arg(t));
    }
    qint64 key = 1000;
    for (int r = 1; r <= Reservations; ++r) {
        const qint64 reservation = ++key;
        add(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, "
                           "CONFIRMATIONNUMBER, TOTALBASE, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values "
                           "(%1, %2, 102, 'CONF%1', 125000, 1, 1)")
                .arg(reservation)
                .arg(RescardNo));
        for (int p = 1; p <= Providers; ++p) {
            const qint64 provider = ++key;
            add(QStringLiteral("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, "
                               "FLIGHTNO, AGENCY_LINKNO) values (%1, %2, 'Sky Air', 'SK%3', 1)")
                    .arg(provider)
                    .arg(reservation)
                    .arg(p));
            for (int s = 1; s <= Segments; ++s)
                add(QStringLiteral("insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, SEGMENTNO, "
                                   "STARTCITY, ENDCITY, AGENCY_LINKNO) values (%1, %2, %3, 'OSL', 'LIS', 1)")
                        .arg(++key)
                        .arg(provider)
                        .arg(s));
            for (int t = 1; t <= ProviderTravelers; ++t)
                add(QStringLiteral("insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, "
                                   "RESCARDPASSENGER_LINKNO, SEATNO, AGENCY_LINKNO) values (%1, %2, %3, '1%4', 1)")
                        .arg(++key)
                        .arg(provider)
                        .arg(100 + t)
                        .arg(t));
        }
        for (int a = 1; a <= Amounts; ++a)
            add(QStringLiteral("insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, DESCRIPTION, QTY, BASE, TAX, "
                               "COMMISSION, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (%1, %2, 'Amount %3', 100, "
                               "123.4567, 12.5, 1.25, 1, 1)")
                    .arg(++key)
                    .arg(reservation)
                    .arg(a));
        for (int t = 1; t <= PricedTravelers; ++t)
            add(QStringLiteral("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, "
                               "RESCARDPASSENGER_LINKNO, BASE, TAX, AGENCY_LINKNO) values (%1, %2, %3, 31250, 1200, 1)")
                    .arg(++key)
                    .arg(reservation)
                    .arg(100 + t));
    }
    add(QStringLiteral("commit"));
    return script;
}

void BM_ModuleLoad(benchmark::State &state)
{
    Subject subject;
    int reservations = 0;
    for (auto _ : state) {
        DataSet packet;
        subject.load(packet);
        packet.first();
        reservations = nested(packet, "resvtn")->recordCount();
        benchmark::DoNotOptimize(&packet);
    }
    if (reservations != Reservations)
        state.SkipWithError("the res card did not load whole");
    state.counters["reservations"] = reservations;
}

void BM_BareLoadPrepared(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, databasePath(), true);
}

BENCHMARK(BM_ModuleLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadPrepared)->Unit(benchmark::kMillisecond);

/// Both checks of every reservation; answers how many are invoiced.
int checkReservations(TdmServerNewRescard &module)
{
    int invoiced = 0;
    for (int r = 1; r <= Reservations; ++r) {
        const qint64 reservation = 1000 + 1 + qint64(r - 1) * (1 + Providers * (1 + Segments + ProviderTravelers)
                                                                + Amounts + PricedTravelers);
        if (module.GetRescardLinkNoFromReservation(reservation) != RescardNo)
            throw std::runtime_error("a reservation of another res card");
        invoiced += module.IsReservationInvoiced(reservation) ? 1 : 0;
    }
    return invoiced;
}

std::vector<StatementReplay::Statement> &capturedChecks()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

void BM_ModuleChecks(benchmark::State &state)
{
    Subject subject;
    subject.module.GrabDatabaseConnection(QStringLiteral("Bench"));
    for (auto _ : state)
        benchmark::DoNotOptimize(checkReservations(subject.module));
    subject.module.ReleaseDatabaseConnection(QStringLiteral("Bench"));
}

void BM_BareChecksPrepared(benchmark::State &state)
{
    StatementReplay::runBare(state, databasePath(), capturedChecks(), true, true);
}

BENCHMARK(BM_ModuleChecks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareChecksPrepared)->Unit(benchmark::kMicrosecond);

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/newrescardload.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment, rescardScript());
}

/// One load with the log keeping every statement, collected for the baseline.
void captureStatements()
{
    Subject subject;
    StatementReplay::StatementCapture capture;
    DataSet packet;
    capture.collectInto(StatementReplay::captured().load);
    subject.load(packet);
    capture.finish();
    std::printf("Captured %zu load statements\n", StatementReplay::captured().load.size());
    capture.collectInto(capturedChecks());
    checkReservations(subject.module);
    capture.finish();
    std::printf("Captured %zu check statements\n", capturedChecks().size());
}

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
            reporter.printRatio("newrescard_load", "BM_ModuleLoad", "BM_BareLoadPrepared");
            reporter.printRatio("rescard_checks_20", "BM_ModuleChecks", "BM_BareChecksPrepared");
        });
}
