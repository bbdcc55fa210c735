/*
 * Carries reminder batches from template to stored activity and calendar mail. PrepareBatchForRun
 * comes first: it sets the dates and unticks what it cannot date, and the creating code then
 * relies on both, reading EventDate without checking it. Both creating entry points share
 * createReminders, which saves one activity per ticked template. The calendar variant also
 * collects the keys of the activities to be mailed, and reloads and sends them once all are saved.
 * SendReminderCalendars does the mailing for rows that already exist.
 */
#include "features/activities/client/batchreminders.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/merge/client/ksemailfuncs.h"
#include "platform/timezoneutils.h"
#include "util/privatetempdir.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>

#include <optional>

#include <algorithm>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

QString TReminderBuffer::ResolvedLogin(const QString &currentLogin) const
{
    // Only an exact "=" is replaced; an empty login stays empty.
    return LoginName == QLatin1String("=") ? currentLogin : LoginName;
}

void TReminderBuffer::Clear()
{
    *this = TReminderBuffer{};
    // The member defaults describe a fresh template (12:00, 15 minutes long, alarm 15 minutes
    // ahead), so the values that differ in the cleared state are set after the reset. Priority
    // keeps its default of 1.
    Selected = true;
    EventTimeMinutes = 0;
    DurationMinutes = 0;
    AlarmPriorMinutes = 0;
}

void TBatchReminderBuffer::MoveReminder(int from, int to)
{
    const int count = GetReminderCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // `to` is the place in the finished list, so it needs no correction after the erase. With A B
    // C D, moving 0 to 2 leaves B C D and then gives B C A D. When `to` is the last index, it
    // equals the shortened size and the insert appends.
    TReminderBuffer moved = std::move(Reminders[std::size_t(from)]);
    Reminders.erase(Reminders.begin() + from);
    Reminders.insert(Reminders.begin() + to, std::move(moved));
}

void PrepareBatchForRun(TBatchReminderBuffer &batch, const QDate &today)
{
    const QString format = StringFuncs::ShortDateFormat();
    // Blank text and text that does not match the format both give an invalid date, which counts
    // as a missing base below.
    const auto readDate = [&format](const QString &text) {
        return text.trimmed().isEmpty() ? QDate() : QDate::fromString(text.trimmed(), format);
    };
    for (TReminderBuffer &reminder : batch.Reminders) {
        // Cleared before the base is known, so that a template skipped below cannot keep a date or
        // formula text from earlier.
        reminder.EventDate = QDate();
        reminder.EventDateText.clear();
        QDate base;
        switch (reminder.ResDateUsing) {
        case TReminderBuffer::DateBase::Today: base = today; break;
        case TReminderBuffer::DateBase::CreateDate: base = readDate(batch.ResCardCreateDateStr); break;
        case TReminderBuffer::DateBase::StartDate: base = readDate(batch.ResCardStartDateStr); break;
        case TReminderBuffer::DateBase::ReturnDate: base = readDate(batch.ResCardReturnDateStr); break;
        }
        // Selected is only ever switched off here. Preparing the batch again with a valid base
        // dates the template but does not tick it again.
        if (!base.isValid()) {
            reminder.Selected = false;
            continue;
        }
        // With a base of 10 March and NumDays 7, a DatePlusMinus of 0 gives 17 March and any other
        // value 3 March.
        reminder.EventDate = base.addDays(reminder.DatePlusMinus == 0 ? reminder.NumDays : -reminder.NumDays);
        reminder.EventDateText = reminder.EventDate.toString(format);
    }
}

