#pragma once

#include "data/columnname.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <span>

class FbStatement;
class TdmXml;
struct TableDecl;

/// What the import knows of the database its statements write to.
struct ImportOptions
{
    /// The database holds the edition's own tables and columns, not only the back-office ones.
    bool withKSPlusFields = false;
    /// The version of the back-office tables ("2.00.00").
    QString tableVersion;
    /// The version of the edition's own tables; empty for a back-office-only database.
    QString kspTableVersion;
};

/// Columns a statement names, and when.
struct ImportColumnGroup
{
    enum class When {
        Always,
        WithPlus, ///< with the edition's columns
        WithoutPlusFrom, ///< without the edition's columns, from back-office table `version` on
        WithPlusFromKsp, ///< with the edition's columns, from edition table `version` on
    };
    When when = When::Always;
    std::span<const ColumnName> columns;
    const char *version = nullptr;

    bool holds(const ImportOptions &options) const;
};

/**
 * One table's statement: its column groups in order and, for an update, the key columns it finds its row by.
 * An update sets the groups' columns but for the ones it leaves unchanged and, unless it sets them, its keys.
 */
struct ImportStatementLayout
{
    const TableDecl *table = nullptr;
    std::span<const ImportColumnGroup> groups;
    std::span<const ColumnName> keys;
    /// Columns of the groups an update leaves as they are, besides its keys.
    std::span<const ColumnName> unchanged = {};
    /// Whether an update names its keys in its SET part too.
    bool setsKeys = false;

    /// The columns of the groups that hold under `options`, in order.
    QList<ColumnName> columns(const ImportOptions &options) const;
    /// Whether `version` does not sort before `minimum`, character by character.
    static bool atLeast(const QString &version, const char *minimum);
};

/**
 * One prepared insert or update statement of the import, its parameters
 * named as its columns. Its text is built when it is made; it is prepared on
 * its first reset or execution. A statement whose table takes no column
 * under the options has no text and cannot run.
 *
 * On a table an agency owns, the agency column is written (insert) or
 * matched (update) with the session's agency, which reset() binds.
 */
class ImportStatement
{
public:
    enum class Kind { Insert, Update };

    ImportStatement(TdmXml &xml, const ImportStatementLayout &layout, Kind kind, const ImportOptions &options);
    ~ImportStatement();
    ImportStatement(const ImportStatement &) = delete;
    ImportStatement &operator=(const ImportStatement &) = delete;

    /// "INSERT INTO T (A,\nB) VALUES (:A,\n:B)" or "UPDATE T SET\nA=:A,\nB=:B\nWHERE\nK=:K"; empty without columns.
    const QString &sql() const { return m_sql; }
    /// The columns the statement writes (the SET part of an update), as the text names them, without the agency.
    const QStringList &columns() const { return m_columns; }
    /// The key columns an update finds its row by.
    const QStringList &keys() const { return m_keys; }
    const TableDecl &table() const { return *m_layout.table; }

    /**
     * Sets every written column's parameter to null (an update's keys are
     * left as they are), then `defaults`, and binds the agency.
     */
    void reset(const QList<std::pair<QString, QVariant>> &defaults = {});
    /// Binds the parameter of column `name`; raises when the statement has none.
    void bindValue(const QString &name, const QVariant &value);
    /// Binds a text to the parameter of column `name`, cut to the column's size when it holds characters.
    void bindText(const QString &name, const QString &value);
    QVariant boundValue(const QString &name);
    /// Runs the statement in the import's transaction.
    void execute();
    /// The prepared statement; raises for a statement without text.
    FbStatement &prepared();

private:
    void buildInsert();
    void buildUpdate();

    TdmXml &m_xml;
    const ImportStatementLayout &m_layout;
    QString m_agencyColumn;
    QString m_sql;
    QStringList m_columns;
    QStringList m_keys;
    std::unique_ptr<FbStatement> m_statement;
};
