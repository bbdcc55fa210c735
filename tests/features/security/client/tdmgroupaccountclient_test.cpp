/*
 * Drives TdmGroupAccountClient against a database: rows are seeded by direct SQL, loaded and
 * edited through the module's datasets, saved with ApplyUpdates and checked by SQL again. Reading
 * back past the module matters, because its datasets would show the edited values even if nothing
 * had been written. Some tests change a row by SQL between load and save, to see which columns and
 * rows the save touches. The fixture's session is SYSDBA in agency 41, which saving requires; the
 * last test varies that login.
 */
#include "features/security/client/tdmgroupaccountclient.h"

#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

// Two agencies share the database, so a statement that lost its agency condition shows up as a
// foreign row or a wrong count.
const qint64 Agency = 41;
const qint64 OtherAgency = 42;

} // namespace

/// The security group modules over a session of agency 41; each test starts without groups.
class TdmGroupAccountClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // The tests reuse fixed numbers such as group 5 and count whole tables, so rows left by an
        // earlier test would distort the results. Items go before groups, which leaves no item
        // without its group in between.
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from GROUPSECURITYITEM"));
        run(QStringLiteral("delete from GROUPSECURITY"));
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO in (%1, %2)").arg(Agency).arg(OtherAgency));
        connectClient(Agency);
        // Groups are written by SYSDBA, which has no row of its own.
        m_session->SetUsername(QStringLiteral("SYSDBA"));
        // The level does not open the save by itself: the last test combines level 2 with another
        // login and expects a refusal.
        m_session->SetUserAuthorization(2);
        m_groups = CreateClientDM<TdmGroupAccountClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created over the manager of this connection, so it has to go before the
        // disconnect. Left to the fixture's destructor, it would outlive TearDown.
        m_groups.reset();
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    // Writes a group past the module under test. Empty flags become SQL null instead of an empty
    // text: seedGroup(5, "Sales") inserts (5, 'Sales', null, 41).
    static void seedGroup(qint64 groupNo, const QString &name, qint64 agency = Agency, const QString &flags = {})
    {
        run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, FLAGS, AGENCY_LINKNO) "
                           "values (%1, '%2', %3, %4)")
                .arg(groupNo)
                .arg(name)
                .arg(flags.isEmpty() ? QStringLiteral("null") : u'\'' + flags + u'\'')
                .arg(agency));
    }

    // FIELDNO2 is fixed at 0, as in addItem, so within one group FIELDNO1 is enough for these
    // tests to find an item.
    static void seedItem(qint64 groupNo, int fieldNo1, int value)
    {
        run(QStringLiteral("insert into GROUPSECURITYITEM (GROUPSECURITY_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE) "
                           "values (%1, %2, 0, %3)")
                .arg(groupNo)
                .arg(fieldNo1)
                .arg(value));
    }

    // Reads any single number, not just a count(*): several tests use it to fetch one stored
    // FIELDINTVALUE.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    // Sets no group key. The dataset has to supply GROUPSECURITY_LINKNO from the group being
    // edited, which the first test checks.
    static void addItem(DataSet &items, int fieldNo1, int value)
    {
        items.append();
        items.fieldByName(QStringLiteral("FIELDNO1")).setAsInteger(fieldNo1);
        items.fieldByName(QStringLiteral("FIELDNO2")).setAsInteger(0);
        items.fieldByName(QStringLiteral("FIELDINTVALUE")).setAsInteger(value);
        items.post();
    }

    // On success the dataset stands on the item found, so a following edit() changes that row.
    // Callers assert the result first, because after a miss they would edit some other row.
    static bool locateItem(DataSet &items, int fieldNo1)
    {
        return items.locate(QStringLiteral("FIELDNO1"), {fieldNo1});
    }

    std::unique_ptr<TdmGroupAccountClient> m_groups;
};

