/*
 * Chooses the transport a user sends with, creates the e-mail object for it and brings that
 * object's SMTP account up to date. The login's and the workstation's values are merged into one
 * plain struct, which is then either compared with an object or written into it, so both work from
 * the same values. Preparing an object writes them, while asking whether it must be replaced only
 * compares. Nothing is remembered between calls; the results follow from the arguments and from
 * whether Outlook is running.
 */
#include "features/merge/client/ksusersecuritytoemailfactory.h"

#include "features/merge/client/ksemailmapi.h"
#include "features/merge/client/ksemailoutlook.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/security/client/tloginsecurity.h"
#include "util/ksenvironment.h"

namespace {

/// The SMTP account a user sends with.
struct SMTPSettings
{
    QString host;
    int port = 0;
    bool authenticate = false;
    int secure = 0;
    QString userName;
    QString password;
    bool passwordKept = false;
    QString sender;
};

// Empty text, text that is no number, a negative or an int overflow gives none, so the caller
// keeps its earlier value: " 587 " gives 587, "-1" and "25a" give none. Zero counts as a number.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? std::optional(value) : std::nullopt;
}

bool isSecureType(int type)
{
    return type >= 0 && type <= 3;
}

SMTPSettings effectiveSettings(const TKSEnvironment &environment, const TLoginSecurity &login)
{
    SMTPSettings settings;
    // Trimmed as the setters of the e-mail object trim; otherwise a stray blank would make every
    // comparison report a difference.
    settings.host = login.SMTPHostAddr().trimmed();
    const int secure = login.SMTPSecConnection();
    settings.port = wholeNumber(login.SMTPPort()).value_or(secure >= 1 && secure <= 3 ? 465 : 25);
    settings.authenticate = login.SMTPLoginType() == u"D" || login.SMTPLoginType() == u"S";
    settings.userName = login.SMTPLoginName().trimmed();
    settings.password = login.SMTPLoginPassword().trimmed();
    settings.secure = isSecureType(secure) ? secure : 0;
    settings.sender = login.AgentEmail();
    // Each workstation value replaces the login's on its own, so an empty or unreadable one leaves
    // the login's standing: with only a host filled in, the login's port, user name and password
    // still apply. The sender is not overridden.
    if (environment.DefEmailType == u"S") {
        if (!environment.SMTPHostAddr.trimmed().isEmpty())
            settings.host = environment.SMTPHostAddr.trimmed();
        if (const std::optional<int> port = wholeNumber(environment.SMTPPort))
            settings.port = *port;
        // Three outcomes: "D" or "S" turns authentication on, "N" turns it off, and any other code
        // keeps the login's choice.
        if (environment.SMTPLoginType == u"D" || environment.SMTPLoginType == u"S")
            settings.authenticate = true;
        else if (environment.SMTPLoginType == u"N")
            settings.authenticate = false;
        // Zero is a valid choice too, so a workstation can switch off the login's secure
        // connection; a value such as -1 leaves it as it is.
        if (isSecureType(environment.SMTPSecConnection))
            settings.secure = environment.SMTPSecConnection;
        if (!environment.SMTPLoginName.trimmed().isEmpty())
            settings.userName = environment.SMTPLoginName.trimmed();
        if (!environment.SMTPLoginPassword.trimmed().isEmpty())
            settings.password = environment.SMTPLoginPassword.trimmed();
    }
    // The server deciphers the login's stored password for the login's own server and account only.
    const bool loginAccount = settings.host == login.SMTPHostAddr().trimmed()
        && settings.userName == login.SMTPLoginName().trimmed();
    // A workstation that changes just the port or security still uses the login's account here;
    // another host or user name needs a password of its own.
    settings.passwordKept = !settings.password.isEmpty() || (loginAccount && login.SMTPLoginPasswordSet());
    return settings;
}

// The sender and the kept-password flag are not compared, so a change in those alone reports no
// difference; apply writes them regardless.
bool differs(const TKSSMTPEmail &email, const SMTPSettings &settings)
{
    return email.Host() != settings.host || email.Port() != settings.port
        || (email.AuthType() != 0) != settings.authenticate || email.SecureConnectionType() != settings.secure
        || email.UserName() != settings.userName
        || email.PasswordPrint() != TKSSMTPEmail::PasswordFingerprint(settings.password);
}

