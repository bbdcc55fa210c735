/*
 * Drives a TdmServerInventory module against a live database and checks both what the module
 * answers and what the tables hold afterwards. SetUp clears leftovers and opens a session of
 * agency 1 with full rights; seedInventory then saves a known record of five units, from which the
 * tests branch out into loading, changing, selling, re-allocating, importing and conflicting
 * saves. Change sets go through the module, while plain SQL stages states such as a sale or a
 * foreign allocation and reads the outcome back. Rules on units are partly enforced by the
 * database itself, so several expected refusals are its messages rather than the module's. The
 * case tables run in order on one seeded record, so a case that succeeds changes the starting
 * point of the next.
 */
#include "features/inventory/model/inventorytables.h"
#include "features/inventory/server/tdmserverinventory.h"

#include "common/failureof.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonvalue.h"
#include "data/userpermissions.h"
#include "server/recordmoduletest.h"

#include <QSet>

namespace {

// The text that failureOf and applyFailure give when nothing was thrown. The tests compare with
// it, so success is a definite value and not an empty string.
const QString NoFailure = QStringLiteral("(no failure)");
// The session works for this agency. Some SQL below writes it as a literal 1, so the two must stay
// equal.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;
// The database the sessions work in, and the other synchronised one that holds units.
const int OwnDatabase = 1;
// Differs from OwnDatabase, so a unit's SYNCDBGUID_LINKNO tells on which side it is allocated.
const int OtherDatabase = 4;
const TSecAccessTypes EveryRight = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

} // namespace

/**
 * An inventory of the agency saved through the module: detail A with 3 units and two itemized
 * amounts, detail B with 2; B's units are then allocated to the other synchronised database.
 */
