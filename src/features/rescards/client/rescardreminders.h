#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

class RescardPrompts;
class TdmRescardClient;

/**
 * The payment reminders of the res card its module holds: cached while the
 * res card is new, created as activities once it is saved. Questions and
 * notices go through the RescardPrompts handed in; the existing reminders and
 * the reminder defaults come through the module's RescardClientServices.
 */
class RescardReminders final
{
public:
    explicit RescardReminders(TdmRescardClient &card);
    Q_DISABLE_COPY_MOVE(RescardReminders)

    /// A reminder waiting for a new res card to be saved.
    struct TCachedReminder
    {
        QString Subject;
        QDateTime ReminderDate;
        qint64 ResCardNo = 0; ///< left 0 here
    };
    /// The dialogs of the reminders; not owned. Reminder operations raise without them.
    void SetPrompts(RescardPrompts *prompts) { m_prompts = prompts; }
    /**
     * Creates the deposit reminder (when `DepositDate` is valid) and then the
     * final-payment reminder (when `FinalPymntDate` is valid) of res card
     * `RescardNo`: cached for a new res card or record, created at once for a
     * saved one. A reminder already cached or already on the res card is
     * created again only when the user says Yes. With `Prompt`, "Reminder(s)
     * created." follows when the last reminder considered was made.
     */
    void CreateRescardReminders(qint64 RescardNo, bool Prompt, bool IsNewRescard, bool IsNewRecord,
                                const QString &RemLoginName, const QDateTime &DepositDate,
                                const QDateTime &FinalPymntDate);
    void CacheReminder(const QString &Subject, const QDateTime &RemDate);
    /// Whether a cached reminder has exactly this subject (case counts) and date-time.
    bool CheckReminderCached(const QDateTime &ActDateTime, const QString &Subject) const;
    void ClearCacheReminders() { m_cachedReminders.clear(); }
    const QList<TCachedReminder> &CachedReminderList() const { return m_cachedReminders; }
    /// Creates the cached reminders as activities of the loaded (now saved) res card, in order, then empties the cache.
    void ApplyCachedReminders(const QString &LoginName);
    /**
     * Creates and saves one reminder activity of the loaded res card and
     * answers its key. With alarms it is due at the date of `RemDate` at the
     * hours and minutes of `ReminderTime` (stored in UTC), else a to-do on
     * `RemDate`. A failed save raises "Error Saving Activity: " and the reason.
     */
    qint64 CreateReminderActivity(const QString &Subject, const QString &LoginName, const QDateTime &RemDate,
                                  bool IsPaymentReminder, bool WithAlarms, const QTime &ReminderTime);

private:
    TdmRescardClient &m_card;
    RescardPrompts &prompts() const;
    void cacheOrCreateReminder(qint64 rescardNo, bool isNew, const QString &loginName, const QString &subject,
                               const QDateTime &date, bool &made);

    RescardPrompts *m_prompts = nullptr;
    QList<TCachedReminder> m_cachedReminders;
};
