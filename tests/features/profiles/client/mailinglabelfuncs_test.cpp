/*
 * Checks how names and an address are laid out on the five lines of a mailing label. Sample
 * addresses with different gaps feed a table that pairs a profile type and an optional additional
 * name with the expected lines. A separate test covers a company without a contact name, where the
 * address moves up one line.
 */
#include "features/profiles/client/mailinglabelfuncs.h"

#include <gtest/gtest.h>

using MailingLabelFuncs::FillAddressLabels;
using MailingLabelFuncs::TAddressItem;

namespace {

using Lines = std::array<QString, 5>;

TAddressItem fullAddress()
{
    TAddressItem address;
    address.Address1 = "1 Harbour Road";
    address.Address2 = "Building B";
    address.City = "Springfield";
    address.State = "IL";
    address.Zip = "62701";
    address.Country = "USA";
    return address;
}

} // namespace

TEST(MailingLabelFuncs, fills_the_address_block_by_profile_type)
{
    const TAddressItem full = fullAddress();

    // State and country stay empty, so the expected city line has no comma: "Springfield 62701".
    TAddressItem withSuite;
    withSuite.Address1 = "1 Harbour Road";
    withSuite.AptSuite = "Apt 4";
    withSuite.City = "Springfield";
    withSuite.Zip = "62701";

    TAddressItem suiteOnly;
    suiteOnly.AptSuite = "Suite 9";
    suiteOnly.State = "IL";

    TAddressItem secondLineOnly;
    secondLineOnly.Address2 = "PO Box 7";
    secondLineOnly.Country = "France";

    // The country gets its own line when one is left. For Leisure, one name, two address lines and
    // the city use four lines and "USA" takes the fifth; an additional name uses up that line, so
    // the country joins the city.
    const struct
    {
        const char *name;
        const char *type;
        const char *addlName;
        // Null means no address; the vendor row then expects its last three lines empty.
        const TAddressItem *address;
        Lines expected;
    } cases[] = {
        {"corporate: country joins the fifth line", "Corporate", "", &full,
         {"Acme Travel Ltd", "MR JOHN SMITH", "1 Harbour Road", "Building B", "Springfield, IL 62701 USA"}},
        {"leisure: country on its own line", "Leisure", "", &full,
         {"JOHN SMITH", "1 Harbour Road", "Building B", "Springfield, IL 62701", "USA"}},
        {"leisure with additional name", "Leisure", "MARY SMITH", &full,
         {"JOHN SMITH", "MARY SMITH", "1 Harbour Road", "Building B", "Springfield, IL 62701 USA"}},
        {"vendor ignores additional name", "Vendor", "MARY SMITH", nullptr,
         {"Acme Travel Ltd", "MR JOHN SMITH", "", "", ""}},
        {"suite joins the first address line", "Leisure", "", &withSuite,
         {"JOHN SMITH", "1 Harbour Road, Apt 4", "Springfield 62701", "", ""}},
        {"suite alone has no separator", "Leisure", "", &suiteOnly,
         {"JOHN SMITH", "Suite 9", "IL", "", ""}},
        {"second line fills an empty first", "Leisure", "", &secondLineOnly,
         {"JOHN SMITH", "PO Box 7", "France", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Leisure rows pass an empty title, so "MR" is expected just in the corporate and vendor
        // rows.
        const bool company = QString(c.type) != "Leisure";
        const Lines lines = FillAddressLabels(c.type, "Acme Travel Ltd", company ? "MR" : "", "JOHN", "",
                                              "SMITH", c.addlName, c.address);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(lines[i], c.expected[i]);
        }
    }
}

TEST(MailingLabelFuncs, company_without_contact_starts_address_on_second_line)
{
    const TAddressItem address = fullAddress();
    const Lines lines = FillAddressLabels("Service Provider", "Harbour Ferries", "", "", "", "", "", &address);
    EXPECT_EQ(lines, (Lines{"Harbour Ferries", "1 Harbour Road", "Building B", "Springfield, IL 62701", "USA"}));
}
