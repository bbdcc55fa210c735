#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

/**
 * A list that owns its items: destroying or clearing the list destroys them.
 * Items live on the heap, so a reference to an item stays valid while other
 * items are appended (importers keep the reservation they are filling).
 * Equality compares the items, not their addresses.
 */
template<typename T>
class PnrOwnedList
{
public:
    PnrOwnedList() = default;
    PnrOwnedList(PnrOwnedList &&) noexcept = default;
    PnrOwnedList &operator=(PnrOwnedList &&) noexcept = default;
    PnrOwnedList(const PnrOwnedList &) = delete;
    PnrOwnedList &operator=(const PnrOwnedList &) = delete;

    /// Appends a new default item and returns it.
    T &add()
    {
        m_items.push_back(std::make_unique<T>());
        return *m_items.back();
    }
    T &append(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return *m_items.back();
    }
    void removeAt(qsizetype index) { m_items.erase(m_items.begin() + index); }
    void clear() { m_items.clear(); }

    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    T &at(qsizetype index) { return *m_items.at(size_t(index)); }
    const T &at(qsizetype index) const { return *m_items.at(size_t(index)); }

    template<typename Item, typename Base>
    class Iterator
    {
    public:
        explicit Iterator(Base it) : m_it(it) {}
        Item &operator*() const { return **m_it; }
        Item *operator->() const { return m_it->get(); }
        Iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator==(const Iterator &other) const { return m_it == other.m_it; }

    private:
        Base m_it;
    };
    using iterator = Iterator<T, typename std::vector<std::unique_ptr<T>>::iterator>;
    using const_iterator = Iterator<const T, typename std::vector<std::unique_ptr<T>>::const_iterator>;

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    bool operator==(const PnrOwnedList &other) const
    {
        if (m_items.size() != other.m_items.size())
            return false;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (!(*m_items[i] == *other.m_items[i]))
                return false;
        }
        return true;
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
