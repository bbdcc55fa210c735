/*
 * Builds the identifier of a calendar item from the clock, a GUID, the system's random source and
 * the host's domain.
 */
#include "features/merge/client/ksemailfuncs.h"

#include <QDateTime>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QUuid>

QString NewMessageUID()
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    // The upper bound is exclusive, so 9999 is the highest number; 7 is written as 0007.
    const quint32 number = QRandomGenerator::system()->bounded(1u, 10000u);
    QString domain = QHostInfo::localDomainName().trimmed();
    if (domain.isEmpty())
        domain = QStringLiteral("localhost");
    return stamp + u'-' + guid + u'-' + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + u'@' + domain;
}
