/*
 * Compiles filter texts with FilterExpression and checks which rows they accept or which error
 * they raise. For yes-or-no answers, tables of Case entries give a text, the field values of a row
 * and the result, and expectCases() compiles the text against the shared field list and evaluates
 * it on a TestRow. Errors come at two moments: a text that is wrong in itself fails in compile(),
 * while operands whose types cannot meet fail in accepts(), once a row supplies its values. Other
 * tests cover how often names and fields are read, copies, and sharing one filter between threads.
 */
#include "data/currency.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/filterexpression.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A name's place in this list is the field index that resolveField() returns and TestRow looks
// values up by, so both depend on one unchanging order.
const QStringList &fieldNames()
{
    static const QStringList names = {
        "CARDTYPE_LINKNO", "ACTTYPE_LINKNO", "COMPLETIONDATE", "ACTDATETIME", "ALARMMINOFFSET", "CITY",
        "CODETYPE",        "COUNTRYCODE",    "GROUPTYPE_LINKNO", "ISACTIVE",  "ADDRESSNO",      "AMOUNT",
        "RATE",            "ISTODO",         "NAME",            "CREATEDATE", "ZIP",
    };
    return names;
}

// Ignores case because filters may write ActDateTime for ACTDATETIME. The -1 for a name not in the
// list is what compile() reports as an unknown field.
int resolveField(const QString &name)
{
    for (int i = 0; i < fieldNames().size(); ++i) {
        if (fieldNames()[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

using Values = std::vector<std::pair<const char *, QVariant>>;

// A row of the fields above; fields not given are NULL.
class TestRow final : public FilterRow
{
public:
    // Starts with an invalid QVariant, meaning NULL, for each field and fills in the given ones.
    // Names must come from fieldNames(), as the resolved position is used directly as an index.
    explicit TestRow(const Values &values)
        : m_values(size_t(fieldNames().size()))
    {
        for (const auto &[name, value] : values)
            m_values[size_t(resolveField(name))] = value;
    }
    QVariant value(int fieldIndex) const override { return m_values[size_t(fieldIndex)]; }

private:
    std::vector<QVariant> m_values;
};

// The raw number counts ten-thousandths, so money(125000) is 12.5, money(1000) is 0.1 and
// money(120001) is just above 12.
QVariant money(qint64 raw)
{
    return QVariant::fromValue(Currency::fromRaw(raw));
}

QDateTime utc(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second), Qt::UTC);
}

struct Case
{
    const char *expression;
    Values row;
    bool expected;
    // Comes last with a default so that most entries can leave it out and compare texts with case
    // respected.
    Qt::CaseSensitivity textComparison = Qt::CaseSensitive;
};

void expectCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        // Compiling anew for each entry keeps cases apart, even where several rows share one text.
        const FilterExpression filter = FilterExpression::compile(c.expression, resolveField, c.textComparison);
        EXPECT_EQ(filter.accepts(TestRow(c.row)), c.expected);
    }
}

// The message of the DataSetError `action` raises, or a note that it raised none.
template<typename Action>
QString errorOf(Action action)
{
    try {
        action();
    } catch (const DataSetError &error) {
        return error.message();
    }
    // No expected message reads like this, so a call that raises nothing fails the comparison and
    // shows the reason.
    return QStringLiteral("(no error)");
}

} // namespace

