/*
 * Checks how a report column turns a value into printed text and how a table walks its rows. Tests
 * fill an in-memory DataSet, add columns to a TReportTable over it, set the columns' rules and
 * read StrValue after a fetch. The value comes from an event, from the report itself or from the
 * dataset field, and the column's rules for blanks, lookups and formats then shape it. The last
 * test calls ReportFormat directly with patterns of the kind the columns use.
 */
#include "render/reportformat.h"
#include "render/reporttable.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"
#include "util/ttranslationlookuplist.h"

#include <QLocale>

#include <gtest/gtest.h>

// Outside an anonymous namespace: the unity build compiles this file with others, where a test
// class may not derive from a type of internal linkage.
/// A table over one in-memory row per test: the fields the columns read.
class ReportTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // AMOUNT holds cents in a whole number, PRICE is a Currency, and DIGITS is a number kept
        // as text. The definitions must be set before createDataSet builds the dataset from them.
        FieldDefs defs;
        defs.add(QStringLiteral("AMOUNT"), ftLargeint);
        defs.add(QStringLiteral("PRICE"), ftCurrency);
        defs.add(QStringLiteral("COUNT"), ftInteger);
        defs.add(QStringLiteral("RATE"), ftFloat);
        defs.add(QStringLiteral("STATUS"), ftInteger);
        defs.add(QStringLiteral("DEPARTS"), ftDateTime);
        defs.add(QStringLiteral("PHONE"), ftString, 20);
        defs.add(QStringLiteral("CODE"), ftString, 20);
        defs.add(QStringLiteral("DIGITS"), ftString, 40);
        defs.add(QStringLiteral("NOTE"), ftString, 20);
        rows.setFieldDefs(defs);
        rows.createDataSet();
    }
    // Fields missing from the map stay null, which the test of blanks and nulls depends on.
    void addRow(const QVariantMap &values)
    {
        rows.append();
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            rows.fieldByName(value.key()).setValue(value.value());
        rows.post();
    }
    /// The column's text for the current row, fetched as the row printer fetches it.
    QString text(TReportTableColumn &column)
    {
        // A text left from an earlier fetch is cleared first, so it can't be taken for the result
        // of this one.
        column.ClearRowValue();
        table.SetFieldValue(column);
        return column.StrValue;
    }

    // The dataset is declared before the table that holds its address, so it is built first and
    // outlives it.
    DataSet rows;
    TReportTable table{QStringLiteral("bookings"), &rows};
};

TEST_F(ReportTableTest, the_short_forms_set_type_justification_format_padding_and_shrinking)
{
    struct Case { TReportTableColumn &column; FieldType type; ColumnJustification justification; const char *format;
                  double width; bool shrink; bool wordWrap; };
    // The array holds references while more columns are being added, so adding a column must not
    // move the ones already there. Date and currency columns come out with Shrink off, the other
    // kinds with it on.
    const Case cases[] = {
        {table.AddIntegerColumn("count", "Count", 0.6, true), ftInteger, ColumnJustification::Right, "", 0.6, true, false},
        {table.AddDateColumn("departs", "Departs", 0.8), ftDateTime, ColumnJustification::Left, "", 0.8, false, false},
        {table.AddCurrencyColumn("price", "Price", 1.0, true), ftCurrency, ColumnJustification::Right, "#,##0.00", 1.0, false, false},
        {table.AddFloatColumn("rate", "Rate", 0.7, false), ftFloat, ColumnJustification::Right, "#,##0.00", 0.7, true, false},
        {table.AddWordWrapColumn("code", "Remarks", 2.0, true), ftUnknown, ColumnJustification::Left, "", 2.0, true, true},
        {table.AddPercentageColumn("rate", "Share"), ftFloat, ColumnJustification::Right, "##0.0%", 0.5, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column.Heading.toStdString());
        EXPECT_EQ(c.column.Type, c.type);
        EXPECT_EQ(c.column.Justification, c.justification);
        EXPECT_EQ(c.column.DisplayFormat, QLatin1String(c.format));
        EXPECT_DOUBLE_EQ(c.column.DesiredWidth, c.width);
        EXPECT_DOUBLE_EQ(c.column.Padding, 0.1);
        EXPECT_EQ(c.column.Shrink, c.shrink);
        EXPECT_EQ(c.column.WordWrap, c.wordWrap);
        EXPECT_FALSE(c.column.PrintGrandTotal);
    }
    EXPECT_TRUE(cases[4].column.Stretch);
    EXPECT_EQ(table.Name, QStringLiteral("BOOKINGS"));
    EXPECT_DOUBLE_EQ(table.AddColumn("x", "X", 1, {}, ColumnJustification::Left, false, 0.3, false, ftUnknown, false).Padding, 0.3);
}

