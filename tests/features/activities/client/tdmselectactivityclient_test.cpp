/*
 * Checks which activities a user gets to see, by profile and at a glance for a day or week, and
 * whether a reservation card already has a given reminder. Tests store activities with add, run a
 * query through the client module and compare the sorted activity numbers. What is listed depends
 * on the request's parameters and on the session's login, agency and rights, and several tests
 * change the session between two queries to tell these apart. Timed reminders are stored in UTC
 * and to-do items in local time, so tests that depend on the hour set a zone of their own.
 */
#include "features/activities/client/tdmselectactivityclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/server/tdmselectactivityserver.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

const qint64 SelectAgency = 1;
const qint64 OtherAgency = 2;
const qint64 ClientProfile = 10;
const qint64 AgentProfile = 50;
const qint64 OtherAgentProfile = 51;

/// The period at a glance covers, as "first..last".
QString period(int glanceType, const QDate &date)
{
    const auto [first, last] = TdmSelectActivityServer::GlancePeriod(glanceType, date);
    return first.toString(Qt::ISODate) + QStringLiteral("..") + last.toString(Qt::ISODate);
}

/// Restores the workstation's zone when a test that set another ends.
struct LocalZone
{
    explicit LocalZone(const char *zoneId) { TimeZoneUtils::SetLocalTimeZone(QTimeZone(zoneId)); }
    // As a destructor it also runs when a failed assertion leaves the test early, so the zone does
    // not reach the next test.
    ~LocalZone() { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }
};

} // namespace

class TdmSelectActivityClientTest : public ClientModuleFixture
{
protected:
    // One activity together with its date row. The defaults describe an open activity of the
    // agency's client, so a test names just what differs; the values are given by position, which
    // makes the order of the fields matter.
    struct Row
    {
        qint64 no;
        int type; // 0 reminder, 1 note, 2 mailer
        const char *user;
        const char *isPrivate;
        const char *isToDo;
        // Stored digit by digit without conversion: a test passes UTC for a timed reminder and
        // local time for a to-do item.
        QDateTime due;
        bool completed = false;
        qint64 profile = ClientProfile;
        // 0 means no reservation card and is stored as null.
        qint64 rescard = 0;
        const char *subject = "Call";
        qint64 agency = SelectAgency;
    };