TEST(FilterExpression, accepts_the_filters_the_program_builds)
{
    const QDateTime activity = utc(5, 15, 0);
    // Dividing minutes by 60*24 gives a fraction of a day, the unit in which date-times are
    // shifted. For an activity at 15:00, an offset of 30 gives 14:30, equal to the literal and so
    // due, while 29 gives 14:31 and is still upcoming. 30/1440 has no exact binary form, so the
    // result must be rounded well enough to hit 14:30:00 precisely.
    const char *upcoming = "ActDateTime-(ALARMMINOFFSET/(60*24))>'2024-MAR-05 14:30:00'";
    const char *due = "ActDateTime-(ALARMMINOFFSET/(60*24))<='2024-MAR-05 14:30:00'";
    // Accepts a city without a country as well as one in CA; a NULL COUNTRYCODE passes through the
    // comparison with ''.
    const char *city = "CITY = 'YUL' AND ((COUNTRYCODE = '') OR (COUNTRYCODE = 'CA'))";
    expectCases({
        {"CardType_LinkNo in (0,6)", {{"CARDTYPE_LINKNO", 6}}, true},
        {"CardType_LinkNo in (0,6)", {{"CARDTYPE_LINKNO", 3}}, false},
        {"CardType_LinkNo in (0,6)", {}, false},
        {"CARDTYPE_LINKNO<>6", {{"CARDTYPE_LINKNO", 5}}, true},
        {"CARDTYPE_LINKNO<>6", {{"CARDTYPE_LINKNO", 6}}, false},
        {"CARDTYPE_LINKNO<>6", {}, false},
        {"ACTTYPE_LINKNO=0 AND COMPLETIONDATE IS NULL", {{"ACTTYPE_LINKNO", 0}}, true},
        {"ACTTYPE_LINKNO=0 AND COMPLETIONDATE IS NULL", {{"ACTTYPE_LINKNO", 0}, {"COMPLETIONDATE", activity}}, false},
        {"ACTTYPE_LINKNO=0 AND COMPLETIONDATE IS NULL", {{"ACTTYPE_LINKNO", 2}}, false},
        {"1=1", {}, true},
        // The alarm fires ALARMMINOFFSET minutes before the activity.
        {upcoming, {{"ACTDATETIME", activity}, {"ALARMMINOFFSET", 29}}, true},
        {upcoming, {{"ACTDATETIME", activity}, {"ALARMMINOFFSET", 30}}, false},
        {due, {{"ACTDATETIME", activity}, {"ALARMMINOFFSET", 30}}, true},
        {due, {{"ACTDATETIME", activity}, {"ALARMMINOFFSET", 29}}, false},
        {upcoming, {{"ACTDATETIME", activity}}, false},
        {due, {{"ACTDATETIME", activity}}, false},
        {"UPPER(CITY)='PARIS' AND CODETYPE='A'", {{"CITY", "Paris"}, {"CODETYPE", "A"}}, true},
        {"UPPER(CITY)='PARIS' AND CODETYPE='A'", {{"CITY", "Paris"}, {"CODETYPE", "a"}}, false},
        {city, {{"CITY", "YUL"}, {"COUNTRYCODE", ""}}, true},
        {city, {{"CITY", "YUL"}, {"COUNTRYCODE", "CA"}}, true},
        {city, {{"CITY", "YUL"}}, true},
        {city, {{"CITY", "YUL"}, {"COUNTRYCODE", "US"}}, false},
        {city, {{"CITY", "YYZ"}, {"COUNTRYCODE", "CA"}}, false},
        {"GROUPTYPE_LINKNO=3 AND ISACTIVE='Y'", {{"GROUPTYPE_LINKNO", 3}, {"ISACTIVE", "Y"}}, true},
        {"GROUPTYPE_LINKNO=3 AND ISACTIVE='Y'", {{"GROUPTYPE_LINKNO", 3}, {"ISACTIVE", "N"}}, false},
        {"addressNo=-1", {{"ADDRESSNO", qlonglong(-1)}}, true},
        {"addressNo=-1", {{"ADDRESSNO", qlonglong(1)}}, false},
    });
}

