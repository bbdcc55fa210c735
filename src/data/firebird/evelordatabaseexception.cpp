/*
 * Builds the log detail of a database failure from its SQL code and Firebird error codes.
 */
#include "data/firebird/evelordatabaseexception.h"

#include <QStringList>

namespace {

QString describeCodes(int sqlCode, const QList<qint64> &gdsCodes)
{
    if (sqlCode == 0 && gdsCodes.isEmpty())
        return {};
    QStringList codes;
    for (qint64 code : gdsCodes)
        codes << QString::number(code);
    // Code -803 with error codes 11 and 12 gives "SQLCODE=-803, GDS=11,12".
    return QStringLiteral("SQLCODE=%1, GDS=%2").arg(sqlCode).arg(codes.join(u','));
}

} // namespace

// The base is initialised before the members, so describeCodes() reads gdsCodes before it is moved
// from.
EVelorDatabaseException::EVelorDatabaseException(const QString &message, int sqlCode,
                                                 QList<qint64> gdsCodes)
    : Exception(message, describeCodes(sqlCode, gdsCodes))
    , m_sqlCode(sqlCode)
    , m_gdsCodes(std::move(gdsCodes))
{
}
