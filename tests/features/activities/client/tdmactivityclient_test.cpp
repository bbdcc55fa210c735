/*
 * Drives the activity client module in process and compares its dataset with the rows that end up
 * in ACTIVITY and ACTDATETIME. A new activity starts as an unsaved dataset row with negative
 * temporary keys or a generator key, is filled in by the test, and reaches the tables through
 * ApplyUpdates. Mailer records and deletions skip that dataset editing and are single calls on the
 * module. The session, manager and module are built in that order for each test, and activities
 * are cleared first, so counts and maximum keys refer to the test's own rows.
 */
#include "features/activities/client/tdmactivityclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

namespace {

const qint64 Agency = 1;

} // namespace

class TdmActivityClientTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        run("delete from ACTIVITY");
        m_session = makeSession(Agency);
        // All three rights are granted for each kind of activity, so no test here fails on
        // permissions and the failures below have other causes.
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        m_session->KSUserPermissions().SetReminderAccessRights(all);
        m_session->KSUserPermissions().SetNotesAccessRights(all);
        m_session->KSUserPermissions().SetMailerAccessRights(all);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_module = CreateClientDM<TdmActivityClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module goes first and the session last, since each was built on the one released
        // after it.
        m_module.reset();
        m_manager.reset();
        m_session.reset();
    }

    DataSet &activity() { return m_module->GetMainQueryDataset(); }

    /// A column of the stored activity `activityNo` (A.: ACTIVITY, AD.: its ACTDATETIME row).
    static QVariant stored(const QString &column, qint64 activityNo)
    {
        // The inner join finds nothing when the date-time row is missing, so reading even an A.
        // column also depends on that row having been saved. The column name is pasted into the
        // SQL text, hence the required A. or AD. prefix.
        return value(QStringLiteral("select %1 from ACTIVITY A join ACTDATETIME AD on AD.ACTIVITY_LINKNO = "
                                    "A.ACTIVITYNO where A.ACTIVITYNO = %2")
                         .arg(column)
                         .arg(activityNo));
    }

    /// Fills what a reminder needs besides its keys.
    void describeReminder(const QString &subject)
    {
        // Writes to the dataset's current row, so a new activity must have been started just
        // before. Keys are left alone, which lets the tests follow them through the save.
        activity().fieldByName("ActType_LinkNo").setAsLargeInt(0);
        activity().fieldByName("UserName").setAsString("AGENT1");
        activity().fieldByName("Subject").setAsString(subject);
        activity().fieldByName("ActDateTime").setAsDateTime(QDateTime(QDate(2026, 5, 4), QTime(10, 30), Qt::UTC));
        activity().fieldByName("AlarmMinOffset").setAsInteger(15);
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TdmActivityClient> m_module;
};

TEST_F(TdmActivityClientTest, NewActivityWithTemporaryKeysIsSavedUnderGeneratorKeysAndLoadsBack)
{
    const qint64 key = m_module->NewActivity(false);

    ASSERT_LT(key, 0);
    EXPECT_EQ(activity().state(), DataSetState::Insert);
    EXPECT_EQ(activity().fieldByName("ActivityNo").asLargeInt(), key);
    // The date-time row takes the very next temporary key of the process.
    EXPECT_EQ(activity().fieldByName("ActDateTimeNo").asLargeInt(), key - 1);
    EXPECT_EQ(activity().fieldByName("IsToDo").asString(), "N");

    describeReminder("Call back");
    // The test never posts the row, which is still in Insert state; ApplyUpdates has to include it
    // in the save.
    m_module->ApplyUpdates({});
    // The temporary key is useless after the save, so the key now stored is asked from the module
    // and used for every later lookup.
    const qint64 saved = m_module->recNo();
    ASSERT_GT(saved, 0);
    EXPECT_EQ(stored("AD.ALARMMINOFFSET", saved).toInt(), 15);
    EXPECT_GT(stored("AD.ACTDATETIMENO", saved).toLongLong(), 0);

    EXPECT_EQ(m_module->LoadActivity(saved), saved);
    // Loading replaces what the dataset held: one record, read back from the tables, and no
    // leftover of the inserted row.
    ASSERT_EQ(activity().recordCount(), 1);
    EXPECT_EQ(activity().fieldByName("Subject").asString(), "Call back");
    EXPECT_EQ(activity().fieldByName("ActDateTime").asDateTime(),
              QDateTime(QDate(2026, 5, 4), QTime(10, 30), Qt::UTC));
}

