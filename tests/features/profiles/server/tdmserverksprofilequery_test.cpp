/*
 * Checks the profile query module from request to rows: a JSON request becomes parameters, these
 * become SQL, and the keys or columns found are compared with data seeded once for the suite. The
 * recording module keeps the statements it ran, which lets tests count them and check their text.
 * Small hand-made data in agencies 1 and 2 covers criteria, permissions and the border between
 * agencies, while 2500 generated profiles in agency 3 cover long key lists and paging. Nested
 * criteria work only after their features have been registered.
 */
#include "features/profiles/server/tdmserverksprofilequery.h"

#include "data/userpermissions.h"
#include "appserver/servedfeatures.h"

#include "server/querymoduletest.h"
#include "common/failureof.h"
#include "features/query/server/nestedqueries.h"

#include <algorithm>
#include <tuple>

namespace {

using RecordingProfileQuery = RecordingQuery<TdmServerKSProfileQuery>;

} // namespace

class TdmServerKSProfileQueryTest : public QueryModuleTest<TdmServerKSProfileQuery>
{
protected:
    // The data is inserted once, and the tests below just read it, so they can rely on exact keys
    // in any order of execution. The base call comes first because everything after it needs the
    // database.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // The activity, res card and invoice criteria groups come from their features' server registrations,
        // as at the program's start.
        NestedQueries::RegisterServed(servedFeatures());
        // Agency 1: clients 101 (of agent 900) and 102 (of agent 901), vendor 103, agents 900 and 901.
        // Agency 2: client 201 with the same phone as 101.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, PRIMARYAGENT_LINKNO, "
            "AGENCY_LINKNO) values (101, 'I', 'Adams, Ann', 'Adams', 'Ann', 900, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, AGENCY_LINKNO) "
            "values (102, 'C', 'Baker Corp', 901, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (103, 'V', 'Cruise Line', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (900, 'A', 'Agent Nine', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (901, 'A', 'Agent Other', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, PRIMARYAGENT_LINKNO, AGENCY_LINKNO) "
            "values (201, 'I', 'Adams, Zed', 'Adams', 900, 2)");

        // Travelers with birthdays: 1001 of 101 in December, 1002 and 1003 of 102 in January and February,
        // 1004 of 101 in June; 2001 of 201 in December.
        const auto traveler = [](int passenger, int profile, int day, int month, int agency) {
            // Writes the traveler and the link to its profile under the same agency. The marker %1
            // stands twice in the first text and both places take the passenger number, so 1001 is
            // named 'Traveler 1001'.
            run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, BIRTHMDYDAY, BIRTHMDYMONTH, AGENCY_LINKNO) "
                               "values (%1, 'Traveler %1', %2, %3, %4)")
                    .arg(passenger).arg(day).arg(month).arg(agency));
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                               "values (%1, %2, %3)")
                    .arg(profile).arg(passenger).arg(agency));
        };
        traveler(1001, 101, 15, 12, 1);
        traveler(1002, 102, 10, 1, 1);
        traveler(1003, 102, 20, 2, 1);
        traveler(1004, 101, 1, 6, 1);
        traveler(2001, 201, 15, 12, 2);

        // Special dates without a type: 101 on 12-15, 102 on 01-20, 103 on 07-01, 201 on 12-24.
        run("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) values (1, 101, '1215', 1)");
        run("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) values (2, 102, '0120', 1)");
        run("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) values (3, 103, '0701', 1)");
        run("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, MONTHDAY, AGENCY_LINKNO) values (4, 201, '1224', 2)");

        // 101 has the number on its own phone and on its traveler's; 102 on a traveler's fax; 103 in an e-mail.
        const auto comm = [](int no, const char *owner, int ownerNo, int type, const char *value, int agency) {
            // The owner argument is the name of the link column, so the same helper attaches a
            // number either to a profile or to a traveler. It goes into the SQL as text and must
            // be an existing column.
            run(QStringLiteral("insert into COMMUNICATION (COMMNO, %1, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, "
                               "AGENCY_LINKNO) values (%2, %3, %4, '%5', 'Y', %6)")
                    .arg(QLatin1String(owner)).arg(no).arg(ownerNo).arg(type).arg(QLatin1String(value)).arg(agency));
        };
        comm(1, "PROFILE_LINKNO", 101, 2, "+1 (555) 1234567", 1);
        comm(2, "PASSENGER_LINKNO", 1001, 2, "+1 (555) 1234567", 1);
        comm(3, "PASSENGER_LINKNO", 1003, 1, "+44 (20) 1234567", 1);
        // The value contains ') 1234567' just like a real phone number, so the text match alone
        // would find profile 103. Its type 3 is what keeps it out, as phone searches accept types
        // 1 and 2.
        comm(4, "PROFILE_LINKNO", 103, 3, "x) 1234567@mail.test", 1);
        comm(5, "PROFILE_LINKNO", 201, 2, "+1 (555) 1234567", 2);

        // Activities: a call with 102 and one with 101; in agency 2 a call with 201.
        run("insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, SUBJECT, AGENCY_LINKNO) "
            "values (1, 102, 1, 'Call back', 1)");
        run("insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, SUBJECT, AGENCY_LINKNO) "
            "values (2, 101, 1, 'Brochure', 1)");
        run("insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, SUBJECT, AGENCY_LINKNO) "
            "values (3, 201, 1, 'Call back', 2)");

        // Invoices: 101 billed in March, 102 in May; in agency 2, 201 in March.
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (501, '2026-03-01', 7001, 0, 'S', 101, 1)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (502, '2026-05-01', 7002, 0, 'S', 102, 1)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (503, '2026-03-10', 7001, 0, 'S', 201, 2)");

        // Agency 3: 2500 other profiles 10001…12500 with one res card each, the first 1200 titled 'X1';
        // every seventh has a primary phone, every fifth a primary address.
        insertBulkProfilesWithResCards("O", "iif(:i <= 1200, 'X1', 'X2')");
        // bulkProfiles() repeats these formulas and has to change with them. For i = 35 both
        // conditions hold: profile 10035 gets the phone '+1 (555) 35' and the city 'City 9', as 35
        // mod 13 is 9. The numbers from 50000 up stay clear of the hand-made communication rows 1
        // to 5.
        run("execute block as declare i integer = 1; begin while (i <= 2500) do begin "
            "if (mod(:i, 7) = 0) then insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, "
            "ISPRIMARY, AGENCY_LINKNO) values (50000 + :i, 10000 + :i, 2, '+1 (555) ' || :i, 'Y', 3); "
            "if (mod(:i, 5) = 0) then begin "
            "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, AGENCY_LINKNO) "
            "values (50000 + :i, 10000 + :i, 'City ' || mod(:i, 13), 3); "
            "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (10000 + :i, 1, 50000 + :i, 3); end "
            "i = i + 1; end end");
    }

    /// A bulk profile of agency 3 as the paging test reads it.
    struct BulkProfile
    {
        qint64 key;
        QString name;
        QString phone;
        QString city;
    };

    // Computes in memory what the inserts put into the database, so that paging can be compared
    // with an independent result. Profiles without a phone or city get an empty string, which is
    // also how a null column reads through asString().
    static QList<BulkProfile> bulkProfiles()
    {
        QList<BulkProfile> profiles;
        for (int i = 1; i <= 2500; ++i) {
            profiles.append({10000 + i, QStringLiteral("Bulk %1").arg(i),
                             i % 7 == 0 ? QStringLiteral("+1 (555) %1").arg(i) : QString(),
                             i % 5 == 0 ? QStringLiteral("City %1").arg(i % 13) : QString()});
        }
        return profiles;
    }
};

