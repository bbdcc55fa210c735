#pragma once

#include "features/query/sql/tcollist.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

/**
 * The tables the hidden column kinds (every TColItemType but citStandard)
 * follow. A hidden column is fetched while the column of its table with the
 * same field is selected; a field standing for the table's row as a whole
 * (a communication's value and its primary flag) while any column of the
 * table is. The feature whose queries join those tables registers them from
 * its registration; a kind no feature registered is never fetched.
 */
namespace CompanionColumns {

struct Companion
{
    TColItemType type;
    const char *table;
    /// The fields fetched while any column of the table is selected.
    std::span<const char *const> rowFields;
};

/// The table a hidden kind follows, and its row fields.
struct Rule
{
    QString table;
    QStringList rowFields;

    bool operator==(const Rule &) const = default;
};

/**
 * Registers the tables of `companions`. The same rule again is kept once (a
 * registration that runs twice); another rule for a registered kind raises
 * an Exception, as two features would then claim one kind.
 */
void Register(std::span<const Companion> companions);
/// The rule of `type`; none for citStandard and for a kind no feature registered.
std::optional<Rule> RuleOf(TColItemType type);

} // namespace CompanionColumns
