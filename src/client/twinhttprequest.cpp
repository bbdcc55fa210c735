/*
 * Sends HTTP requests through libcurl and lets the caller pull the answer in blocks. OpenRequest
 * builds the request and drives the transfer until the final headers are in; GetResponseText and
 * DownloadFile then fetch the body through readBlock. Transfer holds the libcurl handles and the
 * receive buffer: pump() runs the transfer, the callbacks fill the buffer, and the transfer pauses
 * while enough bytes wait unread. Proxy and time-out are shared by the whole process behind a
 * mutex and are read when a request is opened. Transfer failures become numeric codes, which are
 * thrown as EHTTPException or one of its kin.
 */
#include "client/twinhttprequest.h"

#include "data/debuglog.h"
#include "platform/curlapi.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include <zlib.h>

#include <array>
#include <mutex>

namespace {

// Looks texts up in the "TWinHTTPRequest" context, for use by the free functions here as well as
// the class.
QString tr(const char *text)
{
    return QCoreApplication::translate("TWinHTTPRequest", text);
}

const char userAgent[] = "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0";

// Serves both as the block size of DownloadFile and as the least amount that may wait unread
// before the transfer pauses.
constexpr qint64 downloadBlockSize = 65536;
constexpr qint64 compressedChunkSize = 4194303;
constexpr qint64 textChunkSize = 4194302;
// Default time-outs when none is configured: those of the Windows HTTP
// client the program was first written for.
constexpr int defaultConnectTimeoutMs = 60000;
constexpr int defaultStallSeconds = 30;

// One instance serves all requests in the process. Both values are read and written under the
// lock, and the accessors hand out copies, so no reference escapes it.
struct ProxySettings
{
    std::mutex lock;
    QString proxyServer;
    // In milliseconds; 0 means that the defaults above apply.
    int requestTimeout = 0;
};

ProxySettings &settings()
{
    // The language guarantees that a local static is built once even when several threads arrive
    // together, so the mutex exists before anyone locks it.
    static ProxySettings instance;
    return instance;
}

// Certificate check results of the TLS library, as libcurl reports them.
enum X509Result : long {
    CertOk = 0,
    UnableToGetIssuerCert = 2,
    CertNotYetValid = 9,
    CertHasExpired = 10,
    DepthZeroSelfSigned = 18,
    SelfSignedInChain = 19,
    UnableToGetIssuerCertLocally = 20,
    UnableToVerifyLeafSignature = 21,
    CertRevoked = 23,
    InvalidPurpose = 26,
    CertUntrusted = 27,
    HostnameMismatch = 62,
};

// Splits libcurl's single "peer failed verification" result by the TLS library's own finding. An
// expired certificate, result 10, gives 12037, "Secure Cert Date Invalid."; a finding not listed
// gives the general 12175.
int certificateErrorCode(long verifyResult)
{
    switch (verifyResult) {
    case CertNotYetValid:
    case CertHasExpired:
        return 12037;
    case CertOk: // the chain is good: the name check of libcurl failed
    case HostnameMismatch:
        return 12038;
    case UnableToGetIssuerCert:
    case DepthZeroSelfSigned:
    case SelfSignedInChain:
    case UnableToGetIssuerCertLocally:
    case UnableToVerifyLeafSignature:
    case CertUntrusted:
        return 12045;
    case CertRevoked:
        return 12170;
    case InvalidPurpose:
        return 12179;
    default:
        return 12175;
    }
}

// The error code a failed transfer is reported as.
int errorCodeOf(CURLcode result, long verifyResult)
{
    // Several libcurl results share one code, and whatever is not listed becomes 12004, "Internal
    // error.". verifyResult matters only for CURLE_PEER_FAILED_VERIFICATION.
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return 12007;
    case CURLE_OPERATION_TIMEDOUT:
        return 12002;
    case CURLE_COULDNT_CONNECT:
        return 12029;
    case CURLE_URL_MALFORMAT:
        return 12005;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return 12006;
    case CURLE_LOGIN_DENIED:
        return 12015;
    case CURLE_ABORTED_BY_CALLBACK:
        return 12017;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return 12030;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR: // our decoder refused the body
        return 12152;
    case CURLE_TOO_MANY_REDIRECTS:
        return 12156;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
        return 12157;
    case CURLE_PEER_FAILED_VERIFICATION:
        return certificateErrorCode(verifyResult);
    case CURLE_SSL_CERTPROBLEM:
        return 12044;
    case CURLE_SSL_INVALIDCERTSTATUS:
        return 12057;
    default:
        return 12004;
    }
}

