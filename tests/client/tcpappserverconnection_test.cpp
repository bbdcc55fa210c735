#include "client/tcpappserverconnection.h"

#include "remote/remoteframe.h"
#include "client/tdmappserverclient.h"

#include "common/failureof.h"

#include <QJsonDocument>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWaitCondition>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

/// What the frame server does with one received message: frames to send back, or close the connection.
struct ServerReply
{
    QList<QJsonObject> frames;
    bool close = false;
};
using FrameHandler = std::function<ServerReply(const QJsonObject &message)>;

/**
 * A server of the channel's frames on 127.0.0.1, in a thread of its own:
 * greets every "hello" and hands every other message to the handler. It
 * records what it received.
 */
class FrameServer : public QThread
{
public:
    explicit FrameServer(FrameHandler handler)
        : m_handler(std::move(handler))
    {
        QMutexLocker lock(&m_mutex);
        start();
        while (m_port == 0)
            m_ready.wait(&m_mutex);
    }
    ~FrameServer() override
    {
        quit();
        wait();
    }

    QStringList params() const
    {
        return {QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=%1").arg(m_port),
                QStringLiteral("DSAUTHENTICATIONUSER=agent"), QStringLiteral("CONNECTTIMEOUT=5000")};
    }
    QList<QJsonObject> received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }

protected:
    void run() override
    {
        QTcpServer server;
        RemoteFrame::Reader reader;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket *socket = server.nextPendingConnection();
            reader = RemoteFrame::Reader();
            QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
                reader.append(socket->readAll());
                while (std::optional<QJsonObject> message = reader.next()) {
                    {
                        QMutexLocker lock(&m_mutex);
                        m_received << *message;
                    }
                    ServerReply reply;
                    if (RemoteFrame::kindOf(*message) == QLatin1String("hello"))
                        reply.frames << RemoteFrame::welcome(QStringLiteral("S-7"));
                    else
                        reply = m_handler(*message);
                    for (const QJsonObject &frame : reply.frames)
                        socket->write(RemoteFrame::encode(frame));
                    if (reply.close) {
                        socket->flush();
                        socket->disconnectFromHost();
                        return;
                    }
                }
            });
        });
        {
            QMutexLocker lock(&m_mutex);
            server.listen(QHostAddress::LocalHost, 0);
            m_port = server.serverPort();
            m_ready.wakeAll();
        }
        exec();
    }

private:
    FrameHandler m_handler;
    mutable QMutex m_mutex;
    QWaitCondition m_ready;
    quint16 m_port = 0;
    QList<QJsonObject> m_received;
};

qint64 idOf(const QJsonObject &message)
{
    return message.value(QStringLiteral("id")).toInteger();
}

/// Answers every call with its method name and arguments, as the result array.
ServerReply echo(const QJsonObject &message)
{
    QJsonArray values{message.value(QStringLiteral("method"))};
    for (const QJsonValue &arg : message.value(QStringLiteral("args")).toArray())
        values << arg;
    return {{RemoteFrame::result(idOf(message), values)}};
}

} // namespace

TEST(TcpAppServerConnectionTest, CallSendsMethodAndArgumentsAndAnswersTheServersValues)
{
    FrameServer server(echo);
    TcpAppServerConnection channel;
    channel.Open(server.params());
    EXPECT_EQ(channel.SessionName(), QStringLiteral("S-7"));

    const QJsonArray answer =
        channel.Call(QStringLiteral("TdmServerBank.GetDataJSON"), QJsonArray{QStringLiteral("{\"BANKNO\":5}"), 42});
    EXPECT_EQ(answer, (QJsonArray{QStringLiteral("TdmServerBank.GetDataJSON"), QStringLiteral("{\"BANKNO\":5}"), 42}));

    const QList<QJsonObject> received = server.received();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0).value("kind").toString(), QStringLiteral("hello"));
    EXPECT_EQ(received.at(0).value("user").toString(), QStringLiteral("agent"));
    EXPECT_EQ(received.at(0).value("protocol").toInt(), RemoteFrame::ProtocolVersion);
    EXPECT_EQ(received.at(1).value("kind").toString(), QStringLiteral("call"));
}

TEST(TcpAppServerConnectionTest, ServerFailureComesBackWithTheServersMessage)
{
    FrameServer server([](const QJsonObject &message) -> ServerReply {
        return {{RemoteFrame::error(idOf(message), QStringLiteral("Record is in use"))}};
    });
    TcpAppServerConnection channel;
    channel.Open(server.params());
    EXPECT_EQ(failureOf<Exception>([&] { channel.Call(QStringLiteral("TdmServerBank.DeleteRecord"), {1}); }),
              QStringLiteral("Record is in use"));
    EXPECT_TRUE(channel.IsOpen()) << "a method's failure keeps the channel";
}

