#include "ui/timeedit.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TimeEdit : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    static QStringList items(const QComboBox &combo)
    {
        QStringList list;
        for (int i = 0; i < combo.count(); ++i)
            list << combo.itemText(i);
        return list;
    }

    static double at(int hour, int minute) { return TTimeEdit::timeToFraction(QTime(hour, minute)); }
};

TEST_F(TimeEdit, list_offers_the_day_in_steps_from_the_start_time)
{
    TTimeEdit edit;
    ASSERT_EQ(edit.count(), 48);
    EXPECT_EQ(edit.itemText(0), QStringLiteral("12:00 AM"));
    EXPECT_EQ(edit.itemText(47), QStringLiteral("11:30 PM"));

    edit.SetStartTime(at(8, 0));
    EXPECT_EQ(edit.itemText(0), QStringLiteral("8:00 AM"));
    EXPECT_EQ(edit.count(), 32);

    edit.SetMilitary(true);
    EXPECT_EQ(edit.itemText(0), QStringLiteral("08:00"));
    edit.SetMinuteIntervals(15);
    EXPECT_EQ(edit.count(), 64);
    EXPECT_EQ(edit.itemText(1), QStringLiteral("08:15"));

    // A step outside 1..60 is ignored without a message.
    edit.SetMinuteIntervals(0);
    edit.SetMinuteIntervals(61);
    EXPECT_EQ(edit.MinuteIntervals(), 15);
    EXPECT_EQ(edit.count(), 64);
}

TEST_F(TimeEdit, typed_time_joins_the_list_in_its_place_once)
{
    TTimeEdit edit;
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("10:10"));
    const QStringList list = items(edit);
    const int at1000 = int(list.indexOf(QStringLiteral("10:00 AM")));
    ASSERT_GE(at1000, 0);
    EXPECT_EQ(list.mid(at1000, 3),
              (QStringList{QStringLiteral("10:00 AM"), QStringLiteral("10:10 AM"), QStringLiteral("10:30 AM")}));
    EXPECT_EQ(edit.currentText(), QStringLiteral("10:10"));
    EXPECT_DOUBLE_EQ(edit.Value(), at(10, 10));

    // A listed time, midnight and a text that is no time add nothing.
    for (const char *text : {"10:30", "12:00 AM", "abc", "23:55"}) {
        SCOPED_TRACE(text);
        edit.setEditText(QString::fromUtf8(text));
    }
    EXPECT_EQ(edit.count(), 50);
    EXPECT_EQ(edit.itemText(49), QStringLiteral("11:55 PM"));

    // Refilling keeps the typed time.
    edit.UpdateList();
    EXPECT_EQ(edit.count(), 49);
    EXPECT_EQ(edit.currentText(), QStringLiteral("23:55"));
}

TEST_F(TimeEdit, value_is_minus_one_without_a_time_and_a_negative_value_empties)
{
    TTimeEdit edit;
    edit.setEditText(QStringLiteral("abc"));
    EXPECT_EQ(edit.Value(), -1);
    edit.setEditText(QString());
    EXPECT_EQ(edit.Value(), -1);

    edit.SetValue(45293 + at(14, 45)); // the date part is dropped
    EXPECT_EQ(edit.currentText(), QStringLiteral("2:45 PM"));
    EXPECT_DOUBLE_EQ(edit.Value(), at(14, 45));
    edit.SetValue(-1);
    EXPECT_EQ(edit.currentText(), QString());
}

TEST_F(TimeEdit, closest_time_is_at_most_half_a_step_earlier)
{
    const struct
    {
        int hour;
        int minute;
        const char *selected;
    } cases[] = {
        {10, 14, "10:00 AM"},
        {10, 15, "10:00 AM"},
        {10, 16, "10:30 AM"},
        {23, 50, "12:00 AM"},
    };
    TTimeEdit edit;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selected);
        edit.GotoClosestTime(at(c.hour, c.minute));
        EXPECT_EQ(edit.currentText(), QString::fromUtf8(c.selected));
    }
}

} // namespace
