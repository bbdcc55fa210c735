/*
 * Drives a server dataset module over GROUPS from request parameters to SQL to rows or JSON, and
 * checks what comes out. SetUp gives each test the same four rows, three of agency 1 and one of
 * agency 2, so an answer of keys 1, 2, 3 means that the agency condition held and no other filter
 * did. A module must be given a session with SetDatabaseDM before it is asked for data, and its
 * rows are read through the reference that GetData returns. The cache tests also rely on sessions
 * that share one cache tag. The answer hook and the debug log are shared by the whole process, so
 * the tests that use them put them back.
 */
#include "features/settings/server/tdmserverbank.h"
#include "server/tdmserverbasedataset.h"
#include "server/answerhook.h"
#include "server/sqlmacros.h"

#include "data/agencysettingscache.h"
#include "data/dataset/datasetcopy.h"
#include "data/debuglog.h"
#include "data/json/jsonvalue.h"
#include "data/rijndaelcipher.h"

#include "servermodulefixture.h"
#include "testservermodules.h"
#include "common/failureof.h"

#include <QRegularExpression>

namespace {

const qint64 Agency = 1;

/// A cached agency-wide list over GROUPS.
class TdmServerTestGroupList : public TdmServerTestGroups
{
public:
    // The cached dataset name is the only thing that differs from the base module: with it set, an
    // unfiltered GetData may be answered from the agency cache.
    TdmServerTestGroupList() { SetCachedDatasetName(QStringLiteral("TestGroupListCDS")); }
};

// Gives hearLine, which has no state of its own, and the tests one common list. The list outlives
// a test, so whoever listens clears it before making the request.
QStringList &heardLines()
{
    static QStringList lines;
    return lines;
}

// Passed to RegisterListener twice: once to start listening and once more with true to stop.
void hearLine(const QString &line)
{
    heardLines() << line;
}

// Starts at the first row wherever the cursor stands and leaves it at the end. The keys keep the
// order of the dataset, so comparing with a literal list checks the order as well as the content.
QList<qint64> keysOf(DataSet &rows)
{
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName("GROUPNO").asLargeInt();
    return keys;
}

} // namespace

class TdmServerBaseDatasetTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        run("delete from GROUPS");
        // Emptied so that the log view test can count exact numbers of rows.
        run("delete from CHANGELOG");
        // Generated keys start well above the fixed keys 1 to 4 and cannot collide with them.
        run("set generator GROUPNO_GEN to 1000");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, DESCRIPTION, AGENCY_LINKNO) "
            "values (1, 3, 'Alpha', 'first', 1)");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, DESCRIPTION, AGENCY_LINKNO) "
            "values (2, 4, 'Beta', 'second', 1)");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, DESCRIPTION, AGENCY_LINKNO) "
            "values (3, 3, 'Gamma', 'third', 1)");
        // The only row of another agency, with the same group type as keys 1 and 3. If key 4 turns
        // up in a list for agency 1, the agency condition was lost.
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, DESCRIPTION, AGENCY_LINKNO) "
            "values (4, 3, 'Delta', 'other agency', 2)");
        // Each test (and each repetition) its own cache tag: the agency cache lives as long as the process.
        static int runs = 0;
        // The running number is needed besides the name because a repeated run of one test has the
        // same name; without it the second run would find the list cached by the first.
        m_cacheTag = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
            + QString::number(++runs);
        m_session = makeSession(Agency, m_cacheTag);
    }

    // Kept so that a test can open a further session with the same tag as m_session.
    QString m_cacheTag;
    // Owned here, while modules get a plain pointer. Modules are locals of the test body and are
    // gone before the fixture releases the session.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
};

