#pragma once

#include "util/lookuplist.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

/**
 * The pick lists of every category of one more-field family: one entry per
 * category, named by the category number in decimal, holding the category's
 * values sorted, compared ignoring case, each text once. The lists are owned.
 */
class TMoreFieldItemsList
{
public:
    TMoreFieldItemsList() = default;
    TMoreFieldItemsList(const TMoreFieldItemsList &) = delete;
    TMoreFieldItemsList &operator=(const TMoreFieldItemsList &) = delete;

    int Count() const { return int(m_entries.size()); }
    /// The entry's text: the category number in decimal.
    QString Strings(int I) const { return QString::number(GetMoreFieldCatNo(I)); }
    const LookupList &GetMoreFieldItems(int I) const { return *m_entries.at(std::size_t(I)).items; }
    int GetMoreFieldCatNo(int I) const { return m_entries.at(std::size_t(I)).catNo; }
    /// The entry of category `CatNo`; -1 when none.
    int IndexOfCatNo(int CatNo) const { return m_index.value(CatNo, -1); }
    /// Adds an empty pick list for `CatNo` (the existing one when it has an entry) and answers it.
    LookupList &Add(int CatNo);
    /// The pick list of `CatNo`; null when the category has no entry.
    LookupList *ItemsOf(int CatNo);
    void Clear();

private:
    struct Entry
    {
        int catNo;
        std::unique_ptr<LookupList> items;
    };
    std::vector<Entry> m_entries;
    QHash<int, int> m_index;
};
