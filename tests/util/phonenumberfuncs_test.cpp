#include "util/phonenumberfuncs.h"

#include <gtest/gtest.h>

using namespace PhoneNumberFuncs;

TEST(PhoneNumberFuncs, normalizes_typed_numbers_by_table)
{
    struct Case
    {
        const char *name;
        QString defCountry;
        QString defArea;
        QString text;
        QString formatted;
        QString extra;
        bool result;
    };
    const QString standard = QStringLiteral("+1 (312) 555-1234");
    const QString standardDefaultArea = QStringLiteral("+1 (212) 555-1234");
    const QString london = QStringLiteral("+44 (20) 7946 0958");
    const Case cases[] = {
        // North American numbers
        {"seven digits take the default area", "1", "212", "5551234", standardDefaultArea, "", true},
        {"ten digits carry their own area", "1", "212", "3125551234", standard, "", true},
        {"eleven digits drop the leading 1", "1", "212", "13125551234", standard, "", true},
        {"eleven digits not starting with 1 are rejected", "1", "212", "23125551234", "",
         "23125551234", false},
        {"one token of another length is rejected", "1", "212", "55512", "", "55512", false},
        {"area in parentheses", "1", "212", "(312) 555-1234", standard, "", true},
        {"area in parentheses against the number", "1", "212", "(312)5551234", standard, "", true},
        {"extension after a blank and x", "1", "212", "312-555-1234 x22", standard, "x22", true},
        {"extension written against the number", "1", "212", "5551234x22", standardDefaultArea,
         "x22", true},
        {"011 prefix makes the next digits the country", "1", "212", "011 44 20 7946 0958",
         "+44 (20) 7946-0958", "", true},
        {"number in letters after the area", "1", "212", "800 FLOWERS", "+1 (800) FLOWERS", "",
         true},
        {"word after a number in letters goes to extra", "1", "212", "800 FLOWERS now",
         "+1 (800) FLOWERS", "now", true},
        {"plus one with spaces", "1", "212", "+1 312 555 1234", standard, "", true},
        {"display form stays", "1", "212", "+1 (312) 555-1234", standard, "", true},
        {"plus one glued to the area keeps its split", "1", "212", "+1(312)555-1234",
         "+1(312) 555-1234", "", true},
        {"label before seven digits goes to extra", "1", "212", "Home 555-1234",
         standardDefaultArea, "Home", true},
        {"label and extension both kept", "1", "212", "Home 312-555-1234 x22", standard,
         "Home x22", true},
        {"letters only are rejected", "1", "212", "Office", "", "Office", false},
        {"separators only are rejected", "1", "212", " - ", "", " - ", false},
        {"seven tokens are rejected", "1", "212", "1 312 555 12 34 x 22", "",
         "1 312 555 12 34 x 22", false},
        {"dots", "1", "212", "312.555.1234", standard, "", true},
        {"dots in a local number", "1", "212", "555.1234", standardDefaultArea, "", true},
        {"slash after the area", "1", "212", "312/555-1234", standard, "", true},
        {"dashes after a leading 1", "1", "212", "1-312-555-1234", standard, "", true},
        {"area then seven digits", "1", "212", "312 5551234", standard, "", true},
        {"leading 1 and seven digits with extension", "1", "212", "1 312 5551234 x22", standard,
         "x22", true},
        {"five tokens leave the last as extra", "1", "212", "1 312 555 1234 x22", standard, "x22",
         true},
        {"six tokens join the last two as extra", "1", "212", "1 312 555 1234 ext 22", standard,
         "ext22", true},
        {"unrecognised text is kept as typed", "1", "212", "555-1234 x22", "555-1234 x22", "",
         true},
        {"extension after a long gap is still read", "1", "212",
         QStringLiteral("312-555-1234") + QString(300, u' ') + QStringLiteral("x22"), standard,
         "x22", true},
        {"leading 1 picks North American rules elsewhere", "44", "20", "1 312 555 1234", standard,
         "", true},
        {"plus one picks North American rules elsewhere", "44", "20", "+1 312 555 1234",
         standard, "", true},
        {"empty text", "1", "212", "", "", "", false},
        // Other countries
        {"trunk zero before the area, country assumed", "44", "20", "020 7946 0958", london, "",
         false},
        {"country typed first", "44", "20", "44 20 7946 0958", london, "", true},
        {"country typed with a plus", "44", "20", "+44 20 7946 0958", london, "", true},
        {"country typed with 00", "44", "20", "0044 20 7946 0958", london, "", true},
        {"display form kept as given", "44", "20", "+44 (20) 7946 0958", london, "", true},
        {"extension stays in the number", "44", "20", "020 7946 0958 ext 12",
         "+44 (20) 7946 0958 ext 12", "", false},
        {"label before the number goes to extra", "44", "20", "Tel: 020 7946 0958", london, "Tel",
         false},
        {"text without digits is rejected", "44", "20", "CALL OFFICE", "", "CALL OFFICE", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString formatted = QStringLiteral("stale");
        QString extra = QStringLiteral("stale");
        const bool result = NormalizePhoneNumber(c.defCountry, c.defArea, c.text, formatted, extra);
        EXPECT_EQ(formatted, c.formatted);
        EXPECT_EQ(extra, c.extra);
        EXPECT_EQ(result, c.result);
    }
}

TEST(PhoneNumberFuncs, splits_display_form_into_parts)
{
    struct Case
    {
        const char *name;
        QString text;
        QString country;
        QString area;
        QString number;
    };
    const Case cases[] = {
        {"area directly after the country", "+1(312)555-1234", "1", "312", "555-1234"},
        {"local number only", "555-1234", "", "", "555-1234"},
        {"blanks around are trimmed", "  +44 (20) 7946 0958  ", "44", "20", "7946 0958"},
        {"no parentheses: the rest is number", "+44 20 7946 0958", "44", "", "20 7946 0958"},
        {"unclosed parenthesis stays in the number", "+1 (312 555-1234", "1", "",
         "(312 555-1234"},
        {"plus and digits alone are a country code", "+13125551234", "13125551234", "", ""},
        {"empty", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString country = QStringLiteral("stale");
        QString area = QStringLiteral("stale");
        QString number = QStringLiteral("stale");
        SplitInternationalPhone(c.text, country, area, number);
        EXPECT_EQ(country, c.country);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(number, c.number);
    }
}

TEST(PhoneNumberFuncs, builds_display_form_from_parts)
{
    struct Case
    {
        const char *name;
        QString defCountry;
        QString defArea;
        QString country;
        QString area;
        QString number;
        QString expected;
    };
    const Case cases[] = {
        {"blank codes and no default area give empty parentheses", "1", "", " ", "", "", "+1 ()"},
        {"empty parentheses before a number", "1", "", "", "", "555-1234", "+1 () 555-1234"},
        {"both codes blank take both defaults", "1", "212", "", " ", "555-1234",
         "+1 (212) 555-1234"},
        {"given country without area takes no default area", "1", "212", "44", "", "7946 0958",
         "+44 7946 0958"},
        {"given area with the default country", "1", "212", "", "312", "555-1234",
         "+1 (312) 555-1234"},
        {"all parts given", "1", "212", "44", "20", "7946 0958", "+44 (20) 7946 0958"},
        {"no number", "44", "20", "", "", "", "+44 (20)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatInternationalPhone(c.defCountry, c.defArea, c.country, c.area, c.number),
                  c.expected);
    }
}
