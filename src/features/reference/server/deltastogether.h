#pragma once

#include <QString>

#include <initializer_list>

class DataSet;
class TdmBaseDSUpdateProvider;

/// A delta and the module that applies it.
struct PendingDelta
{
    TdmBaseDSUpdateProvider *module;
    DataSet *delta;
};

/**
 * Applies the deltas in order inside one transaction `action` of `owner`'s
 * session (every module must work on that session): either all are stored
 * or, when one fails, nothing of any, and the failure passes on. A delta
 * that is not open (nothing changed) is left out.
 */
void ApplyDeltasTogether(TdmBaseDSUpdateProvider &owner, const QString &action, std::initializer_list<PendingDelta> deltas);
