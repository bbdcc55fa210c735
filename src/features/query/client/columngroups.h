#pragma once

#include "features/query/sql/tcollist.h"

#include <QString>

class TKSPColList;

/**
 * The groups of the column catalogue: the columns of one table, or of one
 * role a query joins a table under, that a column list can offer. The engine
 * knows no group: each feature registers the groups of its own tables, and
 * the words grid titles name those tables by, from its client registration;
 * a column list adds a group by name (TKSPColList::AddGroup).
 */
namespace ColumnGroups {

/// Appends a group's columns to `list`, in state `state` unless the group decides otherwise for a column.
using Fill = void (*)(TKSPColList &list, TColItemState state);

/**
 * Registers `fill` as group `name`. The same fill again is kept once (a
 * registration that runs twice); another fill under a registered name raises
 * an Exception, as two features would then claim one group.
 */
void Register(const char *name, Fill fill);
/**
 * Registers the words grid titles name the columns of catalogue table
 * `table` by (the source text, translated in context TKSPColList). The same
 * caption again is kept once; another one for the same table raises an Exception.
 */
void RegisterCaption(const char *table, const char *caption);

bool IsRegistered(const char *name);
/// Appends group `name` to `list`; raises an Exception naming the group when no feature registered it.
void AddTo(TKSPColList &list, const char *name, TColItemState state);
/// The translated caption of `table`: the user-defined field categories' own, a registered one, or empty.
QString CaptionOf(const QString &table);

} // namespace ColumnGroups
