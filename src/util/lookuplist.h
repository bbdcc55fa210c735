#pragma once

#include <QCollator>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

/**
 * A list of texts, each with a 64-bit value (a key, a number, -1 for "none"),
 * as the lookup modules hand out to combo boxes and pick lists.
 *
 * Texts compare in the order of the default locale at the time the list is
 * made, ignoring letter case unless told otherwise. A sorted list keeps its
 * entries in that order as they are added; with Duplicates::Ignore it keeps
 * only the first of texts that compare equal. An unsorted list keeps the
 * order of adding until sort() is called.
 *
 * indexOf() and indexOfObject() find the first matching entry by binary
 * search or by a hash index, never by a scan. The indexes are built on the
 * first look-up after a change, so a list that is read from several threads at
 * once must have had one look-up of each kind before.
 */
class LookupList
{
public:
    enum class Duplicates { Accept, Ignore };

    struct Item
    {
        QString text;
        qint64 object = 0;
    };

    explicit LookupList(Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive);

    /// Sorting an unsorted list puts its entries in order (equal texts keep their order).
    void setSorted(bool sorted);
    bool isSorted() const { return m_sorted; }
    /// Applies to entries added later; entries already present stay.
    void setDuplicates(Duplicates duplicates) { m_duplicates = duplicates; }
    Duplicates duplicates() const { return m_duplicates; }
    /// A sorted list is sorted again under the new comparison.
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    Qt::CaseSensitivity caseSensitivity() const { return m_collator.caseSensitivity(); }

    /**
     * Appends the entry, or in a sorted list inserts it after the texts that
     * compare less or equal. Returns its position; when a sorted list ignores
     * duplicates and holds an equal text already, nothing is added and that
     * text's position is returned.
     */
    qsizetype add(const QString &text, qint64 object = 0);
    void removeAt(qsizetype index);
    void clear();
    /// Puts the entries in order once; a later add() appends again unless the list is sorted.
    void sort();

    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const Item &at(qsizetype index) const { return m_items.at(size_t(index)); }
    const QString &text(qsizetype index) const { return at(index).text; }
    qint64 object(qsizetype index) const { return at(index).object; }
    void setObject(qsizetype index, qint64 object);
    QStringList texts() const;

    /// The first entry whose text compares equal to `text`; -1 when none.
    qsizetype indexOf(const QString &text) const;
    /// The first entry carrying `object`; -1 when none.
    qsizetype indexOfObject(qint64 object) const;

    std::vector<Item>::const_iterator begin() const { return m_items.cbegin(); }
    std::vector<Item>::const_iterator end() const { return m_items.cend(); }

private:
    int compare(const QString &a, const QString &b) const;
    void changed();
    void sortItems();

    std::vector<Item> m_items;
    QCollator m_collator;
    bool m_sorted = false;
    Duplicates m_duplicates = Duplicates::Accept;

    // Built on demand; cleared by every change.
    mutable std::vector<qsizetype> m_textOrder; // positions in text order, for unsorted lists
    mutable bool m_textOrderValid = false;
    mutable QHash<qint64, qsizetype> m_objectIndex;
    mutable bool m_objectIndexValid = false;
};
