/*
 * Chooses a sentence for the user by the error codes, then picks the details out of the engine's
 * text with regular expressions. plainText() is the entry; where a helper finds no match in the
 * text it falls back to a general sentence, and text with none of the known codes is returned
 * unchanged.
 */
#include "data/firebird/fberrortext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <ibase.h>

namespace {

QString plainWords(const char *text)
{
    return QCoreApplication::translate("FbErrorText", text);
}

// Where the engine says the exception was raised: a line for the user of no use.
bool isLocationLine(const QString &line)
{
    static const QRegularExpression location(
        QStringLiteral("^At (trigger|procedure|function|block|package|sub-routine|sub-function|sub-procedure)\\b"));
    return location.match(line).hasMatch();
}

// "exception 3", "E_NAME", the message, "At trigger ...": the message lines alone.
QString exceptionMessage(const QStringList &lines)
{
    static const QRegularExpression number(QStringLiteral("^exception \\d+$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    QStringList message;
    // Drops just the first line that looks like an identifier. From "exception 3", "E_LIMIT",
    // "Refused" the result is "Refused", although that word would match the name pattern too.
    bool nameSeen = false;
    for (const QString &line : lines) {
        if (number.match(line).hasMatch() || isLocationLine(line))
            continue;
        if (!nameSeen && name.match(line).hasMatch()) {
            nameSeen = true;
            continue;
        }
        // Once a message line is kept, a later line of a single word belongs to the message.
        nameSeen = true;
        message << line;
    }
    return message.isEmpty() ? plainWords("The database refused the change.") : message.join(u'\n');
}

// For constraint CK_CARD_STATUS on table CARD the prefix is "CK_CARD_" and the field shown is
// STATUS. A constraint named otherwise is shown by its whole name.
QString checkConstraintMessage(const QString &engineText)
{
    static const QRegularExpression violation(
        QStringLiteral("CHECK constraint \"?([A-Za-z0-9_$]+)\"? on view or table \"?([A-Za-z0-9_$]+)\"?"));
    const QRegularExpressionMatch found = violation.match(engineText);
    if (!found.hasMatch())
        return plainWords("A value given is not one the database allows.");
    const QString constraint = found.captured(1);
    const QString table = found.captured(2);
    const QString prefix = QStringLiteral("CK_") + table + u'_';
    const QString field =
        constraint.startsWith(prefix, Qt::CaseInsensitive) ? constraint.mid(prefix.size()) : constraint;
    return plainWords("The value given for %1 (%2) is not one the database allows.").arg(field, table);
}

QString truncationMessage(const QString &engineText)
{
    static const QRegularExpression limits(QStringLiteral("expected length (\\d+), actual (\\d+)"));
    const QRegularExpressionMatch found = limits.match(engineText);
    if (!found.hasMatch())
        return plainWords("A text given is longer than its field allows.");
    // The engine gives the limit first and the sentence needs it last: "expected length 10, actual
    // 14" becomes "14 characters, at most 10".
    return plainWords("A text given is longer than its field allows: %1 characters, at most %2.")
        .arg(found.captured(2), found.captured(1));
}

} // namespace

namespace FbErrorText {

bool isRaisedByRule(const QList<qint64> &codes)
{
    return codes.contains(isc_except) || codes.contains(isc_except2);
}

// The codes are searched in the whole list, not just at its head, and the first test that fits
// decides.
QString plainText(const QList<qint64> &codes, const QString &engineText)
{
    if (isRaisedByRule(codes))
        return exceptionMessage(engineText.split(u'\n', Qt::SkipEmptyParts));
    if (codes.contains(isc_check_constraint))
        return checkConstraintMessage(engineText);
    if (codes.contains(isc_string_truncation))
        return truncationMessage(engineText);
    return engineText;
}

} // namespace FbErrorText
