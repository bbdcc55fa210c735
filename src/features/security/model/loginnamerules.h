#pragma once

#include <QString>

/**
 * The form of a login name, shared by the login editor and the user-profile
 * server module: names kept for the system, then the allowed characters.
 */
namespace LoginNameRules {

/// Whether `name`, trimmed and upper-cased, is one of the names kept for the system.
bool IsReserved(const QString &name);
/// Whether `name` starts with a letter and holds only letters A-Z, digits, "_" and inner blanks.
bool IsWellFormed(const QString &name);
/// The refusal of `name` by the two rules above, in that order; empty when it passes.
QString Refusal(const QString &name);

extern const char InvalidText[];
extern const char ReservedSuffix[];
extern const char ExistsText[];

} // namespace LoginNameRules
