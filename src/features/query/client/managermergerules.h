#pragma once

#include "features/query/server/tdmmanagerserver.h"
#include "features/query/model/managertypes.h"

#include <QString>

#include <optional>

class DataSet;

/// The rules the Query Manager window checks before a merge of a manager's results.
namespace ManagerMergeRules {

/// The merges of a manager's rows into other documents.
enum class MergeKind { Label, Email, DocTemp, Pnr };

/// Raises "ActiveManager does not support MergeTo<kind>" for a manager without profile rows,
/// and "Cannot merge Dupe Checker Results." for the duplicate checker's results.
void CheckMergeSource(MergeKind kind, TManager manager, TTabLevel level);

/// The columns of a manager's result that name the profile a row stands for.
struct ProfileColumns
{
    QString number;
    QString type;

    bool operator==(const ProfileColumns &) const = default;
};

/**
 * Registers the columns the rows of the managers' results name their profile
 * by, from the registration of the feature the profiles belong to. The same
 * columns again are kept once; other columns raise an Exception.
 */
void RegisterProfileColumns(const ProfileColumns &columns);

/// The profile the current row of a manager's result stands for: its number and its type code (trimmed).
struct RowProfile
{
    qint64 profileNo = 0;
    QString profileType;
};

/// The profile of the current row of `result`; none while no feature registered the columns, or when the
/// result lacks the number.
std::optional<RowProfile> ProfileOfRow(const DataSet &result);

/// Only leisure and corporate profiles are merged into a PNR.
bool PnrProfileTypeAllowed(const QString &profileType);

/// A positive credit limit that the open balance passes (both whole hundredths); a limit of 0 means none.
bool CreditLimitExceeded(qint64 creditLimit, qint64 openBalance);

} // namespace ManagerMergeRules
