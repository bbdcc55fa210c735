/*
 * Runs a provider module against a real database and checks the SQL it builds, the packets it
 * loads and the deltas it writes back. A test seeds groups and branch members for two agencies,
 * binds a module to a session of agency 1, fetches a packet, edits it as a client would, and
 * applies the resulting delta. The test module records the rows its update hook sees and can be
 * told to fail on one key, so visiting order and rollback can be checked. Queries outside the
 * module then confirm what was stored. A module must be created or bound to a session before its
 * generated shape and statements are used.
 */
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "server/tdmbasedsupdateprovider.h"

#include "sessiontestfixture.h"

#include <algorithm>
#include <vector>

namespace {

// Sessions in these tests are opened for this agency. Seed rows with AGENCY_LINKNO 1 are its own,
// and those with 2 must stay out of its reach.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;

/// Groups with their branch members, written by generated statements; every row it sees is recorded.
class GroupsProvider : public TdmBaseDSUpdateProvider
{
public:
    // One row as the update hook met it, kept in visiting order so that a test can compare the
    // whole sequence.
    struct Call
    {
        // Holds "GROUPS" for a master row, or the name of the dataset field for a nested one. It
        // also tells how to read the key: a GROUPNO for the first, a BRANCH_LINKNO for the second.
        QString level;
        UpdateKind kind;
        qint64 key;
    };

    using TdmBaseDSProvider::BuildSelectSQL;
    using TdmBaseDSProvider::GenerateChildFieldList;
    using TdmBaseDSProvider::ProcessMasterQuery;
    using TdmBaseDSProvider::SelectRequest;

