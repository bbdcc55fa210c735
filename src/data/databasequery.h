#pragma once

#include "data/firebird/fbstatement.h"

#include <QString>
#include <QVariant>

#include <memory>

class FbAttachment;
class FbTransaction;
class FieldDefs;
class Table;

/**
 * A prepared statement read the way the connection module's callers expect:
 * open() runs it and stands on the first row, eof() tells whether a row is
 * current, next() moves on. The statement itself is there for binding.
 */
class DatabaseQuery
{
public:
    DatabaseQuery(FbAttachment &attachment, FbTransaction &transaction, const QString &sql);

    const QString &sql() const { return m_statement.sql(); }
    FbStatement &statement() { return m_statement; }

    void open(FbTransaction &transaction);
    /// Runs a statement that returns no rows.
    void execute(FbTransaction &transaction);
    void close();
    bool isOpen() const { return m_open; }
    bool eof() const { return !m_onRow; }
    void next();

    /**
     * Appends the rows from the current one on (only the current one with
     * `firstOnly`) to `table` as loaded rows, each value converted to its
     * field's type as Field::setValue would; a whole number read into a
     * money field kept in hundredths counts hundredths. Text is cut to a
     * sized field's length, and loses trailing blanks with
     * `trimTrailingBlanks`. The level of `table` has one field per column,
     * in column order.
     */
    void fetchInto(Table &table, bool firstOnly, bool trimTrailingBlanks);
    /**
     * One dataset field per result column, in column order, typed for what
     * the column holds; a name two columns share gets a "_1", "_2"… suffix.
     */
    FieldDefs resultFieldDefs();

    QVariant value(const QString &column);
    QVariant value(int column);

private:
    FbStatement m_statement;
    bool m_open = false;
    bool m_onRow = false;
};
