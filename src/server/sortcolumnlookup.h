#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TVelorFieldDef;
class TVelorFieldDefs;

/**
 * The sort columns a query request names ("SortBy") and the module's key
 * columns, found among its top-level field definitions: the sort text
 * reaches the ORDER BY clause, so only names of the module's own columns
 * pass. A request sorts by the same text several times; what was found is
 * kept while each position still holds a definition of the name found there.
 */
class SortColumnLookup
{
public:
    struct Found
    {
        QStringList columns;
        QList<int> columnPositions;
        QStringList keyNames;
        QList<int> keyPositions; ///< -1 for a key column the definitions lack
    };

    /// Raises "One or more specified Sort Columns are invalid: …" for a name that is no column of `defs`.
    const Found &Find(const TVelorFieldDefs &defs, const QString &sortBy, const QString &keys);

    /// The top-level, non-nested field definition named `name` (ignoring case).
    static const TVelorFieldDef *TopLevelColumn(const TVelorFieldDefs &defs, const QString &name);

private:
    bool stillValid(const TVelorFieldDefs &defs, const QString &sortBy, const QString &keys) const;

    bool m_valid = false;
    QString m_sortBy;
    QString m_keys;
    const TVelorFieldDefs *m_source = nullptr;
    int m_sourceCount = 0;
    Found m_found;
};
