#pragma once

#include <QString>

class FbAttachment;

/**
 * The agency database the program opens when no other is named: an embedded
 * database in the user's data folder ($XDG_DATA_HOME/kestrovane/kestrovane.fdb),
 * made with the demo agency on first use.
 */
QString DefaultDatabasePath();

/// Creates the database at `path` when it does not exist yet, else checks it; returns its version.
/// Raises what DatabaseCreator raises.
QString EnsureDefaultDatabase(const QString &path = DefaultDatabasePath());

/**
 * As EnsureDefaultDatabase(path), and leaves `attachment` attached to the
 * database. The program keeps it through the first login: the embedded engine
 * then opens the database file once instead of closing it after the check and
 * opening it again for the login.
 */
QString EnsureDefaultDatabase(const QString &path, FbAttachment &attachment);
