/*
 * Builds the password recovery mail and sends it through the SMTP account set up for this machine.
 * Send fills a fresh TSMTPEmail per call: account settings first, then sender, recipient, subject
 * and body, and the mail goes out last. The settings are read from HKEY_LOCAL_MACHINE again on
 * each call, so a changed value counts from the next mail on. A setting that cannot be read falls
 * back to a default instead of stopping the mail.
 */
#include "server/recoverymail.h"

#include "data/formattabargs.h"
#include "data/rijndaelcipher.h"
#include "data/smtpemail.h"
#include "platform/keyring.h"
#include "platform/registry.h"

#include <optional>

namespace {

// The per-machine application-server key and its mail settings.
const char AppServerKey[] = "\\Software\\velor\\appserver";
const char SmtpSubKey[] = "\\Software\\velor\\appserver\\SMTP";
// Where the SMTP account password is kept in the credential store.
const char SmtpPasswordSecret[] = "appserver/SMTP/Password";
// The text the key of the older enciphered SMTP password is built from, unless the setting names another.
const char DefaultSmtpKeyText[] = "KestrovaneSMTP";
const char DefaultSupportSender[] = "support@kestrovane.example";

// Turns an Exception of the registry read into an empty optional, so callers choose their fallback
// with value_or. A value that is present but empty still comes back as an empty string, which
// callers must test for themselves.
std::optional<QString> machineString(const char *key, const QString &name)
{
    try {
        return Registry::readString(HKEY_LOCAL_MACHINE, QString::fromLatin1(key), name);
    } catch (const Exception &) {
        return std::nullopt;
    }
}

std::optional<quint32> machineDWord(const char *key, const QString &name)
{
    try {
        return Registry::readDWord(HKEY_LOCAL_MACHINE, QString::fromLatin1(key), name);
    } catch (const Exception &) {
        return std::nullopt; // unreadable counts as not set
    }
}

// The SMTP account password: the credential store first, else the older enciphered value.
QString smtpAccountPassword()
{
    // A secret that is found ends the search, even when it is empty; the registry is read only
    // when the store has none.
    if (const std::optional<QString> secret = Keyring::backend().readSecret(QString::fromLatin1(SmtpPasswordSecret)))
        return *secret;
    const std::optional<QString> older = machineString(SmtpSubKey, QStringLiteral("PasswordEncrypt"));
    if (!older || older->isEmpty())
        return {};
    const QString keyText =
        machineString(SmtpSubKey, QStringLiteral("PasswordEncryptKeyText")).value_or(QString::fromLatin1(DefaultSmtpKeyText));
    return DecryptHexWithHexKey(*older, TextToHexKey(keyText));
}

QString sender()
{
    // An empty Sender counts as unset and moves on to SupportSender of the parent key.
    const QString configured = machineString(SmtpSubKey, QStringLiteral("Sender")).value_or(QString());
    if (!configured.isEmpty())
        return configured;
    return machineString(AppServerKey, QStringLiteral("SupportSender")).value_or(QString::fromLatin1(DefaultSupportSender));
}

void configureAccount(TSMTPEmail &mail)
{
    mail.SetHost(machineString(SmtpSubKey, QStringLiteral("Host")).value_or(QString()));
    // A missing or zero port leaves the one TSMTPEmail starts with.
    if (const std::optional<quint32> port = machineDWord(SmtpSubKey, QStringLiteral("Port")); port && *port != 0)
        mail.SetPort(int(*port));
    mail.SetUsername(machineString(SmtpSubKey, QStringLiteral("UserName")).value_or(QString()));
    mail.SetPassword(smtpAccountPassword());
    mail.SetUseTLS(int(machineDWord(SmtpSubKey, QStringLiteral("UseTLS")).value_or(0)));
    mail.SetAuthType(int(machineDWord(SmtpSubKey, QStringLiteral("AuthType")).value_or(0)));
}

} // namespace

void RecoveryMail::Send(const QString &emailAddress, const QString &appUsername, const QString &password)
{
    TSMTPEmail mail;
    configureAccount(mail);
    mail.SetSender(sender());
    mail.ToRecipients() << emailAddress;
    mail.SetSubject(QStringLiteral("Password Reset"));
    const QString product = QStringLiteral("Kestrovane");
    // The values travel as one tab-separated string in the order of their placeholders: %1
    // product, %2 login name, %3 password. %1 stands three times in the text but is passed once.
    mail.SetBody(FormatTabArgs(
        QStringLiteral("This is the %1 login information you requested: \r\n\r\nLogin Name: %2\r\nNew Password: "
                       "%3\r\n\r\nPlease note: the above password is temporary due to the current password management "
                       "security configuration. You will be prompted to create a new password upon logging into "
                       "%1.\r\n\r\nIf you have any further questions or issues with your login please contact your %1 "
                       "administrator."),
        product + u'\t' + appUsername + u'\t' + password));
    mail.Send();
}
