#pragma once

#include "features/merge/client/mergeemailrunlog.h"
#include "platform/exception.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class MergeEmailRecipients;
class TKSCustomEmail;

/// A recipient as the duplicate checks and the mailers of a run know it.
struct MergeEmailSentInfo
{
    /// Trimmed, upper case.
    QString emailAddress;
    qint64 profileNo = -1;
    qint64 rescardNo = -1;

    static MergeEmailSentInfo Of(const QString &address, qint64 profileNo, qint64 rescardNo);
    bool operator==(const MergeEmailSentInfo &) const = default;
};

/// The recipient in hand: the To text, who it is, and whom the log names.
struct MergeEmailRunRecipient
{
    QString to;
    MergeEmailSentInfo info;
    MergeEmailLogSubject subject;
};

/// The recipients a run walks, one in hand at a time.
class MergeEmailRunRecipients
{
public:
    virtual ~MergeEmailRunRecipients() = default;
    /// Each answers whether a recipient is in hand afterwards.
    virtual bool First() = 0;
    virtual bool Next() = 0;
    /// The progress window's total.
    virtual int Count() = 0;
    virtual MergeEmailRunRecipient Current() = 0;
};

/// One recipient given by its values (the recipient on screen of Send Current).
class MergeEmailOneRecipient final : public MergeEmailRunRecipients
{
public:
    explicit MergeEmailOneRecipient(MergeEmailRunRecipient recipient) : m_recipient(std::move(recipient)) {}
    bool First() override { return true; }
    bool Next() override { return false; }
    int Count() override { return 1; }
    MergeEmailRunRecipient Current() override { return m_recipient; }

private:
    MergeEmailRunRecipient m_recipient;
};

/**
 * Every recipient of a merge window, walked through its recipient list;
 * `formRescardNo` (0 or more) is the res card every message is about,
 * else each row's own. The walk moves the list's current recipient.
 */
class MergeEmailRecipientWalk final : public MergeEmailRunRecipients
{
public:
    MergeEmailRecipientWalk(MergeEmailRecipients &recipients, qint64 formRescardNo);
    bool First() override;
    bool Next() override;
    int Count() override;
    MergeEmailRunRecipient Current() override;

private:
    MergeEmailRecipients &m_recipients;
    qint64 m_formRescardNo;
};

/// What every message of a run has in common.
struct MergeEmailRunMessage
{
    /// As typed: merge fields in it stay as they are.
    QString subject;
    QString cc;
    /// The whole blind-copy list, one address a line.
    QString bcc;
    /// 0 "Highest" to 4 "Lowest".
    int priority = 2;
    QStringList attachments;
};

/// The waits of a run; the defaults are the program's, tests shorten them.
struct MergeEmailRunParameters
{
    int attempts = 10;
    /// Each wait before a reconnect: waitMs plus a random 0 to waitRandomMs - 1.
    int waitMs = 2500;
    int waitRandomMs = 2500;
    /// Reconnects stop once their waits add up to this.
    int reconnectLimitMs = 180000;
};

/// One message could not be sent: the failure's text and class, and the addresses it was for.
class MergeEmailSendError : public Exception
{
public:
    MergeEmailSendError(const QString &message, QString className, QString to, QString cc, QString bcc);
    QString className;
    QString to;
    QString cc;
    QString bcc;
};

/// The mail server could not be reached again: the run ends.
class MergeEmailConnectError : public Exception
{
public:
    using Exception::Exception;
};

/// What a run asks of its window's side, on the run's thread.
struct MergeEmailRunHooks
{
    /**
     * Puts the bodies (and their pictures and per-recipient attachments) of
     * the recipient in hand into the reset message; `folder` is the message's
     * own private folder. Raising fails that recipient without a retry.
     */
    std::function<void(TKSCustomEmail &email, const MergeEmailRunRecipient &recipient, const QString &folder)>
        fillMessage;
    /// Records the mailer of a sent recipient; raising is logged and the run goes on.
    std::function<void(const MergeEmailRunRecipient &recipient)> addMailer;
};

