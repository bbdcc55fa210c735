/*
 * Runs AddAddressCriteria over a table of address filters and compares its return value, the WHERE
 * conditions and the join line it may extend. Each case gets a new generator, so conditions cannot
 * leak from one case into the next. The SQL is compared as exact text and in order.
 */
#include "features/profiles/server/addresscriteriasql.h"

#include "features/query/sql/sqlgenerator.h"

#include <gtest/gtest.h>

using namespace TabBufferFuncs;

namespace {

struct AddressCase
{
    const char *label;
    TabBufferFuncs::AddressCriteria criteria;
    TCountryCodeType edition;
    // True once a criterion is set, even if it yields no condition of its own: the zip range under
    // Ver_Canada expects true with only the ADDRESSNO line.
    bool result;
    QStringList where;
    const char *joinLine;
};

AddressCriteria cityStateEqual()
{
    AddressCriteria c;
    c.cityOp = foEqual;
    c.city = QStringLiteral("Oslo");
    c.stateOp = foEqual;
    c.state = QStringLiteral("NY");
    return c;
}

// A blank city must also find profiles without an address. The left join gives those a null
// ADDRESSNO, so A.ADDRESSNO+0>0 would drop them, and this case expects no such line.
AddressCriteria cityBlank()
{
    AddressCriteria c;
    c.cityOp = foIsBlank;
    return c;
}

AddressCriteria zipRange()
{
    AddressCriteria c;
    c.zipOp = foInRange;
    c.zip = QStringLiteral("10000");
    c.zipTo = QStringLiteral("19999");
    return c;
}

AddressCriteria permitNo()
{
    AddressCriteria c;
    c.marketPermit = 2;
    return c;
}

// Mixes case on purpose: "main" is expected as 'MAIN', and "Oslo,Bergen" as the two list items
// 'OSLO' and 'BERGEN'.
AddressCriteria zipEqualCityAny()
{
    AddressCriteria c;
    c.zipOp = foEqual;
    c.zip = QStringLiteral("10001");
    c.cityOp = foInAny;
    c.city = QStringLiteral("Oslo,Bergen");
    c.address1Op = foStartsWith;
    c.address1 = QStringLiteral("main");
    c.invalidOnly = true;
    return c;
}

} // namespace

TEST(TabBufferFuncsTest, address_criteria_keep_one_index_and_extend_the_join)
{
    const QString join = QStringLiteral("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO");
    // A column wrapped in an expression, such as A.STATE||'', cannot use a plain index on that
    // column. The expected texts show which condition gives way: state to city, and a city list to
    // an equal zip.
    const AddressCase cases[] = {
        {"city and state equal: state loses its index", cityStateEqual(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "UPPER(A.CITY)='OSLO'", "A.STATE||''='NY'"},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO AND UPPER(A.CITY)='OSLO' AND A.STATE||''='NY'"},
        {"city blank alone needs no address", cityBlank(), TCountryCodeType::Ver_US, true,
         {"(A.CITY='' OR A.CITY IS NULL)"}, "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"zip range in the US edition", zipRange(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "A.ZIP BETWEEN '10000' AND '19999'"},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"zip range elsewhere adds nothing for zip", zipRange(), TCountryCodeType::Ver_Canada, true,
         {"A.ADDRESSNO+0>0"}, "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"marketing permission 2 only", permitNo(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "A.PERMITMARKET='N'"}, "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
        {"zip equal keeps its index over a city list", zipEqualCityAny(), TCountryCodeType::Ver_US, true,
         {"A.ADDRESSNO+0>0", "A.ADDRESS1UPPER STARTING WITH 'MAIN'", "UPPER(A.CITY||'') IN ('OSLO','BERGEN')",
          "A.ZIP='10001'", "A.ISVALID='N'"},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO AND UPPER(A.CITY||'') IN ('OSLO','BERGEN') AND "
         "A.ZIP='10001'"},
        {"nothing set", AddressCriteria(), TCountryCodeType::Ver_US, false, {},
         "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"},
    };
    for (const AddressCase &c : cases) {
        TKSPlusSQLGenerator g;
        g.From().Add(QStringLiteral("PROFILE P"));
        g.From().Add(join);
        EXPECT_EQ(AddAddressCriteria(g, QStringLiteral("A"), c.criteria, c.edition), c.result) << c.label;
        EXPECT_EQ(g.Where().Items(), c.where) << c.label;
        // Item 0 is PROFILE P, so item 1 is the join.
        EXPECT_EQ(g.From().Item(1), QString::fromUtf8(c.joinLine)) << c.label;
    }
}
