/*
 * Checks the helpers that turn filter criteria into readable summary text and into address
 * conditions of an SQL statement. The two larger tests are tables that pair an input, or the text
 * built from it, with the exact expected result, and a loop compares them row by row. No database
 * is needed, because the address conditions are read back from the generator's clause lists.
 * Locale and relative dates are fixed so that the expected texts stay constant.
 */
#include "features/query/server/tabbufferfuncs.h"

#include "features/query/sql/sqlgenerator.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace TabBufferFuncs;

// Pins the default locale to US English during a test, because a resolved date is expected in that
// locale's short form: 5 March 2024 reads 3/5/24.
class TabBufferFuncsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before setDefault, as QLocale() takes the default current at that moment; TearDown
        // puts it back for later tests in the same process.
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

namespace {

// Knows =T alone and throws on everything else, so a summary that passed an absolute date such as
// 1/2/2024 to its resolver would fail the test.
QDate fixedResolver(const QString &expression)
{
    if (expression == QStringLiteral("=T"))
        return QDate(2024, 3, 5);
    throw Exception(QStringLiteral("Invalid Date. Please enter again."));
}

} // namespace


TEST_F(TabBufferFuncsTest, summary_lines_read_word_for_word)
{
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
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid Date. Please enter again."));
    }
}

namespace {

struct AddressCase
{
    const char *label;
    TabBufferFuncs::AddressCriteria criteria;
    TCountryCodeType edition;
    bool result;
    // The whole WHERE list in order; an extra or swapped condition fails the case.
    QStringList where;
    // The FROM line at index 1 as it should read afterwards, including conditions repeated in its
    // ON part.
    const char *joinLine;
};

AddressCriteria cityStateEqual()
{
    AddressCriteria c;
    c.cityOp = foEqual;
    c.city = QStringLiteral("Oslo");
    c.stateOp = foEqual;
    c.state = QStringLiteral("NY");
    return c;
}

AddressCriteria cityBlank()
{
    AddressCriteria c;
    c.cityOp = foIsBlank;
    return c;
}

AddressCriteria zipRange()
{
    AddressCriteria c;
    c.zipOp = foInRange;
    c.zip = QStringLiteral("10000");
    c.zipTo = QStringLiteral("19999");
    return c;
}

AddressCriteria permitNo()
{
    AddressCriteria c;
    c.marketPermit = 2;
    return c;
}

AddressCriteria zipEqualCityAny()
{
    // Mixed on purpose: main is expected back in capitals, and the comma in Oslo,Bergen has to
    // split into two quoted values.
    AddressCriteria c;
    c.zipOp = foEqual;
    c.zip = QStringLiteral("10001");
    c.cityOp = foInAny;
    c.city = QStringLiteral("Oslo,Bergen");
    c.address1Op = foStartsWith;
    c.address1 = QStringLiteral("main");
    c.invalidOnly = true;
    return c;
}

} // namespace

TEST_F(TabBufferFuncsTest, address_criteria_keep_one_index_and_extend_the_join)
{
    const QString join = QStringLiteral("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO");
    // Adding 0 or an empty string to a column keeps Firebird from using its index, so one equality
    // stays plain and the others are wrapped: city wins over state, zip wins over city. The test
    // on ADDRESSNO drops profiles without an address, whose joined columns are NULL. A search for
    // a blank city omits it, since those profiles belong in its result.
    const AddressCase cases[] = {
        {"city and state equal: state loses its index", cityStateEqual(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "UPPER(A.CITY)='OSLO'", "A.STATE||''='NY'"},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO AND UPPER(A.CITY)='OSLO' AND A.STATE||''='NY'"},
        {"city blank alone needs no address", cityBlank(), TCountryCodeType::Ver_US, true,
         {"(A.CITY='' OR A.CITY IS NULL)"}, "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"zip range in the US edition", zipRange(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "A.ZIP BETWEEN '10000' AND '19999'"},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"zip range elsewhere adds nothing for zip", zipRange(), TCountryCodeType::Ver_Canada, true,
         {"A.ADDRESSNO+0>0"}, "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"marketing permission 2 only", permitNo(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "A.PERMITMARKET='N'"}, "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"zip equal keeps its index over a city list", zipEqualCityAny(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "A.ADDRESS1UPPER STARTING WITH 'MAIN'", "UPPER(A.CITY||'') IN ('OSLO','BERGEN')",
          "A.ZIP='10001'", "A.ISVALID='N'"},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO AND UPPER(A.CITY||'') IN ('OSLO','BERGEN') AND "
         "A.ZIP='10001'"},
        {"nothing set", AddressCriteria(), TCountryCodeType::Ver_US, false, {},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
    };
    for (const AddressCase &c : cases) {
        // A fresh generator for each case, because the call appends to WHERE and rewrites the join
        // line in place; PROFILE takes index 0, the join index 1.
        TKSPlusSQLGenerator g;
        g.From().Add(QStringLiteral("PROFILE P"));
        g.From().Add(join);
        EXPECT_EQ(AddAddressCriteria(g, QStringLiteral("A"), c.criteria, c.edition), c.result) << c.label;
        EXPECT_EQ(g.Where().Items(), c.where) << c.label;
        EXPECT_EQ(g.From().Item(1), QString::fromUtf8(c.joinLine)) << c.label;
    }
}
