// The pull list's selection: 100 details of 10 Air inventories (10 details of 50 units each, so 500 units per
// inventory) selected one after the other in a new pull list, each showing its facts and itinerary, with the
// inventory client module in process; the list reads each inventory once per window. The baseline loads the
// ten inventories once each through the bare Firebird OO API: the statements the server module ran for one
// load of each, read from the debug log and replayed with every value sent as text, prepared once before
// the timing. Ends with the line
//   "ratio pull_select_100: <pull list/bare API>"
//
// The database is made anew in a temporary folder on each run.

#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"
#include "statementreplay.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbscript.h"
#include "data/userpermissions.h"
#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/server/tdmserverinventory.h"
#include "features/inventory/ui/tfrinventorypull.h"
#include "ui/cdslistview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 Agency = 1;
constexpr int Inventories = 10;
constexpr int DetailsPerInventory = 10;
constexpr int UnitsPerDetail = 50;

using BenchDatabase::databasePath;

void grantInventoryRights(TBaseDatabaseDataModule &session)
{
    session.KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                         | TSecAccessType::atDelete);
}

struct Session : BenchSession
{
    Session() : BenchSession(QStringLiteral("inventorypull"), databasePath(), Agency, grantInventoryRights) {}
};

/// The pull query's rows as the list reads them: one per detail, inventory by inventory.
void fillPullRows(DataSet &rows)
{
    FieldDefs defs;
    defs.add(QStringLiteral("INVENTORYNO"), ftLargeint);
    defs.add(QStringLiteral("INVENTORYDETAILNO"), ftLargeint);
    defs.add(QStringLiteral("TRAVELCATEGORY_LINKNO"), ftInteger);
    defs.add(QStringLiteral("TRAVELCATEGORY"), ftString, 30);
    defs.add(QStringLiteral("VENDORNAME"), ftString, 150);
    defs.add(QStringLiteral("QUANTITY"), ftInteger);
    defs.add(QStringLiteral("SOLD"), ftInteger);
    defs.add(QStringLiteral("AVAILABLE"), ftInteger);
    defs.add(QStringLiteral("UNITBASE"), ftLargeint);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    for (int inventory = 1; inventory <= Inventories; ++inventory) {
        for (int detail = 1; detail <= DetailsPerInventory; ++detail) {
            rows.append();
            rows.fieldByName(QStringLiteral("INVENTORYNO")).setAsLargeInt(inventory);
            rows.fieldByName(QStringLiteral("INVENTORYDETAILNO")).setAsLargeInt(inventory * 100 + detail);
            rows.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).setAsInteger(1);
            rows.fieldByName(QStringLiteral("TRAVELCATEGORY")).setAsString(QStringLiteral("Air"));
            rows.fieldByName(QStringLiteral("VENDORNAME")).setAsString(QStringLiteral("SKY AIR"));
            rows.fieldByName(QStringLiteral("QUANTITY")).setAsInteger(UnitsPerDetail);
            rows.fieldByName(QStringLiteral("SOLD")).setAsInteger(0);
            rows.fieldByName(QStringLiteral("AVAILABLE")).setAsInteger(UnitsPerDetail);
            rows.fieldByName(QStringLiteral("UNITBASE")).setAsLargeInt(45000);
            rows.post();
        }
    }
    rows.first();
}

/// The inventory client module on the session's connection, as a reservation editor has it.
struct ClientSide
{
    ClientSide()
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        inventory = CreateClientDM<TdmInventoryClient>(&manager);
        fillPullRows(rows);
    }
    ~ClientSide() { inventory.reset(); }

    /// A new pull list over the rows, every row selected in turn; answers the inventories it read.
    int selectAll()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Reservation Inventory Pull"));
        auto *frame = new TfrInventoryPull(&window);
        frame->SetdmInventory(inventory.get());
        frame->SetNoOfPax(2);
        frame->SetNoOfAdults(2);
        frame->SetInvQuery(&rows);
        frame->DoOnCreateFrame();
        frame->LoadFrameFromData();
        for (int row = 0; row < Inventories * DetailsPerInventory; ++row)
            frame->listview->SelectRow(row);
        const int loads = frame->InventoryLoads();
        frame->DoOnDestroyFrame();
        return loads;
    }

    Session session;
    TDMAppServerClient manager;
    std::unique_ptr<TdmInventoryClient> inventory;
    DataSet rows;
};