// A status outside this set, such as 304, makes headerBlockEnded take its headers as the final
// ones even when a Location is present.
bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

// --- the transfer -----------------------------------------------------------

struct TWinHTTPRequest::Transfer
{
    // Table of the loaded library's functions, not owned. It must be set before the handles,
    // because the destructor frees them through it.
    const CurlApi *curl = nullptr;
    // The multi handle is the session and the connection: its cache keeps
    // the connection to the host between requests.
    CURLM *multi = nullptr;
    // The current request; null between requests, which readBlock takes as "nothing to read".
    CURL *easy = nullptr;
    // libcurl refers to this list without copying it, so it must live until the easy handle is
    // gone.
    curl_slist *headerList = nullptr;
    // The POST body. libcurl reads it in place, so it must not change or go away while the request
    // runs.
    QByteArray body;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};

    // The response being received.
    QByteArray rawHeaders; // header block of the latest response
    // From the latest status line; 0 until one has been read.
    int status = 0;
    // -1 when the server announced no usable length. It counts bytes as sent, so for a gzip answer
    // it is the packed size.
    qint64 contentLength = -1;
    QByteArray contentEncoding;
    bool hasLocation = false;
    // What OpenRequest waits for: the headers of the final answer, not those of an interim answer
    // or a followed redirect, are complete.
    bool headersDone = false;
    bool done = false;
    CURLcode result = CURLE_OK;

    // Body bytes received and not read yet. The transfer pauses while as
    // many bytes wait as the reader last asked for.
    QByteArray pending;
    // Index of the first unread byte in pending. With 100 bytes in pending and an offset of 60,
    // available() is 40.
    qsizetype pendingOffset = 0;
    // onWrite pauses once this many bytes wait; readBlock adjusts it to the size being read.
    qint64 wanted = downloadBlockSize;
    bool paused = false;

    // gzip and deflate answers are unpacked as they arrive.
    z_stream zs{};
    // True exactly while zs holds state that inflateEnd must free.
    bool inflating = false;
    // The packed stream has reached its end; body bytes after it are accepted and dropped.
    bool inflateFinished = false;
    // Limits the fallback to raw deflate to one attempt per request.
    bool rawDeflateTried = false;

    // The easy handle has to leave the multi handle before the multi handle is cleaned up, so the
    // request is closed first.
    ~Transfer()
    {
        closeRequest();
        if (multi)
            curl->multi_cleanup(multi);
    }

    // Ends the request and puts the fields back to their starting values, but keeps the multi
    // handle, so the next request can use the open connection. It may be called when no request is
    // open.
    void closeRequest()
    {
        if (easy) {
            curl->multi_remove_handle(multi, easy);
            curl->easy_cleanup(easy);
            easy = nullptr;
        }
        // Freed only after the easy handle that refers to it.
        if (headerList) {
            curl->slist_free_all(headerList);
            headerList = nullptr;
        }
        endInflate();
        body.clear();
        rawHeaders.clear();
        status = 0;
        contentLength = -1;
        contentEncoding.clear();
        hasLocation = false;
        headersDone = false;
        done = false;
        result = CURLE_OK;
        pending.clear();
        pendingOffset = 0;
        wanted = downloadBlockSize;
        paused = false;
        // Otherwise errorDetail could show the text of an earlier request.
        errorBuffer[0] = 0;
    }

    qsizetype available() const { return pending.size() - pendingOffset; }

    void endInflate()
    {
        if (inflating)
            inflateEnd(&zs);
        inflating = false;
        inflateFinished = false;
        rawDeflateTried = false;
    }

    /// Starts a stream anew; one still in use (a further header block of the same answer) is freed first.
    void startInflate(int windowBits)
    {
        if (inflating)
            inflateEnd(&zs);
        // zlib needs its allocator fields set before initialisation; zeroed fields select its
        // default allocator.
        zs = z_stream{};
        inflating = inflateInit2(&zs, windowBits) == Z_OK;
    }

    // Runs at the blank line after each header block. A 100 answer, or a 302 with a Location, is
    // passed over because another block follows; a 302 without a Location is final. A final block
    // also decides whether the body is unpacked on arrival. The server's own "velorappserver-zip"
    // matches neither form here, so those bytes stay packed for GetResponseText.
    void headerBlockEnded()
    {
        const bool followed = isFollowedRedirect(status) && hasLocation;
        if (status < 200 || followed)
            return;
        headersDone = true;
        // zlib chooses the format by the window bits. MAX_WBITS is 15, so 31 expects a gzip
        // header, 47 detects a zlib or gzip header, and -15 means raw deflate with no header.
        const QByteArray encoding = contentEncoding.trimmed().toLower();
        if (encoding == "gzip" || encoding == "x-gzip")
            startInflate(MAX_WBITS + 16);
        else if (encoding == "deflate")
            startInflate(MAX_WBITS + 32); // zlib wrapped, the usual form; raw deflate is tried on failure
    }

    // Unpacks one received block onto the end of pending. False means damaged data or a failed
    // restart; onWrite then returns 0, libcurl ends the transfer with CURLE_WRITE_ERROR, and that
    // is reported as 12152.
    bool inflateInto(const char *data, size_t size)
    {
        if (inflateFinished)
            return true;
        // The restart as raw deflate needs the stream from its first byte. Earlier blocks are not
        // kept, so it is possible only while the first block is being unpacked.
        const bool firstInput = zs.total_in == 0;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        zs.avail_in = uInt(size);
        std::array<char, 65536> out;
        while (zs.avail_in > 0) {
            zs.next_out = reinterpret_cast<Bytef *>(out.data());
            zs.avail_out = uInt(out.size());
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_DATA_ERROR && firstInput && !rawDeflateTried && zs.total_out == 0
                && contentEncoding.trimmed().toLower() == "deflate") {
                // Some servers send "deflate" without the zlib wrapper.
                startInflate(-MAX_WBITS);
                rawDeflateTried = true;
                if (!inflating)
                    return false;
                // startInflate has zeroed zs, so the same block is offered again from its
                // beginning.
                zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
                zs.avail_in = uInt(size);
                continue;
            }
            // Z_BUF_ERROR says only that no progress was possible with the given buffers, so it
            // does not count as damage.
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                return false;
            // avail_out is what zlib left unused: with 65536 offered and 60000 left, 5536 bytes
            // are appended.
            pending.append(out.data(), qsizetype(out.size() - zs.avail_out));
            if (rc == Z_STREAM_END) {
                inflateFinished = true;
                break;
            }
            if (rc == Z_BUF_ERROR)
                break;
        }
        return true;
    }

    // libcurl calls this once per header line, line end included. Returning anything but the full
    // length would make it abort the transfer.
    static size_t onHeader(char *data, size_t size, size_t count, void *userData)
    {
        auto *t = static_cast<Transfer *>(userData);
        const size_t length = size * count;
        const QByteArray line(data, qsizetype(length));
        // A status line starts a new block, so what an interim answer or a redirect left behind is
        // discarded; otherwise a redirect's length or encoding would be applied to the final
        // answer. "HTTP/1.1 200 OK" splits into three parts and gives 200; a line without a reason
        // phrase works too.
        if (line.startsWith("HTTP/")) {
            t->rawHeaders = line;
            const QList<QByteArray> parts = line.simplified().split(' ');
            t->status = parts.size() > 1 ? parts.at(1).toInt() : 0;
            t->contentLength = -1;
            t->contentEncoding.clear();
            t->hasLocation = false;
        } else if (line.trimmed().isEmpty()) {
            t->rawHeaders += line;
            t->headerBlockEnded();
        } else {
            t->rawHeaders += line;
            const qsizetype colon = line.indexOf(':');
            // A line without a colon, or with nothing before it, stays in rawHeaders but sets no
            // field.
            if (colon > 0) {
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length") {
                    bool ok = false;
                    const qint64 announced = value.toLongLong(&ok);
                    // A length that is not a number counts as not announced.
                    t->contentLength = ok ? announced : -1;
                } else if (name == "content-encoding") {
                    t->contentEncoding = value;
                } else if (name == "location") {
                    t->hasLocation = !value.isEmpty();
                }
            }
        }
        return length;
    }

    // Must return the number of bytes taken, or the pause value; any other result makes libcurl
    // fail the transfer.
    static size_t onWrite(char *data, size_t size, size_t count, void *userData)
    {
        auto *t = static_cast<Transfer *>(userData);
        const size_t length = size * count;
        // Tested before the block is taken, and a block is never split, so pending can exceed
        // wanted. With 65536 wanted and 65535 waiting, a block of 16384 is still taken and 81919
        // bytes wait; the next block pauses.
        if (t->available() >= t->wanted) {
            t->paused = true; // libcurl keeps these bytes and hands them over again on resume
            return CURL_WRITEFUNC_PAUSE;
        }
        // Body bytes prove that the headers are over, whatever headerBlockEnded decided.
        t->headersDone = true;
        if (t->pendingOffset > 0 && t->pendingOffset == t->pending.size()) {
            t->pending.clear();
            t->pendingOffset = 0;
        }
        if (t->inflating) {
            if (!t->inflateInto(data, length))
                return 0;
        } else {
            t->pending.append(data, qsizetype(length));
        }
        return length;
    }

    // Runs the transfer until `enough` holds or it ends.
    template<typename Condition>
    void pump(Condition enough)
    {
        // `enough` is asked before any network work, so bytes already waiting are served without
        // delay.
        while (!done && !enough()) {
            // Resumes only once fewer bytes wait than wanted; earlier, onWrite would just pause
            // again.
            if (paused && available() < wanted) {
                // Cleared before the call, because easy_pause may run onWrite, which can set it
                // again.
                paused = false;
                curl->easy_pause(easy, CURLPAUSE_CONT); // may deliver the held bytes at once
                continue;
            }
            int running = 0;
            curl->multi_perform(multi, &running);
            int queued = 0;
            // A finished transfer is reported only through this queue, and the result must be
            // copied out because the message does not outlive the handle.
            while (CURLMsg *message = curl->multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                    done = true;
                    result = message->data.result;
                }
            }
            // Asked again after the work above, so that a condition just met does not wait out the
            // poll.
            if (done || enough())
                break;
            // Sleeps until there is socket activity or 100 ms have passed, which keeps the loop
            // from spinning.
            curl->multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        // A compressed answer that ends before its stream does is damaged, not short.
        if (done && result == CURLE_OK && inflating && !inflateFinished && zs.total_in > 0)
            result = CURLE_BAD_CONTENT_ENCODING;
    }

    // The value lives in the easy handle, so it has to be read before the request is closed;
    // without a handle it is 0.
    long verifyResult() const
    {
        long value = 0;
        if (easy)
            curl->easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &value);
        return value;
    }

    // Prefers libcurl's text about this particular failure and falls back to its general text for
    // the result.
    QString errorDetail() const
    {
        const QString text = QString::fromUtf8(errorBuffer.data());
        return text.isEmpty() ? QString::fromUtf8(curl->easy_strerror(result)) : text;
    }
};