TEST_F(TdmActivityClientTest, NewActivityWithRealKeyTakesAGeneratorValueAtOnce)
{
    const qint64 key = m_module->NewActivity(true);

    ASSERT_GT(key, 0);
    EXPECT_EQ(activity().fieldByName("ActivityNo").asLargeInt(), key);
    // Only the activity's key is real at this point; its date-time row still waits for the save to
    // get one.
    EXPECT_LT(activity().fieldByName("ActDateTimeNo").asLargeInt(), 0);
    describeReminder("Keyed");
    m_module->ApplyUpdates({});
    // Looking up by the key handed out before the save shows that a positive key is kept and not
    // replaced.
    EXPECT_EQ(stored("A.SUBJECT", key).toString(), "Keyed");
}

TEST_F(TdmActivityClientTest, CreateNextActivityAddsAFurtherRowToTheOpenDataset)
{
    const qint64 first = m_module->NewActivity(false);
    describeReminder("First");
    // The first row is still being inserted when the next one is requested, so it must be kept as
    // a pending row rather than dropped.
    const qint64 second = m_module->CreateNextActivity(false);
    describeReminder("Second");
    const qint64 third = m_module->CreateNextActivity(true);
    describeReminder("Third");

    EXPECT_LT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_GT(third, 0);
    EXPECT_EQ(activity().state(), DataSetState::Insert);
    EXPECT_EQ(activity().fieldByName("ActivityNo").asLargeInt(), third);
    EXPECT_EQ(activity().fieldByName("IsToDo").asString(), "N");
    // One call saves three pending rows, two with temporary keys and one that already has its
    // generator key.
    m_module->ApplyUpdates({});

    // The inner select sorts the subjects, so the joined text doesn't depend on the order in which
    // the rows were saved.
    EXPECT_EQ(value("select list(SUBJECT, ',') from (select SUBJECT from ACTIVITY order by SUBJECT)").toString(),
              "First,Second,Third");
    EXPECT_EQ(stored("A.SUBJECT", third).toString(), "Third");
}

