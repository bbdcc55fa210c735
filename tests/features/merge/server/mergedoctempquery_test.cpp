/*
 * Runs the merge queries of the server module against the fixture's database and checks both the
 * rows and the SQL text. The usual path sets the options, hands over the manager's query, prepares
 * the merge query from it, opens it and reads the result; mergeCurrentView does the steps after
 * the options. One test instead prepares a single profile directly, and another passes a new
 * manager query for a requery. Options stay set on the module, so a loop sets those that vary
 * before each merge.
 */
#include "features/merge/server/tdmmergedoctempserver.h"
#include "platform/exception.h"

#include "mergequeryfixture.h"

#include <QDate>

class MergeDocTempQueryTest : public MergeQueryFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the module is given the session that belongs to it.
        MergeQueryFixture::SetUp();
        m_module = std::make_unique<TdmMergeDocTempServer>();
        m_module->SetDatabaseDM(m_session.get());
    }

    void TearDown() override
    {
        // The reverse order of SetUp: the module lets go of the session and is destroyed before
        // the base takes its own parts down.
        m_module->SetDatabaseDM(nullptr);
        m_module.reset();
        MergeQueryFixture::TearDown();
    }

    /// Merges the current view of the manager query `sql` (its lines) and answers the rows' columns.
    QStringList mergeCurrentView(const QStringList &sql, const QStringList &columns)
    {
        // The same lines are run as one text for the shown result and handed over separately
        // below, so the two must describe the same query.
        DataSet &shown = managerResult(sql.join(u'\n'));
        m_module->SetCurrentQuery(&shown, sql);
        m_module->SetIsCurrentView(true);
        // False merges the query set above; the requery test passes true together with a new
        // query.
        m_module->PrepareDocTempQuery(false);
        m_module->OpenMergeQuery();
        return rowsOf(m_module->MergeQuery().result(), columns);
    }

    std::unique_ptr<TdmMergeDocTempServer> m_module;
};

TEST_F(MergeDocTempQueryTest, OneProfileWithoutItsTravelersIsOneRowOfProfileFields)
{
    m_module->SetWithTrvlr(true);
    m_module->SetWithEmail(true);
    struct Case
    {
        // A traveler number, or -1 for all the travelers of the profile and -2 for none of them.
        // With -2 one row still comes back, with empty traveler columns.
        qint64 passNo;
        QStringList rows; // first name of the traveler : e-mail of the traveler
    };
    for (const Case &c : {Case{-2, {":"}}, Case{-1, {"Tom:tom@x", "Uma:", "Vic:"}}, Case{12, {"Uma:"}}}) {
        SCOPED_TRACE(c.passNo);
        // This call needs no OpenMergeQuery after it; the result is read at once.
        m_module->PrepareDocTempQuerySingle(1, c.passNo);
        DataSet &rows = m_module->MergeQuery().result();
        // Sorted here because this query has no ORDER BY, as checked below, and the database may
        // return the rows in any order.
        EXPECT_EQ(sorted(rowsOf(rows, {QStringLiteral("FAMEMPFIRSTNAME"), QStringLiteral("EMAIL2")})), c.rows);
        EXPECT_EQ(rowsOf(rows, {QStringLiteral("NAME"), QStringLiteral("WEBPASSWORD")}).value(0), QStringLiteral("Adams:"));
        EXPECT_FALSE(m_module->MergeQuery().sql().contains(QStringLiteral("ORDER BY")));
    }
    // Without travelers the traveler's e-mail columns are there, empty.
    m_module->SetWithTrvlr(false);
    // Asks for all travelers with -1, but the switch above takes precedence: one row, with the
    // last three columns empty.
    m_module->PrepareDocTempQuerySingle(2, -1);
    EXPECT_EQ(rowsOf(m_module->MergeQuery().result(),
                     {QStringLiteral("EMAIL1"), QStringLiteral("COMMNO2"), QStringLiteral("EMAIL2"), QStringLiteral("EMAILPASSLINKNO")}),
              QStringList{QStringLiteral("brown@x:::")});
}

