#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

/**
 * The default assignments of the import form's grids: the document's
 * travel types, marketing categories and "{category}{code}" entries with the
 * database line ("key=name") each is given. Lines are matched by the text
 * after their "=", letter case ignored.
 */
namespace ImportAssignments {

using Rows = QList<std::pair<QString, QString>>;

/// The number before a line's "="; -1 when it has no whole number there (typed text, an empty box).
qint32 LineNumber(const QString &line);
/// The text after a line's first "=".
QString LineName(const QString &line);
/// The first of `lines` whose text after "=" equals `name`, ignoring case; empty when none.
QString LineNamed(const QString &name, const QStringList &lines);

/// Each document travel type that is not blank, with the travel type line of its name.
Rows TravelTypeRows(const QStringList &documentTypes, const QStringList &travelTypeLines);
/// The document's categories (of its category=code pairs), each once and sorted, with the category line of its
/// name.
Rows CategoryRows(const QStringList &documentPairs, const QStringList &categoryLines);
/// Each document pair as "{category}{code}", each once, with the code line of that entry.
Rows CodeRows(const QStringList &documentPairs, const QStringList &codeLines);

/// The category and the code of a "{category}{code}" entry; the whole entry as code without the braces' middle.
std::pair<QString, QString> SplitCodeEntry(const QString &entry);
/**
 * The code line of `entry` in the category `assignedCategoryLine` stands for: "{description}{CODE}" of that
 * category's description and the entry's code in capitals; empty when there is none.
 */
QString CodeInAssignedCategory(const QString &entry, const QString &assignedCategoryLine, const QStringList &codeLines);
/// The name `savedValues` ("document=name" lines) gives the document's `value`; empty when none.
QString SavedName(const QString &value, const QStringList &savedValues);

} // namespace ImportAssignments