// One module answers all cases in turn, so a filter that survived its request would spoil the next
// one: group type 3 left over from the second case would hide key 2, which has type 4, in the
// third.
TEST_F(TdmServerBaseDatasetTest, RequestParametersFilterTheRowsOfTheSessionsAgency)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    struct Case
    {
        const char *name;
        const char *param;
        QVariant value;
        QList<qint64> keys;
    };
    // For " 3, 1 ,4" the blanks are dropped, the rows come in the order of the query and not of
    // the list, and key 4 falls to the agency condition, which leaves 1 and 3. "beta" finds
    // 'Beta', so names match regardless of case.
    const Case cases[] = {
        {"no filter", nullptr, {}, {1, 2, 3}},
        {"type", "groupType", qint64(3), {1, 3}},
        {"one key of a list", "groupNos", "2", {2}},
        {"key list with blanks", "groupNos", " 3, 1 ,4", {1, 3}},
        {"name", "name", "beta", {2}},
        {"names as a list", "name", "Alpha,Gamma", {1, 3}},
        {"by key", "recNo", qint64(3), {3}},
        {"on a worker thread", "allowCancel", true, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Params params;
        // A null name leaves the request empty. The parameter is created without a definite type
        // because the cases carry integers, strings and a boolean.
        if (c.param)
            params.createParam(ftUnknown, QString::fromLatin1(c.param)).setValue(c.value);
        EXPECT_EQ(keysOf(module.GetData(&params)), c.keys);
    }
    // Neither the repeated requests nor the one on a worker thread leave a further connection
    // counted.
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
}

// Splitting the text at its comma gives "1", which is a number, and "2) or (1=1", which is not.
// Failing the conversion keeps such text from becoming part of the statement.
TEST_F(TdmServerBaseDatasetTest, KeyListItemThatIsNoNumberFailsBeforeAnySqlRuns)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    Params params;
    params.createParam(ftString, "groupNos").setAsString("1,2) or (1=1");
    EXPECT_THROW(module.GetData(&params), ConversionError);
    EXPECT_FALSE(module.MainCDSQuery().isActive()) << "no partial result";
    EXPECT_EQ(module.DatabaseConnectionCount(), 1);
}

TEST_F(TdmServerBaseDatasetTest, ColumnListsThatLeaveNoColumnAreRefusedBeforeAnySqlRuns)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    struct Case
    {
        const char *name;
        const char *json;
        const char *message;
    };
    // The second case uses the name of a request parameter, groupType, whose column is called
    // GROUPTYPE_LINKNO; only column names count. The message lists the names without the blank
    // that followed the comma in the request.
    const Case cases[] = {
        {"no such column", R"({"includeCols": "NOSUCH"})",
         "The specified Include Columns name no column of TestGroups that can be read: NOSUCH"},
        {"names that are no columns", R"({"includeCols": "groupType, other"})",
         "The specified Include Columns name no column of TestGroups that can be read: groupType,other"},
        {"every column left out", R"({"excludeCols": "GROUPNO,GROUPTYPE_LINKNO,GROUPS,DESCRIPTION,ISACTIVE,AGENCY_LINKNO"})",
         "The specified Exclude Columns leave no column of TestGroups to read."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>([&] { module.GetDataJSON(QString::fromUtf8(c.json)); }),
                  QString::fromUtf8(c.message));
    }
    // A list that names a column still reads it.
    const QString text = module.GetDataJSON(R"({"includeCols": "NOSUCH, groups", "noMetadata": true})");
    // NOSUCH is passed over because "groups" matches a column, in spite of its lower case. 'Alpha'
    // is a value of GROUPS and 'first' one of DESCRIPTION, so the two checks together show that
    // just the named column was read.
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("first"))) << text.toStdString();
}

// An undefined name is an error and not ignored: a misspelt filter would otherwise return the
// whole list as if it had been applied.
TEST_F(TdmServerBaseDatasetTest, ParameterTheModuleDoesNotDefineFailsTheRequest)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    Params params;
    params.createParam(ftString, "noSuchParam").setAsString("x");
    EXPECT_THROW(module.GetData(&params), Exception);
}

TEST_F(TdmServerBaseDatasetTest, AnswerPassesTheTestHookWithItsRowsAndNoRequestCanMakeItWait)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    // No real count is negative, so -1 still standing at the end would mean that the hook never
    // ran.
    int rowsSeen = -1;
    SetBeforeAnswerHook([&](TdmBaseDataSnap &answering) {
        // The hook receives the base type. Casting to a reference throws if the answering module
        // is of another kind, where a pointer cast would give null.
        rowsSeen = dynamic_cast<TdmServerBaseDataset &>(answering).MainCDSQuery().recordCount();
        throw ECancelQueryException(QStringLiteral("Query Processing Cancelled"));
    });
    EXPECT_THROW(module.GetData(), ECancelQueryException) << "a cancel raised while the answer waits ends the call";
    // The hook must go before the test ends, since its lambda refers to the local rowsSeen and
    // would also cancel the requests of later tests.
    SetBeforeAnswerHook({});
    EXPECT_EQ(rowsSeen, 3) << "the hook runs once the rows are read";

    Params delayed;
    delayed.createParam(ftLargeint, "delay").setAsLargeInt(30);
    EXPECT_THROW(module.GetData(&delayed), Exception) << "a pause is no request parameter";
}