// --- exceptions --------------------------------------------------------------

EHTTPException::EHTTPException(int code, QString message, QString detail)
    : Exception(std::move(message), std::move(detail))
    , m_code(code)
{
}

// --- TWinHTTPRequest ---------------------------------------------------------

TWinHTTPRequest::TWinHTTPRequest(const QString &URL)
    : fBaseURL(URL)
{
    // Port and m_secure are both derived from the scheme at the start of the trimmed URL; anything
    // that does not start with https counts as plain HTTP.
    ParseURL(URL, siteid, fSitePath, m_port);
    m_secure = URL.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Defined here because Transfer is an incomplete type outside this file, and the owning pointer
// needs its destructor.
TWinHTTPRequest::~TWinHTTPRequest() = default;

// Takes the proxy from the environment unless one is already set. The first variable that is not
// blank wins, so https_proxy goes before http_proxy, and all_proxy comes last.
void TWinHTTPRequest::SetProxyServer()
{
    ProxySettings &s = settings();
    const std::lock_guard lock(s.lock);
    if (!s.proxyServer.isEmpty())
        return;
    for (const char *name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty()) {
            s.proxyServer = value;
            break;
        }
    }
    if (!s.proxyServer.isEmpty())
        DebugLog().Add(QStringLiteral("Using Proxy Server ") + s.proxyServer);
}

