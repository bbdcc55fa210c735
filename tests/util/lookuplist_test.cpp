#include "util/lookuplist.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

QStringList textsOf(const LookupList &list)
{
    return list.texts();
}

class LookupListTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(LookupListTest, unique_list_keeps_the_first_of_texts_differing_only_in_case)
{
    LookupList seats;
    seats.setSorted(true);
    seats.setDuplicates(LookupList::Duplicates::Ignore);
    EXPECT_EQ(seats.add("Window", 11), 0);
    EXPECT_EQ(seats.add("aisle", 12), 0);
    EXPECT_EQ(seats.add("WINDOW", 13), 1); // the position of the kept "Window"
    EXPECT_EQ(seats.add("Middle", 14), 1);

    EXPECT_EQ(textsOf(seats), QStringList({"aisle", "Middle", "Window"}));
    EXPECT_EQ(seats.object(2), 11);
    EXPECT_EQ(seats.indexOf("window"), 2);
    EXPECT_EQ(seats.indexOf("Exit row"), -1);
}

TEST_F(LookupListTest, plain_list_sorted_after_filling_keeps_case_variants_in_adding_order)
{
    LookupList prefixes;
    for (const char *text : {"mr", "Dr", "MR", "Mrs", "dr"})
        prefixes.add(text);
    EXPECT_EQ(textsOf(prefixes), QStringList({"mr", "Dr", "MR", "Mrs", "dr"}));

    prefixes.sort();
    EXPECT_EQ(textsOf(prefixes), QStringList({"Dr", "dr", "mr", "MR", "Mrs"}));
    EXPECT_FALSE(prefixes.isSorted());
    EXPECT_EQ(prefixes.indexOf("DR"), 0);
    EXPECT_EQ(prefixes.indexOf("MR"), 2); // the first that compares equal

    prefixes.add("Capt"); // an unsorted list appends again
    EXPECT_EQ(prefixes.text(5), "Capt");
    EXPECT_EQ(prefixes.indexOf("capt"), 5);
}

TEST_F(LookupListTest, case_sensitive_list_tells_case_variants_apart)
{
    LookupList codes(Qt::CaseSensitive);
    codes.setSorted(true);
    codes.setDuplicates(LookupList::Duplicates::Ignore);
    codes.add("ab");
    codes.add("AB");
    codes.add("ab");
    EXPECT_EQ(codes.count(), 2);
    EXPECT_EQ(codes.text(codes.indexOf("AB")), "AB");
    EXPECT_EQ(codes.text(codes.indexOf("ab")), "ab");
    EXPECT_EQ(codes.indexOf("Ab"), -1);

    codes.setCaseSensitivity(Qt::CaseInsensitive);
    EXPECT_EQ(codes.indexOf("Ab"), 0);
}

TEST_F(LookupListTest, order_follows_the_locale_not_the_character_codes)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LookupList countries;
    countries.setSorted(true);
    for (const char *text : {"Zypern", "Österreich", "Niederlande", "Polen", "ägypten", "Belgien"})
        countries.add(QString::fromUtf8(text));
    EXPECT_EQ(textsOf(countries), QStringList({QString::fromUtf8("ägypten"), "Belgien", "Niederlande",
                                               QString::fromUtf8("Österreich"), "Polen", "Zypern"}));
    EXPECT_EQ(countries.indexOf(QString::fromUtf8("ÖSTERREICH")), 3);
    EXPECT_EQ(countries.indexOf("Osterreich"), -1); // accents still count
}

TEST_F(LookupListTest, numbered_list_finds_entries_by_text_and_by_value)
{
    // The shape of the user-defined id list: a blank entry, then "UDID 1" .. "UDID 999".
    LookupList udids;
    udids.add(" ", 0);
    for (int number = 1; number <= 999; ++number)
        udids.add(QStringLiteral("UDID %1").arg(number), number);

    EXPECT_EQ(udids.count(), 1000);
    EXPECT_EQ(udids.text(999), "UDID 999");
    EXPECT_EQ(udids.indexOf("udid 999"), 999);
    EXPECT_EQ(udids.indexOf(" "), 0);
    EXPECT_EQ(udids.indexOfObject(0), 0);
    EXPECT_EQ(udids.indexOfObject(500), 500);
    EXPECT_EQ(udids.indexOfObject(1000), -1);
    EXPECT_EQ(udids.indexOfObject(-1), -1);
}

TEST_F(LookupListTest, lookups_follow_every_change)
{
    LookupList rail;
    rail.setSorted(true);
    rail.add("", -1);
    rail.add("Sleeper", 7);
    rail.add("Couchette", 9);
    rail.add("Seat", 7);
    EXPECT_EQ(textsOf(rail), QStringList({"", "Couchette", "Seat", "Sleeper"}));
    EXPECT_EQ(rail.indexOfObject(-1), 0);
    EXPECT_EQ(rail.indexOfObject(7), 2); // the first carrying it

    rail.removeAt(2);
    EXPECT_EQ(rail.indexOfObject(7), 2);
    EXPECT_EQ(rail.indexOf("Sleeper"), 2);
    EXPECT_EQ(rail.indexOf("Seat"), -1);

    rail.setObject(1, 7);
    EXPECT_EQ(rail.indexOfObject(7), 1);
    EXPECT_EQ(rail.indexOfObject(9), -1);

    rail.add("Berth", 3);
    EXPECT_EQ(rail.indexOf("Sleeper"), 3);
    EXPECT_EQ(rail.indexOfObject(7), 2);

    rail.clear();
    EXPECT_TRUE(rail.isEmpty());
    EXPECT_EQ(rail.indexOf("Berth"), -1);
    EXPECT_EQ(rail.indexOfObject(3), -1);
}

TEST_F(LookupListTest, sorting_a_list_keeps_each_value_with_its_text)
{
    LookupList list;
    list.add("Gamma", 3);
    list.add("alpha", 1);
    list.add("Beta", 2);
    list.setSorted(true);
    ASSERT_EQ(textsOf(list), QStringList({"alpha", "Beta", "Gamma"}));
    for (qsizetype i = 0; i < list.count(); ++i) {
        SCOPED_TRACE(list.text(i).toStdString());
        EXPECT_EQ(list.object(i), i + 1);
        EXPECT_EQ(list.indexOfObject(i + 1), i);
    }
    EXPECT_EQ(list.add("beta", 4), 2); // accepted duplicate goes after its equal
}

} // namespace
