/*
 * Pins the SQL, joins, summary wording and saved forms that one filter tab, reached as genInfo,
 * produces from its criteria. Most tests fill a ProfileFilterBuffer, pass its genInfo to
 * ProfGenInfoTabSql with a new generator, and compare the collected items as exact string lists,
 * so spacing and item order count as much as meaning. Login settings on the same buffer shape the
 * branch, own-profile and hidden-type results. The later tests write the tab to a stream or to
 * control rows and read it back, some with content altered by hand that the reader has to refuse
 * or ignore.
 */
#include "features/profiles/server/profilefilterbuffer.h"

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/model/filerstream.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace proffilter;
using G = TProfGenInfoTabBuffer2;

namespace {

// One row of the criteria table. The where list is the complete result in order, so an extra item
// fails the row just as a missing one does.
struct WhereCase
{
    const char *label;
    std::function<void(ProfileFilterBuffer &)> set;
    QStringList where;
};

// Runs BuildWhere with fixed aliases, which are the prefixes seen in the expected texts. Pass out
// to look at the generator afterwards, for its ManagerOverride or for the items gathered before an
// exception; otherwise a local one is used and only the item list outlives the call.
QStringList whereItems(ProfileFilterBuffer &b, bool isLevel1 = false, TKSPlusSQLGenerator *out = nullptr)
{
    TKSPlusSQLGenerator local;
    TKSPlusSQLGenerator &g = out ? *out : local;
    g.OriginalManagerType = omtProfile;
    ProfGenInfoTabSql::Added added;
    ProfGenInfoTabSql(b.genInfo).BuildWhere(g, "P", "A", "AD", "SD", "PTC", "TG", added, isLevel1);
    return g.Where().Items();
}

// A clean tab: status "any", so each case shows only its own items.
void clean(ProfileFilterBuffer &b)
{
    // Without this a new buffer filters on active profiles, as the last line of the summary test
    // shows, and every expected list would need a status item.
    b.genInfo.profStatus = 0;
}

} // namespace

