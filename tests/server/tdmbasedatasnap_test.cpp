/*
 * Runs a server data module against a live database and checks how it holds its session's
 * connection, runs and cancels statements, and brings rows into datasets. The fixture makes a
 * session before the test body; most tests attach it with SetDatabaseDM, which also takes a hold
 * on the connection unless automatic connecting was switched off beforehand. A query then gets its
 * text, next its parameters, and last a call that runs it. The tests of row transfer load the same
 * rows by two routes and compare the outcome, so that the short route keeps the results of the
 * plain one.
 */
#include "server/tdmbasedatasnap.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/datasetobserver.h"
#include "data/dataset/fielddefs.h"
#include "data/preparedstatementshelf.h"
#include "data/tdmbasedatabaseconnection.h"
#include "server/masterdetailcopy.h"

#include "servermodulefixture.h"
#include "testservermodules.h"
#include "common/failureof.h"

#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace {

// The agency the session is made for. The parameter test sends agency 2 against it to see that the
// session's value wins.
const qint64 Agency = 1;

// Billions of rows: it runs until it is cancelled.
const char EndlessCount[] = "select count(*) from RDB$TYPES a, RDB$TYPES b, RDB$TYPES c, RDB$TYPES d";

} // namespace

class TdmBaseDataSnapTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before a session is asked for.
        ServerModuleFixture::SetUp();
        m_session = makeSession(Agency);
    }

    /// True once the monitoring tables show a statement of another attachment running.
    static bool foreignStatementRuns()
    {
        // Firebird's monitoring tables keep one picture for the length of a transaction, so each
        // poll opens a new one. A transaction shared between polls would go on giving its first
        // answer.
        FbTransaction transaction(database(), {.readOnly = true});
        // The polling statement is itself active while it counts, so the condition leaves out its
        // own attachment; otherwise the answer would be true on an idle server.
        FbStatement statement(database(), transaction,
                              "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                              "and MON$STATE = 1");
        statement.execute(transaction);
        return statement.next() && statement.value(0).toLongLong() > 0;
    }

    // Modules get this as a raw pointer. They are locals of a test body and so are gone before the
    // fixture lets go of the session.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
};

TEST_F(TdmBaseDataSnapTest, NestedHoldsTakeTheSessionsConnectionOnceAndGiveItBackOnce)
{
    TdmServerTestGroups module;
    // This has to come before the session is attached: with automatic connecting left on,
    // attaching takes a hold by itself and the counts below would not start at 0.
    module.SetAutoConnectDatabase(false);
    module.SetDatabaseDM(m_session.get());
    EXPECT_EQ(module.DatabaseConnectionCount(), 0) << "no hold until a method grabs one";
    EXPECT_EQ(m_session->DatabaseConnectionCount(), 0);

    // The module counts its nested holds and passes on just the first grab and the last release.
    // After two grabs the module stands at 2 and the session at 1; one release leaves the session
    // at 1, the second brings it to 0.
    module.GrabDatabaseConnection("first");
    module.GrabDatabaseConnection("second");
    EXPECT_EQ(module.DatabaseConnectionCount(), 2);
    EXPECT_EQ(m_session->DatabaseConnectionCount(), 1);
    module.ReleaseDatabaseConnection("second");
    EXPECT_EQ(m_session->DatabaseConnectionCount(), 1);
    module.ReleaseDatabaseConnection("first");
    EXPECT_EQ(m_session->DatabaseConnectionCount(), 0);
    // A release without an open hold throws and names the module, the method and the count, so the
    // count does not slip to -1 and spoil the next grab.
    EXPECT_EQ(failureOf<Exception>([&] { module.ReleaseDatabaseConnection("third"); }),
              "TdmServerTestGroups.ReleaseDatabaseConnection: DatabaseConnectionCount=0");
}

TEST_F(TdmBaseDataSnapTest, AttachedSessionIsHeldUntilDetachedAndAMissingOneIsNamed)
{
    TdmServerTestGroups module;
    EXPECT_EQ(failureOf<Exception>([&] { module.GetDatabaseDM(); }), "Database DataModule Not Assigned");
    // Automatic connecting is left on here, so attaching takes the first hold without a call to
    // GrabDatabaseConnection.
    module.SetDatabaseDM(m_session.get());
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
    EXPECT_TRUE(module.DatabaseConnected());
    // Passing null gives the hold back but does not clear the stored session, as the last check
    // shows. Code that wants to know whether a connection is held must look at the count, not at
    // GetDatabaseDM.
    module.SetDatabaseDM(nullptr);
    EXPECT_EQ(module.DatabaseConnectionCount(), 0);
    EXPECT_EQ(m_session->DatabaseConnectionCount(), 0);
    EXPECT_EQ(&module.GetDatabaseDM(), m_session.get()) << "the session stays attached";
}

