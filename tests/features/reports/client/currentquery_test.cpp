/*
 * Checks how query results become a printed report: the layout turns column widths into tabs and
 * text blocks, and the formatter turns stored field values into the text a reader sees. The layout
 * tests call functions on plain numbers and need no data. The formatter tests share a fixture
 * around one DataSet: makeRows has to define the columns before addRow can fill them, and the row
 * index addRow returns is what text needs to read a cell back. The same stored value can read
 * differently from one report kind to another, so each read names its kind.
 */
#include "features/reports/client/currentqueryformat.h"
#include "features/reports/client/currentquerylayout.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"
#include "util/displaytexts.h"
#include "util/stringfuncs.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

// Fitting replaces the 0.3 widths: (11.0 - 1) / 20 makes every column 0.5 wide, so the tabs start
// at 0.5, 1.0, 1.5 and so on, and the last runs from 10.0 to 10.5. The twenty columns asked for
// only 6.0 in total, so this case covers widening, not shrinking.
TEST(CurrentQueryLayoutTest, twenty_narrow_columns_fit_to_page_share_the_page_width_less_one_inch)
{
    QList<CurrentQueryColumn> columns;
    for (int i = 0; i < 20; ++i)
        columns.append({QStringLiteral("C%1").arg(i), QStringLiteral("Amount (USD)"), 0.3, ColumnJustify::Right});
    const QList<CurrentQueryTab> tabs = CurrentQueryLayout::Tabs(columns, 11.0, 0.5, true);
    ASSERT_EQ(tabs.size(), 20);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(tabs[i].width, (11.0 - 1) / 20);
        EXPECT_DOUBLE_EQ(tabs[i].left, 0.5 + i * (11.0 - 1) / 20);
        // When fitting, the headings are centred even over right-justified columns. The bracketed
        // unit is cut from the heading, but the space before it stays.
        EXPECT_EQ(tabs[i].headingJustify, ColumnJustify::Center);
        EXPECT_EQ(tabs[i].heading, QStringLiteral("Amount "));
    }
}

TEST(CurrentQueryLayoutTest, without_fitting_columns_keep_their_widths_and_only_the_first_heading_is_centred)
{
    // The second tab starts where the first one ends, 0.5 + 1.5 = 2.0. The columns take 2.25 of
    // the 8.5 page and are not stretched to fill it.
    const QList<CurrentQueryTab> tabs = CurrentQueryLayout::Tabs(
        {{"A", "Name", 1.5, ColumnJustify::Left}, {"B", "City", 0.75, ColumnJustify::Left}}, 8.5, 0.5, false);
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].width, 1.5);
    EXPECT_DOUBLE_EQ(tabs[1].left, 2.0);
    EXPECT_DOUBLE_EQ(tabs[1].width, 0.75);
    EXPECT_EQ(tabs[0].headingJustify, ColumnJustify::Center);
    EXPECT_EQ(tabs[1].headingJustify, ColumnJustify::Left);
}

