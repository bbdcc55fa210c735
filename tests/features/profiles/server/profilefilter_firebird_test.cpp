/*
 * Runs the SQL that ProfileFilterBuffer generates against seeded rows and compares the keys it
 * finds with those of hand-written queries. A test describes a filter as a Setter, a function that
 * edits a new buffer; filterKeys applies it and keys runs the resulting text for agency 1. Both
 * sides of a comparison go through keys, which returns sorted, distinct numbers, so repeated rows
 * from joins and the order of rows have no effect. The rows are committed once for the suite, and
 * the tests only read them.
 */
#include "features/profiles/server/profilefilterbuffer.h"

#include "data/schematestfixture.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace proffilter;
using G = TProfGenInfoTabBuffer2;

namespace {

using Setter = std::function<void(ProfileFilterBuffer &)>;

} // namespace

// The profile filter's statements on the agency database: every form
// prepares, and the rows they find are those a hand-written query finds.
class ProfileFilterFirebirdTest : public SchemaTestFixture
{
protected:
    // Profile 2001 of agency 2 repeats the last name, the city and the phone prefix of 1001. A
    // generated statement that lost its agency limit would therefore bring back 2001 as an extra
    // key.
    static void SetUpTestSuite()
    {
        SchemaTestFixture::SetUpTestSuite();
        FbTransaction t(database());
        // Address 3 names no profile and reaches 1002 only through passenger 1. Jones thus has a
        // Boston address of his own and a Miami one as a traveler, which keeps the two kinds of
        // address search apart: Miami finds 1001 by profile address and 1002 by traveler address.
        const char *const statements[] = {
            // Agents 501 and 502, clients 1001-1003 of agency 1, 2001 of agency 2.
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (501, 'A', 'Ann Agent', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (502, 'A', 'Bob Agent', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (1001, 'I', 'Smith, Al', 'Smith', 501, 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, PRIMARYAGENT_LINKNO, BRANCH_LINKNO, "
            "AGENCY_LINKNO) values (1002, 'I', 'Jones, Bo', 'Jones', 502, 2, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (1003, 'C', 'Acme', 3, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "values (2001, 'I', 'Smith, Cy', 'Smith', 2)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, STATE, AGENCY_LINKNO) values (1, 1001, 'Miami', 'FL', 1)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, STATE, AGENCY_LINKNO) values (2, 1002, 'Boston', 'MA', 1)",
            "insert into ADDRESS (ADDRESSNO, CITY, STATE, AGENCY_LINKNO) values (3, 'Miami', 'FL', 1)",
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, STATE, AGENCY_LINKNO) values (4, 2001, 'Miami', 'FL', 2)",
            "insert into PASSENGER (PASSENGERNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (1, 3, 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (1002, 1, 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (1, 1001, 2, '+1 (305) 555-1234', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (2, 1003, 2, '+44 (20) 7946-0000', 1)",
            "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (3, 1, 3, 'bo@example.com', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (4, 2001, 2, '+1 (305) 555-9999', 2)",
        };
        for (const char *sql : statements)
            execute(t, QString::fromLatin1(sql));
        // keys opens a transaction of its own for each query, so the rows have to be committed
        // before a test can see them.
        t.commit();
    }

    // Runs a statement whose first column is a profile number. Agency 1 is bound only if the text
    // has an AGENCY parameter, so the same helper serves the generated statements, which carry
    // :AGENCY, and the hand-written ones, which contain the literal 1.
    static QList<qint64> keys(const QString &sql)
    {
        FbTransaction t(database(), {.readOnly = true});
        FbStatement statement(database(), t, sql);
        if (statement.hasParameter("AGENCY"))
            statement.bindValue("AGENCY", qint64(1));
        statement.execute(t);
        QList<qint64> result;
        while (statement.next())
            result << statement.value(0).toLongLong();
        // Sorting has to come before std::unique, which removes only neighbouring duplicates:
        // 1001, 1002, 1001 would otherwise keep both 1001s.
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    }

    static QList<qint64> filterKeys(const Setter &set)
    {
        ProfileFilterBuffer b;
        // Set before the setter runs, so that a test can still choose another status.
        b.genInfo.profStatus = 0;
        set(b);
        return keys(b.Sql());
    }
};

