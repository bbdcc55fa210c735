/*
 * Wraps the main dataset of a TdmActivityClient as one activity with typed values. Load or New
 * provides the row, the getters read it, and the Write methods fill it. WriteReminder, WriteNote,
 * WriteMailer and EnsureICalUID leave the row in edit; Write posts it, so it must come after them,
 * and Apply then hands the changes to the module. Write also converts the date by the row's to-do
 * flag, a second reason for WriteReminder to run first. Without a row, getters return -1, false or
 * empty values instead of failing.
 */
#include "features/activities/client/activityrecord.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/activitywindowrules.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"

#include <QCoreApplication>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

QString recordText(const char *text)
{
    // The context names a window class, not this one; changing it would lose the translations
    // stored under that name.
    return QCoreApplication::translate("TfmBaseActivityDSP", text);
}

// Link numbers start at 1, so 0 and negative values are stored as null. The -1 that ProfileLinkNo
// and ResCardLinkNo return for an unset link can therefore be written back unchanged.
void setLink(Field &field, qint64 value)
{
    if (value < 1)
        field.clear();
    else
        field.setAsLargeInt(value);
}

} // namespace

ActivityRecord::ActivityRecord(TDMAppServerClient *connection)
    : m_module(CreateClientDM<TdmActivityClient>(connection))
{
}

ActivityRecord::~ActivityRecord() = default;

bool ActivityRecord::hasRow() const
{
    // A new activity is a row being inserted until the window posts it.
    const DataSet &rows = m_module->GetMainQueryDataset();
    // The insert state is tested separately so that an unposted new row counts even if the dataset
    // reports itself empty.
    return rows.isActive() && (!rows.isEmpty() || rows.state() == DataSetState::Insert);
}

void ActivityRecord::Load(qint64 activityNo)
{
    m_module->LoadActivity(activityNo);
    // The check has to follow the load at once: the getters would otherwise present a missing
    // activity as an empty one.
    if (!hasRow())
        throw ERecordNotExist(recordText("Record does not exist!"));
    m_module->GetMainQueryDataset().first();
}

void ActivityRecord::New(int actType)
{
    m_module->NewActivity(true);
    // Setting the type right away lets ActType answer for the new row before any values are
    // written.
    m_module->GetMainQueryDataset().fieldByName(ActivityCols::ActType_LinkNo).setAsLargeInt(actType);
}

void ActivityRecord::Close()
{
    // Once closed, the dataset is no longer active, so hasRow is false and the getters return
    // their empty values.
    m_module->GetMainQueryDataset().close();
}

qint64 ActivityRecord::ActivityNo() const
{
    if (!hasRow())
        return -1;
    return m_module->GetMainQueryDataset().fieldByName(ActivityCols::ActivityNo).asLargeInt();
}

qint64 ActivityRecord::ActDateTimeNo() const
{
    if (!hasRow())
        return -1;
    return m_module->GetMainQueryDataset().fieldByName(ActDateTimeCols::ActDateTimeNo).asLargeInt();
}

int ActivityRecord::ActType() const
{
    if (!hasRow())
        return -1;
    const Field &type = m_module->GetMainQueryDataset().fieldByName(ActivityCols::ActType_LinkNo);
    // Null must not become 0, because 0 is the reminder type.
    return type.isNull() ? -1 : int(type.asLargeInt());
}

qint64 ActivityRecord::ProfileLinkNo() const
{
    if (!hasRow())
        return -1;
    const Field &link = m_module->GetMainQueryDataset().fieldByName(ActivityCols::Profile_LinkNo);
    return link.isNull() ? -1 : link.asLargeInt();
}

qint64 ActivityRecord::ResCardLinkNo() const
{
    if (!hasRow())
        return -1;
    const Field &link = m_module->GetMainQueryDataset().fieldByName(ActivityCols::ResCard_LinkNo);
    return link.isNull() ? -1 : link.asLargeInt();
}

