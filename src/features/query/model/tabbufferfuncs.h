#pragma once

#include "features/query/model/fieldoperation.h"

#include <QDate>
#include <QString>

#include <functional>

/**
 * The wording the filter tabs share when they describe their criteria, and
 * the address criteria every tab with an address group writes. The summary
 * routines read the locale's month names and short date format.
 */
namespace TabBufferFuncs {

/// Evaluates a relative date expression (a text starting with "="); throws
/// "Invalid Date. Please enter again." for one it cannot read.
using DateResolver = std::function<QDate(const QString &expression)>;

/// Month name, day and year ("January 5, 1970"); a month outside 1-12 is left out.
QString MonthDayYearText(int month, const QString &day, const QString &year);
QString JoinDateParts(const QString &monthName, const QString &day, const QString &year);
QString StartsWithSummary(const QString &fieldName, const QString &value);
QString EqualToSummary(const QString &fieldName, const QString &value);
QString EqualToSummaryNoQuotes(const QString &fieldName, const QString &value);
/// "Between … And …", or one-sided; empty when neither bound is given.
QString RangeSummary(const QString &fieldName, const QString &fromText, const QString &toText);
/// A typed date between double quotes; a relative one as "\"=expr\" [date] ".
QString DateValueText(const QString &dateText, const DateResolver &resolver);
QString DateRangeSummary(const QString &fieldName, const QString &fromDate, const QString &toDate,
                         const DateResolver &resolver);

/// One tab's address group as entered. City, state and zip hold the
/// entries of their lists joined by ",".
struct AddressCriteria
{
    TFieldOperation address1Op = foNoOp;
    TFieldOperation address2Op = foNoOp;
    TFieldOperation aptSuiteOp = foNoOp;
    TFieldOperation cityOp = foNoOp;
    TFieldOperation stateOp = foNoOp;
    TFieldOperation zipOp = foNoOp;
    TFieldOperation countryOp = foNoOp;
    QString address1;
    QString address2;
    QString aptSuite;
    QString city;
    QString state;
    QString zip;
    QString zipTo;
    QString country;
    /// 0 any, 1 permitted ('Y'), 2 not permitted ('N').
    int marketPermit = 0;
    bool invalidOnly = false;
};

} // namespace TabBufferFuncs
