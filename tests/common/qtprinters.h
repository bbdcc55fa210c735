/*
 * Prints Qt values in test failures, one overload per type, since GoogleTest would otherwise fall
 * back to its generic output of elements or raw bytes. The functions stand in the global namespace
 * because Qt's types do, and the lookup searches there. Invalid dates and times print as a named
 * null, not as empty text.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <ostream>

// Readable GoogleTest failure messages for Qt values (found by argument-dependent lookup).
inline void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList &value, std::ostream *os)
{
    *os << '[' << value.join(QStringLiteral("\", \"")).prepend(u'"').append(u'"').toStdString() << ']';
}

// Hex keeps bytes that aren't text readable: "A" and a line feed give QByteArray(410a).
inline void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << "QByteArray(" << value.toHex().toStdString() << ')';
}

inline void PrintTo(const QDate &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(Qt::ISODate).toStdString() : std::string("(null date)"));
}

inline void PrintTo(const QTime &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString() : std::string("(null time)"));
}

inline void PrintTo(const QDateTime &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString()
                            : std::string("(null date-time)"));
}

inline void PrintTo(const QVariant &value, std::ostream *os)
{
    // Tested first, because isNull() is true for an invalid variant as well.
    if (!value.isValid())
        *os << "QVariant(invalid)";
    else if (value.isNull())
        *os << "QVariant(null " << value.typeName() << ')';
    else
        *os << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ')';
}