bool EmailCalendarDefault(const TBatchReminderBuffer &batch, bool loginHasEmail, int exportToEmailCalendar)
{
    const auto &reminders = batch.Reminders;
    // The tests look at every template, ticked or not. A batch without templates has no open one
    // and so answers false.
    const bool someOpen = std::any_of(reminders.begin(), reminders.end(),
                                      [](const TReminderBuffer &r) { return !r.Completed; });
    if (!loginHasEmail || !someOpen)
        return false;
    const bool someTimeless = std::any_of(reminders.begin(), reminders.end(),
                                          [](const TReminderBuffer &r) { return r.Timeless; });
    const bool someWithoutAlarm = std::any_of(reminders.begin(), reminders.end(),
                                              [](const TReminderBuffer &r) { return !r.SetAlarm; });
    switch (exportToEmailCalendar) {
    case 1: return true;
    case 2: return !someTimeless;
    case 3: return !someTimeless && !someWithoutAlarm;
    default: return false;
    }
}

namespace {

/// The reminders' logins and their addresses, each asked once.
using AddressOf = std::function<QString(const QString &login)>;

// An empty `addressOf` switches the calendar part off: no UID is set and no key is collected. Each
// template is saved on its own before the next one starts, and the answer counts all saved
// reminders, mailed or not.
int createReminders(TdmActivityClient &activities, const TBatchReminderBuffer &batch, qint64 profileNo,
                    qint64 rescardNo, const QString &currentLogin, const AddressOf &addressOf,
                    std::vector<qint64> *calendarKeys)
{
    int created = 0;
    for (const TReminderBuffer &reminder : batch.Reminders) {
        if (!reminder.Selected)
            continue;
        activities.NewActivity(false);
        DataSet &row = activities.GetMainQueryDataset();
        const auto field = [&row](ColumnName name) -> Field & { return row.fieldByName(name); };
        const QString login = reminder.ResolvedLogin(currentLogin);
        field(ActivityCols::Profile_LinkNo).setAsLargeInt(profileNo);
        if (rescardNo < 0)
            field(ActivityCols::ResCard_LinkNo).clear();
        else
            field(ActivityCols::ResCard_LinkNo).setAsLargeInt(rescardNo);
        field(ActivityCols::ActType_LinkNo).setAsLargeInt(0);
        field(ActivityCols::UserName).setAsString(login);
        field(ActivityCols::Subject).setAsString(reminder.Description);
        field(ActivityCols::Priority).setAsInteger(reminder.Priority);
        field(ActivityCols::Private).setAsString(reminder.Private ? QStringLiteral("1") : QStringLiteral("0"));
        field(ActivityCols::SubCategory).setAsString(reminder.ReminderType);
        field(ActivityCols::Duration).setAsInteger(reminder.DurationMinutes);
        field(ActivityCols::IsToDo).setAsString(reminder.Timeless ? QStringLiteral("Y") : QStringLiteral("N"));
        field(ActivityCols::Remarks).setAsString(reminder.Details.join(u'\n'));
        // A time of 540 minutes becomes 32400 seconds after midnight, 09:00 local, and is then
        // converted to UTC. A timeless reminder skips the conversion, which could move its
        // midnight to a neighbouring day.
        const QDateTime day(reminder.EventDate, QTime(0, 0));
        if (reminder.Timeless)
            field(ActDateTimeCols::ActDateTime).setAsDateTime(day);
        else
            field(ActDateTimeCols::ActDateTime).setAsDateTime(
                TimeZoneUtils::LocalToUTC(day.addSecs(qint64(reminder.EventTimeMinutes) * 60)));
        if (reminder.Completed) {
            field(ActDateTimeCols::CompleteAgent).setAsString(login);
            field(ActDateTimeCols::CompletionDate).setAsDateTime(QDateTime::currentDateTime());
        } else {
            field(ActDateTimeCols::CompleteAgent).setAsString(QString());
            field(ActDateTimeCols::CompletionDate).clear();
        }
        if (!reminder.SetAlarm || reminder.Timeless)
            field(ActDateTimeCols::AlarmMinOffset).clear();
        else
            field(ActDateTimeCols::AlarmMinOffset).setAsInteger(reminder.AlarmPriorMinutes);
        // `addressOf` is tested first because calling an empty std::function throws. A row that
        // already has a UID keeps it and is not collected for mailing.
        const bool calendar =
            addressOf && field(ActivityCols::ICalUID).asString().isEmpty() && !addressOf(login).isEmpty();
        // Set before the post so that the UID is saved with the row and is there when the activity
        // is reloaded for its mail.
        if (calendar)
            field(ActivityCols::ICalUID).setAsString(NewCalendarUID());
        row.post();
        activities.ApplyUpdates(QCoreApplication::translate("CreateBatchReminders", "Activity"));
        // The key is taken after the save; the calendar run later loads the activity by it.
        if (calendar && calendarKeys)
            calendarKeys->push_back(activities.recNo());
        ++created;
    }
    return created;
}

} // namespace

