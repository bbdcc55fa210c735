/*
 * Drives the client inventory module against a seeded database: loading, unit allocation per
 * database, totals, itinerary order, copying, saving and deleting. SetUp clears the tables, seeds
 * two inventories, connects the client and only then creates the module under test. The tests load
 * one of the two inventories into that module and read its datasets, or change data and look at
 * the result through SQL or a second load. The delete test relies on rules in the database, whose
 * messages come back as exceptions.
 */
#include "features/inventory/client/tdminventoryclient.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"

namespace {

const int OwnDatabase = 1;
const int OtherDatabase = 4;
const qint64 AllocatedInventory = 880001;
const qint64 AllocatedDetail = 880011;
const qint64 TotalsInventory = 880002;

QString textOf(DataSet &rows, const char *field)
{
    return rows.fieldByName(QLatin1String(field)).asString();
}

} // namespace

/**
 * Two inventories of agency 1 seeded in the database, whose rules make their units: one detail of 5 units,
 * 2 of them allocated to database 4 and 1 of database 1's sold, with an itinerary sorted 3, 7, 5; and one
 * with details of 10 units (4 sold) and 6 units (all sold).
 */
class TdmInventoryClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The same number is given to the module through SetSyncGuidNo and used by sell() to pick
        // units, so the three must agree.
        run(QStringLiteral("alter sequence SYNCDBGUIDNO_PTR restart with %1").arg(OwnDatabase));
        // Reservations go first because an inventory with sold units cannot be deleted, as the
        // last test shows.
        run("delete from RESCARDRESERVATION");
        run(QStringLiteral("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO=%1").arg(OwnDatabase));
        run("delete from INVENTORY");
        seed();
        connectClient(1);
        m_session->KSUserPermissions().SetInventoryAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite
                                                                | TSecAccessType::atDelete);
        // The module comes after the connection and the rights, since it is made with the manager
        // of the connected client.
        m_inventory = CreateClientDM<TdmInventoryClient>(m_manager.get());
        m_inventory->SetSyncGuidNo(OwnDatabase);
        m_inventory->SetSyncDatabases({{OwnDatabase, QStringLiteral("Head Office"), true},
                                       {OtherDatabase, QStringLiteral("Branch Laptop"), true}});
    }

    // The module is released while the client is still connected, then the connection goes.
    void TearDown() override
    {
        m_inventory.reset();
        disconnectClient();
    }

    // Sells by inserting one reservation for each picked unit, lowest unit numbers first and only
    // from the own database. It does not look for units already sold, so a second call for the
    // same detail would pick the same units again.
    static void sell(qint64 detail, int units)
    {
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) "
                           "select first %2 gen_id(RESERVATIONNO_GENERATOR, 1), INVENTORYINSTANCENO, 1 from "
                           "INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO=%1 and SYNCDBGUID_LINKNO=%3 order by "
                           "INVENTORYINSTANCENO")
                .arg(detail)
                .arg(units)
                .arg(OwnDatabase));
    }

    static void seed()
    {
        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (%1, 4, 1)")
                .arg(AllocatedInventory));
        run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                           "values (%1, %2, 5, 1)")
                .arg(AllocatedDetail)
                .arg(AllocatedInventory));
        // The two highest unit numbers move to database 4, which leaves three with database 1. As
        // sell() takes the lowest, the sale below hits one of those three.
        run(QStringLiteral("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO=%1 where INVENTORYINSTANCENO in (select "
                           "first 2 INVENTORYINSTANCENO from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO=%2 order "
                           "by INVENTORYINSTANCENO desc)")
                .arg(OtherDatabase)
                .arg(AllocatedDetail));
        sell(AllocatedDetail, 1);
        // The numbers are out of order and have a gap, so sorting by SORTNO differs from the order
        // of insertion. %2 is filled in twice, which names each city after its number, such as
        // Port 7.
        for (const int sortNo : {3, 7, 5})
            run(QStringLiteral("insert into INVENTORYITIN (INVENTORYITINNO, INVENTORY_LINKNO, SORTNO, STARTCITYNAME, "
                               "AGENCY_LINKNO) values (gen_id(INVENTORYITINNO_GENERATOR, 1), %1, %2, 'Port %2', 1)")
                    .arg(AllocatedInventory)
                    .arg(sortNo));

        run(QStringLiteral("insert into INVENTORY (INVENTORYNO, AGENCY_LINKNO) values (%1, 1)").arg(TotalsInventory));
        // Together the two details give 16 units, of which 4 + 6 = 10 are sold.
        for (const auto &[detail, quantity, sold] : {std::tuple{880021, 10, 4}, {880022, 6, 6}}) {
            run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, "
                               "AGENCY_LINKNO) values (%1, %2, %3, 1)")
                    .arg(detail)
                    .arg(TotalsInventory)
                    .arg(quantity));
            sell(detail, sold);
        }
    }

    std::unique_ptr<TdmInventoryClient> m_inventory;
};

