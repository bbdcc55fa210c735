#pragma once

#include <QList>
#include <QString>

/// One pseudo-city of the agency's GDS profiles: its code and two switches.
struct TTeskarProfilesItem
{
    QString FPCC;
    bool FIsActive = false;
    bool FIsValid = false;

    /// "PCC,Y,N": the code, then active and valid as "Y" or "N".
    QString GetItemAsString() const;
    /**
     * Reads "PCC,Y,N". Raises "Item not in valid format." unless exactly two
     * upper-case "Y"/"N" flags follow the first comma, and "PCC cannot be
     * blank" for an empty code.
     */
    static TTeskarProfilesItem LoadItemFromString(const QString &s);

    bool operator==(const TTeskarProfilesItem &) const = default;
};

/**
 * The pseudo-city list kept as one setting text: the entries joined by ";"
 * (for example "ABC1,Y,N;XYZ9,N,Y").
 */
class TTeskarProfilesList
{
public:
    QString GetItemsAsString() const;
    /**
     * Replaces the entries with those of `s`; blank parts are skipped. A bad
     * entry raises, leaving the entries read before it.
     */
    void LoadItemsFromString(const QString &s);

    int Count() const { return int(m_items.size()); }
    const TTeskarProfilesItem &GetItem(int Index) const { return m_items.at(Index); }
    void Add(const TTeskarProfilesItem &Item) { m_items.append(Item); }
    void Clear() { m_items.clear(); }

private:
    QList<TTeskarProfilesItem> m_items;
};