TEST_F(ProfileFilterFirebirdTest, every_form_prepares)
{
    // Each form switches on several criteria together, because joins and aliases that work alone
    // can clash in one statement. The rows found are not looked at here, only whether the database
    // accepts and runs the text.
    const Setter forms[] = {
        [](auto &b) {
            b.genInfo.profileTypes[G::Leisure] = true;
            b.genInfo.profileTypes[G::ServiceProvider] = true;
            b.genInfo.profNoTo = "2500";
            b.genInfo.lastName = {"Sm", foStartsWith};
            b.genInfo.courtesyTitle = {List({{"Mr", 0}}), foEqual};
            b.genInfo.primaryAgentNo = 501;
            b.genInfo.primaryAgentOp = foEqual;
            b.genInfo.interfaceID = {"X", foContains};
            b.genInfo.airlineNoFrom = 3;
            b.genInfo.airlineNoOp = foEqual;
            b.genInfo.webPasswordOp = foIsBlank;
            b.genInfo.preferredVendor = 2;
            // Entry 0 exists because the constructor of ProfileFilterBuffer fills in two colors.
            // The travelCategories entry used further down depends in the same way on the three
            // categories set there.
            b.genInfo.colors[0].checked = true;
            b.genInfo.colorOp = foInAny;
            b.genInfo.profCreateDateOp = foEqual;
            b.genInfo.profFromCreateDate = "2024-01-01";
            b.genInfo.profToCreateDate = "2024-12-31";
            b.genInfo.profModifyUser = {List({{"ADMIN", 0}}), foEqual};
        },
        [](auto &b) {
            b.genInfo.chPrimary = true;
            b.genInfo.chSecondAddr = true;
            // The start month lies after the end month, so the range 11, 12, 1 runs across the end
            // of the year and no single BETWEEN can express it. A later form does the same with
            // month1 and month2, from 11 to 2.
            b.genInfo.fromMonth = 11;
            b.genInfo.toMonth = 1;
            b.genInfo.city = {List({{"Miami", 0}}), foEqual};
            b.genInfo.state = {List({{"FL", 0}}), foEqual};
            b.genInfo.zip = {List({{"33000", 0}}), foInRange};
            b.genInfo.zipTo = List({{"33999", 0}});
            b.genInfo.addrMarkPermit = 1;
            b.genInfo.addrInvalid = true;
        },
        [](auto &b) {
            b.genInfo.chBillTo = true;
            b.genInfo.chSecondAddr = true;
            b.genInfo.addrOp = 1;
        },
        [](auto &b) {
            b.genInfo.travelerAddress = true;
            b.genInfo.address1 = {"MAIN", foIsBlank};
        },
        [](auto &b) {
            b.genInfo.month1 = 11;
            b.genInfo.month2 = 2;
            b.genInfo.dateType1 = 1;
            b.genInfo.dateType1Op = foEqual;
            b.genInfo.travelCategories[0].checked = true;
            b.genInfo.travelCategoryOp = foNotInAny;
            b.genInfo.grouping = {List({{"vip", 0}}), foContains};
        },
        [](auto &b) { b.genInfo.dateType1Op = foIsBlank; },
        [](auto &b) { b.genInfo.grouping = {List({{"vip", 0}, {"gold", 0}}), foNotInAny}; },
        [](auto &b) {
            // With mainFilterType 2, BuildSQL calls BuildFromJoin3 in place of BuildFromJoin2 and
            // BuildWhere. The constructor had switched always-include on, so this form switches it
            // off first.
            b.genInfo.SetAlwaysInclude(false);
            b.genInfo.mainFilterType = 2;
            b.genInfo.city = {List({{"Miami", 0}}), foNotEqual};
            b.genInfo.month1 = 3;
            b.genInfo.grouping = {List({{"vip", 0}}), foEqual};
            b.genInfo.chPrimary = true;
        },
        [](auto &b) {
            b.commun.mainFilterType = 1;
            b.commun.attachProfPass = 1;
            b.commun.commType = 6;
        },
        [](auto &b) {
            b.commun.mainFilterType = 2;
            b.commun.commType = 3;
            b.commun.commDesc1 = "home";
            b.commun.commDescOp = foContains;
        },
        [](auto &b) {
            b.genInfo.profileTypes[G::Corporate] = true;
            b.lumrSeg.LumrSegAllowed = true;
            b.lumrSeg.lumrSegNo = List({{"3", 3}});
            b.lumrSeg.lumrSegOp = foNotInAny;
            b.lumrSeg.markAsSegOp = foIsNotBlank;
            b.moreFields.rows[0] = {"Seat", foIsBlank, {}};
            // Rows 0 and 2 are filled and row 1 is not, so the builder meets a gap between two
            // used rows.
            b.moreFields.rows[2] = {"Club", foEqual, "gold"};
            b.zrdFields.fields[TZRDFieldsTabBuffer2::Notes] = {foNotContains, "x"};
        },
        [](auto &b) {
            // The login's limits and the user's criteria meet here on the same columns: agent 501
            // is both limit and criterion, and branch 1 is allowed by the login but excluded by
            // the filter.
            b.login.SetViewOwnProfilesOnly(true);
            b.login.SetDefAgentProfile_LinkNo(501);
            b.login.SetAllowedBranches({1, 3});
            b.login.SetUseBranchRestrictions(true);
            b.genInfo.primaryAgentNo = 501;
            b.genInfo.primaryAgentOp = foEqual;
            b.genInfo.branch = {List({{"1", 1}}), foNotInAny};
        },
    };
    // The forms have no names, so a failure is traced by its position, counted from 1, and by the
    // statement that was built.
    int n = 0;
    for (const auto &set : forms) {
        SCOPED_TRACE(++n);
        ProfileFilterBuffer b;
        set(b);
        const QString sql = b.Sql();
        SCOPED_TRACE(sql.toStdString());
        // keys fetches the rows too, so errors that show up only on execution are caught along
        // with those of preparing.
        EXPECT_NO_THROW(keys(sql));
    }
}

