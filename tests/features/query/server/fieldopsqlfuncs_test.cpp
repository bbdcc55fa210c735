/*
 * Compares the SQL text built for each field operator with literal strings; no database is
 * involved. The first two tests look at criterion functions that return a string, the next two at
 * builders that add items to a where clause: foNotEqual goes through a sub-select when one is
 * given, foEqual tests the joined column. Some tests switch the default locale to German to show
 * that numbers in the SQL keep a decimal point, and put the former locale back at the end.
 */
#include "features/query/server/fieldopsqlfuncs.h"

#include "features/query/sql/sqlclause.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

using namespace FieldOpSQLFuncs;

namespace {

// The time defaults to midnight, and that matters for an upper bound: 31 January at 0:00 is
// extended to 23:59:59.9999, while 12:30 is kept as given.
QDateTime day(int y, int m, int d, QTime t = QTime(0, 0))
{
    return QDateTime(QDate(y, m, d), t);
}

struct TextCase
{
    const char *label;
    QString text;
    const char *expected;
};

// The texts are computed before the call. EXPECT_EQ does not stop the loop, so one run reports
// every differing case by its label.
void expectAll(const std::initializer_list<TextCase> &cases)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected)) << c.label;
}

} // namespace

TEST(FieldOpSQLFuncsTest, text_criteria_follow_the_case_rule_and_quote_values)
{
    // With the case rule on, column and value are both put in upper case, unless the column
    // already has UPPER or the value is only digits. Quotes inside a value are doubled: o'neil
    // becomes 'O''NEIL'. A comparison with NULL is not true in SQL, so less, less or equal, not
    // equal and not in any add "OR F IS NULL" to keep rows without a value; greater and greater or
    // equal leave them out. The empty value turns this round: equal takes NULL, not equal does
    // not.
    expectAll({
        {"equal, empty value", StrCriterionStr(foEqual, "P.NAME", "", true), "(P.NAME='' OR P.NAME IS NULL)"},
        {"equal, case rule", StrCriterionStr(foEqual, "T.LASTNAME", "o'neil", true), "UPPER(T.LASTNAME)='O''NEIL'"},
        {"equal, case kept", StrCriterionStr(foEqual, "T.LASTNAME", "o'neil", false), "T.LASTNAME='o''neil'"},
        {"no double upper", StrCriterionStr(foEqual, "UPPER(T.X)", "a", true), "UPPER(T.X)='A'"},
        {"digits stay bare", StrCriterionStr(foEqual, "T.X", "12", true), "T.X='12'"},
        {"less or equal takes null", StrCriterionStr(foLessEqual, "F", "m", false), "(F<='m' OR F IS NULL)"},
        {"greater or equal", StrCriterionStr(foGreaterEqual, "F", "m", false), "F>='m'"},
        {"less takes null", StrCriterionStr(foLess, "F", "m", false), "(F<'m' OR F IS NULL)"},
        {"greater", StrCriterionStr(foGreater, "F", "m", false), "F>'m'"},
        {"not equal takes null", StrCriterionStr(foNotEqual, "F", "a", true), "(UPPER(F)<>'A' OR F IS NULL)"},
        {"not equal to empty", StrCriterionStr(foNotEqual, "F", "", true), "F<>''"},
        {"starts with", StrCriterionStr(foStartsWith, "F", "ab", true), "UPPER(F) STARTING WITH 'AB'"},
        {"contains", StrCriterionStr(foContains, "F", "ab", false), "F CONTAINING 'ab'"},
        {"not contains", StrCriterionStr(foNotContains, "F", "ab", false), "F NOT CONTAINING 'ab'"},
        {"blank", StrCriterionStr(foIsBlank, "F", "x", false), "(F IS NULL OR F='')"},
        {"not blank", StrCriterionStr(foIsNotBlank, "F", "x", false), "F<>''"},
        {"in any list", StrCriterionStr(foInAny, "F", "a,b,c", true), "UPPER(F) IN ('A','B','C')"},
        {"in any single is equal", StrCriterionStr(foInAny, "F", "a", true), "UPPER(F)='A'"},
        {"not in any single takes null", StrCriterionStr(foNotInAny, "F", "a", false), "(F<>'a' OR F IS NULL)"},
        {"not in any list takes null", StrCriterionStr(foNotInAny, "F", "a,b", false),
         "(F NOT IN ('a','b') OR F IS NULL)"},
        {"a quote cannot end the literal", StrCriterionStr(foEqual, "F", "1') OR ('1'='1", false),
         "F='1'') OR (''1''=''1'"},
        {"range operator has no text form", StrCriterionStr(foInRange, "F", "a", false), ""},
    });
}