// Several cases are chosen so that a wrong reading changes the answer. 12 / 2 / 3 is 2 from left
// to right but 18 from the right, 30 / 60 would be 0 in whole numbers, and CITY='A' OR CITY='B'
// AND CODETYPE='X' would reject this row if OR were taken first.
TEST(FilterExpression, evaluates_every_element_of_the_grammar)
{
    // Money has to stay out of binary floating point: 0.1 * 3 computed in doubles is slightly more
    // than 0.3, and AMOUNT * 3 = 0.3 would fail. The difference of two date-times is a number of
    // days, so 15:00 less midnight of the same day is 0.625.
    expectCases({
        // Comparisons.
        {"RATE < 2.5", {{"RATE", 2.4}}, true},
        {"RATE > 2.5", {{"RATE", 2.5}}, false},
        {"RATE <= 2.5", {{"RATE", 2.5}}, true},
        {"RATE >= 2.5", {{"RATE", 2.4}}, false},
        {"RATE >= 2.5", {{"RATE", 2.5}}, true},
        {"NAME > 'M'", {{"NAME", "Nadia"}}, true},
        // Keywords and names in any case, blanks optional.
        {"cardtype_linkno IN(0,6)and not(ACTTYPE_LINKNO=1)", {{"CARDTYPE_LINKNO", 0}, {"ACTTYPE_LINKNO", 2}}, true},
        {"  CITY\t=\n'A'  ", {{"CITY", "A"}}, true},
        // AND binds tighter than OR; parentheses override.
        {"CITY='A' OR CITY='B' AND CODETYPE='X'", {{"CITY", "A"}, {"CODETYPE", "Y"}}, true},
        {"(CITY='A' OR CITY='B') AND CODETYPE='X'", {{"CITY", "A"}, {"CODETYPE", "Y"}}, false},
        {"NOT CITY='A'", {{"CITY", "B"}}, true},
        {"NOT NOT CITY='A'", {{"CITY", "A"}}, true},
        {"CITY IS NOT NULL", {{"CITY", ""}}, true},
        {"CITY IS NULL", {{"CITY", ""}}, false},
        {"CARDTYPE_LINKNO IN (1, ALARMMINOFFSET + 1)", {{"CARDTYPE_LINKNO", 31}, {"ALARMMINOFFSET", 30}}, true},
        // Arithmetic: precedence, left to right, float division, unary minus.
        {"ALARMMINOFFSET + 1 = 31", {{"ALARMMINOFFSET", 30}}, true},
        {"ALARMMINOFFSET - 40 = -10", {{"ALARMMINOFFSET", 30}}, true},
        {"ALARMMINOFFSET * 2 = 60", {{"ALARMMINOFFSET", 30}}, true},
        {"ALARMMINOFFSET / 60 = 0.5", {{"ALARMMINOFFSET", 30}}, true},
        {"2 + 3 * 4 = 14", {}, true},
        {"(2 + 3) * 4 = 20", {}, true},
        {"10 - 2 - 3 = 5", {}, true},
        {"12 / 2 / 3 = 2", {}, true},
        {"-ALARMMINOFFSET = -30", {{"ALARMMINOFFSET", 30}}, true},
        {"ALARMMINOFFSET - -5 = 35", {{"ALARMMINOFFSET", 30}}, true},
        // Texts: doubled quotes, empty text, UPPER and LOWER.
        {"NAME = 'O''Hara'", {{"NAME", "O'Hara"}}, true},
        {"NAME = ''", {{"NAME", ""}}, true},
        {"LOWER(NAME) = 'o''hara'", {{"NAME", "O'Hara"}}, true},
        {"UPPER(ALARMMINOFFSET) = '30'", {{"ALARMMINOFFSET", 30}}, true},
        // Money stays exact against whole numbers, decimals and quoted numbers.
        {"AMOUNT = 12.5", {{"AMOUNT", money(125000)}}, true},
        {"AMOUNT = 0.1", {{"AMOUNT", money(1000)}}, true},
        {"AMOUNT = 12", {{"AMOUNT", money(120000)}}, true},
        {"AMOUNT > 12", {{"AMOUNT", money(120001)}}, true},
        {"AMOUNT < -12", {{"AMOUNT", money(-120001)}}, true},
        {"AMOUNT = '12.50'", {{"AMOUNT", money(125000)}}, true},
        {"AMOUNT + 1 = 13.5", {{"AMOUNT", money(125000)}}, true},
        {"AMOUNT * 3 = 0.3", {{"AMOUNT", money(1000)}}, true},
        {"AMOUNT / 4 = 3.125", {{"AMOUNT", money(125000)}}, true},
        // Date-times: dates at midnight, quoted forms, days added, differences in days.
        {"CREATEDATE = '2024-03-05'", {{"CREATEDATE", QDate(2024, 3, 5)}}, true},
        {"CREATEDATE < '2024-mar-05 00:01'", {{"CREATEDATE", QDate(2024, 3, 5)}}, true},
        {"ACTDATETIME = '2024-03-05 15:00'", {{"ACTDATETIME", utc(5, 15, 0)}}, true},
        {"ACTDATETIME = '2024-03-05 15:00:01'", {{"ACTDATETIME", utc(5, 15, 0)}}, false},
        {"ACTDATETIME + 1 > '2024-03-06 14:59:59'", {{"ACTDATETIME", utc(5, 15, 0)}}, true},
        {"ACTDATETIME - 0.5 = '2024-03-05 03:00'", {{"ACTDATETIME", utc(5, 15, 0)}}, true},
        {"ACTDATETIME - CREATEDATE = 0.625", {{"ACTDATETIME", utc(5, 15, 0)}, {"CREATEDATE", QDate(2024, 3, 5)}}, true},
        {"ACTDATETIME > CREATEDATE", {{"ACTDATETIME", utc(5, 15, 0)}, {"CREATEDATE", QDate(2024, 3, 5)}}, true},
        {"COMPLETIONDATE < ACTDATETIME", {{"ACTDATETIME", utc(5, 15, 0)}, {"COMPLETIONDATE", utc(4, 23, 59)}}, true},
    });
}

