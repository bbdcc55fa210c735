// The inventory manager's quick query over 20,000 inventories with 200,000 units (one detail of ten units
// each, every other inventory a cruise): the level-1 filter "Travel Category = Cruise" as the Inventory
// page writes it, built by the manager module with the manager's column list, opened, and its first page
// (50 rows, with the SOLD and AVAILABLE counts) read. The baseline prepares the module's own statement once
// on a bare attachment and reads the same first page. Ends with the line
//   "ratio inventory_manager_level1_20k: <module/bare API>"
// KV_BENCH_MANAGER_INVENTORIES (default 20,000) sets the number of inventories.

#include "bareselect.h"
#include "benchdatabase.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/inventory/server/tdminventorymanagerserver.h"
#include "features/inventory/server/tinventoryqueryl3buffer.h"
#include "features/inventory/client/invenmanagercollists.h"
#include "features/inventory/client/inventoryclientregistration.h"

#include <benchmark/benchmark.h>

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int PageSize = 50;
constexpr int UnitsPerInventory = 10;

struct Bench
{
    QString sql;
    std::vector<long long> moduleKeys;
};

Bench &bench()
{
    static Bench instance;
    return instance;
}

QString inventoryBlock(int first, int last)
{
    return QStringLiteral("EXECUTE BLOCK AS\n"
                          "  DECLARE I INTEGER = %1;\n"
                          "BEGIN\n"
                          "  WHILE (I <= %2) DO BEGIN\n"
                          "    INSERT INTO INVENTORY (INVENTORYNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                          "SERVICEPROVIDERNAME, DESCRIPTION, GROUPPULL, AGENCY_LINKNO) VALUES (:I, 9001, "
                          "IIF(MOD(:I, 2) = 0, 4, 1), 'AURORA', 'Block ' || :I, 'N', %3);\n"
                          "    INSERT INTO INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, "
                          "UNITBASE, AGENCY_LINKNO) VALUES (:I, :I, %4, 45000, %3);\n"
                          "    I = I + 1;\n"
                          "  END\n"
                          "END")
        .arg(first)
        .arg(last)
        .arg(Agency)
        .arg(UnitsPerInventory);
}

void prepareDatabase(const QString &)
{
    const int inventories = BenchDatabase::sizeFromEnvironment("KV_BENCH_MANAGER_INVENTORIES", 20'000);
    BenchDatabase::databasePath() = BenchDatabase::keptSeededDatabase(
        QStringLiteral("inventorymanager-%1").arg(inventories), [inventories](FbAttachment &attachment) {
            BenchDatabase::seedInChunks(attachment, 1, 1, [](int, int) {
                return QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                      "values (9001, 'V', 'BLUE SEAS', %1)")
                    .arg(Agency);
            });
            BenchDatabase::seedInChunks(attachment, inventories, 2'000, inventoryBlock);
        });
}

void grantInventoryRights(TBaseDatabaseDataModule &session)
{
    session.KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead);
}

/// The quick filter of the Inventory page: its first line on "Travel Category" with Cruise chosen.
QByteArray cruiseFilter()
{
    TInventoryQueryL3Buffer buffer;
    buffer.tabInvGen().cbInvTravCat.value = 4;
    buffer.tabInvGen().chIncExpiredInv.checked = true;
    return buffer.SaveToStream();
}

void BM_ModuleInventoryLevel1(benchmark::State &state)
{
    Bench &b = bench();
    BenchSession session(QStringLiteral("inventorymanager"), BenchDatabase::databasePath(), Agency,
                         grantInventoryRights);
    TdmInventoryManagerServer module([] { return TKSPColList::Make<TInvenManagerColList>(); });
    module.SetDatabaseDM(&session.module);
    const QByteArray filter = cruiseFilter();
    std::vector<long long> keys;
    const auto run = [&] {
        module.FilesLevel1() = filter;
        module.RunLevel1Query();
        DataSet &rows = module.qLevel1().Rows();
        const Field &key = rows.fieldByName(QStringLiteral("INVENTORYNO"));
        const Field &available = rows.fieldByName(QStringLiteral("AVAILABLE"));
        keys.clear();
        long long units = 0;
        for (rows.first(); !rows.eof() && keys.size() < size_t(PageSize); rows.next()) {
            keys.push_back(key.asLargeInt());
            units += available.asLargeInt();
        }
        return units;
    };
    run();
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
    b.moduleKeys = keys;
    b.sql = module.qLevel1().SQL().join(u'\n');
    state.counters["rows"] = double(keys.size());
    module.SetDatabaseDM(nullptr);
}

void BM_BareInventoryLevel1(benchmark::State &state)
{
    Bench &b = bench();
    // The module's own statement, its parameters (the agency's) as markers.
    QString sql = b.sql;
    std::vector<std::string> values;
    static const QRegularExpression parameter(QStringLiteral(":[A-Z_][A-Z0-9_]*"));
    for (QRegularExpressionMatch match = parameter.match(sql); match.hasMatch(); match = parameter.match(sql)) {
        sql.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("?"));
        values.push_back(std::to_string(Agency));
    }
    static bool shown = false;
    if (!std::exchange(shown, true))
        std::printf("The module's statement:\n%s\n", qPrintable(b.sql));
    // The generator writes one select item a line after "SELECT".
    unsigned keyColumn = 0;
    const QStringList lines = sql.split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString item = lines.at(i).trimmed();
        if (item.endsWith(u','))
            item.chop(1);
        if (item == QStringLiteral("IG.INVENTORYNO")) {
            keyColumn = unsigned(i - 1);
            break;
        }
    }
    const std::vector<long long> keys = runBareSelect(state, BenchDatabase::databasePath(), "inventory level 1",
                                                      sql.toStdString(), values, keyColumn, PageSize);
    if (keys != b.moduleKeys || keys.empty())
        state.SkipWithError("the bare API found another first page than the module");
    state.counters["rows"] = double(keys.size());
}

// The module runs first: the baseline takes its statement and compares the first page.
BENCHMARK(BM_ModuleInventoryLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInventoryLevel1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The manager's columns are the groups the inventory feature registers at start-up.
    RegisterInventoryClient();
    return BenchDatabase::runMain(argc, argv, prepareDatabase, [](const BenchReport::RecordingReporter &reporter) {
        reporter.printRatio("inventory_manager_level1_20k", "BM_ModuleInventoryLevel1", "BM_BareInventoryLevel1");
    });
}