// The first read fills the cache, then a row is added behind its back. From there on key 5 tells
// the source of an answer: missing means the cache, present means the database.
TEST_F(TdmServerBaseDatasetTest, WholeListComesFromTheCacheButFilteredAndForcedRequestsQueryTheDatabase)
{
    TdmServerTestGroupList module;
    module.SetDatabaseDM(m_session.get());
    EXPECT_EQ(keysOf(module.GetData()), (QList<qint64>{1, 2, 3}));
    // Plain SQL goes past the module, so nothing tells the cache that its list is out of date.
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (5, 3, 'Epsilon', 1)");

    EXPECT_EQ(keysOf(module.GetData()), (QList<qint64>{1, 2, 3})) << "served from the cache";

    Params byType;
    byType.createParam(ftLargeint, "groupType").setAsLargeInt(3);
    EXPECT_EQ(keysOf(module.GetData(&byType)), (QList<qint64>{1, 3, 5}));

    // A criterion of a nested parameter group filters as much as a plain one.
    module.GetParamDefs().ParamDefByName("criteria").ChildDefs()->Params().paramByName("description").setAsString("second");
    // The value was set in the module's own definitions, so GetData needs no request object to see
    // it.
    EXPECT_EQ(keysOf(module.GetData()), (QList<qint64>{2}));
    // Without this the description would stay set in the definitions and go on filtering the
    // requests below.
    module.GetParamDefs().ResetValues(true);

    Params forced;
    forced.createParam(ftBoolean, "forceRefresh").setAsBoolean(true);
    EXPECT_EQ(keysOf(module.GetData(&forced)), (QList<qint64>{1, 2, 3, 5}));
    EXPECT_EQ(keysOf(module.GetData()), (QList<qint64>{1, 2, 3})) << "the forced read leaves the cache entry alone";
}

// Both sessions use the same cache tag, so only the agency can keep their entries apart. The last
// read repeats the first one to show that filling the list of agency 2 did not replace that of
// agency 1.
TEST_F(TdmServerBaseDatasetTest, TwoAgenciesOfOneDatabaseEachGetTheirOwnCachedList)
{
    TdmServerTestGroupList first;
    first.SetDatabaseDM(m_session.get());
    EXPECT_EQ(keysOf(first.GetData()), (QList<qint64>{1, 2, 3}));

    auto otherAgency = makeSession(2, m_cacheTag);
    TdmServerTestGroupList second;
    second.SetDatabaseDM(otherAgency.get());
    EXPECT_EQ(keysOf(second.GetData()), (QList<qint64>{4}));
    EXPECT_EQ(keysOf(first.GetData()), (QList<qint64>{1, 2, 3}));
}

// Two sessions with one cache tag stand for two users. The reader fills the cache first; had the
// writer's save not made that entry stale, the last read would still give the old three keys.
TEST_F(TdmServerBaseDatasetTest, SaveThroughAnyModuleOfTheListMakesEverySessionReadItAgain)
{
    TdmServerTestGroupList reader;
    reader.SetDatabaseDM(m_session.get());
    EXPECT_EQ(keysOf(reader.GetData()).size(), 3);

    auto writerSession = makeSession(Agency, m_cacheTag);
    TdmServerTestGroupList writer;
    writer.SetDatabaseDM(writerSession.get());
    // Sets up the columns that are copied to the client dataset below.
    writer.CreateMainDataset();
    DataSet client;
    CopyToClientDataset(writer.MainCDSQuery(), client);
    // Has to be on before the append: the delta is taken from the logged changes, and a row added
    // without logging would not be in it.
    client.setLogChanges(true);
    client.append();
    // The row is sent with the temporary key -1. The check at the end looks for the key that
    // ApplyUpdates returns.
    client.fieldByName("GROUPNO").setAsLargeInt(-1);
    client.fieldByName("GROUPS").setAsString("Saved");
    client.post();
    DataSet delta;
    delta.loadDelta(client);
    const qint64 key = writer.ApplyUpdates(delta);

    EXPECT_TRUE(keysOf(reader.GetData()).contains(key));
}

