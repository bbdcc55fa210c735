/*
 * Fills a test database with three profiles and checks the hand-off row that HandoffRowOfProfile
 * builds from them. SetUp stores the rows, then connects the client and creates the profile
 * module; rowOf loads a profile into that shared module and passes it on with the line choices and
 * two lookup functions. The month column comes from the current date both in the stored data and
 * in the choices, so the two must be derived alike.
 */
#include "features/reports/client/handoffprofilerow.h"

#include "features/profiles/client/tdmprofileclient.h"
#include "features/reports/client/labelrun.h"

#include "client/clientmodulefixture.h"

#include <QDate>

#include <gtest/gtest.h>

/**
 * Profiles of agency 1: one of a branch with an ID, one of a branch without,
 * one without branch; the first with addresses, a seasonal secondary one in
 * this month, communications and two "What Interest" codes.
 */
class HandoffProfileRowTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // Rows that refer to others go first: code links before codes, codes before their
        // category, address instances before addresses, and PROFILE last.
        for (const char *table : {"PROFILEMARKETING", "MARKETINGCODE", "MARKETINGCATEGORY", "COMMUNICATION",
                                  "ADDRINSTANCE", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        run("delete from BRANCH where BRANCHNO in (7001, 7002)");
        run("insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (7001, 'East', 'EAST', 1)");
        // The branch exists but its BRANCHID is empty, a different case from profile 30, which has
        // no branch link at all.
        run("insert into BRANCH (BRANCHNO, NAME, BRANCHID, AGENCY_LINKNO) values (7002, 'West', '', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, COURTESYTITLE, FIRSTNAME, LASTNAME, "
            "SALUTATION, INTERFACEID, BRANCH_LINKNO, AGENCY_LINKNO) values (10, 'I', 'Whitaker/Nora', 'Ms', 'Nora', "
            "'Whitaker', 'Dear Nora', 'IF10', 7001, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (20, 'I', 'West/Ann', 7002, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (30, 'I', 'None/Bo', 1)");
        address(101, 10, 1, "Boston");
        address(102, 10, 4, "Naples");
        // Marks address 102 for the current month, so that a choice going by the season finds
        // Naples whatever month the test runs in.
        run(QStringLiteral("update ADDRINSTANCE set %1 = 'X' where ADDRESS_LINKNO = 102")
                .arg(LabelRun::MonthColumnName(QDate::currentDate())));
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
            "values (1, 10, 2, '617-555-0101', 'Y', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, AGENCY_LINKNO) "
            "values (2, 10, 3, 'nora@example.com', 'Y', 1)");
        run("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (5, 'Interest', 1)");
        run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (51, 5, 'Beach', 1)");
        run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (52, 5, 'Golf', 2)");
        for (int code : {51, 52})
            run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                               "values (10, %1, 'Y', 1)")
                    .arg(code));
        connectClient(1);
        m_profile = CreateClientDM<TdmProfileClient>(m_manager.get());
    }
    void TearDown() override
    {
        // The module was created from the manager of the connection, so it is released before the
        // disconnect.
        m_profile.reset();
        disconnectClient();
    }

    // One usable address takes two rows: the address itself and the instance that links it to the
    // profile under its kind. The street repeats the number, since arg replaces both %1 markers:
    // 101 gives '101 Harbour Street'.
    static void address(int no, int profile, int kind, const char *city)
    {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, AGENCY_LINKNO) "
                           "values (%1, %2, '%1 Harbour Street', '%3', 'MA', 1)")
                .arg(no)
                .arg(profile)
                .arg(QLatin1String(city)));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, 1)")
                .arg(profile)
                .arg(kind)
                .arg(no));
    }

    // Reuses the one module for each load, so a test can go through several profiles in turn. The
    // lookups query the database directly, which ties the IDs and code texts to the rows of SetUp.
    HandoffProfileRow rowOf(qint64 profileNo, const HandoffLineChoices &choices)
    {
        m_profile->LoadProfile(profileNo, false);
        const HandoffLookups lookups{
            [](qint64 branchNo) {
                return value(QStringLiteral("select BRANCHID from BRANCH where BRANCHNO=%1").arg(branchNo)).toString();
            },
            [](qint64 codeNo) {
                return value(QStringLiteral("select CODEVALUE from MARKETINGCODE where CODENO=%1").arg(codeNo)).toString();
            }};
        return HandoffRowOfProfile(*m_profile, choices, lookups);
    }

    // The month column must be the one marked in SetUp, or the seasonal address would not be
    // found. Slot 4 of the categories gets category 5, so its codes are expected in marketing[4].
    static HandoffLineChoices choices(int addressChoice)
    {
        HandoffLineChoices chosen;
        chosen.addressChoice = addressChoice;
        chosen.monthColumn = LabelRun::MonthColumnName(QDate::currentDate());
        chosen.defaultBranchId = QStringLiteral("MAIN");
        chosen.categories[4] = 5;
        return chosen;
    }

    std::unique_ptr<TdmProfileClient> m_profile;
};