class TdmServerInventoryTest : public RecordModuleTest<TdmServerInventory>
{
protected:
    // The cleanup order matters: reservations go first so that no unit counts as sold, then the
    // units come home, and only then can their inventory be deleted. Skipping either step would
    // let the database refuse the delete because of units a previous test sold or allocated
    // elsewhere.
    void SetUp() override
    {
        RecordModuleTest::SetUp();
        run(QStringLiteral("alter sequence SYNCDBGUIDNO_PTR restart with %1").arg(OwnDatabase));
        // The database keeps units held by another database or sold: the last test's go home unsold first.
        run("delete from RESCARDRESERVATION");
        run(QStringLiteral("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO=%1").arg(OwnDatabase));
        // INVENTORY goes before PROFILE because its rows name a profile as their vendor. Tests
        // that count whole tables, such as two rows in INVENTORYDETAIL, rely on details and units
        // disappearing together with their inventory.
        for (const char *table : {"INVENTORY", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Profile 7001 is the vendor that seedInventory and newContract link to, and its name is
        // what a load shows as VENDORNAME.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7001, 'V', "
            "'Blue Seas', 1)");
        // The module receives a plain pointer while m_session keeps the session. A test can
        // therefore change the rights through m_session later, and the module's next call is
        // judged by them.
        m_session = makeSession(Agency);
        m_session->KSUserPermissions().SetInventoryAccessRights(EveryRight);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// Saves the inventory described above and answers its number.
    qint64 seedInventory()
    {
        DataSet rows;
        load(rows);
        // Negative numbers are placeholders for rows not yet saved. Child rows link to their
        // parent by the same placeholder, here -1, and the save replaces them with generated keys
        // and returns the inventory's real number.
        add(rows, {{"INVENTORYNO", -1}, {"VENDOR_LINKNO", 7001}, {"TRAVELCATEGORY_LINKNO", 4},
                   {"SERVICEPROVIDERNAME", "Aurora"}, {"GROUPPULL", "N"}});
        auto details = nested(rows, "InventoryDetailQuery");
        add(*details, {{"INVENTORYDETAILNO", -1}, {"INVENTORY_LINKNO", -1}, {"QUANTITY", 3}, {"CATEGORY", "A"}});
        // Taken while detail A is the current row, so both amounts belong to A. Detail B is added
        // only afterwards, because adding it moves the current row on.
        auto amounts = nested(*details, "InventoryItemizeQuery");
        add(*amounts, {{"INVENTORYITEMIZENO", -1}, {"INVENTORYDETAIL_LINKNO", -1}, {"DESCRIPTION", "Cabin"},
                       {"SORTNO", 1}});
        add(*amounts, {{"INVENTORYITEMIZENO", -2}, {"INVENTORYDETAIL_LINKNO", -1}, {"DESCRIPTION", "Port tax"},
                       {"SORTNO", 2}});
        add(*details, {{"INVENTORYDETAILNO", -2}, {"INVENTORY_LINKNO", -1}, {"QUANTITY", 2}, {"CATEGORY", "B"}});
        add(*nested(rows, "InventoryItinQuery"), {{"INVENTORYITINNO", -1}, {"INVENTORY_LINKNO", -1},
                                                  {"STARTCITYNAME", "Oslo"}, {"SORTNO", 1}});
        add(*nested(rows, "InventoryDestinationQuery"),
            {{"INVDESTINATIONNO", -1}, {"INVENTORY_LINKNO", -1}, {"DESTINATION", "Rome/Paris"}});
        add(*nested(rows, "InventoryMarketingQuery"),
            {{"INVMARKETINGNO", -1}, {"INVENTORY_LINKNO", -1}, {"MARKETINGTYPE_LINKNO", 1}, {"MARKETINGVALUE", "Choir"}});
        const qint64 invNo = apply(rows);
        // Done in SQL after the save, since new units start in the session's own database.
        // Afterwards A has 3 units at database 1 and B has 2 at database 4.
        run(QStringLiteral("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO=%1 where INVENTORYDETAIL_LINKNO=%2")
                .arg(OtherDatabase)
                .arg(detailNo(invNo, "B")));
        return invNo;
    }

    // Finds a detail by its category letter, which works because a seeded inventory has one detail
    // per category. The count helper serves here to read a single number, not to count rows.
    static qint64 detailNo(qint64 invNo, const char *category)
    {
        return count(QStringLiteral("select INVENTORYDETAILNO from INVENTORYDETAIL where INVENTORY_LINKNO=%1 and "
                                    "CATEGORY='%2'")
                         .arg(invNo)
                         .arg(QLatin1String(category)));
    }

    // Counts the stored units of a detail, optionally narrowed by an SQL condition. The default
    // 1=1 keeps the statement valid when no condition is given.
    static qint64 units(qint64 detail, const QString &condition = QStringLiteral("1=1"))
    {
        return count(QStringLiteral("select count(*) from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO=%1 and %2")
                         .arg(detail)
                         .arg(condition));
    }

    /// A reservation of `agency` linking the lowest unit of `detail`; answers the unit.
    static qint64 sellOneUnit(qint64 detail, qint64 agency = Agency)
    {
        // Taking the lowest number makes the choice repeatable. A second call for the same detail
        // would pick the same unit and be refused, since a sold unit cannot be linked again.
        const qint64 unit = count(
            QStringLiteral("select min(INVENTORYINSTANCENO) from INVENTORYINSTANCE where INVENTORYDETAIL_LINKNO=%1")
                .arg(detail));
        // Only the reservation is written here. The database reacts by setting the unit's SHAREQTY
        // to 0, and deleting the reservation sets it back to 1.
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) "
                           "values (gen_id(RESERVATIONNO_GENERATOR, 1), %1, %2)")
                .arg(unit)
                .arg(agency));
        return unit;
    }

    /// A group contract's new inventory `groupID` with one line of `units` units, as its change set.
    JsonValue newContract(const char *groupID, int units, qint64 invNo = -1)
    {
        DataSet rows;
        load(rows);
        add(rows, {{"INVENTORYNO", invNo}, {"VENDOR_LINKNO", 7001}, {"TRAVELCATEGORY_LINKNO", 4},
                   {"GROUPID", groupID}, {"GROUPPULL", "Y"}});
        add(*nested(rows, "InventoryDetailQuery"),
            {{"INVENTORYDETAILNO", -1}, {"INVENTORY_LINKNO", invNo}, {"QUANTITY", units}, {"CATEGORY", "A"}});
        return TDatasetJSONConverter::DeltaDatasetToJSON(rows)->value;
    }

    /// Changes detail `category` of the loaded record `invNo` with `change` and applies it; the failure or empty.
    QString changeDetail(qint64 invNo, const char *category, const std::function<void(DataSet &)> &change)
    {
        DataSet rows;
        load(rows, invNo);
        auto details = nested(rows, "InventoryDetailQuery");
        // Leaves the cursor on the wanted detail, since the change acts on the current row. The
        // category has to exist in the record, otherwise the loop ends behind the last row.
        for (details->first(); !details->eof(); details->next()) {
            if (text(*details, "CATEGORY") == QLatin1String(category))
                break;
        }
        change(*details);
        // A change that goes through comes back as the NoFailure text, which the callers compare
        // with.
        return applyFailure(rows);
    }
};

