#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

/**
 * The manager's query as the merge queries read it. Its quoted texts (and
 * quoted names) are taken out before any word of it is looked at: each
 * becomes a stand-in of no letters ('#n'), so that a value holding UNION,
 * PASSENGER, WHERE or ORDER BY, or a quote of its own, cannot split the
 * query or change what the merge builds; Restore puts the texts back into
 * the finished statement.
 */
namespace MergeSqlText {

/// A query with its quoted texts stood in for.
struct MaskedQuery
{
    QStringList lines;
    /// The quoted texts, quotes included, in the order of their stand-ins.
    QStringList literals;
};

MaskedQuery Mask(const QStringList &sql);
/// `sql` with every stand-in of `masked` replaced by its text again.
QStringList Restore(const QStringList &sql, const MaskedQuery &masked);

/// The words of a line (letters, digits, _ and $), upper-cased; a masked line has no quoted text left.
QStringList Words(const QString &line);
/// A line that is UNION or UNION ALL, or holds UNION as a word.
bool IsUnionLine(const QString &maskedLine);
/// The parts of a masked query, each without its UNION line.
QList<QStringList> UnionParts(const QStringList &masked);
/// The UNION lines of a masked query, in order.
QStringList UnionLines(const QStringList &masked);

/**
 * Whether every union part of the masked query reads the traveler table
 * itself (a line naming PASSENGER, not T_PRIMPASS); a query without lines
 * has none.
 */
bool HasOwnTraveler(const QStringList &masked);
/// The alias following PASSENGER in the first part that names it, when HasOwnTraveler; else "LABPASS".
QString TravelerAlias(const QStringList &masked);

/// JAN1 ... DEC12: the address instance's column of `date`'s month.
QString MonthColumn(const QDate &date);

} // namespace MergeSqlText
