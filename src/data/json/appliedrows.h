#pragma once

#include "data/dataset/cursorview.h"

#include <QJsonObject>
#include <QVariant>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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

/// The values of a delta's changed rows as sent, kept before the apply edits the delta.
class SentValues
{
public:
    explicit SentValues(DataSet &delta);

    struct Row
    {
        QString level;
        UpdateStatus status;
        /// By field; an invalid QVariant for NULL and for what is never answered. Empty for unchanged rows.
        std::vector<QVariant> values;
    };
    /// Every row of the delta, in the order the apply's walk meets them.
    const std::vector<Row> &rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

/**
 * Compares `written` (the delta as the apply left it) with the values it was
 * sent with: a whole number that was negative as sent and positive as
 * written is a key given by the server; any other difference in an inserted or
 * modified row is a value the server wrote. Large objects, nested datasets and
 * `unanswered` fields (secrets) are never answered. Rows that no longer line up
 * with those sent answer nothing.
 */
QJsonObject collect(const SentValues &sent, DataSet &written, const KeyFieldOf &keyFieldOf,
                    const QStringList &unanswered = {});

/**
 * Takes the answer into `main` and its nested rows, before their changes are
 * merged: the values of each answered row, then in every field the server
 * answered keys for, the stored key in place of its temporary one (also in
 * rows the client keeps without sending them, such as copies). `main`'s own
 * cursor does not move.
 */
void take(DataSet &main, const QJsonObject &answer);

} // namespace AppliedRows