// A new group has a negative temporary key until ApplyUpdates gives it a positive one. Its items
// must take over the new key in the same save, or they would point at a group that does not exist.
TEST_F(TdmGroupAccountClientTest, ANewGroupAndItsItemsAreStoredUnderOneGeneratorKey)
{
    const qint64 tempKey = m_groups->NewGroupAccount();
    EXPECT_LT(tempKey, 0);
    DataSet &groups = m_groups->GetMainQueryDataset();
    // The new row only, still being inserted: no stored group is loaded with it.
    EXPECT_EQ(groups.state(), DataSetState::Insert);
    EXPECT_EQ(groups.recordCount(), 0);
    groups.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Front desk"));
    groups.post();
    DataSet &items = m_groups->cdsGroupItems();
    // Item 1001 has the value 0 and still counts as an item: three rows are expected in the table,
    // not two.
    const std::pair<int, int> newItems[] = {{2, 7}, {16, 1}, {1001, 0}};
    for (const auto &[item, itemValue] : newItems)
        addItem(items, item, itemValue);
    // Entered under the new group, the items carry its temporary key until the save.
    EXPECT_EQ(items.fieldByName(QStringLiteral("GROUPSECURITY_LINKNO")).asLargeInt(), tempKey);

    m_groups->ApplyUpdates(QStringLiteral("Group"));
    // recNo() answers the group's key, not a row position. After the save it is the generated key
    // and finds the group in the table.
    const qint64 key = m_groups->recNo();
    EXPECT_GT(key, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITY where GROUPSECURITYNO=%1 and NAME='Front desk' "
                                   "and AGENCY_LINKNO=%2")
                        .arg(key)
                        .arg(Agency)),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=%1").arg(key)), 3);
    // The condition catches items left under the negative temporary key as well as items stored
    // with key 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO<=0")), 0);

    // Loaded afresh, so the name and the items come from the tables and not from the rows held
    // since the insert.
    m_groups->LoadGroupAccount(key);
    EXPECT_EQ(m_groups->GetMainQueryDataset().fieldByName(QStringLiteral("NAME")).asString(), "Front desk");
    EXPECT_EQ(m_groups->cdsGroupItems().recordCount(), 3);
}

TEST_F(TdmGroupAccountClientTest, ChangingTheNameLeavesTheLargeObjectAsStored)
{
    seedGroup(5, QStringLiteral("Sales"), Agency, QStringLiteral("kept bytes"));
    m_groups->LoadGroupAccount(5);
    DataSet &groups = m_groups->GetMainQueryDataset();
    // Rewritten by another workstation meanwhile: an update that wrote FLAGS would put the old bytes back.
    run(QStringLiteral("update GROUPSECURITY set FLAGS='changed elsewhere' where GROUPSECURITYNO=5"));
    groups.edit();
    groups.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Sales team"));
    groups.post();
    // The save must succeed although the row has changed since it was loaded, so the update may
    // not search for the row by its old FLAGS value.
    m_groups->ApplyUpdates(QStringLiteral("Group"));

    EXPECT_EQ(value(QStringLiteral("select NAME from GROUPSECURITY where GROUPSECURITYNO=5")).toString(), "Sales team");
    // The cast makes the large object comparable as text; 'changed elsewhere' has 17 characters
    // and fits into 40.
    EXPECT_EQ(value(QStringLiteral("select cast(FLAGS as varchar(40)) from GROUPSECURITY where GROUPSECURITYNO=5")).toString(),
              "changed elsewhere");
}

TEST_F(TdmGroupAccountClientTest, ChangingOneItemWritesThatRowOnly)
{
    seedGroup(5, QStringLiteral("Sales"));
    const std::pair<int, int> stored[] = {{2, 1}, {3, 1}, {16, 1}};
    for (const auto &[item, itemValue] : stored)
        seedItem(5, item, itemValue);
    m_groups->LoadGroupAccount(5);
    DataSet &items = m_groups->cdsGroupItems();
    ASSERT_EQ(items.recordCount(), 3);
    // Another workstation changes item 3; the save of item 2 must not put item 3 back.
    run(QStringLiteral("update GROUPSECURITYITEM set FIELDINTVALUE=5 where GROUPSECURITY_LINKNO=5 and FIELDNO1=3"));
    ASSERT_TRUE(locateItem(items, 2));
    items.edit();
    items.fieldByName(QStringLiteral("FIELDINTVALUE")).setAsInteger(7);
    items.post();
    m_groups->ApplyUpdates(QStringLiteral("Group"));

    // The three items end with different values: 7 from the save, 5 from the other workstation and
    // 1 as seeded. A failing line therefore tells which write went astray.
    EXPECT_EQ(count(QStringLiteral("select FIELDINTVALUE from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=5 and FIELDNO1=2")), 7);
    EXPECT_EQ(count(QStringLiteral("select FIELDINTVALUE from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=5 and FIELDNO1=3")), 5);
    EXPECT_EQ(count(QStringLiteral("select FIELDINTVALUE from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=5 and FIELDNO1=16")), 1);
}