TEST_F(TdmActivityClientTest, InsertMailerRecStoresASentMailerAsAnActivity)
{
    struct Case
    {
        const char *name;
        qint64 profNo;
        qint64 resNo;
        qint64 expectedProfile; // 0: no link stored
        qint64 expectedResCard;
    };
    const Case cases[] = {
        {"no profile, no res card", 0, 0, 0, 0},
        {"negative keys", -4, -1, 0, 0},
        {"both linked", 77, 88, 77, 88},
    };
    // Turns a null link into 0, so that the table of cases can use plain numbers: keys of 0 and -4
    // both have to come back as 0, while 77 comes back as 77.
    auto link = [](const QVariant &stored) { return stored.isNull() ? qint64(0) : stored.toLongLong(); };
    // The profile and res card a mailer may name: the agency's own.
    run("delete from RESCARD where RESCARDNO = 88");
    // Removed and inserted again, so that the test also works when an earlier run left these keys
    // behind.
    run("delete from PROFILE where PROFILENO = 77");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (77, 'C', 'Client', 1)");
    run("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (88, 'Trip', 1)");
    const QDateTime sent(QDate(2026, 2, 3), QTime(8, 15), Qt::UTC);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the highest ACTIVITYNO below belongs to the record just
        // inserted.
        run("delete from ACTIVITY");
        m_module->InsertMailerRec(c.profNo, c.resNo, "Spring offers", {"Dear client,", "see the offers."}, sent,
                                  "M-17", "Newsletter", "offers.html", "AGENT1");

        const qint64 key = value("select max(ACTIVITYNO) from ACTIVITY").toLongLong();
        ASSERT_GT(key, 0);
        EXPECT_EQ(link(stored("A.PROFILE_LINKNO", key)), c.expectedProfile);
        EXPECT_EQ(link(stored("A.RESCARD_LINKNO", key)), c.expectedResCard);
        EXPECT_EQ(stored("A.ACTTYPE_LINKNO", key).toLongLong(), 2);
        EXPECT_EQ(stored("A.SUBJECT", key).toString(), "Spring offers");
        // The body goes in as a list of lines and is stored as one text, with a line feed between
        // lines and none at the end.
        EXPECT_EQ(stored("A.REMARKS", key).toString(), "Dear client,\nsee the offers.");
        EXPECT_EQ(stored("A.USERNAME", key).toString(), "AGENT1");
        EXPECT_EQ(stored("A.CREATEUSER", key).toString(), "AGENT1");
        EXPECT_EQ(stored("A.MAILERID", key).toString(), "M-17");
        EXPECT_EQ(stored("A.SUBCATEGORY", key).toString(), "Newsletter");
        EXPECT_EQ(stored("A.LINKDETAILS", key).toString(), "offers.html");
        EXPECT_EQ(stored("A.PRIVATE", key).toString(), "0");
        EXPECT_EQ(stored("A.ISTODO", key).toString(), "N");
        // Compared as text, so only the clock reading counts: 08:15 UTC must be stored as 08:15,
        // whatever time zone the value read back is marked with.
        EXPECT_EQ(stored("AD.ACTDATETIME", key).toDateTime().toString("yyyy-MM-dd hh:mm:ss"),
                  "2026-02-03 08:15:00");
        EXPECT_TRUE(stored("AD.COMPLETIONDATE", key).isNull());
        EXPECT_FALSE(stored("A.CREATEDATE", key).isNull());
    }
}

TEST_F(TdmActivityClientTest, AFailedMailerRecordSaysErrorSavingActivityWithTheServersReason)
{
    // The next generator value is taken already: the insert breaks the primary key.
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, AGENCY_LINKNO) "
        "values (gen_id(ACTIVITYNO_GEN, 0) + 1, 2, 1)");

    // A gen_id step of 0 reads the generator without advancing it. If it stands at 41, the row
    // above occupies 42, the very number the next insert will draw.
    const QString failure = failureOf<Exception>([&] {
        m_module->InsertMailerRec(0, 0, "Offers", {}, QDateTime::currentDateTimeUtc(), "M-1", "Mail", {}, "AGENT1");
    });

    EXPECT_TRUE(failure.startsWith("Error Saving Activity: ")) << failure.toStdString();
    // The prefix alone isn't enough; some text from the server has to follow it.
    EXPECT_GT(failure.size(), QStringLiteral("Error Saving Activity: ").size());
    // Just the row planted above remains, so the failed insert left nothing behind.
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 1);
}

TEST_F(TdmActivityClientTest, DeleteActivityNoDeletesInProcessAndIsRefusedWithoutAConnection)
{
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, AGENCY_LINKNO) values (501, 1, 1)");
    run("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, AGENCY_LINKNO) values (501, 501, 1)");

    m_module->DeleteActivityNo(501);
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 501").toInt(), 0);

    // Never connected and declared before the module that uses it, so it is also destroyed after
    // that module.
    TDMAppServerClient unconnected;
    auto offline = CreateClientDM<TdmActivityClient>(&unconnected);
    // The whole message is compared, and it names DeleteRecord although DeleteActivityNo is what
    // was called.
    EXPECT_EQ(failureOf<Exception>([&] { offline->DeleteActivityNo(501); }),
              "TdmActivityClient.DeleteRecord: not connected");
    EXPECT_EQ(failureOf<Exception>([&] { offline->ConnectRemote(nullptr, {}); }),
              "Connection cannot be nil.  Make sure the connection has been opened.");
}