// Checks a fresh save in the tables themselves: placeholders replaced by generated keys, one unit
// row for each piece of the quantity, and the bookkeeping columns filled.
TEST_F(TdmServerInventoryTest, ANewInventoryGetsGeneratorKeysUnitsPerQuantityAndItsSyncColumns)
{
    const qint64 invNo = seedInventory();
    ASSERT_GT(invNo, 0);
    const qint64 detailA = detailNo(invNo, "A");
    ASSERT_GT(detailA, 0);
    // Two rows with positive keys show that both amounts lost their placeholders -1 and -2 and now
    // hang on A's real key.
    EXPECT_EQ(count(QStringLiteral("select count(*) from INVENTORYITEMIZE where INVENTORYDETAIL_LINKNO=%1 and "
                                   "INVENTORYITEMIZENO > 0")
                        .arg(detailA)),
              2);
    for (const TableDecl *table : InventoryTables::All)
        expectNewestKeyFromDeclaredGenerator(*table);
    EXPECT_EQ(units(detailA), 3);
    // SHAREQTY=1 marks an unsold unit. A's units were not touched after the save, so they show the
    // database number a new unit is given.
    EXPECT_EQ(units(detailA, QStringLiteral("SHAREQTY=1 and SYNCDBGUID_LINKNO=%1").arg(OwnDatabase)), 3);
    EXPECT_EQ(units(detailNo(invNo, "B")), 2);
    // Every row tells where it was made and when it changed; no statement of the module wrote them.
    for (const TableDecl *table : InventoryTables::All) {
        SCOPED_TRACE(table->name);
        // CREATE_RECNO1 has to repeat the row's own generated key, so the query compares it with
        // each table's key column and expects no row that differs.
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where CREATE_DBGUIDNO is null or CREATE_RECNO1 <> %2 "
                                       "or SYNCMODDATETIME is null")
                            .arg(table->tableName(), table->generatedKey().columnName())),
                  0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where AGENCY_LINKNO <> 1").arg(table->tableName())),
                  0);
    }
}