    QString GetTableName() const override { return QStringLiteral("GROUPS"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("GROUPNO"); }

    std::vector<Call> calls;
    // The default 0 means no forced failure, which works because the tests give their groups and
    // branches positive keys.
    qint64 failOnKey = 0;     ///< a row with this key fails
    QString ownMessage;       ///< kept by the hook before it fails

protected:
    // Declares the shape from which the select, the writes and the packet layout are derived. The
    // order matters: AfterCreateHook reaches the nested field by its position, so a field added
    // before it would shift that index.
    void CreateFieldDefs(FieldDefs &fieldDefs) override
    {
        fieldDefs.add(QStringLiteral("GROUPNO"), ftLargeint);
        fieldDefs.add(QStringLiteral("GROUPS"), ftString, 128);
        fieldDefs.add(QStringLiteral("GROUPTYPE_LINKNO"), ftLargeint);
        FieldDef &members = fieldDefs.add(QStringLiteral("BranchGroupQuery"), ftDataSet);
        // Both columns together form the key of a member row, so they serve its insert as well as
        // its delete.
        members.childDefs->add(QStringLiteral("BRANCH_LINKNO"), ftLargeint);
        members.childDefs->add(QStringLiteral("GROUPS_LINKNO"), ftLargeint);
    }

    // Fills in the SQL of the write queries once the shape exists. The hook further down hands
    // these same queries to ProcessDeltas, so a row kind without a prepared statement can't be
    // written.
    void AfterCreateHook() override
    {
        PrepareUpdateQueries(MainCDSQuery().fieldDefs(), &InsertQuery(), &UpdateQuery(), &DeleteQuery(),
                             QStringLiteral("GROUPS"), QStringLiteral("GROUPNO"), {}, true);
        // Index 3 counts from 0 and is BranchGroupQuery, the fourth field added in
        // CreateFieldDefs.
        const FieldDefs &members = *MainCDSQuery().fieldDefs().childDefs(3);
        // Members get no update statement, hence the nullptr. A member consists of its two key
        // columns, so changing one means deleting the row and inserting another.
        PrepareUpdateQueries(members, &m_insertMember, nullptr, &m_deleteMember, QStringLiteral("BRANCHGROUPS"),
                             QStringLiteral("GROUPS_LINKNO,BRANCH_LINKNO"), {}, true);
    }

    // Loads the groups first and the members after them, because the nested rows are attached to
    // master rows already in dataSet.
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override
    {
        TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
        // The select below asks for no order, so this index is what puts group 11 before 12. Tests
        // that read the first row without a locate depend on it.
        dataSet.setIndexFieldNames(QStringLiteral("GROUPNO"));
        SelectRequest select;
        select.tableName = QStringLiteral("GROUPS");
        select.alias = QStringLiteral("G");
        // Adds the Agency_LinkNo condition to the statement. Without it group 21 of agency 2 would
        // be loaded as well.
        select.byAgency = true;
        ProcessMasterQuery(DetailQuery(), dataSet, BuildSelectSQL(select, dataSet.fieldDefs()), {}, false);
        // Links members to groups through GROUPS_LINKNO, so members 101 and 102 end up under group
        // 11 and 103 under 12.
        LoadNestedDetail(QStringLiteral("BRANCHGROUPS"), QStringLiteral("BranchGroupQuery"),
                         QStringLiteral("GROUPS_LINKNO"), {}, {}, {}, {}, dataSet);
    }

    // Called once for a row of either level. It notes the row, fails if told to, and otherwise
    // writes it through ProcessDeltas with the queries of that level.
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override
    {
        TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
        // A delta that sits in a dataset field of another one is a member level; the master delta
        // has no such field. The key column, the recorded level and the queries used all follow
        // from this.
        const bool member = deltaDS.dataSetField() != nullptr;
        const qint64 key = ParameterBinder::deltaValue(deltaDS,
                                                       member ? QStringLiteral("BRANCH_LINKNO")
                                                              : QStringLiteral("GROUPNO"))
                               .toLongLong();
        // Recorded before the failure check, so a refused row also shows up in calls.
        calls.push_back({member ? deltaDS.dataSetField()->fieldName() : QStringLiteral("GROUPS"), updateKind, key});
        if (key == failOnKey) {
            // The message has to be set before the throw. When it is set, the final error text
            // carries it in place of "refused".
            if (!ownMessage.isEmpty())
                SetExceptionMsg(ownMessage);
            throw Exception(QStringLiteral("refused"));
        }
        // The argument order is delete, update, insert. Members pass nullptr for the update,
        // matching the statements prepared in AfterCreateHook.
        if (member)
            ProcessDeltas(deltaDS, updateKind, {}, true, QStringLiteral("GROUPS_LINKNO,BRANCH_LINKNO"),
                          QStringLiteral("BRANCHGROUPS"), &m_deleteMember, nullptr, &m_insertMember);
        else
            ProcessDeltas(deltaDS, updateKind, {}, true, QStringLiteral("GROUPNO"), QStringLiteral("GROUPS"),
                          &DeleteQuery(), &UpdateQuery(), &InsertQuery());
    }

private:
    // Reference members must be bound while the object is being built, so the queries are created
    // here and get their SQL later in AfterCreateHook. The class refers to them and does not
    // delete them.
    ServerQuery &m_insertMember = CreateQuery(QStringLiteral("InsertMember"), ServerQuery::TransactionKind::ReadWrite);
    ServerQuery &m_deleteMember = CreateQuery(QStringLiteral("DeleteMember"), ServerQuery::TransactionKind::ReadWrite);
};

/// A module without a result shape: its provider serves MainQuery's rows.
class GroupTypeQueryProvider : public TdmBaseDSUpdateProvider
{
protected:
    // Sets only the query text. As the class declares no fields of its own, the columns of the
    // packet come from this select.
    void AfterCreateHook() override
    {
        // The order by is needed because the test expects type 10 on the first row and type 12 on
        // the next.
        MainQuery().setSql(QStringLiteral("select GROUPTYPENO, GROUPTYPE from GROUPTYPE order by GROUPTYPENO"));
    }
};

// Keeps the declared order, so a comparison with a list checks the sequence of the parameters as
// well as their names.
QStringList paramNames(const Params &params)
{
    QStringList names;
    for (int i = 0; i < params.count(); ++i)
        names << params.at(i).name();
    return names;
}

/// Group `groupNo` named `name` in `packet` as a client would hold it loaded, logging changes from here on.
void sentAsLoaded(GroupsProvider &module, qint64 groupNo, const QString &name, DataSet &packet)
{
    // Taking the shape from the module gives the packet the same layout as one it had served
    // itself, including the nested field to which tests add members.
    packet.setFieldDefs(module.MainCDSQuery().fieldDefs());
    packet.createDataSet();
    // With logging off, the appended row counts as loaded data and not as an insert. Left on, the
    // delta would ask for a new group instead of a change to an existing one.
    packet.setLogChanges(false);
    packet.append();
    packet.fieldByName(QStringLiteral("GROUPNO")).setAsLargeInt(groupNo);
    packet.fieldByName(QStringLiteral("GROUPS")).setAsString(name);
    packet.post();
    // From here on edits become the delta. GROUPTYPE_LINKNO was never set, so it is null in the
    // row's loaded values.
    packet.setLogChanges(true);
}

} // namespace

// Gives each test the same starting rows: groups 11 and 12 of agency 1, group 21 of agency 2, and
// their members.
class TdmBaseDSProviderTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Clears what an earlier test left, so that the fixed keys below can be inserted again and
        // counts over CHANGELOG start at zero.
        run("delete from GROUPS");
        run("delete from CHANGELOG");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (11, 10, 'West', 1)");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (12, 10, 'East', 1)");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (21, 10, 'Other', 2)");
        // Branch numbers hint at their owner: 101 to 103 belong to agency 1 and 201 to agency 2.
        // Group 11 has two members so that one can be removed while another stays.
        run("insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (11, 101, 1)");
        run("insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (11, 102, 1)");
        run("insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (12, 103, 1)");
        run("insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (21, 201, 2)");
    }

    // Builds the parameters for one record request. The list comes from a throwaway module that is
    // never bound to a session, since declaring parameters needs no database.
    static Params request(qint64 recNo, bool logView)
    {
        GroupsProvider declared;
        Params params = declared.GetProviderParams();
        params.paramByName(QStringLiteral("RecNo")).setValue(recNo);
        params.paramByName(QStringLiteral("logView")).setValue(logView);
        return params;
    }

    /// The branch members of the packet's current group, in stored order.
    static QList<qint64> members(DataSet &packet)
    {
        DataSet nested;
        // The nested set shows the rows under the packet's current row, so the caller has to
        // position the packet first.
        nested.setDataSetField(&packet.fieldByName(QStringLiteral("BranchGroupQuery")));
        QList<qint64> result;
        for (nested.first(); !nested.eof(); nested.next())
            result << nested.fieldByName(QStringLiteral("BRANCH_LINKNO")).asLargeInt();
        // The nested rows come in the database's order, which no statement fixes.
        std::sort(result.begin(), result.end());
        return result;
    }
};

