#pragma once

#include "features/merge/client/ksemailsmtp.h"

#include <QString>

#include <functional>
#include <memory>

class TDMAppServerClient;

/// Makes e-mails that go to the test mail server on 127.0.0.1 at `port` with its "desk" account.
inline std::function<std::unique_ptr<TKSCustomEmail>()> LoopbackSmtpMail(TDMAppServerClient *connection, quint16 port)
{
    return [connection, port]() -> std::unique_ptr<TKSCustomEmail> {
        auto mail = std::make_unique<TKSSMTPEmail>(connection);
        mail->SetHost(QStringLiteral("127.0.0.1"));
        mail->SetSecureConnectionType(0);
        mail->SetPort(port);
        mail->SetAuthType(0);
        mail->SetUserName(QStringLiteral("desk"));
        mail->SetPassword(QStringLiteral("Sm7p#pass"));
        mail->SetResponseTimeoutSeconds(10);
        mail->SetFromAddress(QStringLiteral("desk@agency.example"));
        return mail;
    };
}
