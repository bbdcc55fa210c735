#pragma once

#include <QFlags>
#include <QString>

#include <vector>

enum class IndexOption : quint8 {
    Unique = 0x1,          ///< posting a second row with the same key fails
    CaseInsensitive = 0x2, ///< every text field of the key ignores case
    Descending = 0x4,      ///< every field of the key sorts descending
};
Q_DECLARE_FLAGS(IndexOptions, IndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(IndexOptions)

/**
 * A named index of a dataset: its key fields ("A;B;C"), and among them the
 * fields sorted descending and the fields compared ignoring case.
 */
struct IndexDef
{
    QString name;
    QString fields;
    IndexOptions options;
    QString descFields;
    QString caseInsFields;
};

/// A dataset's index definitions, found by name ignoring case.
class IndexDefs
{
public:
    /// Adds or replaces the definition of that name.
    void add(const IndexDef &def);
    /// Removes the definition; answers whether there was one.
    bool remove(const QString &name);
    void clear() { m_defs.clear(); }
    const IndexDef *find(const QString &name) const;
    int count() const { return int(m_defs.size()); }
    const IndexDef &at(int index) const { return m_defs.at(size_t(index)); }

private:
    std::vector<IndexDef> m_defs;
};
