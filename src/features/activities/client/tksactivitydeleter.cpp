/*
 * Deletes one activity for a login and, where one is due, sends a calendar cancellation for it.
 * The activity is loaded first; the right check, the decision to cancel and the cancellation text
 * all read that loaded row, so they come before the deletion. The mail goes out last, so a
 * deletion that throws sends nothing. LoginActivityDeleter puts this behind the program-wide
 * ActivityDeleter and builds a fresh deleter for each call.
 */
#include "features/activities/client/tksactivitydeleter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "util/privatetempdir.h"

#include <QCoreApplication>

#include <optional>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

// Takes only the fixed texts; a mailer's or exception's reason is appended afterwards, since it is
// no source text that could be looked up.
QString deleterText(const QString &text)
{
    return QCoreApplication::translate("TKSActivityDeleter", qPrintable(text));
}

} // namespace

TKSActivityDeleter::TKSActivityDeleter(TDMAppServerClient *connection, const TLoginSecurity &login,
                                       ReminderCalendarMailer *mailer)
    : m_connection(connection)
    , m_login(login)
    , m_mailer(mailer)
{
}

TKSActivityDeleter::~TKSActivityDeleter() = default;

bool TKSActivityDeleter::mayDelete(int actType) const
{
    using A = TLoginSecurity::AccessKind;
    // The types are 0 reminder, 1 note and 2 mailer. Without this test a type 3 would fall through
    // to the mailer's right below.
    if (actType < 0 || actType > 2)
        return false;
    const A kind = actType == 0 ? A::Reminder : actType == 1 ? A::Note : A::Mailer;
    return m_login.Access(kind).testFlag(TSecAccessType::atDelete);
}

// Reads the current row of m_activity, so DeleteActivity must have loaded and positioned it first.
// The address is looked up only when every other condition holds.
bool TKSActivityDeleter::cancellationWanted(QString &address)
{
    const DataSet &row = m_activity->GetMainQueryDataset();
    const Field &when = row.fieldByName(ActDateTimeCols::ActDateTime);
    if (when.isNull() || row.fieldByName(ActivityCols::ActType_LinkNo).asLargeInt() != 0)
        return false;
    // A to-do keeps its bare local day; a timed reminder its moment in UTC.
    const QDateTime nowUtc = QDateTime::currentDateTimeUtc();
    // A to-do due today is no longer ahead, as whole days are compared. At 02:00 UTC on 10 June in
    // a zone five hours behind, the local day is 9 June, so a to-do for 10 June still counts.
    const bool ahead = row.fieldByName(ActivityCols::IsToDo).asString() == QLatin1String("Y")
                           ? when.asDateTime().date() > TimeZoneUtils::UTCToLocal(nowUtc).date()
                           : QDateTime(when.asDateTime().date(), when.asDateTime().time(), QTimeZone::utc()) > nowUtc;
    if (!ahead || row.fieldByName(ActivityCols::ICalUID).asString().isEmpty() || m_login.ExportToEmailCalendar() == 0
        || !row.fieldByName(ActDateTimeCols::CompletionDate).isNull())
        return false;
    address = m_mailer->LoginEmail(row.fieldByName(ActivityCols::UserName).asString());
    return !address.trimmed().isEmpty();
}

bool TKSActivityDeleter::DeleteActivity(qint64 activityNo)
{
    if (!m_activity)
        m_activity = CreateClientDM<TdmActivityClient>(m_connection);
    m_activity->LoadActivity(activityNo);
    DataSet &row = m_activity->GetMainQueryDataset();
    if (!row.isActive() || row.isEmpty())
        return false;
    row.first();
    if (row.fieldByName(ActivityCols::ActivityNo).asLargeInt() != activityNo)
        return false;
    const Field &type = row.fieldByName(ActivityCols::ActType_LinkNo);
    if (type.isNull() || !mayDelete(int(type.asLargeInt())))
        throw Exception(deleterText(NoDeleteRight));

    // The cancellation is written before the activity goes, and sent after.
    QString address;
    QString notRemoved;
    // Declared outside the block that fills it, so the file still exists when SendCancellation
    // runs.
    std::optional<PrivateTempDir> folder;
    QString subject, text, icsPath;
    if (m_mailer && cancellationWanted(address)) {
        QString reasons;
        if (m_mailer->ConnectionValid(reasons)) {
            text = m_mailer->CancellationText(row, subject);
            folder.emplace(QStringLiteral("ics"));
            icsPath = folder->writeFile(QStringLiteral("ics.ics"), text.toUtf8());
        } else {
            notRemoved = reasons;
        }
    }
    m_activity->DeleteActivityNo(activityNo);
    // The activity is already gone here, so an exception from this point on must not be taken for
    // a failed deletion.
    if (!notRemoved.isNull())
        throw Exception(deleterText(NotRemoved) + notRemoved);
    if (!icsPath.isEmpty()) {
        try {
            m_mailer->SendCancellation(address, subject, text, icsPath);
        } catch (const std::exception &error) {
            throw Exception(deleterText(SendFailed) + messageOf(error));
        }
    }
    return true;
}

LoginActivityDeleter::LoginActivityDeleter(TDMAppServerClient *connection, const TLoginSecurity &login)
    : m_connection(connection)
    , m_login(login)
{
}

LoginActivityDeleter::~LoginActivityDeleter()
{
    // Another deleter may have been installed since, and that one must stay in place.
    if (m_installed && ActivityDeleter::Instance() == this)
        ActivityDeleter::SetInstance(nullptr);
}

void LoginActivityDeleter::Install()
{
    m_installed = true;
    ActivityDeleter::SetInstance(this);
}

bool LoginActivityDeleter::DeleteActivity(qint64 activityNo)
{
    // The mailer is fetched per call, so one installed after this object was built is still used.
    TKSActivityDeleter deleter(m_connection, m_login, ReminderCalendarMailer::Instance());
    return deleter.DeleteActivity(activityNo);
}