QString TWinHTTPRequest::ProxyServer()
{
    ProxySettings &s = settings();
    const std::lock_guard lock(s.lock);
    return s.proxyServer;
}

void TWinHTTPRequest::UseProxyServer(const QString &proxy)
{
    ProxySettings &s = settings();
    const std::lock_guard lock(s.lock);
    // A blank text removes the proxy, after which SetProxyServer looks at the environment again.
    s.proxyServer = proxy.trimmed();
}

int TWinHTTPRequest::RequestTimeout()
{
    ProxySettings &s = settings();
    const std::lock_guard lock(s.lock);
    return s.requestTimeout;
}

void TWinHTTPRequest::SetRequestTimeout(int milliseconds)
{
    ProxySettings &s = settings();
    const std::lock_guard lock(s.lock);
    // Negative values become 0 and so select the defaults.
    s.requestTimeout = qMax(0, milliseconds);
}

// Splits a URL by hand, with or without a scheme. "host:8443/app/x" gives the host "host", port
// 8443 and the path "app/x", without its leading slash. Without a port, https gives 443 and
// everything else 80.
void TWinHTTPRequest::ParseURL(const QString &URL, QString &Host, QString &Path, int &Port)
{
    const QString url = URL.trimmed();
    Port = url.startsWith(QLatin1String("HTTPS://"), Qt::CaseInsensitive) ? 443 : 80;

    const qsizetype slashes = url.indexOf(QLatin1String("//"));
    const qsizetype hostStart = slashes < 0 ? 0 : slashes + 2;
    qsizetype hostEnd = hostStart;
    while (hostEnd < url.size() && url.at(hostEnd) != u'/' && url.at(hostEnd) != u':')
        ++hostEnd;
    Host = url.mid(hostStart, hostEnd - hostStart);
    Path.clear();
    // The URL ends with the host, so the path stays empty and the port keeps its default.
    if (hostEnd >= url.size())
        return;

    if (url.at(hostEnd) == u':') {
        const qsizetype slash = url.indexOf(u'/', hostEnd + 1);
        // A length of -1 takes the rest of the text, for a port that no slash follows.
        const QString portText = url.mid(hostEnd + 1, slash < 0 ? -1 : slash - hostEnd - 1);
        bool ok = false;
        Port = portText.toInt(&ok);
        // An empty port, as in "host:/app", ends here as well as one with letters in it.
        if (!ok)
            throw ConversionError(tr("'%1' is not a valid integer value").arg(portText));
        if (slash >= 0)
            Path = url.mid(slash + 1);
    } else {
        Path = url.mid(hostEnd + 1);
    }
}

