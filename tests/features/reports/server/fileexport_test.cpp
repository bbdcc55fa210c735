/*
 * Checks the profile exports by comparing both the SQL they prepare and the rows that SQL returns
 * from a seeded Firebird database. A test builds a grid of keys and has the export cover it, which
 * writes the keys to PROFILECROSSREF under a report ID; a Prepare call then turns chosen columns
 * into the statement that the helpers split into lines or run. Covering must come before running,
 * because each export statement picks its profiles through those stored keys. The seeded rows are
 * shared by the whole suite, while session, manager and export are made anew for each test.
 */
#include "client/tdmappserverclient.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reports/client/exportcollists.h"
#include "features/reports/client/tdmfileexportclient.h"
#include "features/reports/client/tdmselectprofilemarketingclient.h"
#include "platform/exception.h"
#include "server/serverquery.h"

#include "common/failureof.h"
#include "server/sessiontestfixture.h"

#include <gtest/gtest.h>

#include <utility>

// The profile file export's statements, prepared from the export's own column lists and run on the database:
// agency 1's profiles 1 (Adams: two travelers, a primary and a seasonal address, a phone, more fields, a card,
// marketing codes) and 2 (Brown: a traveler whose phone stands in for the profile's, the traveler's card), and
// agency 2's profile 9, which every export covers as well and none may show.
class FileExportTest : public SessionTestFixture
{
protected:
    // Runs once for the suite, so a test that changed these rows would change what the tests after
    // it see. The expected rows further down are read straight off this data.
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // The lists' columns are the groups the profiles feature registers at start-up.
        RegisterProfilesClient();
        // Rows stand before the rows that name them: agent 4 before Adams, whose
        // PRIMARYAGENT_LINKNO is 4, and profiles and travelers before their links, phones and
        // cards. Card type 0 is written with "update or insert", so the statement works whether or
        // not the database already has that type. Profile 4 belongs to agency 1 as well, but no
        // test puts it in a grid; it shows up only as Adams's agent.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, PRIMARYAGENT_LINKNO, "
                 "AGENCY_LINKNO) values (4, 'A', 'Agent Smith', 'AGENT SMITH', null, 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, PRIMARYAGENT_LINKNO, "
                 "AGENCY_LINKNO) values (1, 'I', 'Adams', 'ADAMS', 4, 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                 "values (2, 'I', 'Brown', 'BROWN', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NAMEUPPER, AGENCY_LINKNO) "
                 "values (9, 'I', 'Other', 'OTHER', 2)",
                 "insert into PASSENGER (PASSENGERNO, NAME, NAMEUPPER, AGENCY_LINKNO) values (11, 'Ann Adams', 'ANN ADAMS', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, NAMEUPPER, AGENCY_LINKNO) values (12, 'Bob Adams', 'BOB ADAMS', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, NAMEUPPER, AGENCY_LINKNO) values (21, 'Cy Brown', 'CY BROWN', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, NAMEUPPER, AGENCY_LINKNO) values (91, 'Otto', 'OTTO', 2)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (1, 11, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (1, 12, 'N', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (2, 21, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (9, 91, 'Y', 2)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) "
                 "values (31, '1 Main St', 'Leeds', 'Y', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, PERMITMARKET, AGENCY_LINKNO) "
                 "values (32, 'Beach Rd', 'Nice', 'N', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (1, 31, 1, 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, JUL7, AGENCY_LINKNO) "
                 "values (1, 32, 4, 'X', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (51, 1, 2, 'Y', '555-1', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, "
                 "DESCRIPTION, AGENCY_LINKNO) values (52, 21, 2, 'Y', '555-2', 'Mobile', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (59, 9, 2, 'Y', '555-9', 2)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, "
                 "AGENCY_LINKNO) values (61, 2, 1, 'Two', 1)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, "
                 "AGENCY_LINKNO) values (62, 10, 1, 'Ten', 1)",
                 "update or insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card') matching (CARDTYPENO)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, SECURITYCODE, AGENCY_LINKNO) "
                 "values (71, 1, 'XXXX1111', 'VI', 0, '123', 1)",
                 "insert into CC (CCNO, PASSENGER_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (72, 21, 'XXXX2222', 'MC', 0, 1)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (79, 9, 'XXXX9999', 'AX', 0, 2)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (81, 'Interests', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE, SORTNO) "
                 "values (811, 81, 'Golf', 'G', 1)",
                 "insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, MERGECODE, SORTNO) "
                 "values (812, 81, 'Opera', 'O', 2)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 811, 'Y', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 812, 'N', 1)",
                 "insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (9, 811, 'Y', 2)",
             })
            run(QLatin1String(sql));
    }

    // Builds the chain each test works on: session, then the manager that uses it, then the export
    // made from the manager.
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        m_session = makeSession(1);
        grantEveryRecordRight(*m_session);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        // The manager gets a plain pointer; the fixture keeps the session, which therefore has to
        // live as long as the manager does.
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_export = CreateClientDM<TdmFileExportClient>(m_manager.get());
        // Ten categories, so that one has a two-digit number. That makes text order and number
        // order differ, which the join order in the general export test depends on.
        for (int n = 1; n <= 10; ++n) {
            auto category = std::make_unique<TMoreFieldsCat>(n);
            category->SetCategoryName(QStringLiteral("Field %1").arg(n));
            m_categories.Add(std::move(category));
        }
    }

    // The export goes before the manager it was created from. PROFILECROSSREF is emptied because
    // the database outlives the test, and keys left behind would be counted by any later check
    // that names no report ID.
    void TearDown() override
    {
        m_export.reset();
        m_manager.reset();
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    /// A manager grid's rows: one field per name (whole numbers), a row per list of values (null for none).
    static std::unique_ptr<DataSet> gridRows(const QStringList &fields, const QList<QList<QVariant>> &rows)
    {
        auto grid = std::make_unique<DataSet>();
        // The field definitions must be complete before createDataSet, which builds the row layout
        // from them.
        FieldDefs defs;
        for (const QString &name : fields)
            defs.add(name, ftLargeint);
        grid->setFieldDefs(defs);
        grid->createDataSet();
        for (const QList<QVariant> &row : rows) {
            grid->append();
            // Values go to fields by position. A row shorter than the field list leaves the
            // remaining fields unset; a longer one would ask for a field the grid does not have.
            for (qsizetype i = 0; i < row.size(); ++i) {
                // A null value is skipped rather than written as 0, so the field stays null in the
                // posted row: {2, null} becomes profile 2 with no traveler.
                if (!row.at(i).isNull())
                    grid->field(int(i)).setAsLargeInt(row.at(i).toLongLong());
            }
            grid->post();
        }
        return grid;
    }

    /// Covers every row of `grid` (all three profiles unless a test says otherwise).
    void cover(const DataSet &grid)
    {
        // The rows have to be handed over first, since it is SetIsCurrentView that writes their
        // keys to PROFILECROSSREF. The grid is passed by address and stays with the caller. The
        // empty list names no selected rows, as the current view takes them all.
        m_export->SetCurrentRows(&grid, {});
        m_export->SetIsCurrentView(true);
    }

    // Looks up the chosen columns by table and field name, in the order given, which is also the
    // order of the select list. A name the list lacks fails the test but is left out instead of
    // stopping it, because gtest's ASSERT macros cannot be used in a function that returns a
    // value. The items are the list's own, so the list must outlive the result.
    template <typename List>
    static ExportColumns columnsOf(const List &list, std::initializer_list<std::pair<const char *, const char *>> names)
    {
        ExportColumns columns;
        for (const auto &[table, field] : names) {
            const TColItem *item = list.ColByTableFieldName(QLatin1String(table), QLatin1String(field));
            EXPECT_NE(item, nullptr) << table << '.' << field;
            if (item)
                columns.append(item);
        }
        return columns;
    }

    // Each part of the statement stands on its own line, so a test can compare it as a list and a
    // mismatch points at a single column, join or condition. It shows the statement prepared last.
    QStringList sqlLines() const { return m_export->MainQuery()->sql().split(u'\n'); }

    /// Runs the prepared statement: each row's values of `columns` (by position), joined by "|".
    QStringList runRows(const QList<int> &columns)
    {
        // This is the export's own query, not a copy. No parameter is set here: :REPORTID and
        // :AGENCY_LINKNO have to come from the preparation, so running it tests them too.
        ServerQuery &query = *m_export->MainQuery();
        query.open(*m_session);
        QStringList rows;
        DataSet &result = query.result();
        for (result.first(); !result.eof(); result.next()) {
            // Positions count from 0 and include the hidden columns. A null reads as an empty
            // string, so a profile without the two more fields gives "Brown||".
            QStringList values;
            for (int column : columns)
                values.append(result.field(column).asString());
            rows.append(values.join(u'|'));
        }
        // Closed so that the same query can be prepared and run again, as the tests with several
        // cases do.
        query.close();
        return rows;
    }

    // The lines that limit an export to its covered profiles. The agency line is what keeps
    // profile 9 out: its key is stored like the others, yet its AGENCY_LINKNO is 2. In the cards
    // export the condition has to stand in both halves of the union.
    static QStringList keyCondition()
    {
        return {QStringLiteral("WHERE"),
                QStringLiteral("P.PROFILENO IN (SELECT PROFILE_LINKNO FROM PROFILECROSSREF WHERE LOGINNAME = :REPORTID)"),
                QStringLiteral("AND P.AGENCY_LINKNO = :AGENCY_LINKNO")};
    }

    // Counts stored keys directly, without going through an export. The condition is pasted into
    // the statement as it stands, and it counts the rows of all reports unless it names a
    // LOGINNAME.
    static int coveredRows(const QString &condition)
    {
        return value(QStringLiteral("select count(*) from PROFILECROSSREF where ") + condition).toInt();
    }

    // Members are destroyed in reverse order of declaration, so the session, which the manager
    // points to, goes after the manager and the export even if TearDown did not release them.
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TdmFileExportClient> m_export;
    // Column lists receive this by address; it must still exist while such a list is in use.
    TMoreFieldsCats m_categories;
};

