#include "remote/remotearguments.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace {

QString argumentTr(const char *text)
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
    const QString wanted = minimum == maximum ? QString::number(minimum)
                                              : argumentTr("%1 to %2").arg(minimum).arg(maximum);
    throw Exception(argumentTr("%1 takes %2 arguments, not %3.").arg(m_moduleMethod, wanted).arg(m_args.size()));
}

QJsonValue RemoteArguments::absentValue(const char *absent)
{
    return QJsonDocument::fromJson(QByteArray("[") + absent + ']').array().at(0);
}

QJsonValue RemoteArguments::at(qsizetype index) const
{
    if (index >= m_args.size())
        throw Exception(argumentTr("%1: argument %2 is missing.").arg(m_moduleMethod).arg(index + 1));
    return m_args.at(index);
}

void RemoteArguments::wrongType(qsizetype index, const char *expected) const
{
    throw Exception(argumentTr("%1: argument %2 must be %3.").arg(m_moduleMethod).arg(index + 1).arg(argumentTr(expected)));
}

QString RemoteArguments::text(qsizetype index) const
{
    return value<QString>(index);
}

QString RemoteArguments::textOr(qsizetype index, const QString &fallback) const
{
    return index < m_args.size() ? text(index) : fallback;
}

qint64 RemoteArguments::int64(qsizetype index) const
{
    return value<qint64>(index);
}

qint32 RemoteArguments::int32(qsizetype index) const
{
    return value<int>(index);
}

bool RemoteArguments::boolean(qsizetype index) const
{
    return value<bool>(index);
}

QDateTime RemoteArguments::dateTime(qsizetype index) const
{
    return value<QDateTime>(index);
}
