/*
 * Builds range conditions in two steps: each bound becomes a literal, or an empty text when it is
 * not given, and rcRangeText then picks the form from which texts are empty. The Add functions put
 * a non-empty result into the WHERE clause, and the date version shares its text with
 * DateTimeRangeText.
 */
#include "features/query/server/rangecriteria.h"

#include "features/query/model/tabvalues.h"
#include "features/query/sql/sqlclause.h"
#include "features/query/sql/sqlfuncs.h"
#include "platform/timezoneutils.h"

#include <cmath>

namespace RangeCriteria {
namespace {

QString rcRangeText(const QString &fieldName, const QString &from, const QString &to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return SQLFuncs::BetweenText(fieldName, from, to);
    if (!from.isEmpty())
        return SQLFuncs::GreaterEqualText(fieldName, from);
    if (!to.isEmpty())
        return SQLFuncs::LessEqualText(fieldName, to);
    return {};
}

// Halves are rounded away from zero, so a bound of 2.5 becomes 3.
QString rcWholeNumberBound(const TabValues::Number &bound)
{
    if (bound.IsInitialState())
        return {};
    return SQLFuncs::IntLiteral(static_cast<qint64>(std::llround(bound.Amount())));
}

// A date expression that gives no valid date leaves its side open, just like a missing one.
QString rcDateBound(const TabValues::Date &bound, bool endOfDay, bool toUtc)
{
    if (bound.IsInitialState())
        return {};
    const QDate date = bound.DateValue();
    if (!date.isValid())
        return {};
    QDateTime moment = endOfDay ? SQLFuncs::EndOfDay(date) : QDateTime(date, QTime(0, 0));
    // The conversion follows the choice of day start or end, so the local day is what gets
    // shifted: at five hours behind UTC, midnight becomes 05:00 of the same date.
    if (toUtc)
        moment = TimeZoneUtils::LocalToUTC(moment);
    return SQLFuncs::DateTimeLiteral(moment);
}

} // namespace

void AddWholeNumberRange(TCustomExpressionSQLClause &where, const QString &fieldName, const TabValues::Number &from,
                         const TabValues::Number &to)
{
    const QString text = rcRangeText(fieldName, rcWholeNumberBound(from), rcWholeNumberBound(to));
    if (!text.isEmpty())
        where.AddItem(text);
}

void AddDateTimeRange(TCustomExpressionSQLClause &where, const QString &fieldName, const TabValues::Date &fromDate,
                      const TabValues::Date &toDate, bool toUtc)
{
    const QString text = DateTimeRangeText(fieldName, fromDate, toDate, toUtc);
    if (!text.isEmpty())
        where.AddItem(text);
}

QString DateTimeRangeText(const QString &fieldName, const TabValues::Date &fromDate, const TabValues::Date &toDate,
                          bool toUtc)
{
    return rcRangeText(fieldName, rcDateBound(fromDate, false, toUtc), rcDateBound(toDate, true, toUtc));
}

} // namespace RangeCriteria
