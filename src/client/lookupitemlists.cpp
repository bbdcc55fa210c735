/*
 * Returns by reference, so the fallback list is static and outlives the call.
 */
#include "client/lookupitemlists.h"

const LookupList &LookupItemLists::Of(List list)
{
    static const LookupList none;
    LookupItemLists *lists = Instance();
    return lists ? lists->Items(list) : none;
}
