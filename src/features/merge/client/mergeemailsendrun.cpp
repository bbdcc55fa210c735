#include "features/merge/client/mergeemailsendrun.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/merge/client/ksemail.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/merge/client/mergeemailrecipients.h"
#include "platform/smtpclient.h"
#include "util/emailaddresslist.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {

QString trSendRun(const char *text)
{
    return QCoreApplication::translate("MergeEmailSendRun", text);
}

/// What the log says of a failed send: a refusal in the server's own words (empty when it gave none, which the
/// log words itself), any other failure in its message.
QString sendErrorText(const std::exception &error)
{
    if (const auto *refusal = dynamic_cast<const SmtpReplyError *>(&error))
        return refusal->replyText();
    return messageOf(error);
}

QString columnOf(const DataSet &row, QStringView name)
{
    const Field *field = row.findField(name);
    return field ? field->asString() : QString();
}

/// A message's private folder, removed when the message is done unless the transport still reads its files.
class SendFolder
{
public:
    explicit SendFolder(const TKSCustomEmail &email) : m_email(email), m_path(CreateProductTempDir(QStringLiteral("CS"))) {}
    ~SendFolder()
    {
        if (!m_email.AttachDirLockedOnSend())
            DeleteFolder(m_path);
    }
    Q_DISABLE_COPY_MOVE(SendFolder)
    const QString &path() const { return m_path; }

private:
    const TKSCustomEmail &m_email;
    QString m_path;
};

} // namespace

MergeEmailSentInfo MergeEmailSentInfo::Of(const QString &address, qint64 profileNo, qint64 rescardNo)
{
    return {address.trimmed().toUpper(), profileNo < 0 ? -1 : profileNo, rescardNo < 0 ? -1 : rescardNo};
}

MergeEmailRecipientWalk::MergeEmailRecipientWalk(MergeEmailRecipients &recipients, qint64 formRescardNo)
    : m_recipients(recipients), m_formRescardNo(formRescardNo)
{
}

bool MergeEmailRecipientWalk::First()
{
    return m_recipients.First();
}

bool MergeEmailRecipientWalk::Next()
{
    // At the end the list stays on its last recipient: a step that does not move is the end.
    const int before = m_recipients.Position();
    return m_recipients.Next() && m_recipients.Position() != before;
}

int MergeEmailRecipientWalk::Count()
{
    return m_recipients.RecipientCount();
}

MergeEmailRunRecipient MergeEmailRecipientWalk::Current()
{
    MergeEmailRunRecipient recipient;
    recipient.to = m_recipients.RecipientAddress();
    const DataSet *row = m_recipients.Row();
    const qint64 profileNo = row ? MergeEmailRecipients::ProfileOf(*row) : -1;
    const qint64 rescardNo = m_formRescardNo >= 0 ? m_formRescardNo : (row ? MergeEmailRecipients::RescardOf(*row) : -1);
    recipient.info = MergeEmailSentInfo::Of(recipient.to, profileNo, rescardNo);
    if (row)
        recipient.subject = MergeEmailLogSubject::Profile(columnOf(*row, u"PROFILENO"), columnOf(*row, u"NAME"));
    return recipient;
}

MergeEmailSendError::MergeEmailSendError(const QString &message, QString className, QString to, QString cc,
                                         QString bcc)
    : Exception(message), className(std::move(className)), to(std::move(to)), cc(std::move(cc)), bcc(std::move(bcc))
{
}

MergeEmailSendRun::MergeEmailSendRun(TKSCustomEmail &email, MergeEmailRunLog &log, MergeEmailRunParameters parameters)
    : m_email(email), m_log(log), m_parameters(parameters)
{
}

MergeEmailSendRun::~MergeEmailSendRun()
{
    m_cancel = true;
    {
        std::lock_guard guard(m_pauseLock);
        m_abort = true;
    }
    m_pauseWake.notify_all();
    Wait();
}

void MergeEmailSendRun::reset()
{
    m_cancel = false;
    m_sent = 0;
    m_mailers = 0;
    m_failed = 0;
    m_done = 0;
    m_total = 0;
    m_subject = {};
    // A transport told to transmit no time would answer every message as sent.
    if (m_email.RetryCount() < 1)
        m_email.SetRetryCount(1);
}

