#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

/// The kind of an e-mail's body.
enum class TKSContentType : quint8 { PlainText, HTML, Calendar, RichText };

/** Lines of an e-mail list (addresses, a body, attachment paths) that report every change to their message. */
class TKSEmailLines
{
public:
    explicit TKSEmailLines(std::function<void()> changed);

    const QStringList &Lines() const { return m_lines; }
    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    /// The lines joined by CR LF.
    QString Text() const;

    void Add(const QString &line);
    /// Replaces the lines by those of `text` (split at line breaks).
    void SetText(const QString &text);
    void SetLine(int index, const QString &line);
    void Delete(int index);
    void Clear();

private:
    QStringList m_lines;
    std::function<void()> m_changed;
};

/** One inline image of an HTML body. */
class THMTLImage
{
public:
    /// The reference the HTML uses: a content id ("CID:..." or "<...>") or a file name.
    QString Source() const { return m_source; }
    void SetSource(const QString &source) { m_source = source; }
    QString Filename() const { return m_filename; }
    void SetFilename(const QString &filename) { m_filename = filename; }
    QString StoredPathName() const { return m_storedPathName; }
    /// Also sets Filename to the file-name part of the path.
    void SetStoredPathName(const QString &path);
    bool IsContentID() const { return m_isContentID; }
    void SetIsContentID(bool isContentID) { m_isContentID = isContentID; }
    /// Shown inside the HTML rather than listed as an attachment.
    bool IsEmbeddedHTMLImage() const { return m_isEmbeddedHTMLImage; }
    void SetIsEmbeddedHTMLImage(bool embedded) { m_isEmbeddedHTMLImage = embedded; }

private:
    QString m_source;
    QString m_filename;
    QString m_storedPathName;
    bool m_isContentID = false;
    bool m_isEmbeddedHTMLImage = false;
};

/** The owned inline images of a message, in order. */
class THMTLImageList
{
public:
    /// Takes `item` over and answers its index.
    int Add(std::unique_ptr<THMTLImage> item);
    THMTLImage &Items(int index) const { return *m_items.at(size_t(index)); }
    void SetItem(int index, std::unique_ptr<THMTLImage> item) { m_items.at(size_t(index)) = std::move(item); }
    int Count() const { return int(m_items.size()); }

private:
    std::vector<std::unique_ptr<THMTLImage>> m_items;
};

/**
 * The one e-mail message and sender: callers Reset, fill addresses, subject,
 * body and attachments, and Send; the object is reused for the next message
 * and keeps its connection between them. Every list is made on first use and
 * marks the message modified on any change. It never shows a dialog: every
 * failure is an exception with a message text.
 */
class TKSCustomEmail
{
public:
    TKSCustomEmail();
    virtual ~TKSCustomEmail();
    TKSCustomEmail(const TKSCustomEmail &) = delete;
    TKSCustomEmail &operator=(const TKSCustomEmail &) = delete;

    bool DataModified() const { return m_dataModified; }

    TKSEmailLines &ToAddresses() { return lines(m_toAddresses); }
    TKSEmailLines &CCAddress() { return lines(m_ccAddress); }
    TKSEmailLines &BCCAddress() { return lines(m_bccAddress); }
    TKSEmailLines &Body() { return lines(m_body); }
    /// Raises "Calendar Body not supported." the first time when CalendarBodyEnabled is false.
    TKSEmailLines &CalendarBody();
    /// Raises "HTML not supported." the first time when HTMLEnabled is false.
    TKSEmailLines &HTMLBody();
    /// Full path names of the files to attach.
    TKSEmailLines &Attachments() { return lines(m_attachments); }
    THMTLImageList &HMTLImageList();

    int Priority() const { return GetPriority(); }
    void SetPriority(int priority) { DoSetPriority(priority); }
    TKSContentType KSContentType() const { return m_contentType; }
    /// Raises "HTML not supported." for HTML when HTMLEnabled is false.
    void SetKSContentType(TKSContentType type);
    QString Subject() const { return m_subject; }
    /// Stores the text trimmed; marks the message modified only when that differs.
    void SetSubject(const QString &subject);
    QString FromAddress() const { return m_fromAddress; }
    void SetFromAddress(const QString &address);
    int RetryCount() const { return m_retryCount; }
    /// Below 0 is stored as 0.
    void SetRetryCount(int count);
    QString LogFile() const { return m_logFile; }
    void SetLogFile(const QString &logFile) { m_logFile = logFile.trimmed(); }
    bool EnableLogging() const { return m_enableLogging; }
    /// Raises "LogFile must be set prior to Enabling Log" when turned on without a log file.
    void SetEnableLogging(bool enable) { DoSetEnableLogging(enable); }