QString TWinHTTPRequest::GetWinHTTPErrorMessage(int Code)
{
    // Numbers outside the HTTP range are taken for operating system errors and get the system's
    // text; numbers inside it without an entry below get "Unspecified error.".
    if (Code < 12000 || Code > 12184)
        return qt_error_string(Code);
    switch (Code) {
    case 12001: return tr("Out of handles.");
    case 12002: return tr("Time out.");
    case 12004: return tr("Internal error.");
    case 12005: return tr("Invalid URL.");
    case 12006: return tr("Unrecognized Scheme.");
    case 12007: return tr("Name not resolved.");
    case 12009: return tr("Invalid option.");
    case 12011: return tr("Option not settable.");
    case 12012: return tr("Shutdown.");
    case 12015: return tr("Login failure.");
    case 12017: return tr("Operation cancelled.");
    case 12018: return tr("Incorrect handle type.");
    case 12019: return tr("Incorrect handle state.");
    case 12029: return tr("Can not connect.");
    case 12030: return tr("Connection error.");
    case 12032: return tr("Resend request.");
    case 12037: return tr("Secure Cert Date Invalid.");
    case 12038: return tr("Secure Cert CN Invalid.");
    case 12044: return tr("Client auth cert needed.");
    case 12045: return tr("Secure Invalid CA.");
    case 12057: return tr("Secure Cert Rev Failed.");
    case 12100: return tr("Can not call before open.");
    case 12101: return tr("Can not call before send.");
    case 12102: return tr("Can not call after send.");
    case 12103: return tr("Can not call after open.");
    case 12150: return tr("Header not found.");
    case 12152: return tr("Invalid Server Response.");
    case 12154: return tr("Invalid query request.");
    case 12155: return tr("Header already exists.");
    case 12156: return tr("Redirect failed.");
    case 12157: return tr("Secure Channel Error.");
    case 12166: return tr("Bad auto proxy script.");
    case 12167: return tr("Unable to download Script.");
    case 12169: return tr("Secure Invalid Cert.");
    case 12170: return tr("Secure Cert Revoked.");
    case 12172: return tr("Not initialized.");
    case 12175: return tr("Secure Failure.");
    case 12178: return tr("Auto proxy service error.");
    case 12179: return tr("Secure Cert Wrong Usage.");
    case 12180: return tr("Auto Detection Failed.");
    case 12181: return tr("Header Count Exceeded.");
    case 12182: return tr("Header Size Overflow.");
    case 12183: return tr("Chunked Encoding Header Size Overflow.");
    case 12184: return tr("Response Drain Overflow.");
    default: return tr("Unspecified error.");
    }
}