// Between the program's connect and its login its session names no database: a module attached then takes
// its hold when the login attaches it again.
TEST_F(TdmBaseDataSnapTest, ASessionNamingNoDatabaseYetIsHeldOnceTheLoginAttachesItAgain)
{
    // Kept as a copy, because the next line overwrites the session's own information with an empty
    // one.
    const TDatabaseInfo named = m_session->DatabaseInfo();
    m_session->SetDatabaseInfo({});
    TdmServerTestGroups module;
    ASSERT_NO_THROW(module.SetDatabaseDM(m_session.get()));
    EXPECT_EQ(module.DatabaseConnectionCount(), 0);
    EXPECT_EQ(&module.GetDatabaseDM(), m_session.get());

    m_session->SetDatabaseInfo(named);
    // The module already has this very session. Attaching it again must still try for the hold
    // that the first attempt could not take, so an early return on an equal pointer would break
    // the login.
    module.SetDatabaseDM(m_session.get());
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
    EXPECT_TRUE(module.DatabaseConnected());
    module.SetDatabaseDM(nullptr);
    EXPECT_EQ(m_session->DatabaseConnectionCount(), 0);
}

TEST_F(TdmBaseDataSnapTest, FailedTransactionStartGivesItsHoldBack)
{
    TdmServerTestGroups module;
    module.SetAutoConnectDatabase(false);
    module.SetDatabaseDM(m_session.get());
    // Starting a transaction takes a hold of its own and committing gives it back, so a module
    // without automatic connecting is at 0 again after the pair.
    module.StartTransaction("outer");
    module.CommitTransaction("outer");
    EXPECT_EQ(module.DatabaseConnectionCount(), 0);
    EXPECT_EQ(m_session->DatabaseConnectionCount(), 0);

    // A second session, complete but for its database path, makes the start fail while the
    // fixture's session stays usable.
    auto broken = makeSession(Agency);
    TDatabaseInfo info = broken->DatabaseInfo();
    info.fPath.clear();
    broken->SetDatabaseInfo(info);
    TdmServerTestGroups other;
    other.SetAutoConnectDatabase(false);
    other.SetDatabaseDM(broken.get());
    EXPECT_THROW(other.StartTransaction("start"), Exception);
    // No commit follows a failed start, so a hold left behind would have nothing to give it back
    // and the count would stay at 1.
    EXPECT_EQ(other.DatabaseConnectionCount(), 0);
}

TEST_F(TdmBaseDataSnapTest, AgencyParameterAlwaysCarriesTheSessionsAgency)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    ServerQuery &query = module.MainQuery();
    query.setSql("select GROUPNO from GROUPS where AGENCY_LINKNO=:AGENCY_LINKNO and GROUPTYPE_LINKNO=:groupType");
    Params request;
    // The request asks for agency 2 while the session belongs to agency 1. The query must end up
    // with 1, whereas groupType, which the session does not govern, passes through as 3.
    request.createParam(ftLargeint, "AGENCY_LINKNO").setAsLargeInt(2);
    request.createParam(ftLargeint, "groupType").setAsLargeInt(3);
    module.SetQueryParams(query, &request, true);
    EXPECT_EQ(query.paramByName("AGENCY_LINKNO").asLargeInt(), Agency);
    EXPECT_EQ(query.paramByName("groupType").asLargeInt(), 3);
}