bool ActivityRecord::IsToDo() const
{
    // Only "Y" counts, so a null flag reads as an ordinary timed activity.
    return hasRow()
           && m_module->GetMainQueryDataset().fieldByName(ActivityCols::IsToDo).asString() == QLatin1String("Y");
}

QDateTime ActivityRecord::ShownDateTime() const
{
    if (!hasRow())
        return {};
    const Field &stored = m_module->GetMainQueryDataset().fieldByName(ActDateTimeCols::ActDateTime);
    // Display and storage are a pair: this conversion and the one in Write must be given the same
    // to-do flag, or the date would not come back as it was entered.
    return stored.isNull() ? QDateTime() : ActivityWindowRules::ShownActDateTime(stored.asDateTime(), IsToDo());
}

QDateTime ActivityRecord::CreateDate() const
{
    if (!hasRow())
        return {};
    const Field &created = m_module->GetMainQueryDataset().fieldByName(ActivityCols::CreateDate);
    return created.isNull() ? QDateTime() : created.asDateTime();
}

QString ActivityRecord::CreateUser() const
{
    return hasRow() ? m_module->GetMainQueryDataset().fieldByName(ActivityCols::CreateUser).asString() : QString();
}

QString ActivityRecord::UserName() const
{
    return hasRow() ? m_module->GetMainQueryDataset().fieldByName(ActivityCols::UserName).asString() : QString();
}

QString ActivityRecord::Remarks() const
{
    return hasRow() ? m_module->GetMainQueryDataset().fieldByName(ActivityCols::Remarks).asString() : QString();
}

// Stores the values common to all types and posts the row. It does not check for a row, so Load or
// New must have succeeded before.
void ActivityRecord::Write(const Values &values)
{
    DataSet &row = m_module->GetMainQueryDataset();
    // Only a row being browsed needs edit(); one already in insert or edit keeps its state and the
    // values written so far.
    if (row.state() == DataSetState::Browse)
        row.edit();
    Field &when = row.fieldByName(ActDateTimeCols::ActDateTime);
    // IsToDo reads the row as it stands now, including a flag that WriteReminder has just set but
    // not posted. An invalid date is stored as null.
    if (values.localDateTime.isValid())
        when.setAsDateTime(ActivityWindowRules::StoredActDateTime(values.localDateTime, IsToDo()));
    else
        when.clear();
    setLink(row.fieldByName(ActivityCols::Profile_LinkNo), values.profileNo);
    setLink(row.fieldByName(ActivityCols::ResCard_LinkNo), values.rescardNo);
    row.fieldByName(ActivityCols::Remarks).setAsString(values.remarks);
    // No agent is stored as null rather than as empty text; otherwise the name goes in upper case,
    // "smith" as "SMITH".
    if (values.userName.isEmpty())
        row.fieldByName(ActivityCols::UserName).clear();
    else
        row.fieldByName(ActivityCols::UserName).setAsString(values.userName.toUpper());
    // Ends the edit, so anything written to the row afterwards needs a new edit and another post.
    row.post();
}

ActivityRecord::ReminderValues ActivityRecord::Reminder() const
{
    ReminderValues reminder;
    if (!hasRow())
        return reminder;
    const DataSet &row = m_module->GetMainQueryDataset();
    const auto field = [&row](ColumnName name) -> const Field & { return row.fieldByName(name); };
    // Keeps null apart from 0: an alarm offset of 0 is an alarm at the activity's own time, while
    // null means that no offset is stored.
    const auto optionalInt = [&field](ColumnName name) -> std::optional<int> {
        const Field &value = field(name);
        return value.isNull() ? std::nullopt : std::optional<int>(value.asInteger());
    };
    reminder.isToDo = IsToDo();
    reminder.durationMinutes = optionalInt(ActivityCols::Duration);
    // An unset priority reads as 1, which the activity lists show as Medium. Writing the values
    // back then stores that 1.
    reminder.priority = field(ActivityCols::Priority).isNull() ? 1 : field(ActivityCols::Priority).asInteger();
    reminder.isPrivate = field(ActivityCols::Private).asString() == QLatin1String("1");
    reminder.reminderType = field(ActivityCols::SubCategory).asString();
    reminder.subject = field(ActivityCols::Subject).asString();
    const Field &completed = field(ActDateTimeCols::CompletionDate);
    // Only the day is kept; a null column leaves the date invalid, which WriteReminder takes as
    // not completed.
    if (!completed.isNull())
        reminder.completionDate = completed.asDateTime().date();
    reminder.completeAgent = field(ActDateTimeCols::CompleteAgent).asString();
    reminder.alarmMinOffset = optionalInt(ActDateTimeCols::AlarmMinOffset);
    return reminder;
}