void MergeEmailSendRun::Start(Scope scope, MergeEmailRunRecipients &recipients, bool createMailers)
{
    Wait();
    reset();
    m_running = true;
    m_worker = std::thread([this, scope, &recipients, createMailers] { runScope(scope, recipients, createMailers); });
}

void MergeEmailSendRun::Run(Scope scope, MergeEmailRunRecipients &recipients, bool createMailers)
{
    Wait();
    reset();
    m_running = true;
    runScope(scope, recipients, createMailers);
}

void MergeEmailSendRun::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void MergeEmailSendRun::runScope(Scope scope, MergeEmailRunRecipients &recipients, bool createMailers)
{
    try {
        if (scope == Scope::Current)
            sendCurrent(recipients, createMailers);
        else
            sendAll(recipients, createMailers);
    } catch (const MergeEmailSendError &error) {
        logQuietly({masked(error.message()), error.to, error.cc, error.bcc, error.className});
    } catch (const std::exception &error) {
        // A failure of the whole run is a line of its log; the summary still follows.
        logQuietly({masked(messageOf(error)), {}, {}, {}, {}});
    }
    m_running = false;
    emit Finished();
}

void MergeEmailSendRun::sendCurrent(MergeEmailRunRecipients &recipients, bool createMailers)
{
    m_total = 1;
    emit Progress(0, m_total, 0);
    recipients.First();
    const MergeEmailRunRecipient recipient = recipients.Current();
    m_subject = recipient.subject;
    OpenEmailConnection();
    int result = 0;
    try {
        result = SendWithRetries(recipient);
    } catch (...) {
        CloseEmailConnection(true);
        throw;
    }
    CloseEmailConnection(false);
    if (result == 1 && createMailers)
        addMailer(recipient);
    emit Progress(1, m_total, m_failed);
}

void MergeEmailSendRun::sendAll(MergeEmailRunRecipients &recipients, bool createMailers)
{
    m_total = recipients.Count();
    emit Progress(0, m_total, 0);
    QList<MergeEmailSentInfo> sent;
    QList<MergeEmailSentInfo> failed;
    OpenEmailConnection();
    try {
        for (bool inHand = recipients.First(); inHand && !m_cancel; inHand = recipients.Next()) {
            const MergeEmailRunRecipient recipient = recipients.Current();
            m_subject = recipient.subject;
            if (sent.contains(recipient.info))
                continue;
            const int outcome = outcomeOf(recipient, sent);
            if (outcome == 1) {
                sent << recipient.info;
                const bool failedBefore = std::any_of(failed.cbegin(), failed.cend(), [&](const MergeEmailSentInfo &info) {
                    return info.emailAddress == recipient.info.emailAddress;
                });
                if (createMailers && !failedBefore)
                    addMailer(recipient);
            } else if (outcome == 0) {
                ++m_failed;
                failed << recipient.info;
            }
            emit Progress(++m_done, m_total, m_failed);
        }
    } catch (...) {
        CloseEmailConnection(true);
        throw;
    }
    CloseEmailConnection(true);
}

int MergeEmailSendRun::outcomeOf(const MergeEmailRunRecipient &recipient, const QList<MergeEmailSentInfo> &sent)
{
    const bool sentBefore = std::any_of(sent.cbegin(), sent.cend(), [&](const MergeEmailSentInfo &info) {
        return info.emailAddress == recipient.info.emailAddress
            && (!m_rescardMode || info.profileNo == recipient.info.profileNo);
    });
    if (sentBefore) {
        ++m_sent;
        return 1;
    }
    try {
        return SendWithRetries(recipient);
    } catch (const MergeEmailConnectError &) {
        throw;
    } catch (const MergeEmailSendError &error) {
        // The reply error keeps its class so that a blank refusal reads as one.
        logError({masked(error.message()), error.to, error.cc, error.bcc, error.className});
    } catch (const std::exception &error) {
        logError({masked(messageOf(error)), {}, {}, {}, {}});
    }
    return 0;
}

int MergeEmailSendRun::SendWithRetries(const MergeEmailRunRecipient &recipient)
{
    if (!IsValidEmailList(recipient.to)) {
        logError({QStringLiteral("Invalid E-mail Format \"") + recipient.to + u'"', recipient.to, m_message.cc,
                  m_message.bcc, QStringLiteral("EInvalidEmailFormat")});
        return -1;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            const int result = SendOneEmail(recipient);
            if (result != 0)
                return result;
        } catch (const MergeEmailSendError &error) {
            if (m_email.ExceptionNameCanBeIgnored(error.className))
                throw;
            logError({trSendRun("Attempt #") + QString::number(attempt) + QStringLiteral(": ") + masked(error.message()),
                      error.to, error.cc, error.bcc, error.className});
            if (attempt >= m_parameters.attempts)
                throw;
        }
        reconnect(recipient);
    }
}