TEST_F(TdmBaseDataSnapTest, NewKeyOfATemporaryParentReachesItsNewChildrenAtEveryDepth)
{
    // The definitions are built from the innermost level outwards, because each level is copied
    // into its parent's childDefs. A field added to grandChild after that copy would not reach the
    // parent.
    FieldDefs grandChild;
    grandChild.add("LINK", ftLargeint);
    FieldDefs child;
    child.add("LINK", ftLargeint);
    child.add("DEEPER", ftDataSet).childDefs = std::make_shared<FieldDefs>(grandChild);
    FieldDefs parent;
    parent.add("ID", ftLargeint);
    parent.add("CHILDREN", ftDataSet).childDefs = std::make_shared<FieldDefs>(child);
    DataSet rows;
    rows.setFieldDefs(parent);
    rows.createDataSet();
    rows.append();
    // A negative number marks a temporary key; AssignNewKey is to replace it by one drawn from the
    // named generator.
    rows.fieldByName("ID").setAsLargeInt(-3);
    rows.post();
    DataSet children;
    children.setDataSetField(&rows.fieldByName("CHILDREN"));
    // The three links cover the cases: -3 equals the parent's temporary key, 0 is not filled in
    // yet, and 7 already points to a real row.
    for (const qint64 link : {qint64(-3), qint64(0), qint64(7)}) {
        children.append();
        children.fieldByName("LINK").setAsLargeInt(link);
        children.post();
    }
    DataSet deeper;
    // The children stand on their last row, the one with link 7, so the deeper row goes beneath
    // it. Its link of -3 must be replaced even though the link of the row above it is kept.
    deeper.setDataSetField(&children.fieldByName("DEEPER"));
    deeper.append();
    deeper.fieldByName("LINK").setAsLargeInt(-3);
    deeper.post();

    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    qint64 key = 0;
    // The new key comes back through the reference as well as in the row, so both can be compared
    // below.
    ASSERT_TRUE(module.AssignNewKey(rows, "ID", "LINK", key, "GROUPNO_GEN"));

    EXPECT_GT(key, 0);
    EXPECT_EQ(rows.fieldByName("ID").asLargeInt(), key);
    QList<qint64> links;
    for (children.first(); !children.eof(); children.next())
        links << children.fieldByName("LINK").asLargeInt();
    EXPECT_EQ(links, (QList<qint64>{key, key, 7})) << "a positive link is kept";
    // The loop has left the children at their end, on the last row, so this reads the rows nested
    // beneath that one.
    deeper.first();
    EXPECT_EQ(deeper.fieldByName("LINK").asLargeInt(), key);
}

TEST_F(TdmBaseDataSnapTest, CancelAnsweredToAProgressReportStopsTheRunningStatement)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    // The exchange in the callback stores true and returns the old value: the first report is
    // answered with false, the second and later ones with true.
    std::atomic<bool> cancel{false};
    QStringList reports;
    module.SetLocalQueryStatusCallback([&](const QString &msg, int progress, bool &answer) {
        reports << msg + u' ' + QString::number(progress);
        // The first report comes as the statement starts; the next one carries the cancel.
        answer = cancel.exchange(true);
    });
    module.MainQuery().setSql(EndlessCount);

    EXPECT_EQ(failureOf<ECancelThreadException>([&] { module.RunQueryCancel(module.MainQuery(), false); }),
              "Query Processing Cancelled");
    // At least three reports are needed: the one at the start, one whose answer carries the
    // cancel, and the closing one that tells of it.
    ASSERT_GE(reports.size(), 3);
    EXPECT_EQ(reports.first(), "Running Query -2");
    EXPECT_EQ(reports.last(), "Cancel Query -1");

    // The connection goes on working after the cancel.
    module.MainQuery().setSql("select 7 from RDB$DATABASE");
    module.MainQuery().open(*m_session);
    EXPECT_EQ(module.MainQuery().result().field(0).asInteger(), 7);
}

TEST_F(TdmBaseDataSnapTest, AStatementRunAgainRefillsItsResultAndANewTextDescribesItsOwn)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    ServerQuery &query = module.MainQuery();
    const QString ids = "select ID from (select 1 ID from RDB$DATABASE union all select 2 from RDB$DATABASE union all "
                        "select 3 from RDB$DATABASE) where ID >= :low";
    // The text is set first, since the parameters are looked up in it. A text without :low has no
    // such parameter, and the value is then left out.
    const auto openFrom = [&](const QString &sql, int low) {
        query.setSql(sql);
        if (Param *param = query.findParam("low"))
            param->setValue(low);
        query.open(*m_session);
    };
    // Reads from the current row onwards without going back to the first, so it relies on a fresh
    // open and uses the result up.
    const auto idsShown = [&] {
        QStringList values;
        for (DataSet &rows = query.result(); !rows.eof(); rows.next())
            values << rows.fieldByName("ID").asString();
        return values;
    };

    openFrom(ids, 2);
    // The address is kept across the close and the next open to tell a refilled result from one
    // built anew.
    const Field *id = &query.result().fieldByName("ID");
    EXPECT_EQ(idsShown(), (QStringList{"2", "3"}));
    query.close();
    EXPECT_FALSE(query.isOpen());
    EXPECT_TRUE(query.eof());

    openFrom(ids, 3);
    EXPECT_TRUE(query.isOpen());
    // The same text with another value refills the same fields, so a field pointer taken earlier
    // stays good. With low at 3 just one row is left, hence the count of 1.
    EXPECT_EQ(&query.result().fieldByName("ID"), id);
    EXPECT_EQ(query.rowsAffected(), 1);
    EXPECT_EQ(idsShown(), QStringList{"3"});
    // Opened again without a close in between. No ID reaches 4, so the query is at its end at
    // once.
    openFrom(ids, 4);
    EXPECT_TRUE(query.eof());

    openFrom("select 'a' NAME from RDB$DATABASE", 0);
    EXPECT_EQ(query.result().fieldByName("NAME").asString(), "a");
    // A new text brings its own columns, and nothing of the former description may remain.
    EXPECT_EQ(query.result().findField(QStringLiteral("ID")), nullptr);
}