QString ActivityRecord::ICalUID() const
{
    return hasRow() ? m_module->GetMainQueryDataset().fieldByName(ActivityCols::ICalUID).asString() : QString();
}

// Fills the reminder's columns without posting. The type is set to 0 whatever the row held before.
void ActivityRecord::WriteReminder(const ReminderValues &reminder)
{
    DataSet &row = m_module->GetMainQueryDataset();
    if (row.state() == DataSetState::Browse)
        row.edit();
    const auto field = [&row](ColumnName name) -> Field & { return row.fieldByName(name); };
    const auto setOptional = [&field](ColumnName name, const std::optional<int> &value) {
        if (value)
            field(name).setAsInteger(*value);
        else
            field(name).clear();
    };
    field(ActivityCols::ActType_LinkNo).setAsLargeInt(0);
    field(ActivityCols::IsToDo).setAsString(reminder.isToDo ? QStringLiteral("Y") : QStringLiteral("N"));
    // A to-do has no duration, so a value passed with it is dropped: 30 minutes together with
    // isToDo stores null.
    setOptional(ActivityCols::Duration, reminder.isToDo ? std::nullopt : reminder.durationMinutes);
    field(ActivityCols::Priority).setAsInteger(reminder.priority);
    field(ActivityCols::Private).setAsString(reminder.isPrivate ? QStringLiteral("1") : QStringLiteral("0"));
    field(ActivityCols::SubCategory).setAsString(reminder.reminderType);
    field(ActivityCols::Subject).setAsString(reminder.subject);
    // The date decides for both columns. Without a valid one the agent is cleared too, even if the
    // caller passed a name, so no agent remains on an open reminder.
    if (reminder.completionDate.isValid()) {
        field(ActDateTimeCols::CompletionDate).setAsDateTime(QDateTime(reminder.completionDate, QTime(0, 0)));
        field(ActDateTimeCols::CompleteAgent).setAsString(reminder.completeAgent);
    } else {
        field(ActDateTimeCols::CompletionDate).clear();
        field(ActDateTimeCols::CompleteAgent).clear();
    }
    setOptional(ActDateTimeCols::AlarmMinOffset, reminder.alarmMinOffset);
}

ActivityRecord::NoteValues ActivityRecord::Note() const
{
    NoteValues note;
    if (!hasRow())
        return note;
    const DataSet &row = m_module->GetMainQueryDataset();
    note.isPrivate = row.fieldByName(ActivityCols::Private).asString() == QLatin1String("1");
    note.subject = row.fieldByName(ActivityCols::Subject).asString();
    return note;
}

// A mailer has no response columns of its own: its response date and agent are read from the
// completion columns that a reminder uses.
ActivityRecord::MailerValues ActivityRecord::Mailer() const
{
    MailerValues mailer;
    if (!hasRow())
        return mailer;
    const DataSet &row = m_module->GetMainQueryDataset();
    mailer.mailerType = row.fieldByName(ActivityCols::SubCategory).asString();
    mailer.subject = row.fieldByName(ActivityCols::Subject).asString();
    mailer.mailerId = row.fieldByName(ActivityCols::MailerID).asString();
    mailer.linkDetails = row.fieldByName(ActivityCols::LinkDetails).asString();
    if (const Field &response = row.fieldByName(ActDateTimeCols::CompletionDate); !response.isNull())
        mailer.responseDate = response.asDateTime().date();
    mailer.responseAgent = row.fieldByName(ActDateTimeCols::CompleteAgent).asString();
    return mailer;
}

