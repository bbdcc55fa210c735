/*
 * Seeds six activities and checks the SQL that the report module builds for them, along with the
 * rows and counts that come back. A test sets the key list where it needs another one, calls a
 * Prepare method to fill the main query, and reads one field over all rows through column();
 * GetTotalForUser gives counts directly. The tests only read the seeded rows, so these are
 * inserted once, while session and module are new for each test.
 */
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/reports/server/tdmactivityreportserver.h"

#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <functional>

/**
 * The activity report statements as AGENT1 of agency 1 runs them: 801 (AGENT1, three date-times), 802 (no
 * user), 803 (an empty user, no date-time), 804 (ANN, private), 805 (ANN) and 1500 (AGENT1).
 */
class ActivityReportsTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        const struct
        {
            int no;
            // These are SQL literals with their own quotes, so one insert text can store a null,
            // an empty string or a name.
            const char *user;
            const char *isPrivate;
            int dates;
        } activities[] = {{801, "'AGENT1'", "'0'", 3}, {802, "null", "null", 1}, {803, "''", "'0'", 0},
                          {804, "'ANN'", "'1'", 1},   {805, "'ANN'", "'0'", 1},  {1500, "'AGENT1'", "null", 1}};
        // Runs on across the activities to keep ACTDATETIMENO unique: 801 takes 1 to 3, 802 takes
        // 4, 804 takes 5, 805 takes 6 and 1500 takes 7.
        int dateNo = 1;
        for (const auto &a : activities) {
            run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, PRIVATE, SUBJECT, AGENCY_LINKNO) "
                               "values (%1, 0, %2, %3, 'Call', 1)")
                    .arg(a.no)
                    .arg(QLatin1String(a.user), QLatin1String(a.isPrivate)));
            for (int d = 0; d < a.dates; ++d)
                run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
                                   "values (%1, %2, '2026-03-0%3 10:00', 1)")
                        .arg(dateNo++)
                        .arg(a.no)
                        .arg(d + 1));
        }
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
        m_module.KeyNoList() = {QStringLiteral("801,802,803,804,805,1500")};
    }

    // The module was given a raw session pointer, which is taken back before the members are
    // destroyed.
    void TearDown() override { m_module.SetDatabaseDM(nullptr); }

    // Runs the statement last prepared in the main query and returns the field for each row in row
    // order, repeats included. A Prepare method has to be called first.
    QStringList column(const QString &name)
    {
        ServerQuery &query = m_module.MainQuery();
        query.open(*m_session);
        QStringList values;
        DataSet &rows = query.result();
        for (rows.first(); !rows.eof(); rows.next())
            values.append(rows.fieldByName(name).asString());
        query.close();
        return values;
    }

    Session m_session;
    TdmActivityReportServer m_module;
};