// The other operand decides how a text is read. NAME > 2 compares 10 with 2 and is true, whereas
// as texts '10' would sort before '2'. Against a number, blanks around the digits and leading
// zeros do not matter.
TEST(FilterExpression, reads_text_as_the_type_it_meets)
{
    // A row's text that cannot be converted makes the test unknown, so one odd value such as H3Z
    // 2Y7 does not stop the filtering. A literal that cannot be converted raises an error instead,
    // as the error tests show.
    expectCases({
        {"ZIP = 12345", {{"ZIP", "12345"}}, true},
        {"ZIP = 12345", {{"ZIP", " 12345 "}}, true},
        {"ZIP = 12345", {{"ZIP", "012345"}}, true},
        // A text that is no number makes the test unknown, in both senses.
        {"ZIP = 12345", {{"ZIP", "H3Z 2Y7"}}, false},
        {"NOT ZIP = 12345", {{"ZIP", "H3Z 2Y7"}}, false},
        {"ZIP + 1 IS NULL", {{"ZIP", "H3Z"}}, true},
        {"GROUPTYPE_LINKNO = '3'", {{"GROUPTYPE_LINKNO", 3}}, true},
        {"GROUPTYPE_LINKNO = '3.0'", {{"GROUPTYPE_LINKNO", 3}}, true},
        {"RATE > '2'", {{"RATE", 2.5}}, true},
        {"'5' + ALARMMINOFFSET = 35", {{"ALARMMINOFFSET", 30}}, true},
        {"NAME > 2", {{"NAME", "10"}}, true},
        {"ISTODO = 'Y'", {{"ISTODO", true}}, true},
        {"ISTODO = 'N'", {{"ISTODO", false}}, true},
        {"ISTODO = 'True'", {{"ISTODO", false}}, false},
        {"ISTODO = 1", {{"ISTODO", true}}, true},
        {"ZIP = '2024-03-05'", {{"ZIP", "2024-03-05"}}, true},
        {"CREATEDATE = ZIP", {{"CREATEDATE", QDate(2024, 3, 5)}, {"ZIP", "2024-MAR-05"}}, true},
        {"CREATEDATE = ZIP", {{"CREATEDATE", QDate(2024, 3, 5)}, {"ZIP", "soon"}}, false},
    });
}