TEST_F(TdmBaseDataSnapTest, RowsReadStraightIntoADatasetAreTheRowsItsCopyAdds)
{
    // Texts with blanks and longer than their field, a row without any copied value, dates and times.
    const QString sql =
        "select cast(1 as bigint) ID, cast('Smith  ' as varchar(12)) NAME, cast('2024-02-03' as date) DAY_, "
        "cast('2024-02-03 10:11:12.345' as timestamp) STAMP, cast(7 as integer) NUM from RDB$DATABASE "
        "union all select 2, 'a longer  name', null, null, null from RDB$DATABASE "
        "union all select null, null, null, null, null from RDB$DATABASE "
        "union all select 4, '  ', cast('1999-12-31' as date), cast('2000-01-01 00:00:00' as timestamp), -5 "
        "from RDB$DATABASE";
    // Dataset columns NOTE, NUM, STAMP, DAY_, NAME, ID; NOTE takes no column.
    const std::vector<std::pair<int, int>> columns{{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}};
    // One layout of the target for each case. The same source rows are read into it by copying and
    // by openInto, and the two outcomes are compared.
    struct Case
    {
        const char *name;
        FieldType idType;
        int nameSize;
        // With this set, the second row fails, because its DAY_ is null. Both routes must then
        // give the same error and leave the same rows.
        bool dayRequired;
        bool readOnlyName;
        bool noRows;
        // Whether openInto is to write the rows itself. A field of type ftFloat for the key and a
        // read-only field make it decline, and the caller then has to copy.
        bool takenStraight;
    };
    const Case cases[] = {
        {"same types, a shorter text field", ftLargeint, 8, false, false, false, true},
        {"no rows", ftLargeint, 8, false, false, true, true},
        {"a required field the second row leaves empty", ftLargeint, 20, true, false, false, true},
        {"a key read into a narrower whole-number field", ftInteger, 20, false, false, false, true},
        {"a key read into a field of another type", ftFloat, 20, false, false, false, false},
        {"a read-only field", ftLargeint, 20, false, true, false, false},
    };
    // What observers of the dataset hear.
    struct Heard : DataSetObserver
    {
        QStringList notices;
        void dataChanged(DataSet &) override { notices << "changed"; }
        void rowsInserted(DataSet &, int first, int last) override
        {
            notices << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        }
        void pendingRowChanged(DataSet &) override { notices << "pending"; }
    };
    const auto makeTarget = [](const Case &test, DataSet &target) {
        FieldDefs defs;
        defs.add("NOTE", ftWideString, 10);
        defs.add("NUM", ftInteger);
        defs.add("STAMP", ftDateTime);
        defs.add("DAY_", ftDate, 0, test.dayRequired);
        defs.add("NAME", ftWideString, test.nameSize);
        defs.add("ID", test.idType);
        target.setFieldDefs(defs);
        target.createDataSet();
        target.setLogChanges(false);
        target.setTrimTrailingBlanks(true);
        target.fieldByName("NAME").setReadOnly(test.readOnlyName);
    };
    // Writes the type of the value beside its text, because a 32-bit and a 64-bit 7 read alike as
    // text. NULL is spelled out to keep it apart from a text that became empty when its blanks
    // were trimmed.
    const auto rowsOf = [](DataSet &target) {
        QStringList rows;
        for (target.first(); !target.eof(); target.next()) {
            QString row;
            for (int i = 0; i < target.fieldCount(); ++i) {
                const Field &field = target.field(i);
                row += field.isNull() ? QStringLiteral("NULL")
                                      : QString::fromLatin1(field.value().typeName()) + u':' + field.asString();
                row += u'|';
            }
            rows << row;
        }
        return rows;
    };
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ServerQuery query(QStringLiteral("Rows"));
        // The condition is false for every row, yet the result still describes the same columns.
        query.setSql(test.noRows ? "select * from (" + sql + ") where 1 = 0" : sql);

        DataSet copied;
        makeTarget(test, copied);
        Heard copiedHeard;
        // Added after the target has been made, so that the notices from creating it are not
        // counted.
        copied.addObserver(&copiedHeard);
        // As a module copies a query's rows.
        const QString copyFailure = failureOf<DataSetError>([&] {
            query.open(*m_session);
            DataSet &rows = query.result();
            // Leaving before the controls are disabled keeps an empty read silent; openInto must
            // be as quiet.
            if (rows.isEmpty())
                return;
            copied.disableControls();
            // Enables the controls again even when a row fails to post, so the notices held back
            // are released while the error is on its way out.
            struct Enable
            {
                DataSet &rows;
                ~Enable() { rows.enableControls(); }
            } enable{copied};
            // Each pair names the target column first and the source column second: {1, 4} fills
            // NUM, target column 1, from source column 4.
            for (; !rows.eof(); rows.next())
                CopyMappedRecord(rows, copied, columns);
        });
        query.close();
        copied.removeObserver(&copiedHeard);
        // Taken now, since the cancel and the later walk through the rows can move the cursor.
        const int copiedRecNo = copied.recNo();
        // A failed post leaves its row pending.
        copied.cancel();

        DataSet straight;
        makeTarget(test, straight);
        Heard straightHeard;
        straight.addObserver(&straightHeard);
        bool taken = false;
        const QString straightFailure = failureOf<DataSetError>([&] {
            // The map is returned by address, so the columns must outlive the call.
            taken = query.openInto(*m_session, straight, [&](const FieldDefs &) { return &columns; });
        });
        straight.removeObserver(&straightHeard);
        // A failure comes from rows taken straight: openInto answers false before it reads any.
        EXPECT_EQ(taken || straightFailure != QLatin1String("(no failure)"), test.takenStraight);
        if (!test.takenStraight)
            continue;
        EXPECT_EQ(straightFailure, copyFailure);
        EXPECT_EQ(straightHeard.notices, copiedHeard.notices);
        // After a failure just the error, the notices and the rows are compared; the position and
        // the counts are checked for a completed read.
        if (straightFailure == QLatin1String("(no failure)")) {
            EXPECT_EQ(straight.recNo(), copiedRecNo);
            // The query does not count as being at its end after a straight read that brought
            // rows, although they went into the other dataset.
            EXPECT_EQ(query.eof(), test.noRows);
            EXPECT_EQ(query.rowsAffected(), test.noRows ? 0 : 4);
        }
        EXPECT_EQ(rowsOf(straight), rowsOf(copied));
        query.close();
    }
}