// Both requests ask for logging, with key 0 and with key 2. A count of 1 together with RECNO 2
// shows which of them was written.
TEST_F(TdmServerBaseDatasetTest, LogViewWritesAViewRowOnlyForAPositiveKey)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    for (const qint64 recNo : {qint64(0), qint64(2)}) {
        Params params;
        params.createParam(ftBoolean, "logView").setAsBoolean(true);
        params.createParam(ftLargeint, "recNo").setAsLargeInt(recNo);
        module.GetData(&params);
    }
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION = 'View'").toLongLong(), 1);
    EXPECT_EQ(value("select RECNO from CHANGELOG where LOGACTION = 'View' and TABLENAME = 'GROUPS'").toLongLong(), 2);
}

TEST_F(TdmServerBaseDatasetTest, JsonRequestAnswersTheRowsUnderTheDisplayName)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    const QString text = module.GetDataJSON(R"({"groupType": 4, "noMetadata": true})");
    JsonValue document;
    ASSERT_TRUE(parseJson(text, document)) << text.toStdString();
    // Looking up a name gives a pointer into the parsed document, null when the name is missing.
    // The assertion below stops the test before a null pointer is followed, and the missing
    // metaData is checked the same way.
    const JsonValue *dataset = document.object().value(u"dataset");
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->object().value(u"name")->toString(), "TestGroups");
    EXPECT_FALSE(dataset->object().value(u"metaData"));
    EXPECT_TRUE(text.contains("\"Beta\"")) << text.toStdString();
    EXPECT_FALSE(text.contains("\"Alpha\"")) << text.toStdString();
    EXPECT_FALSE(module.MainCDSQuery().isActive()) << "the JSON path leaves no rows behind";

    // Both display names in this test are the class name without its TdmServer prefix: TestGroups
    // and Bank.
    EXPECT_EQ(TdmServerBank().DisplayName(), "Bank");
}

// The first statement uses up the setting. The second is built from the same module without
// setting it again, and has two blanks where DISTINCT stood.
TEST_F(TdmServerBaseDatasetTest, DistinctHoldsForOneStatementOnly)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    module.GetParams();
    module.SetSelectDistinct(true);
    const QString first = module.BuildSelectSQL();
    const QString second = module.BuildSelectSQL();
    EXPECT_TRUE(first.startsWith("Select DISTINCT GROUPNO,")) << first.toStdString();
    EXPECT_TRUE(second.startsWith("Select  GROUPNO,")) << second.toStdString();
}

TEST_F(TdmServerBaseDatasetTest, RowWindowCopiesOnlyTheRowsAskedFor)
{
    run("delete from GROUPS");
    {
        // All 120 inserts share one transaction, which must be committed before the module can see
        // the rows through its own session.
        FbTransaction transaction(database());
        for (int key = 1; key <= 120; ++key) {
            // arg replaces both places marked %1, so key 7 gives the values 7 and 'G7'.
            execute(transaction, QStringLiteral("insert into GROUPS (GROUPNO, GROUPS, AGENCY_LINKNO) values (%1, 'G%1', 1)")
                                     .arg(key));
        }
        transaction.commit();
    }
    class WindowModule : public TdmServerTestGroups
    {
    public:
        // Calls the row copying directly in order to pass a window of its own. Both bounds count
        // from 1 and belong to the window, so 51 to 100 makes 50 rows. Key and row number agree
        // here because the table holds keys 1 to 120 without gaps and they arrive in order.
        void ExecuteMainQuery() override
        {
            ProcessQueryDataset(PrepareQuery(), VelorFieldDefs().GetNonSelectFields(), false, false, 51, 100, 0);
        }
    } module;
    module.SetDatabaseDM(m_session.get());
    const QList<qint64> keys = keysOf(module.GetData());
    ASSERT_EQ(keys.size(), 50);
    EXPECT_EQ(keys.first(), 51);
    EXPECT_EQ(keys.last(), 100);
}

