// The bytes a client sends the application server's JSON-over-HTTP path, sent
// over a socket on 127.0.0.1 to a real server on a real agency database: the
// requests' heads and bodies, the logins, the session calls and the module
// requests with their named arguments. "$SESSION$" in the input stands for
// the credential of a session the target logged in (the session id in
// base64), so the requests reach the served methods; the target keeps that session with a login of its own,
// which the inputs' refused logins do not lock. Beyond not crashing:
// - every whole request is answered, in order, by one HTTP answer whose length
//   is its body's; a JSON answer is the envelope {"result": {"resultcode": ..}};
// - a request the server cannot read (a head too large, no valid length, a
//   body larger than it accepts) is answered with its refusal, and the
//   connection is closed after it;
// - nothing else is answered.
#include "appserver/appserver.h"
#include "fuzzcheck.h"
#include "platform/httprequest.h"
#include "remote/restform.h"
#include "servedsession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

const QByteArray SessionPlaceholder = "$SESSION$";
/// The most requests of one input that are followed: the server keeps at most 16 waiting behind a running call,
/// and whether more are refused depends on how fast it serves them.
constexpr int MostRequests = 16;
constexpr int AnswerWaitMs = 8000;

struct Served
{
    QTemporaryDir folder;
    std::unique_ptr<AppServer> server;
    QByteArray credential; // the session id in base64
};

// Kept for the whole process and never torn down: the server's sessions end with it.
Served *processServed = nullptr;

Served &served()
{
    if (!processServed)
        processServed = new Served;
    return *processServed;
}

struct Answer
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

/// One connection to the server's HTTP port, read with bounded waits.
class Connection
{
public:
    Connection()
    {
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), served().server->httpPort());
        Fuzz::check(m_socket.waitForConnected(AnswerWaitMs), "the target connects to the server");
    }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(AnswerWaitMs)) {
        }
    }

    /// The next answer; none when the connection closed first or the wait ran out.
    std::optional<Answer> read(const QDeadlineTimer &deadline)
    {
        for (;;) {
            if (std::optional<Answer> answer = cut())
                return answer;
            if (!m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))
                && m_socket.bytesAvailable() == 0)
                return std::nullopt;
            m_buffer += m_socket.readAll();
        }
    }

    /// True once the server closed the connection, reading (and answering) whatever came before.
    bool closedBy(const QDeadlineTimer &deadline, QByteArray &more)
    {
        while (m_socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
            if (m_socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                m_buffer += m_socket.readAll();
        }
        m_buffer += m_socket.readAll();
        more = m_buffer;
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }

    const QByteArray &unread() const { return m_buffer; }

private:
    std::optional<Answer> cut()
    {
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return std::nullopt;
        const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
        Answer answer;
        const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
        Fuzz::check(statusLine.size() >= 3 && statusLine.at(0) == "HTTP/1.1", "an answer starts with its status line",
                    QString::fromLatin1(lines.first()));
        answer.status = statusLine.at(1).toInt();
        qsizetype length = -1;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            Fuzz::check(colon > 0, "an answer's header has a name", QString::fromLatin1(line));
            const QByteArray name = line.left(colon).toLower();
            if (name == "content-length")
                length = line.mid(colon + 1).trimmed().toLongLong();
            else if (name == "content-type")
                answer.contentType = line.mid(colon + 1).trimmed();
        }
        Fuzz::check(length >= 0, "an answer states its length", QString::fromLatin1(m_buffer.left(headEnd)));
        if (m_buffer.size() < headEnd + 4 + length)
            return std::nullopt;
        answer.body = m_buffer.mid(headEnd + 4, length);
        m_buffer.remove(0, headEnd + 4 + length);
        return answer;
    }

    QTcpSocket m_socket;
    QByteArray m_buffer;
};

/// What the server must answer to `bytes`, read as it reads a connection.
struct Expected
{
    int requests = 0;       // whole requests, each answered
    QList<bool> plain;      // per request: a plain answer is its due ("version", "aliasList"), not the envelope
    int refusal = 0;        // the status of the refusal that follows them and closes the connection; 0: none
    bool followed = true;   // false: what follows the requests is not foreseeable, nothing is checked after them
};

/// Whether `request` names a call answered in plain text or JSON of its own rather than the envelope.
bool answersPlain(const HttpRequest &request)
{
    QByteArray path = request.target;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    const QByteArray call = path.mid(path.lastIndexOf('/') + 1).toLower();
    return call == QByteArray(RESTSessionCall::Version).toLower() || call == QByteArray(RESTSessionCall::AliasList).toLower();
}

Expected expectedOf(QByteArray bytes)
{
    Expected expected;
    while (expected.requests < MostRequests) {
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
        if (headEnd < 0 && bytes.size() <= AppServerSettings::PreLoginMessageBytes)
            return expected;
        if (headEnd < 0 || headEnd > AppServerSettings::PreLoginMessageBytes) {
            expected.refusal = 431;
            return expected;
        }
        HttpRequest request;
        const qsizetype length = request.readHead(bytes.left(headEnd));
        if (length < 0) {
            expected.refusal = 400;
            return expected;
        }
        // A body beyond the small bound is refused unless the head names a session: whether the session is still
        // open when the head is read depends on the requests before it.
        if (length > AppServerSettings::PreLoginMessageBytes) {
            expected.followed = false;
            return expected;
        }
        if (bytes.size() < headEnd + 4 + length)
            return expected;
        bytes.remove(0, headEnd + 4 + length);
        ++expected.requests;
        expected.plain << answersPlain(request);
    }
    expected.followed = false;
    return expected;
}

