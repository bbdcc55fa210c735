/*
 * Raises an activity's calendar sequence and reads the new value back within one transaction, so
 * the number answered is the one this call wrote. Inside that transaction the right check comes
 * first, then the update, then the select. An exception in any of the three undoes the raise and
 * is passed on to the caller.
 */
#include "features/activities/server/tdmserveractivitycalendar.h"

#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/activities/server/activitylinks.h"
#include "platform/exception.h"

namespace ActivityCols = ActivitiesTables::ActivityCols;

namespace {

const QString CalendarRaiseAction = QStringLiteral("RaiseICalSequence");

// Null (never sent) becomes 0, the sequence of the first calendar.
const QString CalendarRaiseSql = QStringLiteral(
    "update Activity set ICalSequence = coalesce(ICalSequence + 1, 0) "
    "where ActivityNo=:ActivityNo and Agency_LinkNo=:Agency_LinkNo");
const QString CalendarReadSql =
    QStringLiteral("select ICalSequence from Activity where ActivityNo=:ActivityNo and Agency_LinkNo=:Agency_LinkNo");

void bindCalendarActivity(ServerQuery &query, qint64 activityNo)
{
    Param &key = query.paramByName(ActivityCols::ActivityNo);
    key.setDataType(ftLargeint);
    key.setValue(activityNo);
}

} // namespace

TdmServerActivityCalendar::TdmServerActivityCalendar()
    : m_raise(CreateWriteQuery(QStringLiteral("RaiseQuery")))
    , m_read(CreateWriteQuery(QStringLiteral("ReadQuery")))
{
    m_raise.setSql(CalendarRaiseSql);
    m_read.setSql(CalendarReadSql);
}

TdmServerActivityCalendar::~TdmServerActivityCalendar() = default;

void TdmServerActivityCalendar::requireWriteRight(qint64 activityNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Another agency's activity is none of this session's.
    const int type = ActivityLinks::storedType(session, Binder(), activityNo);
    // A negative type stops the call before anything is written. The test stands ahead of the back
    // office exit, so that program too gets the exception instead of a silent success.
    if (type < 0)
        throw Exception(QStringLiteral("Record does not exist!"));
    if (session.AppType() == LoginProgram::BackOffice)
        return;
    if (!session.KSUserPermissions().CheckPermittedOnActivity(type, TSecAccessType::atWrite))
        throw EInsertUpdatePermissionException(QStringLiteral("ACTIVITY insert/update permissions denied"));
}

int TdmServerActivityCalendar::RaiseICalSequence(qint64 ActivityNo)
{
    ConnectionHold hold(*this, Name() + u':' + CalendarRaiseAction);
    StartTransaction(CalendarRaiseAction);
    int sequence = 0;
    try {
        requireWriteRight(ActivityNo);
        bindCalendarActivity(m_raise, ActivityNo);
        // The type check has already found the activity; a count below 1 means the update itself
        // matched no row, and there is no sequence to answer.
        if (ExecuteWrite(m_raise) < 1)
            throw Exception(QStringLiteral("Record does not exist!"));
        bindCalendarActivity(m_read, ActivityNo);
        Binder().bindAgency(m_read.params());
        m_read.open(GetDatabaseDM());
        // Sees this transaction's own update: a stored 4 reads back as 5, a stored null as 0.
        sequence = m_read.result().field(0).asInteger();
        m_read.close();
    } catch (...) {
        // A failure between open and close leaves the read open; it is closed before the
        // transaction is rolled back.
        if (m_read.isOpen())
            m_read.close();
        RollbackTransaction(CalendarRaiseAction);
        throw;
    }
    CommitTransaction(CalendarRaiseAction);
    return sequence;
}
