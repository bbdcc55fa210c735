#pragma once

#include "features/merge/client/ksemail.h"
#include "platform/smtpclient.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class TDMAppServerClient;
class TDMLocalEmail;

/**
 * The SMTP transport of the e-mail object: it builds a real MIME tree (HTML
 * with inline images, attachments, a text/calendar body; a calendar body
 * beside a plain one goes as its text/calendar alternative), retries what may
 * succeed later, writes a protocol log when asked and tests a mail server.
 * The mail server is reached through the application server's e-mail
 * module (TdmServerEmail), one connection from Connect to Disconnect; a
 * connection to the login's own account that names no password gets the
 * login's stored SMTP password there, never here.
 */
class TKSSMTPEmail : public TKSCustomEmail
{
public:
    explicit TKSSMTPEmail(TDMAppServerClient *connection);
    ~TKSSMTPEmail() override;

    /// Asks for a read receipt to the sender.
    bool EnabledReturnReciept() const { return m_returnReceipt; }
    void SetEnabledReturnReciept(bool on) { change(m_returnReceipt, on); }
    bool EnableVerifyMXRecord() const { return m_verifyMX; }
    void SetEnableVerifyMXRecord(bool on) { change(m_verifyMX, on); }
    /// 0 none, 1 the server's offered login mechanism.
    int AuthType() const { return m_authType; }
    /// Takes the settings combo's index: 1 ("None") stores 0, any other value 1.
    void SetAuthType(int index) { change(m_authType, index == 1 ? 0 : 1); }
    /// 0: not set.
    int Port() const { return m_port; }
    void SetPort(int port) { change(m_port, port); }
    QString UserName() const { return m_userName; }
    void SetUserName(const QString &userName) { change(m_userName, userName.trimmed()); }
    /// A password of this workstation's own; empty for the login's stored one.
    QString Password() const { return m_password; }
    void SetPassword(const QString &password) { change(m_password, password.trimmed()); }
    /// A one-way fingerprint of the password, as PasswordFingerprint gives it.
    QByteArray PasswordPrint() const { return PasswordFingerprint(m_password); }
    /// A one-way fingerprint of a (trimmed) password, salted once per process: settings are compared by it.
    static QByteArray PasswordFingerprint(const QString &password);
    /// A password is kept for the account, here or where the transport runs (for the settings frame to say so).
    bool PasswordKept() const { return m_passwordKept || !m_password.isEmpty(); }
    void SetPasswordKept(bool kept) { m_passwordKept = kept; }
    QString Host() const { return m_host; }
    void SetHost(const QString &host) { change(m_host, host.trimmed()); }
    /// 0 none, 1 "TLS, if available", 2 "TLS", 3 "SSL" (TLS from the first byte).
    int SecureConnectionType() const { return m_secureType; }
    /// Out of 0..3, or without the TLS library, stores 0; then adjusts the port.
    void SetSecureConnectionType(int type);
    bool SecureConnectionAvailable() const { return m_secureAvailable; }
    /// With security 0 a port of 0 or 465 becomes 25; with 1 to 3 a port of 0 or 25 becomes 465.
    void AdjustPortToSecurity();

    /// Certificates to trust for the server instead of the system's (where the transport runs).
    QString CAFile() const { return m_caFile; }
    void SetCAFile(const QString &caFile) { m_caFile = caFile; }
    /// How long any one answer of the mail server may take.
    int ResponseTimeoutSeconds() const { return m_responseTimeout; }
    void SetResponseTimeoutSeconds(int seconds) { m_responseTimeout = seconds; }
    /// The public recursive resolver the MX test asks.
    QString MXResolver() const { return m_mxResolver; }
    void SetMXResolver(const QString &address) { m_mxResolver = address; }
    /// The protocol log's path: LogFile, in the user's own temporary folder when it names no folder.
    QString LogPath() const;

    bool IsConnectionValid(QStringList &Output) override;
    /// True only for the mail server's refusal of a command (ReplyErrorClassName).
    bool ExceptionNameCanBeIgnored(const QString &className) const override;
    /// The class name of the mail server's refusal of a command, as ExceptionClassName gives it: "SmtpReplyError".
    static QString ReplyErrorClassName();

protected:
    bool GetCIDRequiredForImageLinks() const override { return true; }
    void BuildMessage() override;
    void TransmitMessage() override;
    void DoConnect() override;
    void DoDisconnect() override;
    QString GetTitle() const override { return QStringLiteral("SMTP"); }
    bool SupportsHTML() const override { return true; }
    bool SupportsCalendarBody() const override { return true; }
    void DoReset() override;
    bool GetConnected() const override { return m_connected; }
    void DoSetConnected(bool connected) override;
    /// Not for a refusal (5xx; a 4xx is tried again), a connection's failure or an unreadable file.
    bool CanRetry(const std::exception &error) const override;
    int GetPriority() const override { return m_smtpPriority; }
    /// 0..4, anything else 2.
    void DoSetPriority(int priority) override;
    void DoSetEnableLogging(bool enable) override;

private:
    template <typename T>
    void change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        MarkModified();
    }
    TDMLocalEmail &module();
    QString settings() const;
    /// Reads an answer of the e-mail module: logs its transcript, raises its failure.
    void take(const QString &answer);
    std::optional<SmtpPart> content();
    void log(const QStringList &lines) const;
    QString connectError(const QString &answer);
    QString mxError();

    TDMAppServerClient *m_connection;
    std::unique_ptr<TDMLocalEmail> m_module;
    bool m_returnReceipt = false;
    bool m_verifyMX = false;
    int m_authType = 0;
    int m_port = 0;
    QString m_userName;
    QString m_password;
    bool m_passwordKept = false;
    QString m_host;
    int m_secureType = 0;
    bool m_secureAvailable = false;
    int m_smtpPriority = 2;
    QString m_caFile;
    int m_responseTimeout = 60;
    QString m_mxResolver = QStringLiteral("9.9.9.9");
    bool m_connected = false;
    SmtpEnvelope m_envelope;
};