TEST_F(TdmInventoryClientTest, TheAllocationTableCountsEachDetailsUnitsPerDatabase)
{
    m_inventory->LoadInventory(AllocatedInventory, false);
    DataSet &alloc = m_inventory->cdsSyncAlloc();
    // One row for each database that holds units of the detail. Database 1 has 5 - 2 = 3 units,
    // one of them sold, hence 3/2; database 4 has 2 units and no sale, hence 2/2.
    ASSERT_EQ(alloc.recordCount(), 2);
    QStringList rows;
    for (alloc.first(); !alloc.eof(); alloc.next())
        rows << QStringLiteral("%1 db %2: %3/%4 %5")
                    .arg(textOf(alloc, "DBTITLE"), textOf(alloc, "SYNCDBGUIDNO"), textOf(alloc, "ALLOCATED"),
                         textOf(alloc, "AVAILABLE"), textOf(alloc, "ISACTIVE"));
    // Ordered by title.
    EXPECT_EQ(rows, QStringList({"Branch Laptop db 4: 2/2 Y", "Head Office db 1: 3/2 Y"}));

    QStringList active, inactive;
    QList<qint64> activeNumbers, inactiveNumbers;
    // Names and numbers are parallel lists: the entry at one index in the first belongs to the
    // same index in the second.
    EXPECT_TRUE(m_inventory->GetReallocationDBs(active, activeNumbers, inactive, inactiveNumbers));
    EXPECT_EQ(active, QStringList({"Branch Laptop - Avail: 2", "Head Office - Avail: 2"}));
    EXPECT_EQ(activeNumbers, QList<qint64>({OtherDatabase, OwnDatabase}));

    // A detail whose units are all sold here, none held by an inactive database: nothing can move.
    m_inventory->LoadInventory(TotalsInventory, false);
    ASSERT_TRUE(m_inventory->cdsInvDet().locate(QStringLiteral("INVENTORYDETAILNO"), {880022}));
    // The inventory has two details, so the allocation rows are narrowed to 880022 before the
    // question is asked.
    m_inventory->FilterSyncAlloc(880022);
    EXPECT_FALSE(m_inventory->GetReallocationDBs(active, activeNumbers, inactive, inactiveNumbers));
    // The lists still held the first call's entries when they were passed in, so a single entry
    // here also shows that the call replaces them.
    EXPECT_EQ(active, QStringList({"Head Office - Avail: 0"}));
    EXPECT_TRUE(inactive.isEmpty());
}

TEST_F(TdmInventoryClientTest, WithoutSynchronisationNoUnitsAreBoundUnlessAsked)
{
    // Overrides the number from SetUp; zero stands for an agency that does not synchronise.
    m_inventory->SetSyncGuidNo(0);
    m_inventory->LoadInventory(AllocatedInventory, false);
    EXPECT_FALSE(m_inventory->cdsInvInst().isActive());
    EXPECT_TRUE(m_inventory->cdsSyncAlloc().isEmpty());
    // The second argument asks for the units explicitly, and all five of the detail arrive.
    m_inventory->LoadInventory(AllocatedInventory, true);
    EXPECT_EQ(m_inventory->cdsInvInst().recordCount(), 5);
}

TEST_F(TdmInventoryClientTest, TotalsSortNumbersAndMovesFollowTheLoadedRecord)
{
    m_inventory->LoadInventory(TotalsInventory, false);
    int total = 0, sold = 0, available = 0;
    m_inventory->GetInventoryTotals(TotalsInventory, total, sold, available);
    // 10 + 6 units, 4 + 6 sold, and 16 - 10 = 6 left.
    EXPECT_EQ(std::tuple(total, sold, available), std::tuple(16, 10, 6));
    EXPECT_TRUE(m_inventory->HasAnySold());

    m_inventory->LoadInventory(AllocatedInventory, false);
    EXPECT_EQ(m_inventory->MaxItinerarySortNo(), 7);
    DataSet &itin = m_inventory->cdsInvItin();
    EXPECT_EQ(textOf(itin, "SORTNO"), QStringLiteral("3"));
    // The cursor is on the first row, which has nothing above it to change places with.
    EXPECT_FALSE(m_inventory->MoveUpSegment());
    itin.next();
    // The second row by sort number is Port 5, which now goes above Port 3.
    EXPECT_TRUE(m_inventory->MoveUpSegment());
    EXPECT_TRUE(m_inventory->ItinerarySorted());
    QStringList order;
    for (itin.first(); !itin.eof(); itin.next())
        order << textOf(itin, "STARTCITYNAME");
    EXPECT_EQ(order, QStringList({"Port 5", "Port 3", "Port 7"}));
    m_inventory->AppendItinerary();
    // The highest number is still 7 after the move, so the new row gets 7 + 1.
    EXPECT_EQ(textOf(itin, "SORTNO"), QStringLiteral("8"));
    // The appended row is dropped, so nothing stays pending when the module is released.
    itin.cancel();
}

