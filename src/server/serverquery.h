#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/velorfielddefs.h"
#include "server/linkedrows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DatabaseQuery;
class FbStatement;
class FbAttachment;
class PreparedStatementShelf;
class RowAppender;
class TBaseDatabaseDataModule;
struct TableDecl;

/**
 * A statement of a server module. The module keeps its text and parameter
 * values; the statement is prepared on the session's held connection only
 * when it runs, and given up when the module releases that connection: a
 * module that borrows a pooled connection per server method keeps none of its
 * resources between methods, while a module holding its own connection keeps
 * its statements prepared for as long as it holds it.
 *
 * The parameters are the ":Name" references of the text (each name once),
 * untyped until a value or a type is given; a NULL value binds NULL.
 *
 * open() runs a SELECT and reads every row into result(); execute() runs a
 * statement without rows. Both may run on a worker thread while the module's
 * own thread waits (see TdmBaseDataSnap::RunQueryCancel): they touch only this
 * object and the connection.
 */
class ServerQuery : public UpdateStatement
{
public:
    /// Which of the session's transactions the statement runs in.
    enum class TransactionKind { ReadOnly, ReadWrite };

    explicit ServerQuery(const QString &name, TransactionKind kind = TransactionKind::ReadOnly);
    ~ServerQuery() override;
    ServerQuery(const ServerQuery &) = delete;
    ServerQuery &operator=(const ServerQuery &) = delete;

    const QString &name() const { return m_name; }
    TransactionKind transactionKind() const { return m_kind; }
    void setTransactionKind(TransactionKind kind) { m_kind = kind; }

    const QString &sql() const { return m_sql; }
    /// MD5Hex of sql(), worked out once per text.
    const QString &sqlHash() const;
    /// Replaces the text; the parameters are made anew from it (values cleared).
    void setSql(const QString &sql);
    /**
     * Marks the text (an insert or update made from `table`'s declaration)
     * as a write of that table: execute() first checks that every targeted
     * link it binds names a row of the session's agency (LinkedRows). A new
     * text drops the mark.
     */
    void setWrites(const TableDecl &table);
    /**
     * The write mark of `update` (none when it has none) for this text, an
     * update of the same row that adds conditions to its WHERE: the links
     * are checked as that update checks them.
     */
    void setWritesAs(const ServerQuery &update);
    const TableDecl *writes() const { return m_writes; }

    /// The parameters of the text, found by name ignoring case.
    ::Params &params() { return m_params; }
    const ::Params &params() const { return m_params; }
    Param *findParam(const QString &name) { return m_params.findParam(name); }
    /// Raises when the text has no such parameter.
    Param &paramByName(const QString &name) { return m_params.paramByName(name); }