// Compares both the exact SQL and the keys found. For birthday months 11 to 2, client 102 matches
// through travelers 1002 (January) and 1003 (February), so DISTINCT is needed to list it once.
// With days, 10 December to 5 January takes traveler 1001 (15 December) but not 1002 (10 January),
// which leaves client 101.
TEST_F(TdmServerKSProfileQueryTest, StatementsOfTheEdgeCasesAreTheCheckedTextsAndFindTheCheckedProfiles)
{
    const StatementCase cases[] = {
        {"profile type list binds each type",
         R"({"includeCols": "profileNo,pr_name", "profileType": "I,C"})",
         "Select  P.ProfileNo,P.Name pr_name from Profile P Where P.Agency_LinkNo=:AgencyNo AND P.ProfileT"
         "ype_LinkCode in (:profileType_1,:profileType_2)",
         {101, 102}},
        {"special dates across the year end",
         R"({"includeCols": "profileNo,pr_name", "specialDateMonthFrom": 12, "specialDateDayFrom": 1, "specialDateMonthTo": 1, "specialDateDayTo": 31})",
         "Select  P.ProfileNo,P.Name pr_name from Profile P\r\n Left Join SpecialDate SD On SD.Profile_Lin"
         "kNo=P.ProfileNo and SD.SpecialDateType_LinkNo is NULL  Where P.Agency_LinkNo=:AgencyNo AND ((SD."
         "MonthDay between '1201' and '12?\?') or (SD.MonthDay between '0100' and '0131'))",
         {101, 102}},
        {"birthday months across the year end, no traveler column: distinct",
         R"({"includeCols": "profileNo,pr_name", "birthdayMonthFrom": 11, "birthdayMonthTo": 2})",
         "Select DISTINCT P.ProfileNo,P.Name pr_name from Profile P\r\n Join ProfilePassenger PP On PP.Pro"
         "file_LinkNo=P.ProfileNo and PP.Agency_LinkNo=:AgencyNo\r\n Join Passenger T On T.PassengerNo=PP."
         "Passenger_LinkNo and T.Agency_LinkNo=:AgencyNo Where P.Agency_LinkNo=:AgencyNo AND ((T.BirthMDYM"
         "onth>=:birthdayMonthFrom) or (T.BirthMDYMonth<=:birthdayMonthTo))",
         {101, 102}},
        {"birthday days across the year end with a traveler column",
         R"({"includeCols": "profileNo,tr_passengerNo", "birthdayMonthFrom": 12, "birthdayDayFrom": 10, "birthdayMonthTo": 1, "birthdayDayTo": 5})",
         "Select  P.ProfileNo,T.PassengerNo tr_passengerNo from Profile P\r\n Join ProfilePassenger PP On "
         "PP.Profile_LinkNo=P.ProfileNo and PP.Agency_LinkNo=:AgencyNo\r\n Join Passenger T On T.Passenger"
         "No=PP.Passenger_LinkNo and T.Agency_LinkNo=:AgencyNo Where P.Agency_LinkNo=:AgencyNo AND ((T.Bir"
         "thMDYMonth=:birthdayMonthFrom and T.BirthMDYDay>=:birthdayDayFrom) or (T.BirthMDYMonth>:birthday"
         "MonthFrom) or (T.BirthMDYMonth<:birthdayMonthTo) or (T.BirthMDYMonth=:birthdayMonthTo and T.Birt"
         "hMDYDay<=:birthdayDayTo))",
         {101}},
        {"phone number only: travelers and profiles in a union",
         R"({"includeCols": "profileNo,pr_name", "phoneNumber": "1234567"})",
         "Select  P.ProfileNo,P.Name pr_name from Profile P\r\n Join ProfilePassenger PPC On PPC.Profile_L"
         "inkNo=P.ProfileNo\r\n Join Communication CommMatchParam On CommMatchParam.Passenger_LinkNo=PPC.P"
         "assenger_LinkNo Where P.Agency_LinkNo=:AgencyNo AND CommMatchParam.CommValueUpper containing  Up"
         "per(') '||:phoneNumber) AND CommMatchParam.CommType_LinkNo In (1, 2) Union Select  P.ProfileNo,P"
         ".Name pr_name from Profile P\r\n Join Communication CommMatchParam On CommMatchParam.Profile_Lin"
         "kNo=P.ProfileNo Where P.Agency_LinkNo=:AgencyNo AND CommMatchParam.CommValueUpper containing  Up"
         "per(') '||:phoneNumber) AND CommMatchParam.CommType_LinkNo In (1, 2)",
         {101, 102}},
        {"country and area code",
         R"({"includeCols": "profileNo,pr_name", "phoneCountryCode": "44", "phoneAreaCode": "20"})",
         "Select  P.ProfileNo,P.Name pr_name from Profile P\r\n Join ProfilePassenger PPC On PPC.Profile_L"
         "inkNo=P.ProfileNo\r\n Join Communication CommMatchParam On CommMatchParam.Passenger_LinkNo=PPC.P"
         "assenger_LinkNo Where P.Agency_LinkNo=:AgencyNo AND CommMatchParam.CommValueUpper starting with "
         " Upper('+'||:phoneCountryCode||' ('||:phoneAreaCode||') ') AND CommMatchParam.CommType_LinkNo In"
         " (1, 2) Union Select  P.ProfileNo,P.Name pr_name from Profile P\r\n Join Communication CommMatch"
         "Param On CommMatchParam.Profile_LinkNo=P.ProfileNo Where P.Agency_LinkNo=:AgencyNo AND CommMatch"
         "Param.CommValueUpper starting with  Upper('+'||:phoneCountryCode||' ('||:phoneAreaCode||') ') AN"
         "D CommMatchParam.CommType_LinkNo In (1, 2)",
         {102}},
    };
    // In the phone case client 101 matches through its own number and its traveler's, and the
    // Union merges the two. Client 102 is found through the fax of traveler 1003, which is also
    // the one number starting with '+44 (20) '.
    expectStatementsAndKeys(cases);
}

