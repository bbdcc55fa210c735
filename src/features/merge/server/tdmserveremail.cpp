/*
 * Runs SMTP connections from JSON settings and reports mail errors in a JSON answer instead of
 * throwing them. Connect builds a session through sessionFor and keeps it in m_session for Send
 * and Disconnect, while Test uses one of its own and leaves m_session alone. failureOf turns what
 * a step throws into a Failure, and answer writes that out with the session's state. When the
 * settings ask for a login but give no password, sessionFor looks for the stored one.
 */
#include "features/merge/server/tdmserveremail.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/security/model/securitycolumns.h"
#include "platform/smtpclient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace UserProfileCols = SecurityTables::UserProfileCols;

namespace {

// The login's own mail account.
const QString AccountSql = QStringLiteral(
    "select SMTPHostAddr, SMTP_Username_Encrypt, SMTP_Password_Encrypt from UserProfile "
    "where UserProfileNo=:UserProfileNo");

QJsonObject objectOf(const QString &text)
{
    // Text that is not a JSON object gives an empty object, so each key then reads as its default.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

SmtpSecurity securityOf(int type)
{
    switch (type) {
    case 1:
        return SmtpSecurity::StartTlsIfOffered;
    case 2:
        return SmtpSecurity::StartTls;
    case 3:
        return SmtpSecurity::ImplicitTls;
    // 0, a missing key and an unlisted number end here.
    default:
        return SmtpSecurity::None;
    }
}

QString kindOf(SmtpStage stage)
{
    switch (stage) {
    case SmtpStage::Connect:
        return QStringLiteral("connect");
    case SmtpStage::Authenticate:
        return QStringLiteral("authenticate");
    // Leaves the switch for the return below, which also covers a value outside the enum. Without
    // a default label, compilers can warn about a stage that is not listed.
    case SmtpStage::Send:
        break;
    }
    return QStringLiteral("send");
}

} // namespace

TdmServerEmail::TdmServerEmail()
    : m_account(CreateQuery(QStringLiteral("AccountQuery"), ServerQuery::TransactionKind::ReadOnly))
{
    // The statement is set once; storedPassword only changes its key and opens it again.
    m_account.setSql(AccountSql);
}

// Defined here because the header only declares SmtpSession, and unique_ptr needs the complete
// type to delete it.
TdmServerEmail::~TdmServerEmail() = default;

// Returns an empty string when the login has no row, when host or user name differ, or when no
// password is stored.
QString TdmServerEmail::storedPassword(const QString &host, const QString &userName)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    ConnectionHold hold(*this, Name() + QStringLiteral(":Account"));
    Param &key = m_account.paramByName(UserProfileCols::userProfileNo);
    key.setDataType(ftLargeint);
    key.setValue(session.UserProfileNo());
    m_account.open(session);
    QString password;
    if (!m_account.eof()) {
        const DataSet &row = m_account.result();
        const Field &storedHost = row.fieldByName(UserProfileCols::SMTPHostAddr);
        const Field &storedUser = row.fieldByName(UserProfileCols::SMTP_Username_Encrypt);
        const Field &storedPassword = row.fieldByName(UserProfileCols::SMTP_Password_Encrypt);
        // Only the login's own server and account get its password.
        const bool own = storedHost.asString().trimmed().compare(host.trimmed(), Qt::CaseInsensitive) == 0
            && !storedUser.isNull()
            && session.DecryptField(storedUser).trimmed().compare(userName.trimmed(), Qt::CaseInsensitive) == 0;
        // A stored user name that is null never matches, not even an empty userName in the
        // settings.
        if (own && !storedPassword.isNull())
            password = session.DecryptField(storedPassword);
    }
    // The row and its fields belong to the open result, so the password is deciphered into a
    // string of its own before the close.
    m_account.close();
    return password;
}