// Sells one of A's three units, so a load must show 1 sold and 2 available for A, and 0 and 2 for
// B. Being allocated to another database does not make B's units unavailable in these counts.
TEST_F(TdmServerInventoryTest, ALoadReadsEveryLevelWithSoldAndAvailableCountedFromTheUnits)
{
    const qint64 invNo = seedInventory();
    const qint64 detailA = detailNo(invNo, "A");
    sellOneUnit(detailA);
    // Whatever the line's quantity says, the counts come from its units.
    run(QStringLiteral("update INVENTORYDETAIL set DESCRIPTION='x' where INVENTORYDETAILNO=%1").arg(detailA));

    DataSet rows;
    load(rows, invNo);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(text(rows, "VENDORNAME"), QStringLiteral("Blue Seas"));
    auto details = nested(rows, "InventoryDetailQuery");
    EXPECT_EQ(column(*details, "CATEGORY"), QStringList({"A", "B"}));
    // The nested sets read below belong to the current detail, so the cursor is placed on A here
    // and moved to B further down before B's units are read.
    details->first();
    EXPECT_EQ(number(*details, "SOLD"), 1);
    EXPECT_EQ(number(*details, "AVAILABLE"), 2);
    EXPECT_EQ(nested(*details, "InventoryInstanceQuery")->recordCount(), 3);
    EXPECT_EQ(column(*nested(*details, "InventoryItemizeQuery"), "DESCRIPTION"), QStringList({"Cabin", "Port tax"}));
    details->next();
    EXPECT_EQ(number(*details, "SOLD"), 0);
    EXPECT_EQ(number(*details, "AVAILABLE"), 2);
    EXPECT_EQ(column(*nested(*details, "InventoryInstanceQuery"), "SYNCDBGUID_LINKNO"),
              QStringList({QString::number(OtherDatabase), QString::number(OtherDatabase)}));
    EXPECT_EQ(column(*nested(rows, "InventoryDestinationQuery"), "DESTINATION"), QStringList({"Rome/Paris"}));
    EXPECT_EQ(column(*nested(rows, "InventoryMarketingQuery"), "MARKETINGVALUE"), QStringList({"Choir"}));
    EXPECT_EQ(column(*nested(rows, "InventoryItinQuery"), "STARTCITYNAME"), QStringList({"Oslo"}));

    // Unlinking the reservation gives the unit back.
    run("delete from RESCARDRESERVATION");
    EXPECT_EQ(units(detailA, QStringLiteral("SHAREQTY=1")), 3);
}

