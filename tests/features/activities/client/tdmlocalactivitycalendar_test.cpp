/*
 * Checks the counter kept with an activity for calendar sends: it starts at 0, goes up by one with
 * each send and is stored with the activity. A client module runs in process on a local session,
 * so the session's rights and agency decide whether a call is answered. The tests call
 * RaiseICalSequence through the module and then read the table directly, to see both the answer
 * and what was saved or left alone.
 */
#include "features/activities/client/tdmlocalactivitycalendar.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "platform/exception.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

namespace {

const qint64 SequenceAgency = 1;
const qint64 SequenceOtherAgency = 2;
const qint64 SequenceReminder = 701;
const qint64 SequenceNote = 702;
const qint64 SequenceOtherAgencysReminder = 703;

} // namespace

class TDMLocalActivityCalendarTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        run("delete from ACTIVITY");
        // The row stamp is set to a fixed time, so that any change a send made to it would show.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, ROWSTAMP, AGENCY_LINKNO) values "
                           "(%1, 0, '2026-01-15 09:00:00', %2)")
                .arg(SequenceReminder)
                .arg(SequenceAgency));
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, AGENCY_LINKNO) values (%1, 1, %2)")
                .arg(SequenceNote)
                .arg(SequenceAgency));
        // A reminder like the first one except for its agency, so a refusal can come only from
        // that difference.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, AGENCY_LINKNO) values (%1, 0, %2)")
                .arg(SequenceOtherAgencysReminder)
                .arg(SequenceOtherAgency));
        m_session = makeSession(SequenceAgency);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        // The manager gets a plain pointer and m_session keeps the ownership. The session must
        // therefore exist before the manager uses it and outlive it.
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_module = CreateClientDM<TDMLocalActivityCalendar>(m_manager.get());
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, since the module is built on the manager and
        // the manager on the session.
        m_module.reset();
        m_manager.reset();
        m_session.reset();
    }

    // Null means never sent. An activity that does not exist reads as null too, which the refusal
    // cases rely on for number 999.
    static QVariant sequence(qint64 activityNo)
    {
        return value(QStringLiteral("select ICALSEQUENCE from ACTIVITY where ACTIVITYNO = %1").arg(activityNo));
    }

    /// The message RaiseICalSequence of `activityNo` refuses with; empty when it answers.
    QString refusal(qint64 activityNo)
    {
        try {
            // Only the message is kept, and other kinds of exception pass through and fail the
            // test.
            m_module->RaiseICalSequence(activityNo);
        } catch (const Exception &error) {
            return error.message();
        }
        return {};
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalActivityCalendar> m_module;
};

TEST_F(TDMLocalActivityCalendarTest, EachSendRaisesTheSequenceFromZeroAndLeavesTheRowStamp)
{
    grantEveryRecordRight(*m_session);
    EXPECT_TRUE(sequence(SequenceReminder).isNull()) << "a reminder never sent has none";
    // The first send turns null into 0 and not into 1; the next two give 1 and 2. The value
    // returned is the one stored.
    EXPECT_EQ(m_module->RaiseICalSequence(SequenceReminder), 0);
    EXPECT_EQ(m_module->RaiseICalSequence(SequenceReminder), 1);
    EXPECT_EQ(m_module->RaiseICalSequence(SequenceReminder), 2);
    EXPECT_EQ(sequence(SequenceReminder).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select ROWSTAMP from ACTIVITY where ACTIVITYNO = %1").arg(SequenceReminder)).toDateTime(),
              QDateTime(QDate(2026, 1, 15), QTime(9, 0)))
        << "a send is no edit: a window holding the reminder can still save it";
}

TEST_F(TDMLocalActivityCalendarTest, RefusesWhatTheLoginMayNotWriteAndWhatIsNotItsAgencys)
{
    const TSecAccessTypes readOnly = TSecAccessType::atRead;
    const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    // A reference to the session's own rights, so a change made here counts for the next call
    // without building the module anew.
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    rights.SetReminderAccessRights(all);
    rights.SetNotesAccessRights(readOnly);
    const struct
    {
        const char *name;
        qint64 activityNo;
        const char *message;
    } cases[] = {
        {"a note the login may only read", SequenceNote, "ACTIVITY insert/update permissions denied"},
        {"another agency's reminder", SequenceOtherAgencysReminder, "Record does not exist!"},
        {"no such activity", 999, "Record does not exist!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(c.activityNo), QLatin1String(c.message));
        // A refusal must come before anything is written, so the counter is still null afterwards.
        EXPECT_TRUE(sequence(c.activityNo).isNull());
    }
    // The reminder right is now reduced as well. The type of the activity decides which right is
    // asked: until here reminders could be written while notes could not.
    rights.SetReminderAccessRights(readOnly);
    EXPECT_EQ(refusal(SequenceReminder), QStringLiteral("ACTIVITY insert/update permissions denied"));
    EXPECT_TRUE(sequence(SequenceReminder).isNull());
}
