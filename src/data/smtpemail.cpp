/*
 * Turns the fields set on a message into an SMTP server description and an SMTP message, and hands
 * them to an SmtpClient made afresh for each call. Test and Send both take the connection from
 * server() and rethrow an SmtpError with the same stage and detail but with the step's prefix
 * before its text; Send also logs it first. The base class holds the recipients and attachments
 * and, unless told otherwise, deletes the attached files from disk when it is cleared or
 * destroyed.
 */
#include "data/smtpemail.h"

#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "platform/smtpclient.h"

#include <QFile>

namespace {

constexpr int authNone = 0;
constexpr int authDefault = 1;
constexpr int authSasl = 2;

QString stagePrefix(SmtpStage stage)
{
    switch (stage) {
    case SmtpStage::Connect:
        return QStringLiteral("fIdSMTP.Connect: ");
    case SmtpStage::Authenticate:
        return QStringLiteral("fIdSMTP.Authenticate: ");
    case SmtpStage::Send:
        // Leaves the switch for the return below, which also gives a result for a value outside
        // the enum.
        break;
    }
    return QStringLiteral("fIdSMTP.Send ");
}

// A tab inside a value would shift the placeholders that follow it.
QString tabFree(QString value)
{
    return value.replace(u'\t', u' ');
}

} // namespace

TBaseEmail::TBaseEmail() = default;

TBaseEmail::~TBaseEmail()
{
    Clear();
}

void TBaseEmail::Clear()
{
    m_toRecipients.clear();
    // Must run before the list is emptied, since the paths are the only record of the files. A
    // caller that attaches files it wants to keep has to switch the flag off before Clear or
    // destruction.
    if (m_deleteAttachments) {
        // A file that cannot be deleted stays; the message is cleared anyway.
        for (const QString &path : std::as_const(m_attachments))
            QFile::remove(path);
    }
    m_attachments.clear();
    m_subject.clear();
}

TSMTPEmail::TSMTPEmail() = default;

void TSMTPEmail::SetAuthType(int authType)
{
    m_authType = authType;
    if (authType == authSasl) {
        m_saslUsername = m_username;
        m_saslPassword = m_password;
    }
}

SmtpServer TSMTPEmail::server() const
{
    SmtpServer server;
    server.host = m_host;
    server.port = m_port;
    server.security = m_useTLS > 0 ? SmtpSecurity::StartTls : SmtpSecurity::None;
    server.caFile = m_caFile;
    // SASL authenticates even with an empty user name, whereas the default type with an empty name
    // connects without logging in.
    if (m_authType == authSasl) {
        server.authenticate = true;
        server.username = m_saslUsername;
        server.password = m_saslPassword;
    } else if (m_authType == authDefault && !m_username.isEmpty()) {
        server.authenticate = true;
        server.username = m_username;
        server.password = m_password;
    }
    return server;
}

void TSMTPEmail::Test()
{
    try {
        SmtpClient(server()).test();
    } catch (const SmtpError &e) {
        throw SmtpError(e.stage(), stagePrefix(e.stage()) + e.message(), e.detail());
    }
}

void TSMTPEmail::Send()
{
    SmtpMessage message;
    message.from = m_sender;
    message.to = ToRecipients();
    message.subject = Subject();
    message.body = Body();
    message.calendar = m_calendarBody;
    message.calendarMethod = m_calendarMethod;
    message.attachmentPaths = Attachments();
    try {
        SmtpClient(server()).send(message);
    } catch (const SmtpError &e) {
        const QString text = stagePrefix(e.stage()) + e.message();
        // Logged before the throw, so the entry is there even if the caller swallows the error.
        DebugLog().AddPriority(
            FormatTabArgs(QStringLiteral("TSMTPEmail.Send Error, Host=%1, Port=%2, Username=%3, %4"),
                          QStringList{tabFree(m_host), QString::number(m_port), tabFree(m_username), tabFree(text)}
                              .join(u'\t')),
            0);
        throw SmtpError(e.stage(), text, e.detail());
    }
}
