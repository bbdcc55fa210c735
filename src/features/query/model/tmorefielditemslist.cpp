/*
 * Keeps the pick lists in a vector and their positions in a hash; Add and Clear change both, so
 * lookups by category stay in step.
 */
#include "features/query/model/tmorefielditemslist.h"

LookupList &TMoreFieldItemsList::Add(int CatNo)
{
    if (LookupList *existing = ItemsOf(CatNo))
        return *existing;
    auto items = std::make_unique<LookupList>(Qt::CaseInsensitive);
    items->setSorted(true);
    items->setDuplicates(LookupList::Duplicates::Ignore);
    // Taken before the push, so the size is the new entry's position.
    m_index.insert(CatNo, int(m_entries.size()));
    m_entries.push_back({CatNo, std::move(items)});
    return *m_entries.back().items;
}

LookupList *TMoreFieldItemsList::ItemsOf(int CatNo)
{
    const int index = IndexOfCatNo(CatNo);
    return index < 0 ? nullptr : m_entries[std::size_t(index)].items.get();
}

void TMoreFieldItemsList::Clear()
{
    m_index.clear();
    m_entries.clear();
}
