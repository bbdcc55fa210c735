#include "features/suppliers/client/tidewireselection.h"

#include <gtest/gtest.h>

using namespace TidewireSelection;

TEST(TidewireSelection, TitlesShortenAsSuppliersSpellThem)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Mrs.", "MRS"}, {"dr", "dr"}, {"doctor", "DR"}, {"Monsignor", "MSGR"}, {" Mr. ", "MR"},
        {"Sister", "SR"}, {"Duchess", "Duchess"}, {"", ""}};
    for (const auto &[title, expected] : cases)
        EXPECT_EQ(AbbreviateTitle(QLatin1String(title)), QLatin1String(expected)) << title;
}

TEST(TidewireSelection, AddressTextsAreReadBackIntoTheirParts)
{
    struct Case
    {
        const char *text;
        const char *type;
        TidewireRequests::AddrInfo expected;
        const char *line;
    };
    const Case cases[] = {
        {"Ada Hale\n12 Pier Rd\nPalm Bay, FL 32905\nUSA\n", "I",
         {"12 Pier Rd", "", "", "Palm Bay", "FL", "32905", "USA"}, "12 Pier Rd Palm Bay FL 32905 USA"},
        {"Ada Hale\r\n12 Pier Rd\r\nAlbany, New York 12207\r\nUSA", "C",
         {"12 Pier Rd", "", "", "Albany", "New York", "12207", "USA"}, "12 Pier Rd Albany New York 12207 USA"},
        {"Ada Hale\nSuite 4\n12 Pier Rd\nBay, FL 1", "C", {"12 Pier Rd", "", "", "Bay", "FL", "1", ""},
         "12 Pier Rd Bay FL 1 "},
        {"Ada Hale\nSuite 4\n12 Pier Rd\nBay, FL 1", "I", {"Suite 4", "12 Pier Rd", "", "Bay", "FL", "1", ""},
         "Suite 4 12 Pier Rd Bay FL 1 "},
        {"Canada", "I", {"", "", "", "", "", "", "Canada"}, "Canada"},
        {"  \n \n", "I", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TidewireRequests::AddrInfo parsed = ParseAddressText(QLatin1String(c.text), QLatin1String(c.type));
        EXPECT_EQ(parsed.Address1, c.expected.Address1);
        EXPECT_EQ(parsed.Address2, c.expected.Address2);
        EXPECT_EQ(parsed.City, c.expected.City);
        EXPECT_EQ(parsed.State, c.expected.State);
        EXPECT_EQ(parsed.Zip, c.expected.Zip);
        EXPECT_EQ(parsed.Country, c.expected.Country);
        EXPECT_EQ(AddressLine(parsed), QLatin1String(c.line));
    }
}
