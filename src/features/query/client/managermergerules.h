#pragma once

#include "features/query/server/tdmmanagerserver.h"
#include "features/query/model/managertypes.h"

#include <QString>

/// The rules the Query Manager window checks before a merge of a manager's results.
namespace ManagerMergeRules {

/// The merges of a manager's rows into other documents.
enum class MergeKind { Label, Email, DocTemp, Pnr };

/// Raises "ActiveManager does not support MergeTo<kind>" for a manager without profile rows,
/// and "Cannot merge Dupe Checker Results." for the duplicate checker's results.
void CheckMergeSource(MergeKind kind, TManager manager, TTabLevel level);

/// Only leisure and corporate profiles are merged into a PNR.
bool PnrProfileTypeAllowed(const QString &profileType);

/// A positive credit limit that the open balance passes (both whole hundredths); a limit of 0 means none.
bool CreditLimitExceeded(qint64 creditLimit, qint64 openBalance);

} // namespace ManagerMergeRules
