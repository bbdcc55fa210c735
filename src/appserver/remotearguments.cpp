/*
 * Gives a remote method typed access to its JSON arguments. Each reader fetches its value through
 * at(), checks the JSON type and converts; a missing or wrong argument ends in an exception naming
 * the method and the argument. Positions are 0-based in code and 1-based in messages, so index 0
 * is reported as argument 1.
 */
#include "appserver/remotearguments.h"

#include "remote/remoteframe.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <limits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RemoteArguments", text);
}

} // namespace

RemoteArguments::RemoteArguments(QString moduleMethod, QJsonArray args)
    : m_moduleMethod(std::move(moduleMethod))
    , m_args(std::move(args))
{
}

void RemoteArguments::expectCount(qsizetype minimum, qsizetype maximum) const
{
    if (m_args.size() >= minimum && m_args.size() <= maximum)
        return;
    // Equal bounds are worded as one number: 2 and 2 give "2", 1 and 3 give "1 to 3".
    const QString wanted = minimum == maximum ? QString::number(minimum)
                                              : tr("%1 to %2").arg(minimum).arg(maximum);
    throw Exception(tr("%1 takes %2 arguments, not %3.").arg(m_moduleMethod, wanted).arg(m_args.size()));
}

QJsonValue RemoteArguments::at(qsizetype index) const
{
    if (index >= m_args.size())
        throw Exception(tr("%1: argument %2 is missing.").arg(m_moduleMethod).arg(index + 1));
    return m_args.at(index);
}

// Throws on every call, so a reader gets past it only with a value of the right type.
void RemoteArguments::wrongType(qsizetype index, const char *expected) const
{
    throw Exception(tr("%1: argument %2 must be %3.").arg(m_moduleMethod).arg(index + 1).arg(tr(expected)));
}

QString RemoteArguments::text(qsizetype index) const
{
    const QJsonValue value = at(index);
    // An explicit null counts as an empty text, not as a wrong type.
    if (value.isNull())
        return {};
    if (!value.isString())
        wrongType(index, "a text");
    return value.toString();
}

QString RemoteArguments::textOr(qsizetype index, const QString &fallback) const
{
    // The fallback stands in only for an argument left off the end; a null sent in its place gives
    // an empty text.
    return index < m_args.size() ? text(index) : fallback;
}

qint64 RemoteArguments::int64(qsizetype index) const
{
    const QJsonValue value = at(index);
    if (!value.isDouble())
        wrongType(index, "an integer");
    // A number with a fraction answers the fallback, which then differs between the two reads.
    const qint64 whole = value.toInteger(0);
    // 2.5 reads as 0 and then 1 and is refused; a real 0 or 1 reads the same twice.
    if (whole != value.toInteger(1))
        wrongType(index, "an integer");
    return whole;
}

qint32 RemoteArguments::int32(qsizetype index) const
{
    const qint64 whole = int64(index);
    // 2147483648 passes int64() but is refused here instead of wrapping to a negative number.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        wrongType(index, "a 32-bit integer");
    return qint32(whole);
}

bool RemoteArguments::boolean(qsizetype index) const
{
    const QJsonValue value = at(index);
    if (!value.isBool())
        wrongType(index, "true or false");
    return value.toBool();
}

QDateTime RemoteArguments::dateTime(qsizetype index) const
{
    const QJsonValue value = at(index);
    if (!value.isNull() && !value.isString())
        wrongType(index, "a date and time");
    try {
        // Null is passed on to the conversion too. Text it cannot convert is reported like a wrong
        // type, so the message names the argument.
        return RemoteFrame::toDateTime(value);
    } catch (const ConversionError &) {
        wrongType(index, "a date and time");
    }
}
