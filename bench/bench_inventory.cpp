// The inventory record module against the same statements run through the bare Firebird OO API:
// loading an inventory of 20 details with 50 units each (1000 units, read once for the whole
// inventory and handed to their details), and re-allocating the 200 unsold units of its first four
// details to another synchronised database and back (each iteration moves 200 units there and 200
// back, unit by unit by key, one transaction per detail and direction).
//
// The statements of the baseline are those the module ran, read from the debug log of one load and of
// one re-allocation there and back, replayed with every value sent as text, prepared once before the
// timing. Ends with the lines
//   "ratio inventory_load_1000_units: <module/bare API>"
//   "ratio inventory_reallocate_200: <module/bare API>"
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
#include "features/inventory/server/tdmserverinventory.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using StatementReplay::appendRow;
using StatementReplay::nested;

constexpr double RoundSeconds = 0.2;
constexpr qint64 Agency = 1;
constexpr int Details = 20;
constexpr int UnitsPerDetail = 50;
constexpr int OwnDatabase = 1;
constexpr int OtherDatabase = 4;
constexpr int Moved = 200;

using BenchDatabase::databasePath;

void grantInventoryRights(TBaseDatabaseDataModule &session)
{
    session.KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                         | TSecAccessType::atDelete);
}

struct Session : BenchSession
{
    Session() : BenchSession(QStringLiteral("inventory"), databasePath(), Agency, grantInventoryRights) {}
};

using Subject = StatementReplay::SessionModule<Session, TdmServerInventory>;

qint64 &inventoryNo()
{
    static qint64 key = 0;
    return key;
}

/// The details whose units move: the first four, 50 units each.
QList<qint64> &movedDetails()
{
    static QList<qint64> details;
    return details;
}

qint64 createInventory(TdmServerInventory &module)
{
    DataSet rows;
    Params params = module.GetProviderParams();
    module.GetRecords(params, rows);
    appendRow(rows, {{"INVENTORYNO", -1}, {"VENDOR_LINKNO", 9001}, {"TRAVELCATEGORY_LINKNO", 4},
                     {"SERVICEPROVIDERNAME", "Aurora"}, {"GROUPPULL", "N"}});
    auto details = nested(rows, "InventoryDetailQuery");
    for (int i = 1; i <= Details; ++i)
        appendRow(*details, {{"INVENTORYDETAILNO", -i}, {"INVENTORY_LINKNO", -1}, {"QUANTITY", UnitsPerDetail},
                             {"CATEGORY", QStringLiteral("Cat %1").arg(i)}, {"PERPERSONBASE", 120000 + i}});
    DataSet delta;
    delta.loadDelta(rows);
    return module.ApplyUpdates(delta);
}

/// Moves every unit of the moved details to the other database and back.
void moveThereAndBack(TdmServerInventory &module)
{
    for (const qint64 detail : movedDetails())
        module.ReallocateInventory(detail, OwnDatabase, OtherDatabase, UnitsPerDetail);
    for (const qint64 detail : movedDetails())
        module.ReallocateInventory(detail, OtherDatabase, OwnDatabase, UnitsPerDetail);
}

std::vector<StatementReplay::Statement> &reallocationStatements()
{
    static std::vector<StatementReplay::Statement> statements;
    return statements;
}

void captureStatements()
{
    Subject subject;
    StatementReplay::StatementCapture capture;
    DataSet packet;
    capture.collectInto(StatementReplay::captured().load);
    subject.load(packet, inventoryNo());
    capture.finish();
    auto details = nested(packet, "InventoryDetailQuery");
    for (details->first(); !details->eof() && movedDetails().size() < Moved / UnitsPerDetail; details->next())
        movedDetails() << details->fieldByName(QStringLiteral("INVENTORYDETAILNO")).asLargeInt();
    capture.collectInto(reallocationStatements());
    moveThereAndBack(subject.module);
    capture.finish();
    std::printf("Captured %zu load and %zu re-allocation statements\n", StatementReplay::captured().load.size(),
                reallocationStatements().size());
}

void BM_ModuleLoad(benchmark::State &state)
{
    Subject subject;
    {
        DataSet first;
        subject.load(first, inventoryNo());
    }
    for (auto _ : state) {
        DataSet packet;
        subject.load(packet, inventoryNo());
        benchmark::DoNotOptimize(&packet);
    }
}

void BM_BareLoadPrepared(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, databasePath(), true);
}

void BM_ModuleReallocate(benchmark::State &state)
{
    Subject subject;
    moveThereAndBack(subject.module);
    for (auto _ : state)
        moveThereAndBack(subject.module);
}

void BM_BareReallocatePrepared(benchmark::State &state)
{
    StatementReplay::runBare(state, databasePath(), reallocationStatements(), false, true);
}

BENCHMARK(BM_ModuleLoad)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareLoadPrepared)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_ModuleReallocate)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);
BENCHMARK(BM_BareReallocatePrepared)->Unit(benchmark::kMillisecond)->MinTime(RoundSeconds);

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/inventory.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("alter sequence SYNCDBGUIDNO_PTR restart with %1;\n"
                                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(9001, 'V', 'Blue Seas', 1);\ncommit;\n")
                      .arg(OwnDatabase));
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
                inventoryNo() = createInventory(subject.module);
            }
            captureStatements();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("inventory_load_1000_units", "BM_ModuleLoad", "BM_BareLoadPrepared");
            reporter.printRatio("inventory_reallocate_200", "BM_ModuleReallocate", "BM_BareReallocatePrepared");
        },
        BenchReport::RecordingReporter::TimeBase::Processor, BenchReport::Turns::Interleaved);
}