    // The profiles are stored once for all tests and SetUp leaves them alone. Profile 10 is a
    // client of agent 50, profile 11 a client of agent 51, and profile 12 a vendor without an
    // agent; the limits on own activities depend on these differences.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, "
                           "AGENCY_LINKNO) values (%1, 'I', 'Client', %2, %3)")
                .arg(ClientProfile)
                .arg(AgentProfile)
                .arg(SelectAgency));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, "
                           "AGENCY_LINKNO) values (11, 'I', 'Other client', %1, %2)")
                .arg(OtherAgentProfile)
                .arg(SelectAgency));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (12, 'V', 'Vendor', %1)")
                .arg(SelectAgency));
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The date rows refer to the activities and are deleted before them.
        run(QStringLiteral("delete from ACTDATETIME"));
        run(QStringLiteral("delete from ACTIVITY"));
        // The connection comes first, because the module is created on its manager.
        connectClient(SelectAgency);
        m_module = CreateClientDM<TdmSelectActivityClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module has to go while the manager it was created on still exists.
        m_module.reset();
        disconnectClient();
    }

    static void add(const Row &row)
    {
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, RESCARD_LINKNO, USERNAME, "
                           "SUBJECT, PRIVATE, ISTODO, AGENCY_LINKNO) values (%1, %2, %3, %4, '%5', '%6', '%7', '%8', %9)")
                .arg(row.no)
                .arg(row.type)
                .arg(row.profile)
                .arg(row.rescard ? QString::number(row.rescard) : QStringLiteral("null"))
                .arg(QLatin1String(row.user), QLatin1String(row.subject), QLatin1String(row.isPrivate),
                     QLatin1String(row.isToDo))
                .arg(row.agency));
        // The activity number is the key here too. A completed activity gets a fixed date, as the
        // tests care only whether there is one.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                           "AGENCY_LINKNO) values (%1, %1, '%2', %3, %4)")
                .arg(row.no)
                .arg(row.due.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(row.completed ? QStringLiteral("'2026-01-01 00:00:00'") : QStringLiteral("null"))
                .arg(row.agency));
    }

    /// The ACTIVITYNO of every listed row, sorted.
    QList<qint64> listed()
    {
        // Sorted, so that the tests do not depend on the order of the list. The walk ends behind
        // the last row, so a test that reads a field afterwards has to locate a row first.
        QList<qint64> keys;
        DataSet &rows = m_module->GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next())
            keys << rows.fieldByName(QStringLiteral("ACTIVITYNO")).asLargeInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Keeps the order the module needs: prepare, fill in the parameters, run. A parameter set
    // before the preparation or after the run would not reach this query.
    QList<qint64> list(const std::function<void()> &setParams)
    {
        m_module->PrepareQuery();
        setParams();
        m_module->RunQuery();
        return listed();
    }

    QList<qint64> profileActivities(int actType = 0)
    {
        return list([&] {
            m_module->ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(ClientProfile);
            m_module->ParamByName(QStringLiteral("ACTTYPE")).setAsLargeInt(actType);
            // Not the name the session is logged in with. Every list made here thus also shows
            // that the name in the request opens nothing.
            m_module->ParamByName(QStringLiteral("USERNAME")).setAsString(QStringLiteral("SYSDBA"));
        });
    }

    std::unique_ptr<TdmSelectActivityClient> m_module;
};

TEST_F(TdmSelectActivityClientTest, GlancePeriodsRunMondayToSundayAndWholeMonths)
{
    EXPECT_EQ(period(1, QDate(2026, 12, 16)), "2026-12-16..2026-12-16");
    EXPECT_EQ(period(2, QDate(2026, 12, 16)), "2026-12-14..2026-12-20"); // a Wednesday
    // A Sunday belongs to the week it ends, so 20 December goes back to Monday the 14th and not
    // forward to the 21st.
    EXPECT_EQ(period(2, QDate(2026, 12, 20)), "2026-12-14..2026-12-20"); // a Sunday
    EXPECT_EQ(period(2, QDate(2026, 12, 14)), "2026-12-14..2026-12-20"); // a Monday
    EXPECT_EQ(period(3, QDate(2026, 1, 31)), "2026-01-01..2026-01-31");
    // 2028 is a leap year, so the last day has to be worked out from the calendar.
    EXPECT_EQ(period(3, QDate(2028, 2, 10)), "2028-02-01..2028-02-29");
    try {
        TdmSelectActivityServer::GlancePeriod(4, QDate(2026, 12, 16));
        // Reached only when nothing was raised; without it, a silently accepted type would pass
        // the test.
        FAIL() << "an unknown type must raise";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "At A Glance Run Type Unknown");
    }
}

