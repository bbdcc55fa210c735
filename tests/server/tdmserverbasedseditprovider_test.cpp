/*
 * Takes a dataset provider through edit sessions on GROUPS, from StartTransaction to
 * CommitTransaction or RollbackTransaction. Appended rows wait in MainCDS as changes until the
 * commit, which passes each one to BeforeUpdateRecordHook and from there to the prepared
 * statements. MainCDS stays open until a commit succeeds or the session is rolled back.
 */
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "server/tdmserverbasedseditprovider.h"

#include "sessiontestfixture.h"

namespace {

/// Plain groups: one group per request ("RecNo"), written by generated statements.
class GroupEditProvider : public TdmServerBaseDSEditProvider
{
public:
    QString GetTableName() const override { return QStringLiteral("GROUPS"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("GROUPNO"); }

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override
    {
        fieldDefs.add(QStringLiteral("GROUPNO"), ftLargeint);
        fieldDefs.add(QStringLiteral("GROUPTYPE_LINKNO"), ftLargeint);
        fieldDefs.add(QStringLiteral("GROUPS"), ftString, 128);
    }

    void AfterCreateHook() override
    {
        // Works on a copy of the field definitions: the agency column becomes part of the written
        // statements without appearing among the columns that are edited.
        FieldDefs withAgency = MainCDSQuery().fieldDefs();
        withAgency.add(QStringLiteral("AGENCY_LINKNO"), ftLargeint);
        PrepareUpdateQueries(withAgency, &InsertQuery(), &UpdateQuery(), &DeleteQuery(), QStringLiteral("GROUPS"),
                             QStringLiteral("GROUPNO"), {}, true);
    }

    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override
    {
        // The base call comes first, then the rows of the requested key are loaded into the same
        // dataset, limited to the session's agency.
        TdmServerBaseDSEditProvider::GetData(dataSet, sourceDataSet);
        LoadDetailRows(QStringLiteral("GROUPS"), QStringLiteral("GROUPNO"), true, nullptr, {}, {},
                       QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO"), {}, dataSet, QStringLiteral("RecNo"));
    }

    void BeforeUpdateRecordHook(DataSet &, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override
    {
        // Tells the caller that the row is dealt with here, so that it does not write it a second
        // time.
        applied = true;
        ProcessDeltas(deltaDS, updateKind, {}, true, QStringLiteral("GROUPNO"), QStringLiteral("GROUPS"),
                      &DeleteQuery(), &UpdateQuery(), &InsertQuery());
    }
};

// Leaves the new row unposted, so a test can choose between posting it and leaving that to the
// commit.
void appendGroup(DataSet &rows, qint64 groupNo, const QString &name)
{
    rows.append();
    rows.fieldByName(QStringLiteral("GROUPNO")).setAsLargeInt(groupNo);
    rows.fieldByName(QStringLiteral("GROUPTYPE_LINKNO")).setAsLargeInt(1);
    rows.fieldByName(QStringLiteral("GROUPS")).setAsString(name);
}

} // namespace

class TdmServerBaseDSEditProviderTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        run("delete from GROUPS");
        // Occupies key 1, so that inserting it again must fail.
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (1, 1, 'Taken', 1)");
    }
};

TEST_F(TdmServerBaseDSEditProviderTest, AnEditSessionStartsEmptyAndCommitsItsRowsInOneApply)
{
    auto session = makeSession(1);
    GroupEditProvider module;
    module.SetDatabaseDM(session.get());

    module.StartTransaction(QStringLiteral("RecNo"));
    ASSERT_TRUE(module.MainCDS().isActive());
    EXPECT_TRUE(module.MainCDS().isEmpty());
    appendGroup(module.MainCDS(), 2, QStringLiteral("Second"));
    module.MainCDS().post();
    appendGroup(module.MainCDS(), 3, QStringLiteral("Third")); // left unposted: the commit posts it
    module.CommitTransaction();
    EXPECT_FALSE(module.MainCDS().isActive());
    EXPECT_EQ(value("select list(GROUPS) from (select GROUPS from GROUPS where GROUPNO in (2, 3) order by GROUPNO)")
                  .toString(),
              QStringLiteral("Second,Third"));

    // Nothing changed: nothing applied, and the session ends all the same.
    module.StartTransaction(QStringLiteral("RecNo"));
    module.CommitTransaction();
    EXPECT_FALSE(module.MainCDS().isActive());
}

TEST_F(TdmServerBaseDSEditProviderTest, AFailedCommitKeepsTheRowsOpenUntilRolledBack)
{
    auto session = makeSession(1);
    GroupEditProvider module;
    module.SetDatabaseDM(session.get());
    module.StartTransaction(QStringLiteral("RecNo"));
    // The good row goes first on purpose: its insert has already succeeded when key 1 fails, so
    // finding no row 4 afterwards shows that the whole commit was undone.
    appendGroup(module.MainCDS(), 4, QStringLiteral("Fourth"));
    module.MainCDS().post();
    appendGroup(module.MainCDS(), 1, QStringLiteral("Duplicate key"));
    module.MainCDS().post();

    EXPECT_THROW(module.CommitTransaction(), EApplyUpdatesError);
    EXPECT_TRUE(module.GetExceptionMsg().startsWith(QStringLiteral("Error Inserting GROUPS GROUPNO=1: ")));
    EXPECT_TRUE(module.MainCDS().isActive());
    // Both rows are still pending, including the one whose insert had worked, so the edits are not
    // lost by the failure.
    EXPECT_EQ(module.MainCDS().changeCount(), 2);
    EXPECT_EQ(value("select count(*) from GROUPS where GROUPNO = 4").toLongLong(), 0);
    module.RollbackTransaction();
    EXPECT_FALSE(module.MainCDS().isActive());
}