// Works through quantity changes and deletions while one unit of A is sold and both units of B are
// held by the other database. Each refusal must leave the number of units as it was.
TEST_F(TdmServerInventoryTest, TheDatabaseKeepsUnitsInStepWithQuantitiesAndRefusesToLoseSoldOrBlockedOnes)
{
    const qint64 invNo = seedInventory();
    const qint64 detailA = detailNo(invNo, "A");
    const qint64 detailB = detailNo(invNo, "B");
    sellOneUnit(detailA);
    // Builds the change for a given quantity. The value is captured by copy because the returned
    // function runs later, inside changeDetail.
    const auto quantity = [](int value) { return [value](DataSet &d) { d.edit(); set(d, "QUANTITY", value); d.post(); }; };
    const auto remove = [](DataSet &d) { d.deleteRow(); };
    // The order counts: A first grows from 3 to 5 units and then shrinks back to 3, which works
    // because four of the five are unsold. The later cases for A are refused and so still find 3
    // units. B cannot drop from 2 to 1 since both its units are blocked.
    const struct
    {
        const char *name;
        const char *category;
        std::function<void(DataSet &)> change;
        // Empty where the change is expected to succeed; otherwise a part of the message, which
        // may have other text around it.
        QString refusal;
        qint64 detail;
        qint64 unitsAfter;
    } cases[] = {
        {"more units", "A", quantity(5), {}, detailA, 5},
        {"fewer units, none sold", "A", quantity(3), {}, detailA, 3},
        {"below the sold unit", "A", quantity(0), QStringLiteral("CANNOT DELETE/DECREASE INVENTORY"), detailA, 3},
        {"units held by the other database", "B", quantity(1), QStringLiteral("CANNOT DELETE/DECREASE BLOCKED INVENTORY"),
         detailB, 2},
        {"a detail with a sold unit", "A", remove, QStringLiteral("CANNOT DELETE/DECREASE INVENTORY"), detailA, 3},
        {"a quantity below 0", "B", quantity(-1), QStringLiteral("The quantity cannot be below 0."), detailB, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString failure = changeDetail(invNo, c.category, c.change);
        if (c.refusal.isEmpty())
            EXPECT_EQ(failure, NoFailure);
        else
            EXPECT_TRUE(failure.contains(c.refusal)) << failure.toStdString();
        EXPECT_EQ(units(c.detail), c.unitsAfter);
    }

    // With B moved back home, B can go, and then A is the last detail.
    run(QStringLiteral("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO=%1").arg(OwnDatabase));
    EXPECT_EQ(changeDetail(invNo, "B", remove), NoFailure);
    // Without this the sold unit would already block the deletion of A, and the rule about the
    // last detail would not be reached.
    run("delete from RESCARDRESERVATION");
    const QString last = changeDetail(invNo, "A", remove);
    EXPECT_TRUE(last.contains("INVENTORY REQUIRES AT LEAST ONE DETAIL RECORD")) << last.toStdString();
    EXPECT_EQ(units(detailA), 3);
}

// Units follow from the quantity, so unit rows in a change set are accepted without an error but
// not stored.
TEST_F(TdmServerInventoryTest, AChangeSetWithUnitRowsWritesNothingForThem)
{
    const qint64 invNo = seedInventory();
    const qint64 detailA = detailNo(invNo, "A");
    const QString failure = changeDetail(invNo, "A", [](DataSet &d) {
        auto instances = nested(d, "InventoryInstanceQuery");
        instances->first();
        instances->edit();
        set(*instances, "SHAREQTY", 0);
        instances->post();
        add(*instances, {{"INVENTORYINSTANCENO", -5}, {"SHAREQTY", 1}});
    });
    EXPECT_EQ(failure, NoFailure);
    // A stored insert would make this 4, and a stored edit would leave only 2 unsold units in the
    // next check.
    EXPECT_EQ(units(detailA), 3);
    EXPECT_EQ(units(detailA, QStringLiteral("SHAREQTY=1")), 3);
}

TEST_F(TdmServerInventoryTest, DeleteChecksAndTheUnitLookupAnswerForTheAgencyOnly)
{
    const qint64 invNo = seedInventory();
    // Keys placed 1000 above the highest stored one stay clear of the seeded inventory. The
    // missing number in the cases lies another 5000 higher, so no row has it.
    const qint64 unsoldInv = count("select max(INVENTORYNO) from INVENTORY") + 1000;
    run(QStringLiteral("insert into INVENTORY (INVENTORYNO, AGENCY_LINKNO) values (%1, 1)").arg(unsoldInv));
    run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                       "values (gen_id(INVENTORYDETAILNO_GENERATOR, 1), %1, 1, 1)")
            .arg(unsoldInv));
    const qint64 otherInv = unsoldInv + 1;
    run(QStringLiteral("insert into INVENTORY (INVENTORYNO, AGENCY_LINKNO) values (%1, 2)").arg(otherInv));
    const qint64 soldUnit = sellOneUnit(detailNo(invNo, "A"));

    const struct
    {
        const char *name;
        qint64 invNo;
        // 1 when nothing is sold, 0 when a reservation links a unit, and -1 when the session's
        // agency has no such inventory, whether it is gone or belongs to someone else.
        int okToDelete;
        // OkToDeleteInvDetail takes the inventory's number and answers how many details it has, so
        // the seeded record gives 2 and an inventory out of reach gives 0.
        int details;
    } cases[] = {
        {"linked by a reservation", invNo, 0, 2},
        {"nothing sold", unsoldInv, 1, 1},
        {"deleted meanwhile", unsoldInv + 5000, -1, 0},
        {"another agency's", otherInv, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_module.OkToDeleteInventory(c.invNo), c.okToDelete);
        EXPECT_EQ(m_module.OkToDeleteInvDetail(c.invNo), c.details);
    }
    EXPECT_EQ(m_module.GetInstanceInventoyNo(soldUnit), invNo);
    // A unit number that does not exist answers 0 instead of raising an error.
    EXPECT_EQ(m_module.GetInstanceInventoyNo(soldUnit + 100000), 0);
    const qint64 first = m_module.GetNewInventoryDetailNo();
    // Two calls in a row draw neighbouring numbers, as nothing else takes one in between.
    EXPECT_EQ(m_module.GetNewInventoryDetailNo(), first + 1);

    DataSet rows;
    load(rows, otherInv);
    // Loading another agency's inventory gives an empty set and no failure.
    EXPECT_TRUE(rows.isEmpty());
}

