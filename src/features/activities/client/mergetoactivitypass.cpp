/*
 * Turns merged rows into activities, with the activity module's main dataset as the buffer for a
 * batch. AddRow filters a row and hands it to createReminders or createNoteOrMailer, which open an
 * activity with newActivity, add their own fields and close it with post. m_pending ties these
 * steps together: it tells newActivity whether to load afresh or append, and AddRow when to call
 * applyBatch. Callers have to end with Finish, or the last activities stay unsaved. A failure
 * while filling or posting one activity is counted and passed over, while a failed save leaves
 * through AddRow or Finish.
 */
#include "features/activities/client/mergetoactivitypass.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"

#include <QCoreApplication>
#include <QDateTime>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

// The fallback is used only when the first column is missing. A PROFILENO that is present but null
// gives -1, even if PROFILE_LINKNO has a value.
qint64 mergeRowKey(const DataSet &rows, const char *name, const char *fallback)
{
    const Field *field = rows.findField(QString::fromLatin1(name));
    if (!field)
        field = rows.findField(QString::fromLatin1(fallback));
    return field && !field->isNull() ? field->asLargeInt() : -1;
}

/// Drops the activity a failure left half filled; the posted ones of the batch stay.
void dropUnposted(DataSet &row)
{
    // The state is tested because an exception can come before any row was opened, and then there
    // is nothing to cancel.
    if (row.state() == DataSetState::Insert || row.state() == DataSetState::Edit)
        row.cancel();
}

} // namespace

MergeToActivityPass::MergeToActivityPass(TdmActivityClient &activities, MergeActivityValues values, AddressOf addressOf)
    : m_activities(activities), m_values(std::move(values)), m_addressOf(std::move(addressOf))
{
}

MergeToActivityPass::~MergeToActivityPass() = default;

TMergeKeys MergeToActivityPass::KeysOfRow(const DataSet &rows, qint64 singleResNo)
{
    TMergeKeys keys;
    keys.ProfileNo = mergeRowKey(rows, "PROFILENO", "PROFILE_LINKNO");
    // A singleResNo of 0 also overrides the row's own card; newActivity then stores a null link,
    // since it accepts only keys from 1 up.
    keys.RescardNo = singleResNo >= 0 ? singleResNo : mergeRowKey(rows, "RESCARDNO", "RESCARD_LINKNO");
    return keys;
}

int MergeToActivityPass::PerRowCount(const MergeActivityValues &values)
{
    return values.kind == TMergeActType::mgaReminder ? int(qMax<qsizetype>(1, values.users.size())) : 1;
}

void MergeToActivityPass::AddRow(const TMergeKeys &keys)
{
    const std::pair<qint64, qint64> pair{keys.ProfileNo, keys.RescardNo};
    // An empty m_profiles switches the filter off. The same pair is made only once per pass, and
    // that includes rows with no keys: the first note for (-1, -1) is skipped as invalid, the next
    // one is ignored here.
    if ((!m_profiles.isEmpty() && !m_profiles.contains(keys.ProfileNo)) || m_done.contains(pair)) {
        // Each passed-over row counts once, whatever the number of users.
        ++m_counts.ignored;
        return;
    }
    // Recorded before anything is created, so a pair whose activity fails is not tried again when
    // it turns up later.
    m_done.insert(pair);
    if (m_values.kind == TMergeActType::mgaReminder)
        createReminders(keys);
    else
        createNoteOrMailer(keys);
    // Tested after the whole row, so a row's reminders stay in one batch and the batch may exceed
    // its size: 249 pending plus a row with three users saves 252.
    if (m_pending >= BatchSize)
        applyBatch();
}

void MergeToActivityPass::Finish()
{
    if (m_pending > 0)
        applyBatch();
}

void MergeToActivityPass::newActivity(const TMergeKeys &keys, qint64 actType, const QString &userName, bool realKey)
{
    // The first activity of a batch goes through NewActivity's load; later ones are added to the
    // same dataset, so that one save covers them all.
    if (m_pending == 0)
        m_activities.NewActivity(realKey);
    else
        m_activities.CreateNextActivity(realKey);
    DataSet &row = m_activities.GetMainQueryDataset();
    const auto field = [&row](ColumnName name) -> Field & { return row.fieldByName(name); };
    field(ActivityCols::ActType_LinkNo).setAsLargeInt(actType);
    field(ActivityCols::UserName).setAsString(userName);
    field(ActivityCols::CreateDate).setAsDateTime(QDateTime::currentDateTime());
    field(ActivityCols::CreateUser).setAsString(m_values.currentLogin);
    if (keys.ProfileNo >= 1)
        field(ActivityCols::Profile_LinkNo).setAsLargeInt(keys.ProfileNo);
    else
        field(ActivityCols::Profile_LinkNo).clear();
    if (keys.RescardNo >= 1)
        field(ActivityCols::ResCard_LinkNo).setAsLargeInt(keys.RescardNo);
    else
        field(ActivityCols::ResCard_LinkNo).clear();
    field(ActivityCols::Remarks).setAsString(m_values.details);
    field(ActivityCols::Subject).setAsString(m_values.subject);
    field(ActivityCols::Private).setAsString(m_values.isPrivate ? QStringLiteral("1") : QStringLiteral("0"));
    // A to-do keeps its bare date; every other moment is stored in UTC.
    const QDateTime day(m_values.date, QTime(0, 0));
    Field &when = field(ActDateTimeCols::ActDateTime);
    if (!m_values.date.isValid())
        when.clear();
    else if (actType == 0 && m_values.timeless)
        when.setAsDateTime(day);
    else
        when.setAsDateTime(TimeZoneUtils::LocalToUTC(QDateTime(m_values.date, m_values.time)));
}

