/*
 * Turns an ISO 8601 style text into a local QDateTime. The parser strips a closing Z, splits at
 * the T, then cuts the date at hyphens and the time at colons, and passes those numbers through
 * one strict field reader. A refusal at any step ends in the same exception, which quotes the
 * whole input rather than the failing piece.
 */
#include "util/isodatetime.h"

#include "platform/exception.h"

#include <QStringList>

#include <cmath>

namespace {

[[noreturn]] void notIsoText(const QString &text)
{
    throw Exception(QStringLiteral("\"%1\" is not a valid SystemDateTime string.").arg(text));
}

int isoNumber(const QString &field, const QString &text)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    // The first-character test turns away what toInt would accept, such as "+5". The emptiness
    // test must come before front(), which needs a non-empty text.
    if (!ok || field.isEmpty() || !field.front().isDigit())
        notIsoText(text);
    return value;
}

} // namespace

QDateTime ISODateTimeToDateTime(const QString &text)
{
    QString value = text.trimmed();
    const bool utc = value.endsWith(u'Z', Qt::CaseInsensitive);
    if (utc)
        value.chop(1);

    const qsizetype t = value.indexOf(u'T', 0, Qt::CaseInsensitive);
    const QString datePart = t < 0 ? value : value.left(t);
    const QString timePart = t < 0 ? QString() : value.mid(t + 1);

    const QStringList dateFields = datePart.split(u'-');
    if (dateFields.size() != 3)
        notIsoText(text);
    const QDate date(isoNumber(dateFields.at(0), text), isoNumber(dateFields.at(1), text),
                     isoNumber(dateFields.at(2), text));
    if (!date.isValid())
        notIsoText(text);

    int hours = 0, minutes = 0, seconds = 0, msecs = 0;
    if (!timePart.isEmpty()) {
        QString clock = timePart;
        const qsizetype dot = clock.indexOf(u'.');
        if (dot >= 0) {
            const QString fraction = clock.mid(dot + 1);
            bool ok = false;
            // The number of digits sets the scale: "25" gives 0.25 and so 250 ms, "025" gives 25
            // ms.
            const double part = (QStringLiteral("0.") + fraction).toDouble(&ok);
            if (!ok || fraction.isEmpty())
                notIsoText(text);
            msecs = int(std::lround(part * 1000));
            clock = clock.left(dot);
        }
        const QStringList fields = clock.split(u':');
        if (fields.size() > 3)
            notIsoText(text);
        hours = isoNumber(fields.at(0), text);
        if (fields.size() > 1)
            minutes = isoNumber(fields.at(1), text);
        if (fields.size() > 2)
            seconds = isoNumber(fields.at(2), text);
    }
    // The milliseconds stay out of QTime because .9996 rounds to 1000, which QTime would refuse.
    const QTime time(hours, minutes, seconds);
    if (!time.isValid())
        notIsoText(text);
    // A fraction that rounds up to a whole second moves on to the next one.
    QDateTime result(date, time, utc ? Qt::UTC : Qt::LocalTime);
    result = result.addMSecs(msecs);
    return utc ? result.toLocalTime() : result;
}
