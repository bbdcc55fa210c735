#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

class DataSet;

/**
 * What a save stored that the client did not send, answered with the save so
 * the client's copy of the record matches the database without loading it
 * again: the keys given to new rows (and every link that took them) and the
 * values the server wrote on written rows (masked numbers, defaults).
 *
 * The answer is {"keys": {<FIELD>: {"<temporary key>": "<stored key>"}}, "rows": [{"level":
 * <nested dataset, empty for the record's own row>, "key": <key field>, "was":
 * <the key as sent>, "values": {<FIELD>: <text or null>}}]}; empty when the save
 * stored everything as sent.
 */
namespace AppliedRows {

/// The key field that names a row of `level` (empty: the level's rows answer no values, only keys).
using KeyFieldOf = std::function<QString(const QString &level)>;

/**
 * Compares `written` (the delta as the apply left it) with `sent` (a copy made
 * before the apply): a whole number that was negative as sent and positive as
 * written is a key given by the server; any other difference in an inserted or
 * modified row is a value the server wrote. Large objects, nested datasets and
 * `unanswered` fields (secrets) are never answered.
 */
QJsonObject collect(DataSet &sent, DataSet &written, const KeyFieldOf &keyFieldOf, const QStringList &unanswered = {});

/**
 * Takes the answer into `main` and its nested rows, before their changes are
 * merged: the values of each answered row, then in every field the server
 * answered keys for, the stored key in place of its temporary one (also in
 * rows the client keeps without sending them, such as copies). `main`'s own
 * cursor does not move.
 */
void take(DataSet &main, const QJsonObject &answer);

} // namespace AppliedRows