// Never returns, and callers depend on that: they carry on afterwards as if the failed step had
// succeeded. Three codes have their own exception class, so a caller can catch an unresolved name,
// a time-out or a refused connection separately.
void TWinHTTPRequest::RaiseLastWinHTTPError(int Code, const QString &detail)
{
    const QString message = GetWinHTTPErrorMessage(Code);
    switch (Code) {
    case 12007: throw EHTTPNameNotResolvedException(Code, message, detail);
    case 12002: throw EHTTPTimeoutException(Code, message, detail);
    case 12029: throw EHTTPCannotConnectException(Code, message, detail);
    default: throw EHTTPException(Code, message, detail);
    }
}

// On return m_transfer exists and has a multi handle; otherwise an exception has been thrown.
void TWinHTTPRequest::openSession()
{
    const CurlApi *curl = LoadedCurl();
    // Not through RaiseLastWinHTTPError: its text for the code would not say
    // which library is missing.
    if (!curl)
        throw EHTTPException(12172, CurlUnavailableMessage());
    m_transfer = std::make_unique<Transfer>();
    m_transfer->curl = curl;
    m_transfer->multi = curl->multi_init();
    if (!m_transfer->multi) {
        // A Transfer without a multi handle must not remain, because OpenRequest takes any
        // existing one for a working session.
        m_transfer.reset();
        RaiseLastWinHTTPError(12001);
    }
}

// Unlike CloseRequest, this drops the kept connections too; the next OpenRequest starts a new
// session.
void TWinHTTPRequest::closeAll()
{
    m_transfer.reset();
}

// Returns when the final headers have arrived and leaves the body to be read. Empty Params send a
// GET, anything else a POST. An HTTP status such as 404 is not a failure here: it goes into
// fStatusCode, while a transfer that fails raises an exception.
void TWinHTTPRequest::OpenRequest(const QString &URL, const QString &Params, const QString &ContentType,
                                  const QString &Authorization, const QString &Headers)
{
    CloseRequest();
    // Cleared before anything can throw, so after a failed request the readers do not act on the
    // previous answer's status.
    fStatusCode = 0;
    if (!m_transfer)
        openSession();
    Transfer &t = *m_transfer;

    const QString objectPath = URL.startsWith(u'/') ? URL : u'/' + URL;
    const bool defaultPort = m_port == (m_secure ? 443 : 80);
    // The brackets and colon of an IPv6 host are kept, and the port is written only when it is not
    // the scheme's own. In the path "%" is kept as well, so an encoded "%20" is not encoded twice,
    // while a plain space becomes "%20".
    const QByteArray target = QByteArray(m_secure ? "https://" : "http://") + QUrl::toPercentEncoding(siteid, "[]:")
        + (defaultPort ? QByteArray() : ':' + QByteArray::number(m_port))
        + QUrl::toPercentEncoding(objectPath, "/?&=;:@!$'()*+,-._~%");

    const QString proxy = ProxyServer();
    const int timeout = RequestTimeout();

    const CurlApi &curl = *t.curl;
    t.easy = curl.easy_init();
    if (!t.easy) {
        closeAll();
        RaiseLastWinHTTPError(12001);
    }
    CURL *easy = t.easy;
    // libcurl copies string options such as this one, so the local texts may go away; the POST
    // body and the header list are the exceptions and are kept in Transfer.
    curl.easy_setopt(easy, CURLOPT_URL, target.constData());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Like the platform client: redirects are followed, but never from TLS to plain text.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect ends the transfer and is reported as 12156, "Redirect failed.".
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, m_secure ? "https" : "http,https");
    curl.easy_setopt(easy, CURLOPT_USERAGENT, userAgent);
    // Keeps libcurl from using signals for its time-outs, which would not go well with several
    // threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer.data());
    // An empty proxy also keeps libcurl from taking one from the environment on its own.
    const QByteArray proxyText = proxy.toUtf8();
    curl.easy_setopt(easy, CURLOPT_PROXY, proxyText.constData());
    // Without this, the proxy's own "200" reply to CONNECT would reach onHeader and pass for the
    // final answer.
    curl.easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(timeout > 0 ? timeout : defaultConnectTimeoutMs));
    // Together with the next option this limits silence, not total time: the transfer fails after
    // that many seconds below one byte per second, so a long but steady download is not cut off.
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Milliseconds are rounded up to whole seconds: 2500 gives (2500 + 999) / 1000 = 3. Rounding
    // down would turn 500 into 0, which switches the check off.
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(timeout > 0 ? (timeout + 999) / 1000 : defaultStallSeconds));
    // Content decoding is ours: libcurl would refuse the server's own encoding.
    curl.easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t);

    if (!Params.isEmpty()) {
        // The server reads the body as a NUL-terminated text.
        t.body = Params.toUtf8();
        t.body.append('\0');
        curl.easy_setopt(easy, CURLOPT_POST, 1L);
        // Given explicitly because the body contains the closing NUL: "abc" is sent as 4 bytes.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.constData());
    } else {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    QList<QByteArray> headerLines;
    if (!Authorization.isEmpty())
        headerLines << "Authorization: Basic " + Authorization.toUtf8().toBase64();
    // "Content-Type:" with nothing after it keeps libcurl from adding a form type of its own.
    headerLines << "Content-Type: " + ContentType.toUtf8();
    headerLines << "Accept: */*";
    // Offers just the encodings headerBlockEnded can unpack; libcurl's own decoding is off, so
    // nothing else would unpack another one.
    headerLines << "Accept-Encoding: gzip, deflate";
    // An empty value removes the header, so libcurl does not hold back a larger body to wait for a
    // "100 Continue".
    headerLines << "Expect:";
    // The caller's extra headers come one per line; trimming also removes the CR of a CRLF, and
    // blank lines are skipped.
    for (const QString &line : Headers.split(QLatin1Char('\n'))) {
        const QByteArray header = line.trimmed().toUtf8();
        if (!header.isEmpty())
            headerLines << header;
    }
    for (const QByteArray &line : headerLines)
        t.headerList = curl.slist_append(t.headerList, line.trimmed().constData());
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);

    curl.multi_add_handle(t.multi, easy);
    t.pump([&t] { return t.headersDone; });

    if (t.done && t.result != CURLE_OK) {
        // Code and detail are read first, because closeAll destroys the Transfer that t refers to.
        const int code = errorCodeOf(t.result, t.verifyResult());
        const QString detail = t.errorDetail();
        closeAll();
        RaiseLastWinHTTPError(code, detail);
    }
    fStatusCode = t.status;
}