TEST(ProfGenInfoTabBufferTest, where_items_follow_the_criteria)
{
    const WhereCase cases[] = {
        {"leisure keeps the type index out", [](auto &b) { b.genInfo.profileTypes[G::Leisure] = true; },
         {"P.PROFILETYPE_LINKCODE||''='I'"}},
        {"agent alone uses it", [](auto &b) { b.genInfo.profileTypes[G::Agent] = true; },
         {"P.PROFILETYPE_LINKCODE='A'"}},
        {"agent and other",
         [](auto &b) {
             b.genInfo.profileTypes[G::Agent] = true;
             b.genInfo.profileTypes[G::Other] = true;
         },
         {"P.PROFILETYPE_LINKCODE IN ('A','O')"}},
        {"leisure and corporate",
         [](auto &b) {
             b.genInfo.profileTypes[G::Leisure] = true;
             b.genInfo.profileTypes[G::Corporate] = true;
         },
         {"P.PROFILETYPE_LINKCODE||'' IN ('I','C')"}},
        {"leisure and service provider",
         [](auto &b) {
             // Vendor and service provider share code V and differ only in SERVICEPROVIDERONLY: N
             // for the first, Y or S for the second. The flag test must stay bracketed with its
             // own code, so leisure is joined to it by OR instead of going into one IN list.
             b.genInfo.profileTypes[G::Leisure] = true;
             b.genInfo.profileTypes[G::ServiceProvider] = true;
         },
         {"(P.PROFILETYPE_LINKCODE||''='I' OR (P.PROFILETYPE_LINKCODE='V' AND P.SERVICEPROVIDERONLY IN ('Y','S')))"}},
        {"vendor alone", [](auto &b) { b.genInfo.profileTypes[G::Vendor] = true; },
         {"(P.PROFILETYPE_LINKCODE='V' AND P.SERVICEPROVIDERONLY='N')"}},
        {"vendor and service provider",
         [](auto &b) {
             // With both kinds of V checked the flag no longer separates anything, so the test
             // shrinks to the code alone.
             b.genInfo.profileTypes[G::Vendor] = true;
             b.genInfo.profileTypes[G::ServiceProvider] = true;
         },
         {"P.PROFILETYPE_LINKCODE='V'"}},
        {"no type with other types hidden", [](auto &b) { b.login.SetDisableViewProfilesTypeOther(true); },
         {"P.PROFILETYPE_LINKCODE||'' IN ('I','C','V','A')"}},
        {"profile numbers",
         [](auto &b) {
             b.genInfo.profNoFrom = "10";
             b.genInfo.profNoTo = "20";
         },
         {"P.PROFILENO BETWEEN 10 AND 20"}},
        {"web id without a value adds nothing",
         [](auto &b) { b.genInfo.webID.op = foEqual; }, {}},
        {"last name Equal without a value tests for blank",
         [](auto &b) { b.genInfo.lastName.op = foEqual; }, {"(P.LASTNAME='' OR P.LASTNAME IS NULL)"}},
        {"web password only by its blank test",
         [](auto &b) { b.genInfo.webPasswordOp = foIsNotBlank; }, {"(P.WEBPASSWORD<>'') AND (P.WEBPASSWORD IS NOT NULL)"}},
        {"status and preferred vendor",
         [](auto &b) {
             // The status is set first here but its item comes last: the order of items is that of
             // the builder, not that of the assignments.
             b.genInfo.profStatus = 2;
             b.genInfo.preferredVendor = 2;
         },
         {"(P.PREFERREDVENDOR<>'Y' OR P.PREFERREDVENDOR IS NULL)", "P.ISACTIVE='N'"}},
        {"colours", [](auto &b) {
             // Position 1 in colors yields link number 12, so a position must not be taken for the
             // stored number. NOT IN is not true for a NULL column, hence the added IS NULL, which
             // keeps profiles without a colour.
             b.genInfo.colors[1].checked = true;
             b.genInfo.colorOp = foNotInAny;
         },
         {"(P.KSPLOOKUPITEM_LINKNO NOT IN (12) OR P.KSPLOOKUPITEM_LINKNO IS NULL)"}},
        {"airline number blank", [](auto &b) { b.genInfo.airlineNoOp = foIsNotBlank; }, {"P.AIRLINENO>=0"}},
        {"special date November to February wraps the year end",
         [](auto &b) {
             b.genInfo.month1 = 11;
             b.genInfo.month2 = 2;
         },
         {"((SD.MONTHDAY BETWEEN '1100' AND '12?\?') OR (SD.MONTHDAY BETWEEN '0100' AND '02?\?'))",
          "SD.PASSENGER_LINKNO IS NULL"}},
        {"special date February to November",
         [](auto &b) {
             // Here the start lies before the end, so no split is needed and each bound becomes an
             // item of its own.
             b.genInfo.month1 = 2;
             b.genInfo.month2 = 11;
         },
         {"SD.MONTHDAY>='0200'", "SD.MONTHDAY<='11?\?'", "SD.PASSENGER_LINKNO IS NULL"}},
        {"special date years and type",
         [](auto &b) {
             // Years are padded to full dates: '19700000' lies below 19700101, and 1980 followed
             // by four question marks lies above 19801231, so both end years are included whole.
             b.genInfo.year1 = "1970";
             b.genInfo.year2 = "1980";
             b.genInfo.dateType1 = 3;
             b.genInfo.dateType1Op = foEqual;
         },
         {"(SD.YEARMONTHDAY<>'') AND (SD.YEARMONTHDAY IS NOT NULL)", "SD.YEARMONTHDAY>='19700000'",
          "SD.YEARMONTHDAY<='1980???\?'", "SD.SPECIALDATETYPE_LINKNO=3", "P.PROFILETYPE_LINKCODE<>'V'",
          "SD.PASSENGER_LINKNO IS NULL"}},
        {"season December to February",
         [](auto &b) {
             // Unlike the special date months, these count from 0: 11 is December and 1 is
             // February. The range wraps through 0, which gives the three columns DEC12, JAN1 and
             // FEB2.
             b.genInfo.chSecondAddr = true;
             b.genInfo.fromMonth = 11;
             b.genInfo.toMonth = 1;
         },
         {"AD.ADDRTYPE_LINKNO=4 AND (AD.DEC12='X' OR AD.JAN1='X' OR AD.FEB2='X')"}},
        {"season March to February is the whole year",
         [](auto &b) {
             // Months 2 to 1 pass through all twelve, so the month columns drop out and only the
             // address type 4 remains, joined by OR to the primary type 1.
             b.genInfo.chSecondAddr = true;
             b.genInfo.chPrimary = true;
             b.genInfo.fromMonth = 2;
             b.genInfo.toMonth = 1;
         },
         {"((AD.ADDRTYPE_LINKNO IN (1)) OR (AD.ADDRTYPE_LINKNO=4))"}},
        {"address types excluded",
         [](auto &b) {
             // An addrOp of 1 turns the checked types into an exclusion. It needs the subquery
             // because a profile can have several address rows: a plain test on a joined row would
             // still let it through on one of its other addresses.
             b.genInfo.chBillTo = true;
             b.genInfo.addrOp = 1;
         },
         {"NOT P.PROFILENO IN (SELECT PROFILE_LINKNO FROM ADDRINSTANCE WHERE ADDRTYPE_LINKNO IN (2))"}},
        {"travel categories", [](auto &b) {
             // Positions 0 and 2 become link numbers 1 and 3; the checked boxes produce the item
             // although this row sets no operator.
             b.genInfo.travelCategories[0].checked = true;
             b.genInfo.travelCategories[2].checked = true;
         },
         {"PTC.TRAVELCATEGORY_LINKNO IN (1,3)"}},
        {"group NOT Equal", [](auto &b) {
             // The value is upper-cased before the comparison, and the subquery excludes a profile
             // that has VIP among several groups.
             b.genInfo.grouping = {List({{"vip", 0}}), foNotEqual};
         },
         {"NOT P.PROFILENO IN (SELECT PROFILE_LINKNO FROM MARKETING WHERE MARKETINGVALUE='VIP')"}},
        {"group Is BLANK", [](auto &b) { b.genInfo.grouping.op = foIsBlank; }, {"TG.MARKETINGNO IS NULL"}},
        {"a quote stays inside its literal", [](auto &b) {
             // The name is upper-cased to suit NAMEUPPER, and its quote is doubled so that the
             // literal does not end after the O.
             b.genInfo.profileName = {"O'Hara", foStartsWith};
         },
         {"P.NAMEUPPER STARTING WITH 'O''HARA'"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ProfileFilterBuffer b;
        // Comes before set, so that a row can still choose its own status.
        clean(b);
        c.set(b);
        EXPECT_EQ(whereItems(b), c.where);
    }
}

// The span between the two numbers decides: 100 to 2600 is 2500 and still leads with the profile,
// 1 to 2502 is 2501 and does not. An empty start behaves as 0, so 2500 passes and 2501 fails. With
// no numbers, a Starts With on the last name is enough, but a negated Contains is not.
TEST(ProfGenInfoTabBufferTest, a_narrow_number_range_or_a_selective_name_leads_with_the_profile)
{
    const struct
    {
        const char *from;
        const char *to;
        TFieldOperation nameOp;
        TManagerOverride expected;
    } cases[] = {
        {"", "2500", foNoOp, moProfile}, {"", "2501", foNoOp, moNone},  {"100", "2600", foNoOp, moProfile},
        {"1", "2502", foNoOp, moNone},   {"", "", foStartsWith, moProfile}, {"", "", foNotContains, moNone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        ProfileFilterBuffer b;
        b.genInfo.profNoFrom = c.from;
        b.genInfo.profNoTo = c.to;
        b.genInfo.lastName.op = c.nameOp;
        // The text is present in every row, so the rows without an operator also show that a name
        // alone has no influence.
        b.genInfo.lastName.text = "Smith";
        TKSPlusSQLGenerator g;
        whereItems(b, false, &g);
        EXPECT_EQ(g.ManagerOverride, c.expected);
    }
}

// The number goes into the SQL without quotes, so text that does not convert has to stop the build
// with ConversionError.
TEST(ProfGenInfoTabBufferTest, a_profile_number_that_is_not_an_integer_builds_no_sql)
{
    ProfileFilterBuffer b;
    b.genInfo.profNoFrom = "12a";
    TKSPlusSQLGenerator g;
    EXPECT_THROW(whereItems(b, false, &g), ConversionError);
    // The generator was passed in from outside, so whatever was added before the exception can
    // still be searched for the raw input.
    for (const QString &item : g.Where().Items())
        EXPECT_FALSE(item.contains("12a"));
}

// The login may see branches 1 and 3, and that limit applies even when the tab asks for no branch.
// Profiles without a branch stay visible unless the operator rules them out, as In Any and Is NOT
// BLANK do. NOT In Any is turned into what is left of the allowed list: without 1 that is 3 or
// NULL, and without both it is NULL alone.
TEST(ProfGenInfoTabBufferTest, branches_follow_the_logins_allowed_branches)
{
    const struct
    {
        const char *label;
        TFieldOperation op;
        TabValues::OpComboList list;
        QStringList where;
    } cases[] = {
        {"no operator", foNoOp, {}, {"(P.BRANCH_LINKNO IN (1,3) OR P.BRANCH_LINKNO IS NULL)"}},
        {"In Any of one", foInAny, List({{"3", 3}}), {"P.BRANCH_LINKNO IN (3)"}},
        {"In Any of two", foInAny, List({{"1", 1}, {"3", 3}}), {"P.BRANCH_LINKNO+0 IN (1,3)"}},
        {"NOT In Any of one leaves the other", foNotInAny, List({{"1", 1}}),
         {"(P.BRANCH_LINKNO=3 OR P.BRANCH_LINKNO IS NULL)"}},
        {"NOT In Any of every allowed branch", foNotInAny, List({{"1", 1}, {"3", 3}}), {"P.BRANCH_LINKNO IS NULL"}},
        {"Is NOT BLANK", foIsNotBlank, {}, {"P.BRANCH_LINKNO+0 IN (1,3)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ProfileFilterBuffer b;
        clean(b);
        b.login.SetAllowedBranches({1, 3});
        b.login.SetUseBranchRestrictions(true);
        b.genInfo.branch = {c.list, c.op};
        EXPECT_EQ(whereItems(b), c.where);
    }

    // Asking for a branch outside the allowed list raises an error that names the number, instead
    // of quietly returning no rows. No item list is compared, so the status may keep its default.
    ProfileFilterBuffer b;
    b.login.SetAllowedBranches({1, 3});
    b.login.SetUseBranchRestrictions(true);
    b.genInfo.branch = {List({{"2", 2}}), foInAny};
    try {
        whereItems(b);
        FAIL() << "branch 2 was allowed";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Access denied to one or more Branch numbers (2)"));
    }
}

// The restriction takes in the agents' own profiles, the profiles they are primary agent for, and
// those of a type other than I, C or A. With agent Equal, level 1 puts the NOT NULL test in an
// item of its own, while the other level keeps it inside the OR beside the type test.
TEST(ProfGenInfoTabBufferTest, own_profiles_give_one_item_per_level)
{
    const struct
    {
        const char *label;
        TFieldOperation op;
        bool isLevel1;
        QStringList where;
    } cases[] = {
        {"no agent asked for", foNoOp, false,
         {"((P.PROFILENO IN (5,6)) OR (P.PRIMARYAGENT_LINKNO IN (5,6)) OR (NOT P.PROFILETYPE_LINKCODE IN ('I','C','A')))"}},
        {"agent Equal at level 1", foEqual, true,
         {"(P.PRIMARYAGENT_LINKNO IS NOT NULL)",
          "((P.PROFILENO =6 AND P.PROFILENO IN (5,6)) OR (P.PRIMARYAGENT_LINKNO =6 AND P.PRIMARYAGENT_LINKNO IN (5,6)) "
          "OR (NOT P.PROFILETYPE_LINKCODE IN ('I','C','A')))"}},
        {"agent Equal at level 3", foEqual, false,
         {"((P.PRIMARYAGENT_LINKNO IS NOT NULL AND ((P.PROFILENO =6 AND P.PROFILENO IN (5,6)) OR "
          "(P.PRIMARYAGENT_LINKNO =6 AND P.PRIMARYAGENT_LINKNO IN (5,6)))) OR (NOT P.PROFILETYPE_LINKCODE IN "
          "('I','C','A')))"}},
        {"agent blank", foIsBlank, false,
         {"((P.PROFILENO IS NULL AND P.PROFILENO IN (5,6)) OR (P.PRIMARYAGENT_LINKNO IS NULL AND "
          "P.PRIMARYAGENT_LINKNO IN (5,6)) OR (NOT P.PROFILETYPE_LINKCODE IN ('I','C','A')))"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ProfileFilterBuffer b;
        clean(b);
        b.login.SetViewOwnProfilesOnly(true);
        // The login's own agent 5 and the security agent 6 together form the list IN (5,6).
        b.login.SetDefAgentProfile_LinkNo(5);
        b.login.SetUserSecurityAgents({6});
        // Set for every row, so the first one shows that an agent number without an operator adds
        // no condition.
        b.genInfo.primaryAgentNo = 6;
        b.genInfo.primaryAgentOp = c.op;
        EXPECT_EQ(whereItems(b, c.isLevel1), c.where);
    }
}

// The expected lists start with PROFILE P because the caller puts it there and BuildFromJoin2 only
// appends. The text is compared exactly, down to which side of the equals sign each column stands
// on.
TEST(ProfGenInfoTabBufferTest, joins_follow_the_criteria)
{
    const struct
    {
        const char *label;
        std::function<void(ProfileFilterBuffer &)> set;
        QStringList from;
        // Whether the joins can repeat a profile, so that the query needs distinct rows. The
        // address joins here do; the special date join does not, because its MIN subquery picks a
        // single date per profile.
        bool distinct;
    } cases[] = {
        {"address line 1", [](auto &b) { b.genInfo.address1 = {"MAIN", foStartsWith}; },
         {"PROFILE P", "LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"}, true},
        {"permission and invalid only",
         [](auto &b) {
             b.genInfo.addrMarkPermit = 1;
             b.genInfo.addrInvalid = true;
         },
         {"PROFILE P", "LEFT JOIN ADDRESS A ON P.PROFILENO=A.PROFILE_LINKNO"}, true},
        {"excluded primary address has no instance join",
         [](auto &b) {
             // The exclusion is done by a subquery in the WHERE part, so there is nothing to join
             // and no row to repeat.
             b.genInfo.chPrimary = true;
             b.genInfo.addrOp = 1;
         },
         {"PROFILE P"}, false},
        {"primary address with a city",
         [](auto &b) {
             // With an address type checked, ADDRESS is reached through ADDRINSTANCE, so that type
             // and city are tested on the same address.
             b.genInfo.chPrimary = true;
             b.genInfo.city = {List({{"Oslo", 0}}), foStartsWith};
         },
         {"PROFILE P", "LEFT JOIN ADDRINSTANCE AD ON AD.PROFILE_LINKNO=P.PROFILENO",
          "LEFT JOIN ADDRESS A ON A.ADDRESSNO=AD.ADDRESS_LINKNO"},
         true},
        {"traveler address with a city",
         [](auto &b) {
             // A traveler's address hangs on the passenger, so the path runs from profile to
             // passenger to address, and each join needs the alias introduced by the one before.
             b.genInfo.travelerAddress = true;
             b.genInfo.city = {List({{"Oslo", 0}}), foStartsWith};
         },
         {"PROFILE P", "LEFT JOIN PROFILEPASSENGER ADPP ON P.PROFILENO=ADPP.PROFILE_LINKNO",
          "LEFT JOIN PASSENGER ADPAS ON ADPAS.PASSENGERNO=ADPP.PASSENGER_LINKNO",
          "LEFT JOIN ADDRESS A ON A.ADDRESSNO=ADPAS.ADDRESS_LINKNO"},
         true},
        {"special date type blank",
         [](auto &b) { b.genInfo.dateType1Op = foIsBlank; },
         {"PROFILE P",
          "LEFT JOIN SPECIALDATE SD ON P.PROFILENO=SD.PROFILE_LINKNO AND SD.SPECIALDATENO=(SELECT "
          "MIN(M_SD.SPECIALDATENO)+0 FROM SPECIALDATE M_SD WHERE M_SD.PROFILE_LINKNO=P.PROFILENO AND "
          "M_SD.SPECIALDATETYPE_LINKNO IS NULL AND M_SD.PASSENGER_LINKNO IS NULL)"},
         false},
        {"travel category and group",
         [](auto &b) {
             b.genInfo.travelCategoryOp = foIsBlank;
             b.genInfo.grouping = {List({{"vip", 0}}), foEqual};
         },
         {"PROFILE P", "LEFT OUTER JOIN PROFILETRVLCAT PTC ON P.PROFILENO=PTC.PROFILE_LINKNO",
          "LEFT JOIN MARKETING TG ON P.PROFILENO=TG.PROFILE_LINKNO"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ProfileFilterBuffer b;
        c.set(b);
        TKSPlusSQLGenerator g;
        g.From().Add("PROFILE P");
        // The builder writes UseDistinct back into the tab it was given, which is why the buffer
        // is read after the call.
        ProfGenInfoTabSql(b.genInfo).BuildFromJoin2(g, {}, {});
        EXPECT_EQ(g.From().Items(), c.from);
        EXPECT_EQ(b.genInfo.UseDistinct, c.distinct);
        // Added in every row, whatever the criteria. The +0 makes the column an expression, which
        // keeps a plain index on it from being used.
        EXPECT_TRUE(g.Where().Items().contains("P.PROFILENO+0>3"));
    }
}

// The criterion is stated positively inside EXISTS and then reversed by the outer join. A profile
// with an Oslo address finds its ZP row and is dropped; one without gets NULL for ZP.PROFILENO and
// stays. The ZA_ aliases keep the inner tables apart from those of the main query.
TEST(ProfGenInfoTabBufferTest, does_not_have_excludes_through_a_second_profile_alias)
{
    ProfileFilterBuffer b;
    b.genInfo.SetAlwaysInclude(false);
    b.genInfo.mainFilterType = 2;
    // Any status, so that the city is the only criterion in the expected join text.
    b.genInfo.profStatus = 0;
    b.genInfo.city = {List({{"Oslo", 0}}), foEqual};
    TKSPlusSQLGenerator g;
    g.From().Add("PROFILE P");
    ProfGenInfoTabSql(b.genInfo).BuildFromJoin3(g, {}, {});
    // Asserted rather than expected, because Item(1) below must exist before it is read.
    ASSERT_EQ(g.From().Count(), 2);
    EXPECT_EQ(g.From().Item(1),
              "LEFT /* OUTER EXCLUDE */ JOIN PROFILE ZP ON ZP.PROFILENO=P.PROFILENO AND EXISTS(SELECT ZA_P.PROFILENO "
              "FROM PROFILE ZA_P LEFT JOIN ADDRESS ZA_A ON ZA_A.PROFILE_LINKNO=ZA_P.PROFILENO AND "
              "UPPER(ZA_A.CITY)='OSLO' WHERE ZA_A.ADDRESSNO+0>0 AND UPPER(ZA_A.CITY)='OSLO' AND "
              "ZA_P.PROFILENO=ZP.PROFILENO)");
    EXPECT_EQ(g.Where().Items(), QStringList{"ZP.PROFILENO IS NULL"});
}

TEST(ProfGenInfoTabBufferTest, summary_lines_word_the_criteria)
{
    ProfileFilterBuffer b;
    b.login.SetAllowedBranches({1, 3});
    b.login.SetUseBranchRestrictions(true);
    b.genInfo.profileTypes[G::Leisure] = true;
    b.genInfo.profileTypes[G::Vendor] = true;
    b.genInfo.profNoFrom = "10";
    b.genInfo.lastName = {"Smith", foStartsWith};
    b.genInfo.chPrimary = true;
    b.genInfo.chSecondAddr = true;
    // Counted from 0, so 11 reads December, while month1 below counts from 1 and the same 11 reads
    // November.
    b.genInfo.fromMonth = 11;
    b.genInfo.toMonth = 1;
    b.genInfo.city = {List({{"Oslo", 0}, {"Bergen", 0}}), foInAny};
    b.genInfo.webPasswordOp = foIsBlank;
    b.genInfo.branch = {List({{"3", 3}}), foInAny};
    b.genInfo.month1 = 11;
    b.genInfo.day1 = "5";
    // No day is given for the end, so the line shows the bare month name there.
    b.genInfo.month2 = 2;
    // The expected lines hold English month names, so the default locale must not depend on the
    // machine. The setting stays in force for the rest of the process.
    QLocale::setDefault(QLocale::c());
    SummaryLines lines;
    b.genInfo.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(),
              QStringList({"Profile Type [Leisure,Vendor]", "Profile No Greater than or Equal to 10",
                           "Last Name Starts With \"Smith\"",
                           "Address Type Includes (Any): Primary Address, Secondary Address[From December to February]",
                           "City Is Equal to Any \"Oslo,Bergen\"", "Web Password Is BLANK",
                           "Branch Is Equal to Any \"3\"", "Branch Is Equal to <none,1,3>",
                           "Special Date Between \"November 5\" And \"February\"", "Profile Status Is Equal to Active"}));
}

// Saves a filled tab both ways, loads each copy into a new buffer and compares the streams byte
// for byte, so a value lost or changed on the way shows up without a check per field.
TEST(ProfGenInfoTabBufferTest, values_survive_rows_and_stream)
{
    // A field is only covered if it gets a value other than its default here; add new saved fields
    // to this list.
    const auto fill = [](ProfileFilterBuffer &b) {
        auto &t = b.genInfo;
        t.profileTypes[G::Corporate] = true;
        t.profNoFrom = "100";
        t.profNoTo = "200";
        t.profileName = {"ACME", foStartsWith};
        t.courtesyTitle = {List({{"Mr", 0}}), foEqual};
        t.chSecondAddr = true;
        t.fromMonth = 3;
        t.toMonth = 8;
        t.city = {List({{"Oslo", 0}, {"Bergen", 0}}), foInAny};
        t.zip = {List({{"10000", 0}}), foInRange};
        t.zipTo = List({{"19999", 0}});
        t.addrMarkPermit = 2;
        t.primaryAgentNo = 42;
        t.primaryAgentText = "Jane Agent";
        t.primaryAgentOp = foEqual;
        t.airlineNoFrom = 5;
        t.airlineNoOp = foEqual;
        t.month1 = 2;
        t.day1 = "14";
        t.dateType1 = 3;
        t.dateType1Text = "Birthday";
        t.dateType1Op = foEqual;
        // A relative date is kept as its expression, not as the day it stands for when saved.
        t.profFromCreateDate = "=today-7";
        t.profCreateDateOp = foEqual;
        t.travelCategories[1].checked = true;
        t.travelCategoryOp = foInAny;
        t.colors[0].checked = true;
        t.colorOp = foInAny;
        t.profStatus = 2;
        t.branch = {List({{"3", 3}}), foInAny};
        t.misc2 = {"x", foContains};
        t.webPasswordOp = foIsNotBlank;
    };
    ProfileFilterBuffer source;
    fill(source);
    const QByteArray stream = source.SaveToStream();

    ProfileFilterBuffer fromStream;
    fromStream.LoadFromStream(stream);
    EXPECT_EQ(fromStream.SaveToStream(), stream);

    DataSet rows;
    CreateControls(rows);
    source.WriteControlsToDataset(rows, 1);
    rows.first();
    ProfileFilterBuffer fromRows;
    fromRows.ReadControlsFromDataset(rows);
    EXPECT_EQ(fromRows.SaveToStream(), stream);
    EXPECT_EQ(fromRows.genInfo.primaryAgentText, "Jane Agent");
}

// Covers both directions: saving writes no password row, and loading rows that do hold a password
// and its Equal operator takes neither. The value must then be absent from the stream, the summary
// and the SQL.
TEST(ProfGenInfoTabBufferTest, a_web_password_is_never_kept)
{
    ProfileFilterBuffer b;
    b.genInfo.webPasswordOp = foEqual; // an old view's operator: not taken
    b.genInfo.webID = {"me", foEqual};
    DataSet rows;
    CreateControls(rows);
    // An old view that held a password value and an Equal operator.
    b.genInfo.SaveControlsToDataSet(rows, 1);
    for (rows.first(); !rows.eof(); rows.next())
        EXPECT_NE(rows.fieldByName("CONTROLNAME").asString(), "EDWEBPASSWORD");
    // The two old rows are appended by hand, since saving does not produce the password row
    // itself.
    rows.append();
    rows.fieldByName("CONTROLNAME").setAsString("EDWEBPASSWORD");
    rows.fieldByName("CONTROLID").setAsInteger(13026);
    rows.fieldByName("TEXTVALUE").setAsString("secret");
    rows.post();
    rows.append();
    rows.fieldByName("CONTROLNAME").setAsString("FBWEBPASSWORD");
    rows.fieldByName("CONTROLID").setAsInteger(13069);
    rows.fieldByName("NUMERICVALUE").setAsFloat(foEqual);
    rows.post();
    ProfileFilterBuffer loaded;
    rows.first();
    loaded.ReadControlsFromDataset(rows);
    // Equal is dropped on loading, although the blank tests remain valid operators for this field.
    EXPECT_EQ(loaded.genInfo.webPasswordOp, foNoOp);
    EXPECT_FALSE(loaded.SaveToStream().contains("secret"));
    SummaryLines lines;
    loaded.genInfo.FiltersToStrings(lines, false);
    EXPECT_FALSE(lines.texts().join("|").contains("secret"));
    EXPECT_FALSE(whereItems(loaded).join("|").contains("WEBPASSWORD"));
}

// Name, number and the base 3000 are the same for writing and reading. Each ReadRows call is given
// the dataset standing on its own row, hence the rewind before the first and the step before the
// second.
TEST(ProfGenInfoTabBufferTest, fixed_and_relative_dates_come_back_from_their_control_rows)
{
    TabValues::Date fixed(QStringLiteral("DPFROM"), 5);
    fixed.SetDate(QDate(2024, 3, 15));
    TabValues::Date relative(QStringLiteral("DPTO"), 6);
    relative.text = QStringLiteral("=Today");
    DataSet rows;
    CreateControls(rows);
    fixed.SaveRows(rows, 1, 3000);
    relative.SaveRows(rows, 1, 3000);

    TabValues::Date fixedBack(QStringLiteral("DPFROM"), 5);
    TabValues::Date relativeBack(QStringLiteral("DPTO"), 6);
    rows.first();
    fixedBack.ReadRows(rows, 3000);
    rows.next();
    relativeBack.ReadRows(rows, 3000);
    EXPECT_EQ(fixedBack.text, fixed.text);
    EXPECT_EQ(fixedBack.DateValue(), QDate(2024, 3, 15));
    // The expression comes back as typed and is not replaced by a calendar date.
    EXPECT_EQ(relativeBack.text, "=Today");
}

// Positions up to 65535 are read, and from 65536 on the stream is refused, so a damaged number
// cannot call for a huge list.
TEST(ProfGenInfoTabBufferTest, a_stream_naming_a_check_position_far_past_the_list_is_refused)
{
    // The tab's own stream of its defaults (as the main tab, no main filter type; no profile type
    // checked), with one checked profile type at `position` put in.
    const auto messageFor = [](qint64 position) {
        TProfManagerQueryL3Buffer buffer;
        // The splice below counts on the stream opening with the number of checked profile types.
        EXPECT_TRUE(buffer.tabGenInfo().AlwaysInclude());
        QByteArray defaults;
        TFilerWriter defaultsWriter(defaults);
        buffer.tabGenInfo().SaveControlsToStream(defaultsWriter);
        // Holds an encoded 0, the count that opens the default stream. Its size tells how many
        // bytes to cut off before the new count and position are put in front.
        QByteArray none;
        TFilerWriter(none).WriteInteger(0);
        QByteArray stream;
        TFilerWriter writer(stream);
        writer.WriteInteger(1);        // one checked profile type
        writer.WriteInteger(position); // at this position
        stream += defaults.mid(none.size());
        TFilerReader reader(stream);
        try {
            buffer.tabGenInfo().ReadControlsFromStream(reader);
        } catch (const Exception &error) {
            return error.message();
        }
        // Success returns a marker text, so one string comparison serves both outcomes.
        return QStringLiteral("(read)");
    };
    EXPECT_EQ(messageFor(3), "(read)");
    EXPECT_EQ(messageFor(65535), "(read)");
    EXPECT_EQ(messageFor(65536), "Invalid property value");
    EXPECT_EQ(messageFor(std::numeric_limits<qint32>::max()), "Invalid property value");
}

// The number is typed as text but stored as a floating point value, so reading has to turn it back
// into a whole number and refuse what does not fit.
TEST(ProfGenInfoTabBufferTest, a_stream_whose_profile_number_is_no_whole_number_is_refused)
{
    // The tab's own stream with a profile number from, whose stored value is put in its place.
    const auto messageFor = [](double stored) {
        TProfManagerQueryL3Buffer saved;
        saved.tabGenInfo().profNoFrom = QStringLiteral("4711");
        QByteArray stream;
        TFilerWriter writer(stream);
        saved.tabGenInfo().SaveControlsToStream(writer);
        QByteArray asSaved;
        TFilerWriter(asSaved).WriteFloat(4711.0);
        QByteArray replaced;
        TFilerWriter(replaced).WriteFloat(stored);
        // The encoded 4711 must occur exactly once. With no match the replacement would do nothing
        // and the case would prove nothing; with two it would alter another value as well.
        EXPECT_EQ(stream.count(asSaved), 1);
        stream.replace(asSaved, replaced);
        TProfManagerQueryL3Buffer loaded;
        TFilerReader reader(stream);
        try {
            loaded.tabGenInfo().ReadControlsFromStream(reader);
        } catch (const Exception &error) {
            return error.message();
        }
        return loaded.tabGenInfo().profNoFrom;
    };
    EXPECT_EQ(messageFor(4711.0), "4711");
    // A negative whole number is accepted by the reader.
    EXPECT_EQ(messageFor(-12.0), "-12");
    // 1e300 and -1e19 lie outside the signed 64-bit range of about 9.2e18 either way, and NaN and
    // infinity have no integer value at all.
    EXPECT_EQ(messageFor(1e300), "Invalid property value");
    EXPECT_EQ(messageFor(-1e19), "Invalid property value");
    EXPECT_EQ(messageFor(std::numeric_limits<double>::quiet_NaN()), "Invalid property value");
    EXPECT_EQ(messageFor(std::numeric_limits<double>::infinity()), "Invalid property value");
}
