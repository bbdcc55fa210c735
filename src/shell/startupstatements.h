#pragma once

/**
 * The statements a start runs once the login's password is checked, kept in
 * the user's cache folder from one start to the next: the next login
 * prepares them while its password hash runs (FbPreparedAhead). A missing or
 * unreadable file only means nothing is prepared ahead.
 */
namespace StartupStatements {

/// Hands the kept texts to the next login and records what this start prepares.
void BeforeLogin();
/// Keeps what the start prepared (after a login that succeeded) and releases what was prepared for nothing.
void AfterStart(bool loggedIn);

} // namespace StartupStatements
