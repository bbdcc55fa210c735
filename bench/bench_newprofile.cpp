// Loading and saving one field-defined profile record through its server module, against the same
// statements run through the bare Firebird OO API. The profile has 3 travelers, each with 3 cards,
// 3 communications and an address. The save changes one column of the profile row and of every
// traveler (its link row), card, communication and address.
//
// The baseline replays the statements the module ran (read from its log lines, as
// bench_profile_load_save does), prepared once before the timing. Its saves take turns between two
// captured saves that change every row and back again, so that each round checks and writes rows
// as they stand, as the module's alternating saves do. Ends with the lines
//   "ratio newprofile_load: <module/bare API, statements prepared once>"
//   "ratio newprofile_save: <module/bare API, statements prepared once>"
//
// The database is made anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "data/dataset/dataset.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/server/tdmservernewprofile.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using StatementReplay::appendRow;
using StatementReplay::nested;
using StatementReplay::set;

constexpr qint64 Agency = 1;
constexpr int Travelers = 3;
constexpr int PerTraveler = 3;

using BenchDatabase::databasePath;

struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("newprofile"), databasePath(), Agency, grantEveryProfileRight)
    {
    }
};

/// The module on its session, loading a record as a client holds it.
struct Subject
{
    Subject() { module.SetDatabaseDM(&session.module); }

    void load(DataSet &packet, qint64 recNo)
    {
        CopyToClientDataset(module.GetDataForRecNo(recNo), packet);
        packet.setLogChanges(true);
    }

    void save(DataSet &delta) { module.ApplyUpdates(delta); }

    Session session;
    TdmServerNewProfile module;
};

/// The profile of the benchmark, saved through the module as a new record; answers its key.
qint64 createProfile(Subject &subject)
{
    subject.module.CreateMainDataset();
    DataSet rows;
    CopyToClientDataset(subject.module.MainCDSQuery(), rows);
    rows.setLogChanges(true);
    appendRow(rows, {{"profileNo", -1}, {"profileType_LinkCode", "C"}, {"name", "Northwind Travel Group"}});
    qint64 temporary = -2;
    auto travelers = nested(rows, "passenger");
    for (int i = 1; i <= Travelers; ++i) {
        appendRow(*travelers, {{"passengerNo", temporary--},
                               {"name", QStringLiteral("TRAVELER %1").arg(i)},
                               {"lastName", QStringLiteral("Traveler%1").arg(i)},
                               {"isPrimary", i == 1 ? "Y" : "N"}});
        appendRow(*nested(*travelers, "passengerAddr"),
                  {{"addressNo", temporary--}, {"address1", QStringLiteral("%1 Harbour Street").arg(i)},
                   {"city", "Port"}});
        auto cards = nested(*travelers, "passengerCard");
        auto comms = nested(*travelers, "passengerComm");
        for (int j = 1; j <= PerTraveler; ++j) {
            appendRow(*cards, {{"CCNo", temporary--},
                               {"CCNumber", j == 3 ? QStringLiteral("FF12345678") : QStringLiteral("4111111111111111")},
                               {"cardType_LinkNo", j == 3 ? 3 : 0},
                               {"nameOnAcct", "NORTHWIND"}});
            appendRow(*comms, {{"commNo", temporary--},
                               {"commType_LinkNo", j},
                               {"commValue", QStringLiteral("+1 555 0%1%2").arg(i).arg(j)},
                               {"isPrimary", "Y"}});
        }
    }
    DataSet delta;
    delta.loadDelta(rows);
    return subject.module.ApplyUpdates(delta);
}

/// Changes one column of the profile row and of each traveler, address, communication and card.
void changeEveryRow(DataSet &packet, int round)
{
    const QString mark = round % 2 ? QStringLiteral(" A") : QStringLiteral(" B");
    packet.first();
    packet.edit();
    set(packet, "name", QStringLiteral("Northwind Travel Group") + mark);
    packet.post();
    auto travelers = nested(packet, "passenger");
    for (travelers->first(); !travelers->eof(); travelers->next()) {
        travelers->edit();
        set(*travelers, "dept", QStringLiteral("Dept") + mark);
        travelers->post();
        const std::pair<const char *, const char *> columns[] = {
            {"passengerAddr", "address2"}, {"passengerComm", "description"}, {"passengerCard", "nameOnAcct"}};
        for (const auto &[name, column] : columns) {
            auto rows = nested(*travelers, name);
            for (rows->first(); !rows->eof(); rows->next()) {
                rows->edit();
                set(*rows, column, QStringLiteral("Changed") + mark);
                rows->post();
            }
        }
    }
}

qint64 &profileNo()
{
    static qint64 key = 0;
    return key;
}

void BM_ModuleLoad(benchmark::State &state)
{
    Subject subject;
    // The first load prepares the statements, which the baseline prepares before its timing too.
    {
        DataSet packet;
        subject.load(packet, profileNo());
    }
    for (auto _ : state) {
        DataSet packet;
        subject.load(packet, profileNo());
        benchmark::DoNotOptimize(&packet);
    }
}

void BM_ModuleSave(benchmark::State &state)
{
    Subject subject;
    StatementReplay::timeSaves(state, subject, profileNo(), changeEveryRow);
}

void BM_BareLoadPrepared(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, databasePath(), true);
}

void BM_BareSavePrepared(benchmark::State &state)
{
    StatementReplay::runCapturedSaveCycle(state, databasePath(), true);
}

BENCHMARK(BM_ModuleLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSavePrepared)->Unit(benchmark::kMillisecond);

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/newprofile.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment, QStringLiteral("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card');\n"
                                             "insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (3, 'Frequent "
                                             "Flyer');\ncommit;\n"));
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            Subject subject;
            profileNo() = createProfile(subject);
            StatementReplay::captureLoadAndSave(subject, profileNo(), changeEveryRow);
            StatementReplay::captureSaveCycle(subject, profileNo(), changeEveryRow);
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("newprofile_load", "BM_ModuleLoad", "BM_BareLoadPrepared");
            reporter.printRatio("newprofile_save", "BM_ModuleSave", "BM_BareSavePrepared");
        },
        BenchReport::RecordingReporter::TimeBase::Processor, BenchReport::Turns::Interleaved);
}