TEST_F(HandoffProfileRowTest, a_profile_without_a_branch_id_of_its_own_takes_the_default)
{
    // Profile 10 has a branch with 'EAST', 20 a branch with an empty ID, 30 no branch; the last
    // two fall back to the 'MAIN' of choices().
    const struct
    {
        qint64 profileNo;
        const char *branchId;
    } cases[] = {{10, "EAST"}, {20, "MAIN"}, {30, "MAIN"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profileNo);
        const HandoffProfileRow row = rowOf(c.profileNo, choices(1));
        EXPECT_EQ(row.branchId, QLatin1String(c.branchId));
        EXPECT_EQ(row.profileNo, c.profileNo);
    }
}

TEST_F(HandoffProfileRowTest, the_profile_columns_follow_the_address_choice_and_the_primary_communications)
{
    // Address 102 is stored with kind 4, yet choice 4 finds nothing while 0 and 5 give Naples: the
    // choice is a code of its own, not the address kind.
    const struct
    {
        int addressChoice;
        const char *city; // empty: no address of that use
    } cases[] = {{0, "Naples"}, {1, "Boston"}, {5, "Naples"}, {2, ""}, {4, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.addressChoice);
        const HandoffProfileRow row = rowOf(10, choices(c.addressChoice));
        EXPECT_EQ(row.interfaceId, QStringLiteral("IF10"));
        EXPECT_EQ((QStringList{row.profileInfo[0], row.profileInfo[1], row.profileInfo[2], row.profileInfo[3]}),
                  (QStringList{"Ms", "Nora", "Whitaker", "Dear Nora"}));
        EXPECT_EQ(row.profileInfo[7], QLatin1String(c.city));
        EXPECT_EQ(row.profileInfo[8], *c.city ? QStringLiteral("MA") : QString());
        EXPECT_EQ(row.profileInfo[11], QStringLiteral("617-555-0101"));
        EXPECT_EQ(row.profileInfo[12], QStringLiteral("nora@example.com"));
        EXPECT_EQ(row.profileInfo[13], QString());
    }
}

TEST_F(HandoffProfileRowTest, a_chosen_category_joins_the_profile_s_codes_and_an_unchosen_one_stays_empty)
{
    HandoffProfileRow row = rowOf(10, choices(1));
    // Codes 51 and 52 come in SORTNO order, joined by the delimiter that choices() leaves at its
    // default.
    EXPECT_EQ(row.marketing[4], QStringLiteral("Beach^Golf"));
    for (int i : {0, 1, 2, 3, 5, 6})
        EXPECT_EQ(row.marketing[i], QString()) << i;
    HandoffLineChoices other = choices(1);
    other.subDelimiter = QStringLiteral("|");
    EXPECT_EQ(rowOf(10, other).marketing[4], QStringLiteral("Beach|Golf"));
    // Category 5 is chosen here too, but profile 20 has no marketing codes.
    EXPECT_EQ(rowOf(20, choices(1)).marketing[4], QString());
}
