#pragma once

#include <QString>

class Param;
class TBaseDatabaseDataModule;

/// Binds `number` enciphered with the session's agency key as a blob; an empty number binds NULL.
void bindEnciphered(Param &param, const QString &number, const TBaseDatabaseDataModule &session);

/**
 * Whether the session's user may see whole card and account numbers: the
 * rights flag for agents, the database owner for the pseudo-application.
 */
bool MayViewFullCardNumbers(TBaseDatabaseDataModule &session);
