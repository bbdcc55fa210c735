#pragma once

#include <QString>
#include <QStringView>

#include <vector>

class FieldDefs;

/**
 * Finds a column of a structure by name, ignoring case as
 * QString::compare(Qt::CaseInsensitive) does, without building a string per
 * lookup: names are hashed in their case-folded form into a small open
 * addressing table, and a candidate is confirmed by comparing characters.
 */
class FieldNameIndex
{
public:
    void build(const FieldDefs &defs);
    /**
     * Adds `name` as the next column (numbered from 0 in the order added);
     * false, and nothing added, when a column of that name is known already.
     */
    bool add(const QString &name);
    void clear();
    /// The column named `name`, -1 when none.
    int find(QStringView name) const;

private:
    void insertEntry(quint32 hash, int column);
    int findHashed(QStringView name, quint32 hash, bool ascii) const;

    struct Entry
    {
        quint32 hash = 0;
        int column = -1; ///< -1 marks an empty entry
    };

    std::vector<Entry> m_entries; // a power of two long, at most half full
    std::vector<QString> m_names; // by column
    std::vector<bool> m_ascii;    // by column; whether the name is plain ASCII
};