// A has 3 units at database 1, one of them sold, so at most 2 can move. A request that cannot be
// met in full must move nothing.
TEST_F(TdmServerInventoryTest, ReallocationMovesAllTheUnitsAskedForOrNone)
{
    const qint64 invNo = seedInventory();
    const qint64 detailA = detailNo(invNo, "A");
    const qint64 detailB = detailNo(invNo, "B");
    sellOneUnit(detailA);
    // Agency 2's unsold units of a line of its own, allocated like B's.
    run("insert into INVENTORY (INVENTORYNO, AGENCY_LINKNO) values (990001, 2)");
    run("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) values (990002, "
        "990001, 2, 2)");
    // The refused cases come first, so they all see the seeded allocation. In the second case the
    // target is the database where A's units already are, which is why 3 are counted there
    // although nothing moved. The last two cases succeed and really shift units.
    const struct
    {
        const char *name;
        qint64 detail;
        int from;
        int to;
        int qty;
        QString failure;
        qint64 movedTo; ///< units of `detail` at `to` afterwards
    } cases[] = {
        {"more than are unsold", detailA, OwnDatabase, OtherDatabase, 3,
         QStringLiteral("Cannot re-allocate. Not enough available Inventory."), 0},
        {"from a database holding none", detailA, OtherDatabase, OwnDatabase, 1,
         QStringLiteral("Cannot re-allocate. Inventory already sold."), 3},
        {"more than the detail blocks", detailA, OwnDatabase, OtherDatabase, 4,
         QStringLiteral("Cannot re-allocate. Not enough available Inventory."), 0},
        {"a quantity below 0", detailA, OwnDatabase, OtherDatabase, -1,
         QStringLiteral("The quantity cannot be below 0."), 0},
        {"another agency's units", 990002, OwnDatabase, OtherDatabase, 1, QStringLiteral("Record Not Found."), 0},
        {"two of two", detailB, OtherDatabase, OwnDatabase, 2, NoFailure, 2},
        {"the two unsold", detailA, OwnDatabase, OtherDatabase, 2, NoFailure, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString failure =
            failureOf<Exception>([&] { m_module.ReallocateInventory(c.detail, c.from, c.to, c.qty); });
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(units(c.detail, QStringLiteral("SYNCDBGUID_LINKNO=%1").arg(c.to)), c.movedTo);
    }
    // The sold unit never moves.
    EXPECT_EQ(units(detailA, QStringLiteral("SHAREQTY=0 and SYNCDBGUID_LINKNO=%1").arg(OwnDatabase)), 1);
    // Plain SQL past the module shows that the database guards the sold unit too. No detail is
    // named because only one unit has SHAREQTY=0 at this point.
    const QString sold = failureOf<Exception>([&] {
        run(QStringLiteral("update INVENTORYINSTANCE set SYNCDBGUID_LINKNO=9 where SHAREQTY=0"));
    });
    EXPECT_TRUE(sold.contains("Inventory Already Sold")) << sold.toStdString();
    // A reservation linking a sold unit is refused the same way.
    const QString again = failureOf<Exception>([&] {
        run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) "
                           "select gen_id(RESERVATIONNO_GENERATOR, 1), INVENTORYINSTANCENO, 1 from INVENTORYINSTANCE "
                           "where SHAREQTY=0"));
    });
    EXPECT_TRUE(again.contains("Inventory Already Sold")) << again.toStdString();
}

TEST_F(TdmServerInventoryTest, ReallocationReachesADatabaseWhoseNumberPasses32Bits)
{
    // The number's low 32 bits are the other database's number: only the whole number tells them apart.
    const qint64 farDatabase = (qint64(1) << 32) + OtherDatabase;
    const qint64 detailA = detailNo(seedInventory(), "A");
    const auto at = [detailA](qint64 database) {
        return units(detailA, QStringLiteral("SYNCDBGUID_LINKNO=%1").arg(database));
    };
    // Two of A's three units go out and one remains. If the number were cut short anywhere on the
    // way, they would turn up at database 4, which the second check rules out.
    m_module.ReallocateInventory(detailA, OwnDatabase, farDatabase, 2);
    EXPECT_EQ(at(farDatabase), 2);
    EXPECT_EQ(at(OtherDatabase), 0);
    m_module.ReallocateInventory(detailA, farDatabase, OwnDatabase, 1);
    EXPECT_EQ(at(farDatabase), 1);
    // The unit that stayed plus the one that came back.
    EXPECT_EQ(at(OwnDatabase), 2);
}