void MergeToActivityPass::post()
{
    // Counted after the dataset accepts the row, so a post that throws leaves both counters
    // unchanged.
    m_activities.GetMainQueryDataset().post();
    ++m_pending;
    ++m_counts.actual;
}

void MergeToActivityPass::createReminders(const TMergeKeys &keys)
{
    if (keys.ProfileNo < 1) {
        ++m_counts.ignored;
        return;
    }
    // A list with one empty name makes the loop run once, which gives a single reminder without a
    // user.
    const QStringList users = m_values.users.isEmpty() ? QStringList{QString()} : m_values.users;
    for (const QString &user : users) {
        DataSet &row = m_activities.GetMainQueryDataset();
        try {
            // The order matters: m_addressOf may be an empty function, which would throw when
            // called, so it is tested first. A lookup that throws skips only this user's reminder.
            const bool calendar = m_values.calendarUIDs && m_addressOf && !user.isEmpty() && !m_addressOf(user).isEmpty();
            // A reminder to be e-mailed is found again by its key after the save.
            newActivity(keys, 0, user, calendar);
            const auto field = [&row](ColumnName name) -> Field & { return row.fieldByName(name); };
            field(ActivityCols::Priority).setAsInteger(m_values.priority);
            field(ActivityCols::SubCategory).setAsString(m_values.reminderType);
            field(ActivityCols::IsToDo).setAsString(m_values.timeless ? QStringLiteral("Y") : QStringLiteral("N"));
            if (m_values.timeless)
                field(ActivityCols::Duration).clear();
            else
                field(ActivityCols::Duration).setAsLargeInt(qMin<qint64>(m_values.durationMinutes, MaxDurationMinutes));
            if (m_values.completed) {
                field(ActDateTimeCols::CompletionDate).setAsDateTime(QDateTime(m_values.completedDate, QTime(0, 0)));
                field(ActDateTimeCols::CompleteAgent).setAsString(m_values.currentLogin);
            } else {
                field(ActDateTimeCols::CompletionDate).clear();
                field(ActDateTimeCols::CompleteAgent).clear();
            }
            if (m_values.setAlarm)
                field(ActDateTimeCols::AlarmMinOffset).setAsInteger(m_values.alarmMinutes);
            else
                field(ActDateTimeCols::AlarmMinOffset).clear();
            if (calendar && field(ActivityCols::ICalUID).asString().isEmpty())
                field(ActivityCols::ICalUID).setAsString(NewCalendarUID());
            // Held back in m_pendingCalendar until the batch is saved. The number is a real key,
            // because calendar was also passed as realKey.
            if (calendar)
                m_pendingCalendar.emplace_back(field(ActivityCols::ActivityNo).asLargeInt(), user);
            post();
        } catch (const std::exception &) {
            // A row that cannot be filled or posted is passed over; the others go on.
            dropUnposted(row);
            ++m_counts.skipped;
        }
    }
}

void MergeToActivityPass::createNoteOrMailer(const TMergeKeys &keys)
{
    const bool mailer = m_values.kind == TMergeActType::mgaMailer;
    DataSet &row = m_activities.GetMainQueryDataset();
    try {
        // Either key is enough here, while a reminder needs a profile. The throw comes before
        // newActivity, so it opens no row and ends as one skipped activity.
        if (keys.ProfileNo < 1 && keys.RescardNo < 1)
            throw Exception(mailer ? InvalidMailerParameters : InvalidNoteParameters);
        newActivity(keys, mailer ? 2 : 1, m_values.loginName.toUpper(), false);
        const auto field = [&row](ColumnName name) -> Field & { return row.fieldByName(name); };
        if (mailer) {
            // Replaces what newActivity stored from isPrivate, so it has to come after that call:
            // a mailer is never private.
            field(ActivityCols::Private).setAsString(QStringLiteral("0"));
            field(ActivityCols::SubCategory).setAsString(m_values.mailerType);
            field(ActivityCols::MailerID).setAsString(m_values.mailerID);
            field(ActivityCols::LinkDetails).setAsString(m_values.linkDetails);
            if (m_values.response && m_values.responseDate.isValid()) {
                field(ActDateTimeCols::CompletionDate).setAsDateTime(QDateTime(m_values.responseDate, QTime(0, 0)));
                field(ActDateTimeCols::CompleteAgent).setAsString(m_values.currentLogin);
            }
        }
        post();
    } catch (const std::exception &) {
        dropUnposted(row);
        ++m_counts.skipped;
    }
}

void MergeToActivityPass::applyBatch()
{
    const int batch = m_pending;
    // Reset before the save, so that even after a refusal the next activity starts with a fresh
    // load and Finish does not send the batch again. The copy is needed for the count below: with
    // 500 counted and 250 refused, 250 remain.
    m_pending = 0;
    try {
        m_activities.ApplyUpdates(QCoreApplication::translate("MergeToActivityPass", "Activity"));
    } catch (...) {
        // The refused batch is written by none of its rows.
        m_counts.actual -= batch;
        m_pendingCalendar.clear();
        throw;
    }
    m_calendar.insert(m_calendar.end(), m_pendingCalendar.begin(), m_pendingCalendar.end());
    m_pendingCalendar.clear();
}