TEST_F(ProfileFilterFirebirdTest, finds_the_profiles_hand_written_sql_finds)
{
    // The sql member is written straight against the tables and uses nothing of the generator, so
    // a mistake in the generator cannot appear on both sides.
    const struct
    {
        const char *label;
        Setter set;
        const char *sql;
    } cases[] = {
        {"profile address in Miami", [](auto &b) { b.genInfo.city = {List({{"miami", 0}}), foEqual}; },
         "select P.PROFILENO from PROFILE P join ADDRESS A on A.PROFILE_LINKNO=P.PROFILENO where P.AGENCY_LINKNO=1 "
         "and P.PROFILENO>3 and upper(A.CITY)='MIAMI'"},
        {"traveler address in Miami",
         [](auto &b) {
             // Expects 1002: address 3 is in Miami, passenger 1 lives there and belongs to 1002.
             // Profile 1001 has a Miami address of its own and must not appear.
             b.genInfo.travelerAddress = true;
             b.genInfo.city = {List({{"Miami", 0}}), foEqual};
         },
         "select PP.PROFILE_LINKNO from PROFILEPASSENGER PP join PASSENGER PA on PA.PASSENGERNO=PP.PASSENGER_LINKNO "
         "join ADDRESS A on A.ADDRESSNO=PA.ADDRESS_LINKNO where PP.AGENCY_LINKNO=1 and A.CITY='Miami'"},
        {"no profile address in Miami",
         [](auto &b) {
             // Of the seeded rows 501, 502, 1002 and 1003 qualify. 1002 counts although its
             // traveler lives in Miami, since only the profile's own addresses matter, and
             // profiles without an address count as well.
             b.genInfo.SetAlwaysInclude(false);
             b.genInfo.mainFilterType = 2;
             b.genInfo.city = {List({{"Miami", 0}}), foEqual};
         },
         "select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=1 and not exists (select 1 from ADDRESS A where "
         "A.PROFILE_LINKNO=P.PROFILENO and A.CITY='Miami')"},
        {"phone by country and area",
         [](auto &b) {
             // The country and area codes form the prefix '+1 (305)' of the stored text, which
             // finds 1001. The filter's commType is not the stored type number: 1 here goes with
             // COMMTYPE_LINKNO 2 in the hand-written query, while e-mail is 3 on both sides.
             b.commun.mainFilterType = 1;
             b.commun.commType = 1;
             b.commun.cc = "1";
             b.commun.ac = "305";
         },
         "select C.PROFILE_LINKNO from COMMUNICATION C where C.AGENCY_LINKNO=1 and C.COMMTYPE_LINKNO=2 and "
         "C.COMMVALUE starting with '+1 (305)' and C.PROFILE_LINKNO>3"},
        {"phone by country only",
         [](auto &b) {
             // Without an area code the prefix ends after the country, '+44', and finds 1003.
             b.commun.mainFilterType = 1;
             b.commun.commType = 1;
             b.commun.cc = "44";
         },
         "select C.PROFILE_LINKNO from COMMUNICATION C where C.AGENCY_LINKNO=1 and C.COMMVALUE starting with '+44'"},
        {"no phone on profile or traveler",
         [](auto &b) {
             // Both the profile and its travelers must be without a phone. 1001 and 1003 have one;
             // 1002 stays in, because its traveler has only an e-mail address, as do the agents
             // 501 and 502.
             b.commun.mainFilterType = 2;
             b.commun.commType = 1;
         },
         "select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=1 and P.PROFILENO>3 and not exists (select 1 from "
         "COMMUNICATION C where C.COMMTYPE_LINKNO=2 and (C.PROFILE_LINKNO=P.PROFILENO or C.PASSENGER_LINKNO in "
         "(select PASSENGER_LINKNO from PROFILEPASSENGER where PROFILE_LINKNO=P.PROFILENO)))"},
        {"e-mail of a traveler",
         [](auto &b) {
             // attachProfPass 1 moves the search from the profile's communications to those of its
             // travelers, so the address of passenger 1 leads to 1002.
             b.commun.mainFilterType = 1;
             b.commun.attachProfPass = 1;
             b.commun.commType = 3;
         },
         "select PP.PROFILE_LINKNO from PROFILEPASSENGER PP join COMMUNICATION C on "
         "C.PASSENGER_LINKNO=PP.PASSENGER_LINKNO where PP.AGENCY_LINKNO=1 and C.COMMTYPE_LINKNO=3"},
        {"own profiles of agent 501",
         [](auto &b) {
             // Leaves the agent's own profile, 501, and the client 1001. 1002 belongs to agent
             // 502, and the corporate profile 1003 has no primary agent, so neither condition
             // holds for them.
             b.login.SetViewOwnProfilesOnly(true);
             b.login.SetDefAgentProfile_LinkNo(501);
         },
         "select P.PROFILENO from PROFILE P where P.AGENCY_LINKNO=1 and P.PROFILENO>3 and (P.PROFILENO=501 or "
         "P.PRIMARYAGENT_LINKNO=501 or P.PROFILETYPE_LINKCODE not in ('I','C','A'))"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QList<qint64> expected = keys(QString::fromLatin1(c.sql));
        // Two empty lists would be equal, so a case whose hand-written query finds nothing would
        // prove nothing.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(filterKeys(c.set), expected);
    }
}

TEST_F(ProfileFilterFirebirdTest, own_profiles_never_show_another_agents_client)
{
    // Jones exists in agency 1 but is a client of agent 502. Searching for him by name must not
    // get round the limit to agent 501.
    const QList<qint64> seen = filterKeys([](auto &b) {
        b.login.SetViewOwnProfilesOnly(true);
        b.login.SetDefAgentProfile_LinkNo(501);
        b.genInfo.lastName = {"Jones", foEqual};
    });
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(ProfileFilterFirebirdTest, a_branch_outside_the_login_is_refused)
{
    ProfileFilterBuffer b;
    b.login.SetAllowedBranches({1, 3});
    b.login.SetUseBranchRestrictions(true);
    b.genInfo.branch = {List({{"2", 2}}), foInAny};
    try {
        // Sql only builds text, so the refusal comes before a statement reaches the database.
        b.Sql();
        FAIL() << "branch 2 was allowed";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Access denied to one or more Branch numbers (2)");
    }
    // Excluding a branch is not refused, but the login's limit still applies. 1001 is in the
    // excluded branch 1, 1002 in branch 2, which the login lacks, and 1003 in the allowed branch
    // 3. The agents 501 and 502 have no branch and remain.
    b.genInfo.branch = {List({{"1", 1}}), foNotInAny};
    EXPECT_EQ(keys(b.Sql()), QList<qint64>({501, 502, 1003}));
}
