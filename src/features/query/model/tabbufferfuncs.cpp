/*
 * Builds the phrases that filter tabs put in their summaries. DateRangeSummary turns both bounds
 * into text through DateValueText and passes them to RangeSummary, which picks the wording by
 * which bounds are empty. Month names and short dates follow the default QLocale.
 */
#include "features/query/model/tabbufferfuncs.h"

#include <QLocale>

namespace TabBufferFuncs {

QString JoinDateParts(const QString &monthName, const QString &day, const QString &year)
{
    // The blank after the month also separates month and year when the day is empty: "January", ""
    // and "1970" give "January 1970". Without a month the leading blank is trimmed, giving "5,
    // 1970".
    QString text = monthName + u' ' + day;
    if (!day.isEmpty() && !year.isEmpty())
        text += QStringLiteral(", ");
    text += year;
    return text.trimmed();
}

QString MonthDayYearText(int month, const QString &day, const QString &year)
{
    const QString monthName = month >= 1 && month <= 12 ? QLocale().monthName(month, QLocale::LongFormat)
                                                        : QString();
    return JoinDateParts(monthName, day, year);
}

QString StartsWithSummary(const QString &fieldName, const QString &value)
{
    return fieldName + QStringLiteral(" Starts With \"") + value + u'"';
}

QString EqualToSummary(const QString &fieldName, const QString &value)
{
    return fieldName + QStringLiteral(" Is Equal to \"") + value + u'"';
}

QString EqualToSummaryNoQuotes(const QString &fieldName, const QString &value)
{
    return fieldName + QStringLiteral(" Is Equal to ") + value;
}

QString RangeSummary(const QString &fieldName, const QString &fromText, const QString &toText)
{
    if (!fromText.isEmpty() && !toText.isEmpty())
        return fieldName + QStringLiteral(" Between ") + fromText + QStringLiteral(" And ") + toText;
    if (!fromText.isEmpty())
        return fieldName + QStringLiteral(" Greater than or Equal to ") + fromText;
    if (!toText.isEmpty())
        return fieldName + QStringLiteral(" Less than or Equal to ") + toText;
    return {};
}

QString DateValueText(const QString &dateText, const DateResolver &resolver)
{
    // Only a relative expression calls the resolver, so an exception it throws leaves the summary
    // unfinished.
    if (dateText.startsWith(u'=')) {
        const QDate date = resolver(dateText);
        return u'"' + dateText + QStringLiteral("\" [") + QLocale().toString(date, QLocale::ShortFormat) +
               QStringLiteral("] ");
    }
    // An empty date must stay empty rather than become a pair of quotes, since RangeSummary would
    // take those for a given bound.
    if (dateText.isEmpty())
        return {};
    return u'"' + dateText + u'"';
}

QString DateRangeSummary(const QString &fieldName, const QString &fromDate, const QString &toDate,
                         const DateResolver &resolver)
{
    return RangeSummary(fieldName, DateValueText(fromDate, resolver), DateValueText(toDate, resolver));
}

} // namespace TabBufferFuncs
