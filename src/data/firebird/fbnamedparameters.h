#pragma once

#include <QString>
#include <QStringList>

/**
 * SQL with named parameters (":AgencyNo") turned into the positional markers
 * ("?") the server takes, with the name of each marker kept in order. A name
 * used twice gives two markers of that name. Text in string literals (also
 * q'{...}' literals), quoted identifiers and comments is left alone; a plain
 * "?" stays a marker without a name.
 *
 * PSQL bodies keep their ":variable" references: nothing is translated in
 * CREATE, ALTER and RECREATE statements (they take no parameters), nor after
 * the AS that opens the body of an EXECUTE BLOCK.
 */
class FbNamedParameters
{
public:
    static FbNamedParameters parse(const QString &sql);

    /// The text with every parameter replaced by "?".
    const QString &sql() const { return m_sql; }
    /// The name of each marker in order; empty for a plain "?".
    const QStringList &markerNames() const { return m_markerNames; }
    /// Each name once, in the order of first use, spelled as first written.
    QStringList names() const;

private:
    QString m_sql;
    QStringList m_markerNames;
};
