#pragma once

#include <QList>
#include <QString>

class WhereBuilder;

/// Keys of one column, ascending and without duplicates.
using RecNoArray = QList<qint64>;

/// Lists of record numbers one query module hands another to restrict its rows.
namespace RecNoLists {

/// Most numbers in one "in (...)" or "not in (...)" list.
inline constexpr int MaxInListCount = 1000;

/// Merge of two ascending lists: the numbers found in both, ascending.
void Intersect(const RecNoArray &a, const RecNoArray &b, RecNoArray &result);
/// Adds "column in (...)" with the next chunk of at most 1000 numbers from `index`; advances `index`.
bool AddIn(WhereBuilder &where, const RecNoArray &list, const QString &column, int &index);
/// Adds "column not in (...)" with the whole list when it holds 1 to 1000 numbers.
bool AddNotIn(WhereBuilder &where, const RecNoArray &list, const QString &column);

} // namespace RecNoLists
