/*
 * Checks the functions that turn stored field values into the text shown to the user: profile type
 * letters, activity and alarm times, and reservation card statuses. Each test walks a table of
 * inputs and expected texts. The time tests share a fixture that fixes both locale and time zone,
 * since the expected texts depend on both.
 */
#include "util/simpleongettextevents.h"

#include "platform/timezoneutils.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Builds the stored form of a time. The tests pass UTC and expect New York time, four hours behind
// in summer and five in winter.
QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Dates and times in New York, written the United States way.
class LocalTimeTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
    }
    void TearDown() override
    {
        // Locale and zone are process-wide settings, so both are reset here; an invalid QTimeZone
        // takes the place of the New York one.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        QLocale::setDefault(QLocale::c());
    }
};

} // namespace

TEST(ProfTypeGetText, shows_leisure_and_service_provider_letters)
{
    const struct
    {
        const char *name;
        const char *value;
        // Tells apart a row without the flag field (nullopt), an empty flag (QString()) and a flag
        // with a value. Only "S" on type "V" changes the letter.
        std::optional<QString> serviceProviderOnly;
        const char *text;
    } cases[] = {
        {"leisure", "I", std::nullopt, "L"},
        {"vendor flagged service provider", "V", QStringLiteral("S"), "S"},
        {"vendor not flagged", "V", QStringLiteral("N"), "V"},
        {"vendor with an empty flag", "V", QString(), "V"},
        {"vendor on a row without the flag", "V", std::nullopt, "V"},
        {"corporate stays", "C", QStringLiteral("S"), "C"},
        {"empty stays", "", std::nullopt, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSimpleOnGetTextEvents::ProfTypeGetText(c.value, c.serviceProviderOnly), c.text);
    }
}

TEST_F(LocalTimeTextTest, activity_time_is_shown_in_local_time)
{
    // The zone offset follows the date: 13:30 UTC in July and 14:30 UTC in January both give 9:30
    // AM. Midnight UTC on 15 July is 8:00 PM on the 14th, so the date can change too.
    const struct
    {
        const char *name;
        QDateTime value;
        std::optional<QString> isTodo;
        const char *text;
    } cases[] = {
        {"summer time", utc(2024, 7, 15, 13, 30), std::nullopt, "7/15/2024 9:30 AM"},
        {"winter time", utc(2024, 1, 15, 14, 30), QStringLiteral("N"), "1/15/2024 9:30 AM"},
        {"local midnight keeps its time", utc(2024, 7, 15, 4, 0), std::nullopt, "7/15/2024 12:00 AM"},
        {"UTC midnight is evening before", utc(2024, 7, 15, 0, 0), std::nullopt, "7/14/2024 8:00 PM"},
        // A to-do's stored date is shown as it is, without time or conversion.
        {"to-do", utc(2024, 7, 15, 1, 0), QStringLiteral("Y"), "7/15/2024"},
        {"empty value", QDateTime(), std::nullopt, ""},
        {"empty to-do value", QDateTime(), QStringLiteral("Y"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSimpleOnGetTextEvents::ActionDateTimeGetText(c.value, c.isTodo), c.text);
    }
}

TEST_F(LocalTimeTextTest, alarm_is_shown_as_local_time_before_the_activity)
{
    // This is 9:30 AM in New York. The offset counts minutes back from it, so 15 gives 9:15 AM,
    // 1440 gives the same time a day earlier and -30 gives 10:00 AM. An offset of 570 minutes,
    // nine and a half hours, lands exactly on midnight.
    const QVariant activity = utc(2024, 7, 15, 13, 30);
    const struct
    {
        const char *name;
        QVariant offset;
        QVariant activity;
        const char *text;
    } cases[] = {
        {"fifteen minutes before", 15, activity, "7/15/2024 9:15 AM"},
        {"a day before", 1440, activity, "7/14/2024 9:30 AM"},
        {"after a snooze the offset is negative", -30, activity, "7/15/2024 10:00 AM"},
        {"offset stored as text", QStringLiteral("60"), activity, "7/15/2024 8:30 AM"},
        // Shown like any date-time: at exactly midnight the date alone.
        {"local midnight", 570, activity, "7/15/2024"},
        {"no alarm", QVariant(), activity, "before"},
        {"no activity time", 15, QVariant(), "before"},
        {"offset not a number", QStringLiteral("soon"), activity, "before"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is the text shown so far. It comes back unchanged when the offset or
        // the activity time is missing or cannot be read as a number.
        EXPECT_EQ(TSimpleOnGetTextEvents::AlarmMinOffsetGetText("before", c.offset, c.activity),
                  c.text);
    }
}

// A number without a name is shown as its digits, a status stored as text is converted first, and
// a null status gives an empty text.
TEST(RescardStatusGetText, names_the_three_statuses)
{
    const struct
    {
        QVariant status;
        const char *text;
    } cases[] = {
        {0, "Active"}, {1, "Departed"}, {2, "Cancelled"}, {7, "7"}, {-1, "-1"},
        {QStringLiteral("2"), "Cancelled"}, {QVariant(), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TSimpleOnGetTextEvents::RescardStatusGetText(c.status), c.text);
    }
}
