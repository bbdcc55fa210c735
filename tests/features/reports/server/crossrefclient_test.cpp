/*
 * Writes report rows through the client data module into PROFILECROSSREF, and checks how the
 * one-line profile list follows a grid's sort column. writeRows() fills the client's dataset and
 * sends it with ApplyUpdates, and rowsOf() counts the outcome by plain SQL. In the sort tests a
 * column list with one sort item goes to the report module, which turns it into the end of its
 * statement. A separate test checks SQL functions of the database by value.
 */
#include "client/tdmappserverclient.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "data/dataset/dataset.h"
#include "features/query/client/tkspcollist.h"
#include "features/reports/client/tdmprofilecrossrefclient.h"
#include "features/reports/server/tdmprofilecrossrefserver.h"
#include "features/reports/server/tdmprofilereportserver.h"
#include "platform/exception.h"

#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

class CrossRefClientTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // The lists' columns are the groups the profiles feature registers at start-up.
        RegisterProfilesClient();
        // Names and interface ids run in opposite directions, from Adams with Z to Clark with X,
        // so sorting by INTERFACEID cannot be mistaken for sorting by name or key.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                 "values (1, 'I', 'Adams', 'Z', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                 "values (2, 'I', 'Brown', 'Y', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                 "values (3, 'I', 'Clark', 'X', 1)",
             })
            run(QLatin1String(sql));
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(1);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
    }

    void TearDown() override
    {
        // The manager goes while the session it was given still exists. The delete then keeps
        // leftover rows out of the next test's counts.
        m_manager.reset();
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    // Returns the client still open, because DeleteCrossRefList or the client's destruction
    // removes its rows again. The caller has to hold the pointer for as long as the rows are
    // needed.
    std::unique_ptr<TdmProfileCrossRefClient> writeRows(const QString &reportID, int count)
    {
        auto client = CreateClientDM<TdmProfileCrossRefClient>(m_manager.get());
        client->RunQuery();
        DataSet &rows = client->GetMainQueryDataset();
        // The keys need no matching profile: this suite inserts three, yet one test writes 3000
        // rows.
        for (int key = 1; key <= count; ++key) {
            rows.append();
            rows.fieldByName(QStringLiteral("LOGINNAME")).setAsString(reportID);
            rows.fieldByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(key);
            rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(QStringLiteral("I"));
            rows.fieldByName(QStringLiteral("PASSENGER_LINKNO")).setAsLargeInt(-1);
            rows.post();
        }
        client->ApplyUpdates(QStringLiteral("Report"));
        return client;
    }

    // LOGINNAME holds the report id here, not a user's login, and so tells one report's rows from
    // another's.
    static int rowsOf(const QString &reportID)
    {
        return value(QStringLiteral("select count(*) from PROFILECROSSREF where LOGINNAME = '%1'").arg(reportID)).toInt();
    }

    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
};

TEST_F(CrossRefClientTest, AReportsRowsGoWithOneDeleteAndTwoReportsKeepTheirOwn)
{
    auto probe = CreateClientDM<TdmProfileCrossRefClient>(m_manager.get());
    // Both ids come from one module while two others write the rows, so it is the id that keeps
    // the reports apart.
    const QString first = probe->GetNewReportID();
    const QString second = probe->GetNewReportID();
    ASSERT_NE(first, second);
    // A module whose rows were never opened deletes nothing.
    EXPECT_NO_THROW(probe->DeleteCrossRefList());

    auto big = writeRows(first, 3000);
    auto small = writeRows(second, 2);
    EXPECT_EQ(rowsOf(first), 3000);
    big->DeleteCrossRefList();
    EXPECT_EQ(rowsOf(first), 0);
    EXPECT_EQ(rowsOf(second), 2);
    auto *server = dynamic_cast<TdmProfileCrossRefServer *>(big->LocalAppServer());
    ASSERT_NE(server, nullptr);
    // All 3000 rows must go with one statement, not one for each row. The counter sits on the
    // server module, hence the cast.
    EXPECT_EQ(server->DeleteStatementsRun(), 1);

    // There is no explicit delete: destroying the client has to remove its rows.
    small.reset();
    EXPECT_EQ(rowsOf(second), 0);
}

TEST_F(CrossRefClientTest, AModifiedRowIsRefused)
{
    auto client = writeRows(QStringLiteral("REPQ5"), 1);
    DataSet &rows = client->GetMainQueryDataset();
    rows.first();
    // The row has already been applied, so this edit reaches ApplyUpdates as a modification and
    // not as an insert.
    rows.edit();
    rows.fieldByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(9);
    rows.post();
    try {
        client->ApplyUpdates(QStringLiteral("Report"));
        // FAIL returns from the test body, so the catch below deals with what ApplyUpdates threw.
        FAIL() << "the modify was applied";
    } catch (const std::exception &error) {
        EXPECT_TRUE(messageOf(error).contains(QStringLiteral("Update not allowed for PROFILECROSSREF")))
            << messageOf(error).toStdString();
    }
}

namespace {

/// The profile columns of a manager grid.
class ProfileGridColumns : public TKSPColList
{
public:
    void InitCols() override
    {
        TKSPColList::InitCols();
        AddGroup(ProfileColumnGroups::ProfileWithoutVendor, cisVisibleToUserAndSelected);
    }
};

} // namespace