// The connection is kept for the next request.
void TWinHTTPRequest::CloseRequest()
{
    if (m_transfer)
        m_transfer->closeRequest();
}

qint64 TWinHTTPRequest::ContentLength() const
{
    return m_transfer ? m_transfer->contentLength : -1;
}

// Runs the transfer until `size` bytes are ready or it ends, so fewer bytes come back only at its
// end, and 0 means nothing is left.
qint64 TWinHTTPRequest::readBlock(QByteArray &block, qint64 size, bool &failed)
{
    failed = false;
    block.clear();
    if (!m_transfer || !m_transfer->easy)
        return 0;
    Transfer &t = *m_transfer;
    // Must be at least `size`. If onWrite paused at a smaller amount, the wait below could never
    // be met and pump() would not return.
    t.wanted = qMax(size, downloadBlockSize);
    t.pump([&t, size] { return t.available() >= size; });
    const qsizetype count = qsizetype(qMin<qint64>(size, t.available()));
    block = t.pending.mid(t.pendingOffset, count);
    t.pendingOffset += count;
    if (t.pendingOffset == t.pending.size()) {
        t.pending.clear();
        t.pendingOffset = 0;
    }
    // Bytes received before a failure are handed out first; the failure is reported by the read
    // that finds none left.
    if (count == 0 && t.done && t.result != CURLE_OK)
        failed = true;
    return count;
}