// A test has three results, true, false and unknown, and a row is accepted on true alone. NOT
// leaves unknown as it is, so neither CITY = 'A' nor its negation accepts a row without a city.
TEST(FilterExpression, null_operands_make_the_test_unknown_and_never_accepted)
{
    // IN must look past an unknown element: 2 IN (NULL, 2) is true, while 2 IN (1, NULL) is
    // unknown and stays so under NOT. Arithmetic with NULL gives NULL, and so does division by
    // zero.
    expectCases({
        {"CITY = 'A'", {}, false},
        {"CITY <> 'A'", {}, false},
        {"NOT (CITY = 'A')", {}, false},
        {"CITY = CODETYPE", {}, false},
        {"CARDTYPE_LINKNO IN (1, 2)", {}, false},
        {"NOT CARDTYPE_LINKNO IN (1, ALARMMINOFFSET)", {{"CARDTYPE_LINKNO", 2}}, false},
        {"NOT CARDTYPE_LINKNO IN (1, ALARMMINOFFSET)", {{"CARDTYPE_LINKNO", 2}, {"ALARMMINOFFSET", 3}}, true},
        {"CARDTYPE_LINKNO IN (ALARMMINOFFSET, 2)", {{"CARDTYPE_LINKNO", 2}}, true},
        // Unknown OR true is true; unknown AND false is false, so its negation is true.
        {"CITY = 'A' OR 1=1", {}, true},
        {"NOT (CITY = 'A' AND 1=0)", {}, true},
        {"NOT (CITY = 'A' OR 1=0)", {}, false},
        {"ALARMMINOFFSET + 1 IS NULL", {}, true},
        {"UPPER(CITY) IS NULL", {}, true},
        {"ALARMMINOFFSET / 0 IS NULL", {{"ALARMMINOFFSET", 30}}, true},
        {"ACTDATETIME - ALARMMINOFFSET IS NULL", {{"ACTDATETIME", utc(5, 15, 0)}}, true},
        // NULL meets the literal '' as the empty text it stands for.
        {"COUNTRYCODE = ''", {}, true},
        {"COUNTRYCODE <> ''", {}, false},
        {"COUNTRYCODE IN ('', 'CA')", {}, true},
        {"COUNTRYCODE = ' '", {}, false},
    });
}

TEST(FilterExpression, ignores_the_case_of_texts_only_when_asked)
{
    // 'B' sorts before 'a' by character code but after it once case is ignored, so CITY > 'a'
    // changes its answer.
    expectCases({
        {"CITY = 'paris'", {{"CITY", "Paris"}}, false},
        {"CITY = 'paris'", {{"CITY", "Paris"}}, true, Qt::CaseInsensitive},
        {"CITY IN ('lon', 'paris')", {{"CITY", "PARIS"}}, true, Qt::CaseInsensitive},
        {"CITY <> 'PARIS'", {{"CITY", "paris"}}, false, Qt::CaseInsensitive},
        {"CITY > 'a'", {{"CITY", "B"}}, false},
        {"CITY > 'a'", {{"CITY", "B"}}, true, Qt::CaseInsensitive},
    });

    FilterExpression filter = FilterExpression::compile("CITY = 'paris'", resolveField);
    // The copy is taken before the switch and must keep its own setting, so changing one filter
    // never alters another.
    const FilterExpression copy = filter;
    filter.setCaseSensitivity(Qt::CaseInsensitive);
    const TestRow row(Values{{"CITY", "Paris"}});
    EXPECT_TRUE(filter.accepts(row));
    EXPECT_FALSE(copy.accepts(row));
}

TEST(FilterExpression, date_literals_read_english_months_whatever_the_locale)
{
    // With French as the default locale, month names read through that default would not match JAN
    // or FEB. The setting is shared by the whole process, so it is put back at the end.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const char *months[] = {"JAN", "feb", "Mar", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int month = 1; month <= 12; ++month) {
        const QString text = QStringLiteral("CREATEDATE = '2024-%1-15 00:00:00'").arg(QLatin1String(months[month - 1]));
        SCOPED_TRACE(text.toStdString());
        const FilterExpression filter = FilterExpression::compile(text, resolveField);
        EXPECT_TRUE(filter.accepts(TestRow(Values{{"CREATEDATE", QDate(2024, month, 15)}})));
    }
    QLocale::setDefault(QLocale::c());
}