TEST_F(TdmBaseDataSnapTest, NestedRowsOfAKeyedLevelReadStraightAreTheRowsItsCopyAdds)
{
    // Travelers of two parents: a key repeated next to itself and after another, a row without a key, and remarks
    // in a text blob with trailing blanks.
    const QString parents = QStringLiteral("select cast(1 as bigint) PROFILENO from RDB$DATABASE "
                                           "union all select cast(2 as bigint) from RDB$DATABASE");
    const QString travelers = QStringLiteral(
        "select cast(1 as bigint) PROFILENO, cast(10 as bigint) PASSENGERNO, cast('Ann' as varchar(20)) NAME, "
        "cast('first  ' as blob sub_type text) REMARKS from RDB$DATABASE "
        "union all select 1, 10, 'Ann again', cast('x' as blob sub_type text) from RDB$DATABASE "
        "union all select 1, 11, 'Bob', cast(null as blob sub_type text) from RDB$DATABASE "
        "union all select 1, 10, 'Ann once more', cast('y' as blob sub_type text) from RDB$DATABASE "
        "union all select 2, 10, 'Cat  ', cast('z' as blob sub_type text) from RDB$DATABASE "
        "union all select 2, null, 'No key', cast('w' as blob sub_type text) from RDB$DATABASE");
    auto defs = std::make_shared<FieldDefs>();
    defs->add("PROFILENO", ftLargeint);
    // A nested field comes with its own child definitions, which are filled in place through this
    // reference.
    FieldDefs &level = *defs->add("passenger", ftDataSet).childDefs;
    level.add("PASSENGERNO", ftLargeint);
    level.add("NAME", ftString, 20);
    level.add("REMARKS", ftMemo);

    // Makes CreateQuery reachable from the test, which needs two queries on one module.
    struct Module : TdmServerTestGroups
    {
        using TdmBaseDataSnap::CreateQuery;
    } module;
    module.SetDatabaseDM(m_session.get());
    ServerQuery &parentQuery = module.CreateQuery(QStringLiteral("Parents"), ServerQuery::TransactionKind::ReadOnly);
    ServerQuery &travelerQuery = module.CreateQuery(QStringLiteral("Travelers"), ServerQuery::TransactionKind::ReadOnly);
    MasterDetailCopy::Request parentStep;
    parentStep.sql = parents;
    parentStep.parentKeyFields = QStringLiteral("PROFILENO");
    parentStep.requireAgency = false;
    // Starts from the parents' settings, so both steps match on PROFILENO and neither asks for an
    // agency parameter.
    MasterDetailCopy::Request travelerStep = parentStep;
    travelerStep.sql = travelers;
    travelerStep.detailLevels = {QStringLiteral("passenger,PASSENGERNO")};
    // The parents were put into the target by the step before; this one just adds beneath them.
    travelerStep.parentsLoaded = true;
    // Lives outside the loads, since what one run leaves in it is what lets the next one read
    // straight.
    MasterDetailCopy::Reuse kept;

    // A load as the record module makes it: the parents, then their travelers; kept: the second step's reuse.
    const auto load = [&](MasterDetailCopy::Reuse *reuse) {
        DataSet target;
        target.setFieldDefs(defs);
        target.createDataSet();
        target.setLogChanges(false);
        // Made anew for each load because the target is new too, and declared after it so that the
        // cursors go first.
        MasterDetailCopy::NestedCursors cursors;
        module.ProcessMasterDetailQuery(parentQuery, target, parentStep);
        MasterDetailCopy::Request step = travelerStep;
        step.reuse = reuse;
        step.cursors = &cursors;
        module.ProcessMasterDetailQuery(travelerQuery, target, step);
        QStringList rows;
        for (target.first(); !target.eof(); target.next()) {
            DataSet nested;
            nested.setDataSetField(&target.fieldByName("passenger"));
            for (nested.first(); !nested.eof(); nested.next()) {
                QStringList row{target.fieldByName("PROFILENO").asString()};
                for (int i = 0; i < nested.fieldCount(); ++i)
                    row << (nested.field(i).isNull() ? QStringLiteral("NULL") : u'"' + nested.field(i).asString() + u'"');
                rows << row.join(u'|');
            }
        }
        return rows;
    };
    const QStringList copied = load(nullptr);
    // Under parent 1, key 10 comes three times and the first row, Ann, is kept, whether the repeat
    // follows directly or after key 11. Under parent 2 the same key is a different traveler, Cat.
    // The row without a key is left out, and trailing blanks are gone from both the name and the
    // remarks.
    EXPECT_EQ(copied, (QStringList{"1|\"10\"|\"Ann\"|\"first\"", "1|\"11\"|\"Bob\"|NULL", "2|\"10\"|\"Cat\"|\"z\""}));
    EXPECT_EQ(load(&kept), copied) << "the first run with a reuse copies";
    EXPECT_EQ(load(&kept), copied) << "the next ones read straight";
    EXPECT_FALSE(kept.notStraight);
    EXPECT_FALSE(kept.lastLevelCopied.empty()) << "the rows went straight into the nested level";
}

