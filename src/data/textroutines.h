#pragma once

#include <QString>
#include <QStringList>

class QRandomGenerator;

/// `text` without blanks and carriage returns (only those) at both ends.
QString TrimBlanksCR(const QString &text);

/// The items of a comma-separated list of names, each trimmed of white space; empty items dropped.
QStringList SplitNameList(const QString &names);

/// Whether two names are the same ignoring case, as QString::compare() with Qt::CaseInsensitive finds.
inline bool SameNameIgnoringCase(QStringView a, QStringView b)
{
    // Case folding keeps the length: names of another length are told apart without reading them.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

/**
 * `text` left-padded with "0" to `width` characters, or its last `width`
 * characters when longer. A width of 0 or less gives the text itself, or "0"
 * when it is empty.
 */
QString ZeroPad(const QString &text, int width);

/// `text` right-padded with blanks to `width` characters, or its first `width`
/// characters when longer; a width below 1 gives the text itself.
QString PadOrCut(const QString &text, int width);

/// `count` copies of `ch`; empty when `count` is 0 or less.
QString CharString(QChar ch, int count);

/**
 * Adds `value` to the export line `line`. With the delimiter "," the value is
 * wrapped in double quotes (a quote inside it doubled) and values are joined
 * by ","; any other delimiter joins the plain values. The delimiter goes
 * before the value except when `line` is empty and `first` is set, so an
 * empty line without `first` starts with an empty column.
 */
void AppendDelimited(const QString &value, QString &line, const QString &delimiter, bool first);

/**
 * True when `path` names an existing ordinary file (not a folder). The name
 * part may hold the wildcards "*" and "?"; then any matching file counts.
 */
bool FileFound(const QString &path);

/**
 * A file name that does not exist yet, in the folder part of `path` (the part
 * up to and including its last "/"; none when `path` is empty): up to eight
 * random upper-case hexadecimal digits, "." and `ext`. The name is only
 * reserved once the caller creates the file.
 */
QString MakeUniqueFileName(const QString &path, const QString &ext);
/// The same, drawing from `generator` (a seeded one makes the names predictable).
QString MakeUniqueFileName(const QString &path, const QString &ext, QRandomGenerator &generator);
