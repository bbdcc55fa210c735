#pragma once

#include <QString>

class TCustomExpressionSQLClause;

namespace TabValues {
class Date;
class Number;
}

/**
 * Range criteria of the filter tabs: a whole-number range and a date range
 * on one column, either added to a WHERE clause or answered as text. A bound
 * that is not given (an empty text, or a number whose text is zero) leaves
 * that side of the range open; with neither bound nothing is written.
 */
namespace RangeCriteria {

/// "<field> BETWEEN a AND b", "<field>>=a" or "<field><=b"; both bounds rounded to whole numbers.
void AddWholeNumberRange(TCustomExpressionSQLClause &where, const QString &fieldName, const TabValues::Number &from,
                         const TabValues::Number &to);

/// The from date at the start of its day and the to date at the end of its day;
/// with `toUtc` both are local times turned into UTC first.
void AddDateTimeRange(TCustomExpressionSQLClause &where, const QString &fieldName, const TabValues::Date &fromDate,
                      const TabValues::Date &toDate, bool toUtc);

/// The condition AddDateTimeRange adds; empty when neither date is given.
QString DateTimeRangeText(const QString &fieldName, const TabValues::Date &fromDate, const TabValues::Date &toDate,
                          bool toUtc);

} // namespace RangeCriteria
