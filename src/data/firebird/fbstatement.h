#pragma once

#include "data/firebird/fbcolumn.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Firebird {
class IResultSet;
class IStatement;
class ITransaction;
} // namespace Firebird

class FbAttachment;
class FbMessage;
class FbStatus;
class FbTransaction;

/**
 * A prepared SQL statement with named parameters (":Name", see
 * FbNamedParameters). Values are bound by name (ignoring case; a name used
 * twice binds both places) or by marker position, and are converted to the
 * type the server declared for each parameter when execute() runs:
 *
 *     FbStatement insert(db, transaction, "insert into T (ID, NAME) values (:Id, :Name)");
 *     insert.bindValue("Id", qint64(1));
 *     insert.bindValue("Name", QStringLiteral("Ève"));
 *     insert.execute(transaction);
 *
 * After execute() a SELECT (also from a selectable procedure, or an EXECUTE
 * BLOCK, whose rows are those it SUSPENDs) is read row by row with next(); a
 * statement that returns one row (INSERT/UPDATE ... RETURNING, EXECUTE
 * PROCEDURE) gives that row to the first next(). NULL is an invalid QVariant
 * both ways; the Qt types per column are listed with FbType. A QDateTime is
 * written as its own date and time, without any time-zone conversion.
 *
 * Parameter values never appear in the messages of the exceptions raised
 * here, and nothing is logged.
 */
class FbStatement
{
public:
    enum class Type {
        Select,
        SelectForUpdate,
        Insert,
        Update,
        Delete,
        ExecProcedure,
        Ddl,
        SetGenerator,
        Other
    };

    /// Prepares `sql` in `transaction`; a statement may then run in any transaction of that attachment.
    FbStatement(FbAttachment &attachment, FbTransaction &transaction, const QString &sql);
    ~FbStatement();
    FbStatement(const FbStatement &) = delete;
    FbStatement &operator=(const FbStatement &) = delete;

    /// The text as given, with its named parameters.
    const QString &sql() const { return m_sql; }
    Type type() const { return m_type; }

    /// Each parameter name once, in the order of first use.
    const QStringList &parameterNames() const { return m_parameterNames; }
    /// The number of parameter markers; a repeated name counts each time.
    int markerCount() const { return int(m_markerNames.size()); }
    /// The name of each marker, in the order of the text.
    const QStringList &markerNames() const { return m_markerNames; }
    bool hasParameter(const QString &name) const;
    /// Binds every marker of that name; raises EVelorDatabaseException when there is none.
    void bindValue(const QString &name, const QVariant &value);
    /// Binds the marker at `index` (0-based, in the order of the text).
    void bindValue(int index, const QVariant &value);
    /// Sets every parameter back to NULL.
    void clearBindings();
    /// The value bound to the first marker of that name; invalid (NULL) when unbound or unknown.
    QVariant boundValue(const QString &name) const;

    /// The access plan the engine chose for the statement ("PLAN …"); `detailed` gives the explained form.
    QString plan(bool detailed = false);

    /// Runs the statement in `transaction`, closing a result still open.
    void execute(FbTransaction &transaction);
    /// Moves to the next row; false when there is none (the result is then closed).
    bool next();
    /// Closes an open result early.
    void close();
    /// True while a result is open.
    bool isActive() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE (or fetched by a SELECT so far).
    qint64 rowsAffected();

    int columnCount() const;
    const QList<FbColumn> &columns() const;
    /// The column with that alias (or else field name), ignoring case; -1 when there is none.
    int columnIndex(const QString &name) const;
    /// The current row's value; an invalid QVariant is NULL. Blobs are read on first use.
    QVariant value(int column);
    QVariant value(const QString &name);
    bool isNull(int column) const;
    /// The current row as fetched, for readers that take values in its own types.
    const FbMessage &row() const;

private:
    void checkRow(int column) const;
    void fillInput();
    void releaseCursor();
    void holdTransaction(Firebird::ITransaction *transaction);

    FbAttachment &m_attachment;
    std::unique_ptr<FbStatus> m_status;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    std::unique_ptr<FbMessage> m_input;
    std::unique_ptr<FbMessage> m_output;
    // The transaction of the last execute, held so that blobs of its rows can
    // be read; calls on it fail cleanly once it has ended.
    Firebird::ITransaction *m_transaction = nullptr;

    QString m_sql;
    Type m_type = Type::Other;
    QStringList m_markerNames;
    QStringList m_parameterNames;
    QList<QVariant> m_values;
    QHash<QString, int> m_columnIndex;
    QHash<int, QVariant> m_blobCache;
    bool m_pendingRow = false;
    bool m_onRow = false;
};