    bool HTMLEnabled() const { return SupportsHTML(); }
    bool CalendarBodyEnabled() const { return SupportsCalendarBody(); }
    bool CIDRequiredForImageLinks() const { return GetCIDRequiredForImageLinks(); }
    bool AttachDirLockedOnSend() const { return GetAttachDirLockedOnSend(); }
    QString Title() const { return GetTitle(); }
    bool Connected() const { return GetConnected(); }
    void SetConnected(bool connected) { DoSetConnected(connected); }

    void Connect() { DoConnect(); }
    void Disconnect() { DoDisconnect(); }
    void Reset() { DoReset(); }
    /**
     * Connects when not connected, builds the message once and transmits it
     * up to RetryCount times while CanRetry answers true for the failure; when
     * every attempt failed so, raises the last failure. RetryCount 0 transmits
     * nothing. The connection stays open.
     */
    void Send();
    /// The transport's self-test: `Output` gets its result lines; true when sending can work.
    virtual bool IsConnectionValid(QStringList &Output) = 0;
    bool ExceptionCanBeIgnored(const std::exception &error) const;
    /// The class name of `error` as ExceptionNameCanBeIgnored takes it ("SmtpReplyError").
    static QString ExceptionClassName(const std::exception &error);
    /// Whether a failure of the exception class `className` concerns only the current message.
    virtual bool ExceptionNameCanBeIgnored(const QString &className) const;

protected:
    void MarkModified() { m_dataModified = true; }
    /// Ends the object as Destroy does; each transport's destructor calls it while it is still whole.
    void Shutdown();

    virtual bool GetCIDRequiredForImageLinks() const { return true; }
    virtual bool GetAttachDirLockedOnSend() const { return false; }
    virtual void BuildMessage() = 0;
    virtual void TransmitMessage() = 0;
    virtual void DoConnect() = 0;
    virtual void DoDisconnect() = 0;
    virtual QString GetTitle() const = 0;
    virtual bool SupportsHTML() const { return false; }
    virtual bool SupportsCalendarBody() const { return false; }
    virtual void DoReset();
    virtual bool GetConnected() const = 0;
    virtual void DoSetConnected(bool connected) = 0;
    virtual bool CanRetry(const std::exception &error) const;
    virtual int GetPriority() const { return m_priority; }
    virtual void DoSetPriority(int priority);
    virtual void DoSetEnableLogging(bool enable);

private:
    TKSEmailLines &lines(std::unique_ptr<TKSEmailLines> &list);

    bool m_dataModified = false;
    std::unique_ptr<TKSEmailLines> m_toAddresses;
    std::unique_ptr<TKSEmailLines> m_ccAddress;
    std::unique_ptr<TKSEmailLines> m_bccAddress;
    std::unique_ptr<TKSEmailLines> m_body;
    std::unique_ptr<TKSEmailLines> m_calendarBody;
    std::unique_ptr<TKSEmailLines> m_htmlBody;
    std::unique_ptr<TKSEmailLines> m_attachments;
    int m_priority = 0;
    TKSContentType m_contentType = TKSContentType::PlainText;
    std::unique_ptr<THMTLImageList> m_imageList;
    QString m_subject;
    QString m_fromAddress;
    int m_retryCount = 0;
    QString m_logFile;
    bool m_enableLogging = false;
};

/**
 * The text of an address list (its lines joined by line breaks) as one line:
 * trimmed; CR LF, CR, tab, ";" and "," each become `Separator`; runs of
 * separators collapse into one; one separator at the end goes.
 */
QString NormalizeAddressList(const QString &Text, const QString &Separator);
/// "(PASSED)" or "(FAILED)".
QString PassFailText(bool Passed);
