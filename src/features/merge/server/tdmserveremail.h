#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedatasnap.h"

#include <QString>

#include <memory>

class SmtpSession;

/**
 * The SMTP transport as the application server runs it: the workstation's
 * e-mail object connects once, sends each message over the same connection
 * and disconnects, and the server tests a mail server for it. The login's
 * stored SMTP password is deciphered here and used here only: a connection
 * to the login's own server and account that names no password of its own
 * gets it. Every answer is a JSON text: {"connected": bool, "error": text,
 * "kind": "reply" | "connect" | "authenticate" | "send" | "", "code": the
 * server's reply code, "transcript": [lines]} (the transcript only when the
 * settings asked for one: never a credential, every login written as "AUTH ****").
 */
class TdmServerEmail : public TdmBaseDataSnap
{
public:
    TdmServerEmail();
    ~TdmServerEmail() override;

    QString ClassName() const override { return QStringLiteral("TdmServerEmail"); }

    /**
     * Opens the connection `Settings` describe (JSON: host, port, security 0
     * none, 1 TLS when offered, 2 STARTTLS, 3 TLS from the first byte;
     * authenticate, userName, password, caFile, transcript,
     * responseTimeout seconds), closing any open one.
     */
    QString Connect(const QString &Settings);
    /// Sends one message (JSON: from, recipients, data: the MIME text), over the open connection when there is one.
    QString Send(const QString &Message);
    QString Disconnect();
    /// Connects, authenticates and disconnects on a connection of its own.
    QString Test(const QString &Settings);

    // No request parameters and no statements of its own.
    QString GetParamAsString(const QString &) override { return {}; }
    qint32 GetParamAsInteger(const QString &) override { return 0; }
    qint64 GetParamAsLargeInt(const QString &) override { return 0; }
    QDateTime GetParamAsDate(const QString &) override { return {}; }
    bool GetParamAsBoolean(const QString &) override { return false; }
    double GetParamAsFloat(const QString &) override { return 0; }
    bool ParamIsNull(const QString &) override { return true; }
    QString ExpandSQLMacros(const QString &sql) override { return sql; }

private:
    struct Failure
    {
        QString kind;
        QString error;
        int code = 0;
        /// A refusal's own text after its code (may be empty).
        QString replyText;
    };

    std::unique_ptr<SmtpSession> sessionFor(const QString &settings, bool &transcript);
    QString storedPassword(const QString &host, const QString &userName);
    static QString answer(const Failure &failure, SmtpSession *session, bool transcript);
    template <typename Step>
    static Failure failureOf(Step &&step);

    ServerQuery &m_account;
    std::unique_ptr<SmtpSession> m_session;
    bool m_transcript = false;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerEmailRemoteClass{{
    .serverModule = "TdmServerEmail",
    .clientModule = "TDMLocalEmail",
    .clientBase = "TDMBaseLocalDatasnap",
    .sharedSet = "TdmBaseDataSnap"}};