TEST_F(CrossRefClientTest, TheGridsSortOrderComesFirstByPositionAndDescending)
{
    ProfileGridColumns columns;
    columns.InitCols();
    // The one-line list has 14 items of its own, so an added sort column becomes number 15.
    // Ascending INTERFACEID starts at X, which is Clark; by name, Clark comes first only in
    // descending order.
    struct Case
    {
        const char *field;
        bool ascending;
        const char *position; // the order line
        const char *firstName;
    };
    // NAME is the select list's third item; INTERFACEID is not in the one-line list and is added at its end.
    for (const Case &c : {Case{"NAME", false, "3 DESC", "Clark"}, Case{"INTERFACEID", true, "15", "Clark"},
                          Case{"NAME", true, "3", "Adams"}}) {
        SCOPED_TRACE(c.field);
        TColItem *item = columns.ColByTableFieldName(QStringLiteral("PROFILE"), QLatin1String(c.field));
        ASSERT_NE(item, nullptr);
        item->CaseSensitive = false;
        // The column list is shared by all passes, so each one replaces the sort item at index 0
        // and sets its direction again.
        columns.SetSortByColItem(0, item);
        columns.SetSortColItemAsc(0, c.ascending);
        TdmProfileReportServer module;
        module.SetDatabaseDM(m_session.get());
        DataSet shown;
        module.SetCurrentQuery(&shown, QStringList{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"),
                                                   QStringLiteral("FROM"), QStringLiteral("PROFILE P")});
        module.SetCurrentColList(&columns);
        module.KeyNoList() = {QStringLiteral("1,2,3")};
        module.Prepare1LineListQuery();
        const QStringList lines = module.MainQuery().sql().split(u'\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("ORDER BY"));
        EXPECT_EQ(lines.last(), QLatin1String(c.position));
        module.MainQuery().open(*m_session);
        DataSet &rows = module.MainQuery().result();
        rows.first();
        EXPECT_EQ(rows.fieldByName(QStringLiteral("NAME")).asString(), QLatin1String(c.firstName));
        module.MainQuery().close();
        module.SetDatabaseDM(nullptr);
    }
}

TEST_F(CrossRefClientTest, TheReportFunctionsOfTheDatabase)
{
    struct Case
    {
        const char *expression;
        const char *expected;
    };
    // Null and the empty string both have length 0. F_STRIPDATE keeps the time and moves it to
    // 1899-12-31, so midnight becomes exactly that day, as the IIF case confirms. F_LTRIM removes
    // the leading blanks but keeps the trailing one.
    const Case cases[] = {
        {"STRLEN('abc')", "3"},
        {"STRLEN(CAST(NULL AS VARCHAR(5)))", "0"},
        {"STRLEN('')", "0"},
        {"F_STRIPTIME(CAST('2026-03-04 10:20:30' AS TIMESTAMP))", "2026-03-04 00:00:00"},
        {"F_STRIPDATE(CAST('2026-03-04 10:20:30' AS TIMESTAMP))", "1899-12-31 10:20:30"},
        {"F_STRIPDATE(CAST('2026-03-04' AS TIMESTAMP))", "1899-12-31 00:00:00"},
        {"IIF(F_STRIPDATE(CAST('2026-03-04' AS TIMESTAMP)) = CAST('12/31/1899' AS TIMESTAMP), 'Y', 'N')", "Y"},
        {"F_YEAR(CAST('2026-03-04' AS TIMESTAMP))", "2026"},
        {"F_MONTH(CAST('2026-03-04' AS TIMESTAMP))", "3"},
        {"F_LTRIM('  a b ')", "a b "},
    };
    for (const Case &c : cases) {
        const QVariant result = value(QStringLiteral("select %1 from RDB$DATABASE").arg(QLatin1String(c.expression)));
        // Date-times are formatted explicitly because QVariant would return ISO text with a T
        // between date and time.
        const QString text = result.typeId() == QMetaType::QDateTime
            ? result.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            : result.toString();
        EXPECT_EQ(text, QLatin1String(c.expected)) << c.expression;
    }
}

TEST_F(CrossRefClientTest, EveryKeyPartEndsItsSelectListWithTheSortColumn)
{
    ProfileGridColumns columns;
    columns.InitCols();
    TColItem *item = columns.ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("INTERFACEID"));
    ASSERT_NE(item, nullptr);
    item->CaseSensitive = true;
    columns.SetSortByColItem(0, item);
    columns.SetSortColItemAsc(0, true);
    TdmProfileReportServer module;
    module.SetDatabaseDM(m_session.get());
    DataSet shown;
    module.SetCurrentQuery(&shown, QStringList{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"),
                                               QStringLiteral("FROM"), QStringLiteral("PROFILE P")});
    module.SetCurrentColList(&columns);
    QStringList keys;
    for (int key = 1; key <= 1500; ++key)
        keys.append(QString::number(key));
    module.KeyNoList() = keys;
    module.Prepare1LineListQuery();
    const QStringList lines = module.MainQuery().sql().split(u'\n');
    // The 1500 keys give two parts, and both need the extra item in the same place for position 15
    // to mean the same column. The compared line has no trailing comma, which shows that it ends
    // its select list.
    EXPECT_EQ(lines.count(QStringLiteral("UPPER(P.INTERFACEID)")), 2);
    EXPECT_EQ(lines.last(), QStringLiteral("15"));
    module.MainQuery().open(*m_session);
    DataSet &rows = module.MainQuery().result();
    QStringList names;
    for (rows.first(); !rows.eof(); rows.next())
        names.append(rows.fieldByName(QStringLiteral("NAME")).asString());
    module.MainQuery().close();
    // The suite has profiles for keys 1 to 3 only, all in the first part. Their ids sort as X, Y,
    // Z, which reverses the names.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Clark"), QStringLiteral("Brown"), QStringLiteral("Adams")}));
    module.SetDatabaseDM(nullptr);
}
