/*
 * Edits columns in place, looking each up by alias at the moment of the call. The groups must
 * therefore be in the list first, and of two calls setting a column's state the later one wins.
 */
#include "features/query/client/managercolumnrules.h"

#include <QLatin1String>

namespace ManagerColumnRules {

void SetState(const TColList &list, const char *alias, TColItemState state)
{
    if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias)))
        item->ColState = state;
}

void Show(const TColList &list, std::initializer_list<const char *> aliases)
{
    for (const char *alias : aliases)
        SetState(list, alias, cisVisibleToUserAndSelected);
}

void AlwaysInclude(const TColList &list, std::initializer_list<const char *> aliases)
{
    for (const char *alias : aliases) {
        if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias)))
            item->SetAlwaysInclude(true);
    }
}

void AlwaysIncludeAs(const TColList &list, const char *alias, TColItemState state)
{
    // Flag and state are separate settings: Show or SetState can change the state afterwards and
    // leave the column always included.
    if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias))) {
        item->SetAlwaysInclude(true);
        item->ColState = state;
    }
}

void Place(const TColList &list, std::initializer_list<const char *> aliases)
{
    int position = 0;
    for (const char *alias : aliases) {
        if (TColItem *item = list.ColByFieldAlias(QLatin1String(alias)))
            item->SetSortNo(position);
        // Advances for an absent alias as well: if the second of three is missing, the others get
        // 0 and 2.
        ++position;
    }
}

} // namespace ManagerColumnRules