// Compares whole statements, including letter case and double spaces, so a change in how the
// builder joins its pieces shows up here even if the SQL would still run.
TEST_F(TdmBaseDSProviderTest, SelectBuilderFollowsAliasKeyJoinAndAgencyRules)
{
    GroupsProvider module;
    // Creates the shape without a session; building SQL text needs no connection.
    module.EnsureCreated();
    const FieldDefs &shape = module.MainCDSQuery().fieldDefs();
    struct Case
    {
        const char *name;
        GroupsProvider::SelectRequest request;
        QString sql;
    };
    // The first case shows that a plain key gets the alias (GroupNo becomes G.GroupNo) and that a
    // join text without a join word gets one. In the second, X.GroupNo keeps its own prefix, "left
    // join" is left as it is, and the excluded column GROUPS drops out. With no key, filter or
    // agency, the third has no Where at all. The nested field BranchGroupQuery is left out of the
    // column lists.
    const Case cases[] = {
        {"alias, key, inner join, agency",
         {QStringLiteral("Groups"), QStringLiteral("GroupNo"), QStringLiteral("RecNo"), {}, QStringLiteral("G"),
          QStringLiteral("GroupType GT on GT.GroupTypeNo=G.GroupType_LinkNo"), QStringLiteral("GT.GroupType"), {}, {},
          true},
         QStringLiteral("select G.GROUPNO,G.GROUPS,G.GROUPTYPE_LINKNO, GT.GroupType from Groups G  join GroupType GT "
                        "on GT.GroupTypeNo=G.GroupType_LinkNo Where G.GroupNo=:RecNo AND "
                        "G.Agency_LinkNo=:Agency_LinkNo")},
        {"dotted key, left join, order",
         {QStringLiteral("Groups"), QStringLiteral("X.GroupNo"), QStringLiteral("RecNo"), QStringLiteral("GROUPS"),
          QStringLiteral("G"), QStringLiteral("left join GroupType X on X.GroupTypeNo=G.GroupType_LinkNo"), {},
          QStringLiteral("G.IsActive='Y'"), QStringLiteral("G.Groups"), false},
         QStringLiteral("select G.GROUPNO,G.GROUPTYPE_LINKNO from Groups G  left join GroupType X on "
                        "X.GroupTypeNo=G.GroupType_LinkNo Where X.GroupNo=:RecNo AND G.IsActive='Y' order by G.Groups")},
        {"no alias, no condition",
         {QStringLiteral("Groups"), QStringLiteral("GroupNo"), {}, {}, {}, {}, {}, {}, {}, false},
         QStringLiteral("select GROUPNO,GROUPS,GROUPTYPE_LINKNO from Groups  ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(module.BuildSelectSQL(c.request, shape), c.sql);
    }
}

TEST_F(TdmBaseDSProviderTest, ChildColumnsCarryTheFiveLetterAliasAndAMissingChildIsNamed)
{
    GroupsProvider module;
    module.EnsureCreated();
    const FieldDefs &shape = module.MainCDSQuery().fieldDefs();
    // The prefix is the first five letters of the child's name, so BranchGroupQuery gives Branc_.
    // It keeps the child's columns apart from others of the same name in one select.
    EXPECT_EQ(module.GenerateChildFieldList(shape, {}, QStringLiteral("BranchGroupQuery")),
              QStringLiteral("BRANCH_LINKNO Branc_BRANCH_LINKNO,GROUPS_LINKNO Branc_GROUPS_LINKNO"));
    // The excluded name is matched after trimming and without regard to case: " groups_linkno "
    // removes GROUPS_LINKNO.
    EXPECT_EQ(module.GenerateChildFieldList(shape, QStringLiteral(" groups_linkno "), QStringLiteral("BranchGroupQuery")),
              QStringLiteral("BRANCH_LINKNO Branc_BRANCH_LINKNO"));
    // An unknown child raises an error naming both the module's class and the child asked for,
    // rather than giving an empty column list.
    EXPECT_EQ(failureOf<Exception>([&] { module.GenerateChildFieldList(shape, {}, QStringLiteral("BankGroupQuery")); }),
              QStringLiteral("GroupsProvider.GenerateFieldList: Child Dataset BankGroupQuery Not Found."));
}

// Checks the generated insert, update and delete texts against a shape that contains every special
// kind of column.
TEST_F(TdmBaseDSProviderTest, GeneratedWritesNeverTouchKeysAgencyOrSyncColumnsThemselves)
{
    GroupsProvider module;
    // The shape is built by hand because the module's own one lacks the sync and agency columns.
    // The builders work on the shape passed in, so this module needs no EnsureCreated.
    FieldDefs shape;
    shape.add(QStringLiteral("GROUPNO"), ftLargeint);
    shape.add(QStringLiteral("GROUPS"), ftString, 128);
    shape.add(QStringLiteral("SYNCMODDATETIME"), ftDateTime);
    shape.add(QStringLiteral("CREATE_RECNO1"), ftLargeint);
    shape.add(QStringLiteral("AGENCY_LINKNO"), ftLargeint);
    shape.add(QStringLiteral("BranchGroupQuery"), ftDataSet);
    // SYNCMODDATETIME, CREATE_RECNO1 and the nested field are dropped, while AGENCY_LINKNO is
    // written because the agency flag is true.
    EXPECT_EQ(module.BuildInsertSQL(shape, QStringLiteral("GROUPS"), true, {}),
              QStringLiteral("Insert Into GROUPS (GROUPNO,GROUPS,AGENCY_LINKNO) values (:GROUPNO,:GROUPS,:AGENCY_LINKNO)"));
    // With the flag false AGENCY_LINKNO goes too, even though the shape has it, and the exclusion
    // removes GROUPS. That leaves only the key.
    EXPECT_EQ(module.BuildInsertSQL(shape, QStringLiteral("GROUPS"), false, QStringLiteral("GROUPS")),
              QStringLiteral("Insert Into GROUPS (GROUPNO) values (:GROUPNO)"));
    // Key and agency appear in the where clause and not in the set list, so an update can neither
    // renumber a row nor move it to another agency.
    EXPECT_EQ(module.BuildUpdateSQL(shape, QStringLiteral("GROUPS"), true, {}, QStringLiteral("GROUPNO")),
              QStringLiteral("Update GROUPS set GROUPS=:GROUPS where GROUPNO=:GROUPNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    EXPECT_EQ(module.BuildDeleteSQL(QStringLiteral("GROUPS"), QStringLiteral("GROUPNO"), true),
              QStringLiteral("Delete from GROUPS where GROUPNO=:GROUPNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

// Covers a module that inherits the default shape handling and only sets its MainQuery.
TEST_F(TdmBaseDSProviderTest, AModuleWithoutAShapeServesItsMainQueryAndDeclaresOnlyLogViewAndRecNo)
{
    run("delete from GROUPTYPE");
    run("insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (10, 'Branch')");
    run("insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (12, 'Bank')");
    // The session is declared before the module so that it is destroyed after it; the module
    // receives just a plain pointer.
    auto session = makeSession(Agency);
    GroupTypeQueryProvider module;
    module.SetDatabaseDM(session.get());
    EXPECT_TRUE(module.SourceIsQuery());
    const Params declared = module.GetProviderParams();
    EXPECT_EQ(paramNames(declared), (QStringList{QStringLiteral("logView"), QStringLiteral("RecNo")}));

    DataSet packet;
    // The declared parameters are passed back unchanged, so the request runs on their default
    // values.
    module.GetRecords(declared, packet);
    ASSERT_EQ(packet.recordCount(), 2);
    // The packet already stands on its first row after GetRecords, so no first() is needed.
    EXPECT_EQ(packet.fieldByName(QStringLiteral("GROUPTYPE")).asString(), QStringLiteral("Branch"));
    packet.next();
    EXPECT_EQ(packet.fieldByName(QStringLiteral("GROUPTYPENO")).asLargeInt(), 12);
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
}

// Checks a full load: which rows arrive, what is nested under them, and the state in which the
// packet is handed over.
TEST_F(TdmBaseDSProviderTest, ARecordRequestGivesTheAgencysRowsWithTheirNestedRowsAsLoadedData)
{
    auto session = makeSession(Agency);
    GroupsProvider module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    module.GetRecords(module.GetProviderParams(), packet);

    // Three groups are stored, but 21 belongs to agency 2, which leaves 11 and 12.
    ASSERT_EQ(packet.recordCount(), 2);
    EXPECT_EQ(packet.fieldByName(QStringLiteral("GROUPNO")).asLargeInt(), 11);
    EXPECT_EQ(members(packet), (QList<qint64>{101, 102}));
    packet.next();
    EXPECT_EQ(packet.fieldByName(QStringLiteral("GROUPS")).asString(), QStringLiteral("East"));
    EXPECT_EQ(members(packet), (QList<qint64>{103}));
    // Nothing is a change yet, and the packet logs the client's edits.
    EXPECT_EQ(packet.changeCount(), 0);
    // Edits the current row, which is group 12 after the next() above. One posted edit must count
    // as exactly one change.
    packet.edit();
    packet.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("North"));
    packet.post();
    EXPECT_EQ(packet.changeCount(), 1);
    // The hold of the request went back; the module's own hold from SetDatabaseDM stays.
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
}

// Checks when loading a record leaves a View row in CHANGELOG. The module's select has no key
// condition, so RecNo decides here about the log and not about which groups are loaded.
TEST_F(TdmBaseDSProviderTest, AViewRowIsWrittenOnlyForALoadedRecordWithLogViewAndAPositiveRecNo)
{
    struct Case
    {
        const char *name;
        qint64 recNo;
        bool logView;
        bool emptyResult;
        qint64 viewRows;
    };
    // Only the first case meets all three conditions; each of the others breaks one of them.
    const Case cases[] = {
        {"asked for", 11, true, false, 1},
        {"logView off", 11, false, false, 0},
        {"RecNo 0", 0, true, false, 0},
        {"empty result", 11, true, true, 0},
    };
    auto session = makeSession(Agency);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so the log must be emptied between cases or the row
        // of the first would be counted again.
        run("delete from CHANGELOG");
        // Moving the groups to agency 3 makes the load for agency 1 come back empty while record
        // 11 still exists.
        if (c.emptyResult)
            run("update GROUPS set AGENCY_LINKNO = 3 where AGENCY_LINKNO = 1");
        GroupsProvider module;
        module.SetDatabaseDM(session.get());
        DataSet packet;
        module.GetRecords(request(c.recNo, c.logView), packet);
        EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'GROUPS' and LOGACTION = 'View' "
                            "and RECNO = 11")
                      .toLongLong(),
                  c.viewRows);
        // Puts the groups back for a following case, by the same agency number that was used to
        // move them away.
        if (c.emptyResult)
            run("update GROUPS set AGENCY_LINKNO = 1 where AGENCY_LINKNO = 3");
    }
}

TEST_F(TdmBaseDSProviderTest, MasterQueryCopiesOnlyTheRequestedRowWindow)
{
    // Adds six types with the keys 101 to 106. arg() replaces both %1 marks, so the names run from
    // T101 to T106.
    for (int n = 1; n <= 6; ++n)
        run(QStringLiteral("insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (%1, 'T%1')").arg(100 + n));
    struct Case
    {
        const char *name;
        int startRow;
        int endRow;
        int topRows;
        QList<qint64> keys;
    };
    // Row numbers start at 1 and both ends are included, so 3 to 5 gives keys 103, 104 and 105. A
    // 0 means that limit is not set, and with all three at 0 every row is copied.
    const Case cases[] = {
        {"rows 3 to 5", 3, 5, 0, {103, 104, 105}},
        {"top 2", 0, 0, 2, {101, 102}},
        {"no limits", 0, 0, 0, {101, 102, 103, 104, 105, 106}},
    };
    auto session = makeSession(Agency);
    GroupsProvider module;
    module.SetDatabaseDM(session.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet target;
        // The target has just the key column, matching the single column selected below.
        target.setFieldDefs([] {
            FieldDefs defs;
            defs.add(QStringLiteral("GROUPTYPENO"), ftLargeint);
            return defs;
        }());
        target.createDataSet();
        // The statement carries its own order by, without which "rows 3 to 5" would not name
        // definite keys.
        module.ProcessMasterQuery(module.MainQuery(), target,
                                  QStringLiteral("select GROUPTYPENO from GROUPTYPE where GROUPTYPENO > 100 "
                                                 "order by GROUPTYPENO"),
                                  {}, false, nullptr, c.startRow, c.endRow, c.topRows, false);
        QList<qint64> keys;
        for (target.first(); !target.eof(); target.next())
            keys << target.fieldByName(QStringLiteral("GROUPTYPENO")).asLargeInt();
        EXPECT_EQ(keys, c.keys);
    }
    // The fixture's SetUp does not clear GROUPTYPE, so the test removes its own rows. The limit of
    // 100 spares types with lower keys.
    run("delete from GROUPTYPE where GROUPTYPENO > 100");
}

// Applies one delta that mixes updates, inserts and deletes on both levels, then checks the order
// of the hook calls and the stored result.
TEST_F(TdmBaseDSProviderTest, ApplyVisitsAParentBeforeItsNestedRowsAndWritesThemInOneTransaction)
{
    auto session = makeSession(Agency);
    GroupsProvider module;
    module.SetDatabaseDM(session.get());
    DataSet packet;
    module.GetRecords(module.GetProviderParams(), packet);

    // Group 11: renamed, member 101 removed, member 104 added. Group 12: deleted. Group 13: new with member 105.
    ASSERT_TRUE(packet.locate(QStringLiteral("GROUPNO"), {qlonglong(11)}));
    packet.edit();
    packet.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("West 2"));
    packet.post();
    {
        DataSet nested;
        nested.setDataSetField(&packet.fieldByName(QStringLiteral("BranchGroupQuery")));
        ASSERT_TRUE(nested.locate(QStringLiteral("BRANCH_LINKNO"), {qlonglong(101)}));
        // Removing 101 and adding 104 stands for a swap of branches, as members have no update of
        // their own.
        nested.deleteRow();
        nested.append();
        nested.fieldByName(QStringLiteral("BRANCH_LINKNO")).setAsLargeInt(104);
        // The link to the group is set by hand here; the member's key needs it as well as the
        // branch number.
        nested.fieldByName(QStringLiteral("GROUPS_LINKNO")).setAsLargeInt(11);
        nested.post();
    }
    ASSERT_TRUE(packet.locate(QStringLiteral("GROUPNO"), {qlonglong(12)}));
    packet.deleteRow();
    packet.append();
    packet.fieldByName(QStringLiteral("GROUPNO")).setAsLargeInt(13);
    packet.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("South"));
    packet.fieldByName(QStringLiteral("GROUPTYPE_LINKNO")).setAsLargeInt(10);
    {
        // Group 13 is still being inserted at this point and is posted only after its member, so
        // both belong to the same new row.
        DataSet nested;
        nested.setDataSetField(&packet.fieldByName(QStringLiteral("BranchGroupQuery")));
        nested.append();
        nested.fieldByName(QStringLiteral("BRANCH_LINKNO")).setAsLargeInt(105);
        nested.fieldByName(QStringLiteral("GROUPS_LINKNO")).setAsLargeInt(13);
        nested.post();
    }
    packet.post();

    DataSet delta;
    // The delta is what a client would send back. Rows without a change, such as member 102, cause
    // no call of the hook.
    delta.loadDelta(packet);
    module.ApplyUpdates(delta);

    std::vector<QString> seen;
    // Turns each call into one text such as "GROUPS <kind> 11", which lets the whole sequence be
    // compared at once and printed readably on failure.
    for (const GroupsProvider::Call &call : module.calls)
        seen.push_back(call.level + u' ' + QString::number(int(call.kind)) + u' ' + QString::number(call.key));
    // The numbers are taken from the enum itself, so the expected texts hold whatever values it
    // gives its members.
    const QString modify = QString::number(int(UpdateKind::Modify));
    const QString insert = QString::number(int(UpdateKind::Insert));
    const QString remove = QString::number(int(UpdateKind::Delete));
    // Each level's deletions go first, so that an inserted row may take a unique value a deleted one held.
    EXPECT_EQ(seen, (std::vector<QString>{
                        QStringLiteral("GROUPS ") + remove + QStringLiteral(" 12"),
                        QStringLiteral("GROUPS ") + modify + QStringLiteral(" 11"),
                        QStringLiteral("BranchGroupQuery ") + remove + QStringLiteral(" 101"),
                        QStringLiteral("BranchGroupQuery ") + insert + QStringLiteral(" 104"),
                        QStringLiteral("GROUPS ") + insert + QStringLiteral(" 13"),
                        QStringLiteral("BranchGroupQuery ") + insert + QStringLiteral(" 105"),
                    }));
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 11").toString(), QStringLiteral("West 2"));
    // The inner order by gives list() its rows sorted, so that the text can be compared.
    EXPECT_EQ(value("select list(BRANCH_LINKNO) from (select BRANCH_LINKNO from BRANCHGROUPS "
                        "where GROUPS_LINKNO = 11 order by 1)")
                  .toString(),
              QStringLiteral("102,104"));
    EXPECT_EQ(value("select count(*) from GROUPS where GROUPNO = 12").toLongLong(), 0);
    // The client set no agency on member 105, so the value found here was supplied on the server
    // side.
    EXPECT_EQ(value("select AGENCY_LINKNO from BRANCHGROUPS where BRANCH_LINKNO = 105").toLongLong(), Agency);
    // A count of 0 shows that the apply closed every transaction level it had opened.
    EXPECT_EQ(session->DatabaseConnection()->NestedTransactionCount(), 0);
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
}

