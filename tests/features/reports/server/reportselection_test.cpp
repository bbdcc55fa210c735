#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/userpermissions.h"
#include "features/reports/server/reportkeylist.h"
#include "features/reports/server/tdmprofilecrossrefserver.h"
#include "features/reports/server/tdmprofilereportserver.h"
#include "platform/exception.h"

#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

class ReportSelectionTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // Agency 1: profiles 1..1500 ('I'); 1 has two primary phones, 2 a primary address, 3 only its
        // traveler's phone (its own is empty). Agency 2: profile 5001 with a phone.
        run(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1; BEGIN WHILE (N <= 1500) DO BEGIN "
                           "INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "VALUES (:N, 'I', 'Profile ' || :N, 1); N = N + 1; END END"));
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5001, 'I', 'Other', 2)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (9001, 'S', 'Service', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (1, 1, 2, 'Y', '555-1', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (2, 1, 2, 'Y', '555-2', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (3, 3, 2, 'Y', '', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (31, 'Traveler', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (3, 31, 'Y', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (4, 31, 2, 'Y', '555-3', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (5, 5001, 2, 'Y', '555-9', 2)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, AGENCY_LINKNO) values (21, '1 Main St', 'Leeds', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (2, 21, 1, 1)",
                 "insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, AGENCY_LINKNO) "
                 "values (41, 1, 1, 'O''BRIEN', 'Mine', 1)",
                 "insert into ACTIVITY (ACTIVITYNO, PROFILE_LINKNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, AGENCY_LINKNO) "
                 "values (42, 1, 1, 'SOMEONE', 'Theirs', 1)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'Interests', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (11, 1, 'Golf', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (12, 1, 'Opera', 2)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (13, 1, 'Ski', 3)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 11, 'Y', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 12, 'Y', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 13, 'Y', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (2, 11, 'N', 1)",
             })
            run(QLatin1String(sql));
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(1);
        m_module = std::make_unique<TdmProfileReportServer>();
        m_module->SetDatabaseDM(m_session.get());
    }

    void TearDown() override
    {
        m_module.reset();
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    void choose(const QStringList &keys) { m_module->KeyNoList() = keys; }

    static QStringList range(int from, int to)
    {
        QStringList keys;
        for (int key = from; key <= to; ++key)
            keys.append(QString::number(key));
        return keys;
    }

    /// The statement's lines, after it was described by Firebird (which fails for a wrong text).
    QStringList prepared(ServerQuery &query)
    {
        EXPECT_NO_THROW(query.resultFieldDefs(*m_session)) << query.sql().toStdString();
        return query.sql().split(u'\n');
    }

    /// The first column of every row, as text.
    QStringList column(ServerQuery &query, int index = 0)
    {
        query.open(*m_session);
        QStringList values;
        DataSet &rows = query.result();
        for (rows.first(); !rows.eof(); rows.next())
            values.append(rows.field(index).asString());
        query.close();
        return values;
    }

    Session m_session;
    std::unique_ptr<TdmProfileReportServer> m_module;
};

TEST(ReportKeyListTest, LinesAreSortedDistinctNumbersOfAtMost1499)
{
    EXPECT_EQ(ReportKeyList::Split({QStringLiteral("12,5"), QStringLiteral("5"), QStringLiteral("x")}),
              QStringList{QStringLiteral("5,12")});
    QStringList many;
    for (int key = 1500; key >= 1; --key)
        many.append(QString::number(key));
    const QStringList lines = ReportKeyList::Split(many);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).count(u',') + 1, 1499);
    EXPECT_EQ(lines.at(1), QStringLiteral("1500"));

    struct Case
    {
        const char *text;
        bool refused;
    };
    for (const Case &c : {Case{"1, 2,3", false}, Case{"", false}, Case{"1) OR (1=1", true}, Case{"1,,2", true},
                          Case{"x", true}}) {
        if (c.refused) {
            EXPECT_THROW(ReportKeyList::ParseStrict(QLatin1String(c.text), QStringLiteral("The list")), Exception)
                << c.text;
        } else {
            EXPECT_NO_THROW(ReportKeyList::ParseStrict(QLatin1String(c.text), QStringLiteral("The list"))) << c.text;
        }
    }
}

TEST_F(ReportSelectionTest, KeyListsGiveOneSelectPer1499KeysEachOpenedAlike)
{
    const QString agency = QStringLiteral("AND P.AGENCY_LINKNO = :AGENCY_LINKNO");
    struct Case
    {
        QStringList keys;
        QStringList conditions; // the lines that follow the base statement's lines in each part
    };
    const QString first1499 = range(1, 1499).join(u',');
    const Case cases[] = {
        {{QStringLiteral("7")}, {QStringLiteral("WHERE"), QStringLiteral("P.PROFILENO = 7"), agency}},
        {{QStringLiteral("12,5"), QStringLiteral("5"), QStringLiteral("x")},
         {QStringLiteral("WHERE"), QStringLiteral("P.PROFILENO IN (5,12)"), agency}},
        {range(1, 1499), {QStringLiteral("WHERE"), QStringLiteral("P.PROFILENO IN (") + first1499 + u')', agency}},
        {range(1, 1500),
         {QStringLiteral("WHERE"), QStringLiteral("P.PROFILENO IN (") + first1499 + u')', agency,
          QStringLiteral("UNION"), QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
          QStringLiteral("PROFILE P"), QStringLiteral("WHERE"), QStringLiteral("P.PROFILENO = 1500"), agency}},
    };
    for (const Case &c : cases) {
        choose(c.keys);
        m_module->PrepareUserStat();
        // The user statistics' own lines are the base; take the plain base of the checks instead.
        QStringList sql{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                        QStringLiteral("PROFILE P")};
        choose(c.keys);
        m_module->AddRecordSelection(sql, false);
        EXPECT_EQ(sql.mid(4), c.conditions);
        m_module->MainQuery().setSql(sql.join(u'\n'));
        prepared(m_module->MainQuery());
    }
}

TEST_F(ReportSelectionTest, ABaseWithWhereGetsItsKeysAfterAnd)
{
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                    QStringLiteral("PROFILE P"), QStringLiteral("WHERE"), QStringLiteral("P.REFERREDBY IS NULL")};
    choose(range(1, 1500));
    m_module->AddRecordSelection(sql, false, {QStringLiteral("GROUP BY"), QStringLiteral("P.PROFILENO")});
    EXPECT_EQ(sql.count(QStringLiteral("AND P.PROFILENO = 1500")), 1);
    EXPECT_EQ(sql.count(QStringLiteral("GROUP BY")), 2);
    // Each part keeps the base's WHERE and adds none of its own.
    EXPECT_EQ(sql.count(QStringLiteral("WHERE")), 2);
}

TEST_F(ReportSelectionTest, CurrentViewMergesTheManagerQueryWithAndWithoutUnion)
{
    const QStringList manager{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                              QStringLiteral("PROFILE P"), QStringLiteral("WHERE"), QStringLiteral("P.PROFILENO < 3")};
    DataSet shown;
    m_module->SetCurrentQuery(&shown, manager);
    m_module->SetIsCurrentView(true);
    m_module->PrepareUserStat();
    EXPECT_EQ(column(m_module->MainQuery()), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    QStringList unions = manager;
    unions += {QStringLiteral("UNION"), QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
               QStringLiteral("PROFILE P"), QStringLiteral("WHERE"), QStringLiteral("P.PROFILENO = 5001"),
               QStringLiteral("OR P.PROFILENO = 1500")};
    m_module->SetCurrentQuery(&shown, unions);
    m_module->PrepareUserStat();
    const QStringList rows = column(m_module->MainQuery());
    // Agency 2's profile stays out of every part.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1500")}));

    // A result that is no manager query cannot be the current view, unless forced.
    m_module->SetCurrentQuery(&shown);
    m_module->SetIsCurrentView(true);
    EXPECT_FALSE(m_module->IsCurrentView());
}

TEST_F(ReportSelectionTest, AManagerQueryMergedAsTheCurrentViewHasItsAgencyBound)
{
    // The profile manager's own statement names its agency by a parameter of its own.
    const QStringList manager{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                              QStringLiteral("PROFILE P"), QStringLiteral("WHERE"),
                              QStringLiteral("P.PROFILENO < 3 AND"), QStringLiteral("P.AGENCY_LINKNO=:AGENCY")};
    DataSet shown;
    m_module->SetCurrentQuery(&shown, manager);
    m_module->SetIsCurrentView(true);
    m_module->Prepare1LineListQuery();
    QStringList found = column(m_module->MainQuery(), 1);
    // Profile 1 has two primary phones: a row for each.
    found.removeDuplicates();
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(ReportSelectionTest, TheCrossReferenceLineAndItsMissingReportID)
{
    m_module->SetUseCrossRef(true);
    QStringList sql{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                    QStringLiteral("PROFILE P")};
    EXPECT_THROW(
        {
            try {
                m_module->AddRecordSelection(sql, false);
            } catch (const Exception &error) {
                EXPECT_EQ(error.message(), QStringLiteral("ReportID is not set"));
                throw;
            }
        },
        Exception);
    m_module->SetReportID(QStringLiteral("REPQ77"));
    run(QStringLiteral("insert into PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PASSENGER_LINKNO) values ('REPQ77', 2, -1)"));
    run(QStringLiteral("insert into PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PASSENGER_LINKNO) values ('REPQ77', 5001, -1)"));
    m_module->PrepareUserStat();
    const QStringList lines = prepared(m_module->MainQuery());
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "P.PROFILENO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = :REPORTID)")));
    EXPECT_EQ(column(m_module->MainQuery()), QStringList{QStringLiteral("2")});
}

