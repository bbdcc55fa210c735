#include "appserver/remotechannel.h"

#include "platform/freedmemory.h"

#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"
#include "appserver/servingcontext.h"
#include "remote/remoteerror.h"
#include "remote/remoteframe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QUuid>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

QString channelTr(const char *text)
{
    return QCoreApplication::translate("AppServer", text);
}

/// Frames a client may have waiting while its call runs; more can only be a fault or an attack.
constexpr int MaxWaitingFrames = 16;
/// How long a call thread stays with its connection after an answer, waiting for the client's next call.
constexpr int StayMs = 5;
/// How long one wait for that call lasts before the thread looks whether other jobs want it.
constexpr int StaySliceMs = 1;

/// Whether `method` is one of the session methods (login, logout, status, version): short calls each.
bool isSessionMethodsCall(QStringView method)
{
    // Compared in place: every call asks, so no joined name is built for it.
    const QString &methods = RemoteMethodTable::sessionMethodsClass();
    return method.size() > methods.size() && method[methods.size()] == u'.'
        && method.startsWith(methods, Qt::CaseInsensitive);
}

/// Whether `method` is one of the calls the login throttle paces.
bool isLoginCall(QStringView method)
{
    if (!isSessionMethodsCall(method))
        return false;
    const QStringView name = method.sliced(RemoteMethodTable::sessionMethodsClass().size() + 1);
    return name.compare(u"Login", Qt::CaseInsensitive) == 0
        || name.compare(u"RecoverPassword", Qt::CaseInsensitive) == 0;
}

/**
 * What one connection shares with the call threads: its session (used by
 * one call at a time), the progress channel of the running call, and when
 * the session may end (the connection gone and no call running).
 */
class ChannelState final : public TDSServerCallbackChannel
{
public:
    ChannelState(ConnectionHub &hub, quint64 connectionId, ServingContext &context)
        : name(QUuid::createUuid().toString(QUuid::WithoutBraces))
        , m_hub(hub)
        , m_connectionId(connectionId)
        , m_context(context)
    {
    }

    // --- on a call thread ------------------------------------------------------------

    void openSession(const QString &remoteIP)
    {
        AppServerSessions::Add(name, remoteIP);
        const AppServerSessions::ThreadBinding binding(name);
        session = std::make_unique<RemoteSession>(name);
        session->setCallbackChannel(this);
    }

    /// Logs the session out and forgets it (the connection is gone and no call runs).
    void endSession()
    {
        if (!session)
            return;
        {
            const AppServerSessions::ThreadBinding binding(name);
            session.reset();
        }
        AppServerSessions::Remove(name);
        ReturnFreedMemory();
    }

    /// The call has ended; true when the connection went meanwhile and the session must end now.
    bool jobEnded()
    {
        const std::lock_guard lock(m_lock);
        m_busy = false;
        if (!m_closed || m_ended)
            return false;
        m_ended = true;
        return true;
    }

    /// Progress of the running call: sent to the client when it asked for it; its answer says whether to cancel.
    bool Send(const QString &channelName, const QString &jsonText) override
    {
        if (m_context.stopping.load())
            return true;
        if (!m_registered.load())
            return false;
        const std::lock_guard sending(m_sendLock);
        qint64 id = 0;
        {
            const std::lock_guard lock(m_lock);
            if (m_closed)
                return true;
            id = ++m_nextCallbackId;
        }
        const QJsonArray wrapped = QJsonDocument::fromJson('[' + jsonText.toUtf8() + ']').array();
        const QByteArray frame = RemoteFrame::encode(RemoteFrame::callback(id, channelName, wrapped.at(0)));
        m_hub.post(m_connectionId, [frame](HubConnection &connection) { connection.write(frame); });
        std::unique_lock lock(m_lock);
        m_answered.wait(lock, [&] { return m_answers.contains(id) || m_closed; });
        // A client gone while its query runs does not want the rest.
        return m_answers.contains(id) ? m_answers.take(id) : true;
    }

    // --- on the hub's thread -------------------------------------------------------

    void jobStarted()
    {
        const std::lock_guard lock(m_lock);
        m_busy = true;
    }

    void setRegistered(bool registered) { m_registered.store(registered); }
    bool registered() const { return m_registered.load(); }

