#include "util/interbasesqlfuncs.h"

#include "platform/exception.h"
#include "util/dateroutines.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("InterBaseSQLFuncs", text);
}

int readInteger(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw ConversionError(tr("'%1' is not a valid integer value").arg(text));
    return value;
}

// The literal's own month names come first, so that a literal this program
// wrote reads back on a workstation of any language.
int monthOfName(const QString &name)
{
    const QString upper = name.toUpper();
    for (int month = 1; month <= 12; ++month) {
        if (upper == DateRoutines::MonthAbbreviations[month - 1])
            return month;
    }
    return ShortMonthNameToMonth(name);
}

} // namespace

QString SQLDateTimeLiteral(const QDateTime &value)
{
    const QDateTime dateTime = value.isValid() ? value : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const QString text = QStringLiteral("%1-%2-%3 %4:%5:%6")
                             .arg(date.day(), 2, 10, QLatin1Char('0'))
                             .arg(DateRoutines::MonthAbbreviations[date.month() - 1])
                             .arg(date.year(), 4, 10, QLatin1Char('0'))
                             .arg(time.hour())
                             .arg(time.minute(), 2, 10, QLatin1Char('0'))
                             .arg(time.second(), 2, 10, QLatin1Char('0'));
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QDate SQLDateLiteralToDate(const QString &text)
{
    const qsizetype dayEnd = text.indexOf(u'-');
    const int day = readInteger(dayEnd < 0 ? QString() : text.left(dayEnd));
    const QString afterDay = text.mid(dayEnd + 1);

    const qsizetype monthEnd = afterDay.indexOf(u'-');
    const QString monthName = monthEnd < 0 ? QString() : afterDay.left(monthEnd);
    const QString rest = afterDay.mid(monthEnd + 1);

    qsizetype yearEnd = rest.indexOf(u' ');
    if (yearEnd < 0)
        yearEnd = rest.indexOf(u'\'');
    const int year = readInteger(yearEnd < 0 ? rest : rest.left(yearEnd));

    const int month = monthOfName(monthName);
    const QDate date(year, month, day);
    if (month < 1 || year < 1 || year > 9999 || !date.isValid())
        throw ConversionError(tr("'%1' is not a valid date").arg(text));
    return date;
}

int ShortMonthNameToMonth(const QString &text)
{
    const QLocale locale;
    const QString upper = text.toUpper();
    for (int month = 1; month <= 12; ++month) {
        if (upper == locale.monthName(month, QLocale::ShortFormat).toUpper())
            return month;
    }
    return -1;
}