TEST_F(TdmBaseDataSnapTest, AnEmptiedDatasetReadAgainHoldsTheNewTextsAndLeavesTextsTakenFromItAlone)
{
    // Each read into the same dataset, emptied before it, as a module reads its result for each request:
    // texts shorter and longer than those before, non-ASCII, empty, blank-padded and NULL.
    const QString reads[] = {
        "select cast(1 as bigint) ID, cast('Smith' as varchar(60)) NAME, cast('ab' as char(4)) CODE "
        "from RDB$DATABASE union all select 2, 'a name of some length', 'xyz' from RDB$DATABASE "
        "union all select 3, 'Zo\u00eb', null from RDB$DATABASE",
        "select cast(1 as bigint) ID, cast('Li' as varchar(60)) NAME, cast('' as char(4)) CODE "
        "from RDB$DATABASE union all select 2, null, 'q' from RDB$DATABASE "
        "union all select 3, '', '\u00dcn\u00ef' from RDB$DATABASE "
        "union all select 4, 'a name longer than any of those read before it', 'abcd' from RDB$DATABASE",
        "select cast(1 as bigint) ID, cast('Smith  ' as varchar(60)) NAME, cast('x' as char(4)) CODE "
        "from RDB$DATABASE",
    };
    const std::vector<std::pair<int, int>> columns{{0, 0}, {1, 1}, {2, 2}};
    const auto makeTarget = [](DataSet &target) {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftWideString, 60);
        defs.add("CODE", ftWideString, 4);
        target.setFieldDefs(defs);
        target.createDataSet();
        target.setLogChanges(false);
        target.setTrimTrailingBlanks(true);
    };
    // The brackets set an empty text, shown as [], apart from NULL.
    const auto rowsOf = [](DataSet &target) {
        QStringList rows;
        for (target.first(); !target.eof(); target.next()) {
            QString row;
            for (int i = 0; i < target.fieldCount(); ++i)
                row += (target.field(i).isNull() ? QStringLiteral("NULL") : u'[' + target.field(i).asString() + u']');
            rows << row;
        }
        return rows;
    };
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    // Declared outside the loop so that later reads meet the cells left by earlier ones.
    DataSet reused;
    makeTarget(reused);
    // The first name of each read, held while the next read writes into the cells.
    QStringList taken;
    for (const QString &sql : reads) {
        SCOPED_TRACE(sql.toStdString());
        emptyDataSet(reused);
        ServerQuery query(QStringLiteral("Rows"));
        query.setSql(sql);
        ASSERT_TRUE(query.openInto(*m_session, reused, [&](const FieldDefs &) { return &columns; }));
        query.close();
        // The same rows read into a dataset without a past serve as the measure for the reused
        // one.
        DataSet fresh;
        makeTarget(fresh);
        ASSERT_TRUE(query.openInto(*m_session, fresh, [&](const FieldDefs &) { return &columns; }));
        query.close();
        EXPECT_EQ(rowsOf(reused), rowsOf(fresh));
        // Comparing the rows left the cursor at the end, so it goes back before the name is taken.
        reused.first();
        taken << reused.fieldByName("NAME").asString();
    }
    // The read before had four rows and this one has a single row, so anything left over would
    // show. The blanks after Smith and the padding of the char(4) value are trimmed.
    EXPECT_EQ(rowsOf(reused), QStringList{"[1][Smith][x]"});
    // A QString shares its characters between copies, so a read that wrote into a cell's buffer
    // without detaching it would change the names taken before.
    EXPECT_EQ(taken, (QStringList{"Smith", "Li", "Smith"}));
}