    void answer(qint64 id, bool cancel)
    {
        {
            const std::lock_guard lock(m_lock);
            m_answers.insert(id, cancel);
        }
        m_answered.notify_all();
    }

    /// The connection is gone; true when no call runs and the session may end now.
    bool connectionClosed()
    {
        bool endNow = false;
        {
            const std::lock_guard lock(m_lock);
            m_closed = true;
            if (!m_busy && !m_ended) {
                m_ended = true;
                endNow = true;
            }
        }
        m_answered.notify_all();
        return endNow;
    }

    const QString name;
    std::unique_ptr<RemoteSession> session;

private:
    ConnectionHub &m_hub;
    quint64 m_connectionId;
    ServingContext &m_context;
    std::mutex m_lock;
    std::condition_variable m_answered;
    QHash<qint64, bool> m_answers;
    bool m_busy = false;
    bool m_closed = false;
    bool m_ended = false;
    std::atomic<bool> m_registered{false};
    std::mutex m_sendLock;
    qint64 m_nextCallbackId = 0;
};

bool isRecoveryCall(QStringView method)
{
    return method.endsWith(u".RecoverPassword", Qt::CaseInsensitive);
}

/// The login name and database alias of a login or password recovery `message`, for the throttle.
std::pair<QString, QString> aliasAndNameOf(const QJsonObject &message)
{
    const QJsonArray args = message.value(QStringLiteral("args")).toArray();
    const bool recovery = isRecoveryCall(message.value(QStringLiteral("method")).toString());
    return {args.at(0).toString(), args.at(recovery ? 1 : 6).toString()};
}

/**
 * The frame answering `call` of the session of `state`. A login's outcome goes to its `attempt`: a refusal
 * sets `holdMs` to the wait of its turn, which the answer waits out.
 */
QByteArray answerCall(ChannelState &state, const RemoteFrame::CallParts &call, LoginThrottle::Attempt *attempt,
                      int &holdMs)
{
    const bool login = isLoginCall(call.method);
    QJsonArray values;
    QByteArray failure;
    bool refused = false;
    try {
        values = state.session->call(call.method, call.args);
        refused = login && values.at(0).toInt() != 0;
    } catch (const std::exception &error) {
        refused = login;
        failure = RemoteFrame::encode(RemoteError::frameOf(call.id, error));
    }
    // A password mailed is no correct login: the name's failures stay.
    if (attempt && refused)
        holdMs = attempt->failed();
    else if (attempt && login && !isRecoveryCall(call.method))
        attempt->succeeded();
    return failure.isEmpty() ? RemoteFrame::encodeResult(call.id, values) : failure;
}

/// What a call thread that stayed with its connection leaves to the hub's thread.
struct StayEnd
{
    QByteArray unsentFrame; // an answer it could not send itself
    QByteArray unread; // bytes it read and did not take
};

/**
 * On a call thread, after an answer went out, while the hub's thread does
 * not read the connection: waits a moment for the client's next call and
 * answers it here, saving two thread hand-offs a call. Only a lone call
 * frame of a logged-in session that keeps its login is taken; anything else
 * (another kind, a login, frames sent together, a frame too large or not of
 * the protocol, the peer's close) goes back to the hub's thread unread, which
 * handles it as always. Ends at once when other jobs wait for a thread.
 */