    /// Runs the SELECT in `session`'s held connection and reads every row into result().
    void open(TBaseDatabaseDataModule &session);
    /// For the fields of the statement's rows: the pairs (dataset column, result column) to copy, or nullptr to copy none.
    using CopiedColumns = std::function<const std::vector<std::pair<int, int>> *(const FieldDefs &resultDefs)>;
    /**
     * Runs the SELECT as open() does, its rows written straight into
     * `target` as copying each with CopyMappedRecord and the pairs `columns`
     * answers would (see DatabaseQuery::fetchMappedInto), not into result().
     * False, with nothing run, when `columns` answers none or the dataset or
     * a pair cannot take the rows so: the caller then opens and copies.
     * eof() then tells whether the run read a row; result() stays empty.
     */
    bool openInto(TBaseDatabaseDataModule &session, DataSet &target, const CopiedColumns &columns);
    /**
     * Where openGroupsInto() writes the rows whose key columns hold `key`
     * (each value as the result's field holds it): emplaces the appender
     * in `rows`, or answers false to leave those rows out.
     */
    using GroupTarget = std::function<bool(const QVariantList &key, std::optional<RowAppender> &rows)>;
    /// How many rows of a run that shares its key columns' values openGroupsInto() writes for one answer of its
    /// target: all of them, or the first only (targetOf() is then asked again for the next).
    enum class RowsPerKey { All, First };
    /**
     * Runs the SELECT as open() does, each run of rows that share the
     * values of the result columns `keyColumns` (numbers, dates or times)
     * written straight into the appender `targetOf` gives for them, as
     * copying each with CopyMappedRecord and the pairs `columns` answers
     * into a dataset of `targetDefs` would. The appenders are the caller's
     * to check (RowAppender::canAppendNested()). False, with nothing run,
     * when `columns` answers none, a pair cannot be written so or a key
     * column is not there: the caller then opens and copies. eof() then
     * tells whether the run read a row; result() stays empty.
     */
    bool openGroupsInto(TBaseDatabaseDataModule &session, const QStringList &keyColumns, const FieldDefs &targetDefs,
                        const GroupTarget &targetOf, const CopiedColumns &columns,
                        RowsPerKey rowsPerKey = RowsPerKey::All);
    /// The fields a run of the SELECT gives, one per column, described in `session`'s held connection
    /// without running it.
    FieldDefs resultFieldDefs(TBaseDatabaseDataModule &session);
    /// Runs a statement that returns no rows; rowsAffected() tells how many it changed.
    void execute(TBaseDatabaseDataModule &session);
    /// Drops the rows of the last open(); result() keeps its fields (empty) until the statement changes.
    void close();
    bool isOpen() const { return m_open; }
    /// True when the last open() gave no row (or nothing is open).
    bool eof() const { return !m_open || (m_result.isEmpty() && m_rowsReadInto == 0); }
    qint64 rowsAffected() const { return m_rowsAffected; }
    /// The rows of the last open(), one field per column, standing on the first.
    DataSet &result() { return m_result; }
    /// Whether open() drops the trailing blanks of texts (it does unless told otherwise).
    void setTrimTrailingBlanks(bool on) { m_result.setTrimTrailingBlanks(on); }

    /**
     * Closes and gives up the prepared statement (the module's hold of the
     * connection ends): it waits on its connection's statement shelf for the
     * next statement of the same text there.
     */
    void unbind();

private:
    /// The statement prepared on the session's held connection, with the parameter values bound.
    DatabaseQuery &prepare(TBaseDatabaseDataModule &session);

    QString m_name;
    TransactionKind m_kind;
    QString m_sql;
    mutable QString m_sqlHash;
    const TableDecl *m_writes = nullptr;
    bool m_writesUpdate = false;
    /// The links of the update that it only finds its row by (LinkedRows::linksFoundBy).
    QStringList m_linksFoundBy;
    /// The update's agency column takes `agencyNo`.
    bool findsByOwnAgency(qint64 agencyNo) const;
    ::Params m_params;
    DataSet m_result;
    qint64 m_rowsAffected = 0;
    std::unique_ptr<DatabaseQuery> m_statement;
    /// The shelf of the connection the statement was prepared on, and the schema generation it was prepared at.
    std::weak_ptr<PreparedStatementShelf> m_shelf;
    std::optional<qint64> m_preparedGeneration;
    /// Gives the prepared statement to its connection's shelf (which ends it unless it may wait there).
    void shelveStatement();
    FbAttachment *m_preparedOn = nullptr;
    /// The attach the statement was prepared in (FbAttachment::serial): a reattached connection prepares again.
    quint64 m_preparedSerial = 0;
    /// The columns of the prepared statement's rows, described once per prepare.
    std::optional<FieldDefs> m_resultDefs;
    /// result() has the fields of m_resultDefs: a run of the same prepared statement only refills its rows.
    bool m_resultShaped = false;
    bool m_open = false;
    /// The rows the last openInto() read into its dataset.
    int m_rowsReadInto = 0;
    /// The link checks of a write made from a table's declaration, prepared with the statement.
    LinkedRows::Statements m_linkChecks;
    /// Finds, for each marker of `statement`, the parameter it takes its value from.
    void mapMarkersToParams(const FbStatement &statement);

    /// For each marker of the prepared statement, the parameter it takes its value from.
    std::vector<int> m_markerParams;
    /// The parameters' layout m_markerParams was found for; none before the first run of a prepare.
    std::optional<quint64> m_markerParamsVersion;
    /// Every marker has its parameter and every parameter a marker.
    bool m_bindByPosition = false;
};
