/*
 * Checks the SQL conditions that a pair of number or date bounds turns into, as plain text and
 * without a database. The table-driven tests fill two tab values, build the condition and compare
 * it literally, so spacing and number format count too. The last two tests change settings held
 * behind static calls, the local time zone and the date resolver, and put an empty value back
 * before they end so that later tests don't inherit them.
 */
#include "features/query/server/rangecriteria.h"

#include "features/query/model/tabvalues.h"
#include "features/query/sql/sqlclause.h"
#include "platform/timezoneutils.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace RangeCriteria;

namespace {

void setNumber(TabValues::Number &number, const char *text)
{
    number.text = QString::fromUtf8(text);
}

// An invalid QDate stands for a bound that isn't given: the field is reset and stays empty.
void setDate(TabValues::Date &date, const QDate &value)
{
    date.Reset();
    if (value.isValid())
        date.SetDate(value);
}

QString whereText(TCustomExpressionSQLClause &where)
{
    QStringList items;
    for (int i = 0; i < where.Count(); ++i)
        items << where.Item(i);
    return items.join(QStringLiteral(" | "));
}

} // namespace

TEST(RangeCriteriaTest, whole_number_range_takes_the_bounds_that_are_given)
{
    struct Case
    {
        const char *label;
        const char *from;
        const char *to;
        const char *expected;
    };
    // Rounding comes before the text is written: 9.6 becomes 10 and 20.4 becomes 20.
    const Case cases[] = {
        {"both bounds", "10", "20", "RC.NO BETWEEN 10 AND 20"},
        {"from only", "10", "", "RC.NO>=10"},
        {"to only", "", "20", "RC.NO<=20"},
        {"zero counts as absent", "0", "20", "RC.NO<=20"},
        {"zero with decimals counts as absent", "0.00", "0", ""},
        {"neither", "", "", ""},
        {"rounded to whole numbers", "9.6", "20.4", "RC.NO BETWEEN 10 AND 20"},
        {"text that is no number counts as absent", "1') OR (1=1", "5", "RC.NO<=5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TabValues::Number from("NEFROM", 1, 0);
        TabValues::Number to("NETO", 2, 0);
        setNumber(from, c.from);
        setNumber(to, c.to);
        TWhereClause where;
        AddWholeNumberRange(where, QStringLiteral("RC.NO"), from, to);
        EXPECT_EQ(whereText(where), QString::fromUtf8(c.expected));
        // The joined text is empty both for no item and for one empty item, so the count proves
        // that absent bounds add nothing.
        EXPECT_EQ(where.Count(), *c.expected ? 1 : 0);
    }
}

TEST(RangeCriteriaTest, date_range_runs_from_the_start_of_the_first_day_to_the_end_of_the_last)
{
    struct Case
    {
        const char *label;
        QDate from;
        QDate to;
        const char *expected;
    };
    // The last day counts in full, so equal dates give a range of a whole day, not an equality.
    const Case cases[] = {
        {"both dates", QDate(2021, 3, 1), QDate(2021, 3, 14),
         "B.DEPARTDATE BETWEEN '01-MAR-2021 0:00:00' AND '14-MAR-2021 23:59:59.9999'"},
        {"from only", QDate(2021, 3, 1), QDate(), "B.DEPARTDATE>='01-MAR-2021 0:00:00'"},
        {"to only", QDate(), QDate(2021, 3, 14), "B.DEPARTDATE<='14-MAR-2021 23:59:59.9999'"},
        {"one day", QDate(2021, 3, 1), QDate(2021, 3, 1),
         "B.DEPARTDATE BETWEEN '01-MAR-2021 0:00:00' AND '01-MAR-2021 23:59:59.9999'"},
        {"neither", QDate(), QDate(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TabValues::Date from("DEFROM", 1);
        TabValues::Date to("DETO", 2);
        setDate(from, c.from);
        setDate(to, c.to);
        EXPECT_EQ(DateTimeRangeText(QStringLiteral("B.DEPARTDATE"), from, to, false), QString::fromUtf8(c.expected));
        TWhereClause where;
        AddDateTimeRange(where, QStringLiteral("B.DEPARTDATE"), from, to, false);
        EXPECT_EQ(whereText(where), QString::fromUtf8(c.expected));
    }
}

TEST(RangeCriteriaTest, date_range_in_utc_moves_both_bounds_by_the_local_offset)
{
    TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
    TabValues::Date from("DEFROM", 1);
    TabValues::Date to("DETO", 2);
    setDate(from, QDate(2021, 1, 10));
    // The two dates lie on either side of the daylight saving change, so a single offset for both
    // bounds would fail one of them. The end of 10 July plus four hours falls on 11 July.
    setDate(to, QDate(2021, 7, 10));
    const QString text = DateTimeRangeText(QStringLiteral("A.STARTDATETIME"), from, to, true);
    TimeZoneUtils::SetLocalTimeZone(QTimeZone());
    // Winter is five hours behind UTC, summer four.
    EXPECT_EQ(text, "A.STARTDATETIME BETWEEN '10-JAN-2021 5:00:00' AND '11-JUL-2021 3:59:59.9999'");
}

TEST(RangeCriteriaTest, relative_date_is_evaluated_when_the_text_is_built)
{
    TabValues::Date::SetResolver([](const QString &expression) {
        return expression == QStringLiteral("=TODAY") ? QDate(2024, 2, 29) : QDate();
    });
    TabValues::Date from("DEFROM", 1);
    TabValues::Date to("DETO", 2);
    // The expression is stored as text, so the resolver has to be in place by the time
    // DateTimeRangeText runs.
    from.text = QStringLiteral("=TODAY");
    EXPECT_EQ(DateTimeRangeText(QStringLiteral("I.ISSUEDATE"), from, to, false), "I.ISSUEDATE>='29-FEB-2024 0:00:00'");
    TabValues::Date::SetResolver({});
}