QString describe(const QByteArray &bytes, int answered)
{
    return QStringLiteral("after %1 answers, input:\n").arg(answered) + QString::fromLatin1(bytes.left(2000));
}

void checkAnswer(const Answer &answer, bool plain, const QByteArray &input, int answered)
{
    if (plain)
        return;
    Fuzz::check(answer.contentType == "application/json", "a call's answer is JSON",
                QString::fromLatin1(answer.contentType) + u'\n' + describe(input, answered));
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    const QJsonValue result = document.object().value(QLatin1String("result"));
    Fuzz::check(document.isObject() && result.isObject() && result.toObject().contains(QLatin1String("resultcode")),
                "a JSON answer is the envelope", QString::fromUtf8(answer.body.left(1000)) + u'\n'
                    + describe(input, answered));
}

QByteArray request(const char *callName, const QByteArray &body, bool withSession)
{
    QByteArray bytes = QByteArray("POST /") + callName + " HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n";
    if (withSession)
        bytes += "Authorization: Basic " + served().credential + "\r\n";
    return bytes + "\r\n" + body;
}

QJsonObject resultOf(const Answer &answer)
{
    return QJsonDocument::fromJson(answer.body).object().value(QLatin1String("result")).toObject();
}

void logIn()
{
    RESTLoginRequest form;
    form.userName = FuzzServed::KeeperUser;
    form.password = FuzzServed::Password;
    form.appType = 2000;
    form.appName = QStringLiteral("Kestrovane");
    Connection connection;
    connection.send(request(RESTSessionCall::Login, form.toJson().toJson().toUtf8(), false));
    const std::optional<Answer> answer = connection.read(QDeadlineTimer(AnswerWaitMs));
    Fuzz::check(answer.has_value(), "the target's login is answered");
    const QString id = resultOf(*answer).value(QLatin1String(RESTSessionCall::SessionIDPair)).toString();
    Fuzz::check(!id.isEmpty(), "the target logs in", QString::fromUtf8(answer->body));
    served().credential = id.toUtf8().toBase64();
}

/// Logs in again when the input ended the target's session (a logout, or logins beyond the user's sessions).
void keepLoggedIn()
{
    Connection connection;
    connection.send(request(RESTSessionCall::CheckRequestStatus, "{}", true));
    const std::optional<Answer> answer = connection.read(QDeadlineTimer(AnswerWaitMs));
    Fuzz::check(answer.has_value(), "a status request is answered");
    if (resultOf(*answer).value(QLatin1String("resultcode")).toInt() == RESTResultCode::SessionInvalid)
        logIn();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication application(*argc, *argv);
    Served &state = served();
    FuzzServed::serveDatabase(state.folder.filePath(QStringLiteral("fuzz.fdb")), QStringLiteral("FUZZJSONHTTP"));
    AppServerSettings settings;
    settings.port = 0;
    settings.httpEnabled = true;
    settings.httpPort = 0;
    // A refused login answers at once: the throttle's waits would only slow the run.
    settings.loginDelayMs = 0;
    settings.maxLoginDelayMs = 0;
    // One request at a time comes from the target: a few threads serve it.
    settings.callThreads = 2;
    settings.quickCallThreads = 1;
    settings.loginThreads = 1;
    state.server = std::make_unique<AppServer>(settings);
    state.server->start();
    logIn();
    FuzzServed::endWithoutTeardownAtExit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = Fuzz::bytes(data, size);
    bytes.replace(SessionPlaceholder, served().credential);
    const Expected expected = expectedOf(bytes);

    {
        Connection connection;
        connection.send(bytes);
        const QDeadlineTimer deadline(AnswerWaitMs);
        for (int answered = 0; answered < expected.requests; ++answered) {
            const std::optional<Answer> answer = connection.read(deadline);
            Fuzz::check(answer.has_value(), "every whole request is answered", describe(bytes, answered));
            checkAnswer(*answer, expected.plain.at(answered), bytes, answered);
        }
        if (expected.refusal != 0) {
            const std::optional<Answer> answer = connection.read(deadline);
            Fuzz::check(answer.has_value() && answer->status == expected.refusal,
                        "a request the server cannot read is answered with its refusal",
                        QStringLiteral("status %1 for %2\n").arg(answer ? answer->status : 0).arg(expected.refusal)
                            + describe(bytes, expected.requests));
            QByteArray more;
            Fuzz::check(connection.closedBy(deadline, more) && more.isEmpty(),
                        "the connection is closed after a refusal, nothing answered after it",
                        QString::fromLatin1(more.left(500)) + u'\n' + describe(bytes, expected.requests));
        } else if (expected.followed) {
            Fuzz::check(connection.unread().isEmpty(), "nothing is answered beyond the whole requests",
                        QString::fromLatin1(connection.unread().left(500)) + u'\n' + describe(bytes, expected.requests));
        }
    }
    if (bytes.toLower().contains("login") || bytes.toLower().contains("logout"))
        keepLoggedIn();
    return 0;
}
