/*
 * Runs the server side of the e-mail merge on the fixture's seeded rows and compares the addresses
 * it picks with fixed lists. A test sets options on m_module, calls one of its prepare methods,
 * which builds the SQL, then opens the query and reads the rows as texts such as "1:tom@x". The
 * order counts: options come before the prepare call, and where a PROFILENO parameter is set, that
 * happens between preparing and opening. One test goes through the client module instead, and the
 * last one queries a database function directly.
 */
#include "features/merge/client/tdmmergeemailclient.h"
#include "features/merge/server/tdmmergeemailserver.h"
#include "platform/exception.h"

#include <QDate>

#include "mergequeryfixture.h"

class MergeEmailQueryTest : public MergeQueryFixture
{
protected:
    // The base set-up has to run first because it creates the session whose raw pointer the module
    // is given here.
    void SetUp() override
    {
        MergeQueryFixture::SetUp();
        m_module = std::make_unique<TdmMergeEmailServer>();
        m_module->SetDatabaseDM(m_session.get());
    }

    // Undoes SetUp in reverse: the module lets go of the session and is destroyed while the
    // session still exists, and only then does the base clean up.
    void TearDown() override
    {
        m_module->SetDatabaseDM(nullptr);
        m_module.reset();
        MergeQueryFixture::TearDown();
    }

    // Needs a query that a prepare method has already built. The SQL orders by its first column
    // only, so several addresses of one profile come in no fixed order; sorting the texts makes
    // the comparison stable. A row without an address ends at the colon, as in "4:".
    QStringList recipients()
    {
        m_module->OpenMergeQuery();
        return sorted(rowsOf(m_module->MergeQuery().result(), {QStringLiteral("PROFILENO"), QStringLiteral("EMAILVALUE")}));
    }

    std::unique_ptr<TdmMergeEmailServer> m_module;
};

