#pragma once

#include "util/lookuplist.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace StatsCounterTexts {

/// "Cannot add item.  Reason:  Item <item> "<value>" already exists." (`item` as "with UserName").
QString Duplicate(const char *item, const QString &value);

} // namespace StatsCounterTexts

/**
 * The owning list under every statistics counter list: items stand in the
 * order of their display keys, which a sorted key list keeps once each
 * (ascending in the user's locale, ignoring case). An item goes to the place
 * its key takes in that key list; an item whose key is there already goes to
 * that key's place, so in front of the older item of the same name.
 */
template <class Item>
class SortedCounterList
{
public:
    int Count() const { return int(m_items.size()); }
    Item *Items(int index) const { return m_items.at(std::size_t(index)).get(); }
    /// Replaces the item at `index`; the key list stays as it is.
    void SetItem(int index, std::unique_ptr<Item> item) { m_items.at(std::size_t(index)) = std::move(item); }
    void Clear()
    {
        m_items.clear();
        m_keys.clear();
    }
    void Delete(int index) { m_items.erase(m_items.begin() + index); }

    /// Places `item` by `displayKey` and answers its position.
    int Place(std::unique_ptr<Item> item, const QString &displayKey)
    {
        const int position = std::min(int(m_keys.add(displayKey)), Count());
        m_items.insert(m_items.begin() + position, std::move(item));
        return position;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<Item>> m_items;
    LookupList m_keys = sortedKeys();

    static LookupList sortedKeys()
    {
        LookupList keys(Qt::CaseInsensitive);
        keys.setSorted(true);
        keys.setDuplicates(LookupList::Duplicates::Ignore);
        return keys;
    }
};