TEST_F(ReportTableTest, find_column_ignores_case_and_names_an_unknown_column_in_upper_case)
{
    TReportTableColumn &name = table.AddColumn("NAME", "Name", 1, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
    // Compares addresses: FindColumn returns the table's own column, so a change made through the
    // reference reaches the report.
    EXPECT_EQ(&table.FindColumn("name"), &name);
    try {
        table.FindColumn("Missing");
        FAIL() << "an unknown column was found";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Column Not Found: MISSING"));
    }
}

// SetColumnValue keeps the text as typed and also reads it into IntValue, in cents for money:
// "12.50" is 1250. The Int and Float forms go the other way and make the text from the number.
TEST_F(ReportTableTest, values_set_by_the_report_read_text_as_typed_and_numbers_in_their_format)
{
    TReportTableColumn &price = table.AddCurrencyColumn("price", "Price", 1, false);
    TReportTableColumn &count = table.AddIntegerColumn("count", "Count", 1, false);
    TReportTableColumn &share = table.AddPercentageColumn("rate", "Share");
    TReportTableColumn &rate = table.AddFloatColumn("rateplain", "Rate", 1, false);
    rate.DisplayFormat.clear();

    table.SetColumnValue("price", "12.50");
    EXPECT_EQ(price.IntValue, 1250);
    EXPECT_EQ(price.StrValue, QStringLiteral("12.50"));
    EXPECT_TRUE(price.ValueAssigned);
    table.SetColumnValue("count", "-7");
    EXPECT_EQ(count.IntValue, -7);
    table.SetColumnIntValue("price", 123456);
    EXPECT_EQ(price.StrValue, StringFuncs::FormatCents(123456));
    table.SetColumnIntValue("count", 1234);
    EXPECT_EQ(count.StrValue, QStringLiteral("1234"));
    table.SetColumnFloatValue("rate", 0.125);
    // A fraction set by the report is multiplied by 100 for the pattern: 0.125 gives 12.5%.
    EXPECT_EQ(share.StrValue, QStringLiteral("12.5%"));
    table.SetColumnFloatValue("rateplain", 0.25);
    // Without a display format the number is written plainly and not multiplied.
    EXPECT_EQ(rate.StrValue, QStringLiteral("0.25"));

    // Starting a row clears text, number and assigned flag together, so values of the row before
    // cannot show up in the next one.
    table.DoBeforePrintRow();
    EXPECT_TRUE(price.StrValue.isEmpty());
    EXPECT_EQ(price.IntValue, 0);
    EXPECT_FALSE(price.ValueAssigned);
}

TEST_F(ReportTableTest, a_rows_fields_become_column_texts_by_the_columns_rules)
{
    const QDateTime departs(QDate(2026, 3, 5), QTime(0, 0));
    addRow({{"AMOUNT", 123456}, {"PRICE", QVariant::fromValue(Currency::fromCents(98765))}, {"COUNT", 0},
            {"RATE", 0.125}, {"STATUS", 2}, {"DEPARTS", departs}, {"PHONE", "5551234567"}, {"CODE", "Z"}, {"NOTE", " Cruise \r"},
            {"DIGITS", "12.5"}});
    TTranslationLookupList dictionary;
    // The item is a code, a string key and a fallback text. The key finds no string, so the column
    // prints the fallback "Zurich".
    dictionary.AddItem(QStringLiteral("Z"), QStringLiteral("StrNoSuchKey"), QStringLiteral("Zurich"));

    TReportTableColumn &amount = table.AddCurrencyColumn("amount", "Amount", 1, true);
    TReportTableColumn &price = table.AddCurrencyColumn("price", "Price", 1, true);
    TReportTableColumn &count = table.AddIntegerColumn("count", "Count", 1, false);
    TReportTableColumn &blankCount = table.AddIntegerColumn("count", "Count", 1, false);
    blankCount.BlankZero = true;
    TReportTableColumn &share = table.AddPercentageColumn("rate", "Share");
    TReportTableColumn &status = table.AddColumn("status", "Status", 1, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
    // The choices count from 1, not 0: 1 is "Open", 2 is "Confirmed", 3 is "Cancelled", so the
    // row's STATUS of 2 prints "Confirmed".
    status.SetLookupString(QStringLiteral("Open\nConfirmed\nCancelled"));
    TReportTableColumn &date = table.AddDateColumn("departs", "Departs", 1);
    TReportTableColumn &stamp = table.AddDateColumn("departs", "Departs", 1);
    stamp.DisplayFormat = QStringLiteral("yyyy-mm-dd hh:nn");
    TReportTableColumn &phone = table.AddColumn("phone", "Phone", 1, QStringLiteral("!(000) 000-0000;0;_"), ColumnJustification::Left, false, 0, false, ftUnknown, false);
    TReportTableColumn &code = table.AddColumn("note", "Note", 1, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
    TReportTableColumn &city = table.AddColumn("code", "City", 1, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
    city.LookupDictionary = &dictionary;
    TReportTableColumn &digits = table.AddIntegerColumn("digits", "Digits", 1, false);

    rows.first();
    EXPECT_EQ(text(amount), QStringLiteral("1,234.56"));
    EXPECT_EQ(text(price), QStringLiteral("987.65"));
    EXPECT_EQ(price.IntValue, 98765);
    EXPECT_EQ(text(count), QStringLiteral("0"));
    EXPECT_EQ(text(blankCount), QString());
    // A field's number goes into the pattern as it is: 0.125 is rounded to 0.1 and the "%" is just
    // a character, unlike a value set through SetColumnFloatValue.
    EXPECT_EQ(text(share), QStringLiteral("0.1%"));
    EXPECT_DOUBLE_EQ(share.FloatValue, 0.125);
    EXPECT_EQ(text(status), QStringLiteral("Confirmed"));
    EXPECT_EQ(text(date), QLocale().toString(departs.date(), StringFuncs::ShortDateFormat()));
    EXPECT_EQ(text(stamp), QStringLiteral("2026-03-05 00:00"));
    EXPECT_EQ(text(phone), QStringLiteral("(555) 123-4567"));
    EXPECT_EQ(text(code), QStringLiteral("Cruise"));
    EXPECT_EQ(text(city), QStringLiteral("Zurich"));
    // An integer column over a text field takes the digits together and skips the point, so "12.5"
    // reads as 125.
    EXPECT_EQ(text(digits), QStringLiteral("125"));
}

TEST_F(ReportTableTest, blanks_nulls_and_values_outside_a_lookup_print_nothing)
{
    // COUNT, RATE and DEPARTS are left out and so are null. STATUS 4 lies one past the three
    // choices, and DIGITS exceeds the largest signed 64-bit number, about 9.2 * 10^18.
    addRow({{"AMOUNT", 0}, {"STATUS", 4}, {"DIGITS", "99999999999999999999"}});
    TReportTableColumn &nullCount = table.AddIntegerColumn("count", "Count", 1, false);
    TReportTableColumn &blankNull = table.AddIntegerColumn("count", "Count", 1, false);
    blankNull.BlankNull = true;
    TReportTableColumn &blankZero = table.AddCurrencyColumn("amount", "Amount", 1, false);
    blankZero.BlankZero = true;
    TReportTableColumn &status = table.AddColumn("status", "Status", 1, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
    status.SetLookupString(QStringLiteral("Open\r\nConfirmed\r\nCancelled"));
    TReportTableColumn &date = table.AddDateColumn("departs", "Departs", 1);
    TReportTableColumn &rate = table.AddFloatColumn("rate", "Rate", 1, false);
    rate.BlankNull = true;
    TReportTableColumn &digits = table.AddIntegerColumn("digits", "Digits", 1, false);

    rows.first();
    // A null integer prints as 0 unless BlankNull is set; BlankZero is the separate switch for a
    // value that is there and is 0.
    EXPECT_EQ(text(nullCount), QStringLiteral("0"));
    EXPECT_EQ(text(blankNull), QString());
    EXPECT_EQ(text(blankZero), QString());
    EXPECT_EQ(text(status), QString());
    EXPECT_EQ(text(date), QString());
    // A float column always shows its value, a null one as 0.
    EXPECT_EQ(text(rate), QStringLiteral("0.00"));
    try {
        text(digits);
        FAIL() << "a text of twenty digits was read as a 64-bit number";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid Int64 Format: 99999999999999999999"));
    }
    // A column whose name has no field and which has no event cannot get a text, so the fetch
    // throws.
    EXPECT_THROW(text(table.AddColumn("nofield", "No field", 1, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false)), std::exception);
}

TEST_F(ReportTableTest, the_first_value_source_there_is_decides_the_text)
{
    addRow({{"COUNT", 5}});
    TReportTableColumn &column = table.AddIntegerColumn("count", "Count", 1, false);
    // All the events are set at the start and then removed one at a time, so the expected texts
    // show the order: the column's text event, its integer event, its float event, the table's row
    // event, and last the dataset field.
    table.OnRowSetFieldValue = [](TReportTable &, TReportTableColumn &, QString &value) { value = QStringLiteral("row"); };
    column.OnColumnSetFieldFloatValue = [](TReportTable &, TReportTableColumn &, double &value) { value = 0.5; };
    column.OnColumnSetFieldIntValue = [](TReportTable &, TReportTableColumn &, qint64 &value) { value = 0; };
    column.OnColumnSetFieldValue = [](TReportTable &, TReportTableColumn &c, QString &value) { value = c.Name.toLower(); };
    rows.first();

    EXPECT_EQ(text(column), QStringLiteral("count"));
    column.OnColumnSetFieldValue = nullptr;
    EXPECT_EQ(text(column), QStringLiteral("0"));
    column.BlankZero = true;
    EXPECT_EQ(text(column), QString());
    column.OnColumnSetFieldIntValue = nullptr;
    column.DisplayFormat = QStringLiteral("0.0");
    // The event's 0.5 is multiplied by 100 before the pattern "0.0" is applied. The field's 5 at
    // the end goes through the same pattern unmultiplied.
    EXPECT_EQ(text(column), QStringLiteral("50.0"));
    column.OnColumnSetFieldFloatValue = nullptr;
    EXPECT_EQ(text(column), QStringLiteral("row"));
    table.OnRowSetFieldValue = nullptr;
    EXPECT_EQ(text(column), QStringLiteral("5.0"));
}

TEST_F(ReportTableTest, validating_a_table_asks_the_rows_from_the_current_one_and_keeps_the_position)
{
    for (int i = 1; i <= 4; ++i)
        addRow({{"COUNT", i}});
    QList<int> asked;
    int accepted = 0;
    table.OnValidateRow = [&](TReportTable &t) {
        asked.append(t.Dataset->fieldByName(QStringLiteral("COUNT")).asInteger());
        return asked.last() == accepted;
    };
    rows.first();
    rows.next();
    // The search goes from the current row, 2, to the first accepted one, 3, and then returns to
    // row 2, so no row is lost for printing.
    accepted = 3;
    EXPECT_TRUE(table.DoValidateTable());
    EXPECT_EQ(asked, QList<int>({2, 3}));
    EXPECT_EQ(rows.recNo(), 2);

    asked.clear();
    // Row 1 lies behind the current row and is not asked. Rows 2, 3 and 4 refuse, and the dataset
    // is still put back, so the table is not at its end.
    accepted = 1;
    EXPECT_FALSE(table.DoValidateTable());
    EXPECT_EQ(asked, QList<int>({2, 3, 4}));
    EXPECT_EQ(rows.recNo(), 2);
    EXPECT_FALSE(table.Eof());

    // OnValidateTable takes the place of asking the rows, which would still refuse.
    table.OnValidateTable = [](TReportTable &) { return true; };
    EXPECT_TRUE(table.DoValidateTable());
    // Without a dataset and events a table is at its end at once. OnGetTableEOF and OnNextRecord
    // together stand in for a dataset and must work on the same counter: two Next calls bring it
    // from 2 to 0.
    TReportTable eventTable(QStringLiteral("events"), nullptr);
    EXPECT_TRUE(eventTable.Eof());
    int remaining = 2;
    eventTable.OnGetTableEOF = [&](TReportTable &) { return remaining == 0; };
    eventTable.OnNextRecord = [&](TReportTable &) { --remaining; };
    EXPECT_FALSE(eventTable.Eof());
    eventTable.Next();
    eventTable.Next();
    EXPECT_TRUE(eventTable.Eof());
}

TEST(ReportFormatTest, number_patterns_date_patterns_and_edit_masks)
{
    struct NumberCase { const char *pattern; double value; const char *expected; };
    // Sections parted by ";" serve positive, negative and zero numbers. "#" leaves out a missing
    // digit and "0" prints it, so 0.5 gives ".5" under "#.##" and 7 gives "007" under "000".
    // -0.001 rounds to zero and loses its minus sign.
    const NumberCase numbers[] = {
        {"#,##0.00", 1234.5, "1,234.50"},    {"#,##0.00", -1234567.891, "-1,234,567.89"},
        {"##0.0%", 12.5, "12.5%"},           {"##0.0%", 0.125, "0.1%"},
        {"0.##", 2.5, "2.5"},                {"#.##", 0.5, ".5"},
        {"000", 7, "007"},                   {"#,##0.00;(#,##0.00)", -5, "(5.00)"},
        {"0.00;-0.00;\"nil\"", 0, "nil"},    {"#,##0.00", -0.001, "0.00"},
    };
    for (const NumberCase &c : numbers) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(ReportFormat::FormatFloat(QLatin1String(c.pattern), c.value), QLatin1String(c.expected));
    }
    const QDateTime stamp(QDate(2026, 7, 4), QTime(15, 5, 9));
    EXPECT_EQ(ReportFormat::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), stamp), QStringLiteral("04/07/2026 15:05:09"));
    // "mm" after an hour means minutes, not the month: 15:05 gives 3:05 pm, while the leading "m"
    // gives 7 for July.
    EXPECT_EQ(ReportFormat::FormatDateTime(QStringLiteral("m/d/yy h:mm am/pm"), stamp), QStringLiteral("7/4/26 3:05 pm"));
    EXPECT_EQ(ReportFormat::FormatDateTime(QString(), stamp),
              QLocale().toString(stamp.date(), StringFuncs::ShortDateFormat()) + u' ' + QLocale().toString(stamp.time(), QLocale::ShortFormat));
    // The middle part of a mask tells whether the input carries the literals: 0 here, 1 below,
    // where "ab-123" holds its dash. The last part fills places without input: five digits for ten
    // places leave five "_".
    EXPECT_EQ(ReportFormat::FormatMaskText(QStringLiteral("!(000) 000-0000;0;_"), QStringLiteral("55512")), QStringLiteral("(555) 12_-____"));
    EXPECT_EQ(ReportFormat::FormatMaskText(QStringLiteral(">LL-000;1;_"), QStringLiteral("ab-123")), QStringLiteral("AB-123"));
}