TEST_F(ActivityReportsTest, TheTopTableDecidesWhetherAnActivityWithoutDatesIsListed)
{
    DataSet shown;
    struct Case
    {
        QStringList manager;
        QStringList activities;
    };
    // 801 appears once for each of its three date-times. 803 has none: with ACTIVITY on top it
    // still gives one row, but with ACTDATETIME on top there is no row to start from.
    const Case cases[] = {
        {{QStringLiteral("SELECT"), QStringLiteral("AC.ACTIVITYNO"), QStringLiteral("FROM"), QStringLiteral("ACTIVITY AC")},
         {QStringLiteral("801"), QStringLiteral("801"), QStringLiteral("801"), QStringLiteral("802"), QStringLiteral("803"),
          QStringLiteral("805"), QStringLiteral("1500")}},
        {{QStringLiteral("SELECT"), QStringLiteral("D.ACTIVITY_LINKNO"), QStringLiteral("FROM"), QStringLiteral("ACTDATETIME D"),
          QStringLiteral("LEFT JOIN ACTIVITY AC ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO")},
         {QStringLiteral("801"), QStringLiteral("801"), QStringLiteral("801"), QStringLiteral("802"), QStringLiteral("805"),
          QStringLiteral("1500")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.manager.at(3).toStdString());
        m_module.SetCurrentQuery(&shown, c.manager);
        m_module.SetIsCurrentView(true);
        m_module.PrepareActivityList();
        // By profile name (none), then activity number; ANN's private activity stays hidden from AGENT1.
        QStringList found = column(QStringLiteral("ACTIVITYNO"));
        EXPECT_EQ(found, c.activities) << m_module.MainQuery().sql().toStdString();
    }
}

TEST_F(ActivityReportsTest, CountsPerUserAddUpOverDateTimesAndKeyChunks)
{
    // Counts date-time rows, not activities: 3 for 801 and 1 for 1500. An activity without
    // date-times still counts once, so the empty user below gets 1 for 802 and 1 for 803.
    EXPECT_EQ(m_module.GetTotalForUser(QStringLiteral("AGENT1")), 4);
    // An empty user name counts the activities without a user, empty or null.
    EXPECT_EQ(m_module.GetTotalForUser(QString()), 2);
    // The quote in the name must not break the statement.
    EXPECT_EQ(m_module.GetTotalForUser(QStringLiteral("O'HARA")), 0);

    // 1500 keys make two chunks: AGENT1's activities fall into both.
    QStringList keys;
    for (int key = 1; key <= 1500; ++key)
        keys.append(QString::number(key));
    m_module.KeyNoList() = keys;
    m_module.PrepareUserBySubject();
    // Grouping happens within each chunk: 801 lies in the first and 1500 in the second, so AGENT1
    // comes back in two rows. GetTotalForUser has to add the chunks, 3 + 1 = 4.
    EXPECT_EQ(column(QStringLiteral("USERNAME")).count(QStringLiteral("AGENT1")), 2);
    EXPECT_EQ(m_module.GetTotalForUser(QStringLiteral("AGENT1")), 4);

    // An open reminder without an alarm: all its rows (part 1), per type (2) and open (3), no alarm (4)
    // and none completed (5).
    m_module.KeyNoList() = {QStringLiteral("801")};
    m_module.PrepareUserStats();
    // The inserts set neither an alarm offset nor a completion date, so parts 4 and 5 match
    // nothing and then add no row at all, rather than a row with 0.
    EXPECT_EQ(column(QStringLiteral("CNT")), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
}

TEST_F(ActivityReportsTest, ALoginThatSeesItsOwnActivitiesOnlyCountsThoseAlone)
{
    m_session->KSUserPermissions().SetViewOwnActivitiesOnly(1);
    m_module.PrepareActivityList();
    QStringList found = column(QStringLiteral("ACTIVITYNO"));
    found.removeDuplicates();
    EXPECT_EQ(found, (QStringList{QStringLiteral("801"), QStringLiteral("1500")}));
    EXPECT_EQ(m_module.GetTotalForUser(QStringLiteral("ANN")), 0);
    m_session->KSUserPermissions().SetViewOwnActivitiesOnly(0);
    // The changed permission takes effect at the next call. The count is 1 and not 2 because 804
    // is private and stays hidden from AGENT1.
    EXPECT_EQ(m_module.GetTotalForUser(QStringLiteral("ANN")), 1);
}

TEST_F(ActivityReportsTest, TheStatementsWordForWord)
{
    m_module.KeyNoList() = {QStringLiteral("801")};
    const QStringList from{QStringLiteral("FROM"), QStringLiteral("ACTIVITY AC"),
                           QStringLiteral("LEFT JOIN ACTDATETIME D ON D.ACTIVITY_LINKNO=AC.ACTIVITYNO"),
                           QStringLiteral("LEFT JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO")};
    // The condition keeps the rows that may be shown. It needs the null test because NULL <> '1'
    // is not true in SQL, which would drop 802 and 1500.
    const QString hidden = QStringLiteral("(AC.PRIVATE IS NULL OR AC.PRIVATE <> '1' OR AC.USERNAME = :LOGINNAME)");
    // The order numbers follow the select list: by subject the count stands last, so the order is
    // 1, 2; by creation date it stands first, so the order is 2, 3.
    const struct
    {
        const char *name;
        std::function<void()> prepare;
        // Bound when the array is built, before anything is prepared, so the text may be read only
        // after prepare() has run.
        ServerQuery &query;
        QStringList text;
    } cases[] = {
        {"by subject", [this] { m_module.PrepareUserBySubject(); }, m_module.MainQuery(),
         QStringList{QStringLiteral("SELECT"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.SUBJECT,"),
                     QStringLiteral("COUNT(*) CNT")}
             + from
             + QStringList{QStringLiteral("WHERE"), hidden, QStringLiteral("AND AC.ACTIVITYNO = 801"),
                           QStringLiteral("AND AC.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("GROUP BY"),
                           QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.SUBJECT"), QStringLiteral("ORDER BY"),
                           QStringLiteral("1,"), QStringLiteral("2")}},
        {"by creation date", [this] { m_module.PrepareUserByCreateDate(); }, m_module.MainQuery(),
         QStringList{QStringLiteral("SELECT"), QStringLiteral("COUNT(*) CNT,"), QStringLiteral("AC.USERNAME,"),
                     QStringLiteral("AC.CREATEDATE")}
             + from
             + QStringList{QStringLiteral("WHERE"), hidden, QStringLiteral("AND AC.ACTIVITYNO = 801"),
                           QStringLiteral("AND AC.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("GROUP BY"),
                           QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.CREATEDATE"), QStringLiteral("ORDER BY"),
                           QStringLiteral("2,"), QStringLiteral("3")}},
        {"the list", [this] { m_module.PrepareActivityList(); }, m_module.MainQuery(),
         QStringList{QStringLiteral("SELECT"), QStringLiteral("P.NAME,"), QStringLiteral("AC.ACTIVITYNO,"),
                     QStringLiteral("AC.ACTTYPE_LINKNO,"), QStringLiteral("AC.USERNAME,"), QStringLiteral("AC.SUBJECT,"),
                     QStringLiteral("AC.PRIVATE,"), QStringLiteral("AC.PRIORITY,"), QStringLiteral("AC.REMARKS,"),
                     QStringLiteral("AC.ISTODO,"), QStringLiteral("D.ACTDATETIME,"), QStringLiteral("D.ALARMMINOFFSET,"),
                     QStringLiteral("D.COMPLETIONDATE")}
             + from
             + QStringList{QStringLiteral("WHERE"), hidden, QStringLiteral("AND AC.ACTIVITYNO = 801"),
                           QStringLiteral("AND AC.AGENCY_LINKNO = :AGENCY_LINKNO"), QStringLiteral("ORDER BY 1,2")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(c.query.sql().split(u'\n'), c.text);
        // Asks the database for the result fields as well, since matching text alone does not show
        // that the statement works.
        EXPECT_NO_THROW(c.query.resultFieldDefs(*m_session));
    }
}