TEST_F(TdmServerKSProfileQueryTest, InvalidRequestsFailBeforeAnySqlRuns)
{
    struct Case
    {
        const char *name;
        const char *request;
        QString message;
    };
    // A day without its month is refused at either end of the range. Column lists are split at
    // commas and each entry is compared whole, so 'pr_name desc' is reported as an unknown column,
    // while the valid names beside the wrong ones are not mentioned.
    const Case cases[] = {
        {"birthday start day without month", R"({"birthdayDayFrom": 3, "birthdayMonthTo": 4})",
         "From Month must be specified if From Day is specified."},
        {"birthday end day without month", R"({"birthdayMonthFrom": 3, "birthdayDayTo": 4})",
         "To Month must be specified if To Day is specified."},
        {"unknown include column", R"({"includeCols": "profileNo,pr_nosuch"})",
         "One or more specified Include Columns are invalid: pr_nosuch"},
        {"sort text that is no column", R"({"SortBy": "pr_name desc,pr_lastName"})",
         "One or more specified Sort Columns are invalid: pr_name desc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setRequest(m_module, c.request);
        m_module.statements.clear();
        // The dataset path and the JSON path must refuse the request with the same message.
        EXPECT_EQ(failureOf<Exception>([&] { m_module.GetData(&m_module.GetParams()); }), c.message);
        EXPECT_EQ(failureOf<Exception>([&] { m_module.GetDataJSON(QString::fromUtf8(c.request)); }), c.message);
    }
}

// The permission is joined to the request's own criteria and does not replace them. Asking for
// agent 901's clients therefore gives nothing, although client 102 exists.
TEST_F(TdmServerKSProfileQueryTest, OwnProfilesOnlyShowsTheAllowedAgentsClientsAndNoneForAnotherAgent)
{
    TKSUserPermissions &permissions = m_session->KSUserPermissions();
    permissions.SetDefAgentProfile_LinkNo(900);
    permissions.SetViewOwnProfilesOnly(true);
    // Left out are client 102, whose primary agent is 901, and agent 901 itself.
    setRequest(m_module, R"({"includeCols": "profileNo"})");
    // Vendors always, the own agent, and the clients whose primary agent is the own agent.
    EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), (QList<qint64>{101, 103, 900}));
    setRequest(m_module, R"({"includeCols": "profileNo", "primaryAgent": 901})");
    EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), QList<qint64>{});
    // Vendor 103 and agent 900 drop out here because they have no primary agent, so client 101
    // remains.
    setRequest(m_module, R"({"includeCols": "profileNo", "primaryAgent": 900})");
    EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), QList<qint64>{101});
    permissions.SetViewOwnProfilesOnly(false);
}

