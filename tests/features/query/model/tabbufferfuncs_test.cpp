/*
 * Compares the summary phrases for texts, ranges, dates and month-day-year parts with literal
 * strings, and checks that a date resolver's exception reaches the caller. The fixture sets a US
 * English default locale around each test, and a fixed resolver makes relative dates independent
 * of the current day.
 */
#include "features/query/model/tabbufferfuncs.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace TabBufferFuncs;

class TabBufferFuncsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A default-constructed QLocale copies the current default, so it has to be taken before
        // setDefault. The expected "[3/5/24]" for 5 March 2024 depends on the US short date
        // format.
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

namespace {

// Only "=T" resolves; any other text throws, "1/2/2024" included.
QDate fixedResolver(const QString &expression)
{
    if (expression == QStringLiteral("=T"))
        return QDate(2024, 3, 5);
    throw Exception(QStringLiteral("Invalid Date. Please enter again."));
}

} // namespace


TEST_F(TabBufferFuncsTest, summary_lines_read_word_for_word)
{
    // The texts are computed while the array is initialised, which is after SetUp has set the
    // locale. Blanks are compared too: a resolved date is followed by one of its own, hence the
    // two before "And".
    const struct
    {
        const char *label;
        QString text;
        const char *expected;
    } cases[] = {
        {"starts with", StartsWithSummary("Last Name", "Sm"), "Last Name Starts With \"Sm\""},
        {"equal to", EqualToSummary("City", "Oslo"), "City Is Equal to \"Oslo\""},
        {"equal to, bare", EqualToSummaryNoQuotes("Branch", "[1,2]"), "Branch Is Equal to [1,2]"},
        {"range, both", RangeSummary("Age", "5", "9"), "Age Between 5 And 9"},
        {"range, from only", RangeSummary("Age", "5", ""), "Age Greater than or Equal to 5"},
        {"range, to only", RangeSummary("Age", "", "9"), "Age Less than or Equal to 9"},
        {"range, neither", RangeSummary("Age", "", ""), ""},
        {"dates, absolute", DateRangeSummary("Created", "1/2/2024", "1/9/2024", fixedResolver),
         "Created Between \"1/2/2024\" And \"1/9/2024\""},
        {"dates, relative from", DateRangeSummary("Created", "=T", "1/9/2024", fixedResolver),
         "Created Between \"=T\" [3/5/24]  And \"1/9/2024\""},
        {"dates, relative to ends in a blank", DateRangeSummary("Created", "", "=T", fixedResolver),
         "Created Less than or Equal to \"=T\" [3/5/24] "},
        {"month day year", MonthDayYearText(1, "5", "1970"), "January 5, 1970"},
        {"day alone", MonthDayYearText(0, "5", ""), "5"},
        {"month and year", MonthDayYearText(3, "", "1970"), "March 1970"},
        {"month 13 is no month", MonthDayYearText(13, "5", "1970"), "5, 1970"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected)) << c.label;
}

TEST_F(TabBufferFuncsTest, an_unreadable_relative_date_stops_the_summary)
{
    try {
        DateRangeSummary("Created", "=nonsense", "", fixedResolver);
        // Reached only when nothing was thrown; FAIL() records the failure and returns from the
        // test.
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid Date. Please enter again."));
    }
}