QString NewCalendarUID()
{
    return NewMessageUID();
}

int SendReminderCalendars(DataSet &rows, ReminderCalendarMailer &mailer)
{
    if (!rows.isActive() || rows.isEmpty())
        return 0;
    const int kept = rows.recNo();
    std::optional<PrivateTempDir> folder;
    int sent = 0;
    // Runs on every way out, including an exception from the mailer, so the caller's position
    // survives the loop.
    const auto restore = qScopeGuard([&rows, kept] { rows.setRecNo(kept); });
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString uid = rows.fieldByName(ActivityCols::ICalUID).asString();
        // The mailer is asked for an address only when the row has a UID. Rows without either are
        // skipped and not counted.
        const QString address = uid.isEmpty() ? QString() : mailer.LoginEmail(rows.fieldByName(ActivityCols::UserName).asString());
        if (address.isEmpty())
            continue;
        if (!folder)
            folder.emplace(QStringLiteral("ics"));
        QString subject;
        const QString text = mailer.CalendarText(rows, subject);
        const QString path = folder->writeFile(QStringLiteral("ics.ics"), text.toUtf8());
        mailer.SendCalendar(address, subject, text, path);
        ++sent;
    }
    return sent;
}

int CreateBatchReminders(TdmActivityClient &activities, const TBatchReminderBuffer &batch, qint64 profileNo,
                         qint64 rescardNo, const QString &currentLogin)
{
    return createReminders(activities, batch, profileNo, rescardNo, currentLogin, {}, nullptr);
}

int CreateBatchRemindersWithCalendar(TdmActivityClient &activities, const TBatchReminderBuffer &batch,
                                     qint64 profileNo, qint64 rescardNo, const QString &currentLogin,
                                     ReminderCalendarMailer &mailer)
{
    // Addresses are remembered for this run, empty ones too, so a login without an address is also
    // looked up just once.
    QHash<QString, QString> addresses;
    const AddressOf addressOf = [&](const QString &login) {
        auto known = addresses.find(login);
        if (known == addresses.end())
            known = addresses.insert(login, mailer.LoginEmail(login));
        return *known;
    };
    std::vector<qint64> keys;
    // Mailing starts only after every reminder is saved. If a save raises, control leaves here and
    // no calendar is sent.
    const int created = createReminders(activities, batch, profileNo, rescardNo, currentLogin, addressOf, &keys);
    PrivateTempDir folder(QStringLiteral("ics"));
    for (const qint64 key : keys) {
        activities.LoadActivity(key);
        const DataSet &row = activities.GetMainQueryDataset();
        // An activity that can no longer be loaded gets no mail but still counts as created.
        if (row.isEmpty())
            continue;
        QString subject;
        const QString text = mailer.CalendarText(row, subject);
        // The key keeps the file names apart within the shared folder: key 57 gives
        // Reminder57.ics.
        const QString path = folder.writeFile(QStringLiteral("Reminder%1.ics").arg(key), text.toUtf8());
        mailer.SendCalendar(addressOf(row.fieldByName(ActivityCols::UserName).asString()), subject, text, path);
    }
    return created;
}
