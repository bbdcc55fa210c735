#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The key numbers a report covers, as lines of comma-separated numbers.
namespace ReportKeyList {

/// The most keys one IN list of a report statement holds.
inline constexpr int KeysPerLine = 1499;

/**
 * Every piece of every line (cut at ",") that reads as a whole number, sorted
 * ascending without duplicates, again as lines of at most KeysPerLine numbers
 * joined by "," without blanks. Other pieces are dropped.
 */
QStringList Split(const QStringList &lines);
/// The numbers of the lines (as Split reads them), sorted, without duplicates.
QList<qint64> Numbers(const QStringList &lines);

/**
 * A list of whole numbers separated by "," (blanks around them allowed), as
 * a login's allowed agents or a report's categories come; anything else
 * raises "<what> is not a list of numbers: "<text>"". An empty text is an
 * empty list.
 */
QList<qint64> ParseStrict(const QString &text, const QString &what);
/// `numbers` written as "n,m,…".
QString Joined(const QList<qint64> &numbers);

} // namespace ReportKeyList