TEST(FieldOpSQLFuncsTest, integer_and_date_ranges)
{
    const QDateTime from = day(2024, 1, 1);
    const QDateTime to = day(2024, 1, 31);
    // The texts, not the numbers, tell whether a bound was given: 5 and 0 with "5" and "" yield
    // F>=5, not a range down to 0. Equal texts give F=5. The last argument marks the input as
    // valid; with false the result is empty. For dates too the text only shows that a bound is
    // present, as in "x", and the SQL takes the QDateTime. Excluding a single value or a closed
    // range keeps NULL rows, while excluding a half-open one gives plain F<5.
    expectAll({
        {"equal texts", IntRangeCriterionStr(foEqual, "F", 5, 5, "5", "5", true), "F=5"},
        {"equal range", IntRangeCriterionStr(foEqual, "F", 5, 9, "5", "9", true), "F BETWEEN 5 AND 9"},
        {"from only", IntRangeCriterionStr(foEqual, "F", 5, 0, "5", "", true), "F>=5"},
        {"to only", IntRangeCriterionStr(foEqual, "F", 0, 9, "", "9", true), "F<=9"},
        {"not equal single", IntRangeCriterionStr(foNotEqual, "F", 5, 5, "5", "5", true), "(F<>5 OR F IS NULL)"},
        {"not between", IntRangeCriterionStr(foNotEqual, "F", 5, 9, "5", "9", true),
         "(NOT F BETWEEN 5 AND 9 OR F IS NULL)"},
        {"not from only", IntRangeCriterionStr(foNotEqual, "F", 5, 0, "5", "", true), "F<5"},
        {"beyond 32 bits", IntRangeCriterionStr(foEqual, "F", 3000000000LL, 3000000000LL, "3000000000", "3000000000", true),
         "F=3000000000"},
        {"invalid", IntRangeCriterionStr(foEqual, "F", 5, 5, "5", "5", false), ""},
        {"blank", IntRangeCriterionStr(foIsBlank, "F", 0, 0, "", "", true), "F IS NULL"},
        {"whole day to", DateTimeRangeCriterionStr(foEqual, "D", "1/1", from, to, "1/31"),
         "D BETWEEN '01-JAN-2024 0:00:00' AND '31-JAN-2024 23:59:59.9999'"},
        {"a time is kept", DateTimeRangeCriterionStr(foEqual, "D", "", from, day(2024, 1, 31, QTime(12, 30)), "x"),
         "D<='31-JAN-2024 12:30:00'"},
        {"outside both", DateTimeRangeCriterionStr(foNotEqual, "D", "1/1", from, to, "1/31"),
         "D<'01-JAN-2024 0:00:00' OR D>'31-JAN-2024 23:59:59.9999'"},
        {"not blank", DateTimeRangeCriterionStr(foIsNotBlank, "D", "", from, to, ""), "D IS NOT NULL"},
    });
}

namespace {

// In order: the outer key, the linking column, the table and the tested column. AMOUNT therefore
// appears in the string and date cases as well, since the sub-select uses this column and not the
// joined one passed separately, such as RV.X.
const SubSelect kSub{QStringLiteral("RC.RESCARDNO"), QStringLiteral("RESCARD_LINKNO"),
                     QStringLiteral("RESCARDRESERVATION"), QStringLiteral("AMOUNT")};

// expected lists the items the builder must have added; an empty list means it added none.
struct ClauseCase
{
    const char *label;
    std::function<void(TWhereClause &)> build;
    QStringList expected;
};

} // namespace