TEST_F(TdmInventoryClientTest, ANewInventoryCopiesAnotherAndIsSavedWithGeneratorKeys)
{
    // A second module holds the source, because the module under test must keep its new record
    // during the copy.
    auto source = CreateClientDM<TdmInventoryClient>(m_manager.get());
    source->LoadInventory(TotalsInventory, false);
    const qint64 key = m_inventory->NewInventory();
    ASSERT_GT(key, 0);
    EXPECT_EQ(textOf(m_inventory->inventoryRecord(), "GROUPPULL"), QStringLiteral("N"));
    EXPECT_TRUE(m_inventory->cdsInvDet().isEmpty());
    m_inventory->CopyFromInventory(*source);
    EXPECT_EQ(m_inventory->cdsInvDet().recordCount(), 2);
    m_inventory->ApplyUpdates(QStringLiteral("Inventory"));

    // The units are counted in the database: the copied quantities 10 and 6 must have produced 16
    // open units under the new key.
    EXPECT_EQ(value(QStringLiteral("select count(*) from INVENTORYINSTANCE I join INVENTORYDETAIL D on "
                                   "D.INVENTORYDETAILNO=I.INVENTORYDETAIL_LINKNO where D.INVENTORY_LINKNO=%1 and "
                                   "I.SHAREQTY=1")
                      .arg(key))
                  .toLongLong(),
              16);
    m_inventory->LoadInventory(key, false);
    int total = 0, sold = 0, available = 0;
    m_inventory->GetInventoryTotals(key, total, sold, available);
    // Sales belong to the units of the source, so the copy starts with none sold.
    EXPECT_EQ(std::tuple(total, sold, available), std::tuple(16, 0, 16));
}

TEST_F(TdmInventoryClientTest, DeletesSayWhyTheDatabaseRefusedThem)
{
    const struct
    {
        const char *name;
        // The calls are stored and run later in the loop, where each is expected to throw.
        std::function<void()> remove;
        QString failure;
    } cases[] = {
        {"a detail with sold units", [&] { m_inventory->DeleteInventoryDetailRecord(TotalsInventory, 880022); },
         QStringLiteral("Error Saving Inventory: CANNOT DELETE/DECREASE INVENTORY: units are sold.")},
        {"an inventory with sold units", [&] { m_inventory->DeleteInventoryRecord(TotalsInventory); },
         QStringLiteral("Error Deleting Inventory: CANNOT DELETE/DECREASE INVENTORY: units are sold.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>(c.remove), c.failure);
        // A refused delete must not leave the inventory open in the module.
        EXPECT_FALSE(m_inventory->inventoryRecord().isActive());
    }
    // The answer is 0 while units are sold, 1 once the reservations are gone and -1 when the
    // inventory no longer exists.
    EXPECT_EQ(m_inventory->OkToDeleteInventory(TotalsInventory), 0);
    run("delete from RESCARDRESERVATION");
    EXPECT_EQ(m_inventory->OkToDeleteInventory(TotalsInventory), 1);
    // The call refused above now succeeds, and leaves 880021 as the last detail. That one cannot
    // be deleted alone, but it goes when the whole inventory is deleted.
    m_inventory->DeleteInventoryDetailRecord(TotalsInventory, 880022);
    EXPECT_EQ(m_inventory->OkToDeleteInvDetail(TotalsInventory), 1);
    EXPECT_EQ(failureOf<Exception>([&] { m_inventory->DeleteInventoryDetailRecord(TotalsInventory, 880021); }),
              QStringLiteral("Error Saving Inventory: INVENTORY REQUIRES AT LEAST ONE DETAIL RECORD"));
    m_inventory->DeleteInventoryRecord(TotalsInventory);
    EXPECT_EQ(m_inventory->OkToDeleteInventory(TotalsInventory), -1);
}
