#pragma once

#include "data/updatekind.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

class DataSet;
struct ColumnDecl;
struct TableDecl;

/// Whether a creation stamp the client sent stands on a new row: only where its user may correct it.
enum class TypedCreation {
    Replaced, ///< the server's clock and user, whatever was sent
    Kept,     ///< what the user typed, when something was; the server's otherwise
};

/**
 * The server's stamps of a saved row, as the table's declaration names them
 * (ColumnDecl::stampOf): a new row is created now by the saving user, every
 * saved row was last changed now by that user. A creation stamp never
 * changes on a later save unless the module keeps what its user typed; a
 * record that keeps only the day of its creation (StampRole::CreatedOn) gets
 * the server's day at 00:00.
 * Times are the server's UTC clock (LoadedRowCheck::stampNow), names the
 * session's login cut to the column's size.
 */
class RecordStamps
{
public:
    explicit RecordStamps(QString user);

    /// A stamp written on the row, as the save answers it.
    struct Written
    {
        QString column;
        QVariant value;
    };

    /**
     * Writes the declared stamps of `table` into the current row of `delta`
     * (those of its fields that it carries) before the row is written, and
     * answers the values written; a deleted row keeps its own.
     */
    std::vector<Written> write(DataSet &delta, const TableDecl &table, UpdateKind kind,
                               TypedCreation typed = TypedCreation::Replaced) const;

    /**
     * The stamps of `table` for a row that a statement writes rather than a
     * dataset: every declared stamp of a new row, the last-change stamps of a
     * changed one (a creation stamp stays as stored).
     */
    std::vector<Written> values(const TableDecl &table, UpdateKind kind) const;

    const QDateTime &now() const { return m_now; }

private:
    QVariant today() const;
    /// The value the server gives the stamp column on a save.
    QVariant stampValue(const ColumnDecl &column) const;

    QString m_user;
    QDateTime m_now;
};
