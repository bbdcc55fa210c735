#pragma once

#include "features/profiles/server/tdmprofiledupecheckserver.h"

#include <memory>

/**
 * The duplicate profile search with its level scope: a level's statement is
 * rebuilt from the level's filter streams by the profile manager's server
 * module on the search's own session, so the login's rights hold as when the
 * level ran.
 */
namespace ProfileDupeScope {

/// The profile manager's statement of `level` (1-3) from `streams` (level 3: one or more filters).
QStringList LevelStatement(TBaseDatabaseDataModule &session, int level, const QList<QByteArray> &streams);

/// A duplicate-check module that rebuilds level scopes through LevelStatement.
std::unique_ptr<TdmProfileDupeCheckServer> MakeProfileDupeCheckServer();

} // namespace ProfileDupeScope
