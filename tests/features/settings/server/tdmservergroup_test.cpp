/*
 * Checks how the group module reads, creates, changes and filters groups whose members sit in data
 * sets nested inside the group row. Tests seed GROUPS and its member tables with SQL, then load
 * the groups through GetRecords or GetAllowedGroups. Writing tests edit the group and its nested
 * members, gather both in one delta and hand that to ApplyUpdates. The tables are then read with
 * SQL, and rows of agency 2 show whether a read or a write strays beyond the session's agency.
 */
#include "data/dataset/dataset.h"
#include "features/settings/server/tdmservergroup.h"

#include "server/sessiontestfixture.h"

#include <algorithm>

namespace {

const qint64 Agency = 1;

// Gives the values in ascending order whatever order the rows came in, and leaves the cursor past
// the last row.
QList<qint64> column(DataSet &rows, const QString &name)
{
    QList<qint64> values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(name).asLargeInt();
    std::sort(values.begin(), values.end());
    return values;
}

// The nested data set shows the members of the row on which groups currently stands, so the caller
// has to locate the wanted group first.
QList<qint64> members(DataSet &groups, const QString &nestedName, const QString &memberColumn)
{
    DataSet nested;
    nested.setDataSetField(&groups.fieldByName(nestedName));
    return column(nested, memberColumn);
}

} // namespace

class TdmServerGroupTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        run("delete from GROUPS");
        run("delete from GROUPTYPE");
        // The types are refilled with fixed numbers, so tests know which exist. Number 99, used
        // below, has no row and stands for an unknown type.
        for (const char *sql : {"insert into GROUPTYPE values (1, 'Plain')", "insert into GROUPTYPE values (10, 'Branch')",
                                "insert into GROUPTYPE values (11, 'GL Branch')", "insert into GROUPTYPE values (12, 'Bank')",
                                "insert into GROUPTYPE values (13, 'GL Account')"})
            run(QString::fromLatin1(sql));
    }

    static void group(qint64 groupNo, int type, const char *name, qint64 agency = Agency)
    {
        run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) "
                               "values (%1, %2, '%3', %4)")
                    .arg(groupNo)
                    .arg(type)
                    .arg(QLatin1String(name))
                    .arg(agency));
    }

    // Table and column names are put into the statement because each kind of member has its own.
    // As an example, member("BRANCHGROUPS", "BRANCH_LINKNO", 1, 101) makes branch 101 a member of
    // group 1 for agency 1.
    static void member(const char *table, const char *column, qint64 groupNo, qint64 memberNo, qint64 agency = Agency)
    {
        run(QStringLiteral("insert into %1 (GROUPS_LINKNO, %2, AGENCY_LINKNO) values (%3, %4, %5)")
                    .arg(QLatin1String(table), QLatin1String(column))
                    .arg(groupNo)
                    .arg(memberNo)
                    .arg(agency));
    }
};

TEST_F(TdmServerGroupTest, ReadsTheAgencysGroupsOfKnownTypesWithTheirMembers)
{
    group(1, 10, "West");
    group(2, 12, "Banks");
    // Group 3 has a type without a GROUPTYPE row and group 4 belongs to agency 2, so just groups 1
    // and 2 are read, although all four have members or could have them.
    group(3, 99, "Unknown type");
    group(4, 10, "Other agency", 2);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 1, 101);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 1, 102);
    member("BANKGROUPS", "BANK_LINKNO", 2, 7);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 3, 103);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 4, 104, 2);
    auto session = makeSession(Agency);
    TdmServerGroup module;
    module.SetDatabaseDM(session.get());
    DataSet groups;
    module.GetRecords(module.GetProviderParams(), groups);

    EXPECT_EQ(column(groups, QStringLiteral("GroupNo")), (QList<qint64>{1, 2}));
    // column has moved the cursor to the end, and both the type name and the nested members depend
    // on the current row.
    ASSERT_TRUE(groups.locate(QStringLiteral("GroupNo"), {qlonglong(1)}));
    EXPECT_EQ(groups.fieldByName(QStringLiteral("GroupType")).asString(), QStringLiteral("Branch"));
    EXPECT_EQ(members(groups, QStringLiteral("BranchGroupQuery"), QStringLiteral("Branch_LinkNo")),
              (QList<qint64>{101, 102}));
    ASSERT_TRUE(groups.locate(QStringLiteral("GroupNo"), {qlonglong(2)}));
    EXPECT_EQ(members(groups, QStringLiteral("BankGroupQuery"), QStringLiteral("Bank_LinkNo")), (QList<qint64>{7}));
    // A bank group still has the field for branch members; it is just empty.
    EXPECT_EQ(members(groups, QStringLiteral("BranchGroupQuery"), QStringLiteral("Branch_LinkNo")), QList<qint64>());

    EXPECT_EQ(column(module.GetGroupTypes(), QStringLiteral("GroupTypeNo")), (QList<qint64>{1, 10, 11, 12, 13}));
}

