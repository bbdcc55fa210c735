#pragma once

#include <QString>

/**
 * The mail that brings a user the temporary password of a recovery, sent
 * through the SMTP account of this machine's application server settings
 * (the account password from the credential store, else its older
 * enciphered form).
 */
class RecoveryMail
{
public:
    /// Sends the login name and its new password to `emailAddress`; raises when the mail cannot be sent.
    static void Send(const QString &emailAddress, const QString &appUsername, const QString &password);
};