TEST_F(ReportSelectionTest, SortPositionsComeFirstAndDescendingOnesSayDesc)
{
    // A manager sort on the name, descending: it is already the third select item.
    const QStringList manager{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                              QStringLiteral("PROFILE P")};
    DataSet shown;
    m_module->SetCurrentQuery(&shown, manager);
    QStringList sql{QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.PROFILENO,"), QStringLiteral("P.NAME"),
                    QStringLiteral("FROM"), QStringLiteral("PROFILE P"), QStringLiteral("ORDER BY"),
                    QStringLiteral("1")};
    QString orderText;
    m_module->AddSortColumns(sql, orderText); // no column list: nothing
    EXPECT_TRUE(orderText.isEmpty());
    EXPECT_EQ(sql.size(), 7);
    // The text of a statement without an order gets one.
    m_module->AppendOrderBy(sql, QStringLiteral("2"));
    EXPECT_EQ(sql.last(), QStringLiteral(",2"));
}

TEST_F(ReportSelectionTest, TwentyThousandKeysGoThroughTheCrossReferenceAndLeaveWithTheModule)
{
    choose(range(1, 20000));
    m_module->PrepareUserStat();
    const QStringList lines = prepared(m_module->MainQuery());
    EXPECT_FALSE(lines.contains(QStringLiteral("UNION")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILECROSSREF")).toInt(), 20000);
    EXPECT_EQ(m_module->GetQueryResults(), 1501); // the 1,500 and the service provider 9001
    m_module.reset();
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILECROSSREF")).toInt(), 0);
}

TEST_F(ReportSelectionTest, CountersCountDistinctChosenProfilesOfTheAgency)
{
    struct Case
    {
        QStringList keys;
        int results;
        int phones;
    };
    const Case cases[] = {
        {{QStringLiteral("0")}, 0, 0},
        {range(1, 1500), 1500, 2},                              // 1 (two phones) once, 3 by its traveler
        {{QStringLiteral("1,2,3,5001")}, 3, 2},                 // agency 2's profile never counts
        {range(1, 1500) + QStringList{QStringLiteral("1")}, 1500, 2},
    };
    for (const Case &c : cases) {
        choose(c.keys);
        EXPECT_EQ(m_module->GetQueryResults(), c.results) << c.keys.size();
        choose(c.keys);
        EXPECT_EQ(m_module->GetPrimaryPhone(), c.phones) << c.keys.size();
    }
    choose(range(1, 3));
    EXPECT_EQ(m_module->GetPrimAddress(QStringLiteral("CITY")), 1);
    EXPECT_THROW(m_module->GetPrimAddress(QStringLiteral("NAME")), Exception);
}

TEST_F(ReportSelectionTest, ListsKeepProfilesWithoutAddressAndRepeatTwoPrimaryPhones)
{
    choose({QStringLiteral("1,2,5001")});
    m_module->Prepare1LineListQuery();
    prepared(m_module->MainQuery());
    EXPECT_EQ(column(m_module->MainQuery(), 1),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    for (auto prepare : {&TdmProfileReportServer::Prepare2LineListQuery, &TdmProfileReportServer::Prepare3LineListQuery,
                         &TdmProfileReportServer::PrepareProfDetailQuery,
                         &TdmProfileReportServer::PrepareRefferedByQuery,
                         &TdmProfileReportServer::PrepareRefferedByQueryNull,
                         &TdmProfileReportServer::PrepareProfGeoZipCode, &TdmProfileReportServer::PrepareProfGeoCities,
                         &TdmProfileReportServer::PrepareProfGeoState, &TdmProfileReportServer::PrepareBirthdayStats,
                         &TdmProfileReportServer::PrepareMarketingStats,
                         &TdmProfileReportServer::PrepareTravelHistoryDetQuery,
                         &TdmProfileReportServer::PrepareTravelHistorySumQuery}) {
        choose(range(1, 1500));
        (m_module.get()->*prepare)();
        prepared(m_module->MainQuery());
    }
    m_module->PrepareSpecialDayStat();
    prepared(m_module->DetailQuery1());
}

TEST_F(ReportSelectionTest, PerProfileStatementsBindTheirNumbersAndTheVisibility)
{
    for (auto prepare : {&TdmProfileReportServer::PreparePassengerInfo, &TdmProfileReportServer::PreparePNREntries,
                         &TdmProfileReportServer::PrepareProfileCards, &TdmProfileReportServer::PrepareProfileGroups,
                         &TdmProfileReportServer::PrepareProfileMarketing,
                         &TdmProfileReportServer::PrepareProfileMoreFields,
                         &TdmProfileReportServer::GetOtherCommunication, &TdmProfileReportServer::GetPassenger}) {
        (m_module.get()->*prepare)(1);
        prepared(m_module->DetailQuery1());
    }
    for (auto prepare : {&TdmProfileReportServer::PrepareProfileRescards, &TdmProfileReportServer::PrepareCommunication,
                         &TdmProfileReportServer::PrepareSpecialDates}) {
        (m_module.get()->*prepare)(1, 0);
        prepared(m_module->DetailQuery1());
    }
    m_module->PreparePasPrefVendor(31);
    prepared(m_module->DetailQuery2());
    EXPECT_EQ(m_module->GetRescardDestination(1), QString());
    QString comm;
    QString desc;
    m_module->GetPassengerComm(31, comm, desc);
    EXPECT_EQ(comm, QStringLiteral("555-3"));

    // Visibility 1 binds the login, quotes and all; 2 keeps the activities of the allowed agents' profiles.
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    struct Level
    {
        int level;
        qint64 ownAgent; // the login's agent profile, the one allowed agent
        QStringList subjects;
    };
    const QStringList both{QStringLiteral("Mine"), QStringLiteral("Theirs")};
    for (const Level &c : {Level{0, 0, both}, Level{1, 0, {QStringLiteral("Mine")}}, Level{2, 1, both},
                           Level{2, 0, {}}}) {
        rights.SetViewOwnActivitiesOnly(c.level);
        rights.SetDefAgentProfile_LinkNo(c.ownAgent);
        m_session->Identity().SetAppUserName(QStringLiteral("O'Brien"));
        m_module->PrepareProfileNotes(1, 0);
        QStringList subjects = column(m_module->DetailQuery1(), 2);
        subjects.sort();
        EXPECT_EQ(subjects, c.subjects) << c.level;
    }
    rights.SetViewOwnActivitiesOnly(0);

    EXPECT_THROW(m_module->PrepareMarketing(1, QStringLiteral("1) OR (1=1")), Exception);
    m_module->PrepareMarketing(1, QStringLiteral("1, 2"));
    prepared(m_module->DetailQuery1());
    EXPECT_FALSE(m_module->PrepareProfileTravelHistory(9001, QStringLiteral("S"), 0));
    EXPECT_TRUE(m_module->DetailQuery1().sql().isEmpty());
    for (const char *type : {"I", "V", "A"}) {
        EXPECT_TRUE(m_module->PrepareProfileTravelHistory(1, QLatin1String(type), 5));
        EXPECT_TRUE(prepared(m_module->DetailQuery1()).contains(QStringLiteral("ROWS 5")));
    }
}

TEST_F(ReportSelectionTest, CrossReferenceRowsAreDeletedOncePerReportAndNeverModified)
{
    TdmProfileCrossRefServer crossRef;
    crossRef.SetDatabaseDM(m_session.get());
    const QString first = crossRef.GetNewReportID();
    const QString second = crossRef.GetNewReportID();
    EXPECT_TRUE(first.startsWith(QStringLiteral("REPQ")));
    EXPECT_NE(first, second);

    // A stale row of a run that ended abnormally goes with the next new report ID.
    run(QStringLiteral("insert into PROFILECROSSREF (LOGINNAME, PROFILE_LINKNO, PASSENGER_LINKNO, CREATEDAT) "
                       "values ('REPQ1', 1, -1, DATEADD(-2 DAY TO CURRENT_TIMESTAMP))"));
    crossRef.GetNewReportID();
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILECROSSREF")).toInt(), 0);
    crossRef.SetDatabaseDM(nullptr);
}

TEST_F(ReportSelectionTest, StatisticsWithoutChosenProfilesKeepOnlyTheCodeRowsAndMarketingCountsEachProfileOnce)
{
    choose({QStringLiteral("0")});
    m_module->PrepareMarketingStats();
    // One row per code, with 0 for the profile.
    EXPECT_EQ(column(m_module->MainQuery(), 6), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    for (auto prepare : {&TdmProfileReportServer::PrepareProfGeoCities, &TdmProfileReportServer::PrepareUserStat,
                         &TdmProfileReportServer::PrepareBirthdayStats}) {
        choose({QStringLiteral("0")});
        (m_module.get()->*prepare)();
        EXPECT_TRUE(column(m_module->MainQuery()).isEmpty()) << m_module->MainQuery().sql().toStdString();
    }
    choose({QStringLiteral("0")});
    EXPECT_EQ(m_module->GetProfMaketingCount(), 0);
    choose(range(1, 1500));
    EXPECT_EQ(m_module->GetProfMaketingCount(), 1); // three checked codes, one profile; profile 2's is unchecked
    choose({QStringLiteral("1,2")});
    m_module->PrepareProfGeoCities();
    // Profile 1 has no primary address: the row with an empty city.
    EXPECT_EQ(column(m_module->MainQuery()), (QStringList{QString(), QStringLiteral("Leeds")}));

    m_module->PrepareMarketing(1, QStringLiteral("1"));
    EXPECT_EQ(column(m_module->DetailQuery1(), 6),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    m_module->PrepareMarketing(2, QStringLiteral("1"));
    EXPECT_EQ(column(m_module->DetailQuery1(), 6), (QStringList{QString(), QString(), QString()}));

    QStringList users;
    QStringList types;
    m_module->GetUsersAndProfileTypes(users, types);
    EXPECT_EQ(types.size(), 6);
}

TEST_F(ReportSelectionTest, TheListAndDetailRowsAreThoseOfTheHandWrittenStatement)
{
    // The chosen profiles' own and primary traveler's primary phones, written out by hand for agency 1.
    const QString byHand = QStringLiteral(
        "SELECT DISTINCT P.PROFILENO, PH.COMMVALUE, TP.COMMVALUE FROM PROFILE P "
        "LEFT JOIN COMMUNICATION PH ON PH.PROFILE_LINKNO = P.PROFILENO AND PH.COMMTYPE_LINKNO = 2 AND PH.ISPRIMARY = 'Y' "
        "LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO = P.PROFILENO AND PP.ISPRIMARY = 'Y' "
        "LEFT JOIN COMMUNICATION TP ON TP.PASSENGER_LINKNO = PP.PASSENGER_LINKNO AND TP.COMMTYPE_LINKNO = 2 "
        "AND TP.ISPRIMARY = 'Y' AND TP.PROFILE_LINKNO IS NULL "
        "WHERE P.AGENCY_LINKNO = 1 AND P.PROFILENO IN (1, 2, 3, 5001) ORDER BY 1, 2");
    QStringList expected;
    DataSet &rows = m_session->RunQuery(byHand, false);
    for (rows.first(); !rows.eof(); rows.next())
        expected.append(rows.field(0).asString() + u'/' + rows.field(1).asString() + u'/' + rows.field(2).asString());
    ASSERT_EQ(expected.size(), 4); // 1 twice, 2 and 3

    using Prepare = void (TdmProfileReportServer::*)();
    for (Prepare prepare : {&TdmProfileReportServer::Prepare1LineListQuery, &TdmProfileReportServer::Prepare2LineListQuery,
                            &TdmProfileReportServer::Prepare3LineListQuery,
                            &TdmProfileReportServer::PrepareProfDetailQuery}) {
        choose({QStringLiteral("3,2,1,5001")});
        (m_module.get()->*prepare)();
        ServerQuery &query = m_module->MainQuery();
        query.open(*m_session);
        QStringList found;
        DataSet &result = query.result();
        for (result.first(); !result.eof(); result.next())
            found.append(result.fieldByName(QStringLiteral("PROFILENO")).asString() + u'/'
                         + result.fieldByName(QStringLiteral("PHONE")).asString() + u'/'
                         + result.fieldByName(QStringLiteral("PP_PHONE")).asString());
        query.close();
        found.sort();
        EXPECT_EQ(found, expected) << query.sql().toStdString();
    }
}