std::unique_ptr<SmtpSession> TdmServerEmail::sessionFor(const QString &settings, bool &transcript)
{
    const QJsonObject given = objectOf(settings);
    SmtpServer server;
    server.host = given.value(QLatin1String("host")).toString();
    // toInt takes only a JSON number: a port of 587 is used, but the text "587" falls back to 25.
    // The same holds for security and responseTimeout.
    server.port = given.value(QLatin1String("port")).toInt(25);
    server.security = securityOf(given.value(QLatin1String("security")).toInt());
    server.authenticate = given.value(QLatin1String("authenticate")).toBool();
    server.username = given.value(QLatin1String("userName")).toString();
    server.password = given.value(QLatin1String("password")).toString();
    server.caFile = given.value(QLatin1String("caFile")).toString();
    server.responseTimeoutSeconds = given.value(QLatin1String("responseTimeout")).toInt(60);
    // The response timeout also caps the connect timeout: 10 seconds lowers a longer one to 10,
    // but a large value never raises it.
    server.connectTimeoutSeconds = qMin(server.connectTimeoutSeconds, server.responseTimeoutSeconds);
    // Host and user name must be filled in by now, since the stored password is given out only for
    // a match on both. A password in the settings takes precedence.
    if (server.authenticate && server.password.isEmpty())
        server.password = storedPassword(server.host, server.username);
    transcript = given.value(QLatin1String("transcript")).toBool();
    auto session = std::make_unique<SmtpSession>(std::move(server));
    // Set before the caller connects, so that the setting already holds for the connection's first
    // exchange.
    session->setTranscript(transcript);
    return session;
}

QString TdmServerEmail::answer(const Failure &failure, SmtpSession *session, bool transcript)
{
    // The state is read after the step has run, so it tells how things stand now. A null session
    // counts as not connected.
    QJsonObject result{{QLatin1String("connected"), session && session->connected()},
                       {QLatin1String("kind"), failure.kind},
                       {QLatin1String("error"), failure.error},
                       {QLatin1String("code"), failure.code},
                       {QLatin1String("replyText"), failure.replyText}};
    if (transcript && session)
        result.insert(QLatin1String("transcript"), QJsonArray::fromStringList(session->takeTranscript()));
    return QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact));
}

template <typename Step>
TdmServerEmail::Failure TdmServerEmail::failureOf(Step &&step)
{
    // A refusal keeps the server's code and text, while another mail error gets the kind of its
    // stage and code 0. Exceptions of other types pass on to the caller.
    try {
        step();
    } catch (const SmtpReplyError &error) {
        return {QStringLiteral("reply"), error.message(), error.code(), error.replyText()};
    } catch (const SmtpError &error) {
        return {kindOf(error.stage()), error.message(), 0, {}};
    }
    // An empty kind and error mean that the step succeeded.
    return {};
}

QString TdmServerEmail::Connect(const QString &Settings)
{
    if (m_session)
        m_session->disconnect();
    // The session is kept even if connecting fails; a later Send then tries it and reports what
    // that session throws.
    m_session = sessionFor(Settings, m_transcript);
    const Failure failure = failureOf([this] { m_session->connect(); });
    return answer(failure, m_session.get(), m_transcript);
}

QString TdmServerEmail::Send(const QString &Message)
{
    if (!m_session) {
        const Failure notConnected{QStringLiteral("connect"), QStringLiteral("Not connected to a mail server."), 0, {}};
        return answer(notConnected, nullptr, false);
    }
    const QJsonObject given = objectOf(Message);
    SmtpEnvelope envelope;
    // toLatin1 makes one byte of each character and cannot carry any beyond U+00FF, so addresses
    // and MIME text must arrive already encoded.
    envelope.from = given.value(QLatin1String("from")).toString().toLatin1();
    for (const QJsonValue &recipient : given.value(QLatin1String("recipients")).toArray())
        envelope.recipients << recipient.toString().toLatin1();
    envelope.payload = given.value(QLatin1String("data")).toString().toLatin1();
    const Failure failure = failureOf([&] { m_session->send(envelope); });
    return answer(failure, m_session.get(), m_transcript);
}

QString TdmServerEmail::Disconnect()
{
    if (m_session)
        m_session->disconnect();
    // The session object stays after the disconnect, because the answer still reads its state and
    // transcript. Without a session the answer is simply not connected, with no error.
    return answer({}, m_session.get(), m_transcript);
}

QString TdmServerEmail::Test(const QString &Settings)
{
    // A local flag, so that a test does not change whether the open connection's answers carry a
    // transcript.
    bool transcript = false;
    const std::unique_ptr<SmtpSession> test = sessionFor(Settings, transcript);
    const Failure failure = failureOf([&] {
        test->connect();
        test->disconnect();
    });
    return answer(failure, test.get(), transcript);
}
