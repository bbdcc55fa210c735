/*
 * Checks how an activity list gets its local times: the activity time is shifted from UTC to the
 * workstation's zone, and the alarm time lies the offset before it. The first test calls the
 * conversion on a dataset built by hand, which covers to-do items, missing values and other types.
 * The second goes the whole way, from rows in the database through a query module run in process
 * to the converted list. Both set a zone five hours behind UTC and reset it afterwards, because
 * the zone is shared by the whole process.
 */
#include "features/activities/client/tdmlocalactivityquery.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/timezoneutils.h"
#include "server/tdmbasedatasnap.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <optional>

namespace {

// Also used for expected local times: 14:00 UTC shifted by five hours is expected as at(9, 0), so
// the local digits carry a UTC label. A label of another zone would make the comparison fail,
// since QDateTime compares moments.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 1, 15), QTime(hour, minute), Qt::UTC);
}

/// An activity list as the server sends it, local columns still empty.
void createActivities(DataSet &activities)
{
    FieldDefs defs;
    defs.add("ActivityNo", ftLargeint);
    defs.add("ActDateTime", ftDateTime);
    defs.add("ActType_LinkNo", ftLargeint);
    defs.add("IsToDo", ftString, 1);
    defs.add("AlarmMinOffset", ftInteger);
    defs.add("ActDateTimeLocal", ftDateTime);
    defs.add("AlarmDateTimeLocal", ftDateTime);
    activities.setFieldDefs(defs);
    activities.createDataSet();
}

// One activity with the local times expected for it. An invalid variant means null, both for a
// value put in and for one expected back.
struct Row
{
    const char *name;
    QVariant actDateTime;
    qint64 actType;
    QString isToDo;
    QVariant alarmMinOffset;
    QVariant expectedActLocal;
    QVariant expectedAlarmLocal;
};

class LocalZoneFiveHoursBehind : public ::testing::Test
{
protected:
    // A fixed offset without daylight saving, so the expected hours do not depend on the date or
    // the machine.
    void SetUp() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone(-5 * 3600)); }
    void TearDown() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }
};

} // namespace

TEST_F(LocalZoneFiveHoursBehind, SetLocalDateTimeFillsLocalTimesOfTimedActivitiesOnly)
{
    // The case across midnight, step by step: 03:00 less five hours is 22:00 on the day before,
    // and 90 minutes earlier is 20:30. To-do items hold local time already, so 14:00 stays 14:00
    // and their alarm offset is ignored.
    const Row rows[] = {
        {"appointment with alarm", at(14, 0), 0, "N", 30, at(9, 0), at(8, 30)},
        {"appointment without alarm", at(14, 0), 0, "N", QVariant(), at(9, 0), QVariant()},
        {"appointment crossing midnight", at(3, 0), 0, "N", 90,
         QDateTime(QDate(2026, 1, 14), QTime(22, 0), Qt::UTC), QDateTime(QDate(2026, 1, 14), QTime(20, 30), Qt::UTC)},
        {"to-do keeps its date unshifted and no alarm", at(14, 0), 0, "Y", 30, at(14, 0), QVariant()},
        {"other activity type", at(14, 0), 5, "N", 30, QVariant(), QVariant()},
        {"no activity time", QVariant(), 0, "N", 30, QVariant(), QVariant()},
    };
    DataSet activities;
    createActivities(activities);
    qint64 key = 0;
    for (const Row &row : rows) {
        activities.append();
        // Numbers the rows from 1 in the order of the table, which is how the checks below find
        // them again.
        activities.fieldByName("ActivityNo").setAsLargeInt(++key);
        activities.fieldByName("ActDateTime").setValue(row.actDateTime);
        activities.fieldByName("ActType_LinkNo").setAsLargeInt(row.actType);
        activities.fieldByName("IsToDo").setAsString(row.isToDo);
        activities.fieldByName("AlarmMinOffset").setValue(row.alarmMinOffset);
        activities.post();
    }
    // Starts the conversion from the last row, so the check of recNo shows that it visits the rows
    // before the current one and ends on the first.
    activities.last();

    TDMLocalActivityQuery::SetLocalDateTime(activities);

    EXPECT_EQ(activities.recNo(), 1);
    key = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Asserted, because without the right row the two comparisons below would read some other
        // activity.
        ASSERT_TRUE(activities.locate("ActivityNo", {++key}));
        EXPECT_EQ(activities.fieldByName("ActDateTimeLocal").value(), row.expectedActLocal);
        EXPECT_EQ(activities.fieldByName("AlarmDateTimeLocal").value(), row.expectedAlarmLocal);
    }
}

class TDMLocalActivityQueryTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        // The zone is in place before the module exists, so no step of the query can see another
        // one.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone(-5 * 3600));
        m_session = makeSession(1);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_module = CreateClientDM<TDMLocalActivityQuery>(m_manager.get());
    }

    void TearDown() override
    {
        // The module depends on the manager and the manager uses the session, so they go in this
        // order.
        m_module.reset();
        m_manager.reset();
        m_session.reset();
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalActivityQuery> m_module;
};

TEST_F(TDMLocalActivityQueryTest, RunsItsOwnServerModuleInProcessAndShowsLocalTimes)
{
    // The session belongs to agency 1 and the query asks for type 0. Activity 2 is of type 1 and
    // activity 3 belongs to agency 2, and neither has a date row, so just the first is to be
    // listed.
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, AGENCY_LINKNO) "
        "values (1, 0, 'AGENT1', 'Call back', 'N', 1)");
    run("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, ALARMMINOFFSET) "
        "values (1, 1, '2026-01-15 14:00:00', 30)");
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, AGENCY_LINKNO) "
        "values (2, 1, 'AGENT1', 'A note', 'N', 1)");
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, AGENCY_LINKNO) "
        "values (3, 0, 'AGENT1', 'Elsewhere', 'N', 2)");

    // The order matters: preparing provides the parameters, which are then filled in, and only the
    // run fetches the rows.
    m_module->PrepareQuery();
    m_module->ParamByName("activityType").setAsString("0");
    m_module->RunQuery();

    ASSERT_EQ(m_module->GetCount(), 1);
    DataSet &rows = m_module->MainCDS();
    // Read without moving first, so the run must leave the list on its first row.
    EXPECT_EQ(rows.fieldByName("subject").asString(), "Call back");
    // Stored as 14:00 UTC, shown as 09:00, with the alarm 30 minutes earlier. The run itself has
    // filled the local columns, as the test does not call the conversion.
    EXPECT_EQ(rows.fieldByName("actDateTimeLocal").asDateTime(), at(9, 0));
    EXPECT_EQ(rows.fieldByName("alarmDateTimeLocal").asDateTime(), at(8, 30));
    // The name shows which server module the client module created for itself within the process.
    EXPECT_EQ(m_module->LocalAppServer()->Name(), "TDMServerActivityQuery");
}