// Between load and save another writer touches group 11, and the save must succeed only if the row
// still holds the loaded values.
TEST_F(TdmBaseDSProviderTest, ASaveWritesARowOnlyAsItWasLoadedAndTellsAChangedOrGoneRowApart)
{
    struct Case
    {
        const char *name;
        /// What another writer does between the load and the save.
        const char *meanwhile;
        QString failure;
        QString stored;
    };
    const QString changed = QStringLiteral("Record not found or changed by another user");
    // The check covers columns the client left alone: a type changed from 10 to 20 blocks a mere
    // rename. It compares values, not the fact of a write, so storing 'West' over 'West' does not
    // stand in the way.
    const Case cases[] = {
        {"nothing", nullptr, {}, QStringLiteral("West 2")},
        {"renamed", "update GROUPS set GROUPS = 'North' where GROUPNO = 11", changed, QStringLiteral("North")},
        {"moved to another type", "update GROUPS set GROUPTYPE_LINKNO = 20 where GROUPNO = 11", changed,
         QStringLiteral("West")},
        {"deleted", "delete from GROUPS where GROUPNO = 11", changed, QStringLiteral("(none)")},
        {"saved with the same name", "update GROUPS set GROUPS = 'West' where GROUPNO = 11", {},
         QStringLiteral("West 2")},
    };
    auto session = makeSession(Agency);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Restores group 11 for each case. A plain update would not do, because the "deleted" case
        // leaves no row to update.
        run("update or insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (11, 10, 'West', 1) "
            "matching (GROUPNO)");
        GroupsProvider module;
        module.SetDatabaseDM(session.get());
        DataSet packet;
        module.GetRecords(module.GetProviderParams(), packet);
        ASSERT_TRUE(packet.locate(QStringLiteral("GROUPNO"), {qlonglong(11)}));
        packet.edit();
        packet.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("West 2"));
        packet.post();
        // This has to happen after GetRecords and before ApplyUpdates; a null text means nobody
        // interferes.
        if (c.meanwhile)
            run(c.meanwhile);
        DataSet delta;
        delta.loadDelta(packet);

        const QString failure = failureOf<Exception>([&] { module.ApplyUpdates(delta); });
        if (c.failure.isEmpty()) {
            EXPECT_EQ(failure, QStringLiteral("(no failure)"));
        } else {
            EXPECT_TRUE(failure.contains(c.failure)) << failure.toStdString();
        }
        // An invalid QVariant means the query found no row, which is shown as "(none)" to tell it
        // from an empty name.
        const QVariant stored = value("select GROUPS from GROUPS where GROUPNO = 11");
        EXPECT_EQ(stored.isValid() ? stored.toString() : QStringLiteral("(none)"), c.stored);
        EXPECT_EQ(session->DatabaseConnection()->NestedTransactionCount(), 0);
    }
}