TEST(FilterExpression, blank_text_accepts_every_row)
{
    // Blanks alone compile to the same thing as a filter built without a text: no condition, hence
    // no row refused.
    const FilterExpression filter = FilterExpression::compile(" \t", resolveField);
    EXPECT_TRUE(filter.isEmpty());
    EXPECT_TRUE(filter.accepts(TestRow(Values{})));
    EXPECT_TRUE(FilterExpression().accepts(TestRow(Values{})));
}

TEST(FilterExpression, resolves_names_once_and_reads_rows_through_either_accessor)
{
    int resolved = 0;
    const FilterExpression filter = FilterExpression::compile(
        "city='A' AND (CITY='A' OR zip=1)", [&resolved](const QString &name) {
            ++resolved;
            return resolveField(name);
        });
    // One call for each mention, not for each distinct field: city, CITY and zip make three. The
    // count must stay at 3 after rows are tested, since evaluation works with the indexes alone.
    EXPECT_EQ(resolved, 3);

    std::vector<int> read;
    const QVariant city = QStringLiteral("A");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(filter.accepts([&](int field) {
            read.push_back(field);
            return field == resolveField("CITY") ? city : QVariant();
        }));
    }
    EXPECT_EQ(resolved, 3);
    // OR stops at its first true operand, so ZIP is never read.
    EXPECT_EQ(read.size(), size_t(10));
    // Each of the five rows reads CITY twice, once on either side of AND, which makes the ten
    // reads.
    EXPECT_EQ(std::count(read.begin(), read.end(), resolveField("CITY")), 10);
}

// Positions count from 1, and an error at the end of the text points one past its last character:
// CITY = has six characters, so the missing value is at 7. An unterminated text is reported where
// its opening quote stands.
TEST(FilterExpression, rejects_malformed_text_naming_the_position_and_token)
{
    const struct
    {
        QString expression;
        QString message;
    } cases[] = {
        {"FOO = 1", "position 1: unknown field 'FOO'"},
        {"CITY =", "position 7: a value expected but the expression ends"},
        {"CITY = 'A' AND", "position 15: a value expected but the expression ends"},
        {"CITY == 'A'", "position 7: a value expected but '=' found"},
        {"CITY = NULL", "position 8: a value expected but 'NULL' found"},
        {"CITY = 'abc", "position 8: unterminated text"},
        {"CITY = 'it''s", "position 8: unterminated text"},
        {"(CITY = 'A'", "position 12: ')' expected but the expression ends"},
        {"CITY", "position 1: a comparison is needed here, not a value"},
        {"NOT CITY", "position 5: a comparison is needed here, not a value"},
        {"CITY = 'A' AND 1", "position 16: a comparison is needed here, not a value"},
        {"(CITY='A') + 1 = 2", "position 6: a value is needed here, not a comparison"},
        {"UPPER(CITY='A') = 'T'", "position 11: ')' expected but '=' found"},
        {"CITY = 'A' CODETYPE = 'B'", "position 12: unexpected 'CODETYPE'"},
        {"1 = 1 = 1", "position 7: unexpected '='"},
        {"CITY = 'A')", "position 11: unexpected ')'"},
        {"CITY # 1", "position 6: invalid character '#'"},
        {"CITY != 'A'", "position 6: invalid character '!'"},
        {"CARDTYPE_LINKNO IN 0,6", "position 20: '(' expected but '0' found"},
        {"CARDTYPE_LINKNO IN ()", "position 21: a value expected but ')' found"},
        {"CARDTYPE_LINKNO IN (0,6", "position 24: ')' expected but the expression ends"},
        {"ADDRESSNO IS 5", "position 14: 'NULL' expected but '5' found"},
        {"SQRT(RATE) > 1", "position 1: unknown function 'SQRT'"},
        {"RATE + 'abc' > 1", "position 8: 'abc' is not a number"},
        {"-'x' = 1", "position 2: 'x' is not a number"},
        {QString("(").repeated(150) + "1=1" + QString(")").repeated(150), "the expression is nested too deeply"},
        {QString("NOT ").repeated(300) + "1=1", "the expression is nested too deeply"},
    };
    for (const auto &c : cases) {
        // The nesting cases run to hundreds of characters, so the trace is cut to keep a failure
        // readable.
        SCOPED_TRACE(c.expression.left(60).toStdString());
        try {
            FilterExpression::compile(c.expression, resolveField);
            ADD_FAILURE() << "no error";
        } catch (const DataSetError &error) {
            EXPECT_TRUE(error.message().startsWith("Error in filter expression at ")) << error.message().toStdString();
            // Just the end is compared, which lets the nesting cases leave out the position. The
            // start is checked separately, and detail() must carry the complete text.
            EXPECT_TRUE(error.message().endsWith(c.message)) << error.message().toStdString();
            EXPECT_EQ(error.detail(), c.expression);
        }
    }
}

