/*
 * Checks which records the report client modules choose to report on: the rows selected in a
 * manager grid, a single key, or all that the manager's query finds. The fixture keeps the same
 * res card keys in an in-memory dataset behind the grid and in the database, so a selection made
 * in the one can be followed to the records found in the other. A module is given its grid, key
 * and query first and then told whether to use the current view. The keys then reach the report's
 * query as a key list, as the manager's own conditions, or as PROFILECROSSREF rows stored under
 * the report's ID.
 */
#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/client/tdminventoryreportclient.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/reports/ui/gridreportselection.h"
#include "platform/exception.h"
#include "ui/datasettablemodel.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

/// The report modules of agency 1 over a real manager grid of res cards 11, 12, 13 and 14.
class ReportClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        connectClient(1);
        // The res cards below link to this profile, so it has to exist before them.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (1, 'I', 'Client', 1)"));
        FieldDefs defs;
        defs.add(QStringLiteral("RESCARDNO"), ftLargeint);
        defs.add(QStringLiteral("TRIPTITLE"), ftString, 30);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        // Each key goes into both the table and the dataset: grid rows 0 to 3 stand for the res
        // cards 11 to 14.
        for (int key = 11; key <= 14; ++key) {
            run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, RESCYCLE, AGENCY_LINKNO) values (%1, 1, 'C%1', 1)")
                    .arg(key));
            rows.append();
            rows.fieldByName(QStringLiteral("RESCARDNO")).setAsLargeInt(key);
            rows.post();
        }
        rows.first();
        grid.SetDataSource(&rows);
    }

    // The res cards link to the profile, so they are deleted before it.
    void TearDown() override
    {
        disconnectClient();
        run(QStringLiteral("delete from PROFILECROSSREF"));
        run(QStringLiteral("delete from RESCARD"));
        run(QStringLiteral("delete from PROFILE"));
    }

    // Replaces the selection by the given grid rows, counted from 0: select({1, 3}) stands for the
    // res cards 12 and 14.
    void select(std::initializer_list<int> shown)
    {
        grid.selectionModel()->clearSelection();
        for (int row : shown)
            grid.selectionModel()->select(grid.Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The rows of a report are marked by its ID in the LOGINNAME column.
    static int crossRefRows(const QString &reportID)
    {
        return value(QStringLiteral("select count(*) from PROFILECROSSREF where LOGINNAME = '%1'").arg(reportID)).toInt();
    }

    /// The res cards the cycle report of `module` lists.
    QStringList reported(TdmRescardReportClient &module)
    {
        module.PrepareResCycle(0);
        DataSet &found = module.OpenQuery(module.MainQuery());
        QStringList keys;
        for (found.first(); !found.eof(); found.next())
            keys.append(found.fieldByName(QStringLiteral("RESCARDNO")).asString());
        // Closed so that a test can call this helper again on the same module.
        module.MainQuery().close();
        // The sort is by text, which equals the numeric order only because all the keys have two
        // digits.
        keys.sort();
        return keys;
    }

    // The order of these three members matters: `selection` is built over `grid`, and as members
    // are destroyed in reverse, the grid goes before the dataset it shows.
    DataSet rows;
    TOPDBGrid grid;
    GridReportSelection selection{grid};
};

TEST_F(ReportClientTest, TheKeyListComesOfTheSelectedRowsElseTheSingleKeyElseNothing)
{
    struct Case
    {
        const char *name;
        bool withGrid;
        std::vector<int> selected;
        // -1 stands for no single key.
        qint64 single;
        // The list holds the keys of one report joined by commas in a single string, not one
        // string per key.
        QStringList keys;
    };
    // With neither rows nor a key the list becomes "0" and not an empty one.
    const Case cases[] = {
        {"no grid, one key", false, {}, 1234, {QStringLiteral("1234")}},
        {"no grid, no key", false, {}, -1, {QStringLiteral("0")}},
        {"three selected rows beat the single key", true, {0, 2, 3}, 1234, {QStringLiteral("11,13,14")}},
        {"no row selected: the single key", true, {}, 1234, {QStringLiteral("1234")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto module = CreateClientDM<TdmRescardReportClient>(m_manager.get());
        module->SetCurrentGrid(c.withGrid ? &selection : nullptr);
        grid.selectionModel()->clearSelection();
        for (int row : c.selected)
            grid.selectionModel()->select(grid.Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        module->SetSingleKeyNo(c.single);
        // This call makes the key list from the grid or the single key, so both have to be set
        // before it.
        module->SetIsCurrentView(false);
        module->PrepareResCycle(0);
        EXPECT_EQ(module->KeyNoList(), c.keys);
    }

    // A grid whose rows carry none of the module's keys.
    DataSet names;
    FieldDefs defs;
    defs.add(QStringLiteral("NAME"), ftString, 20);
    names.setFieldDefs(defs);
    names.createDataSet();
    TOPDBGrid other;
    other.SetDataSource(&names);
    GridReportSelection otherSelection(other);
    auto module = CreateClientDM<TdmRescardReportClient>(m_manager.get());
    // Outside the try block, because taking the grid must not fail yet; the missing key field is
    // reported when the list is made.
    module->SetCurrentGrid(&otherSelection);
    try {
        module->SetIsCurrentView(false);
        FAIL() << "a key list was made without a key field";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Key Field not found"));
    }
}

// A plain select can be reused as it is, while a union, or a dataset that brings no SQL, needs the
// cross reference.
TEST_F(ReportClientTest, WhatIsNoPlainManagerQueryIsReportedThroughTheCrossReference)
{
    auto module = CreateClientDM<TdmRescardReportClient>(m_manager.get());
    const QStringList plain{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"), QStringLiteral("FROM"),
                            QStringLiteral("RESCARD RC")};
    QStringList unions = plain;
    unions += {QStringLiteral("UNION"), QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"), QStringLiteral("FROM"),
               QStringLiteral("RESCARD RC")};
    module->SetCurrentQuery(&rows, plain);
    EXPECT_FALSE(module->UseCrossRef());
    module->SetCurrentQuery(&rows, unions);
    EXPECT_TRUE(module->UseCrossRef());
    // An in-memory dataset leaves the report module without a current query.
    module->SetCurrentQuery(&rows);
    EXPECT_TRUE(module->UseCrossRef());
    // Without a current query there is no view to take, so the request has no effect.
    module->SetIsCurrentView(true);
    EXPECT_FALSE(module->IsCurrentView());

    module->SetCurrentGrid(&selection);
    select({1, 3});
    module->InsertCrossRefRecords();
    const QString first = module->ReportID();
    EXPECT_EQ(crossRefRows(first), 2);
    EXPECT_EQ(reported(*module), (QStringList{QStringLiteral("12"), QStringLiteral("14")}));
    // A second report of the same module leaves only its own rows.
    select({0});
    // Each call takes a new report ID and removes the rows written under the module's previous
    // one.
    module->InsertCrossRefRecords();
    const QString second = module->ReportID();
    EXPECT_NE(second, first);
    EXPECT_EQ(crossRefRows(first), 0);
    EXPECT_EQ(crossRefRows(second), 1);
    EXPECT_EQ(reported(*module), QStringList{QStringLiteral("11")});
    // Destroying the module removes its last rows too, so none are left behind in the table.
    module.reset();
    EXPECT_EQ(crossRefRows(second), 0);
}

// Neither the single key 1234 nor the grid, where no row is selected, has a say: the query's
// condition RESCARDNO > 12 leaves 13 and 14. Choosing the current view also resets the single key
// to -1.
TEST_F(ReportClientTest, TheCurrentViewTakesEveryRowOfTheManagerQuery)
{
    auto module = CreateClientDM<TdmRescardReportClient>(m_manager.get());
    module->SetCurrentGrid(&selection);
    module->SetSingleKeyNo(1234);
    module->SetCurrentQuery(&rows, QStringList{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"),
                                               QStringLiteral("FROM"), QStringLiteral("RESCARD RC"), QStringLiteral("WHERE"),
                                               QStringLiteral("RC.RESCARDNO > 12")});
    module->SetIsCurrentView(true);
    EXPECT_TRUE(module->IsCurrentView());
    EXPECT_EQ(module->SingleKeyNo(), -1);
    EXPECT_EQ(reported(*module), (QStringList{QStringLiteral("13"), QStringLiteral("14")}));
}

TEST_F(ReportClientTest, InventoryReportsFillTwoKeyListsAndWriteNoCrossReference)
{
    DataSet details;
    FieldDefs defs;
    defs.add(QStringLiteral("INVENTORYNO"), ftLargeint);
    defs.add(QStringLiteral("INVENTORYDETAIL_LINKNO"), ftLargeint);
    details.setFieldDefs(defs);
    details.createDataSet();
    // The two keys of a row differ by 10, so a mix-up of the lists would show: row 1 has 901 and
    // 911.
    for (int row = 0; row < 3; ++row) {
        details.append();
        details.fieldByName(QStringLiteral("INVENTORYNO")).setAsLargeInt(900 + row);
        details.fieldByName(QStringLiteral("INVENTORYDETAIL_LINKNO")).setAsLargeInt(910 + row);
        details.post();
    }
    TOPDBGrid inventoryGrid;
    inventoryGrid.SetDataSource(&details);
    GridReportSelection inventorySelection(inventoryGrid);
    inventoryGrid.selectionModel()->select(inventoryGrid.Model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto module = CreateClientDM<TdmInventoryReportClient>(m_manager.get());
    module->SetCurrentGrid(&inventorySelection);
    module->SetIsCurrentView(false);
    EXPECT_EQ(module->KeyNoList(), QStringList{QStringLiteral("901")});
    EXPECT_EQ(module->DetailKeyNoList(), QStringList{QStringLiteral("911")});
    // An inventory module refuses to write cross-reference rows and throws instead, even when
    // given a query.
    try {
        module->SetCurrentQuery(&details);
        module->InsertCrossRefRecords();
        FAIL() << "inventory keys were written";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Inventory cannot use profilecrossref"));
    }
}