TEST(CurrentQueryLayoutTest, a_column_too_narrow_for_its_text_has_no_block)
{
    // Each case puts a column of the given width at 1.0. Left and centred text may reach the
    // column's right edge (1.0 + 0.1 = 1.1, 1.0 + 0.5 = 1.5), while right-justified text stops 0.1
    // before it (1.0 + 0.2 - 0.1 = 1.1). The false and true pairs bracket the least printable
    // width: between 0.09 and 0.1 for left, between 0.13 and 0.2 for right.
    struct Case { double width; ColumnJustify justify; bool prints; double end; };
    const Case cases[] = {
        {0.09, ColumnJustify::Left, false, 0},   {0.1, ColumnJustify::Left, true, 1.1},
        {0.13, ColumnJustify::Right, false, 0},  {0.2, ColumnJustify::Right, true, 1.1},
        {0.04, ColumnJustify::Center, false, 0}, {0.5, ColumnJustify::Center, true, 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const auto block = CurrentQueryLayout::TextBlock(1.0, 1.0 + c.width, c.justify);
        ASSERT_EQ(block.has_value(), c.prints);
        if (block) {
            // The ends are sums of decimal fractions that a double cannot hold exactly, so they
            // are compared with a tolerance. The 0 given for cases without a block is a filler and
            // is not compared.
            EXPECT_NEAR(block->end, c.end, 1e-9);
        }
    }
}

TEST(CurrentQueryLayoutTest, edit_history_titles_stand_alone_and_manager_captions_get_the_suffix)
{
    // An ordinary caption gets " Current Query Results" appended; one that is already an edit
    // history title is returned unchanged, as the suffix would make it misleading.
    EXPECT_EQ(CurrentQueryLayout::ReportTitle(QStringLiteral("Profiles")), QStringLiteral("Profiles Current Query Results"));
    EXPECT_EQ(CurrentQueryLayout::ReportTitle(QStringLiteral("Res Card Edit History Report")),
              QStringLiteral("Res Card Edit History Report"));
    EXPECT_EQ(CurrentQueryKindOf(TManager::mInternet, QStringLiteral("Reservation Edit History Report")),
              CurrentQueryKind::ReservationHistory);
    try {
        // The same manager gives a kind or an exception depending on the caption. FAIL is needed
        // because a call that returned normally would otherwise skip the catch block and let the
        // test pass.
        CurrentQueryKindOf(TManager::mInternet, QStringLiteral("Internet"));
        FAIL() << "no rows to format for the Internet tab";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Manager unknown"));
    }
}

/// One row per case: its columns as text, read back through the formatter.
class CurrentQueryFormatTest : public ::testing::Test
{
protected:
    // Call this once per test, before the first addRow. Only string columns are given a size, 60
    // characters, so longer test values would need a larger one; the other types pass 0.
    void makeRows(const QList<std::pair<const char *, FieldType>> &columns)
    {
        FieldDefs defs;
        for (const auto &[name, type] : columns)
            defs.add(QLatin1String(name), type, type == ftString ? 60 : 0);
        rows.setFieldDefs(defs);
        rows.createDataSet();
    }
    // Appends a row and sets just the named fields, which lets a test leave a field unset to see
    // how a missing value prints. The result is the zero-based index of the new row, taken after
    // post so that the row is already counted.
    int addRow(const QVariantMap &values)
    {
        rows.append();
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            rows.fieldByName(value.key()).setValue(value.value());
        rows.post();
        return rows.recordCount() - 1;
    }
    // Builds a new formatter for each read, so no state passes from one expectation to the next.
    // Each lookup knows exactly one number (profile 7, segment 3, region 4, date type 2) and
    // answers any other with an empty string, so an expected name shows that the right lookup was
    // asked with the right number.
    QString text(CurrentQueryKind kind, int row, const char *column)
    {
        CurrentQueryLookups lookups;
        lookups.profileName = [](qint64 profileNo) { return profileNo == 7 ? QStringLiteral("SMITH TRAVEL") : QString(); };
        lookups.segmentName = [](int segmentNo) { return segmentNo == 3 ? QStringLiteral("Cruise") : QString(); };
        lookups.regionName = [](qint64 regionNo) { return regionNo == 4 ? QStringLiteral("Caribbean") : QString(); };
        lookups.specialDateTypeName = [](qint64 typeNo) { return typeNo == 2 ? QStringLiteral("Anniversary") : QString(); };
        return CurrentQueryFormatter(kind, rows, lookups).Text(row, rows.fieldByName(QLatin1String(column)));
    }

    DataSet rows;
};

TEST_F(CurrentQueryFormatTest, the_change_log_decodes_values_by_table_and_logged_field)
{
    makeRows({{"FIELDNAME", ftString}, {"OLDVALUE", ftString}, {"NEWVALUE", ftString}});
    // The expected stamp is built with the running machine's locale, since a fixed string would
    // match under some regional settings only.
    const QString shortStamp = QLocale().toString(QDate(2019, 3, 5), StringFuncs::ShortDateFormat()) + u' '
                               + QLocale().toString(QTime(14, 30), QLocale::ShortFormat);
    // The logged field's name, together with the kind, decides how the value is read: BASE
    // "1234.9" is an amount for a reservation but plain text for a res card.
    struct Case { CurrentQueryKind kind; const char *field; const char *value; QString expected; };
    const auto reservation = CurrentQueryKind::ReservationHistory;
    const auto rescard = CurrentQueryKind::ResCardHistory;
    // Amounts drop their fraction towards zero, so "-1234.9" gives -1234, where rounding down
    // would give -1235. Read as a double, the large commission would become 90071992547409936,
    // because doubles of that size are 16 apart. Text that does not parse fully, such as "12.5x",
    // an impossible 31-FEB or a month not in capitals, is shown as logged. Unknown codes differ by
    // field: BOOKINGSTATUS 9 prints blank, a res card's STATUS 7 prints as 7.
    const Case cases[] = {
        {reservation, "BASE", "1234.9", StringFuncs::FormatCents(1234)},
        {reservation, "TAX", "-1234.9", StringFuncs::FormatCents(-1234)},
        {reservation, "COMMISSION", "", ""},
        // Past 2^53 hundredths a double no longer holds every cent.
        {reservation, "COMMISSION", "90071992547409931.9", StringFuncs::FormatCents(90071992547409931)},
        {reservation, "BASE", "12.5x", "12.5x"},
        {reservation, "PAY1PAYMETHOD_LINKNO", "3", "Credit Card"},
        {reservation, "PAY1PAYMETHOD_LINKNO", "4", ""},
        {reservation, "PAY1PAYMETHOD_LINKNO", "", ""},
        {reservation, "BOOKINGSTATUS", "2", "Confirmed"},
        {reservation, "BOOKINGSTATUS", "9", ""},
        {reservation, "VENDOR", "7", "SMITH TRAVEL"},
        {reservation, "STARTDATE", "5-MAR-2019 14:30:00.000", shortStamp},
        {reservation, "RESDATE", "5-MAR-19x", "5-MAR-19x"},
        {reservation, "ENDDATE", "31-FEB-2019", "31-FEB-2019"},
        {reservation, "ENDDATE", "5-Mar-2019", "5-Mar-2019"},
        {reservation, "REMARKS", "2", "2"},
        {rescard, "STATUS", "2", "Cancelled"},
        {rescard, "STATUS", "7", "7"},
        {rescard, "AGENT", "7", "SMITH TRAVEL"},
        {rescard, "STARTDATE", "5-MAR-2019", QLocale().toString(QDate(2019, 3, 5), StringFuncs::ShortDateFormat())},
        {rescard, "BASE", "1234.9", "1234.9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        const int row = addRow({{"FIELDNAME", QLatin1String(c.field)}, {"OLDVALUE", QLatin1String(c.value)}});
        EXPECT_EQ(text(c.kind, row, "OLDVALUE"), c.expected);
    }
    // Here the field name itself is the cell under test: a deposit field prints a caption instead
    // of its raw name.
    const int deposit = addRow({{"FIELDNAME", "PAY1TAMT"}});
    EXPECT_EQ(text(reservation, deposit, "FIELDNAME"), Display_Rescardreservation::DepositFieldCaption("PAY1TAMT"));
}

TEST_F(CurrentQueryFormatTest, res_card_amounts_round_halves_to_even_and_inventory_prices_are_whole_hundredths)
{
    makeRows({{"TOTALBASE", ftFloat}, {"STATUS", ftInteger}, {"REGION_LINKNO", ftLargeint}, {"UNITBASE", ftLargeint},
              {"CREATEAGENT_LINKNO", ftLargeint}, {"CREATEAGT1_NAME", ftString}});
    // Halves need both rows: 1234.5 goes down to 1234 and 1235.5 up to 1236. Rounding halves up
    // would give 1235 for the first, and truncating, as the change log does, would give 1235 for
    // the second.
    const int low = addRow({{"TOTALBASE", 1234.5}, {"STATUS", 2}, {"REGION_LINKNO", 4}, {"UNITBASE", 123456},
                            {"CREATEAGENT_LINKNO", 9}, {"CREATEAGT1_NAME", "JONES"}});
    const int high = addRow({{"TOTALBASE", 1235.5}, {"REGION_LINKNO", 5}});
    EXPECT_EQ(text(CurrentQueryKind::ResCard, low, "TOTALBASE"), StringFuncs::FormatCents(1234));
    EXPECT_EQ(text(CurrentQueryKind::ResCard, high, "TOTALBASE"), StringFuncs::FormatCents(1236));
    EXPECT_EQ(text(CurrentQueryKind::ResCard, low, "STATUS"), QStringLiteral("Cancelled"));
    EXPECT_EQ(text(CurrentQueryKind::ResCard, low, "REGION_LINKNO"), QStringLiteral("Caribbean"));
    EXPECT_EQ(text(CurrentQueryKind::ResCard, high, "REGION_LINKNO"), QString());
    // Agent 9 is unknown to the profile lookup, so JONES can only come from the row's own
    // CREATEAGT1_NAME column.
    EXPECT_EQ(text(CurrentQueryKind::ResCard, low, "CREATEAGENT_LINKNO"), QStringLiteral("JONES"));
    EXPECT_EQ(text(CurrentQueryKind::ResCard, high, "CREATEAGENT_LINKNO"), QString());
    EXPECT_EQ(text(CurrentQueryKind::Inventory, low, "UNITBASE"), StringFuncs::FormatCents(123456));
    EXPECT_EQ(text(CurrentQueryKind::Inventory, low, "REGION_LINKNO"), QStringLiteral("Caribbean"));
}

TEST_F(CurrentQueryFormatTest, profile_and_activity_columns_read_as_the_managers_show_them)
{
    makeRows({{"SEG_LINKNO1", ftInteger}, {"SPECIALDATETYPE_LINKNO", ftLargeint}, {"PRIMARYAGENT_LINKNO", ftLargeint},
              {"PRIMAGT1_NAMEUPPER", ftString}, {"ACTTYPE_LINKNO", ftInteger}, {"PRIORITY", ftInteger}, {"PRIVATE", ftString}});
    const int known = addRow({{"SEG_LINKNO1", 3}, {"SPECIALDATETYPE_LINKNO", 2}, {"PRIMARYAGENT_LINKNO", 11},
                              {"PRIMAGT1_NAMEUPPER", "ADAMS"}, {"ACTTYPE_LINKNO", 1}, {"PRIORITY", 0}, {"PRIVATE", "1"}});
    // This row has an agent name but no agent number, and leaves PRIORITY unset. Both print blank:
    // the number decides whether the name is shown, and a missing priority is not taken for 0,
    // which reads High.
    const int unknown = addRow({{"SEG_LINKNO1", 8}, {"SPECIALDATETYPE_LINKNO", 0}, {"PRIMAGT1_NAMEUPPER", "ADAMS"},
                                {"PRIVATE", "0"}});
    // A known segment prints its number in brackets, two spaces and its name. An unknown one
    // prints nothing at all, not a bare "[8]".
    EXPECT_EQ(text(CurrentQueryKind::Profile, known, "SEG_LINKNO1"), QStringLiteral("[3]  Cruise"));
    EXPECT_EQ(text(CurrentQueryKind::Profile, unknown, "SEG_LINKNO1"), QString());
    EXPECT_EQ(text(CurrentQueryKind::Profile, known, "SPECIALDATETYPE_LINKNO"), QStringLiteral("Anniversary"));
    EXPECT_EQ(text(CurrentQueryKind::Profile, unknown, "SPECIALDATETYPE_LINKNO"), QString());
    EXPECT_EQ(text(CurrentQueryKind::Profile, known, "PRIMARYAGENT_LINKNO"), QStringLiteral("ADAMS"));
    EXPECT_EQ(text(CurrentQueryKind::Profile, unknown, "PRIMARYAGENT_LINKNO"), QString());
    EXPECT_EQ(text(CurrentQueryKind::Activity, known, "ACTTYPE_LINKNO"), QStringLiteral("N"));
    EXPECT_EQ(text(CurrentQueryKind::Activity, known, "PRIORITY"), QStringLiteral("High"));
    EXPECT_EQ(text(CurrentQueryKind::Activity, unknown, "PRIORITY"), QString());
    EXPECT_EQ(text(CurrentQueryKind::Activity, known, "PRIVATE"), QStringLiteral("Yes"));
    EXPECT_EQ(text(CurrentQueryKind::Activity, unknown, "PRIVATE"), QStringLiteral("No"));
}