/**
 * The sending of a merge to e-mail, widget-free: the recipient on screen
 * (Current) or every recipient (All), each message tried up to ten times
 * with the connection re-opened between attempts for up to three minutes,
 * duplicates counted as sent without a second message, every failure a line
 * of the run log, mailers after sent messages when asked.
 *
 * Start() runs on a worker thread of the run's own, which alone uses the
 * e-mail object and the hooks' modules until Finished: the window stays
 * disabled meanwhile. Progress and Finished come from that thread (connect
 * them queued); Cancel() ends the walk before the next recipient.
 */
class MergeEmailSendRun : public QObject
{
    Q_OBJECT

public:
    enum class Scope { Current, All };

    MergeEmailSendRun(TKSCustomEmail &email, MergeEmailRunLog &log, MergeEmailRunParameters parameters = {});
    /// Cancels a started run, cuts its waits short and waits for it.
    ~MergeEmailSendRun() override;

    void SetMessage(MergeEmailRunMessage message) { m_message = std::move(message); }
    void SetHooks(MergeEmailRunHooks hooks) { m_hooks = std::move(hooks); }
    /// Res-card mode: an address counts as sent before only for the same profile.
    void SetRescardMode(bool on) { m_rescardMode = on; }

    void Start(Scope scope, MergeEmailRunRecipients &recipients, bool createMailers);
    void Run(Scope scope, MergeEmailRunRecipients &recipients, bool createMailers);
    void Cancel() { m_cancel = true; }
    void Wait();
    bool IsRunning() const { return m_running; }

    /// Messages counted as sent in the run.
    int SentCount() const { return m_sent; }
    int MailerCount() const { return m_mailers; }
    /// The recipients whose message finally failed.
    int FailedCount() const { return m_failed; }
    /// At least one message went out.
    bool SentAny() const { return m_sentAny; }

    /// Sends one message to `to`; 1 sent, -1 skipped; raises MergeEmailSendError.
    int SendOneEmail(const MergeEmailRunRecipient &recipient);
    /// SendOneEmail with the address check, the attempts and the reconnects; 1 or -1; raises on final failure.
    int SendWithRetries(const MergeEmailRunRecipient &recipient);
    void OpenEmailConnection();
    void CloseEmailConnection(bool quiet);

signals:
    void Progress(int done, int total, int errors);
    void Finished();

private:
    void reset();
    void runScope(Scope scope, MergeEmailRunRecipients &recipients, bool createMailers);
    void sendCurrent(MergeEmailRunRecipients &recipients, bool createMailers);
    void sendAll(MergeEmailRunRecipients &recipients, bool createMailers);
    /// 1 sent (or counted as sent), 0 failed, -1 skipped.
    int outcomeOf(const MergeEmailRunRecipient &recipient, const QList<MergeEmailSentInfo> &sent);
    void reconnect(const MergeEmailRunRecipient &recipient);
    void addMailer(const MergeEmailRunRecipient &recipient);
    void logError(const MergeEmailLogError &error);
    /// logError where a log that cannot be written must not hide the failure being told.
    void logQuietly(const MergeEmailLogError &error);
    /// The failure's text with the account's password masked, should a server echo it.
    QString masked(const QString &text) const;
    /// Sleeps `ms`, less when the run is being destroyed.
    void pause(int ms);

    TKSCustomEmail &m_email;
    MergeEmailRunLog &m_log;
    MergeEmailRunParameters m_parameters;
    MergeEmailRunMessage m_message;
    MergeEmailRunHooks m_hooks;
    bool m_rescardMode = false;
    MergeEmailLogSubject m_subject;
    int m_done = 0;
    int m_total = 0;

    std::thread m_worker;
    std::atomic<bool> m_cancel = false;
    std::atomic<bool> m_abort = false;
    std::atomic<bool> m_running = false;
    std::atomic<int> m_sent = 0;
    std::atomic<int> m_mailers = 0;
    std::atomic<int> m_failed = 0;
    std::atomic<bool> m_sentAny = false;
    std::mutex m_pauseLock;
    std::condition_variable m_pauseWake;
};