TEST_F(TdmServerKSProfileQueryTest, OwnProfilesOnlyHoldsUnderEveryProgramButTheBackOffice)
{
    // The back office's type 1 is not in this list.
    for (const int appType : {0, 7, 2005}) {
        SCOPED_TRACE(appType);
        TSessionIdentity identity;
        identity.AppType = appType;
        identity.AgencyNo = 1;
        identity.AppUserName = identity.Username = QStringLiteral("AGENT1");
        m_session->SetSessionIdentity(identity);
        // The permissions are set after the identity in every pass, so the result does not depend
        // on whether a change of identity keeps them.
        TKSUserPermissions &permissions = m_session->KSUserPermissions();
        permissions.SetDefAgentProfile_LinkNo(900);
        permissions.SetViewOwnProfilesOnly(true);
        setRequest(m_module, R"({"includeCols": "profileNo"})");
        EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), (QList<qint64>{101, 103, 900}));
    }
}

// Shows three ways nested keys are handled: a long list to include is spread over several
// statements, a long list to exclude is applied to the fetched rows, and an empty list to include
// ends the query at once.
TEST_F(TdmServerKSProfileQueryTest, NestedResCardCriteriaRestrictInChunksAndLongExclusionsApplyAfterTheFetch)
{
    auto session = makeSession(3);
    RecordingProfileQuery module;
    module.SetDatabaseDM(session.get());
    QList<qint64> expected;
    // Res cards up to number 1200 are titled X1, so the X2 ones belong to profiles 11201 to 12500.
    // The same 1300 keys also remain when the X1 profiles are excluded, which lets both halves of
    // the test share this list.
    for (qint64 key = 11201; key <= 12500; ++key)
        expected << key;

    // 1300 profiles of the 'X2' res cards: two runs of 1000 and 300 keys.
    setRequest(module, R"({"includeCols": "profileNo", "resCardQuery": {"tripName": "x2"}})");
    EXPECT_EQ(sortedKeys(module.GetData(&module.GetParams())), expected);
    ASSERT_EQ(module.statements.size(), 2);
    // A run of 1000 keys has 999 commas between them. This count works because the request asks
    // for one column; a second one would add a comma to the select list.
    EXPECT_EQ(module.statements.at(0).count(u','), 999) << "one thousand keys in the first run";
    EXPECT_EQ(module.statements.at(1).count(u','), 299);

    // Leaving out the 1200 profiles of 'X1' res cards: too many for SQL, removed from the rows fetched.
    module.statements.clear();
    setRequest(module, R"({"includeCols": "profileNo", "resCardQueryExclude": {"tripName": "X1"}})");
    EXPECT_EQ(sortedKeys(module.GetData(&module.GetParams())), expected);
    // One statement fetches all 2500 profiles, and the 1200 excluded ones are taken out
    // afterwards.
    ASSERT_EQ(module.statements.size(), 1);
    EXPECT_FALSE(module.statements.at(0).contains(QStringLiteral("not in")));

    // Nested criteria that find nothing: no statement runs.
    module.statements.clear();
    setRequest(module, R"({"includeCols": "profileNo", "resCardQuery": {"tripName": "nowhere"}})");
    // An empty set of nested keys must mean no profiles; dropping the restriction instead would
    // return the whole agency.
    EXPECT_EQ(module.GetData(&module.GetParams()).recordCount(), 0);
    EXPECT_TRUE(module.statements.isEmpty());
}

