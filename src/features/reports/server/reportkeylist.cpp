/*
 * Turns lines of comma-separated numbers into sorted key lists and back into lines short enough
 * for an IN list: Split runs Numbers, cuts the result and has Joined write each part, while
 * ParseStrict stands apart and refuses what Numbers would skip.
 */
#include "features/reports/server/reportkeylist.h"

#include "platform/exception.h"

#include <algorithm>

namespace ReportKeyList {

QList<qint64> Numbers(const QStringList &lines)
{
    QList<qint64> numbers;
    for (const QString &line : lines) {
        for (const QString &piece : line.split(u',')) {
            bool ok = false;
            const qint64 number = piece.trimmed().toLongLong(&ok);
            if (ok)
                numbers.append(number);
        }
    }
    // std::unique removes neighbouring duplicates only, so the sort has to come first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QString Joined(const QList<qint64> &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (qint64 number : numbers)
        texts.append(QString::number(number));
    return texts.join(u',');
}

QStringList Split(const QStringList &lines)
{
    const QList<qint64> numbers = Numbers(lines);
    QStringList result;
    // 3000 numbers give lines of 1499, 1499 and 2; no numbers give no lines.
    for (qsizetype at = 0; at < numbers.size(); at += KeysPerLine)
        result.append(Joined(numbers.mid(at, KeysPerLine)));
    return result;
}

QList<qint64> ParseStrict(const QString &text, const QString &what)
{
    QList<qint64> numbers;
    if (text.trimmed().isEmpty())
        return numbers;
    // An empty piece, as in "1,,2", raises here but is skipped by Numbers.
    for (const QString &piece : text.split(u',')) {
        bool ok = false;
        const qint64 number = piece.trimmed().toLongLong(&ok);
        if (!ok)
            throw Exception(QStringLiteral("%1 is not a list of numbers: \"%2\"").arg(what, text));
        numbers.append(number);
    }
    return numbers;
}

} // namespace ReportKeyList