void MergeEmailSendRun::reconnect(const MergeEmailRunRecipient &recipient)
{
    int waited = 0;
    while (waited < m_parameters.reconnectLimitMs && !m_abort) {
        const int wait = m_parameters.waitMs
            + (m_parameters.waitRandomMs > 0 ? int(QRandomGenerator::global()->bounded(m_parameters.waitRandomMs)) : 0);
        CloseEmailConnection(true);
        pause(wait);
        try {
            OpenEmailConnection();
            return;
        } catch (const std::exception &error) {
            logError({masked(messageOf(error)), recipient.to, m_message.cc, m_message.bcc,
                      TKSCustomEmail::ExceptionClassName(error)});
        }
        waited += wait;
    }
    const QString minutes = QString::number(m_parameters.reconnectLimitMs / 60000.0, 'g', 3);
    throw MergeEmailConnectError(QStringLiteral("Timeout Error.  Failed to reconnect after ") + minutes
                                 + QStringLiteral(" minutes."));
}

int MergeEmailSendRun::SendOneEmail(const MergeEmailRunRecipient &recipient)
{
    SendFolder folder(m_email);
    m_email.Reset();
    m_email.SetSubject(m_message.subject);
    for (const auto &[lines, text] : {std::pair{&m_email.ToAddresses(), recipient.to},
                                      std::pair{&m_email.CCAddress(), m_message.cc},
                                      std::pair{&m_email.BCCAddress(), m_message.bcc}}) {
        if (!text.trimmed().isEmpty())
            lines->Add(text);
    }
    m_email.SetPriority(m_message.priority);
    // The bodies' failures (a broken merge field) concern this recipient only and are not worth a retry.
    if (m_hooks.fillMessage)
        m_hooks.fillMessage(m_email, recipient, folder.path());
    for (const QString &file : m_message.attachments)
        m_email.Attachments().Add(file);
    try {
        m_email.Send();
    } catch (const std::exception &error) {
        throw MergeEmailSendError(sendErrorText(error), TKSCustomEmail::ExceptionClassName(error),
                                  recipient.to, m_message.cc, m_message.bcc);
    }
    ++m_sent;
    m_sentAny = true;
    return 1;
}

void MergeEmailSendRun::OpenEmailConnection()
{
    CloseEmailConnection(true);
    m_email.Connect();
}

void MergeEmailSendRun::CloseEmailConnection(bool quiet)
{
    try {
        m_email.Disconnect();
    } catch (const std::exception &error) {
        logQuietly({QStringLiteral("Email Log Off Failed.  Reason: ") + masked(messageOf(error)), {}, m_message.cc,
                    m_message.bcc, TKSCustomEmail::ExceptionClassName(error)});
        if (!quiet)
            throw;
    }
}

void MergeEmailSendRun::addMailer(const MergeEmailRunRecipient &recipient)
{
    if (!m_hooks.addMailer)
        return;
    try {
        m_hooks.addMailer(recipient);
        ++m_mailers;
    } catch (const std::exception &error) {
        logError({masked(messageOf(error)), recipient.to, m_message.cc, m_message.bcc,
                  TKSCustomEmail::ExceptionClassName(error)});
    }
}

void MergeEmailSendRun::logError(const MergeEmailLogError &error)
{
    m_log.LogError(error, m_subject, m_email.FromAddress());
}

void MergeEmailSendRun::logQuietly(const MergeEmailLogError &error)
{
    try {
        logError(error);
    } catch (const std::exception &) {
        // The log itself cannot be written: the summary's counts still tell what happened.
    }
}

QString MergeEmailSendRun::masked(const QString &text) const
{
    const auto *smtp = dynamic_cast<const TKSSMTPEmail *>(&m_email);
    if (!smtp || smtp->Password().isEmpty())
        return text;
    QString safe = text;
    return safe.replace(smtp->Password(), QStringLiteral("********"));
}

void MergeEmailSendRun::pause(int ms)
{
    std::unique_lock lock(m_pauseLock);
    m_pauseWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return bool(m_abort); });
}