TEST_F(TdmSelectActivityClientTest, OtherUsersPrivateActivitiesStayHiddenWhateverUserNameTheRequestSends)
{
    const QDateTime due(QDate(2026, 12, 1), QTime(9, 0));
    add({1, 0, "OTHER", "0", "N", due});
    add({2, 0, "OTHER", "1", "N", due});
    add({3, 0, "AGENT1", "1", "N", due});
    add({4, 0, "OTHER", "0", "N", due, false, ClientProfile, 0, "Call", OtherAgency});
    // Activity 2 is another user's private one and stays out, while 3 is private but the user's
    // own. Activity 4 belongs to another agency, although it hangs on the same profile.
    EXPECT_EQ(profileActivities(), (QList<qint64>{1, 3}));

    // The database owner's login sees every private activity, of its own agency only.
    m_module.reset();
    // The old session is given up completely before a new one takes its place; the module on top
    // of it is already gone.
    disconnectClient();
    m_session = makeSession(SelectAgency);
    TSessionIdentity owner;
    owner.AppName = QStringLiteral("Kestrovane");
    owner.AppType = LoginProgram::ThisProgram;
    owner.AgencyNo = SelectAgency;
    // Lower case, while the database user name below is upper case: the owner is recognised
    // whichever way the login was typed.
    owner.AppUserName = QStringLiteral("sysdba");
    owner.Username = QStringLiteral("SYSDBA");
    // The identity and the rights are in place before the module is created, so its first query
    // already runs as the owner.
    m_session->SetSessionIdentity(owner);
    grantEveryRecordRight(*m_session);
    m_manager = std::make_unique<TDMAppServerClient>();
    m_manager->Connect();
    m_manager->SetLocalDatabaseConnection(m_session.get());
    m_module = CreateClientDM<TdmSelectActivityClient>(m_manager.get());
    // The private activity 2 is added, but 4 is still missing: being the owner does not lift the
    // limit to the own agency.
    EXPECT_EQ(profileActivities(), (QList<qint64>{1, 2, 3}));
}

TEST_F(TdmSelectActivityClientTest, ActivityKindsFilterTheList)
{
    const QDateTime due(QDate(2026, 12, 1), QTime(9, 0));
    add({1, 0, "AGENT1", "0", "N", due});
    add({2, 0, "AGENT1", "0", "N", due, true});
    add({3, 1, "AGENT1", "0", "N", due});
    add({4, 2, "AGENT1", "0", "N", due});
    // The values of ACTTYPE are not the stored types: notes are stored as 1 but asked for with 2.
    // Value 3 gives reminders, 4 only the open ones, which drops the completed activity 2, and 5
    // gives mailers. For 0 and 9 the list is not narrowed.
    const struct
    {
        int actType;
        QList<qint64> expected;
    } cases[] = {{0, {1, 2, 3, 4}}, {2, {3}}, {3, {1, 2}}, {4, {1}}, {5, {4}}, {9, {1, 2, 3, 4}}};
    for (const auto &c : cases)
        EXPECT_EQ(profileActivities(c.actType), c.expected) << "ACTTYPE " << c.actType;
}