// A failure late in the delta must also undo the rows written before it, and the error must say
// which record caused it.
TEST_F(TdmBaseDSProviderTest, AFailingRowUndoesTheWholeApplyAndItsMessageNamesTheRecord)
{
    struct Case
    {
        const char *name;
        QString ownMessage;
        QString message;
    };
    // Both texts start with the action, the table and the key. Only the part after the colon
    // changes: the exception's text, or the hook's message if one was set.
    const Case cases[] = {
        {"failure's message", {}, QStringLiteral("Error Inserting GROUPS GROUPNO=14: refused")},
        {"hook's own message", QStringLiteral("Group 14 is locked"),
         QStringLiteral("Error Inserting GROUPS GROUPNO=14: Group 14 is locked")},
    };
    auto session = makeSession(Agency);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GroupsProvider module;
        module.SetDatabaseDM(session.get());
        module.failOnKey = 14;
        module.ownMessage = c.ownMessage;
        DataSet packet;
        module.GetRecords(module.GetProviderParams(), packet);
        // Group 11 comes first because GetData orders the rows by GROUPNO; its stored name is
        // checked again below.
        packet.first();
        packet.edit();
        packet.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("Changed"));
        packet.post();
        // Group 13 goes in without trouble before 14 is refused, so its absence afterwards proves
        // a rollback and not just a skipped row.
        for (qint64 key : {13, 14}) {
            packet.append();
            packet.fieldByName(QStringLiteral("GROUPNO")).setAsLargeInt(key);
            packet.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("G%1").arg(key));
            packet.post();
        }
        DataSet delta;
        delta.loadDelta(packet);

        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(delta); }), c.message);
        // The module keeps the same text it threw, so a caller can still fetch it after the
        // exception was caught.
        EXPECT_EQ(module.GetExceptionMsg(), c.message);
        // The flag is still set once the failed apply has returned, which is why each case starts
        // with a new module.
        EXPECT_TRUE(module.RollbackInProgress());
        EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 11").toString(), QStringLiteral("West"));
        EXPECT_EQ(value("select count(*) from GROUPS where GROUPNO in (13, 14)").toLongLong(), 0);
        EXPECT_EQ(session->DatabaseConnection()->NestedTransactionCount(), 0);
        // The connection taken for the apply is given back on failure too, leaving only the hold
        // from SetDatabaseDM.
        EXPECT_EQ(module.DatabaseConnectionCount(), 1);
    }
}

