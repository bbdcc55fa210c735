/*
 * Covers the branch module from numbering a new branch to loading, saving and deleting it. A
 * branch as the module shows it spans two tables, BRANCH and ITININVDEFAULTS, and the tests check
 * that both rows are written, kept or rolled back together. Branch numbers repeat between
 * agencies, so each connected client brings its own session, manager and module, and the stored
 * rows are checked by agency with plain SQL.
 */
#include "features/settings/client/tdmlocalbranch.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"

#include "server/servermodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

} // namespace

class TDMLocalBranchTest : public ServerModuleFixture
{
protected:
    /// A connected branch module of `agency`, with its session and manager.
    struct Client
    {
        // The order of these three matters: members are destroyed from last to first, so the
        // module goes before its manager and the manager before the session it points at.
        std::unique_ptr<TBaseDatabaseDataModule> session;
        std::unique_ptr<TDMAppServerClient> manager;
        std::unique_ptr<TDMLocalBranch> module;

        DataSet &branches() { return module->GetMainQueryDataset(); }
    };

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        // The defaults rows refer to branches through BRANCH_LINKNO, so they are deleted first.
        for (const char *table : {"ITININVDEFAULTS", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    static Client connect(qint64 agency)
    {
        Client client;
        // Each agency gets its own alias, "-agency1" or "-agency2".
        client.session = makeSession(agency, QStringLiteral("-agency") + QString::number(agency));
        // Branches are the administrator's to keep.
        client.session->SetUserAuthorization(0);
        client.manager = std::make_unique<TDMAppServerClient>();
        client.manager->Connect();
        // The manager is given the session's address. Returning the Client moves the owning
        // pointers but not the objects, so that address stays good.
        client.manager->SetLocalDatabaseConnection(client.session.get());
        client.module = CreateClientDM<TDMLocalBranch>(client.manager.get());
        return client;
    }

    // Parameters belong between these two calls, as the RecNo test shows. With none set, the
    // agency's branches are all loaded.
    static void load(Client &client)
    {
        client.module->PrepareQuery();
        client.module->RunQuery();
    }

    /// A branch with its print defaults row.
    static void seedBranch(qint64 branchNo, qint64 sortNo, const QString &name, qint64 agency = Agency)
    {
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (%1, '%2', %3, %4)")
                .arg(branchNo)
                .arg(name)
                .arg(sortNo)
                .arg(agency));
        // The label carries the branch name, as in 'Fee of Main', so a test can tell whose
        // defaults row it is reading.
        run(QStringLiteral("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO, INVSERVICEFEELABEL) "
                           "values (%1, %2, 'Fee of %3')")
                .arg(branchNo)
                .arg(agency)
                .arg(name));
    }

    static QString text(const QString &sql) { return value(sql).toString(); }
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }
};

// The branch number is the lowest one from 0 upwards that is not taken, and the sort number is the
// highest in use plus one. For branches 4, 0, 2, 1 with sort numbers 2, 9, 4, 3 that gives 3 and
// 10.
TEST_F(TDMLocalBranchTest, ANewBranchGetsTheFirstFreeNumberFromZeroAndTheNextSortNumber)
{
    struct Case
    {
        const char *name;
        QList<qint64> branchNos;
        QList<qint64> sortNos;
        qint64 branchNo;
        qint64 sortNo;
    };
    // The rows are deliberately not in number order, so the result cannot depend on the order in
    // which they were seeded.
    const Case cases[] = {
        {"no branches", {}, {}, 0, 1},
        {"gap at 3", {4, 0, 2, 1}, {2, 9, 4, 3}, 3, 10},
        {"no branch 0", {2, 1}, {1, 2}, 0, 3},
        {"no gap", {0, 1, 2}, {3, 1, 2}, 3, 4},
    };
    Client client = connect(Agency);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One client serves all the cases, so each round empties the tables, seeds its own
        // branches and loads again.
        run("delete from ITININVDEFAULTS");
        run("delete from BRANCH");
        for (qsizetype i = 0; i < c.branchNos.size(); ++i)
            seedBranch(c.branchNos[i], c.sortNos[i], QStringLiteral("Branch %1").arg(c.branchNos[i]));
        load(client);
        DataSet &branches = client.branches();
        // The defaults are written into the current row, so a new one has to be open before they
        // are asked for.
        branches.append();

        TDMLocalBranch::SetNewBranchDefaults(branches);

        EXPECT_EQ(branches.fieldByName("BranchNo").asLargeInt(), c.branchNo);
        EXPECT_EQ(branches.fieldByName("SortNo").asLargeInt(), c.sortNo);
        // Drops the appended row, which was never meant to be saved, before the next case reloads
        // the dataset.
        branches.cancel();
    }
}

