/*
 * Intersects sorted lists of record numbers and writes them as SQL conditions into a WhereBuilder.
 * A long list is written in chunks: the caller keeps passing the same index to AddIn until it
 * answers false.
 */
#include "server/recnolists.h"

#include "server/wherebuilder.h"

#include <algorithm>

namespace {

QString joinNumbers(const RecNoArray &list, qsizetype from, qsizetype count)
{
    QString text;
    text.reserve(int(count) * 8);
    for (qsizetype i = from; i < from + count; ++i) {
        if (i > from)
            text += u',';
        text += QString::number(list.at(i));
    }
    return text;
}

} // namespace

namespace RecNoLists {

void Intersect(const RecNoArray &a, const RecNoArray &b, RecNoArray &result)
{
    // Collected apart from `result`, so the caller may pass one of the input lists as the result.
    RecNoArray both;
    both.reserve(std::min(a.size(), b.size()));
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // The side with the smaller number moves on: 2,5,9 and 5,9,12 give 5,9. Unsorted input
        // would lose matches.
        if (a.at(i) == b.at(j)) {
            both << a.at(i);
            ++i;
            ++j;
        } else if (a.at(i) < b.at(j)) {
            ++i;
        } else {
            ++j;
        }
    }
    result = std::move(both);
}

bool AddIn(WhereBuilder &where, const RecNoArray &list, const QString &column, int &index)
{
    if (index < 0 || index >= list.size())
        return false;
    // A list of 2500 numbers gives chunks of 1000, 1000 and 500.
    const qsizetype count = std::min<qsizetype>(MaxInListCount, list.size() - index);
    // The numbers are 64-bit integers already: their decimal text cannot carry anything but digits.
    where.add(column + QStringLiteral(" in (") + joinNumbers(list, index, count) + u')');
    index += int(count);
    return true;
}

bool AddNotIn(WhereBuilder &where, const RecNoArray &list, const QString &column)
{
    // False means no condition was added, for an empty list as well as for one that is too long.
    if (list.isEmpty() || list.size() > MaxInListCount)
        return false;
    where.add(column + QStringLiteral(" not in (") + joinNumbers(list, 0, list.size()) + u')');
    return true;
}

} // namespace RecNoLists
