#include "data/databasequery.h"

#include "data/firebird/evelordatabaseexception.h"

#include <QCoreApplication>

DatabaseQuery::DatabaseQuery(FbAttachment &attachment, FbTransaction &transaction, const QString &sql)
    : m_statement(attachment, transaction, sql)
{
}

void DatabaseQuery::open(FbTransaction &transaction)
{
    close();
    m_statement.execute(transaction);
    m_open = true;
    m_onRow = m_statement.next();
}

void DatabaseQuery::execute(FbTransaction &transaction)
{
    close();
    m_statement.execute(transaction);
    m_statement.close();
}

void DatabaseQuery::close()
{
    if (m_open)
        m_statement.close();
    m_open = false;
    m_onRow = false;
}

void DatabaseQuery::next()
{
    if (m_onRow)
        m_onRow = m_statement.next();
}

QVariant DatabaseQuery::value(const QString &column)
{
    const int index = m_statement.columnIndex(column);
    if (index < 0) {
        throw EVelorDatabaseException(
            QCoreApplication::translate("DatabaseQuery", "The query has no column %1.").arg(column));
    }
    return value(index);
}

QVariant DatabaseQuery::value(int column)
{
    if (!m_onRow)
        throw EVelorDatabaseException(QCoreApplication::translate("DatabaseQuery", "The query has no current row."));
    return m_statement.value(column);
}