TEST_F(TdmBaseDataSnapTest, CancelFromAnotherThreadStopsTheRunningStatement)
{
    struct Case
    {
        const char *name;
        std::function<void(TdmBaseDataSnap &module, TBaseDatabaseDataModule &session)> cancel;
    };
    const Case cases[] = {
        {"through the module", [](TdmBaseDataSnap &module, TBaseDatabaseDataModule &) { module.CancelRunningQuery(); }},
        {"through the session", [](TdmBaseDataSnap &, TBaseDatabaseDataModule &session) { session.CancelQuery("test"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TdmServerTestGroups module;
        module.SetDatabaseDM(m_session.get());
        module.MainQuery().setSql(EndlessCount);
        std::promise<QString> outcome;
        std::future<QString> result = outcome.get_future();
        // RunQueryCancel blocks until the statement ends, so it runs on a thread of its own. The
        // failure text goes through the promise, and the checks stay on the test's thread.
        std::thread caller([&] {
            outcome.set_value(
                failureOf<ECancelThreadException>([&] { module.RunQueryCancel(module.MainQuery(), false); }));
        });
        // A cancel sent before the statement runs could miss it, so this waits until the server
        // shows it running. It also stops when the call has already ended, as otherwise a
        // statement that failed early would keep it looping.
        while (!foreignStatementRuns() && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        }
        c.cancel(module, *m_session);
        // A generous bound, only so that a broken cancel is reported instead of hanging.
        EXPECT_EQ(result.wait_for(std::chrono::minutes(2)), std::future_status::ready);
        // The thread uses the module and the promise by reference, so it must end before they go
        // out of scope.
        caller.join();
        EXPECT_EQ(result.get(), "Query Processing Cancelled");
    }
}

TEST_F(TdmBaseDataSnapTest, StatementFailingOnTheWorkerReachesTheCallerAsQueryExecuteException)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    module.MainQuery().setSql("select NOSUCHCOLUMN from RDB$DATABASE");
    // Preparing fails on the worker thread like executing would.
    const QString failure = failureOf<EQueryExecuteException>([&] { module.RunQueryCancel(module.MainQuery(), false); });
    EXPECT_TRUE(failure.contains("NOSUCHCOLUMN")) << failure.toStdString();

    // The same query object gets a sound text afterwards, to show that the failure leaves neither
    // it nor the connection unusable.
    module.MainQuery().setSql("select 1 from RDB$DATABASE");
    module.RunQueryCancel(module.MainQuery(), false);
    EXPECT_FALSE(module.MainQuery().eof());
}

TEST_F(TdmBaseDataSnapTest, ProgressBetweenRowsIsReportedAtMostEverySixSecondsAndCarriesTheCancel)
{
    TdmServerTestGroups module;
    int reports = 0;
    bool cancel = false;
    module.SetLocalQueryStatusCallback([&](const QString &, int, bool &answer) {
        ++reports;
        answer = cancel;
    });
    // The first check reports at once. The second follows directly and is held back, so the count
    // stays at 1.
    module.CheckQueryCancel(1, false);
    module.CheckQueryCancel(2, false);
    EXPECT_EQ(reports, 1) << "the second check comes too soon";
    cancel = true;
    // Passing true reports without waiting out the interval. A cancel found between rows throws
    // ECancelQueryException, unlike the ECancelThreadException from a statement cancelled inside
    // RunQueryCancel.
    EXPECT_EQ(failureOf<ECancelQueryException>([&] { module.CheckQueryCancel(3, true); }), "Query Processing Cancelled");
    EXPECT_EQ(reports, 2);
}

TEST_F(TdmBaseDataSnapTest, AStatementKeptBetweenTwoHoldsFiresATriggerAnotherAttachmentCreatedBetweenThem)
{
    run("create table KEPT_STATEMENT_PROBE (ID bigint, NOTE varchar(20))");
    // As a login does, the session keeps its connection between the module's holds.
    m_session->GrabDatabaseConnection("login");
    TdmServerTestGroups module;
    // Without an automatic hold the module lets go of the connection after each commit, which
    // gives the gap between two holds that the test needs.
    module.SetAutoConnectDatabase(false);
    module.SetDatabaseDM(m_session.get());
    ServerQuery &insert = module.MainQuery();
    insert.setTransactionKind(ServerQuery::TransactionKind::ReadWrite);
    // The text is the same on each call, so the statement prepared by the first can be taken up
    // again by the next. The hold begins with the transaction and ends with its commit.
    const auto insertRow = [&](int id) {
        module.StartTransaction("insert");
        insert.setSql("insert into KEPT_STATEMENT_PROBE (ID, NOTE) values (:ID, 'as written')");
        insert.paramByName("ID").setValue(id);
        insert.execute(*m_session);
        module.CommitTransaction("insert");
    };
    const auto noteOf = [](int id) {
        return value(QStringLiteral("select NOTE from KEPT_STATEMENT_PROBE where ID=%1").arg(id)).toString();
    };

    insertRow(1);
    module.GrabDatabaseConnection("look");
    EXPECT_GE(m_session->DatabaseConnection()->StatementShelf()->size(), 1) << "the insert waits for its next run";
    module.ReleaseDatabaseConnection("look");

    // Made on the fixture's own attachment, while the session's connection keeps the prepared insert.
    run("create trigger KEPT_STATEMENT_PROBE_BI for KEPT_STATEMENT_PROBE before insert as "
        "begin new.NOTE = 'triggered'; end");
    insertRow(2);

    // A hold inside a longer one looks again, too: a statement prepared later sees what changed meanwhile.
    module.GrabDatabaseConnection("outer");
    run("alter trigger KEPT_STATEMENT_PROBE_BI as begin new.NOTE = 'triggered again'; end");
    // The outer hold is already open, so starting the transaction raises the module's count from 1
    // to 2 and the session is not asked again. The check for changed metadata must therefore
    // happen on an inner hold too.
    insertRow(3);
    module.ReleaseDatabaseConnection("outer");

    // The first row was written before the trigger existed; the other two show the trigger as it
    // stood at their own insert.
    EXPECT_EQ(noteOf(1), "as written");
    EXPECT_EQ(noteOf(2), "triggered");
    EXPECT_EQ(noteOf(3), "triggered again");

    // Given back to its pool, the connection keeps nothing that holds the table.
    m_session->ReleaseDatabaseConnection();
    run("drop table KEPT_STATEMENT_PROBE");
}