// compile() learns a field's index but not its type, so these texts compile and fail when a row is
// tested. The position is that of the operator where the operands meet: in ACTDATETIME > 'soon' it
// is 13, after eleven letters and a blank.
TEST(FilterExpression, raises_when_operand_types_cannot_meet)
{
    // The fields used below all have values, because a NULL operand would make the test unknown
    // instead of raising.
    const TestRow row(Values{{"ACTDATETIME", utc(5, 15, 0)}, {"CARDTYPE_LINKNO", 6}, {"ISTODO", true}});
    const struct
    {
        const char *expression;
        QString message;
    } cases[] = {
        {"ACTDATETIME > 'soon'", "position 13: 'soon' is not a valid date and time"},
        {"ACTDATETIME > '2024-02-30'", "position 13: '2024-02-30' is not a valid date and time"},
        {"ACTDATETIME > '2024-MRZ-05'", "position 13: '2024-MRZ-05' is not a valid date and time"},
        {"ACTDATETIME > '2024-03-05 25:00'", "position 13: '2024-03-05 25:00' is not a valid date and time"},
        {"ACTDATETIME > 5", "position 13: cannot compare a date and time with a number"},
        {"ACTDATETIME * 2 > '2024-03-05'", "position 13: cannot calculate a date and time * a number"},
        {"1 - ACTDATETIME > 0", "position 3: cannot calculate a number - a date and time"},
        {"ACTDATETIME + ACTDATETIME > '2024-03-05'", "position 13: cannot calculate a date and time + a date and time"},
        {"CARDTYPE_LINKNO = 'six'", "position 17: 'six' is not a number"},
        {"ISTODO = 'maybe'", "position 8: 'maybe' is not a Boolean value"},
        {"ISTODO + 1 = 2", "position 8: cannot calculate a Boolean value + a number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        const FilterExpression filter = FilterExpression::compile(c.expression, resolveField);
        // Compilation stays outside errorOf(), so an error raised too early is not mistaken for
        // the expected one.
        EXPECT_EQ(errorOf([&] { filter.accepts(row); }), "Error in filter expression at " + c.message);
    }
}

// The threads share one const filter while each builds its own rows, so accepts() must not keep
// changing state inside the filter between or during calls.
TEST(FilterExpression, one_compiled_filter_serves_several_threads)
{
    const FilterExpression filter = FilterExpression::compile(
        "ActDateTime-(ALARMMINOFFSET/(60*24))<='2024-MAR-05 14:30:00' AND UPPER(CITY) IN ('YUL', 'PARIS')", resolveField);
    // Atomic because four threads add to it at once; a plain int could lose increments and spoil
    // the exact total.
    std::atomic<int> accepted = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int minutes = 0; minutes < 1000; ++minutes) {
                const Values values = {{"ACTDATETIME", utc(5, 15, 0)}, {"ALARMMINOFFSET", minutes}, {"CITY", "Paris"}};
                const TestRow row(values);
                if (filter.accepts(row))
                    ++accepted;
            }
        });
    }
    // The threads use locals of this test by reference, so they must finish before the total is
    // read and those locals go away.
    for (std::thread &thread : threads)
        thread.join();
    // Due from 30 minutes before the activity onwards: offsets 30 to 999.
    EXPECT_EQ(accepted.load(), 4 * 970);
}
