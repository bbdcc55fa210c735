/*
 * Checks in one table that the functions composing name, address and city lines skip empty parts
 * without leaving extra blanks or commas.
 */
#include "features/profiles/client/nameaddresslines.h"

#include <gtest/gtest.h>

using namespace NameAddressLines;

TEST(NameAddressLinesTest, empty_parts_leave_no_stray_blanks)
{
    struct Case
    {
        const char *name;
        // Computed while the table is built, so rows that call different functions can share one
        // comparison loop.
        QString result;
        const char *expected;
    };
    // The comma belongs between city and state: "Miami, FL 33101" has it, while "Miami 33101" and
    // "FL 33101" lack one of the two and go without.
    const Case cases[] = {
        {"full name", NameLine("Mr.", "John", "Q", "Smith"), "Mr. John Q Smith"},
        {"no title", NameLine("", "John", "", "Smith"), "John Smith"},
        {"all empty", NameLine("", "", "", ""), ""},
        {"blanks and line ends at the ends", NameLine(" Dr.", "Ann", "", "Lee\r\n"), "Dr. Ann Lee"},
        {"address 1 trimmed", Address1Line("  12 Main St \n"), "12 Main St"},
        {"apartment without second line", Address2Line("", "Suite 4"), "Suite 4"},
        {"second line and apartment", Address2Line("Floor 2", "Suite 4"), "Floor 2 Suite 4"},
        {"whole city line", CityLine("Miami", "FL", "33101", "USA"), "Miami, FL 33101 USA"},
        {"city and zip", CityLine("Miami", "", "33101", ""), "Miami 33101"},
        {"state without city", CityLine("", "FL", "33101", ""), "FL 33101"},
        {"country only", CityLine("", "", "", "Canada"), "Canada"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, QString::fromLatin1(c.expected)) << c.name;
}