TEST_F(MergeEmailQueryTest, EachEmailOptionChoosesItsAddresses)
{
    // Another agency's profile 9 is in the manager's list; it never appears.
    const QStringList manager{"SELECT", "P.PROFILENO", "FROM", "PROFILE P", "WHERE", "P.PROFILENO IN (1, 2, 3, 4, 9)"};
    DataSet &shown = managerResult(manager.join(u'\n'));
    struct Case
    {
        const char *name;
        TEmailOption option;
        bool primaryOnly;
        QStringList rows;
    };
    // Adams's own address is invalid, so the first option falls back to Tom, the primary traveler,
    // while Clark's own valid one is taken. With primaryOnly set, clark@x drops out because it is
    // not primary, and Pat's address takes its place. Dunn, profile 4, has no address at all and
    // so appears in no list.
    const Case cases[] = {
        {"own address, else the primary traveler's", TEmailOption::eoProfileThenPrimaryPass, false,
         {"1:tom@x", "2:brown@x", "3:clark@x"}},
        {"a profile whose address is not primary has none", TEmailOption::eoProfileThenPrimaryPass, true,
         {"1:tom@x", "2:brown@x", "3:pat@x"}},
        {"travelers only: Brown has none", TEmailOption::eoTravelerOnly, false, {"1:tom@x", "1:uma@x", "3:pat@x"}},
        {"travelers, else the profile's", TEmailOption::eoTravelerThenProfile, false,
         {"1:tom@x", "1:uma@x", "2:brown@x", "3:pat@x"}},
        {"all", TEmailOption::eoAll, false, {"1:tom@x", "1:uma@x", "2:brown@x", "3:clark@x", "3:pat@x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The module is reused from case to case, so each round sets the query and both options
        // again before preparing.
        m_module->SetCurrentQuery(&shown, manager);
        m_module->SetEmailOption(c.option);
        m_module->SetPrimaryEmailOnly(c.primaryOnly);
        m_module->PrepareForCurrentResults();
        EXPECT_EQ(recipients(), c.rows);
        const QStringList sql = lines(m_module->MergeQuery().sql());
        // Counts lines that are exactly UNION: travelers alone need one select, the other options
        // here combine two.
        EXPECT_EQ(sql.count(QStringLiteral("UNION")), c.option == TEmailOption::eoTravelerOnly ? 0 : 1);
        EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY 1"));
    }
}

TEST_F(MergeEmailQueryTest, TheManagersTravelerConditionsAndTextsReachTheFallback)
{
    // Only Uma is chosen: Adams has a traveler with an address, so its own (invalid anyway) is not taken;
    // the text holding UNION and a quote neither splits the query nor loses its meaning.
    const QStringList manager{"SELECT", "P.PROFILENO", "FROM", "PROFILE P",
                              "LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO=P.PROFILENO",
                              "LEFT JOIN PASSENGER T ON T.PASSENGERNO=PP.PASSENGER_LINKNO", "WHERE",
                              "T.FIRSTNAME IN ('Uma', 'Pat')", "AND P.NAME <> 'X UNION Y''s PASSENGER Q'"};
    DataSet &shown = managerResult(manager.join(u'\n'));
    m_module->SetCurrentQuery(&shown, manager);
    m_module->SetEmailOption(TEmailOption::eoTravelerThenProfile);
    m_module->PrepareForCurrentResults();
    // Tom is missing although he is the primary traveler, because the manager's condition on
    // T.FIRSTNAME leaves him out. Brown has no travelers, so T is null for it and the same
    // condition drops that profile.
    EXPECT_EQ(recipients(), (QStringList{"1:uma@x", "3:pat@x"}));
    const QString sql = m_module->MergeQuery().sql();
    // The fallback repeats the manager's condition with T and PP renamed to SUB_T and SUB_PP,
    // which keeps them apart from the outer tables, and ties it to the outer row through
    // P.PROFILENO.
    EXPECT_TRUE(sql.contains(QStringLiteral("(SUB_T.FIRSTNAME IN ('Uma', 'Pat')) AND SUB_PP.PROFILE_LINKNO=P.PROFILENO")));
    EXPECT_FALSE(sql.contains(QStringLiteral("LABPASS."))) << "the manager's own traveler table is used";
}

TEST_F(MergeEmailQueryTest, OneProfileAtATimeAndItsRecordEvenWithoutAnAddress)
{
    auto client = CreateClientDM<TdmMergeEmailClient>(m_connection.get());
    client->SetEmailOption(TEmailOption::eoProfileThenPrimaryPass);
    client->SetMainQueryProfileNo(2);
    EXPECT_EQ(client->RunMergeQuery(), 1);
    EXPECT_EQ(rowsOf(client->RecipientRows(), {QStringLiteral("EMAILVALUE"), QStringLiteral("Phone")}),
              QStringList{QStringLiteral("brown@x:555-2")});
    client->SetProfIndex(3);
    client->SetProfIndex(1);
    // Going to index 3 and back to 1 leaves the count at 3, so it does not simply follow the
    // current index.
    EXPECT_EQ(client->LastCount(), 3);

    // Neither Dunn nor its traveler has an address: without the force flag there is no row, with
    // it one row whose address is empty.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        m_module->SetProfileNo(4);
        m_module->SetForceEmptyRecord(force);
        m_module->PrepareForSelectedResults();
        // The statement prepared for one profile has a PROFILENO parameter, which needs its value
        // before recipients() opens the query.
        m_module->MergeQuery().paramByName(QStringLiteral("PROFILENO")).setAsLargeInt(4);
        EXPECT_EQ(recipients(), force ? QStringList{QStringLiteral("4:")} : QStringList());
    }
}

TEST_F(MergeEmailQueryTest, ChosenAddressesAreLimitedInNumberAndInStatementLength)
{
    const QString limit = QStringLiteral("Unable to Merge To E-mail from Profile.\n\n");
    struct Case
    {
        const char *name;
        int count;
        qint64 first;
        const char *refusal;
    };
    // A null refusal means that preparing must succeed. The first case uses 4 to 1502, which take
    // 6,396 characters with their commas. The last has the same count but 19-digit numbers, 29,979
    // characters for one copy of the list, so it is the length and not the count that trips the
    // limit.
    const Case cases[] = {
        {"1,499 numbers", 1499, 4, nullptr},
        {"1,500 numbers", 1500, 4,
         "Please limit the number of e-mail addresses selected or contact support for an alternative method."},
        {"a statement over 50,000 characters", 1499, 1000000000000000000LL,
         "Please limit the number of passengers selected or contact support for an alternative method."},
    };
    m_module->SetEmailOption(TEmailOption::eoAll);
    m_module->SetProfileNo(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<qint64> commNos;
        for (qint64 n = 0; n < c.count; ++n)
            commNos << c.first + n;
        try {
            m_module->PrepareForSelectedCommNos(commNos);
            ASSERT_EQ(c.refusal, nullptr) << "prepared";
            // The numbers 4 to 1502 also cover the addresses of Clark and Pat (5 and 6), but the
            // module is set to profile 2, so only Brown's number 4 remains.
            EXPECT_EQ(recipients(), QStringList{QStringLiteral("2:brown@x")});
        } catch (const std::exception &error) {
            ASSERT_NE(c.refusal, nullptr) << messageOf(error).toStdString();
            EXPECT_EQ(messageOf(error), limit + QLatin1String(c.refusal));
        }
    }
}

TEST_F(MergeEmailQueryTest, TheSecondAddressIsTakenInTheMonthsItsInstanceMarks)
{
    m_module->SetEmailOption(TEmailOption::eoTravelerOnly);
    m_module->SetProfileNo(1);
    struct Case
    {
        QDate date;
        QStringList rows;
    };
    // Profile 1's second address is marked in DEC12 alone. The last day of November therefore
    // yields an empty SAddress1, while the travelers' e-mail rows stay the same.
    for (const Case &c : {Case{QDate(2026, 12, 24), {"tom@x:Winter Lodge", "uma@x:Winter Lodge"}},
                          Case{QDate(2026, 11, 30), {"tom@x:", "uma@x:"}}}) {
        SCOPED_TRACE(c.date.toString().toStdString());
        m_module->SetMergeDate(c.date);
        m_module->PrepareForSelectedResults();
        m_module->MergeQuery().paramByName(QStringLiteral("PROFILENO")).setAsLargeInt(1);
        m_module->OpenMergeQuery();
        EXPECT_EQ(sorted(rowsOf(m_module->MergeQuery().result(), {QStringLiteral("EMAILVALUE"), QStringLiteral("SAddress1")})),
                  c.rows);
    }
}

TEST_F(MergeEmailQueryTest, TheNonBlankFunctionOfTheDatabase)
{
    struct Case
    {
        const char *expression;
        const char *expected;
    };
    // Spaces count as blank just as null does. The outer coalesce turns a null result into an
    // empty text, so the last case accepts either.
    for (const Case &c : {Case{"F_GETNONBLANK('a', 'b')", "a"}, Case{"F_GETNONBLANK('  ', 'b')", "b"},
                          Case{"F_GETNONBLANK(NULL, 'b')", "b"}, Case{"F_GETNONBLANK('', NULL)", ""}}) {
        EXPECT_EQ(value(QStringLiteral("select coalesce(%1, '') from RDB$DATABASE").arg(QLatin1String(c.expression))).toString(),
                  QLatin1String(c.expected))
            << c.expression;
    }
}
