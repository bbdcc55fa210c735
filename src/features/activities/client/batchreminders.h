#pragma once

#include "util/registeredservice.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class DataSet;

/**
 * One reminder template of a batch: what the reminder will be and how its
 * date follows from a base date. The field names follow the controls of the
 * batch reminder entry that feed them.
 */
struct TReminderBuffer
{
    /// Base of the date.
    enum class DateBase { Today = 0, CreateDate = 1, StartDate = 2, ReturnDate = 3 };

    bool Selected = false;                       ///< ticked for creation
    DateBase ResDateUsing = DateBase::Today;
    int DatePlusMinus = 0;                       ///< 0 adds NumDays, any other value subtracts them
    int NumDays = 0;
    QDate EventDate;                             ///< the reminder date
    QString EventDateText;                       ///< its text; may hold a date formula starting with "="
    int EventTimeMinutes = 12 * 60;              ///< time of day in minutes
    int DurationMinutes = 15;
    bool Timeless = false;                       ///< a to-do without a time
    QString ReminderType;                        ///< the sub-category
    QString Description;                         ///< the subject
    bool Private = false;
    int Priority = 1;                            ///< 0 High, 1 Medium, 2 Low
    QStringList Details;                         ///< remarks
    QString LoginName;                           ///< the assigned login; "=" is the login running the batch
    bool SetAlarm = false;
    int AlarmPriorMinutes = 15;
    bool Completed = false;
    QDate CompletedDate;
    QString CompletedDateText;                   ///< its text; may hold a date formula starting with "="
    // Which values the person running the batch is asked for.
    bool PromptEventDate = false;
    bool PromptEventTime = false;
    bool PromptDuration = false;
    bool PromptPriority = false;
    bool PromptReminderType = false;
    bool PromptDescription = false;
    bool PromptRemarks = false;
    bool PromptLoginName = false;

    /// The state of a template that holds nothing: selected, dated from today, medium priority, all else empty.
    void Clear();
    bool operator==(const TReminderBuffer &) const = default;

    /// Whether the reminder can be created: its date text is set.
    bool OkToRun() const { return !EventDateText.isEmpty(); }
    /// The login the reminder is for: `currentLogin` for "=".
    QString ResolvedLogin(const QString &currentLogin) const;
};

/**
 * One named batch of reminder templates and the res card dates its templates
 * are dated from (texts as the res card shows them, in the short date format).
 */
struct TBatchReminderBuffer
{
    qint64 BatchNo = 0;
    QString BatchName;
    QString Description;
    QString ResCardCreateDateStr;
    QString ResCardStartDateStr;
    QString ResCardReturnDateStr;
    std::vector<TReminderBuffer> Reminders;

    int GetReminderCount() const { return int(Reminders.size()); }
    bool operator==(const TBatchReminderBuffer &) const = default;
    /// Moves template `from` to place `to`; out of range does nothing.
    void MoveReminder(int from, int to);
};

/**
 * Dates every template of `batch` for a run: its date is cleared, then taken
 * from its base (`today`, or the batch's res card create, start or return
 * date text read in the short date format) plus or minus its days and
 * written back as date and short date text. A template whose base date is
 * missing is unticked and keeps no date.
 */
void PrepareBatchForRun(TBatchReminderBuffer &batch, const QDate &today);

/**
 * The default of "send to e-mail calendar" for a run: off unless the login
 * has an e-mail address and some template is not completed; then by the
 * login's setting: 0 off, 1 on, 2 on unless a template is timeless, 3 on
 * unless a template is timeless or has no alarm, anything else off.
 */
bool EmailCalendarDefault(const TBatchReminderBuffer &batch, bool loginHasEmail, int exportToEmailCalendar);

class TdmActivityClient;

/**
 * Creates one reminder per ticked template of `batch` for the profile and
 * res card (none when `rescardNo` is below 0), each applied at once: the
 * date at midnight, plus the time and converted from local time to UTC for a
 * timed reminder (a to-do keeps the bare date); the alarm's lead time only
 * for a timed reminder with an alarm; a completed one completed now by its
 * login. "=" as login is `currentLogin`. A failed save raises "Error Saving
 * Activity: <the server's reason>"; reminders created before stay. Answers
 * how many were created.
 */
int CreateBatchReminders(TdmActivityClient &activities, const TBatchReminderBuffer &batch, qint64 profileNo,
                         qint64 rescardNo, const QString &currentLogin);

/**
 * Sends reminders as calendar entries by e-mail. The program's e-mail and
 * calendar export supply it; without one installed a batch run sends none.
 */
class ReminderCalendarMailer : public RegisteredService<ReminderCalendarMailer>
{
public:
    virtual ~ReminderCalendarMailer() = default;
    /// Whether the user's e-mail settings can send; otherwise false with the reasons.
    virtual bool ConnectionValid(QString &reasons) = 0;
    /// The e-mail address of `login`'s user settings; empty when none.
    virtual QString LoginEmail(const QString &login) = 0;
    /// The calendar text of the activity `row` stands on, and the message's subject.
    virtual QString CalendarText(const DataSet &row, QString &subject) = 0;
    /// Sends the calendar to `address`, the calendar file `icsPath` attached.
    virtual void SendCalendar(const QString &address, const QString &subject, const QString &calendarText,
                              const QString &icsPath) = 0;
    /// The cancellation (METHOD CANCEL) that takes the activity `row` stands on out of the calendar, and the subject.
    virtual QString CancellationText(const DataSet &row, QString &subject) = 0;
    /// Sends the cancellation to `address`, the calendar file `icsPath` attached.
    virtual void SendCancellation(const QString &address, const QString &subject, const QString &calendarText,
                                  const QString &icsPath) = 0;
};

/// A new calendar UID (NewMessageUID) for a reminder about to be e-mailed; it stays the reminder's for
/// every later e-mail.
QString NewCalendarUID();

/**
 * Sends every row of `rows` that has an ICALUID and whose login has an
 * address (per `mailer`) as a calendar; the ".ics" files live in a private
 * temporary folder (owner only), made for the first e-mail and removed after
 * the last, also when a send fails (which stops the remaining e-mails and is
 * raised). The current row is kept. Answers how many were sent.
 */
int SendReminderCalendars(DataSet &rows, ReminderCalendarMailer &mailer);

/**
 * CreateBatchReminders with calendar e-mail: a reminder whose login has an
 * address (per `mailer`) gets a new ICALUID, and after the run each such
 * reminder is sent as a calendar whose ".ics" file lives in a private
 * temporary folder (owner only) made for the run and removed after it.
 */
int CreateBatchRemindersWithCalendar(TdmActivityClient &activities, const TBatchReminderBuffer &batch,
                                     qint64 profileNo, qint64 rescardNo, const QString &currentLogin,
                                     ReminderCalendarMailer &mailer);

/**
 * Where the agency's reminder batches are kept. The batch designer's storage
 * supplies it; without one installed there are no batches to run.
 */
class BatchReminderStore : public RegisteredService<BatchReminderStore>
{
public:
    virtual ~BatchReminderStore() = default;
    /// Every batch of this program, in list order.
    virtual std::vector<TBatchReminderBuffer> LoadBatches() = 0;
};