TEST(TcpAppServerConnectionTest, CallbacksAreAnsweredWhileTheCallRuns)
{
    // The server reports progress twice before it answers the call with the client's last reply.
    auto callId = std::make_shared<qint64>(0);
    FrameServer server([callId](const QJsonObject &message) -> ServerReply {
        const QString kind = RemoteFrame::kindOf(message);
        if (kind == QLatin1String("register") || kind == QLatin1String("unregister"))
            return {{RemoteFrame::result(idOf(message), {})}};
        if (kind == QLatin1String("call")) {
            *callId = idOf(message);
            return {{RemoteFrame::callback(101, QStringLiteral("QueryStatusCallback"), QStringLiteral("Rows\t10"))}};
        }
        if (idOf(message) == 101)
            return {{RemoteFrame::callback(102, QStringLiteral("QueryStatusCallback"), QStringLiteral("Rows\t20"))}};
        return {{RemoteFrame::result(*callId, QJsonArray{message.value("value")})}};
    });
    TcpAppServerConnection channel;
    channel.Open(server.params());
    QStringList seen;
    channel.RegisterCallback(QStringLiteral("M-1"), QStringLiteral("QueryStatusCallback"),
                             [&](const QJsonValue &argument) {
                                 seen << argument.toString();
                                 return QJsonValue(seen.size() == 2);
                             });
    EXPECT_EQ(server.received().last().value("manager").toString(), QStringLiteral("M-1"));

    const QJsonArray answer = channel.Call(QStringLiteral("TdmServerActivityQuery.GetDataJSON"), {QString()});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Rows\t10"), QStringLiteral("Rows\t20")}));
    EXPECT_EQ(answer, QJsonArray{true}) << "the second report asked to cancel";

    channel.UnregisterCallback(QStringLiteral("QueryStatusCallback"));
    EXPECT_EQ(server.received().last().value("kind").toString(), QStringLiteral("unregister"));
}

TEST(TcpAppServerConnectionTest, LostConnectionsRaiseSocketErrorsTheManagerCountsAsLost)
{
    FrameServer server([](const QJsonObject &) -> ServerReply { return {{}, true}; });
    TcpAppServerConnection channel;
    channel.Open(server.params());

    try {
        channel.Call(QStringLiteral("TVelorAppServerMethods.GetVersionStr"), {});
        FAIL() << "a call the server drops must fail";
    } catch (const ESocketError &error) {
        EXPECT_EQ(error.errorCode(), ECONNRESET);
        EXPECT_EQ(error.message(), QStringLiteral("Connection Closed Gracefully."));
        EXPECT_TRUE(TDMAppServerClient::IsProviderConnectionException(error));
    }
    EXPECT_FALSE(channel.IsOpen());
    try {
        channel.Call(QStringLiteral("TVelorAppServerMethods.GetVersionStr"), {});
        FAIL() << "a closed channel must refuse calls";
    } catch (const ESocketError &error) {
        EXPECT_EQ(error.errorCode(), ECONNABORTED);
        EXPECT_TRUE(TDMAppServerClient::IsProviderConnectionException(error));
    }
}

TEST(TcpAppServerConnectionTest, RefusedConnectionsAndBadParametersFailTheOpen)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    TcpAppServerConnection channel;
    try {
        channel.Open({QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=%1").arg(closedPort)});
        FAIL() << "nobody listens there";
    } catch (const ESocketError &error) {
        EXPECT_EQ(error.errorCode(), ECONNREFUSED);
        EXPECT_TRUE(TDMAppServerClient::IsProviderConnectionException(error));
    }

    struct Case
    {
        const char *name;
        QStringList params;
        QString message;
    };
    const Case cases[] = {
        {"no host", {QStringLiteral("PORT=211")}, "No application server host is given."},
        {"port not a number", {QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=abc")},
         "'abc' is not a valid port for an application server."},
        {"port out of range", {QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=70000")},
         "'70000' is not a valid port for an application server."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>([&] { channel.Open(c.params); }), c.message);
    }
}

TEST(TcpAppServerConnectionTest, AServerThatDoesNotAnswerInTimeFailsTheCall)
{
    FrameServer server([](const QJsonObject &) -> ServerReply { return {}; });
    TcpAppServerConnection channel;
    QStringList params = server.params();
    params << QStringLiteral("COMMUNICATIONTIMEOUT=50");
    channel.Open(params);
    try {
        channel.Call(QStringLiteral("TdmServerBank.GetDataJSON"), {QString()});
        FAIL() << "the server never answers";
    } catch (const ESocketError &error) {
        EXPECT_EQ(error.errorCode(), ETIMEDOUT);
        EXPECT_EQ(error.message(), QStringLiteral("The application server did not answer within 50 ms."));
    }
    EXPECT_FALSE(channel.IsOpen());
}

TEST(TcpAppServerConnectionTest, TheManagerOpensTheChannelWithItsParameters)
{
    FrameServer server(echo);
    RemoteServerList servers;
    auto channel = std::make_unique<TcpAppServerConnection>();
    TcpAppServerConnection *raw = channel.get();
    TDMAppServerClient manager(std::move(channel), servers);
    manager.Connect(QStringLiteral("127.0.0.1:%1").arg(server.params().at(1).mid(5)));
    EXPECT_TRUE(manager.Connected());
    EXPECT_TRUE(raw->IsOpen());
    const QJsonArray answer = manager.SQLConnection()->Call(QStringLiteral("TVelorAppServerMethods.GetVersionStr"), {});
    EXPECT_EQ(answer.at(0).toString(), QStringLiteral("TVelorAppServerMethods.GetVersionStr"));
    manager.Disconnect();
    EXPECT_FALSE(raw->IsOpen());
}