void BM_PullListSelect(benchmark::State &state)
{
    ClientSide side;
    int loads = side.selectAll();
    for (auto _ : state) {
        loads = side.selectAll();
        benchmark::DoNotOptimize(loads);
    }
    state.counters["inventories_read"] = double(loads);
}

void BM_BareLoadEachOnce(benchmark::State &state)
{
    StatementReplay::runCapturedLoad(state, databasePath(), true);
}

BENCHMARK(BM_PullListSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadEachOnce)->Unit(benchmark::kMillisecond);

void prepareDatabase(const QString &folder)
{
    databasePath() = folder + QStringLiteral("/inventorypull.fdb");
    FbAttachment attachment;
    BenchDatabase::createWithoutForcedWrites(attachment, databasePath());
    FbScript::run(attachment,
                  QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(9001, 'V', 'SKY AIR', %1);\n"
                                 "SET TERM ^ ;\n"
                                 "EXECUTE BLOCK AS\n"
                                 "  DECLARE I INTEGER = 1;\n"
                                 "  DECLARE D INTEGER;\n"
                                 "BEGIN\n"
                                 "  WHILE (I <= %2) DO BEGIN\n"
                                 "    INSERT INTO INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                                 "SERVICEPROVIDERNAME, GROUPPULL, AGENCY_LINKNO) VALUES (:I, 9001, 1, 'SKY AIR', 'N', %1);\n"
                                 "    INSERT INTO INVENTORYITIN (INVENTORYITINNO, INVENTORY_LINKNO, SORTNO, STARTCITYNAME, "
                                 "STARTDATETIME, ENDCITYNAME, ENDDATETIME, AGENCY_LINKNO) VALUES (:I, :I, 1, 'MIAMI', "
                                 "TIMESTAMP '2027-04-02 08:15:00', 'ROME', TIMESTAMP '2027-04-03 00:00:00', %1);\n"
                                 "    D = 1;\n"
                                 "    WHILE (D <= %3) DO BEGIN\n"
                                 "      INSERT INTO INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, "
                                 "UNITBASE, AGENCY_LINKNO) VALUES (:I * 100 + :D, :I, %4, 45000, %1);\n"
                                 "      D = D + 1;\n"
                                 "    END\n"
                                 "    I = I + 1;\n"
                                 "  END\n"
                                 "END^\n"
                                 "SET TERM ; ^\n"
                                 "commit;\n")
                      .arg(Agency)
                      .arg(Inventories)
                      .arg(DetailsPerInventory)
                      .arg(UnitsPerDetail));
}

/// The statements of one load of each inventory, as the server module ran them.
void captureLoads()
{
    StatementReplay::SessionModule<Session, TdmServerInventory> subject;
    StatementReplay::StatementCapture capture;
    capture.collectInto(StatementReplay::captured().load);
    for (int inventory = 1; inventory <= Inventories; ++inventory) {
        DataSet packet;
        subject.load(packet, inventory);
    }
    capture.finish();
    std::printf("Captured %zu load statements for %d inventories\n", StatementReplay::captured().load.size(),
                Inventories);
}

} // namespace

int main(int argc, char **argv)
{
    return BenchDatabase::runMain<QApplication>(
        argc, argv,
        [](const QString &folder) {
            prepareDatabase(folder);
            captureLoads();
        },
        [](const BenchReport::RecordingReporter &reporter) {
            reporter.printRatio("pull_select_100", "BM_PullListSelect", "BM_BareLoadEachOnce");
        },
        BenchReport::RecordingReporter::TimeBase::Processor, BenchReport::Turns::Interleaved);
}