// The lower-case word call finds 'Call back' of client 102 but not 'Brochure' of client 101. The
// same subject at client 201 belongs to agency 2 and does not count.
TEST_F(TdmServerKSProfileQueryTest, NestedActivityCriteriaRestrictAndExcludeProfiles)
{
    setRequest(m_module, R"({"includeCols": "profileNo", "activityQuery": {"subject": "call", "subjectCombo": 5}})");
    EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), QList<qint64>{102});
    // The type list narrows the candidates to clients 101 and 102. Without it the exclusion would
    // also return vendor 103 and both agents.
    setRequest(m_module, R"({"includeCols": "profileNo", "profileType": "I,C",
                             "activityQueryExclude": {"subject": "call", "subjectCombo": 5}})");
    EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), QList<qint64>{101});
}

TEST_F(TdmServerKSProfileQueryTest, NestedInvoiceCriteriaRestrictAndExcludeProfilesByTheInvoicesClient)
{
    struct Case
    {
        const char *name;
        const char *request;
        QList<qint64> profiles;
    };
    // Several exclusion groups remove just the profiles that all of them find. Activities give 102
    // and March invoices give 101, so nothing is removed; with invoices from May both groups give
    // 102, and it goes. Including groups are likewise combined by intersection.
    const Case cases[] = {
        {"the clients of the invoices found, not those of another agency's",
         R"({"includeCols": "profileNo", "invoiceQuery": {"issueDateFrom": "2026-03-01", "issueDateTo": "2026-03-31"}})",
         {101}},
        {"excluding the clients of the invoices found",
         R"({"includeCols": "profileNo", "profileType": "I,C",
             "invoiceQueryExclude": {"issueDateFrom": "2026-03-01", "issueDateTo": "2026-03-31"}})",
         {102}},
        {"restricting groups meet: activity and invoice criteria together",
         R"({"includeCols": "profileNo", "activityQuery": {"subject": "call", "subjectCombo": 5},
             "invoiceQuery": {"issueDateFrom": "2026-01-01"}})",
         {102}},
        {"exclusion groups finding different profiles exclude none",
         R"({"includeCols": "profileNo", "profileType": "I,C",
             "activityQueryExclude": {"subject": "call", "subjectCombo": 5},
             "invoiceQueryExclude": {"issueDateFrom": "2026-03-01", "issueDateTo": "2026-03-31"}})",
         {101, 102}},
        {"exclusion groups finding the same profile exclude it",
         R"({"includeCols": "profileNo", "profileType": "I,C",
             "activityQueryExclude": {"subject": "call", "subjectCombo": 5},
             "invoiceQueryExclude": {"issueDateFrom": "2026-05-01"}})",
         {101}},
        {"invoice criteria finding nothing: no profile query runs",
         R"({"includeCols": "profileNo", "invoiceQuery": {"issueDateFrom": "2030-01-01"}})",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_module.statements.clear();
        setRequest(m_module, c.request);
        EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), c.profiles);
        // An empty result must come without any profile statement, and a result with rows must
        // have run at least one. The recorded list is cleared before each request so that earlier
        // ones do not count.
        EXPECT_EQ(m_module.statements.isEmpty(), c.profiles.isEmpty());
    }

    // The JSON request takes the dataset path, where the nested criteria apply.
    DataSet rows;
    TDatasetJSONConverter::JSONToDataset(
        m_module.GetDataJSON(R"({"includeCols": "profileNo", "invoiceQuery": {"issueDateFrom": "2026-05-01"}})"), rows);
    EXPECT_EQ(sortedKeys(rows), QList<qint64>{102});

    // The other agency finds its own client by the same criteria.
    auto session = makeSession(2);
    // Invoice 503 has the same number and month as agency 1's invoice 501, so it is the session's
    // agency that decides which client is found.
    TdmServerKSProfileQuery other;
    other.SetDatabaseDM(session.get());
    setRequest(other, R"({"includeCols": "profileNo",
                          "invoiceQuery": {"issueDateFrom": "2026-03-01", "issueDateTo": "2026-03-31"}})");
    EXPECT_EQ(sortedKeys(other.GetData(&other.GetParams())), QList<qint64>{201});
}