TEST_F(TdmServerGroupTest, ANewGroupGetsOneGeneratedKeyThatItsNewMembersShare)
{
    // Puts the keys above the signed 32-bit limit of 2147483647, so a narrowed key would not match
    // the 4000000001 expected below.
    run("alter sequence GROUPNO_GEN restart with 4000000000");
    auto session = makeSession(Agency);
    TdmServerGroup module;
    module.SetDatabaseDM(session.get());
    DataSet groups;
    module.GetRecords(module.GetProviderParams(), groups);
    groups.append();
    // A provisional key from the client. The members refer to the same -3, which is how they are
    // tied to their group until the apply puts the generated key in both places.
    groups.fieldByName(QStringLiteral("GroupNo")).setAsLargeInt(-3);
    groups.fieldByName(QStringLiteral("GroupType_LinkNo")).setAsLargeInt(10);
    groups.fieldByName(QStringLiteral("Groups")).setAsString(QStringLiteral("North"));
    groups.fieldByName(QStringLiteral("IsActive")).setAsString(QStringLiteral("Y"));
    {
        // The members are posted while the group row is still being appended, and the group itself
        // is posted last. The inner scope ends the nested data set before that.
        DataSet nested;
        nested.setDataSetField(&groups.fieldByName(QStringLiteral("BranchGroupQuery")));
        for (qint64 branch : {201, 202}) {
            nested.append();
            nested.fieldByName(QStringLiteral("Branch_LinkNo")).setAsLargeInt(branch);
            nested.fieldByName(QStringLiteral("Groups_LinkNo")).setAsLargeInt(-3);
            nested.post();
        }
    }
    groups.post();
    DataSet delta;
    delta.loadDelta(groups);

    const qint64 key = module.ApplyUpdates(delta);
    EXPECT_EQ(key, 4000000001LL);
    // The generated key is also written back into the delta, so the caller can learn it from there
    // as well as from the return value.
    delta.first();
    EXPECT_EQ(delta.fieldByName(QStringLiteral("GroupNo")).asLargeInt(), key);
    // Both members must carry the generated key; if they had kept -3 or received keys of their
    // own, the count would fall short of 2.
    EXPECT_EQ(value(QStringLiteral("select count(*) from BRANCHGROUPS where GROUPS_LINKNO = %1 and AGENCY_LINKNO = 1")
                            .arg(key))
                  .toLongLong(),
              2);
    EXPECT_EQ(value(QStringLiteral("select AGENCY_LINKNO from GROUPS where GROUPNO = %1").arg(key)).toLongLong(),
              Agency);
}