StayEnd stayForNextCalls(ChannelState &state, ServingContext &context, SocketWriter &writer, quint32 maxFrameBytes)
{
    StayEnd end;
    RemoteFrame::Reader reader(maxFrameBytes);
    QElapsedTimer sinceAnswer;
    sinceAnswer.start();
    while (!context.stopping.load() && !context.pool.jobsWaiting() && sinceAnswer.elapsed() < StayMs) {
        // What was read since the last call taken, kept as it came: the hub's thread gets it back unread.
        const qsizetype before = end.unread.size();
        const SocketWriter::ReadResult read = writer.readNow(end.unread, StaySliceMs, qsizetype(maxFrameBytes) + 4);
        if (read == SocketWriter::ReadResult::Closed)
            break;
        if (read == SocketWriter::ReadResult::TimedOut)
            continue;
        reader.append(end.unread.sliced(before));
        std::optional<RemoteFrame::CallParts> call = reader.nextCall();
        if (!call) {
            // Not laid out as this program's clients write a call: read the general way.
            std::optional<QJsonObject> message;
            try {
                message = reader.next();
            } catch (const Exception &) {
                break;
            }
            if (!message)
                continue;
            if (RemoteFrame::kindOf(*message) != QLatin1String("call"))
                break;
            call = RemoteFrame::partsOfCall(*message);
        }
        if (reader.pendingBytes() != 0 || isLoginCall(call->method))
            break;
        end.unread.clear();
        QByteArray frame;
        try {
            int holdMs = 0;
            frame = answerCall(state, *call, nullptr, holdMs);
        } catch (const std::exception &error) {
            frame = RemoteFrame::encode(RemoteError::frameOf(call->id, error));
        }
        // An answer that ends the login goes through the hub's thread, which sets the new bounds first.
        if (!(state.session && state.session->loggedIn())) {
            end.unsentFrame = frame;
            break;
        }
        const SocketWriter::SendResult sent = writer.sendNow(frame);
        if (sent == SocketWriter::SendResult::None)
            end.unsentFrame = frame;
        // The rest of an answer the socket did not take goes out with the hub's next write, which is now.
        if (sent != SocketWriter::SendResult::All)
            break;
        sinceAnswer.restart();
    }
    return end;
}

class RemoteChannelProtocol final : public ConnectionProtocol
{
public:
    RemoteChannelProtocol(HubConnection &connection, ConnectionHub &hub, ServingContext &context)
        : m_connection(connection)
        , m_hub(hub)
        , m_context(context)
        , m_reader(AppServerSettings::PreLoginMessageBytes)
        , m_state(std::make_shared<ChannelState>(hub, connection.id(), context))
    {
    }

    void received(QByteArray &buffer) override
    {
        m_reader.append(buffer);
        buffer.clear();
        takeFrames();
    }

    void closed() override
    {
        m_refused = true;
        if (m_state->connectionClosed())
            m_context.pool.start([state = m_state] { state->endSession(); });
    }

    /// The running job's answer (on the hub's thread), with what its thread read and left (when it read).
    void jobDone(const QByteArray &frame, bool loggedIn, const QByteArray &unread, bool readingStopped)
    {
        m_busy = false;
        m_connection.write(frame);
        if (loggedIn != m_loggedIn) {
            m_loggedIn = loggedIn;
            m_reader.setMaxFrameBytes(quint32(maxMessageBytes()));
        }
        m_context.restartIdleTimeout(m_connection, m_loggedIn);
        if (readingStopped)
            m_connection.setReading(true);
        if (!unread.isEmpty()) {
            m_reader.append(unread);
            takeFrames();
        }
        pump();
    }

    /// Runs the call `message` now (a login admitted by the throttle: `attempt` is its turn).
    void dispatchCall(const QJsonObject &message, const std::shared_ptr<LoginThrottle::Attempt> &attempt = {})
    {
        const qint64 id = message.value(QStringLiteral("id")).toInteger();
        const QString method = message.value(QStringLiteral("method")).toString();
        // Logins and the session's own calls run on the threads kept for them, so long work elsewhere never
        // holds them up; such a thread goes back at once, it never stays for the connection's next call.
        const CallLane lane = isLoginCall(method) ? CallLane::Login
                            : isSessionMethodsCall(method) ? CallLane::Quick
                                                           : CallLane::Main;
        // A lone call of a logged-in session without progress reports: its thread may read the next call itself.
        const bool stay = lane == CallLane::Main && !attempt && m_loggedIn && m_waiting.empty()
                       && m_reader.pendingBytes() == 0 && !m_state->registered();
        runJob(
            id,
            [state = m_state, call = RemoteFrame::partsOfCall(message), attempt](int &holdMs) {
                return answerCall(*state, call, attempt.get(), holdMs);
            },
            stay, lane);
    }