void apply(TKSSMTPEmail &email, const SMTPSettings &settings)
{
    email.SetHost(settings.host);
    email.SetPort(settings.port);
    // The settings combo's index: "Default" 0, "None" 1.
    email.SetAuthType(settings.authenticate ? 0 : 1);
    // Must follow SetPort, because it adjusts the port already stored: 25 with security 2 becomes
    // 465.
    email.SetSecureConnectionType(settings.secure);
    email.SetUserName(settings.userName);
    email.SetPassword(settings.password);
    email.SetPasswordKept(settings.passwordKept);
    email.SetFromAddress(settings.sender);
}

} // namespace

TKSEmailClass GetEmailClass(const TKSEnvironment &Environment, const TLoginSecurity &Login, bool FallBackToMAPI)
{
    TKSEmailClass chosen = TKSEmailClass::Outlook;
    if (Environment.DefEmailType == u"S")
        chosen = TKSEmailClass::SMTP;
    else if (Environment.DefEmailType == u"M")
        chosen = TKSEmailClass::Outlook;
    else if (Environment.DefEmailType == u"MAPI")
        chosen = TKSEmailClass::MAPI;
    else if (Login.DefEmailClient() == u"S")
        chosen = TKSEmailClass::SMTP;
    else if (Login.DefEmailClient() == u"MAPI")
        chosen = TKSEmailClass::MAPI;
    // Runs after the choice, so it also overrules a workstation's explicit "M". Outlook is looked
    // for only when it was chosen and the fall-back is wanted.
    if (chosen == TKSEmailClass::Outlook && FallBackToMAPI && !IsOutlookRunning())
        chosen = TKSEmailClass::MAPI;
    return chosen;
}

std::unique_ptr<TKSCustomEmail> CreateEmail(TKSEmailClass emailClass, TDMAppServerClient *connection)
{
    std::unique_ptr<TKSCustomEmail> email;
    switch (emailClass) {
    case TKSEmailClass::SMTP:
        email = std::make_unique<TKSSMTPEmail>(connection);
        break;
    case TKSEmailClass::MAPI:
        email = std::make_unique<TKSMAPIEmail>();
        break;
    case TKSEmailClass::Outlook:
        email = std::make_unique<TKSOutlookEmail>();
        break;
    }
    // Needs an object, so a new transport must get its own case above.
    email->Reset();
    return email;
}

// The casts accept subclasses as well: a transport derived from one of these classes counts as
// that class.
std::optional<TKSEmailClass> EmailClassOf(const TKSCustomEmail &email)
{
    if (dynamic_cast<const TKSSMTPEmail *>(&email))
        return TKSEmailClass::SMTP;
    if (dynamic_cast<const TKSMAPIEmail *>(&email))
        return TKSEmailClass::MAPI;
    if (dynamic_cast<const TKSOutlookEmail *>(&email))
        return TKSEmailClass::Outlook;
    return std::nullopt;
}

bool ApplySMTPSettings(TKSSMTPEmail &Email, const TKSEnvironment &Environment, const TLoginSecurity &Login,
                       bool Apply)
{
    const SMTPSettings settings = effectiveSettings(Environment, Login);
    // Compared before anything is written, so the answer tells how the object stood on entry even
    // when the settings are applied.
    const bool changed = differs(Email, settings);
    if (Apply)
        apply(Email, settings);
    return changed;
}

void PrepareEmail(TKSCustomEmail &Email, const TKSEnvironment &Environment, const TLoginSecurity &Login)
{
    // The reset comes first, so the account and sender written next are in place when the message
    // is started.
    Email.Reset();
    if (auto *smtp = dynamic_cast<TKSSMTPEmail *>(&Email))
        ApplySMTPSettings(*smtp, Environment, Login, true);
}

bool EmailNeedsRecreate(TKSCustomEmail &Email, const TKSEnvironment &Environment, const TLoginSecurity &Login)
{
    // A transport of no known class gives none, which equals no class and so asks for a new
    // object. With the fall-back on, an Outlook object is also given up once Outlook has been
    // closed.
    if (EmailClassOf(Email) != GetEmailClass(Environment, Login, true))
        return true;
    if (auto *smtp = dynamic_cast<TKSSMTPEmail *>(&Email))
        return ApplySMTPSettings(*smtp, Environment, Login, false);
    return false;
}
