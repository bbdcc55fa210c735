#pragma once

#include <QDateTime>
#include <QString>

#include <QDate>
#include <QList>

#include <memory>
#include <optional>

class TDMAppServerClient;
class TdmActivityClient;

/**
 * The one activity an activity window edits: the row of its own
 * TdmActivityClient (the activity with its date-time row), read and written
 * by name through the declared columns. Times are given and answered in
 * local time; the record stores timed activities in UTC.
 */
class ActivityRecord
{
public:
    /// What the window writes into the row.
    struct Values
    {
        /// Invalid: no date.
        QDateTime localDateTime;
        /// Below 1: no profile.
        qint64 profileNo = -1;
        /// Below 1: no res card.
        qint64 rescardNo = -1;
        QString remarks;
        /// Stored in upper case.
        QString userName;
    };

    /// The fields of a reminder beyond the ones every activity has.
    struct ReminderValues
    {
        bool isToDo = false;
        /// Minutes; none for a to-do.
        std::optional<int> durationMinutes;
        int priority = 1;
        bool isPrivate = false;
        QString reminderType;
        QString subject;
        /// Invalid: not completed.
        QDate completionDate;
        QString completeAgent;
        /// Minutes before the start; none without an alarm.
        std::optional<int> alarmMinOffset;
    };

    /// The fields of a note beyond the ones every activity has.
    struct NoteValues
    {
        bool isPrivate = false;
        QString subject;
    };

    /// The fields of a mailer beyond the ones every activity has.
    struct MailerValues
    {
        QString mailerType;
        QString subject;
        /// Stored in upper case.
        QString mailerId;
        QString linkDetails;
        /// The day the response came back; invalid: none (no agent either).
        QDate responseDate;
        /// Who recorded the response.
        QString responseAgent;
    };

    explicit ActivityRecord(TDMAppServerClient *connection);
    ~ActivityRecord();
    ActivityRecord(const ActivityRecord &) = delete;
    ActivityRecord &operator=(const ActivityRecord &) = delete;

    TdmActivityClient &Module() { return *m_module; }

    /// Loads activity `activityNo`; ERecordNotExist "Record does not exist!" when there is none.
    void Load(qint64 activityNo);
    /// A new activity of type `actType` with a real generator key and ISTODO "N".
    void New(int actType);
    void Close();

    /// -1 when closed or empty.
    qint64 ActivityNo() const;
    qint64 ActDateTimeNo() const;
    /// -1 when not known.
    int ActType() const;
    /// -1 for no link.
    qint64 ProfileLinkNo() const;
    qint64 ResCardLinkNo() const;
    bool IsToDo() const;
    /// Invalid when there is no date.
    QDateTime ShownDateTime() const;
    /// Invalid when null.
    QDateTime CreateDate() const;
    /// Empty when null.
    QString CreateUser() const;
    QString UserName() const;
    QString Remarks() const;

    /// The reminder fields of the current row.
    ReminderValues Reminder() const;
    NoteValues Note() const;
    MailerValues Mailer() const;
    /// Empty when the reminder was never e-mailed to a calendar.
    QString ICalUID() const;

    /// Puts `reminder` into the current row (ACTTYPE_LINKNO 0) without posting; Write() posts it.
    void WriteReminder(const ReminderValues &reminder);
    /// Puts `note` into the current row (ACTTYPE_LINKNO 1) without posting; Write() posts it.
    void WriteNote(const NoteValues &note);
    /// Puts `mailer` into the current row (ACTTYPE_LINKNO 2, never private) without posting; Write() posts it.
    void WriteMailer(const MailerValues &mailer);
    /// Gives the current row a new calendar UID unless it has one; a UID once given is kept.
    void EnsureICalUID();
    /// Puts `values` into the row and posts it; nothing is sent yet. An empty user name is stored as none.
    void Write(const Values &values);
    /// Appends another new activity with a real key after the rows held; it becomes the current row.
    void AppendNew();
    /// The keys of every row held, in order; the current row moves to the first.
    QList<qint64> ActivityNos();
    /**
     * Sends the posted row; on a refusal raises "Error Saving Activity: " and
     * the server's reason, keeping the change pending.
     */
    void Apply();

private:
    bool hasRow() const;

    std::unique_ptr<TdmActivityClient> m_module;
};
