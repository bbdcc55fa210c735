// The bytes a client sends the application server's channel, read by the
// frame reader and run as calls by a session that has already logged in, so
// every served method's arguments are decoded from what the input holds. The
// session works on a real agency database made once for the process. Beyond
// not crashing:
// - the reader's fast path for calls (nextCall) and its general one (next)
//   read the same frames to the same parts, and refuse the same bytes;
// - a call the session refuses leaves it logged in.
#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"
#include "fuzzcheck.h"
#include "platform/exception.h"
#include "remote/remoteframe.h"
#include "servedsession.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using FuzzServed::loginArguments;

struct Served
{
    QTemporaryDir folder;
    std::unique_ptr<RemoteSession> session;

    void logIn()
    {
        session->call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments());
        Fuzz::check(session->loggedIn(), "the fuzz session logs in");
    }
};

// Kept for the whole process and never torn down: at exit the thread's caches that a logout reads are
// gone before any handler could run it.
Served *processServed = nullptr;

Served &served()
{
    if (!processServed)
        processServed = new Served;
    return *processServed;
}

/// The frames of `bytes` as the general reader reads them; none after the one it refuses.
struct Frame
{
    std::optional<RemoteFrame::CallParts> call; // a call frame's parts
    std::optional<QJsonObject> message;         // any other frame
    bool refused = false;
};

std::vector<Frame> framesByNext(const QByteArray &bytes)
{
    std::vector<Frame> frames;
    RemoteFrame::Reader reader;
    reader.append(bytes);
    for (;;) {
        Frame frame;
        try {
            std::optional<QJsonObject> message = reader.next();
            if (!message)
                break;
            if (RemoteFrame::kindOf(*message) == QLatin1String("call"))
                frame.call = RemoteFrame::partsOfCall(*message);
            else
                frame.message = std::move(message);
        } catch (const Exception &) {
            frame.refused = true;
            frames.push_back(std::move(frame));
            break;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

QString describe(const RemoteFrame::CallParts &call)
{
    return QStringLiteral("%1 %2 %3").arg(call.id).arg(call.method,
        QString::fromUtf8(QJsonDocument(call.args).toJson(QJsonDocument::Compact)));
}

bool sameCall(const RemoteFrame::CallParts &a, const RemoteFrame::CallParts &b)
{
    return a.id == b.id && a.method == b.method && a.args == b.args;
}

void run(const RemoteFrame::CallParts &call)
{
    RemoteSession &session = *served().session;
    const bool loggingOut = call.method.contains(QLatin1String("logout"), Qt::CaseInsensitive);
    try {
        session.call(call.method, call.args);
    } catch (const Exception &) {
        Fuzz::check(loggingOut || session.loggedIn(), "a refused call leaves the session logged in",
                    describe(call));
    }
    // Whatever the call did, the next input starts from a logged-in session.
    if (!session.loggedIn())
        served().logIn();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication application(*argc, *argv);
    // appserver.dict is made from this list: scripts/fuzz.sh does not need it, a new method does.
    if (qEnvironmentVariableIsSet("KV_FUZZ_LIST_METHODS")) {
        for (const QString &name : RemoteMethodTable::instance().names())
            std::printf("method_%s=\"%s\"\n", qPrintable(QString(name).replace(u'.', u'_')), qPrintable(name));
        std::exit(0);
    }
    Served &state = served();
    const QString path = state.folder.filePath(QStringLiteral("fuzz.fdb"));
    FuzzServed::serveDatabase(path, QStringLiteral("FUZZAPPSERVER"));
    state.session = std::make_unique<RemoteSession>(QStringLiteral("fuzz"));
    state.logIn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    const std::vector<Frame> expected = framesByNext(bytes);

    RemoteFrame::Reader reader;
    reader.append(bytes);
    for (const Frame &frame : expected) {
        std::optional<RemoteFrame::CallParts> call;
        std::optional<QJsonObject> message;
        bool refused = false;
        try {
            call = reader.nextCall();
            if (!call) {
                message = reader.next();
                if (message && RemoteFrame::kindOf(*message) == QLatin1String("call"))
                    call = RemoteFrame::partsOfCall(*message);
            }
        } catch (const Exception &) {
            refused = true;
        }
        Fuzz::check(refused == frame.refused, "both readers refuse the same frame",
                    QString::fromLatin1(bytes.toHex()));
        if (refused)
            return 0;
        Fuzz::check(call.has_value() == frame.call.has_value(), "both readers see the same calls",
                    QString::fromLatin1(bytes.toHex()));
        if (!call)
            continue;
        Fuzz::check(sameCall(*call, *frame.call), "both readers read a call to the same parts",
                    describe(*call) + u'\n' + describe(*frame.call));
        run(*call);
    }
    return 0;
}