namespace {

// Makes the current row writable and leaves it so; the caller writes the fields, and the post is
// left to ActivityRecord::Write.
DataSet &editedRow(TdmActivityClient &module)
{
    DataSet &row = module.GetMainQueryDataset();
    if (row.state() == DataSetState::Browse)
        row.edit();
    return row;
}

} // namespace

void ActivityRecord::WriteNote(const NoteValues &note)
{
    DataSet &row = editedRow(*m_module);
    // Type 1 is a note. Only its type, privacy and subject are set here; the remarks come through
    // Write.
    row.fieldByName(ActivityCols::ActType_LinkNo).setAsLargeInt(1);
    row.fieldByName(ActivityCols::Private).setAsString(note.isPrivate ? QStringLiteral("1") : QStringLiteral("0"));
    row.fieldByName(ActivityCols::Subject).setAsString(note.subject);
}

void ActivityRecord::WriteMailer(const MailerValues &mailer)
{
    DataSet &row = editedRow(*m_module);
    row.fieldByName(ActivityCols::ActType_LinkNo).setAsLargeInt(2);
    row.fieldByName(ActivityCols::SubCategory).setAsString(mailer.mailerType);
    row.fieldByName(ActivityCols::Subject).setAsString(mailer.subject);
    // The ID is stored in upper case, "ab12" as "AB12", so Mailer can return a different spelling
    // from the one given.
    row.fieldByName(ActivityCols::MailerID).setAsString(mailer.mailerId.toUpper());
    row.fieldByName(ActivityCols::LinkDetails).setAsString(mailer.linkDetails);
    // MailerValues has no privacy choice, so a mailer is stored as not private, whatever the row
    // held before.
    row.fieldByName(ActivityCols::Private).setAsString(QStringLiteral("0"));
    // The response is a bare day with the agent who recorded it, or neither.
    if (mailer.responseDate.isValid()) {
        row.fieldByName(ActDateTimeCols::CompletionDate).setAsDateTime(QDateTime(mailer.responseDate, QTime(0, 0)));
        row.fieldByName(ActDateTimeCols::CompleteAgent).setAsString(mailer.responseAgent);
    } else {
        row.fieldByName(ActDateTimeCols::CompletionDate).clear();
        row.fieldByName(ActDateTimeCols::CompleteAgent).clear();
    }
}

void ActivityRecord::EnsureICalUID()
{
    DataSet &row = m_module->GetMainQueryDataset();
    // An existing UID is kept, since calendars recognise an entry by it and a new one would make
    // it a different entry. Returning before edit() also leaves an unchanged row alone.
    if (!row.fieldByName(ActivityCols::ICalUID).asString().isEmpty())
        return;
    if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName(ActivityCols::ICalUID).setAsString(NewCalendarUID());
}

void ActivityRecord::AppendNew()
{
    m_module->CreateNextActivity(true);
}

// Walks the dataset itself, so the current row changes: afterwards the first row is current,
// whichever was before. An inactive dataset gives an empty list.
QList<qint64> ActivityRecord::ActivityNos()
{
    QList<qint64> keys;
    DataSet &rows = m_module->GetMainQueryDataset();
    if (!rows.isActive())
        return keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(ActivityCols::ActivityNo).asLargeInt();
    rows.first();
    return keys;
}

void ActivityRecord::Apply()
{
    // The translated word "Activity" goes along as the name of what is being saved.
    m_module->ApplyUpdates(recordText("Activity"));
}