TEST_F(TdmServerInventoryTest, ALoginWithoutTheInventoryRightsIsRefusedEveryWrite)
{
    // Seeding needs the full rights from SetUp, so it comes before the loop takes them away.
    const qint64 invNo = seedInventory();
    const qint64 detailB = detailNo(invNo, "B");
    const QString writeRefusal = QStringLiteral("No permission to insert/update inventory.");
    const QString deleteRefusal = QStringLiteral("No permission to delete inventory.");
    // The write functions run only inside the loop, after their case's rights are set. Reading
    // stays allowed throughout, because some cases load the record before changing it. The two
    // cases with write but no delete right show that deleting is checked separately, for a single
    // detail as well as for a whole record.
    const struct
    {
        const char *name;
        TSecAccessTypes rights;
        std::function<void()> write;
        QString refusal;
    } cases[] = {
        {"an apply, read only", TSecAccessType::atRead,
         [&] {
             DataSet rows;
             load(rows, invNo);
             rows.edit();
             set(rows, "DESCRIPTION", "Changed");
             rows.post();
             apply(rows);
         },
         writeRefusal},
        {"a re-allocation, read only", TSecAccessType::atRead,
         [&] { m_module.ReallocateInventory(detailB, OtherDatabase, OwnDatabase, 1); }, writeRefusal},
        {"a new detail number, read only", TSecAccessType::atRead, [&] { m_module.GetNewInventoryDetailNo(); },
         writeRefusal},
        {"a deleted detail, write only", TSecAccessType::atRead | TSecAccessType::atWrite,
         [&] {
             DataSet rows;
             load(rows, invNo);
             auto details = nested(rows, "InventoryDetailQuery");
             details->last();
             details->deleteRow();
             apply(rows);
         },
         deleteRefusal},
        {"a deleted record, write only", TSecAccessType::atRead | TSecAccessType::atWrite,
         [&] { m_module.DeleteRecord(invNo); }, deleteRefusal},
        {"a group-contract file, read only", TSecAccessType::atRead,
         [&] { m_module.ImportGroupContracts(arrayToJson({newContract("C-1", 2)})); }, writeRefusal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_session->KSUserPermissions().SetInventoryAccessRights(c.rights);
        const QString failure = failureOf<Exception>(c.write);
        // Only the end is compared, so text in front of the refusal does not matter.
        EXPECT_TRUE(failure.endsWith(c.refusal)) << failure.toStdString();
    }
    // The seeded inventory has no description, so one found here could only come from the refused
    // apply. The next two checks do the same for the re-allocation, the deletions and the imported
    // contract.
    EXPECT_EQ(count("select count(*) from INVENTORY where DESCRIPTION is not null"), 0);
    EXPECT_EQ(units(detailB, QStringLiteral("SYNCDBGUID_LINKNO=%1").arg(OtherDatabase)), 2);
    EXPECT_EQ(count("select count(*) from INVENTORYDETAIL"), 2);
}

TEST_F(TdmServerInventoryTest, AGroupContractFileIsSavedWholeOrNotAtAll)
{
    const qint64 stored = seedInventory();
    // A change set that edits the stored inventory instead of adding one, which an import has to
    // reject.
    const auto storedEdited = [&] {
        DataSet rows;
        load(rows, stored);
        rows.edit();
        set(rows, "DESCRIPTION", "Taken over");
        rows.post();
        return TDatasetJSONConverter::DeltaDatasetToJSON(rows)->value;
    };
    const struct
    {
        const char *name;
        // A function and not a ready array, so that the change sets are built anew when their case
        // runs.
        std::function<JsonArray()> contracts;
        QString failure;
    } refused[] = {
        // The first two are written before the third fails in the database: its key is the stored inventory's.
        {"a row the database refuses",
         [&] { return JsonArray{newContract("C-1", 2), newContract("C-2", 2), newContract("C-3", 2, stored)}; },
         QStringLiteral("Contract 3 (group ID C-3): ")},
        {"a line above what one line may block",
         [&] { return JsonArray{newContract("C-1", 2), newContract("C-2", 9000), newContract("C-3", 9001)}; },
         QStringLiteral("Contract 3 (group ID C-3), line 1: 9001 units are more than the 9000 one line may block.")},
        {"a change to stored inventory", [&] { return JsonArray{newContract("C-1", 2), storedEdited()}; },
         QStringLiteral("Contract 2 changes stored inventory; a group contract only adds new inventory.")},
        {"no list of changes", [] { return JsonArray{JsonValue(QStringLiteral("C-1"))}; },
         QStringLiteral("Contract 1 holds no inventory.")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        const QString failure =
            failureOf<Exception>([&] { m_module.ImportGroupContracts(arrayToJson(c.contracts())); });
        // Only the start is compared, since in the first case the database's own message follows
        // the contract's number and group ID. Contracts and lines are numbered from 1.
        EXPECT_TRUE(failure.startsWith(c.failure)) << failure.toStdString();
        // One inventory, two details and 3 + 2 = 5 units are exactly the seeded record. Had the
        // contracts before the failing one been kept, C-1 alone would raise these to 2, 3 and 7.
        EXPECT_EQ(count("select count(*) from INVENTORY"), 1);
        EXPECT_EQ(count("select count(*) from INVENTORYDETAIL"), 2);
        EXPECT_EQ(count("select count(*) from INVENTORYINSTANCE"), 5);
        EXPECT_EQ(count("select count(*) from INVENTORY where DESCRIPTION is not null"), 0);
    }

    // The same kind of file with valid lines goes through, including one of exactly 9000 units,
    // the largest a line may block.
    const QList<qint64> saved = m_module.ImportGroupContracts(
        arrayToJson({newContract("C-1", 2), newContract("C-2", 9000), newContract("C-3", 1)}));
    ASSERT_EQ(saved.size(), 3);
    for (qsizetype i = 0; i < saved.size(); ++i) {
        const QString groupID = QStringLiteral("select GROUPID from INVENTORY where INVENTORYNO=%1");
        // The returned numbers follow the order of the file: the first belongs to C-1, the second
        // to C-2, the third to C-3.
        EXPECT_EQ(value(groupID.arg(saved.at(i))).toString(), QStringLiteral("C-%1").arg(i + 1));
    }
    // 2 + 9000 + 1 units. The filter on the group ID leaves out the five units of the seeded
    // inventory, which has none.
    EXPECT_EQ(count("select count(*) from INVENTORYINSTANCE I join INVENTORYDETAIL D on D.INVENTORYDETAILNO="
                    "I.INVENTORYDETAIL_LINKNO join INVENTORY V on V.INVENTORYNO=D.INVENTORY_LINKNO where "
                    "V.GROUPID starting with 'C-'"),
              9003);
}

TEST_F(TdmServerInventoryTest, ASaveFromAnOlderLoadIsRefusedAndKeepsTheOtherAgentsSave)
{
    const qint64 invNo = seedInventory();
    DataSet first, second;
    // Both copies are loaded before either is saved, so the second still holds the old values when
    // the first one's save changes the row.
    load(first, invNo);
    load(second, invNo);
    const auto describe = [](DataSet &rows, const char *text) {
        rows.edit();
        set(rows, "DESCRIPTION", text);
        rows.post();
    };
    describe(first, "First agent");
    EXPECT_EQ(applyFailure(first), NoFailure);
    describe(second, "Second agent");
    // Any refusal will do here, whatever its wording; the stored description then shows that the
    // first save was not overwritten.
    EXPECT_NE(applyFailure(second), NoFailure);
    EXPECT_EQ(value(QStringLiteral("select DESCRIPTION from INVENTORY where INVENTORYNO=%1").arg(invNo)).toString(),
              QStringLiteral("First agent"));
}
