#pragma once

#include "features/merge/client/ksemail.h"

#include <memory>
#include <optional>

class TDMAppServerClient;
class TKSEnvironment;
class TKSSMTPEmail;
class TLoginSecurity;

/*
 * Which transport a user sends with and with which SMTP account: the login's
 * user settings, overridden by this workstation's settings of the login.
 * Callers make their e-mail object of the class GetEmailClass gives (with the
 * fall-back), PrepareEmail it before each message or batch, and replace a kept
 * object when EmailNeedsRecreate answers true.
 */

/// The transports of the e-mail object.
enum class TKSEmailClass { SMTP, MAPI, Outlook };

/**
 * The workstation's choice ("S" SMTP, "M" Outlook, "MAPI" the desktop mail
 * program), else the login's ("S" SMTP, "MAPI" the desktop mail program,
 * anything else Outlook); with `FallBackToMAPI` an Outlook that is not running
 * gives the desktop mail program. Codes are compared exactly.
 */
TKSEmailClass GetEmailClass(const TKSEnvironment &Environment, const TLoginSecurity &Login, bool FallBackToMAPI);

/// A new, reset e-mail object of `emailClass`; the SMTP one reaches its mail server through `connection`.
std::unique_ptr<TKSCustomEmail> CreateEmail(TKSEmailClass emailClass, TDMAppServerClient *connection);

/// The transport of `email`; none for a transport of no class above.
std::optional<TKSEmailClass> EmailClassOf(const TKSCustomEmail &email);

/**
 * Whether the SMTP settings of `Email` differ from the effective ones: the
 * login's, and only when the workstation chose SMTP ("S") its own non-empty
 * ones over them; passwords are compared by fingerprint. With `Apply` the
 * effective settings are written into `Email` (host, port, authentication,
 * secure connection, account, password, then the login's sender), the port
 * following the secure connection when that changes.
 */
bool ApplySMTPSettings(TKSSMTPEmail &Email, const TKSEnvironment &Environment, const TLoginSecurity &Login,
                       bool Apply);

/// Resets `Email` and, for SMTP, applies the effective settings.
void PrepareEmail(TKSCustomEmail &Email, const TKSEnvironment &Environment, const TLoginSecurity &Login);

/// True when `Email` is not of the class GetEmailClass gives (with the fall-back) or, for SMTP, its settings differ.
bool EmailNeedsRecreate(TKSCustomEmail &Email, const TKSEnvironment &Environment, const TLoginSecurity &Login);