// Checks that rows written straight to JSON match those of the dataset path for a Union, and that
// a row limit is honoured.
TEST_F(TdmServerKSProfileQueryTest, DirectJsonPathRunsTheUnionAndStopsAtTopRows)
{
    DataSet rows;
    TDatasetJSONConverter::JSONToDataset(
        m_module.GetDataJSON(R"({"includeCols": "profileNo,pr_name", "phoneNumber": "1234567"})"), rows);
    EXPECT_EQ(sortedKeys(rows), (QList<qint64>{101, 102}));

    DataSet top;
    TDatasetJSONConverter::JSONToDataset(
        m_module.GetDataJSON(R"({"includeCols": "profileNo", "profileType": "I,C", "TopRows": 1})"), top);
    // Two clients qualify and the request gives no sort order, so the count is checked and not
    // which of them comes back.
    EXPECT_EQ(top.recordCount(), 1);
    // The limit stands in the SQL itself, so the database stops after one row instead of the
    // module discarding the rest.
    EXPECT_TRUE(m_module.MainQuery().sql().endsWith(QLatin1String(" ROWS 1 TO 1")));
}

// Ignoring the date would quietly widen the result to the res cards of any date, so the request
// has to fail with a message that names the reason.
TEST_F(TdmServerKSProfileQueryTest, NestedModificationCriteriaAreRefusedRatherThanDropped)
{
    setRequest(m_module, R"({"includeCols": "profileNo", "resCardQuery": {"modifyDateFrom": "2026-01-01"}})");
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetData(&m_module.GetParams()); }),
              "Modification criteria are not supported in nested res card criteria.");
}