TEST_F(TdmServerGroupTest, ChangesReachOnlyTheSessionsAgency)
{
    group(1, 10, "West");
    group(4, 10, "Other agency", 2);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 1, 101);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 4, 104, 2);
    auto session = makeSession(Agency);
    TdmServerGroup module;
    module.SetDatabaseDM(session.get());

    // Rename its own group and drop its member.
    DataSet groups;
    module.GetRecords(module.GetProviderParams(), groups);
    // Group 1 is the only one of agency 1, so the first row is the right one.
    groups.first();
    groups.edit();
    groups.fieldByName(QStringLiteral("Groups")).setAsString(QStringLiteral("West 2"));
    groups.post();
    {
        // Deleting the nested row is recorded together with the rename, so one delta carries both
        // changes.
        DataSet nested;
        nested.setDataSetField(&groups.fieldByName(QStringLiteral("BranchGroupQuery")));
        nested.first();
        nested.deleteRow();
    }
    DataSet delta;
    delta.loadDelta(groups);
    module.ApplyUpdates(delta);
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 1").toString(), QStringLiteral("West 2"));
    EXPECT_EQ(value("select count(*) from BRANCHGROUPS where GROUPS_LINKNO = 1").toLongLong(), 0);

    // Agency 2's group, claimed as loaded data: neither changed nor deleted.
    for (bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "delete" : "change");
        DataSet forged;
        // Taking the module's own field definitions gives the hand-made row the same layout as a
        // loaded one.
        forged.setFieldDefs(module.MainCDSQuery().fieldDefs());
        forged.createDataSet();
        // With logging off the appended row passes for one that was loaded. Logged, it would reach
        // the module as an insert, and the update and delete paths would not be tested.
        forged.setLogChanges(false);
        forged.append();
        forged.fieldByName(QStringLiteral("GroupNo")).setAsLargeInt(4);
        forged.fieldByName(QStringLiteral("GroupType_LinkNo")).setAsLargeInt(10);
        forged.post();
        forged.setLogChanges(true);
        if (remove) {
            forged.deleteRow();
        } else {
            forged.edit();
            forged.fieldByName(QStringLiteral("Groups")).setAsString(QStringLiteral("Taken"));
            forged.post();
        }
        DataSet forgedDelta;
        forgedDelta.loadDelta(forged);
        // A row of another agency must make the apply fail, not be skipped in silence.
        EXPECT_THROW(module.ApplyUpdates(forgedDelta), EApplyUpdatesError);
    }
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 4").toString(), QStringLiteral("Other agency"));
    // The member has to survive too, since a delete of group 4 could have taken it along.
    EXPECT_EQ(value("select count(*) from BRANCHGROUPS where GROUPS_LINKNO = 4").toLongLong(), 1);
}

TEST_F(TdmServerGroupTest, AllowedGroupsFollowTheUsersBranchAndBankLists)
{
    group(1, 1, "Plain");
    group(2, 10, "Branches 1-2");
    group(3, 10, "Branches 1-3");
    group(4, 12, "Bank 5");
    group(5, 13, "GL");
    group(6, 10, "Other agency", 2);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 2, 1);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 2, 2);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 3, 1);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 3, 3);
    member("BANKGROUPS", "BANK_LINKNO", 4, 5);
    member("GLACCTGROUPS", "GL_LINKNO", 5, 9);
    member("BRANCHGROUPS", "BRANCH_LINKNO", 6, 1, 2);
    struct Case
    {
        const char *name;
        QString branches;
        QString banks;
        QList<qint64> groups;
    };
    // A group is allowed only if all its members are on the user's list. With branches 1 and 2,
    // group 2 (members 1 and 2) stays, while group 3 (1 and 3) goes because of branch 3. "*"
    // admits every branch or bank, and an empty list admits none. Groups 1 and 5 have neither
    // branch nor bank members and pass each time; group 6 is agency 2's and never does.
    const Case cases[] = {
        {"all branches, no bank", QStringLiteral("*"), {}, {1, 2, 3, 5}},
        {"branches 1 and 2, bank 5", QStringLiteral("1, 2"), QStringLiteral("5"), {1, 2, 4, 5}},
        {"no branch", {}, QStringLiteral("*"), {1, 4, 5}},
    };
    auto session = makeSession(Agency);
    TdmServerGroup module;
    module.SetDatabaseDM(session.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One module serves all cases, so it has to follow the lists as they are at each call and
        // not those of the first one.
        session->VQZUserPermissions().SetAllowBranchList(c.branches);
        session->VQZUserPermissions().SetAllowBankList(c.banks);
        EXPECT_EQ(column(module.GetAllowedGroups(), QStringLiteral("GroupNo")), c.groups);
    }
    // A list item that is no number never reaches the statement.
    session->VQZUserPermissions().SetAllowBranchList(QStringLiteral("1) or (1=1"));
    // List entries are converted to numbers, and text that cannot be converted ends the call with
    // an exception instead of an empty result.
    EXPECT_THROW(module.GetAllowedGroups(), ConversionError);
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
}
