#include "util/registryfuncs.h"

#include "common/settingssandbox.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\FUNCS");

TEST(RegistryFuncs, text_flag_reads_only_one_and_zero)
{
    SettingsSandbox sandbox;
    const struct
    {
        const char *stored; // nullptr: missing
        bool expectedWithDefaultFalse;
        bool expectedWithDefaultTrue;
    } cases[] = {
        {"1", true, true}, {"0", false, false}, {"true", false, true},
        {"2", false, true}, {"", false, true}, {nullptr, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        Registry::deleteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("FLAG"));
        if (c.stored)
            RegWriteString(HKEY_CURRENT_USER, kKey, QStringLiteral("FLAG"), QString::fromUtf8(c.stored));
        EXPECT_EQ(RegReadTextFlag(HKEY_CURRENT_USER, kKey, QStringLiteral("FLAG"), false), c.expectedWithDefaultFalse);
        EXPECT_EQ(RegReadTextFlag(HKEY_CURRENT_USER, kKey, QStringLiteral("FLAG"), true), c.expectedWithDefaultTrue);
    }
}

TEST(RegistryFuncs, text_number_gives_the_default_for_text_that_is_no_whole_number)
{
    SettingsSandbox sandbox;
    const struct
    {
        const char *stored;
        int expected;
    } cases[] = {
        {"42", 42}, {"-7", -7}, {"4x2", 99}, {"", 99}, {"1.5", 99},
        {"2147483647", 2147483647}, {"2147483648", 99}, {nullptr, 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        Registry::deleteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("NUM"));
        if (c.stored)
            RegWriteString(HKEY_CURRENT_USER, kKey, QStringLiteral("NUM"), QString::fromUtf8(c.stored));
        EXPECT_EQ(RegReadTextNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("NUM"), 99), c.expected);
    }
}

TEST(RegistryFuncs, every_encoding_round_trips_and_stores_its_own_type)
{
    SettingsSandbox sandbox;
    const QDateTime when(QDate(2024, 1, 31), QTime(23, 59, 59));
    RegWriteString(HKEY_CURRENT_USER, kKey, QStringLiteral("S"), QStringLiteral("text"));
    RegWriteTextFlag(HKEY_CURRENT_USER, kKey, QStringLiteral("TF"), true);
    RegWriteTextNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("TN"), -12);
    RegWriteBool(HKEY_CURRENT_USER, kKey, QStringLiteral("B"), true);
    RegWriteInteger(HKEY_CURRENT_USER, kKey, QStringLiteral("I"), -1);
    RegWriteDateTime(HKEY_CURRENT_USER, kKey, QStringLiteral("D"), when);

    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("S"), {}), QStringLiteral("text"));
    EXPECT_TRUE(RegReadTextFlag(HKEY_CURRENT_USER, kKey, QStringLiteral("TF"), false));
    EXPECT_EQ(RegReadTextNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("TN"), 0), -12);
    EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, kKey, QStringLiteral("B"), false));
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, kKey, QStringLiteral("I"), 0), -1);
    EXPECT_EQ(RegReadDateTime(HKEY_CURRENT_USER, kKey, QStringLiteral("D"), {}), when);

    const struct
    {
        const char *name;
        RegistryValue stored;
    } raw[] = {
        {"TF", RegistryValue::fromString(QStringLiteral("1"))},
        {"TN", RegistryValue::fromString(QStringLiteral("-12"))},
        {"B", RegistryValue::fromDWord(1)},
        {"I", RegistryValue::fromDWord(0xFFFFFFFFu)},
    };
    for (const auto &r : raw) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Registry::readValue(HKEY_CURRENT_USER, kKey, QString::fromUtf8(r.name)), r.stored);
    }
    // 2024-01-31 23:59:59 is day 45322 and 86399/86400 of it.
    const QByteArray binary = Registry::readBinary(HKEY_CURRENT_USER, kKey, QStringLiteral("D")).value();
    ASSERT_EQ(binary.size(), 8);
    EXPECT_DOUBLE_EQ(DateTimeToRegDouble(when), 45322 + 86399.0 / 86400);
}

TEST(RegistryFuncs, missing_values_give_the_default_and_create_no_key)
{
    SettingsSandbox sandbox;
    const QDateTime fallback(QDate(2000, 2, 29), QTime(12, 0));
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("X"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_TRUE(RegReadBool(HKEY_CURRENT_USER, kKey, QStringLiteral("X"), true));
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, kKey, QStringLiteral("X"), -5), -5);
    EXPECT_EQ(RegReadDateTime(HKEY_CURRENT_USER, kKey, QStringLiteral("X"), fallback), fallback);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, kKey, QStringLiteral("X")));

    RegWriteInteger(HKEY_CURRENT_USER, kKey, QStringLiteral("X"), 0);
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_TRUE(RegValueExists(HKEY_CURRENT_USER, kKey, QStringLiteral("x")));
    EXPECT_FALSE(RegReadBool(HKEY_CURRENT_USER, kKey, QStringLiteral("X"), true));
}

TEST(RegistryFuncs, reading_with_another_encoding_raises_invalid_data_type)
{
    SettingsSandbox sandbox;
    RegWriteTextFlag(HKEY_CURRENT_USER, kKey, QStringLiteral("TEXTFLAG"), true);
    RegWriteInteger(HKEY_CURRENT_USER, kKey, QStringLiteral("NUMBER"), 1);
    RegWriteString(HKEY_CURRENT_USER, kKey, QStringLiteral("SHORTDATE"), QStringLiteral("x"));
    Registry::writeBinary(HKEY_CURRENT_USER, kKey, QStringLiteral("BYTES4"), QByteArray(4, '\1'));

    const struct
    {
        const char *what;
        std::function<void()> read;
    } cases[] = {
        {"text flag read as bool", [] { RegReadBool(HKEY_CURRENT_USER, kKey, QStringLiteral("TEXTFLAG"), false); }},
        {"text flag read as integer", [] { RegReadInteger(HKEY_CURRENT_USER, kKey, QStringLiteral("TEXTFLAG"), 0); }},
        {"number read as string", [] { RegReadString(HKEY_CURRENT_USER, kKey, QStringLiteral("NUMBER"), {}); }},
        {"number read as text flag", [] { RegReadTextFlag(HKEY_CURRENT_USER, kKey, QStringLiteral("NUMBER"), false); }},
        // The text-number reader falls back only for bad text, not for a bad type.
        {"number read as text number", [] { RegReadTextNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("NUMBER"), 0); }},
        {"string read as date-time", [] { RegReadDateTime(HKEY_CURRENT_USER, kKey, QStringLiteral("SHORTDATE"), {}); }},
        {"4 bytes read as date-time", [] { RegReadDateTime(HKEY_CURRENT_USER, kKey, QStringLiteral("BYTES4"), {}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read();
            ADD_FAILURE() << "no error raised";
        } catch (const RegistryError &error) {
            EXPECT_EQ(error.kind(), RegistryError::Kind::InvalidDataType);
        }
    }
}

TEST(RegistryFuncs, date_time_form_counts_days_from_the_last_day_of_1899)
{
    const struct
    {
        const char *what;
        QDateTime value;
        double stored;
    } cases[] = {
        {"epoch", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {"noon of the first day after", QDateTime(QDate(1899, 12, 31), QTime(12, 0)), 1.5},
        {"before the epoch counts the time forward", QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {"a modern date", QDateTime(QDate(2000, 1, 1), QTime(18, 0)), 36526.75},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(DateTimeToRegDouble(c.value), c.stored);
        EXPECT_EQ(RegDoubleToDateTime(c.stored), c.value);
    }
}

} // namespace
