#pragma once

#include <QString>

struct TidewireUserRec;

/**
 * The sign-on of the group-contract import at the cruise supplier's site:
 * the form body of a login, the check that it goes only to a secure
 * address, and the body as the post log may show it.
 */
namespace GroupContractSignOn {

/// "LoginID", "PassWord", "AccountNo", "AgencyCode" (the login's Misc) and "IsGroupImport=Y", each value form-encoded.
QString BuildPostData(const TidewireUserRec &login);
/// Raises when `url` is not an https address: a login is never sent in the clear.
void CheckPostAddress(const QString &url);
/// The body with the PassWord value replaced by "*****".
QString MaskedPostData(const QString &body);

} // namespace GroupContractSignOn