// A request without includeCols returns every column, and the profile comes back once per
// traveler. The profile's phone and special date repeat in both rows, while the traveler's phone
// is filled for 1001 and empty for 1004, which has none; that gives the two slashes in a row.
TEST_F(TdmServerKSProfileQueryTest, EveryColumnOfOneProfileComesWithItsTravelersAndPrimaryPhone)
{
    setRequest(m_module, R"({"recNo": 101})");
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    QStringList found;
    for (rows.first(); !rows.eof(); rows.next()) {
        found << rows.fieldByName(QStringLiteral("tr_passengerNo")).asString() + u'/'
                + rows.fieldByName(QStringLiteral("prP_commValue")).asString() + u'/'
                + rows.fieldByName(QStringLiteral("trP_commValue")).asString() + u'/'
                + rows.fieldByName(QStringLiteral("pr_specialDateMDByType")).asString();
    }
    // The request sets no order, so the rows are sorted here before the comparison.
    found.sort();
    EXPECT_EQ(found, (QStringList{"1001/+1 (555) 1234567/+1 (555) 1234567/1215", "1004/+1 (555) 1234567//1215"}));
}

TEST_F(TdmServerKSProfileQueryTest, PageOfASortedRequestIsThatSliceOfTheWholeSortedResult)
{
    auto session = makeSession(3);
    // One module serves all pages, because a page can continue from the last profile of one read
    // before.
    RecordingProfileQuery module;
    module.SetDatabaseDM(session.get());
    using Order = bool (*)(const BulkProfile &, const BulkProfile &);
    struct Case
    {
        const char *name;
        const char *columns;
        const char *sortBy;
        Order order;
    };
    // Names sort as text, so 'Bulk 10' comes before 'Bulk 2'. Sorted by city, the 2000 profiles
    // without an address come first, so of the pages below just the one from row 2490 reaches
    // profiles with a city. The last case leaves out the key column, which paging must then manage
    // without.
    const Case cases[] = {
        {"by name, the page taken from the profiles before the joins", "profileNo,pr_name,prP_commValue,prA_city",
         "pr_name",
         [](const BulkProfile &a, const BulkProfile &b) { return std::tie(a.name, a.key) < std::tie(b.name, b.key); }},
        {"by a joined column, profiles without one first, then by name", "profileNo,pr_name,prP_commValue,prA_city",
         "prA_city,pr_name",
         [](const BulkProfile &a, const BulkProfile &b) { return std::tie(a.city, a.name) < std::tie(b.city, b.name); }},
        {"by name without the key column", "pr_name,prP_commValue,prA_city", "pr_name",
         [](const BulkProfile &a, const BulkProfile &b) { return a.name < b.name; }},
    };
    // Starting rows count from 1, and 0 means the same as 1. The second page follows directly on
    // the first, the third jumps ahead, the fourth runs over the end and gives 11 rows (2490 to
    // 2500), and the last begins past the end and gives none.
    const struct
    {
        int startingRow;
        int rowCount;
    } pages[] = {{0, 50}, {51, 50}, {1201, 25}, {2490, 50}, {2600, 10}};

    for (const Case &c : cases) {
        QList<BulkProfile> whole = bulkProfiles();
        std::stable_sort(whole.begin(), whole.end(), c.order);
        for (const auto &page : pages) {
            SCOPED_TRACE(QStringLiteral("%1, rows from %2").arg(QLatin1String(c.name)).arg(page.startingRow).toStdString());
            setRequest(module, QStringLiteral(R"({"includeCols": "%1", "SortBy": "%2", "StartingRow": %3, "RowCount": %4})")
                                   .arg(QLatin1String(c.columns), QLatin1String(c.sortBy))
                                   .arg(page.startingRow)
                                   .arg(page.rowCount)
                                   .toUtf8()
                                   .constData());
            DataSet &rows = module.GetData(&module.GetParams());
            QStringList found;
            for (rows.first(); !rows.eof(); rows.next()) {
                found << rows.fieldByName(QStringLiteral("pr_name")).asString() + u'|'
                        + rows.fieldByName(QStringLiteral("prP_commValue")).asString() + u'|'
                        + rows.fieldByName(QStringLiteral("prA_city")).asString();
            }
            QStringList expected;
            // Turns the starting row into an index: 0 and 1 give 0, and 51 gives 50. mid()
            // shortens a slice that passes the end and returns an empty list when it starts beyond
            // it, which matches what the module must return.
            for (const BulkProfile &profile : whole.mid(std::max(page.startingRow, 1) - 1, page.rowCount))
                expected << profile.name + u'|' + profile.phone + u'|' + profile.city;
            EXPECT_EQ(found, expected);
        }
    }

    // The page of profiles is found from the profile table alone, in the order of the name index; the joins
    // read only its rows. The page after one already read starts after that page's last profile.
    setRequest(module, R"({"includeCols": "profileNo,pr_name,prP_commValue,prA_city", "SortBy": "pr_name",
                           "StartingRow": 51, "RowCount": 50})");
    // The expected text depends on the loop above having read rows 1 to 50 of this same request
    // with this module; that page supplies the PageMark values.
    module.GetData(&module.GetParams());
    // The first page ends at 'Bulk 1042' with key 11042, so the marks make this page begin at
    // 'Bulk 1043' and ROWS counts from 1 again, not from 51. Name and key follow NameUpper to
    // settle ties, so that no profile is skipped or repeated between pages. The outer Order By is
    // needed because the joins do not guarantee the inner order.
    EXPECT_EQ(module.MainQuery().sql(),
              QStringLiteral("Select * from (\r\n"
                             "Select  P.ProfileNo,P.Name pr_name,AD.City prA_city,CP.CommValue prP_commValue from "
                             "(Select P.ProfileNo from Profile P Where P.Agency_LinkNo=:AgencyNo AND "
                             "(P.NameUpper >= Upper(:PageMark_1) and (P.NameUpper > Upper(:PageMark_1) or "
                             "(P.NameUpper = Upper(:PageMark_1) and (P.Name > :PageMark_2 or (P.Name = :PageMark_2 and "
                             "P.ProfileNo > :PageMark_3)))))\r\n"
                             "Plan (P Order IX_PROFILE_AGENCY_NAMEORDER)\r\n"
                             "Order By P.NameUpper,P.Name,P.ProfileNo ROWS 1 TO 50) PW\r\n"
                             " Join Profile P On P.ProfileNo=PW.ProfileNo\r\n"
                             "Left Join ProfilePassengerComm(P.ProfileNo, 2) CP On CP.Agency_LinkNo=P.Agency_LinkNo\r\n"
                             " Left Join AddrInstance AI On AI.Profile_LinkNo=P.ProfileNo and AI.AddrType_LinkNo=1\r\n"
                             " Left Join Address AD On AD.AddressNo=AI.Address_LinkNo \r\n"
                             ") Q\r\n"
                             "Order By Upper(\"PR_NAME\"),\"PR_NAME\",\"PROFILENO\""));
}