// Each case prepares its statement on the same export and the same covered keys, so the joins of
// one case must not linger in the next. The whole statement is compared, which catches a
// superfluous join as well as a lacking one.
TEST_F(FileExportTest, TheGeneralExportJoinsOnlyWhatItsColumnsNeed)
{
    // The categories are what give the list its MOREFIELDSTABLE columns. The tests that choose no
    // such column pass null instead.
    auto list = TKSPColList::Make<TExportProfileGenColList>(&m_categories);
    const auto grid = gridRows({QStringLiteral("PROFILENO")}, {{1}, {2}, {9}});
    cover(*grid);

    struct Case
    {
        const char *name;
        std::initializer_list<std::pair<const char *, const char *>> columns;
        // Matters once an address column is chosen: 2 joins the bill-to address, and 0 joins the
        // seasonal address beside the primary one. The first two cases choose no address column,
        // so their 0 and 1 add no join.
        int addrType;
        // True sorts by the second select column, the profile number; false by the first, the
        // upper-case name.
        bool noSort;
        QStringList lines; // between the two leading hidden columns and the key condition
        QStringList rows; // the chosen columns
    };
    // The first arg() fills every %1 with the alias and the second fills %2 with the category
    // number. In Firebird the "+0" turns the column into an expression, which keeps an index on it
    // from being used for this comparison.
    const QString moreFieldJoin = QStringLiteral(
        "LEFT JOIN PROFMOREFIELD %1 ON P.PROFILENO = %1.PROFILE_LINKNO AND %1.MOREFIELDCAT_LINKNO+0 = %2");
    // The list names more-field tables by position from 0, the statement by category number:
    // MOREFIELDSTABLE1 becomes MOREFIELDSTABLE2 and MOREFIELDSTABLE9 becomes MOREFIELDSTABLE10.
    // The select list keeps the chosen order, but the joins come in text order, where "10" sorts
    // before "2". In the last case the city is empty for both profiles, since no address of type 2
    // is seeded, and Brown has no agent; the left joins keep the rows all the same.
    const Case cases[] = {
        {"profile columns only", {{"PROFILE", "NAME"}, {"PROFILE", "PROFILETYPE_LINKCODE"}}, 0, false,
         {QStringLiteral(", P.NAME"), QStringLiteral(", P.PROFILETYPE_LINKCODE"), QStringLiteral("FROM"),
          QStringLiteral("PROFILE P")},
         {QStringLiteral("Adams|I"), QStringLiteral("Brown|I")}},
        {"categories 2 and 10 join in text order",
         {{"PROFILE", "NAME"}, {"MOREFIELDSTABLE1", "FIELDVALUE"}, {"MOREFIELDSTABLE9", "FIELDVALUE"}}, 1, true,
         {QStringLiteral(", P.NAME"), QStringLiteral(", MOREFIELDSTABLE2.FIELDVALUE"),
          QStringLiteral(", MOREFIELDSTABLE10.FIELDVALUE"), QStringLiteral("FROM"), QStringLiteral("PROFILE P"),
          moreFieldJoin.arg(QStringLiteral("MOREFIELDSTABLE10")).arg(10),
          moreFieldJoin.arg(QStringLiteral("MOREFIELDSTABLE2")).arg(2)},
         {QStringLiteral("Adams|Two|Ten"), QStringLiteral("Brown||")}},
        {"agent, primary traveler and bill-to address",
         {{"PROFILE", "NAME"}, {"PROFILEAGENTTABLE", "NAME"}, {"PRIMPASSPASSENGERTABLE", "NAME"}, {"ADDRESS", "CITY"}},
         2, false,
         {QStringLiteral(", P.NAME"), QStringLiteral(", PROFILEAGENTTABLE.NAME"), QStringLiteral(", T_PRIMPASS.NAME"),
          QStringLiteral(", A_BILL.CITY"),
          QStringLiteral(", A_BILL.PERMITMARKET NOHIDDEN_PERMITMARKET"), QStringLiteral("FROM"),
          QStringLiteral("PROFILE P"),
          QStringLiteral("LEFT JOIN ADDRINSTANCE AD_BILL ON AD_BILL.PROFILE_LINKNO = P.PROFILENO AND "
                         "AD_BILL.ADDRTYPE_LINKNO = 2"),
          QStringLiteral("LEFT JOIN ADDRESS A_BILL ON A_BILL.ADDRESSNO = AD_BILL.ADDRESS_LINKNO"),
          QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGER REPPRIMPASSPREF ON REPPRIMPASSPREF.PROFILE_LINKNO = "
                         "P.PROFILENO AND REPPRIMPASSPREF.ISPRIMARY = 'Y'"),
          QStringLiteral("LEFT JOIN PASSENGER T_PRIMPASS ON T_PRIMPASS.PASSENGERNO = REPPRIMPASSPREF.PASSENGER_LINKNO"),
          QStringLiteral("LEFT JOIN PROFILE PROFILEAGENTTABLE ON P.PRIMARYAGENT_LINKNO = PROFILEAGENTTABLE.PROFILENO")},
         {QStringLiteral("Adams|Agent Smith|Ann Adams|"), QStringLiteral("Brown||Cy Brown|")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ExportColumns columns = columnsOf(*list, c.columns);
        const ProfGenExport out = m_export->PrepareProfGenExpQuery(c.noSort, columns, c.addrType);
        // These two hidden columns lead every general export. The sort refers to them by number,
        // so moving them would change the order of the rows.
        QStringList expected{QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.NAMEUPPER NOHIDDEN1, P.PROFILENO NOHIDDEN")};
        expected << c.lines << keyCondition() << (c.noSort ? QStringLiteral("ORDER BY 2") : QStringLiteral("ORDER BY 1"));
        EXPECT_EQ(sqlLines(), expected);
        // None of the cases asks for a seasonal address or a primary phone, fax, e-mail or web
        // site, so nothing is flagged, and -1 stands for no seasonal column.
        EXPECT_FALSE(out.SecAddr || out.Phone || out.Fax || out.Email || out.Web);
        EXPECT_EQ(out.SecAddrInd, -1);
        QList<int> positions;
        // The chosen columns start after the two hidden ones: column 0 of the choice is result
        // field 2. Hidden columns added for an address, such as NOHIDDEN_PERMITMARKET, come after
        // the chosen ones and do not shift them.
        for (int i = 0; i < int(columns.size()); ++i)
            positions.append(i + 2);
        EXPECT_EQ(runRows(positions), c.rows);
    }
}

// The export reports through its flags and SecAddrInd which extra columns it added, so that a
// caller can find them by position. The test checks these against the statement and then reads the
// values at the same positions.
TEST_F(FileExportTest, TheSeasonalAddressAndThePrimaryTravelersPhoneComeAsHiddenColumns)
{
    auto list = TKSPColList::Make<TExportProfileGenColList>(nullptr);
    const auto grid = gridRows({QStringLiteral("PROFILENO")}, {{1}, {2}, {9}});
    cover(*grid);
    // The month can be set only on the server object behind the client. The assertion stops the
    // test here, as the next step dereferences the pointer.
    auto *server = dynamic_cast<TdmFileExportServer *>(m_export->LocalAppServer());
    ASSERT_NE(server, nullptr);
    // Fixes the month so that the result does not depend on the day the test runs. Month 7 selects
    // the JUL7 column, which is marked 'X' for the Beach Rd address.
    server->SetSeasonMonth(7);

    // The seasonal choice without an address column reads no seasonal address.
    ProfGenExport out = m_export->PrepareProfGenExpQuery(false, columnsOf(*list, {{"PROFILE", "NAME"}}), 0);
    // Address type 0 alone is not enough: without a chosen address column, neither the flag nor
    // the join may appear.
    EXPECT_FALSE(out.SecAddr);
    EXPECT_EQ(out.SecAddrInd, -1);
    EXPECT_FALSE(sqlLines().join(u'\n').contains(QStringLiteral("A_SECAUX")));

    out = m_export->PrepareProfGenExpQuery(
        false, columnsOf(*list, {{"PROFILE", "NAME"}, {"ADDRESS", "ADDRESS1"}, {"PRIMARYPHONETABLE", "COMMVALUE"}}), 0);
    EXPECT_TRUE(out.SecAddr);
    EXPECT_TRUE(out.Phone);
    EXPECT_FALSE(out.Fax || out.Email || out.Web);
    EXPECT_EQ(out.SecAddrInd, 6);
    const QStringList lines = sqlLines();
    // The month test is part of the join and not of the WHERE, so a profile without a July address
    // still gets its row, with empty seasonal columns. Likewise COALESCE gives -1 for a profile
    // without a primary traveler, which matches no phone instead of dropping the profile. The
    // traveler's phone value, NOHIDDEN_PP_ENTRY, is field 17. Adams leaves it empty, because Ann
    // has no phone; Brown has no phone of its own, but Cy's 555-2 is there to stand in.
    const QStringList expectedStart = {
        QStringLiteral("SELECT DISTINCT"),
        QStringLiteral("P.NAMEUPPER NOHIDDEN1, P.PROFILENO NOHIDDEN"),
        QStringLiteral(", P.NAME"),
        QStringLiteral(", A_PRIM.ADDRESS1"),
        QStringLiteral(", C_PHONE.COMMVALUE PHONE_COMMVALUE"),
        QStringLiteral(", A_PRIM.PERMITMARKET NOHIDDEN_PERMITMARKET"),
        QStringLiteral(", A_SECAUX.ADDRESS1"),
        QStringLiteral(", A_SECAUX.ADDRESS2"),
        QStringLiteral(", A_SECAUX.CITY"),
        QStringLiteral(", A_SECAUX.STATE"),
        QStringLiteral(", A_SECAUX.ZIP"),
        QStringLiteral(", A_SECAUX.COUNTRY"),
        QStringLiteral(", A_SECAUX.APTSUITE"),
        QStringLiteral(", A_SECAUX.PERMITMARKET SECADDPERMITMARKET"),
        QStringLiteral(", C_PHONE.COMMVALUE NOHIDDEN_P_ENTRY"),
        QStringLiteral(", REPPPPHONEPREF.COMMNO NOHIDDEN_PP_COMMNO"),
        QStringLiteral(", REPPPPHONEPREF.DESCRIPTION NOHIDDEN_PP_DESC"),
        QStringLiteral(", REPPPPHONEPREF.COMMVALUE NOHIDDEN_PP_ENTRY"),
        QStringLiteral(", REPPPPHONEPREF.PERMITMARKET NOHIDDEN_PP_PM"),
        QStringLiteral(", REPPPPHONEPREF.ISPRIMARY NOHIDDEN_PP_PRIM"),
        QStringLiteral(", REPPPPHONEPREF.ISVALID NOHIDDEN_PP_VALID"),
        QStringLiteral("FROM"),
        QStringLiteral("PROFILE P"),
        QStringLiteral("LEFT JOIN ADDRINSTANCE AD_SECAUX ON AD_SECAUX.PROFILE_LINKNO = P.PROFILENO AND "
                       "AD_SECAUX.ADDRTYPE_LINKNO = 4"),
        QStringLiteral("LEFT JOIN ADDRESS A_SECAUX ON A_SECAUX.ADDRESSNO = AD_SECAUX.ADDRESS_LINKNO AND "
                       "AD_SECAUX.JUL7 = 'X'"),
        QStringLiteral("LEFT JOIN ADDRINSTANCE AD_PRIM ON AD_PRIM.PROFILE_LINKNO = P.PROFILENO AND "
                       "AD_PRIM.ADDRTYPE_LINKNO = 1"),
        QStringLiteral("LEFT JOIN ADDRESS A_PRIM ON A_PRIM.ADDRESSNO = AD_PRIM.ADDRESS_LINKNO"),
        QStringLiteral("LEFT JOIN COMMUNICATION C_PHONE ON C_PHONE.PROFILE_LINKNO = P.PROFILENO AND "
                       "C_PHONE.COMMTYPE_LINKNO = 2 AND C_PHONE.ISPRIMARY = 'Y'"),
        QStringLiteral("LEFT OUTER JOIN PROFILEPASSENGER REPPRIMPASSPREF ON REPPRIMPASSPREF.PROFILE_LINKNO = "
                       "P.PROFILENO AND REPPRIMPASSPREF.ISPRIMARY = 'Y'"),
        QStringLiteral("LEFT OUTER JOIN COMMUNICATION REPPPPHONEPREF ON REPPPPHONEPREF.PASSENGER_LINKNO = "
                       "COALESCE(REPPRIMPASSPREF.PASSENGER_LINKNO, -1) AND REPPPPHONEPREF.COMMTYPE_LINKNO = 2 AND "
                       "REPPPPHONEPREF.ISPRIMARY = 'Y' AND REPPPPHONEPREF.PROFILE_LINKNO IS NULL"),
    };
    EXPECT_EQ(lines.mid(0, expectedStart.size()), expectedStart);
    // The rest must be exactly the key condition and the sort, so an unexpected extra join would
    // show up here.
    EXPECT_EQ(lines.mid(expectedStart.size()), keyCondition() << QStringLiteral("ORDER BY 1"));
    // Name, address line, phone; the seasonal address line; the primary traveler's phone.
    EXPECT_EQ(runRows({2, 3, 4, out.SecAddrInd, 17}),
              (QStringList{QStringLiteral("Adams|1 Main St|555-1|Beach Rd|"), QStringLiteral("Brown||||555-2")}));
}

// What decides between the two kinds of export is the manager's statement, not the grid: a
// PASSENGERNO column in the grid limits the travelers only if the statement selects the traveler
// as well.
TEST_F(FileExportTest, ATravelerExportGivesEveryTravelerOfTheCoveredProfilesOrOnlyTheCoveredTravelers)
{
    auto list = TKSPColList::Make<TProfPassengerColList>(nullptr);
    const ExportColumns profileOnly = columnsOf(*list, {{"PROFILE", "NAME"}});
    const ExportColumns travelers = columnsOf(
        *list, {{"PROFILE", "NAME"}, {"PASSENGER", "NAME"}, {"PROFILEPASSENGER", "RELATIONSHIP"},
                {"TRAVELER/CONTACTPRIMARYPHONETABLE", "COMMVALUE"}});
    // Stands in for the manager's result and stays empty. It is declared outside the loop because
    // the export is given its address in every case.
    DataSet managerResult;
    struct Case
    {
        const char *name;
        QStringList gridFields;
        QList<QList<QVariant>> gridRows;
        // No value means that there is no manager statement at all, as when the grid alone tells
        // what is covered.
        std::optional<QStringList> managerSql;
        // A reference to one of the two column choices above, which therefore have to outlive the
        // cases.
        const ExportColumns &columns;
        QStringList rows; // profile name, and the traveler columns when chosen
    };
    // Adams appears twice in the first case although only the profile name is chosen: there is one
    // row per traveler, and DISTINCT does not fold them. In the second case the grid lists Ann
    // (11) but not Bob (12), and Bob still comes out, since the statement selects profiles only.
    // In the third the statement selects T.PASSENGERNO, so key 12 gives Bob alone. Otto (91) is
    // covered both times and stays out as agency 2's.
    const Case cases[] = {
        {"profile columns, profiles covered", {QStringLiteral("PROFILENO")}, {{1}, {2}, {9}}, std::nullopt, profileOnly,
         {QStringLiteral("Adams"), QStringLiteral("Adams"), QStringLiteral("Brown")}},
        {"a manager query of profiles covers every traveler",
         {QStringLiteral("PROFILENO"), QStringLiteral("PASSENGERNO")}, {{1, 11}, {2, 21}, {9, 91}},
         QStringList{QStringLiteral("SELECT P.PROFILENO"), QStringLiteral("FROM PROFILE P")}, travelers,
         {QStringLiteral("Adams|Ann Adams||"), QStringLiteral("Adams|Bob Adams||"),
          QStringLiteral("Brown|Cy Brown||555-2")}},
        {"a manager query of travelers covers only its travelers",
         {QStringLiteral("PROFILENO"), QStringLiteral("PASSENGERNO")}, {{1, 12}, {9, 91}},
         QStringList{QStringLiteral("SELECT P.PROFILENO, T.PASSENGERNO"), QStringLiteral("FROM PROFILE P"),
                     QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO = P.PROFILENO"),
                     QStringLiteral("LEFT JOIN PASSENGER T ON T.PASSENGERNO = PP.PASSENGER_LINKNO")},
         travelers, {QStringLiteral("Adams|Bob Adams||")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto grid = gridRows(c.gridFields, c.gridRows);
        // Set anew for every case, the absent statement included, so that no case runs under the
        // manager query of the one before.
        m_export->SetCurrentQuery(&managerResult, c.managerSql);
        cover(*grid);
        m_export->PrepareProfPassExpQuery(c.columns, false, false, false);
        const QStringList lines = sqlLines();
        // Both traveler joins are expected even when only profile columns are chosen; they are
        // what makes the rows one per traveler.
        EXPECT_TRUE(lines.contains(QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO = P.PROFILENO")));
        EXPECT_TRUE(lines.contains(QStringLiteral("LEFT JOIN PASSENGER T ON T.PASSENGERNO = PP.PASSENGER_LINKNO")));
        EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY NOHIDDEN1"));
        // Here the chosen columns lead the select list and the hidden ones follow, so positions
        // start at 0 and not at 2 as in the general export. That is also why the sort names the
        // alias NOHIDDEN1 instead of a column number.
        QList<int> positions;
        for (int i = 0; i < int(c.columns.size()); ++i)
            positions.append(i);
        EXPECT_EQ(runRows(positions), c.rows);
    }
    // The chosen columns name their joined tables; the traveler's phone is the e-mail, fax, phone, web site join.
    EXPECT_EQ(sqlLines().mid(0, 5),
              (QStringList{QStringLiteral("SELECT DISTINCT "), QStringLiteral("P.NAME,"), QStringLiteral("T.NAME,"),
                           QStringLiteral("PP.RELATIONSHIP,"), QStringLiteral("C_PHONE.COMMVALUE PHONE_COMMVALUE,")}));
    // The statement is still that of the last case, the one that covers travelers, so the stored
    // traveler keys must limit it besides the profile keys.
    EXPECT_TRUE(sqlLines().contains(QStringLiteral("T.PASSENGERNO IN (SELECT PASSENGER_LINKNO FROM PROFILECROSSREF "
                                                   "WHERE LOGINNAME = :REPORTID)")));
}

// A grid without a usable key must lead to an empty export, not to one of every profile or of the
// wrong ones.
TEST_F(FileExportTest, GridRowsWithoutAProfileKeyCoverNothing)
{
    auto list = TKSPColList::Make<TExportProfileGenColList>(nullptr);
    // The values 1 and 2 are also the numbers of real profiles. If the export took the first
    // column for a profile key whatever its name, Adams and Brown would come out.
    const auto grid = gridRows({QStringLiteral("RESCARDNO")}, {{1}, {2}});
    cover(*grid);
    const QString reportID = m_export->ReportID();
    // Kept in a local, because the second cover below works under another ID and this one is
    // needed to look for the old rows.
    ASSERT_FALSE(reportID.isEmpty());
    // Each grid row still stores a key row, with -1 for both the profile and the traveler. No
    // profile has that number, so the statement runs normally and finds nothing.
    EXPECT_EQ(coveredRows(QStringLiteral("LOGINNAME = '%1' and PROFILE_LINKNO = -1 and PASSENGER_LINKNO = -1 "
                                         "and PROFILETYPE_LINKCODE = 'I'")
                              .arg(reportID)),
              2);
    m_export->PrepareProfGenExpQuery(true, columnsOf(*list, {{"PROFILE", "NAME"}}), 1);
    EXPECT_EQ(runRows({2}), QStringList());

    // Selected rows only, without the current view: the next export's rows replace the last one's.
    const auto chosen = gridRows({QStringLiteral("PROFILE_LINKNO"), QStringLiteral("PASSENGER_LINKNO")},
                                 {{1, 11}, {2, QVariant()}, {9, 91}});
    // The selected rows are given by index from 0, so {1} means the second row, profile 2. This
    // grid also uses the names PROFILE_LINKNO and PASSENGER_LINKNO, which the export has to accept
    // as keys just like PROFILENO.
    m_export->SetCurrentRows(chosen.get(), {1});
    m_export->SetIsCurrentView(false);
    // The old ID has no rows left, while the new one, asked for again below, has the selected row
    // alone. Its null traveler is stored as -1.
    EXPECT_EQ(coveredRows(QStringLiteral("LOGINNAME = '%1'").arg(reportID)), 0);
    EXPECT_EQ(coveredRows(QStringLiteral("LOGINNAME = '%1' and PROFILE_LINKNO = 2 and PASSENGER_LINKNO = -1")
                              .arg(m_export->ReportID())),
              1);
    m_export->PrepareProfGenExpQuery(true, columnsOf(*list, {{"PROFILE", "NAME"}}), 1);
    EXPECT_EQ(runRows({2}), QStringList{QStringLiteral("Brown")});
}

// A card belongs either to a profile or to a traveler, so the cards statement is a union of two
// ways to reach the profile. The marketing statement goes from the profile to its checked codes.
TEST_F(FileExportTest, TheCardsAndMarketingExportsNameTheirJoinedAliases)
{
    const auto grid = gridRows({QStringLiteral("PROFILENO")}, {{1}, {2}, {9}});
    cover(*grid);

    auto cards = TKSPColList::Make<TProfCardsColList>(nullptr);
    m_export->PrepareProfCardExpQuery(
        columnsOf(*cards, {{"PROFILE", "NAME"}, {"CC", "CARDCODE"}, {"CARDTYPE", "DESCRIPTION"}}));
    QStringList lines = sqlLines();
    // Both halves of the union need the same columns in the same order, so the expected text uses
    // this list twice. One hidden column, the profile number, leads it; the card's two hidden
    // columns close it, leaving the chosen ones at positions 1 to 3.
    const QStringList selectList = {QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.PROFILENO NOHIDDEN,"),
                                    QStringLiteral("P.NAME,"), QStringLiteral("CC.CARDCODE,"),
                                    QStringLiteral("CT.DESCRIPTION,"),
                                    QStringLiteral("CC.NUMBERENCRYPT NUMBERENCRYPT_NOHIDDEN,"),
                                    QStringLiteral("CC.CARDTYPE_LINKNO CARDTYPE_LINKNO_NOHIDDEN"),
                                    QStringLiteral("FROM"), QStringLiteral("CC CC")};
    const QString cardType = QStringLiteral("LEFT JOIN CARDTYPE CT ON CC.CARDTYPE_LINKNO = CT.CARDTYPENO");
    // The halves differ in their joins alone: the first goes from the card to its profile, the
    // second from the card's traveler through PROFILEPASSENGER to the profile.
    QStringList expected = selectList;
    expected << QStringLiteral("LEFT JOIN PROFILE P ON CC.PROFILE_LINKNO = P.PROFILENO") << cardType << keyCondition()
             << QStringLiteral("UNION") << selectList
             << QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON CC.PASSENGER_LINKNO = PP.PASSENGER_LINKNO")
             << QStringLiteral("LEFT JOIN PROFILE P ON PP.PROFILE_LINKNO = P.PROFILENO") << cardType << keyCondition()
             << QStringLiteral("ORDER BY") << QStringLiteral("1");
    EXPECT_EQ(lines, expected);
    // Adams's card 71 comes from the first half. Brown's card 72 names traveler 21 and is found
    // through the second. Card 79 of profile 9 is covered but belongs to agency 2.
    EXPECT_EQ(runRows({0, 1, 2, 3}),
              (QStringList{QStringLiteral("1|Adams|VI|Credit Card"), QStringLiteral("2|Brown|MC|Credit Card")}));

    auto marketing = TKSPColList::Make<TProfMarketingColList>(nullptr);
    m_export->PrepareProfMarketingExpQuery(columnsOf(
        *marketing, {{"PROFILEMARKETING", "PROFILE_LINKNO"}, {"MARKETINGCATEGORY", "DESCRIPTION"},
                     {"MARKETINGCODE", "CODEVALUE"}}));
    lines = sqlLines();
    // Five hidden columns come first here: the profile number, then sort number and key of the
    // category, then the same for the code. The chosen columns therefore start at position 5.
    EXPECT_EQ(lines.mid(0, 9),
              (QStringList{QStringLiteral("SELECT DISTINCT"), QStringLiteral("P.PROFILENO NOHIDDEN,"),
                           QStringLiteral("MCAT.SORTNO NOHIDDEN1,"), QStringLiteral("MCAT.CATEGORYNO NOHIDDEN2,"),
                           QStringLiteral("PMCODE.SORTNO NOHIDDEN3,"), QStringLiteral("PMCODE.CODENO NOHIDDEN4,"),
                           QStringLiteral("PMARK.PROFILE_LINKNO,"), QStringLiteral("MCAT.DESCRIPTION,"),
                           QStringLiteral("PMCODE.CODEVALUE")}));
    // The last five lines are the three of the key condition and the two of the sort. Sorting by
    // all five hidden columns puts categories and codes in their SORTNO order within a profile,
    // with the keys settling equal sort numbers. Adams's Opera is stored with CHECKED 'N' and must
    // not appear.
    EXPECT_EQ(lines.mid(lines.size() - 5), keyCondition() << QStringLiteral("ORDER BY") << QStringLiteral("1,2,3,4,5"));
    // Brown has no checked code: one row with empty code columns.
    EXPECT_EQ(runRows({0, 5, 6, 7}), (QStringList{QStringLiteral("1|1|Interests|Golf"), QStringLiteral("2|||")}));
}

// Checks that the export decides for itself which columns it accepts, whatever list they come
// from. No grid is covered beforehand: the refusal has to come while the statement is being
// prepared.
TEST_F(FileExportTest, AColumnNoExportOffersIsRefusedBeforeAnyStatement)
{
    // Columns made by hand: the lists never offer them.
    TKSPColList handMade;
    // The pairs include fields that exist in the seeded tables, such as CC.SECURITYCODE, and a
    // field text that holds SQL of its own. CC.CARDCODE is the odd one out: the general export
    // refuses it, while the cards export offers it.
    const struct
    {
        const char *table, *field;
    } refused[] = {
        {"PROFILE", "WEBPASSWORD"}, {"CC", "SECURITYCODE"}, {"CC", "NUMBERENCRYPT"}, {"PROFILE", "NICKNAME"},
        {"CC", "CARDCODE"}, {"PROFILE", "NAME FROM RDB$DATABASE --"},
    };
    for (const auto &column : refused) {
        SCOPED_TRACE(column.field);
        // The list keeps the column it adds, and the caption "Forged" is what the message must
        // name, not the table or field.
        const ExportColumns chosen{handMade.AddCol(QLatin1String(column.table), QLatin1String(column.field),
                                                   QStringLiteral("Forged"), QMetaType::QString, 0)};
        // A card column is the cards export's only; the others no export's.
        const QString message = QStringLiteral("Forged cannot be exported.");
        EXPECT_EQ(failureOf<Exception>([&] { m_export->PrepareProfGenExpQuery(false, chosen, 1); }), message);
        // True for every pair but CC.CARDCODE, which the cards export accepts and which would
        // therefore give no failure to compare.
        if (QLatin1String(column.table) != u"CC" || QLatin1String(column.field) != u"CARDCODE") {
            EXPECT_EQ(failureOf<Exception>([&] { m_export->PrepareProfCardExpQuery(chosen); }), message);
        }
    }
}

// Reads a profile's codes through a client of its own, by profile number, so no keys are covered
// here.
TEST_F(FileExportTest, AProfilesMarketingCodesComeByCategoryWithUncheckedOnesEmpty)
{
    auto codes = CreateClientDM<TdmSelectProfileMarketingClient>(m_manager.get());
    codes->GetProfileMarketing(1);
    DataSet &rows = codes->GetMainQueryDataset();
    QStringList seen;
    for (rows.first(); !rows.eof(); rows.next())
        seen.append(rows.fieldByName(QStringLiteral("CODEVALUE")).asString() + u'|'
                    + rows.fieldByName(QStringLiteral("MERGECODE")).asString() + u'|'
                    + rows.fieldByName(QStringLiteral("PROFILE_LINKNO")).asString());
    // Sorted as text, so the comparison does not depend on the order in which the rows arrive.
    // "Golf|G|1" comes before "||1" because 'G' has a lower character code than '|'. The second
    // row is Opera: unchecked, it keeps its row and profile number but shows neither value nor
    // merge code.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Golf|G|1"), QStringLiteral("||1")}));
    // Another agency's profile gives nothing.
    codes->GetProfileMarketing(9);
    // Profile 9 does have Golf checked, so an empty result shows that the agency is taken into
    // account.
    EXPECT_TRUE(codes->GetMainQueryDataset().isEmpty());
}

// Makes the database itself refuse one key, to show that a cover is stored completely or not at
// all and that the database's own message reaches the caller.
TEST_F(FileExportTest, ARowTheDatabaseRefusesFailsTheWholeCoverWithItsReason)
{
    // The exception must exist before the trigger that raises it, and for the same reason the
    // trigger is dropped first below.
    run(QStringLiteral("CREATE EXCEPTION E_EXPORT_REFUSED 'profile 666 may not be exported'"));
    run(QStringLiteral("CREATE TRIGGER T_EXPORT_REFUSED FOR PROFILECROSSREF BEFORE INSERT AS BEGIN "
                       "IF (NEW.PROFILE_LINKNO = 666) THEN EXCEPTION E_EXPORT_REFUSED; END"));
    // The refused number stands in the middle: profile 1 is accepted before it, so a cover that
    // kept its earlier rows would leave one behind.
    const auto grid = gridRows({QStringLiteral("PROFILENO")}, {{1}, {666}, {2}});
    // Done by hand instead of through cover(), so that the failure is expected from
    // SetIsCurrentView alone, the call that stores the keys.
    m_export->SetCurrentRows(grid.get(), {});
    const QString failure = failureOf<Exception>([&] { m_export->SetIsCurrentView(true); });
    // Dropped before the checks, as the database is shared and the trigger would otherwise stay
    // active for later tests.
    run(QStringLiteral("DROP TRIGGER T_EXPORT_REFUSED"));
    run(QStringLiteral("DROP EXCEPTION E_EXPORT_REFUSED"));
    // Looks for the text inside the message, since the database error may carry more around it.
    EXPECT_TRUE(failure.contains(QStringLiteral("profile 666 may not be exported"))) << failure.toStdString();
    // Nothing may remain under this report's ID, not even the row for profile 1.
    EXPECT_EQ(coveredRows(QStringLiteral("LOGINNAME = '%1'").arg(m_export->ReportID())), 0);
}
