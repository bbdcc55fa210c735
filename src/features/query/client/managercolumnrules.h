#pragma once

#include "features/query/sql/tcollist.h"

#include <initializer_list>

/**
 * The edits a manager's column list makes to the groups it added, each
 * column named by its field alias; an alias the list lacks is passed over.
 */
namespace ManagerColumnRules {

void SetState(const TColList &list, const char *alias, TColItemState state);
/// Offered and selected.
void Show(const TColList &list, std::initializer_list<const char *> aliases);
void AlwaysInclude(const TColList &list, std::initializer_list<const char *> aliases);
/// Always fetched in a given state (the state decides whether the user is offered it).
void AlwaysIncludeAs(const TColList &list, const char *alias, TColItemState state);
/// The columns first in this order, each at its place in the list (an absent one keeps its place free).
void Place(const TColList &list, std::initializer_list<const char *> aliases);

} // namespace ManagerColumnRules
