#pragma once

#include "data/firebird/fbstatement.h"

#include <QString>
#include <QVariant>

#include <memory>

class FbAttachment;
class FbTransaction;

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

    QVariant value(const QString &column);
    QVariant value(int column);

private:
    FbStatement m_statement;
    bool m_open = false;
    bool m_onRow = false;
};