TEST_F(MergeDocTempQueryTest, TheSortCodesOrderByTheColumnsPosition)
{
    const QStringList manager{"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.PROFILENO IN (1, 2, 3)"};
    struct Case
    {
        int sortBy;
        bool travelers;
        const char *orderedBy; // the column the ORDER BY position names; empty for no ORDER BY
        QStringList names;
    };
    // Code 0 sorts by the upper-case name, which puts "clark" after "Brown". Code 15 sorts by the
    // traveler's first name and so has no effect without travelers; with them, a row without a
    // first name comes first. Where no names are listed, the rows aren't compared.
    const Case cases[] = {
        {0, false, "P.NAMEUPPER,", {"Adams", "Brown", "clark"}},
        {15, false, "", {}},
        {15, true, "LABPASS.FIRSTNAME FAMEMPFIRSTNAME,", {"", "Pat", "Tom", "Uma", "Vic"}},
        {4, false, "DTPRIMADDRPREFIX.STATE PRIMARY_STATE,", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sortBy);
        m_module->SetSortBy(c.sortBy);
        m_module->SetWithTrvlr(c.travelers);
        const QStringList names = mergeCurrentView(manager, {c.travelers ? QStringLiteral("FAMEMPFIRSTNAME") : QStringLiteral("NAME")});
        const QStringList sql = lines(m_module->MergeQuery().sql());
        if (*c.orderedBy == 0) {
            EXPECT_FALSE(sql.last().startsWith(QStringLiteral("ORDER BY"))) << sql.last().toStdString();
            continue;
        }
        ASSERT_TRUE(sql.last().startsWith(QStringLiteral("ORDER BY "))) << sql.last().toStdString();
        // Skips the nine characters of "ORDER BY ". Anything but a single number turns into 0,
        // which the next check rejects.
        const int position = sql.last().mid(9).toInt();
        ASSERT_GT(position, 0);
        // The head has one column a line after SELECT DISTINCT.
        EXPECT_EQ(sql.at(position), QLatin1String(c.orderedBy));
        if (!c.names.isEmpty()) {
            EXPECT_EQ(names, c.names);
        }
    }
}