// The list is changed in place and the result tells whether anything is left in it. Keys to remove
// that are not in the list, such as 4 in the first case, are passed over. The last case uses keys
// above 32 bits, which have to come through whole.
TEST_F(TdmServerBaseDatasetTest, SubtractRecNosRemovesTheKeysOfTheSecondList)
{
    struct Case
    {
        const char *name;
        QList<qint64> keys;
        QList<qint64> remove;
        QList<qint64> left;
        bool remains;
    };
    const Case cases[] = {
        {"some removed", {1, 3, 5, 7}, {3, 4, 7}, {1, 5}, true},
        {"all removed", {2, 4}, {1, 2, 3, 4}, {}, false},
        {"nothing to remove", {2, 4}, {}, {2, 4}, true},
        {"nothing there", {}, {1}, {}, false},
        {"large keys", {4294967296LL, 4294967297LL}, {4294967296LL}, {4294967297LL}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A working copy, since the cases are constant and the call edits its first argument.
        QList<qint64> keys = c.keys;
        EXPECT_EQ(TdmServerBaseDataset::SubtractRecNos(keys, c.remove), c.remains);
        EXPECT_EQ(keys, c.left);
    }
}

TEST_F(TdmServerBaseDatasetTest, BranchRestrictionLimitsTheRowsToTheUsersBranches)
{
    // The group type stands in for a branch column.
    class BranchModule : public TdmServerTestGroups
    {
    public:
        QString PrepareQuery() override
        {
            // Calls the update dataset's version, not that of the direct base class, so that the
            // conditions below are the ones this test adds itself.
            TdmServerBaseUpdateDataset::PrepareQuery();
            Where().add(QStringLiteral("AGENCY_LINKNO=:AGENCY_LINKNO"));
            // Adds nothing while the user has no branch restrictions. It has to come before
            // BuildSelectSQL, which turns the collected conditions into text.
            AddBranchRestriction(QStringLiteral("GROUPTYPE_LINKNO"));
            return BuildSelectSQL() + QStringLiteral(" order by GROUPNO");
        }
    } module;
    module.SetDatabaseDM(m_session.get());
    EXPECT_EQ(keysOf(module.GetData()), (QList<qint64>{1, 2, 3})) << "no restriction";
    // Permissions are read again for each request, so the same module follows the change. Type 3
    // belongs to keys 1, 3 and 4, and the agency condition takes away 4.
    m_session->KSUserPermissions().SetAllowedBranches({3});
    m_session->KSUserPermissions().SetUseBranchRestrictions(true);
    EXPECT_EQ(keysOf(module.GetData()), (QList<qint64>{1, 3}));
}

// A paged request expands the same text page after page; a macro that reads a parameter's value is
// expanded with the value of the moment.
TEST_F(TdmServerBaseDatasetTest, StatementMacrosFollowTheParameterValuesOfEachRequest)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    const QString plain = QStringLiteral("select %COALESCESUMZERO(AMOUNT)% from %GENERICTABLENAME%");
    // The free function gives the reference text. The module is asked twice so that an expansion
    // it might reuse is compared as well.
    const QString expected = ExpandSQLMacros(plain, m_session->DBType(), &module.GetParams());
    EXPECT_EQ(module.ExpandSQLMacros(plain), expected);
    EXPECT_EQ(module.ExpandSQLMacros(plain), expected);

    // The reference stays in use for both values: only the parameter changes between the calls
    // while the statement text is the same. An expansion remembered by text alone would answer the
    // second call with the time of 2024.
    Param &from = module.GetParams().createParam(ftDateTime, QStringLiteral("FromDate"));
    const QString nested = QStringLiteral("select 1 from RDB$DATABASE where CURRENT_TIMESTAMP > "
                                          "%NESTEDTIMESTAMPPARAM(FromDate)%");
    const QDateTime first(QDate(2024, 3, 1), QTime(9, 30));
    const QDateTime second(QDate(2025, 7, 14), QTime(18, 0));
    from.setValue(first);
    EXPECT_TRUE(module.ExpandSQLMacros(nested).endsWith(TimestampLiteral(first)));
    from.setValue(second);
    EXPECT_TRUE(module.ExpandSQLMacros(nested).endsWith(TimestampLiteral(second)));
    EXPECT_EQ(module.ExpandSQLMacros(plain), expected);
}