// Item 2 could be written, but item 3 has lost its row. Both belong to one save, so the failure of
// item 3 must also keep item 2 at 1 instead of 7.
TEST_F(TdmGroupAccountClientTest, AnItemGoneMeanwhileFailsTheSaveAndChangesNothing)
{
    seedGroup(5, QStringLiteral("Sales"));
    seedItem(5, 2, 1);
    seedItem(5, 3, 1);
    m_groups->LoadGroupAccount(5);
    DataSet &items = m_groups->cdsGroupItems();
    run(QStringLiteral("delete from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=5 and FIELDNO1=3"));
    for (int item : {2, 3}) {
        ASSERT_TRUE(locateItem(items, item));
        items.edit();
        items.fieldByName(QStringLiteral("FIELDINTVALUE")).setAsInteger(7);
        items.post();
    }
    // failureOf answers the exception's text, or "(no failure)" when nothing is thrown, so a save
    // that wrongly succeeds fails this check too.
    EXPECT_TRUE(failureOf<Exception>([&] { m_groups->ApplyUpdates(QStringLiteral("Group")); })
                    .contains(QStringLiteral("Error Updating record")));
    EXPECT_EQ(count(QStringLiteral("select FIELDINTVALUE from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=5 and FIELDNO1=2")), 1);
}

TEST_F(TdmGroupAccountClientTest, TheListHoldsTheAgencysGroupsOnlyOrderedByName)
{
    // Numbered against the alphabet: a list ordered by key would give Sales (5) before Accounts
    // (6) and fail the comparison below.
    seedGroup(5, QStringLiteral("Sales"));
    seedGroup(6, QStringLiteral("Accounts"));
    seedGroup(7, QStringLiteral("Foreign"), OtherAgency);
    seedItem(5, 2, 7);
    seedItem(7, 2, 7);
    m_groups->LoadGroupAccounts();
    DataSet &groups = m_groups->GetMainQueryDataset();
    QStringList names;
    for (groups.first(); !groups.eof(); groups.next())
        names << groups.fieldByName(QStringLiteral("NAME")).asString();
    EXPECT_EQ(names, (QStringList{"Accounts", "Sales"}));
    // The list carries the field qGroupItems but keeps it invisible, so code that shows the
    // visible fields passes over it.
    EXPECT_FALSE(groups.fieldByName(QStringLiteral("qGroupItems")).isVisible());

    // Another agency's group is neither loaded by key nor written through.
    m_groups->LoadGroupAccount(7);
    // A group of another agency gives an empty dataset, not an exception; a caller has to look at
    // the record count.
    EXPECT_EQ(m_groups->GetMainQueryDataset().recordCount(), 0);
    m_groups->LoadGroupAccount(5);
    m_groups->cdsGroupItems().append();
    DataSet &items = m_groups->cdsGroupItems();
    // The item is appended while group 5 is loaded and then pointed at group 7 by hand. The
    // dataset accepts the row at post(), so the refusal has to come from the save.
    items.fieldByName(QStringLiteral("GROUPSECURITY_LINKNO")).setAsLargeInt(7);
    items.fieldByName(QStringLiteral("FIELDNO1")).setAsInteger(3);
    items.fieldByName(QStringLiteral("FIELDNO2")).setAsInteger(0);
    items.fieldByName(QStringLiteral("FIELDINTVALUE")).setAsInteger(7);
    items.post();
    EXPECT_TRUE(failureOf<Exception>([&] { m_groups->ApplyUpdates(QStringLiteral("Group")); })
                    .contains(QStringLiteral("Error Inserting record")));
    // Group 7 was seeded with one item, so 1 means that the refused row was not added.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=7")), 1);
}

TEST_F(TdmGroupAccountClientTest, LoginCountOfAGroupCountsTheAgencysLoginsOnly)
{
    seedGroup(5, QStringLiteral("Sales"));
    // The group is given as text because it enters the statement unquoted: "5" becomes a number
    // and "null" the SQL null.
    const std::tuple<int, const char *, qint64, const char *> logins[] = {
        {4101, "ANNA", Agency, "5"}, {4102, "BEN", Agency, "5"}, {4103, "CARL", Agency, "null"},
        {4201, "DORA", OtherAgency, "5"}};
    for (const auto &[no, name, agency, group] : logins) {
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AGENCY_LINKNO, KSPGROUPSECURITY_LINKNO) "
                           "values (%1, '%2', %3, %4)")
                .arg(no)
                .arg(QLatin1String(name))
                .arg(agency)
                .arg(QLatin1String(group)));
    }
    // ANNA and BEN count. CARL has no group, and DORA names group 5 from agency 42; without the
    // agency condition the answer would be 3.
    EXPECT_EQ(m_groups->GetGroupSecNoCount(5), 2);
    // Group 6 is not seeded in this test: a number without a group counts 0 and raises nothing.
    EXPECT_EQ(m_groups->GetGroupSecNoCount(6), 0);
}