TEST_F(MergeDocTempQueryTest, MarketingPermissionOfTheChosenAddressesOrOfASecondAddressInUse)
{
    const QStringList manager{"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.PROFILENO IN (1, 2, 3)"};
    // Stays on for every case, so the last one shows that the permission filter needs at least one
    // chosen address to act on.
    m_module->SetIncMarkPermitOnly(true);
    struct Case
    {
        const char *name;
        QDate date;
        bool primary, billTo, shipTo;
        QStringList profiles; // profile : its second address in use
    };
    // Adams's bill-to address does not permit marketing, its December address does; Brown's ship-to does not.
    const Case cases[] = {
        {"primary and bill-to in December", QDate(2026, 12, 3), true, true, false, {"1:Winter Lodge", "2:"}},
        {"primary and bill-to in June", QDate(2026, 6, 3), true, true, false, {"2:"}},
        {"ship-to in December", QDate(2026, 12, 3), false, false, true, {"1:Winter Lodge"}},
        {"no address chosen: no filter", QDate(2026, 6, 3), false, false, false, {"1:", "2:", "3:"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The month of this date decides whether a second address is in use. In December the first
        // profile passes through its Winter Lodge; in June its own bill-to address counts and the
        // profile drops out.
        m_module->SetMergeDate(c.date);
        m_module->SetWithPrimAddr(c.primary);
        m_module->SetWithBillAddr(c.billTo);
        m_module->SetWithShipAddr(c.shipTo);
        EXPECT_EQ(sorted(mergeCurrentView(manager, {QStringLiteral("PROFILENO"), QStringLiteral("SECOND_ADDRLINE1")})), c.profiles);
        // The month condition belongs in the SQL exactly when the merge date falls in December,
        // whichever addresses are chosen.
        EXPECT_EQ(m_module->MergeQuery().sql().contains(QStringLiteral("DTAISAPREFIX.DEC12 = :MONTHMARK")), c.date.month() == 12);
    }
}

TEST_F(MergeDocTempQueryTest, AManagerQueryOfTwoPartsGivesTwoPartsAndItsTextsStayWhole)
{
    struct Case
    {
        const char *name;
        QStringList manager;
        QStringList profiles;
    };
    // Profile 9 is asked for twice and never expected, because it lies outside the agency. AND
    // binds tighter than OR, so without brackets the agency condition would apply to "P.PROFILENO
    // = 2" alone and let 9 in.
    const Case cases[] = {
        {"two union parts",
         {"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.PROFILENO = 1", "UNION", "SELECT", "P.PROFILENO", "FROM",
          "PROFILE P", "WHERE", "P.PROFILENO = 2"},
         {"1", "2"}},
        {"texts holding UNION, PASSENGER, ORDER BY and a quote",
         {"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.NAME <> 'X UNION Y'", "AND P.NAME <> 'PASSENGER Q'",
          "AND P.NAME <> 'O''Neil ORDER BY 1'", "AND P.PROFILENO IN (1, 2, 3, 9)"},
         {"1", "2", "3"}},
        {"a condition of several alternatives stays in brackets", // the agency holds for both
         {"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.PROFILENO = 9 OR P.PROFILENO = 2"},
         {"2"}},
    };
    // Without travelers a profile gives one row, so the profile numbers can be compared directly.
    m_module->SetWithTrvlr(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(mergeCurrentView(c.manager, {QStringLiteral("PROFILENO")})), c.profiles);
        const QStringList sql = lines(m_module->MergeQuery().sql());
        // Counts lines that are exactly UNION, so the word inside a quoted text doesn't count: 1
        // for the first case, 0 for the others.
        EXPECT_EQ(sql.count(QStringLiteral("UNION")), c.manager.count(QStringLiteral("UNION")));
        for (const QString &line : c.manager) {
            // A line with a quoted text must reappear unchanged; splitting or rewriting it at a
            // keyword inside the quotes would change the condition.
            if (line.contains(u'\'')) {
                EXPECT_TRUE(sql.contains(line)) << line.toStdString();
            }
        }
    }
}

TEST_F(MergeDocTempQueryTest, ARequeryMergesTheManagersNewQueryAndAnotherAgencysProfilesNeverAppear)
{
    DataSet shown;
    // The current query is empty on purpose, so the rows below can come only from the lines passed
    // with the requery.
    m_module->SetCurrentQuery(&shown, QStringList());
    m_module->SetWithTrvlr(true);
    // Joins the traveler table itself under the alias T and filters on it. Zoe is asked for but is
    // missing from the expected rows.
    const QStringList requery{"SELECT", "P.PROFILENO", "FROM", "PROFILE P",
                              "LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO=P.PROFILENO",
                              "LEFT JOIN PASSENGER T ON T.PASSENGERNO=PP.PASSENGER_LINKNO", "WHERE",
                              "T.FIRSTNAME IN ('Tom', 'Zoe', 'Pat')"};
    m_module->PrepareDocTempQuery(true, requery);
    m_module->OpenMergeQuery();
    // The manager's own traveler table and its alias are used: only the travelers it chose.
    EXPECT_EQ(sorted(rowsOf(m_module->MergeQuery().result(), {QStringLiteral("PROFILENO"), QStringLiteral("FAMEMPFIRSTNAME")})),
              (QStringList{"1:Tom", "3:Pat"}));
    // LABPASS is the alias under which the module reads travelers in the sort test. A second join
    // under it would bring back travelers that the manager's condition on T had left out.
    EXPECT_FALSE(m_module->MergeQuery().sql().contains(QStringLiteral("LABPASS.")));
}