    /// Runs the login `message` once the throttle admits it; until then a timer asks again, no thread waits.
    void admitLogin(const QJsonObject &message)
    {
        if (m_refused)
            return;
        if (m_context.stopping.load()) {
            m_busy = false;
            send(RemoteFrame::error(message.value(QStringLiteral("id")).toInteger(),
                                    channelTr("The application server is stopping.")));
            pump();
            return;
        }
        const auto [alias, name] = aliasAndNameOf(message);
        const LoginThrottle::Turn turn = m_context.throttle.admit(m_connection.peer(), alias, name);
        if (turn.attempt) {
            dispatchCall(message, turn.attempt);
            return;
        }
        m_busy = true;
        m_connection.setIdleTimeout(0);
        m_hub.post(
            m_connection.id(), [message](HubConnection &connection) { of(connection).admitLogin(message); },
            turn.waitMs);
    }

private:
    /// Takes the whole frames the reader holds.
    void takeFrames()
    {
        while (!m_refused) {
            std::optional<QJsonObject> message;
            const qsizetype pending = m_reader.pendingBytes();
            try {
                message = m_reader.next();
            } catch (const RemoteFrame::FrameTooLarge &error) {
                refuse(channelTr("A message of %1 bytes is more than the application server accepts.")
                           .arg(error.announced()));
                return;
            } catch (const RemoteFrame::FrameTextInvalid &error) {
                refuse(error.message());
                return;
            } catch (const Exception &) {
                refuse(channelTr("The application server received a message that is not of its protocol."));
                return;
            }
            if (!message)
                return;
            take(*message, pending - m_reader.pendingBytes());
        }
    }

    static RemoteChannelProtocol &of(HubConnection &connection)
    {
        return static_cast<RemoteChannelProtocol &>(connection.protocol());
    }

    /// Answers `text` as an error and closes the connection.
    void refuse(const QString &text)
    {
        m_refused = true;
        m_connection.write(RemoteFrame::encode(RemoteFrame::error(0, text)));
        m_connection.closeAfterWrite();
    }

    void send(const QJsonObject &message) { m_connection.write(RemoteFrame::encode(message)); }

    /// The largest frame the client may send now (before its login a small bound, after it the settings').
    qint64 maxMessageBytes() const
    {
        return m_loggedIn ? qBound<qint64>(0, m_context.settings.maxMessageBytes, RemoteFrame::MaxFrameBytes)
                          : AppServerSettings::PreLoginMessageBytes;
    }

    /// Handles `message`, a frame of `frameBytes`.
    void take(const QJsonObject &message, qsizetype frameBytes)
    {
        // A whole frame: the time for the next one starts (while a call runs, none counts).
        if (!m_busy)
            m_context.restartIdleTimeout(m_connection, m_loggedIn);
        const QString kind = RemoteFrame::kindOf(message);
        if (!m_helloSeen) {
            if (kind != QLatin1String("hello")
                || message.value(QStringLiteral("protocol")).toInteger() != RemoteFrame::ProtocolVersion) {
                refuse(channelTr("The client speaks another protocol than this application server."));
                return;
            }
            m_helloSeen = true;
            const QString remoteIP = m_connection.peer().toString();
            // Opening the session leads to its login: both run on the threads kept for them.
            runJob(
                0,
                [state = m_state, remoteIP](int &) {
                    state->openSession(remoteIP);
                    return RemoteFrame::encode(RemoteFrame::welcome(state->name));
                },
                false, CallLane::Quick);
            return;
        }
        if (kind == QLatin1String("callbackResult")) {
            m_state->answer(message.value(QStringLiteral("id")).toInteger(),
                            message.value(QStringLiteral("value")).toBool());
            return;
        }
        // What waits behind a running call is bounded like one message.
        if (m_waiting.size() >= MaxWaitingFrames || m_waitingBytes + frameBytes > maxMessageBytes()) {
            refuse(channelTr("The client sent more messages than the application server keeps waiting."));
            return;
        }
        m_waiting.push_back({message, frameBytes});
        m_waitingBytes += frameBytes;
        pump();
    }

    /// Starts the next waiting message unless a job runs.
    void pump()
    {
        while (!m_busy && !m_refused && !m_waiting.empty()) {
            const QJsonObject message = m_waiting.front().first;
            m_waitingBytes -= m_waiting.front().second;
            m_waiting.pop_front();
            const QString kind = RemoteFrame::kindOf(message);
            const qint64 id = message.value(QStringLiteral("id")).toInteger();
            if (kind == QLatin1String("register") || kind == QLatin1String("unregister")) {
                m_state->setRegistered(kind == QLatin1String("register"));
                send(RemoteFrame::result(id, {}));
            } else if (kind != QLatin1String("call")) {
                send(RemoteFrame::error(
                    id, channelTr("The application server does not understand a '%1' message.").arg(kind)));
            } else if (m_context.stopping.load()) {
                send(RemoteFrame::error(id, channelTr("The application server is stopping.")));
            } else if (!isLoginCall(message.value(QStringLiteral("method")).toString())) {
                dispatchCall(message);
            } else {
                admitLogin(message);
            }
        }
    }

