/*
 * Keeps texts, each with a number attached, and finds positions by either. Texts are compared
 * through one collator, in sorted and unsorted lists alike. Searches build their indexes on first
 * use, and changes to the items discard them, so a run of additions costs no index rebuilding
 * until the next lookup.
 */
#include "util/lookuplist.h"

#include <algorithm>

LookupList::LookupList(Qt::CaseSensitivity caseSensitivity)
{
    m_collator.setCaseSensitivity(caseSensitivity);
}

// Switching sorting off leaves the items in their present order.
void LookupList::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (m_sorted)
        sortItems();
}

// An unsorted list has to drop its text index too, since that was ordered by the old comparison.
void LookupList::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (caseSensitivity == m_collator.caseSensitivity())
        return;
    m_collator.setCaseSensitivity(caseSensitivity);
    if (m_sorted)
        sortItems();
    else
        changed();
}

int LookupList::compare(const QString &a, const QString &b) const
{
    return m_collator.compare(a, b);
}

void LookupList::changed()
{
    m_textOrder.clear();
    m_textOrderValid = false;
    m_objectIndex.clear();
    m_objectIndexValid = false;
}

void LookupList::sortItems()
{
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const Item &a, const Item &b) { return compare(a.text, b.text) < 0; });
    changed();
}

// An unsorted list appends without looking for duplicates. In a sorted one, Ignore returns the
// existing position and leaves that item's object as it was; otherwise the new item goes after its
// equals.
qsizetype LookupList::add(const QString &text, qint64 object)
{
    if (!m_sorted) {
        m_items.push_back({text, object});
        changed();
        return count() - 1;
    }
    if (m_duplicates == Duplicates::Ignore) {
        const qsizetype found = indexOf(text);
        if (found >= 0)
            return found;
    }
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), text,
                                     [this](const QString &t, const Item &item) { return compare(t, item.text) < 0; });
    const auto inserted = m_items.insert(at, {text, object});
    changed();
    return inserted - m_items.begin();
}

// The index must be valid; it isn't checked.
void LookupList::removeAt(qsizetype index)
{
    m_items.erase(m_items.begin() + index);
    changed();
}

void LookupList::clear()
{
    m_items.clear();
    changed();
}

void LookupList::sort()
{
    sortItems();
}

void LookupList::setObject(qsizetype index, qint64 object)
{
    m_items.at(size_t(index)).object = object;
    // The texts haven't changed, so the text order stays valid and just the object index is
    // dropped.
    m_objectIndex.clear();
    m_objectIndexValid = false;
}

QStringList LookupList::texts() const
{
    QStringList result;
    result.reserve(count());
    for (const Item &item : m_items)
        result.append(item.text);
    return result;
}

// Gives the first match, or -1. An unsorted list is searched through a sorted list of positions,
// leaving the items in place.
qsizetype LookupList::indexOf(const QString &text) const
{
    if (m_sorted) {
        const auto found = std::lower_bound(m_items.begin(), m_items.end(), text,
                                            [this](const Item &item, const QString &t) { return compare(item.text, t) < 0; });
        return found != m_items.end() && compare(found->text, text) == 0 ? found - m_items.begin() : -1;
    }

    if (!m_textOrderValid) {
        m_textOrder.resize(m_items.size());
        for (size_t i = 0; i < m_items.size(); ++i)
            m_textOrder[i] = qsizetype(i);
        // Stable, so the first of equal texts comes first.
        std::stable_sort(m_textOrder.begin(), m_textOrder.end(), [this](qsizetype a, qsizetype b) {
            return compare(m_items[size_t(a)].text, m_items[size_t(b)].text) < 0;
        });
        m_textOrderValid = true;
    }
    const auto found = std::lower_bound(m_textOrder.begin(), m_textOrder.end(), text,
                                        [this](qsizetype position, const QString &t) {
                                            return compare(m_items[size_t(position)].text, t) < 0;
                                        });
    return found != m_textOrder.end() && compare(m_items[size_t(*found)].text, text) == 0 ? *found : -1;
}

qsizetype LookupList::indexOfObject(qint64 object) const
{
    if (!m_objectIndexValid) {
        m_objectIndex.reserve(count());
        // Runs backwards so that the lowest position wins: for objects 5, 7, 5, position 2 is
        // entered for 5 and then replaced by 0.
        for (qsizetype i = count() - 1; i >= 0; --i)
            m_objectIndex.insert(m_items[size_t(i)].object, i);
        m_objectIndexValid = true;
    }
    return m_objectIndex.value(object, -1);
}