TEST_F(TdmSelectActivityClientTest, ReadRightsChooseTheKindsListedAndWhetherNamesAndTitlesShow)
{
    // SetUp does not clear this table, so a card left under the same number has to go first.
    run(QStringLiteral("delete from RESCARD where RESCARDNO = 30"));
    run(QStringLiteral("insert into RESCARD (RESCARDNO, STATUS, TRIPTITLE, AGENCY_LINKNO) values (30, 0, 'Lisbon', %1)")
            .arg(SelectAgency));
    const QDateTime due(QDate(2026, 12, 1), QTime(9, 0));
    add({1, 0, "AGENT1", "0", "N", due, false, ClientProfile, 30});
    add({2, 1, "AGENT1", "0", "N", due, false, ClientProfile, 30});
    // Refers to the session's own rights, so each case below takes effect with the next query and
    // the same module.
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    const TSecAccessTypes none;
    const struct
    {
        const char *why;
        TSecAccessTypes reminders, profiles, rescards;
        QList<qint64> listed;
        QString name, title;
    } cases[] = {
        {"every right", TSecAccessType::atRead, TSecAccessType::atRead, TSecAccessType::atRead, {1, 2}, "Client",
         "Lisbon"},
        {"notes only", none, none, none, {2}, "", ""},
        {"notes and profiles", none, TSecAccessType::atRead, none, {2}, "Client", ""},
        {"notes and res cards", none, none, TSecAccessType::atRead, {2}, "", "Lisbon"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        rights.SetNotesAccessRights(TSecAccessType::atRead);
        rights.SetReminderAccessRights(c.reminders);
        rights.SetIndProfileAccessRights(c.profiles);
        rights.SetResCardAccessRights(c.rescards);
        EXPECT_EQ(profileActivities(), c.listed);
        DataSet &rows = m_module->GetMainQueryDataset();
        // The note is listed in every case and so can show name and title each time. Locating it
        // is needed because the listing has left the dataset at its end.
        ASSERT_TRUE(rows.locate(QStringLiteral("ACTIVITYNO"), {qint64(2)}));
        // A missing right to profiles or cards does not remove the activity from the list; it only
        // leaves the name or the title empty.
        EXPECT_EQ(rows.fieldByName(QStringLiteral("NAME")).asString(), c.name);
        EXPECT_EQ(rows.fieldByName(QStringLiteral("TRIPTITLE")).asString(), c.title);
    }
    // No kind at all: the list is refused, not answered empty.
    rights.SetNotesAccessRights(none);
    rights.SetReminderAccessRights(none);
    // The loop did not touch the right to mailers. While it remained, one kind could still be
    // listed and the query would not be refused.
    rights.SetMailerAccessRights(none);
    QString refusal;
    try {
        profileActivities();
    } catch (const std::exception &error) {
        refusal = messageOf(error);
    }
    EXPECT_TRUE(refusal.contains(QStringLiteral("No permission to view activities."))) << refusal.toStdString();
}

TEST_F(TdmSelectActivityClientTest, OwnActivityLimitsNarrowTheListAndTheGoToCheck)
{
    const QDateTime due(QDate(2026, 12, 1), QTime(9, 0));
    add({1, 0, "AGENT1", "0", "N", due});
    add({2, 0, "OTHER", "0", "N", due});
    add({3, 0, "OTHER", "0", "N", due, false, 11});
    add({4, 0, "OTHER", "0", "N", due, false, 12});
    // Runs one query for each profile and joins the results, so an activity missing at the end was
    // left out of its own profile's list.
    const auto listAll = [this] {
        QList<qint64> keys;
        for (qint64 profile : {ClientProfile, qint64(11), qint64(12)})
            keys << list([&] { m_module->ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(profile); });
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    EXPECT_EQ(listAll(), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(m_module->CheckAllowedToGoToActivityNo(2));

    m_session->KSUserPermissions().SetViewOwnActivitiesOnly(1);
    // Limit 1 goes by the user of the activity: just the one of AGENT1 remains, and the check
    // before going to an activity follows the same rule.
    EXPECT_EQ(listAll(), (QList<qint64>{1}));
    EXPECT_TRUE(m_module->CheckAllowedToGoToActivityNo(1));
    EXPECT_FALSE(m_module->CheckAllowedToGoToActivityNo(2));

    // Limit 2: the allowed agents' clients, and every profile that is no client's.
    m_session->KSUserPermissions().SetViewOwnActivitiesOnly(2);
    m_session->KSUserPermissions().SetDefAgentProfile_LinkNo(AgentProfile);
    // Activities 1 and 2 belong to the client of agent 50, the allowed one. Activity 3 drops out,
    // because its client has agent 51, and 4 stays, because a vendor is no client. The user of the
    // activity no longer matters.
    EXPECT_EQ(listAll(), (QList<qint64>{1, 2, 4}));
    EXPECT_TRUE(m_module->CheckAllowedToGoToActivityNo(2));
    EXPECT_FALSE(m_module->CheckAllowedToGoToActivityNo(3));
    // An activity that does not exist is answered with false and raises nothing.
    EXPECT_FALSE(m_module->CheckAllowedToGoToActivityNo(99));
}

TEST_F(TdmSelectActivityClientTest, AtAGlanceFindsTheLastEveningOfTheWeekEastAndWestOfUtcAndOverdueToDos)
{
    // The two zones lie on opposite sides of UTC. Sunday 23:30 is 14:30 UTC on the same day in
    // Tokyo, but 07:30 UTC on Monday in Los Angeles, so a week cut at UTC midnight would go wrong
    // in one of them.
    for (const char *zone : {"Asia/Tokyo", "America/Los_Angeles"}) {
        SCOPED_TRACE(zone);
        // Has to stand before the first conversion, since utc uses the zone in force when it is
        // called. It ends with each pass of the loop.
        LocalZone local(zone);
        run(QStringLiteral("delete from ACTDATETIME"));
        run(QStringLiteral("delete from ACTIVITY"));
        const auto utc = [](const QDate &day, const QTime &time) {
            return TimeZoneUtils::LocalToUTC(QDateTime(day, time));
        };
        // Timed reminders are stored in UTC, to-do items in local time.
        add({1, 0, "AGENT1", "0", "N", utc(QDate(2026, 12, 20), QTime(23, 30))});
        // The first moment of the week, which belongs to it. In Tokyo this is 15:00 UTC on the
        // Sunday before.
        add({2, 0, "AGENT1", "0", "N", utc(QDate(2026, 12, 14), QTime(0, 0))});
        // Activities 3 and 4 lie half an hour outside the week, one after its end and one before
        // its start.
        add({3, 0, "AGENT1", "0", "N", utc(QDate(2026, 12, 21), QTime(0, 30))});
        add({4, 0, "AGENT1", "0", "N", utc(QDate(2026, 12, 13), QTime(23, 30))});
        add({5, 0, "AGENT1", "0", "Y", QDateTime(QDate(2026, 12, 20), QTime(23, 30))});
        // Open and more than a month old: an overdue to-do item is listed whatever period is asked
        // for. Activity 7 is the same but completed, and so is left out.
        add({6, 0, "AGENT1", "0", "Y", QDateTime(QDate(2026, 11, 10), QTime(10, 0))});
        add({7, 0, "AGENT1", "0", "Y", QDateTime(QDate(2026, 11, 10), QTime(10, 0)), true});
        add({8, 0, "AGENT1", "0", "N", utc(QDate(2026, 12, 16), QTime(12, 0)), true});
        add({9, 0, "OTHER", "0", "N", utc(QDate(2026, 12, 16), QTime(12, 0))});
        add({10, 1, "AGENT1", "0", "N", utc(QDate(2026, 12, 16), QTime(12, 0))});
        add({11, 0, "AGENT1", "0", "N", utc(QDate(2026, 12, 16), QTime(12, 0)), false, ClientProfile, 0, "Call",
             OtherAgency});

        m_module->RunWeekAtGlanceQuery(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
        // Besides the two outside the week, the completed 7 and 8, another user's 9, the note 10
        // and another agency's 11 are missing.
        EXPECT_EQ(listed(), (QList<qint64>{1, 2, 5, 6}));
        m_module->RunDayAtGlanceQuery(QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
        // For the Sunday alone, activity 2 of the Monday drops out, while the overdue item 6
        // remains.
        EXPECT_EQ(listed(), (QList<qint64>{1, 5, 6}));
    }
}

TEST_F(TdmSelectActivityClientTest, AtAGlanceOwnConditionIsTheSessionsLoginNotTheRequestsUserName)
{
    const QDateTime due = TimeZoneUtils::LocalToUTC(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    add({1, 0, "AGENT1", "0", "N", due});
    add({2, 0, "OTHER", "1", "N", due});
    m_module->PrepareQuery();
    // The parameters are set by hand, because RunDayAtGlanceQuery takes just a date and this test
    // has to send a foreign user name.
    m_module->ParamByName(QStringLiteral("USERNAME")).setAsString(QStringLiteral("OTHER"));
    m_module->ParamByName(QStringLiteral("ATAGLANCETYPE")).setAsLargeInt(1);
    m_module->ParamByName(QStringLiteral("ATAGLANCEDATE")).setValue(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
    m_module->RunQuery();
    // If the name sent were used, the list would show activity 2 of that user. It shows the
    // session's own activity instead.
    EXPECT_EQ(listed(), (QList<qint64>{1}));
}

TEST_F(TdmSelectActivityClientTest, RescardReminderExistsComparesAsTheReminderWouldBeStored)
{
    LocalZone local("America/New_York");
    const qint64 rescard = 700;
    const QDateTime day(QDate(2026, 12, 18), QTime(0, 0));
    // A time of day as a fraction of the day: 9.5 / 24 is about 0.396. Added to the day it gives
    // 09:30 local time, which is 14:30 UTC in New York in December.
    const double nineThirty = 9.5 / 24.0;
    const QDateTime dueLocal(QDate(2026, 12, 18), QTime(15, 0));
    // Deposit reminder with an absolute alarm: that time of the day, in UTC.
    add({1, 0, "AGENT1", "0", "N", TimeZoneUtils::LocalToUTC(QDateTime(QDate(2026, 12, 18), QTime(9, 30))), false,
         ClientProfile, rescard, "DEPOSIT DUE"});
    // Final payment without alarm: a to-do item at the given local time.
    add({2, 0, "AGENT1", "0", "Y", day, false, ClientProfile, rescard, "Final Payment Due"});
    // Another reminder, with and without the agency's alarm.
    add({3, 0, "AGENT1", "0", "N", TimeZoneUtils::LocalToUTC(dueLocal), false, ClientProfile, rescard, "Call"});
    add({4, 0, "AGENT1", "0", "Y", dueLocal, false, ClientProfile, rescard, "Visit"});
    // The same kind of row as the visit above, differing in subject and agency, so that the last
    // check can fail to find it only because of the agency.
    add({5, 0, "AGENT1", "0", "Y", dueLocal, false, ClientProfile, rescard, "Other agency", OtherAgency});

    bool alarm = true;
    // The flag is captured by reference, so changing it below changes the answer for later calls
    // without setting the check again.
    m_module->SetRemindAlarmCheck([&alarm] { return alarm; });
    // The subject is compared without regard to case. With the alarm given, the search is for a
    // timed reminder at 14:30 UTC, which is activity 1.
    EXPECT_TRUE(m_module->RescardReminderExists(rescard, day, "deposit due", true, true, nineThirty));
    // Without the alarm it looks for a to-do item at midnight local time, and activity 1 is
    // neither.
    EXPECT_FALSE(m_module->RescardReminderExists(rescard, day, "deposit due", true, false, nineThirty));
    // Finds the to-do item at the plain day; the time of 09:30 is still passed but does not count
    // without the alarm.
    EXPECT_TRUE(m_module->RescardReminderExists(rescard, day, "FINAL PAYMENT DUE", true, false, nineThirty));
    EXPECT_FALSE(m_module->RescardReminderExists(rescard + 1, day, "FINAL PAYMENT DUE", true, false, nineThirty));
    // For other reminders the alarm check decides and not the argument. It answers true here, so
    // 15:00 local time is looked for as a timed reminder at 20:00 UTC, which finds the call and
    // misses the visit.
    EXPECT_TRUE(m_module->RescardReminderExists(rescard, dueLocal, "call", false, false, 0));
    EXPECT_FALSE(m_module->RescardReminderExists(rescard, dueLocal, "visit", false, false, 0));
    alarm = false;
    // With the check answering false, the same moment is looked for as a to-do item in local time,
    // and the two results change places.
    EXPECT_TRUE(m_module->RescardReminderExists(rescard, dueLocal, "visit", false, false, 0));
    EXPECT_FALSE(m_module->RescardReminderExists(rescard, dueLocal, "call", false, false, 0));
    EXPECT_FALSE(m_module->RescardReminderExists(rescard, dueLocal, "other agency", false, false, 0));
}