TEST(FieldOpSQLFuncsTest, clause_builders_exclude_through_a_sub_select_for_not_from)
{
    // Copies the current default before it is replaced. The checks below do not leave the test
    // early, so the restoring line at the end is reached.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const DateBound jan1{QStringLiteral("1.1.2024"), day(2024, 1, 1)};
    const DateBound jan31{QStringLiteral("31.1.2024"), day(2024, 1, 31)};
    // NOT IN leaves out a card as soon as one of its rows is in the range, even if others are
    // outside it. Amounts are passed and written as hundredths, so "12,5" becomes 1250, while the
    // number 1.5 is written with a point despite the German locale. Again the text decides whether
    // there is a bound: "0" gives AMOUNT>=0, whereas no text on either side gives AMOUNT IS NULL.
    // Without a sub-select, the nullable date range tests the column itself and adds nothing when
    // it has no bounds.
    const ClauseCase cases[] = {
        {"amount hundredths",
         [](TWhereClause &w) { AddAmountRangeWhere(w, foNotEqual, {"12,5", 1250}, {}, "RV.AMOUNT", kSub); },
         {"RC.RESCARDNO NOT IN (SELECT RESCARD_LINKNO FROM RESCARDRESERVATION WHERE AMOUNT>=1250)"}},
        {"no bound excludes rows without a value",
         [](TWhereClause &w) { AddNumberRangeWhere(w, foNotEqual, {}, {}, "RV.AMOUNT", kSub); },
         {"RC.RESCARDNO NOT IN (SELECT RESCARD_LINKNO FROM RESCARDRESERVATION WHERE AMOUNT IS NULL)"}},
        {"number between with a point",
         [](TWhereClause &w) { AddNumberRangeWhere(w, foNotEqual, {"1,5", 1.5}, {"2", 2}, "RV.N", kSub); },
         {"RC.RESCARDNO NOT IN (SELECT RESCARD_LINKNO FROM RESCARDRESERVATION WHERE AMOUNT BETWEEN 1.5 AND 2)"}},
        {"a typed zero counts in the sub-select",
         [](TWhereClause &w) { AddNumberRangeWhere(w, foNotEqual, {"0", 0}, {}, "RV.N", kSub); },
         {"RC.RESCARDNO NOT IN (SELECT RESCARD_LINKNO FROM RESCARDRESERVATION WHERE AMOUNT>=0)"}},
        {"strings under the case rule",
         [](TWhereClause &w) { AddStrRangeWhere(w, foNotEqual, "a", "c", "RV.X", kSub, true, true); },
         {"RC.RESCARDNO NOT IN (SELECT RESCARD_LINKNO FROM RESCARDRESERVATION WHERE UPPER(AMOUNT) BETWEEN 'A' AND "
          "'C')"}},
        {"dates to the end of the day",
         [&](TWhereClause &w) { AddDateRangeWhere(w, foNotEqual, jan1, jan31, "RV.D", kSub); },
         {"RC.RESCARDNO NOT IN (SELECT RESCARD_LINKNO FROM RESCARDRESERVATION WHERE AMOUNT BETWEEN "
          "'01-JAN-2024 0:00:00' AND '31-JAN-2024 23:59:59.9999')"}},
        {"nullable date outside the range",
         [&](TWhereClause &w) { AddNullableDateRange(w, foNotEqual, jan1, jan31, "AC.D"); },
         {"(AC.D<'01-JAN-2024 0:00:00' OR AC.D>'31-JAN-2024 23:59:59.9999' OR AC.D IS NULL)"}},
        {"nullable date without bounds adds nothing",
         [](TWhereClause &w) { AddNullableDateRange(w, foNotEqual, {}, {}, "AC.D"); }, {}},
        {"no operator adds nothing",
         [](TWhereClause &w) { AddAmountRangeWhere(w, foNoOp, {"5", 500}, {}, "RV.AMOUNT", kSub); }, {}},
    };
    for (const ClauseCase &c : cases) {
        // Each case starts with an empty clause, because the whole item list is compared.
        TWhereClause where;
        c.build(where);
        EXPECT_EQ(where.Items(), c.expected) << c.label;
    }
    QLocale::setDefault(saved);
}

TEST(FieldOpSQLFuncsTest, positive_items_go_to_the_joined_column)
{
    // Both builders receive kSub, but with foEqual none of it reaches the text. Each call appends
    // one item to the same clause, in call order.
    TWhereClause where;
    AddAmountRangeWhere(where, foEqual, {"12.5", 1250}, {"20", 2000}, "RV.AMOUNT", kSub);
    AddStrRangeWhere(where, foEqual, "a", "", "RV.CODE", kSub, false, false);
    // ASSERT rather than EXPECT, since the next lines read items 0 and 1.
    ASSERT_EQ(where.Count(), 2);
    EXPECT_EQ(where.Item(0), QStringLiteral("RV.AMOUNT BETWEEN 1250 AND 2000"));
    EXPECT_EQ(where.Item(1), QStringLiteral("RV.CODE>='a'"));
}

TEST(FieldOpSQLFuncsTest, hundredths_are_written_as_exact_units)
{
    // German writes a decimal comma, so "500.25" shows that the literal does not follow the
    // locale.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::German));
    // Whole units have no fraction, as 50000 gives 500; otherwise there are two digits, as 30
    // gives 0.30. For -5 the whole part is 0, which carries no sign, so the minus has to be
    // written separately to give -0.05.
    const std::pair<qint64, const char *> cases[] = {
        {50000, "500"}, {50025, "500.25"}, {30, "0.30"}, {-5, "-0.05"}, {0, "0"}, {-123456, "-1234.56"},
    };
    for (const auto &[hundredths, expected] : cases)
        EXPECT_EQ(HundredthsAsUnitsLiteral(hundredths), QString::fromUtf8(expected)) << hundredths;
    QLocale::setDefault(kept);
}