TEST_F(TdmGroupAccountClientTest, DeletingAGroupTakesItsItemsWithIt)
{
    seedGroup(5, QStringLiteral("Sales"));
    seedGroup(6, QStringLiteral("Accounts"));
    seedItem(5, 2, 7);
    seedItem(5, 3, 7);
    seedItem(6, 2, 7);
    m_groups->LoadGroupAccounts();
    DataSet &groups = m_groups->GetMainQueryDataset();
    // The list is ordered by name, which puts Accounts (6) before Sales (5). The locate makes
    // deleteRow() hit group 5; the test itself never deletes an item.
    ASSERT_TRUE(groups.locate(QStringLiteral("GROUPSECURITYNO"), {5}));
    groups.deleteRow();
    m_groups->ApplyUpdates(QStringLiteral("Group"));

    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITY")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=5")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=6")), 1);
}

TEST_F(TdmGroupAccountClientTest, InsertAccountAddsARowWithTheNextTemporaryKey)
{
    seedGroup(5, QStringLiteral("Sales"));
    m_groups->LoadGroupAccounts();
    const qint64 first = m_groups->InsertAccount();
    DataSet &groups = m_groups->GetMainQueryDataset();
    EXPECT_EQ(groups.fieldByName(QStringLiteral("GROUPSECURITYNO")).asLargeInt(), first);
    groups.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Night shift"));
    groups.post();
    // Temporary keys count downwards, so two unsaved groups never share one: if the first is -1,
    // the second is -2.
    EXPECT_EQ(m_groups->InsertAccount(), first - 1);
    // Drops the second new row before the save, which leaves Sales and Night shift as the two
    // groups counted below.
    groups.cancel();
    m_groups->ApplyUpdates(QStringLiteral("Group"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITY where AGENCY_LINKNO=%1").arg(Agency)), 2);
}

TEST_F(TdmGroupAccountClientTest, OnlySysdbaWritesGroups)
{
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO) values "
                       "(4191, 'DESK41', 1, %1)")
            .arg(Agency));
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO) values "
                       "(4192, 'BOSS41', 0, %1)")
            .arg(Agency));
    const auto groups = [] { return value(QStringLiteral("select count(*) from GROUPSECURITY")).toInt(); };
    struct Case
    {
        const char *name;
        const char *login;
        qint64 userProfileNo;
        int sessionLevel;
        QString expected; // empty: written
    };
    const QString onlySysdba = QStringLiteral("Only SYSDBA can change security settings.");
    // DESK41 is refused even at session level 2, and BOSS41 although its row makes it an
    // administrator. The save therefore goes by the login itself, and neither the session's level
    // nor the stored one replaces it.
    const Case cases[] = {
        {"a login below the administrator levels", "DESK41", 4191, 1, onlySysdba},
        {"the same login with a session wrongly at an administrator level", "DESK41", 4191, 2, onlySysdba},
        {"an administrator by its row", "BOSS41", 4192, 0, onlySysdba},
        {"SYSDBA", "SYSDBA", 0, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One module serves all cases and was created under SYSDBA, so the refusals show that the
        // save reads the session as it is at that moment, not as it was at creation.
        m_session->SetUsername(QLatin1String(c.login));
        m_session->SetUserProfileNo(c.userProfileNo);
        m_session->SetUserAuthorization(c.sessionLevel);
        const int before = groups();
        // Loading key -1 gives a row that is already being inserted, which is why NAME is set
        // without an append(). It also replaces the refused row of the case before; were that row
        // still pending, the SYSDBA case would write more than one group.
        m_groups->LoadGroupAccount(-1);
        DataSet &rows = m_groups->GetMainQueryDataset();
        // The case name doubles as the group name. The second one has 63 characters and is cut to
        // 50.
        rows.fieldByName(QStringLiteral("NAME")).setAsString(QLatin1String(c.name).left(50));
        rows.post();
        const QString failure = failureOf<Exception>([&] { m_groups->ApplyUpdates(QStringLiteral("Group")); });
        if (c.expected.isEmpty()) {
            EXPECT_EQ(failure, QStringLiteral("(no failure)"));
            EXPECT_EQ(groups(), before + 1);
        } else {
            EXPECT_TRUE(failure.contains(c.expected)) << failure.toStdString();
            EXPECT_EQ(groups(), before);
        }
    }
}
