/*
 * Turns stored field values into display text through stateless static routines. Activity and
 * alarm times go from UTC to local time through TimeZoneUtils and then to the short date helpers,
 * which read the default QLocale at each call. A value that cannot be read falls back to empty
 * text, the current text or its raw form, depending on the routine.
 */
#include "util/simpleongettextevents.h"

#include "platform/timezoneutils.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The program's short date format (four-digit years), as every screen shows dates.
QString shortDate(const QDate &date)
{
    return QLocale().toString(date, StringFuncs::ShortDateFormat());
}

QString shortDateTime(const QDateTime &dateTime)
{
    return shortDate(dateTime.date()) + QLatin1Char(' ')
           + QLocale().toString(dateTime.time(), QLocale::ShortFormat);
}

// The date alone at exactly midnight, else date and time.
QString dateWithTimeUnlessMidnight(const QDateTime &dateTime)
{
    // The comparison includes seconds and milliseconds, so 00:00:30 still shows a time.
    return dateTime.time() == QTime(0, 0) ? shortDate(dateTime.date()) : shortDateTime(dateTime);
}

} // namespace

QString TSimpleOnGetTextEvents::ProfTypeGetText(const QString &value,
                                                const std::optional<QString> &serviceProviderOnly)
{
    if (value == QLatin1String("I"))
        return QStringLiteral("L");
    // Without a provider value, "V" falls through to the last return and stays "V".
    if (value == QLatin1String("V") && serviceProviderOnly)
        return *serviceProviderOnly == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("V");
    return value;
}

QString TSimpleOnGetTextEvents::ActionDateTimeGetText(const QDateTime &value,
                                                      const std::optional<QString> &isTodo)
{
    if (!value.isValid())
        return {};
    // A to-do's date is a local date already.
    if (isTodo && *isTodo == QLatin1String("Y"))
        return shortDate(value.date());
    // Midnight shows its time too, so that a timed activity does not read as a whole day.
    return shortDateTime(TimeZoneUtils::UTCToLocal(value));
}

QString TSimpleOnGetTextEvents::AlarmMinOffsetGetText(const QString &currentText,
                                                      const QVariant &offset,
                                                      const QVariant &actDateTime)
{
    if (offset.isNull() || actDateTime.isNull())
        return currentText;
    bool ok = false;
    const double minutes = offset.toDouble(&ok);
    const QDateTime activity = actDateTime.toDateTime();
    if (!ok || !activity.isValid())
        return currentText;
    // The date and time fields are labelled UTC without conversion, whatever time spec the value
    // carries. An offset of 1.5 is 90 seconds, so 10:00:00 becomes 09:58:30; a negative offset
    // moves the alarm later.
    const QDateTime alarm = QDateTime(activity.date(), activity.time(), Qt::UTC)
                                .addSecs(-qRound64(minutes * 60));
    // Midnight is judged on the converted local time, not on the UTC value.
    return dateWithTimeUnlessMidnight(TimeZoneUtils::UTCToLocal(alarm));
}

QString TSimpleOnGetTextEvents::RescardStatusGetText(const QVariant &status)
{
    if (status.isNull())
        return {};
    bool ok = false;
    const int code = status.toInt(&ok);
    // The flag matters because toInt() returns 0 on failure, which would otherwise read as
    // "Active".
    if (ok) {
        switch (code) {
        case 0:
            return QCoreApplication::translate("TSimpleOnGetTextEvents", "Active");
        case 1:
            return QCoreApplication::translate("TSimpleOnGetTextEvents", "Departed");
        case 2:
            return QCoreApplication::translate("TSimpleOnGetTextEvents", "Cancelled");
        default:
            break;
        }
    }
    return status.toString();
}