// Tries to change, delete and load group 21 of agency 2 through a session of agency 1.
TEST_F(TdmBaseDSProviderTest, NothingOfAnotherAgencyCanBeReadChangedOrDeleted)
{
    auto session = makeSession(Agency);
    GroupsProvider module;
    module.SetDatabaseDM(session.get());

    // A packet that claims agency 2's group 21 as loaded data, as a forged client would send it.
    DataSet forged;
    forged.setFieldDefs(module.MainCDSQuery().fieldDefs());
    forged.createDataSet();
    // Logging stays off while the row is added, so that the later edit reaches the server as an
    // update of an existing row.
    forged.setLogChanges(false);
    forged.append();
    forged.fieldByName(QStringLiteral("GROUPNO")).setAsLargeInt(21);
    forged.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("Other"));
    forged.post();
    forged.setLogChanges(true);

    struct Case
    {
        const char *name;
        bool remove;
        QString message;
    };
    const Case cases[] = {
        {"change", false, QStringLiteral("Error Updating GROUPS GROUPNO=21: Record not found or changed by another user")},
        {"delete", true, QStringLiteral("Error Deleting GROUPS GROUPNO=21: Record not found or changed by another user")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back the edit of the case before. Otherwise the second delta would start from a
        // row that is already renamed.
        forged.cancelUpdates();
        forged.first();
        if (c.remove) {
            forged.deleteRow();
        } else {
            forged.edit();
            forged.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("Taken"));
            forged.post();
        }
        DataSet delta;
        delta.loadDelta(forged);
        // The where clause includes the session's agency, so it matches no row. The message is the
        // same as for a changed or missing record and does not reveal that group 21 exists.
        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(delta); }), c.message);
    }
    // DeleteRecord works from a key alone, without a delta, so this path needs its own check. The
    // agency flag is true here as well.
    module.DeleteQuery().setSql(module.BuildDeleteSQL(QStringLiteral("GROUPS"), QStringLiteral("GROUPNO"), true));
    EXPECT_EQ(failureOf<Exception>([&] { module.DeleteRecord(21); }), QStringLiteral("Error Deleting GROUPS GROUPNO=21: Record not found or changed by another user"));

    DataSet packet;
    module.GetRecords(module.GetProviderParams(), packet);
    EXPECT_FALSE(packet.locate(QStringLiteral("GROUPNO"), {qlonglong(21)}));
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 21 and AGENCY_LINKNO = 2").toString(),
              QStringLiteral("Other"));
    // Member 201 is still there, so the refused deletes did not reach the rows below the group
    // either.
    EXPECT_EQ(value("select count(*) from BRANCHGROUPS where GROUPS_LINKNO = 21").toLongLong(), 1);
    Q_UNUSED(OtherAgency);
}