TEST_F(TdmServerBaseDatasetTest, RequestLogsItsStatementTimesAndRecordCountsLineByLine)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    // The log belongs to the process. Its priority is saved here, and both priority and listener
    // are put back before the checks begin.
    const int priority = DebugLog().LogPriority();
    DebugLog().SetLogPriority(0);
    DebugLog().RegisterListener(hearLine);
    heardLines().clear();
    module.GetData();
    DebugLog().RegisterListener(hearLine, true);
    DebugLog().SetLogPriority(priority);

    // Read after the request, because the log lines are compared with the statement that was
    // really run.
    const QString sql = module.MainQuery().sql();
    const QString number = QStringLiteral("\\d+\\.\\d\\d");
    // Each line is stamped and tagged with the session first: the message is what follows the last tab.
    const QString expected[] = {
        QStringLiteral("Running ") + QRegularExpression::escape(module.Name() + u' ' + module.MainQuery().name())
            + QStringLiteral("\r\n\\[SQL\\] ") + QRegularExpression::escape(sql),
        QRegularExpression::escape(module.MainQuery().name() + QStringLiteral(" [Params] AGENCY_LINKNO=1")),
        QStringLiteral("\\[Execution Time\\] ") + number + QStringLiteral(", \\[EOF\\] False, SQL Hash = ")
            + MD5Hex(sql),
        QRegularExpression::escape(module.Name()
                                   + QStringLiteral(".ProcessQueryDataset processing completed, 3 records processed.")),
        QStringLiteral("TdmServerTestGroups\\.GetData processing completed, 3 records processed\\."),
        QStringLiteral("TdmServerTestGroups\\.GetData \\[Overall Time\\] ") + number,
    };
    // Each pattern may match any of the lines, so neither their order nor additional lines matter.
    // Names and SQL are escaped because they can hold characters with a meaning in a pattern.
    for (const QString &pattern : expected) {
        SCOPED_TRACE(pattern.toStdString());
        // The leading tab and the closing end mark make the pattern cover the whole message and
        // not just a part of it.
        const QRegularExpression line(QStringLiteral("\t") + pattern + u'$');
        EXPECT_TRUE(std::any_of(heardLines().begin(), heardLines().end(),
                                [&line](const QString &heard) { return line.match(heard).hasMatch(); }))
            << heardLines().join(u'\n').toStdString();
    }
}

// The second request has the same shape as the first, so whatever the module keeps from one to the
// other must show neither in the log nor in the rows.
TEST_F(TdmServerBaseDatasetTest, RequestOfAShapeReadBeforeAnswersAndLogsAsTheFirst)
{
    TdmServerTestGroups module;
    module.SetDatabaseDM(m_session.get());
    const int priority = DebugLog().LogPriority();
    DebugLog().SetLogPriority(0);
    DebugLog().RegisterListener(hearLine);
    // Each line's message (after its stamp and session), times left out; and the rows as the result shows them.
    const auto request = [&module] {
        heardLines().clear();
        DataSet &rows = module.GetData();
        // Taken before the loop moves the cursor, so the position in which GetData leaves it is
        // compared too.
        QStringList seen{QString::number(rows.recNo())};
        // Keeps the text after the last tab and turns times such as 0.02 into T, as they differ
        // from run to run.
        for (const QString &line : heardLines())
            seen << line.section(u'\t', -1).replace(QRegularExpression(QStringLiteral("\\d+\\.\\d\\d")), "T");
        for (rows.first(); !rows.eof(); rows.next()) {
            QString row;
            for (int i = 0; i < rows.fieldCount(); ++i) {
                const Field &field = rows.field(i);
                // The type name goes in front of the value, so that equal text from values of
                // different types still counts as a difference.
                row += field.isNull() ? QStringLiteral("NULL")
                                      : QString::fromLatin1(field.value().typeName()) + u':' + field.asString();
                row += u'|';
            }
            seen << row;
        }
        return seen;
    };
    const QStringList first = request();
    const QStringList second = request();
    DebugLog().RegisterListener(hearLine, true);
    DebugLog().SetLogPriority(priority);
    EXPECT_EQ(second, first);
    // The position and the three rows make four entries. More than four proves that log lines were
    // heard; two silent requests would otherwise compare equal.
    EXPECT_GT(first.size(), 4);
}
