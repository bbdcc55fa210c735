#pragma once

#include "platform/exception.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

/// A failed HTTP request; message() is the program's text for the failure.
class EHTTPException : public Exception
{
public:
    EHTTPException(int code, QString message, QString detail = {});
    /// The error code (12000 to 12184) the failure is reported as.
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

class EHTTPNameNotResolvedException : public EHTTPException
{
public:
    using EHTTPException::EHTTPException;
};

class EHTTPTimeoutException : public EHTTPException
{
public:
    using EHTTPException::EHTTPException;
};

/// The host refused or could not be reached; counts as a lost connection.
class EHTTPCannotConnectException : public EHTTPException
{
public:
    using EHTTPException::EHTTPException;
};

/// Download progress: BytesTotal is the announced length (-1 when unknown);
/// setting Cancel stops the download.
using TProgressProc = std::function<void(const QString &AppName, qint64 BytesTotal, qint64 BytesSoFar, bool &Cancel)>;

/**
 * One base URL (host, port and path) and one request at a time over it,
 * through libcurl. The connection to the host opens with the first request
 * and is kept for later ones; a request stays open from OpenRequest, which
 * waits for the response headers, until CloseRequest, so its body can be
 * read as text or streamed to a file.
 *
 * Requests use TLS exactly when the base URL's scheme is https, on any port;
 * the server's certificate is checked against the system's trust store.
 * Answers compressed with gzip or deflate are unpacked as they arrive;
 * answers in the application server's own zlib encoding are unpacked by
 * GetResponseText. The proxy, when one is set, serves every request of the
 * process.
 *
 * Failures raise the EHTTPException family with the texts of
 * GetWinHTTPErrorMessage. One thread uses an object at a time.
 */
class TWinHTTPRequest
{
public:
    explicit TWinHTTPRequest(const QString &URL);
    ~TWinHTTPRequest();
    TWinHTTPRequest(const TWinHTTPRequest &) = delete;
    TWinHTTPRequest &operator=(const TWinHTTPRequest &) = delete;

    /// Takes the proxy from the environment (https_proxy, http_proxy,
    /// all_proxy, lower or upper case) unless a proxy is set already.
    static void SetProxyServer();
    /// The proxy of every request of the process; empty for direct connections.
    static QString ProxyServer();
    static void UseProxyServer(const QString &proxy);
    /// Milliseconds for connecting and for a stalled send or receive; 0 keeps the defaults.
    static int RequestTimeout();
    static void SetRequestTimeout(int milliseconds);

    /**
     * Sends one request for the object `URL` on the host and waits for the
     * response headers. A non-empty `Params` is sent as a POST body (UTF-8,
     * followed by one NUL byte), else the request is a GET. `Authorization`,
     * when set, goes out as a Basic credential; `Headers` holds further
     * header lines. Sets StatusCode(). A failure closes the connection too.
     */
    void OpenRequest(const QString &URL, const QString &Params, const QString &ContentType,
                     const QString &Authorization, const QString &Headers);
    /// Ends the current request; the connection stays open.
    void CloseRequest();

    /// The whole body of the open request; empty when StatusCode() is not 200.
    QString GetResponseText();
    QString ResponseText() { return GetResponseText(); }
    /**
     * Writes the body of the open request to `Filename` (replaced), calling
     * `ProgressProc` before the first block and after each. False, and no
     * file, when StatusCode() is not 200. Cancelling or a failed read raises
     * "Download Cancelled" and leaves the partial file.
     */
    bool DownloadFile(const QString &Filename, const TProgressProc &ProgressProc);

    int StatusCode() const { return fStatusCode; }
    const QString &BaseURL() const { return fBaseURL; }
    const QString &URLPath() const { return fSitePath; }
    const QString &Host() const { return siteid; }
    int Port() const { return m_port; }
    bool Secure() const { return m_secure; }
    /// The "Content-Length" of the answer; -1 when it has none.
    qint64 ContentLength() const;

    /// Splits a URL into host, path (without the leading "/") and port
    /// (443 for https, else 80, unless the URL names one). A port that is not
    /// a number raises ConversionError.
    static void ParseURL(const QString &URL, QString &Host, QString &Path, int &Port);
    /// The program's text for an error code 12000 to 12184; the system's text otherwise.
    static QString GetWinHTTPErrorMessage(int Code);
    /// Raises `Code` as its exception class with its text.
    [[noreturn]] static void RaiseLastWinHTTPError(int Code, const QString &detail = {});

private:
    struct Transfer;

    void openSession();
    void closeAll();
    qint64 readBlock(QByteArray &block, qint64 size, bool &failed);

    std::unique_ptr<Transfer> m_transfer;
    int fStatusCode = 0;
    QString fBaseURL;
    QString siteid;
    QString fSitePath;
    int m_port = 80;
    bool m_secure = false;
};
