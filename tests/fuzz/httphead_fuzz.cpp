// The head of a request the application server's JSON path reads off a
// connection: the bytes before the first blank line, as the server cuts them.
// Beyond not crashing:
// - the request written back as a head reads to the same method, target,
//   headers and length;
// - a length answered is the one every Content-Length header states in
//   digits; a refused one (negative) has a reason in the head: a length that
//   is not digits, two lengths that differ, or a Transfer-Encoding.
#include "fuzzcheck.h"
#include "platform/httprequest.h"

namespace {

QString describe(const HttpRequest &request, qsizetype length)
{
    QString text = QString::fromLatin1(request.method + ' ' + request.target) + QStringLiteral(" (%1)").arg(length);
    for (const auto &[name, value] : request.headers)
        text += u'\n' + QString::fromLatin1(name + ": " + value);
    return text;
}

QByteArray written(const HttpRequest &request)
{
    QByteArray head = request.method + ' ' + request.target + " HTTP/1.1";
    for (const auto &[name, value] : request.headers)
        head += "\r\n" + name + ": " + value;
    return head;
}

/// The value without the zeros that lead it, as a number's digits are written.
QByteArray withoutLeadingZeros(const QByteArray &value)
{
    qsizetype at = 0;
    while (at + 1 < value.size() && value.at(at) == '0')
        ++at;
    return value.mid(at);
}

void checkLength(const HttpRequest &request, qsizetype length)
{
    QList<QByteArray> lengths;
    bool transferEncoding = false;
    for (const auto &[name, value] : request.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            lengths << value;
        transferEncoding = transferEncoding || name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0;
    }
    if (length >= 0) {
        Fuzz::check(!transferEncoding, "a head with a Transfer-Encoding is refused", describe(request, length));
        for (const QByteArray &value : lengths) {
            Fuzz::check(withoutLeadingZeros(value) == QByteArray::number(length),
                        "the length answered is the one every Content-Length states", describe(request, length));
        }
        Fuzz::check(length == 0 || !lengths.isEmpty(), "a head without a length has an empty body",
                    describe(request, length));
        return;
    }
    bool reason = transferEncoding;
    for (const QByteArray &value : lengths) {
        bool digits = !value.isEmpty();
        for (const char c : value)
            digits = digits && c >= '0' && c <= '9';
        reason = reason || !digits || value.size() > 18 || value != lengths.first();
    }
    Fuzz::check(reason, "a refused length has a reason in the head", describe(request, length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray head = Fuzz::bytes(data, size);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end >= 0)
        head.truncate(end);

    HttpRequest request;
    const qsizetype length = request.readHead(head);
    checkLength(request, length);
    for (const auto &[name, value] : request.headers) {
        Fuzz::check(!name.isEmpty() && !name.contains(':') && name == name.trimmed() && value == value.trimmed(),
                    "a header has a name without a colon, both trimmed", describe(request, length));
    }

    // A request line that is blank has nothing to write back.
    if (request.method.isEmpty())
        return 0;
    HttpRequest again;
    const qsizetype lengthAgain = again.readHead(written(request));
    Fuzz::check(again.method == request.method && again.target == request.target && again.headers == request.headers
                    && lengthAgain == length,
                "the request written back reads the same", describe(request, length) + u'\n' + describe(again, lengthAgain));
    return 0;
}
