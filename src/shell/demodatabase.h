#pragma once

#include <QString>

#include <functional>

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
 * As EnsureDefaultDatabase(path), and keeps the attachment that checked the
 * database for the first login (FbSpareAttachment): that login's connection
 * takes it over instead of opening the database a second time. It is opened
 * as a session's connection is, the database owner in the sessions' role.
 * `whileOpen`, when given, runs on the attachment as soon as it is attached
 * (see DatabaseCreator::check).
 */
QString OpenDefaultDatabaseForLogin(const QString &path, const std::function<void(FbAttachment &)> &whileOpen = {});