// A member may be written only if the update of its group found the row. The members are compared
// before and after each refused apply.
TEST_F(TdmBaseDSProviderTest, NestedRowsGoUnderAChangedRowOnlyWhenItsUpdateTookIt)
{
    auto session = makeSession(Agency);
    GroupsProvider module;
    module.SetDatabaseDM(session.get());
    // A renamed group with one new member under it.
    const auto renameWithMember = [](DataSet &packet, qint64 groupNo) {
        // Edits the current row, so the packet must already stand on the group whose number is
        // passed in.
        packet.edit();
        packet.fieldByName(QStringLiteral("GROUPS")).setAsString(QStringLiteral("Renamed"));
        packet.post();
        DataSet nested;
        nested.setDataSetField(&packet.fieldByName(QStringLiteral("BranchGroupQuery")));
        nested.append();
        nested.fieldByName(QStringLiteral("BRANCH_LINKNO")).setAsLargeInt(106);
        nested.fieldByName(QStringLiteral("GROUPS_LINKNO")).setAsLargeInt(groupNo);
        nested.post();
    };
    // Writes the table as one text, with a member reading as 11:101:1 for group, branch and
    // agency. Any added, lost or moved row changes it.
    const QString members = QStringLiteral("select list(GROUPS_LINKNO || ':' || BRANCH_LINKNO || ':' || AGENCY_LINKNO) "
                                           "from (select * from BRANCHGROUPS order by 1, 2)");
    const QString before = value(members).toString();
    const auto refused = [&](DataSet &packet) {
        DataSet delta;
        delta.loadDelta(packet);
        // Any apply error will do here, as the wording is checked in other tests; what counts is
        // that the members stay as they were.
        EXPECT_NE(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(delta); }), QStringLiteral("(no failure)"));
        EXPECT_EQ(value(members).toString(), before);
    };
    // Another agency's group and a group that is not there, sent as if loaded.
    const std::pair<qint64, QString> forged[] = {
        {21, value("select GROUPS from GROUPS where GROUPNO = 21").toString()}, {99, QStringLiteral("Any")}};
    // Each pass uses a new packet, so the edits of one group cannot end up in the delta of the
    // next.
    for (const auto &[groupNo, name] : forged) {
        SCOPED_TRACE(groupNo);
        DataSet packet;
        sentAsLoaded(module, groupNo, name, packet);
        renameWithMember(packet, groupNo);
        refused(packet);
    }
    // The agency's own group, changed by another user since it was loaded.
    DataSet packet;
    module.GetRecords(module.GetProviderParams(), packet);
    ASSERT_TRUE(packet.locate(QStringLiteral("GROUPNO"), {qlonglong(11)}));
    // Runs after the load, so the packet still holds 'West' as the old name and the update finds
    // no matching row.
    run(QStringLiteral("update GROUPS set GROUPS = 'Elsewhere' where GROUPNO = 11"));
    renameWithMember(packet, 11);
    refused(packet);
    // The other user's name survives, so the refused save wrote neither the member nor the group.
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 11").toString(), QStringLiteral("Elsewhere"));
}

