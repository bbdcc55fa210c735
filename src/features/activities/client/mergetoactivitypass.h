#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <utility>
#include <vector>

class DataSet;
class TdmActivityClient;

/// The kind of activity a merge to activities creates for each row.
enum class TMergeActType { mgaReminder, mgaNote, mgaMailer };

/// The profile and res card of one merged row; -1 when the row has none.
struct TMergeKeys
{
    qint64 ProfileNo = -1;
    qint64 RescardNo = -1;
};

/// What every activity of one merge holds: the values of the merge dialog.
struct MergeActivityValues
{
    TMergeActType kind = TMergeActType::mgaReminder;
    QDate date;
    QTime time;
    /// Reminders: a to-do keeps its bare date and has no duration.
    bool timeless = false;
    int durationMinutes = 0;
    /// Reminders: one per user; none checked makes one with no user.
    QStringList users;
    /// Notes and mailers: the login they are recorded for.
    QString loginName;
    int priority = 1;
    bool isPrivate = false;
    QString reminderType;
    QString subject;
    QString details;
    bool setAlarm = false;
    int alarmMinutes = 0;
    bool completed = false;
    QDate completedDate;
    /// Mailers: the response date, when one is recorded.
    bool response = false;
    QDate responseDate;
    QString mailerID;
    QString linkDetails;
    QString mailerType;
    QString currentLogin;
    /// Reminders of users with an e-mail address get a calendar UID.
    bool calendarUIDs = false;
};

/// The counts a merge shows while it runs.
struct MergeCounts
{
    int actual = 0;
    int ignored = 0;
    int skipped = 0;
};

/**
 * Creates the activities of one merge pass, row by row, through one activity
 * module: a row whose profile is not in the pass's profile list, or whose
 * profile and res card pair was done earlier in the pass, is ignored; a
 * reminder goes to each user, a note or mailer needs a profile or a res card
 * ("Invalid Parameters to CreateNote", "Invalid Parameters to CreateMailer",
 * counted as skipped). Rows are saved in batches, each in one transaction:
 * a refused batch ends the pass with the server's reason, its activities not
 * counted; the batches saved before stay.
 */
class MergeToActivityPass
{
public:
    static constexpr int BatchSize = 250;
    /// Longer durations are stored as this many minutes.
    static constexpr qint64 MaxDurationMinutes = 2147483647;
    static inline const QString InvalidNoteParameters = QStringLiteral("Invalid Parameters to CreateNote");
    static inline const QString InvalidMailerParameters = QStringLiteral("Invalid Parameters to CreateMailer");

    /// The e-mail address of a login's user settings; empty when none.
    using AddressOf = std::function<QString(const QString &login)>;

    MergeToActivityPass(TdmActivityClient &activities, MergeActivityValues values, AddressOf addressOf = {});
    ~MergeToActivityPass();
    MergeToActivityPass(const MergeToActivityPass &) = delete;
    MergeToActivityPass &operator=(const MergeToActivityPass &) = delete;

    /// Only these profiles get activities; empty: every profile.
    void SetProfileNoList(const QList<qint64> &profiles) { m_profiles = QSet<qint64>(profiles.begin(), profiles.end()); }

    /**
     * The keys of the row `rows` stands on: PROFILENO (else PROFILE_LINKNO)
     * and RESCARDNO (else RESCARD_LINKNO), -1 for a missing column or a null;
     * a `singleResNo` of 0 or more is every row's res card.
     */
    static TMergeKeys KeysOfRow(const DataSet &rows, qint64 singleResNo = -1);
    /// The activities a row makes: one per checked user for reminders (1 with none), else 1.
    static int PerRowCount(const MergeActivityValues &values);

    /// Creates the row's activities or ignores the row; saves a full batch.
    void AddRow(const TMergeKeys &keys);
    /// Saves what is left of the last batch.
    void Finish();

    const MergeCounts &Counts() const { return m_counts; }
    /// The saved reminders that carry a calendar UID, with their users, in creation order.
    const std::vector<std::pair<qint64, QString>> &CalendarReminders() const { return m_calendar; }

private:
    void createReminders(const TMergeKeys &keys);
    void createNoteOrMailer(const TMergeKeys &keys);
    /// Opens the next new activity of the batch with the fields every kind sets.
    void newActivity(const TMergeKeys &keys, qint64 actType, const QString &userName, bool realKey);
    void post();
    void applyBatch();

    TdmActivityClient &m_activities;
    MergeActivityValues m_values;
    AddressOf m_addressOf;
    QSet<qint64> m_profiles;
    QSet<std::pair<qint64, qint64>> m_done;
    MergeCounts m_counts;
    int m_pending = 0;
    std::vector<std::pair<qint64, QString>> m_pendingCalendar;
    std::vector<std::pair<qint64, QString>> m_calendar;
};