    /// Runs `job` (the frame answering message `id`) for the session on a call thread; its answer comes back to
    /// jobDone. An answer the job holds (its `holdMs`, a refused login's turn) leaves through the hub, that late.
    /// With `stay`, the hub stops reading the connection and the call thread reads the next calls (see
    /// stayForNextCalls) until it gives the connection back.
    void runJob(qint64 id, std::function<QByteArray(int &holdMs)> job, bool stay = false,
                CallLane lane = CallLane::Main)
    {
        m_busy = true;
        m_connection.setIdleTimeout(0);
        m_state->jobStarted();
        if (stay)
            m_connection.setReading(false);
        ConnectionHub &hub = m_hub;
        ServingContext &context = m_context;
        const quint64 connectionId = m_connection.id();
        const bool wasLoggedIn = m_loggedIn;
        const quint32 maxFrameBytes = quint32(maxMessageBytes());
        m_context.poolOf(lane).start([state = m_state, &hub, &context, connectionId, id, wasLoggedIn, stay,
                              maxFrameBytes, writer = m_connection.writer(), job = std::move(job)] {
            const AppServerSessions::ThreadBinding binding(state->name);
            QByteArray frame;
            int holdMs = 0;
            try {
                frame = job(holdMs);
            } catch (const std::exception &error) {
                frame = RemoteFrame::encode(RemoteError::frameOf(id, error));
            }
            bool loggedIn = state->session && state->session->loggedIn();
            if (holdMs > 0) {
                if (state->jobEnded()) {
                    state->endSession();
                    return;
                }
                hub.post(
                    connectionId,
                    [frame, loggedIn](HubConnection &connection) {
                        of(connection).jobDone(frame, loggedIn, {}, false);
                    },
                    holdMs);
                return;
            }
            // The answer leaves from this thread; the hub's thread only learns the call ended. Not when the login
            // changed: the next frame must meet the new bounds, which the hub sets first.
            bool sent = false;
            StayEnd stayed;
            const SocketWriter::SendResult sending =
                loggedIn == wasLoggedIn ? writer->sendNow(frame) : SocketWriter::SendResult::None;
            if (sending != SocketWriter::SendResult::None) {
                sent = true;
                // Not while the socket still owes part of the answer: the hub's next write sends it, and waits
                // for nothing.
                if (stay && sending == SocketWriter::SendResult::All) {
                    stayed = stayForNextCalls(*state, context, *writer, maxFrameBytes);
                    loggedIn = state->session && state->session->loggedIn();
                    if (!stayed.unsentFrame.isEmpty()) {
                        frame = stayed.unsentFrame;
                        sent = false;
                    }
                }
            }
            if (state->jobEnded()) {
                state->endSession();
                return;
            }
            hub.post(connectionId, [frame = sent ? QByteArray() : frame, loggedIn, unread = stayed.unread,
                                    stay](HubConnection &connection) {
                of(connection).jobDone(frame, loggedIn, unread, stay);
            });
        });
    }

    HubConnection &m_connection;
    ConnectionHub &m_hub;
    ServingContext &m_context;
    RemoteFrame::Reader m_reader;
    std::shared_ptr<ChannelState> m_state;
    std::deque<std::pair<QJsonObject, qsizetype>> m_waiting; // frames behind the running call, with their size
    qsizetype m_waitingBytes = 0;
    bool m_helloSeen = false;
    bool m_busy = false;
    bool m_loggedIn = false;
    bool m_refused = false;
};

} // namespace

std::unique_ptr<ConnectionProtocol> MakeRemoteChannelProtocol(HubConnection &connection, ConnectionHub &hub,
                                                              ServingContext &context)
{
    return std::make_unique<RemoteChannelProtocol>(connection, hub, context);
}