TEST_F(TDMLocalBranchTest, ANewBranchWithItsDefaultsIsSavedAsBothRowsOfTheSessionsAgency)
{
    seedBranch(0, 1, "Main");
    Client client = connect(Agency);
    load(client);
    DataSet &branches = client.branches();
    branches.append();
    // Both values are entered before the defaults are applied, to show that the defaults fill gaps
    // and do not overwrite what the user typed.
    branches.fieldByName("Name").setAsString("Harbour");
    branches.fieldByName("SalesInvoiceNextNo").setAsLargeInt(500);

    TDMLocalBranch::SetNewBranchDefaults(branches);

    // Every print flag gets a value except the two the defaults leave to the user.
    for (int i = 0; i < branches.fieldCount(); ++i) {
        // A print flag is recognised by its shape, a string field of size 1, so a flag added to
        // the query later is checked without touching this test.
        const Field &field = branches.field(i);
        if (field.dataType() != ftString || field.size() != 1)
            continue;
        SCOPED_TRACE(field.fieldName().toStdString());
        const bool leftAlone = field.fieldName().compare("IsActive", Qt::CaseInsensitive) == 0
            || field.fieldName().compare("TRIPPROPREMARKS", Qt::CaseInsensitive) == 0;
        // Works in both directions: the two exceptions must still be null, and the other flags
        // must not be.
        EXPECT_EQ(field.isNull(), leftAlone);
    }
    EXPECT_EQ(branches.fieldByName("Name").asString(), "Harbour");
    EXPECT_EQ(branches.fieldByName("SalesInvoiceNextNo").asLargeInt(), 500);

    EXPECT_EQ(client.module->ApplyUpdates("Branch"), 0);

    // Branch 0 with sort number 1 exists already, so the new branch becomes number 1 with sort
    // number 2. The typed invoice number 500 is kept, while the voucher number, left blank, starts
    // at 1.
    const struct
    {
        const char *sql;
        const char *expected;
    } stored[] = {
        {"select NAME from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", "Harbour"},
        {"select SALESINVOICENEXTNO from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", "500"},
        {"select VOUCHERINVOICENEXTNO from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", "1"},
        {"select SORTNO from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", "2"},
        {"select DEFAULTINVINCLDSUM from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", "Y"},
        {"select DEFAULTPRINTINVONLY from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1", "N"},
        {"select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1", "Agency Fee"},
        {"select ITINSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1", "Agency Fee"},
        {"select ITINFORMAT from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1", "1"},
        {"select INVLANGUAGE from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1", "1"},
        {"select INVSHOWCLIENTCURR from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1", "Y"},
        {"select TRIPPROPUSEGLOBALSETTINGS from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1", "N"},
        {"select ITINPRINTTRANSASLINE from ITININVDEFAULTS where BRANCH_LINKNO = 1 and AGENCY_LINKNO = 1", "N"},
    };
    for (const auto &s : stored) {
        SCOPED_TRACE(s.sql);
        EXPECT_EQ(text(QString::fromLatin1(s.sql)), QString::fromLatin1(s.expected));
    }
}

// Both agencies have a branch 0, so the number alone does not identify a row: reading, updating
// and deleting must each go by agency as well, in both tables.
TEST_F(TDMLocalBranchTest, EachAgencysBranchZeroIsReadChangedAndDeletedApart)
{
    seedBranch(0, 1, "Main");
    seedBranch(0, 1, "Other main", OtherAgency);
    Client own = connect(Agency);
    Client other = connect(OtherAgency);

    load(own);
    ASSERT_EQ(own.branches().recordCount(), 1);
    own.branches().edit();
    own.branches().fieldByName("Name").setAsString("Renamed");
    // This field lives in ITININVDEFAULTS and the name in BRANCH, so one edited row leads to
    // updates of two tables.
    own.branches().fieldByName("INVSERVICEFEELABEL").setAsString("New fee");
    own.module->ApplyUpdates("Branch");

    // Loaded only after the first agency's save, so an update that missed the agency would be
    // visible here.
    load(other);
    ASSERT_EQ(other.branches().recordCount(), 1);
    EXPECT_EQ(other.branches().fieldByName("Name").asString(), "Other main");
    EXPECT_EQ(other.branches().fieldByName("INVSERVICEFEELABEL").asString(), "Fee of Other main");
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 1"), "Renamed");

    load(own);
    own.branches().deleteRow();
    own.module->ApplyUpdates("Branch");
    EXPECT_EQ(count("select count(*) from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 1"), 0);
    // One branch row plus one defaults row of the other agency makes 2; a delete by branch number
    // alone would leave fewer.
    EXPECT_EQ(count("select count(*) from BRANCH where BRANCHNO = 0 and AGENCY_LINKNO = 2")
                  + count("select count(*) from ITININVDEFAULTS where BRANCH_LINKNO = 0 and AGENCY_LINKNO = 2"),
              2);
}

// RecNo is matched with the branch number, not with a row position: 5 finds "Five" although only
// two branches exist.
TEST_F(TDMLocalBranchTest, RecNoAsksForOneBranchNumber)
{
    seedBranch(1, 1, "North");
    seedBranch(5, 2, "Five");
    Client client = connect(Agency);

    client.module->PrepareQuery();
    // Has to come after PrepareQuery and before RunQuery to take part in the query.
    client.module->ParamByName("RecNo").setAsLargeInt(5);
    client.module->RunQuery();

    ASSERT_EQ(client.branches().recordCount(), 1);
    EXPECT_EQ(client.branches().fieldByName("Name").asString(), "Five");
}

TEST_F(TDMLocalBranchTest, ASaveOfABranchThatIsGoneNamesTheBranchFormAndChangesNothing)
{
    seedBranch(1, 1, "North");
    Client client = connect(Agency);
    load(client);
    client.branches().edit();
    client.branches().fieldByName("Name").setAsString("Changed");
    // Only the defaults row disappears. The branch row is still there, so its own update goes
    // through before the save fails.
    run("delete from ITININVDEFAULTS where BRANCH_LINKNO = 1");

    const QString failure = failureOf<Exception>([&] { client.module->ApplyUpdates("Branch"); });

    EXPECT_TRUE(client.module->GetExceptionMsg().endsWith("Error Updating Branch"))
        << client.module->GetExceptionMsg().toStdString();
    // The thrown text is the module's stored message with a prefix in front, and the "Branch" in
    // that prefix is the name passed to ApplyUpdates.
    EXPECT_EQ(failure, "Error Saving Branch: " + client.module->GetExceptionMsg());
    // The branch row was updated before its defaults were missed; the rollback undid it.
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 1 and AGENCY_LINKNO = 1"), "North");
}
