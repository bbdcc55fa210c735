// Payment reminders of a res card. Questions and notices go through the owner's RescardPrompts; what
// the neighbouring modules answer (existing reminders, reminder defaults) comes through the module's
// RescardClientServices.

#include "features/rescards/client/rescardreminders.h"

#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/rescardreminderactivities.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The translation context is fixed to the module's name, so the texts must be filed under it and
// not under this class.
QString tr(const char *text)
{
    return QCoreApplication::translate("TdmRescardClient", text);
}

/// A date-time as the standard short form shows it: the short date, and the time only when it is not midnight.
QString standardDateTimeText(const QDateTime &value)
{
    const QLocale locale;
    QString text = locale.toString(value.date(), StringFuncs::ShortDateFormat());
    if (value.time() != QTime(0, 0)) {
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        // The long time format can hold a `t` for the time zone: "HH:mm:ss t" becomes "HH:mm:ss"
        // once the letter is removed and the blank trimmed.
        timeFormat.remove(u't');
        text += u' ' + locale.toString(value.time(), timeFormat.trimmed());
    }
    return text;
}

} // namespace

RescardReminders::RescardReminders(TdmRescardClient &card)
    : m_card(card)
{
}

// Raises only at the moment a question or notice is needed, so a reminder that needs neither can
// be made without prompts.
RescardPrompts &RescardReminders::prompts() const
{
    if (!m_prompts)
        throw Exception(QStringLiteral("TdmRescardClient: no prompts were handed in for the reminders"));
    return *m_prompts;
}

// The entry carries no res card key; ApplyCachedReminders takes the key from the loaded res card
// when it creates the activity.
void RescardReminders::CacheReminder(const QString &Subject, const QDateTime &RemDate)
{
    m_cachedReminders.append({Subject, RemDate, 0});
}

bool RescardReminders::CheckReminderCached(const QDateTime &ActDateTime, const QString &Subject) const
{
    for (const TCachedReminder &reminder : m_cachedReminders) {
        if (reminder.Subject == Subject && reminder.ReminderDate == ActDateTime)
            return true;
    }
    return false;
}

// Handles one reminder of CreateRescardReminders. A new res card has no key to attach an activity
// to, so its reminder waits in the cache; otherwise the activity is created now. Both ways ask
// before making a duplicate, and `made` tells whether the reminder was cached or created.
void RescardReminders::cacheOrCreateReminder(qint64 rescardNo, bool isNew, const QString &loginName,
                                             const QString &subject, const QDateTime &date, bool &made)
{
    // Used by both ways below; the subject appears twice, as in "A Deposit Due reminder for ...
    // Continue creating Deposit Due reminder?".
    const QString question = QStringList{tr("A"),
                                         subject,
                                         tr("reminder for"),
                                         standardDateTimeText(date),
                                         tr("already exist for this Res Card. Continue creating"),
                                         subject,
                                         tr("reminder?")}
                                 .join(u' ');
    // Set before the early returns, so a refused duplicate reports false even if the caller's
    // variable was true from the reminder before.
    made = false;
    if (isNew) {
        // The user is asked only when the same subject and date-time are cached. A Yes adds a
        // second equal entry, and ApplyCachedReminders will create both.
        if (CheckReminderCached(date, subject) && !prompts().confirm(question))
            return;
        CacheReminder(subject, date);
        made = true;
        return;
    }
    RescardClientServices &neighbours = m_card.RequiredServices();
    const TNewRescardDefaults &defaults = neighbours.dmNewRescardDefault().GetNewRescardDefaults();
    const bool withAlarms = defaults.CreatePaymentRemindersWithAlarms;
    const QTime reminderTime = defaults.PaymentReminderTime;
    // The existence check compares reminders as they would be stored, so it must get the same
    // alarm choice and time as the creation below.
    if (neighbours.RescardReminderExists(rescardNo, date, subject, true, withAlarms, reminderTime)
        && !prompts().confirm(question))
        return;
    CreateReminderActivity(subject, loginName, date, true, withAlarms, reminderTime);
    made = true;
}

void RescardReminders::CreateRescardReminders(qint64 RescardNo, bool Prompt, bool IsNewRescard, bool IsNewRecord,
                                              const QString &RemLoginName, const QDateTime &DepositDate,
                                              const QDateTime &FinalPymntDate)
{
    const std::pair<QString, QDateTime> reminders[] = {{tr("Deposit Due"), DepositDate},
                                                       {tr("Final Payment Due"), FinalPymntDate}};
    bool lastMade = false;
    for (const auto &[subject, date] : reminders) {
        if (!date.isValid())
            continue;
        // `RescardNo` serves only the search for an existing reminder; the activity itself gets
        // the key of the loaded res card.
        cacheOrCreateReminder(RescardNo, IsNewRescard || IsNewRecord, RemLoginName, subject, date, lastMade);
    }
    if (Prompt && lastMade)
        prompts().inform(tr("Reminder(s) created."));
}

void RescardReminders::ApplyCachedReminders(const QString &LoginName)
{
    // The alarm defaults are read now and not when a reminder was cached, so the cached reminders
    // follow the defaults in force at saving.
    const TNewRescardDefaults &defaults = m_card.RequiredServices().dmNewRescardDefault().GetNewRescardDefaults();
    const bool withAlarms = defaults.CreatePaymentRemindersWithAlarms;
    const QTime reminderTime = defaults.PaymentReminderTime;
    for (const TCachedReminder &reminder : std::as_const(m_cachedReminders))
        CreateReminderActivity(reminder.Subject, LoginName, reminder.ReminderDate, true, withAlarms, reminderTime);
    m_cachedReminders.clear();
}

qint64 RescardReminders::CreateReminderActivity(const QString &Subject, const QString &LoginName,
                                                const QDateTime &RemDate, bool IsPaymentReminder, bool WithAlarms,
                                                const QTime &ReminderTime)
{
    Q_UNUSED(IsPaymentReminder); // every reminder of a res card is a payment reminder
    // Looked up at each call, because the activities feature may not be installed. Its absence
    // raises with the same prefix as a failed save, so callers can treat both alike.
    RescardReminderActivities *activities = RescardReminderActivities::Instance();
    if (!activities)
        throw Exception(tr("Error Saving Activity: ") + tr("the activities are not available."));
    RescardReminderActivity reminder;
    // Both keys come from the loaded res card, so it must have been saved and hold its final key
    // before this runs.
    reminder.ProfileNo = m_card.ProfileNo();
    reminder.RescardNo = m_card.RescardNo();
    reminder.LoginName = LoginName;
    reminder.Subject = Subject;
    reminder.RemDate = RemDate;
    reminder.WithAlarms = WithAlarms;
    reminder.ReminderTime = ReminderTime;
    return activities->CreateReminder(m_card.DMAppServerClient(), reminder);
}

