// Payment reminders of a res card. Questions and notices go through the owner's RescardPrompts; what
// the neighbouring modules answer (existing reminders, reminder defaults) comes through the module's
// RescardClientServices.

#include "features/rescards/client/rescardreminders.h"

#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "util/dateroutines.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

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

RescardPrompts &RescardReminders::prompts() const
{
    if (!m_prompts)
        throw Exception(QStringLiteral("TdmRescardClient: no prompts were handed in for the reminders"));
    return *m_prompts;
}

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

void RescardReminders::cacheOrCreateReminder(qint64 rescardNo, bool isNew, const QString &loginName,
                                             const QString &subject, const QDateTime &date, bool &made)
{
    const QString question = QStringList{tr("A"),
                                         subject,
                                         tr("reminder for"),
                                         standardDateTimeText(date),
                                         tr("already exist for this Res Card. Continue creating"),
                                         subject,
                                         tr("reminder?")}
                                 .join(u' ');
    made = false;
    if (isNew) {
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
        cacheOrCreateReminder(RescardNo, IsNewRescard || IsNewRecord, RemLoginName, subject, date, lastMade);
    }
    if (Prompt && lastMade)
        prompts().inform(tr("Reminder(s) created."));
}

void RescardReminders::ApplyCachedReminders(const QString &LoginName)
{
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
    auto activityModule = CreateClientDM<TdmActivityClient>(&m_card.DMAppServerClient());
    activityModule->NewActivity(false);
    DataSet &activity = activityModule->GetMainQueryDataset();
    auto field = [&activity](const char *name) -> Field & { return activity.fieldByName(QLatin1String(name)); };

    // A res card without a profile stores no profile link, so the reminder still counts as one of no profile.
    const qint64 profileNo = m_card.ProfileNo();
    if (profileNo < 1)
        field("PROFILE_LINKNO").clear();
    else
        field("PROFILE_LINKNO").setAsLargeInt(profileNo);
    field("RESCARD_LINKNO").setAsLargeInt(m_card.RescardNo());
    field("ACTTYPE_LINKNO").setAsLargeInt(0);
    field("USERNAME").setAsString(LoginName);
    field("SUBJECT").setAsString(Subject);
    field("PRIORITY").setAsInteger(0);
    field("PRIVATE").setAsString(QStringLiteral("0"));
    field("DURATION").setAsInteger(0);
    if (WithAlarms) {
        // Alarmed activities are kept in UTC.
        field("ISTODO").setAsString(QStringLiteral("N"));
        field("ACTDATETIME")
            .setAsDateTime(TimeZoneUtils::LocalToUTC(DateRoutines::CombineDateAndTime(RemDate.date(), ReminderTime)));
        field("ALARMMINOFFSET").setAsInteger(0);
    } else {
        field("ISTODO").setAsString(QStringLiteral("Y"));
        field("ACTDATETIME").setAsDateTime(RemDate);
        field("ALARMMINOFFSET").clear();
    }
    activity.post();
    // Raises "Error Saving Activity: <the server's reason>".
    activityModule->ApplyUpdates(tr("Activity"));
    return activityModule->recNo();
}

