// The answers an HTTP server gives the program's HTTP client, from a server on
// 127.0.0.1 that every request reaches (it is the client's proxy, so a
// redirect to any host comes back to it). The input's first byte chooses:
// - even: the rest is the whole answer, head and body as the server sends it;
//   the client either reads it or fails with its own HTTP failure;
// - odd: the rest is the text of a well-formed answer of status 200, sent
//   plain, gzip, deflate or in the application server's own zlib encoding
//   (chosen by the byte's other bits); the text read is the body up to its
//   first NUL, whatever the encoding, and a download writes exactly the body
//   (for the encodings HTTP itself has).
#include "client/twinhttprequest.h"
#include "fuzzcheck.h"
#include "loopbackanswerserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

namespace {

/// Answers every request, once its head is read, with the bytes of the current input, then closes.
using AnswerServer = Fuzz::LoopbackAnswerServer;

AnswerServer *server = nullptr;
QTemporaryDir *folder = nullptr;

QByteArray compressed(const QByteArray &body, int windowBits)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(body.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    zs.avail_in = uInt(body.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.truncate(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

struct Encoding
{
    const char *name;
    int windowBits; // 0: sent as it is
    bool http;      // one HTTP itself has, unpacked for downloads too
};

const Encoding Encodings[] = {
    {"", 0, true},
    {"gzip", MAX_WBITS + 16, true},
    {"deflate", MAX_WBITS, true},
    {"velorappserver-zip", MAX_WBITS, false},
};

/// Runs one request to the server and reads its text; a failure must be one of the client's own.
void readRaw(const QByteArray &answer)
{
    server->setAnswer(answer);
    TWinHTTPRequest request(QStringLiteral("http://fuzz.invalid/"));
    try {
        request.OpenRequest(QStringLiteral("answer"), {}, {}, {}, {});
        const QString text = request.GetResponseText();
        Fuzz::check(request.StatusCode() == 200 || text.isEmpty(), "only an answer of status 200 has a text");
        Fuzz::check(request.ContentLength() >= -1, "a length is -1 or a length");
    } catch (const EHTTPException &) {
    }
}

void readWellFormed(const Encoding &encoding, const QByteArray &body)
{
    const QByteArray sent = encoding.windowBits ? compressed(body, encoding.windowBits) : body;
    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                        + QByteArray::number(sent.size()) + "\r\n";
    if (*encoding.name)
        answer += QByteArray("Content-Encoding: ") + encoding.name + "\r\n";
    answer += "\r\n" + sent;
    server->setAnswer(answer);

    const qsizetype nul = body.indexOf('\0');
    const QString expected = QString::fromUtf8(nul < 0 ? body : body.left(nul));
    TWinHTTPRequest request(QStringLiteral("http://fuzz.invalid/"));
    request.OpenRequest(QStringLiteral("answer"), {}, {}, {}, {});
    Fuzz::check(request.StatusCode() == 200, "a well-formed answer has its status");
    const QString text = request.GetResponseText();
    Fuzz::check(text == expected, "the text read is the body up to its first NUL",
                QString::fromLatin1(encoding.name) + u'\n' + Fuzz::difference(expected, text));
    request.CloseRequest();
    if (!encoding.http)
        return;
    const QString path = folder->filePath(QStringLiteral("download"));
    request.OpenRequest(QStringLiteral("answer"), {}, {}, {}, {});
    Fuzz::check(request.DownloadFile(path, {}), "a well-formed answer downloads");
    QFile file(path);
    Fuzz::check(file.open(QIODevice::ReadOnly) && file.readAll() == body, "a download writes exactly the body",
                QString::fromLatin1(encoding.name));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    folder = new QTemporaryDir;
    server = new AnswerServer([](const QByteArray &request) { return request.contains("\r\n\r\n"); });
    TWinHTTPRequest::UseProxyServer(QStringLiteral("http://127.0.0.1:%1").arg(server->port()));
    // A stalled answer fails within seconds rather than the half minute the program waits.
    TWinHTTPRequest::SetRequestTimeout(2000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = Fuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0)
        readRaw(rest);
    else
        readWellFormed(Encodings[(data[0] >> 1) % 4], rest);
    return 0;
}
