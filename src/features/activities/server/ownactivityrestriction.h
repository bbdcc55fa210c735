#pragma once

#include <QString>

class SqlBoundValues;
class TBaseDatabaseDataModule;

/**
 * The limit a login of this program may have on the activities it sees: 1,
 * the activities entered for the login itself; 2, those of the profiles of
 * the agents it may see (and every profile that is no client's). Statements
 * that use the limit-2 condition join the activity's profile as "P".
 */
namespace OwnActivityRestriction {

/// The session's limit (1 or 2) when one applies to it, else 0.
int level(TBaseDatabaseDataModule &session);

/**
 * The condition of the session's limit over activity alias "A" and profile
 * alias "P", its values kept in `values`; empty when no limit applies. Each
 * allowed agent is parsed and bound (ConversionError for an item that is no
 * whole number).
 */
QString condition(TBaseDatabaseDataModule &session, SqlBoundValues &values);

/// The limit-2 condition alone, for an agent list `agentsCommaText`.
QString agentsCondition(const QString &agentsCommaText, SqlBoundValues &values);

} // namespace OwnActivityRestriction