// Gives an empty text for any status but 200. Otherwise the whole body is collected and decoded as
// UTF-8, after unpacking it if the server used its own encoding.
QString TWinHTTPRequest::GetResponseText()
{
    if (fStatusCode != 200 || !m_transfer)
        return {};
    Transfer &t = *m_transfer;

    // A failed read must not pass for the end of the answer: what was read
    // so far would be taken for the whole of it.
    const auto raiseReadError = [this]() {
        Transfer &failedTransfer = *m_transfer;
        const int code = errorCodeOf(failedTransfer.result, failedTransfer.verifyResult());
        DebugLog().Add(QStringLiteral("TWinHTTPRequest ReadData Error: ") + GetWinHTTPErrorMessage(code));
        RaiseLastWinHTTPError(code, failedTransfer.errorDetail());
    };

    bool serverZip = false;
    // rawHeaders holds just the latest block, so the encoding of a redirect on the way here does
    // not count.
    for (const QByteArray &line : t.rawHeaders.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("Content-Encoding", Qt::CaseInsensitive) == 0
            && line.mid(colon + 1).trimmed().compare("velorappserver-zip", Qt::CaseInsensitive) == 0)
            serverZip = true;
    }

    QByteArray block;
    bool failed = false;
    if (serverZip) {
        QByteArray compressed;
        for (bool first = true;; first = false) {
            if (!first)
                DebugLog().Add(QStringLiteral("TWinHTTPRequest.GetResponseText Reading Additional Compressed Data, "
                                              "BytesSoFar=%1")
                                   .arg(compressed.size()));
            const qint64 count = readBlock(block, compressedChunkSize, failed);
            if (failed)
                raiseReadError();
            compressed += block;
            if (count < compressedChunkSize)
                break;
        }

        z_stream zs{};
        // inflateInit expects a zlib header, so this encoding is a plain zlib stream.
        if (inflateInit(&zs) != Z_OK)
            RaiseLastWinHTTPError(12004);
        // zlib reads straight from this buffer, so compressed must not change until the loop is
        // done.
        zs.next_in = reinterpret_cast<Bytef *>(compressed.data());
        zs.avail_in = uInt(compressed.size());
        QByteArray plain;
        std::array<char, 65536> out;
        int rc = Z_OK;
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef *>(out.data());
            zs.avail_out = uInt(out.size());
            rc = inflate(&zs, Z_NO_FLUSH);
            plain.append(out.data(), qsizetype(out.size() - zs.avail_out));
            if (rc == Z_BUF_ERROR && zs.avail_out != 0)
                break; // input ended before the stream did
        }
        // Freed before the check below, which may throw. Input that stops early leaves rc at
        // something other than Z_STREAM_END and is refused, so no partial text is returned.
        inflateEnd(&zs);
        if (rc != Z_STREAM_END)
            RaiseLastWinHTTPError(12152, QStringLiteral("the compressed answer is damaged"));
        // The text ends at its first NUL; without one, all of it counts.
        const qsizetype nul = plain.indexOf('\0');
        return QString::fromUtf8(nul < 0 ? plain : plain.left(nul));
    }

    // The bytes are decoded once they are all in, so that a sequence the text ends in the middle of still
    // counts as a character the answer could not give.
    QByteArray bytes;
    for (bool first = true;; first = false) {
        if (!first)
            DebugLog().Add(
                QStringLiteral("TWinHTTPRequest.GetResponseText Reading Additional Data, BytesSoFar=%1").arg(bytes.size()));
        const qint64 count = readBlock(block, textChunkSize, failed);
        if (failed)
            raiseReadError();
        // The text ends at its first NUL, in whichever block it comes.
        const qsizetype nul = block.indexOf('\0');
        bytes += nul < 0 ? block : block.left(nul);
        if (nul >= 0 || count < textChunkSize)
            break;
    }
    return QString::fromUtf8(bytes);
}

// Returns false, without touching the file, when there is no 200 answer to save, and true once the
// whole body is written. Every other outcome is an exception.
bool TWinHTTPRequest::DownloadFile(const QString &Filename, const TProgressProc &ProgressProc)
{
    if (fStatusCode != 200 || !m_transfer)
        return false;

    QFile file(Filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(tr("Cannot create file \"%1\". %2").arg(Filename, file.errorString()));

    bool cancel = false;
    // A first call before any data, which lets the caller cancel before the first block is read.
    if (ProgressProc)
        ProgressProc(Filename, 0, 0, cancel);
    qint64 written = 0;
    QByteArray block;
    while (!cancel) {
        bool failed = false;
        const qint64 count = readBlock(block, downloadBlockSize, failed);
        if (failed) {
            DebugLog().Add(QStringLiteral("TWinHTTPRequest ReadData Error: ")
                           + GetWinHTTPErrorMessage(errorCodeOf(m_transfer->result, m_transfer->verifyResult())));
            // A failed read leaves by the same way as a cancelled one; its cause goes to the log
            // alone.
            cancel = true;
            break;
        }
        if (count == 0)
            break;
        if (file.write(block) != count)
            throw Exception(tr("Cannot write file \"%1\". %2").arg(Filename, file.errorString()));
        written += count;
        // The total is -1 when no length was announced. For an answer unpacked on arrival, written
        // counts unpacked bytes and can exceed the total.
        if (ProgressProc)
            ProgressProc(Filename, ContentLength(), written, cancel);
    }
    // Closed before the check, so the file is no longer open when the exception is raised; what
    // has been written stays on disk.
    file.close();
    if (cancel)
        throw Exception(tr("Download Cancelled"));
    return true;
}
