/*
 * Checks the helpers that move a partial date between stored text, a month combo, day and year
 * edits and a type combo. Dates go in through ShowSpecialDate or, from a dataset row,
 * LoadSpecialDate, and are validated from what the controls then hold. FillTypeCombo is checked
 * for which selection survives a refill.
 */
#include "features/profiles/ui/partialdateedits.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace SpecialDateEdits;

namespace {

// The empty item in front makes an item's index equal to its month: index 4 is April, and 0 means
// no month.
void fillMonths(QComboBox &months)
{
    months.addItem(QString());
    for (int month = 1; month <= 12; ++month)
        months.addItem(QString::number(month));
}

// Puts a "(choose)" entry with object -1 first, which the combo shows as an empty item; the given
// types therefore start at index 1.
LookupList typeList(std::initializer_list<std::pair<const char *, qint64>> entries)
{
    LookupList list;
    list.add(QStringLiteral("(choose)"), -1);
    for (const auto &[text, object] : entries)
        list.add(QLatin1String(text), object);
    return list;
}

} // namespace

TEST(SpecialDateControls, a_stored_date_shows_in_the_controls_and_validates_from_them)
{
    QComboBox months;
    fillMonths(months);
    QLineEdit day;
    QLineEdit year;
    QComboBox types;
    FillTypeCombo(&types, typeList({{"Birthday", 3}, {"Anniversary", 4}}));

    // "0431" splits into month 04 and day 31. Showing does not validate, so the impossible date
    // reaches the controls, and only ValidateSpecialDate rejects it, April having 30 days.
    ShowSpecialDate(QStringLiteral("0431"), QStringLiteral("20200431"), 4, &months, &day, &year, &types);
    EXPECT_EQ(months.currentIndex(), 4);
    EXPECT_EQ(day.text(), QStringLiteral("31"));
    EXPECT_EQ(year.text(), QStringLiteral("2020"));
    EXPECT_EQ(types.currentText(), QStringLiteral("Anniversary"));
    EXPECT_THROW(ValidateSpecialDate(&months, &day, &year), Exception);
    year.clear();
    months.setCurrentIndex(1);
    EXPECT_NO_THROW(ValidateSpecialDate(&months, &day, &year)) << "31 January without a year";

    // The question marks stand for an unknown day and leave the edit empty, while month 12 is
    // still selected. Type 9 is not in the list.
    ShowSpecialDate(QStringLiteral("12??"), QString(), 9, &months, &day, &year, &types);
    EXPECT_EQ(months.currentIndex(), 12);
    EXPECT_EQ(day.text(), QString());
    EXPECT_EQ(types.currentIndex(), 0) << "a drop-down list with items selects its first for an unknown type";
}

// The selection is matched by the entry's object, not by index or text: "Birthday" with object 3
// carries over to "Other" with object 3, but is lost when that entry has object 8.
TEST(SpecialDateControls, refilling_a_type_combo_keeps_a_listed_selection_only)
{
    struct Case
    {
        const char *name;
        int selectedBefore; ///< item index before the refill
        qint64 newObject;   ///< the second entry of the new list
        int expectedIndex;
    };
    const Case cases[] = {
        {"the selected type is still listed", 1, 3, 1},
        {"the selected type is gone", 1, 8, -1},
        {"the empty item stays", 0, 8, 0},
        {"no selection stays", -1, 8, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox types;
        FillTypeCombo(&types, typeList({{"Birthday", 3}, {"Anniversary", 4}}));
        types.setCurrentIndex(c.selectedBefore);
        FillTypeCombo(&types, typeList({{"Other", c.newObject}, {"Anniversary", 4}}));
        EXPECT_EQ(types.count(), 3);
        EXPECT_EQ(types.itemText(0), QString());
        EXPECT_EQ(types.currentIndex(), c.expectedIndex);
    }
}

// Loading past the last row must empty the controls and return -1, not leave the previous date
// standing.
TEST(SpecialDateControls, the_end_of_the_rows_shows_an_empty_date)
{
    FieldDefs defs;
    defs.add(QStringLiteral("SPECIALDATENO"), ftLargeint);
    defs.add(QStringLiteral("SPECIALDATETYPE_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("MONTHDAY"), ftString, 4);
    defs.add(QStringLiteral("YEARMONTHDAY"), ftString, 8);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();
    rows.append();
    rows.fieldByName(QStringLiteral("SPECIALDATENO")).setAsLargeInt(6);
    rows.fieldByName(QStringLiteral("MONTHDAY")).setAsString(QStringLiteral("0307"));
    rows.fieldByName(QStringLiteral("YEARMONTHDAY")).setAsString(QStringLiteral("19990307"));
    rows.post();

    QComboBox months;
    fillMonths(months);
    QLineEdit day;
    QLineEdit year;
    rows.first();
    EXPECT_EQ(LoadSpecialDate(rows, &months, &day, &year, nullptr), 6);
    EXPECT_EQ(year.text(), QStringLiteral("1999"));
    // Only one row was posted, so this step reaches the end of the dataset.
    rows.next();
    EXPECT_EQ(LoadSpecialDate(rows, &months, &day, &year, nullptr), -1);
    EXPECT_EQ(months.currentIndex(), 0);
    EXPECT_EQ(year.text(), QString());
}