// Here the group itself has no change, so there is no update whose result could vouch for it. Its
// existence within the agency has to be checked separately before a member goes under it.
TEST_F(TdmBaseDSProviderTest, NestedRowsGoOnlyUnderAnUnchangedRowOfTheAgency)
{
    auto session = makeSession(Agency);
    GroupsProvider module;
    module.SetDatabaseDM(session.get());
    // Group `groupNo` as loaded data with one new member under it, the group itself left unchanged.
    const auto memberAdded = [&](qint64 groupNo, qint64 branchNo, DataSet &delta) {
        DataSet packet;
        sentAsLoaded(module, groupNo, QStringLiteral("Any"), packet);
        DataSet nested;
        nested.setDataSetField(&packet.fieldByName(QStringLiteral("BranchGroupQuery")));
        nested.append();
        nested.fieldByName(QStringLiteral("BRANCH_LINKNO")).setAsLargeInt(branchNo);
        nested.fieldByName(QStringLiteral("GROUPS_LINKNO")).setAsLargeInt(groupNo);
        nested.post();
        // The packet and its nested set end with this function, so the changes are handed to the
        // caller in delta.
        delta.loadDelta(packet);
    };
    const QString members = QStringLiteral("select list(GROUPS_LINKNO || ':' || BRANCH_LINKNO || ':' || AGENCY_LINKNO) "
                                           "from (select * from BRANCHGROUPS order by 1, 2)");
    const QString before = value(members).toString();
    // Group 21 exists but belongs to agency 2, and 99 does not exist. Both give the same message,
    // so a client can't tell the two apart.
    for (const qint64 groupNo : {21, 99}) {
        SCOPED_TRACE(groupNo);
        DataSet delta;
        memberAdded(groupNo, 209, delta);
        EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(delta); }),
                  QStringLiteral("The linked record does not exist."));
        EXPECT_EQ(value(members).toString(), before);
    }
    DataSet own;
    // Succeeds although the packet calls the group "Any" while 'West' is stored: for an unchanged
    // group its key and agency count, not its other loaded values.
    memberAdded(11, 106, own);
    EXPECT_EQ(failureOf<EApplyUpdatesError>([&] { module.ApplyUpdates(own); }), QStringLiteral("(no failure)"));
    EXPECT_EQ(value("select AGENCY_LINKNO from BRANCHGROUPS where GROUPS_LINKNO = 11 and BRANCH_LINKNO = 106")
                  .toLongLong(),
              Agency);
}
