#include "features/activities/server/tdmserveractivityquery.h"
#include "features/accounting/server/tdmserverbookingquery.h"
#include "features/accounting/server/tdmserverinvoicequery.h"
#include "features/profiles/server/tdmserverksprofilequery.h"
#include "appserver/servedfeatures.h"
#include "features/query/server/nestedqueries.h"
#include "features/rescards/server/tdmserverrescardquery.h"

#include "server/querymoduletest.h"

#include <functional>

// The first page of each paged query is read from an index in the order it is sorted by: the
// engine's plan walks that index (ORDER) and sorts no rows of the table.
class QueryPagePlanTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // The nested criteria groups come from the features' server registrations, as at the program's start.
        NestedQueries::RegisterServed(servedFeatures());
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "values (101, 'I', 'Smith, Ann', 'Smith', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "values (102, 'I', 'stone, bob', 'stone', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "values (103, 'I', 'Shaw, Cy', 'Shaw', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "values (104, 'I', 'Brown, Di', 'Brown', 1)");
        // Trips by start: four cards start at the same moment, one later the same day; one card starts
        // before the searched dates, one has no start, one is another agency's.
        const struct
        {
            int no;
            const char *start;
            int agency;
        } cards[] = {{610, "'2024-03-01 00:00'", 1}, {603, "'2024-03-01 00:00'", 1}, {607, "'2024-03-01 00:00'", 1},
                     {601, "'2024-03-01 00:00'", 1}, {605, "'2024-03-01 10:30'", 1}, {609, "'2024-03-02 00:00'", 1},
                     {606, "'2024-03-02 00:00'", 1}, {602, "'2024-02-28 00:00'", 1}, {611, "'2024-03-05 00:00'", 1},
                     {604, "'2023-12-31 00:00'", 1}, {608, "NULL", 1}, {612, "'2024-03-01 00:00'", 2}};
        for (const auto &card : cards) {
            run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, TRIPSTARTDATE, AGENCY_LINKNO) "
                               "values (%1, 101, 'Trip', %2, %3)")
                    .arg(card.no)
                    .arg(QLatin1String(card.start))
                    .arg(card.agency));
        }
    }

    /// The res card numbers of the rows `module` found, in their order.
    static QList<qint64> resCardsFound(TdmServerBaseQuery &module)
    {
        QList<qint64> keys;
        DataSet &rows = module.MainCDSQuery();
        for (rows.first(); !rows.eof(); rows.next())
            keys << rows.fieldByName(QStringLiteral("resCardNo")).asLargeInt();
        return keys;
    }

    /// The plan of the statement `module` ran last, prepared apart on the suite's database.
    static QString planOf(TdmServerBaseQuery &module)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, module.MainQuery().sql());
        return statement.plan();
    }

    /// Runs `request` on `module` and answers the plan of its statement.
    static QString pagePlan(TdmServerBaseQuery &module, const char *request)
    {
        setRequest(module, request);
        module.GetData(&module.GetParams());
        return planOf(module);
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
};

TEST_F(QueryPagePlanTest, FirstPageOfEachPagedQueryWalksTheIndexOfItsOrderWithoutSorting)
{
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<TdmServerBaseQuery>()> module;
        const char *request;
        const char *walk;
    };
    const Case cases[] = {
        {"profiles whose name starts with a letter, by name",
         [] { return std::make_unique<TdmServerKSProfileQuery>(); },
         R"({"includeCols": "profileNo,pr_name,pr_lastName", "ProfileName": "s", "profileNameCombo": 5,
             "SortBy": "pr_name", "StartingRow": 1, "RowCount": 50})",
         "P ORDER IX_PROFILE_AGENCY_NAMEORDER"},
        {"res cards by trip start", [] { return std::make_unique<TdmServerResCardQuery>(); },
         R"({"includeCols": "resCardNo,rc_tripTitle,rc_tripStartDate", "SortBy": "rc_tripStartDate",
             "RowCount": 50})",
         "R ORDER IX_RESCARD_AGENCY_TRIPSTART"},
        {"res cards from a trip start on, by trip start", [] { return std::make_unique<TdmServerResCardQuery>(); },
         R"({"includeCols": "resCardNo,rc_tripTitle,rc_tripStartDate", "tripStartDateFrom": "2024-01-01",
             "SortBy": "rc_tripStartDate", "StartingRow": 1, "RowCount": 40})",
         "R ORDER IX_RESCARD_AGENCY_TRIPSTART"},
        {"activities by creation date", [] { return std::make_unique<TdmServerActivityQuery>(); },
         R"({"includeCols": "activityNo,subject,createDate", "SortBy": "createDate", "RowCount": 50})",
         "A ORDER IX_ACTIVITY_AGENCY_CREATEDATE"},
        {"bookings by departure", [] { return std::make_unique<TdmServerBookingQuery>(); },
         R"({"includeCols": "bookingNo,departDate", "SortBy": "departDate", "RowCount": 50})",
         "B ORDER IX_BOOKING_AGENCY_DEPARTDATE"},
        {"invoices by issue date", [] { return std::make_unique<TdmServerInvoiceQuery>(); },
         R"({"includeCols": "invoiceNo,issueDate", "SortBy": "issueDate", "RowCount": 50})",
         "I ORDER IX_INVOICE_AGENCY_ISSUEDATE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TdmServerBaseQuery> module = c.module();
        module->SetDatabaseDM(m_session.get());
        const QString plan = pagePlan(*module, c.request);
        EXPECT_TRUE(plan.contains(QLatin1String(c.walk))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("SORT"))) << plan.toStdString();
    }
}

TEST_F(QueryPagePlanTest, ProfilesWithJoinedColumnsTakeThePageFromTheNameIndexAndThePageAfterItFromItsLastName)
{
    TdmServerKSProfileQuery module;
    module.SetDatabaseDM(m_session.get());
    const char *const pages[] = {
        R"({"includeCols": "profileNo,pr_name,prA_city,prP_commValue", "ProfileName": "S", "profileNameCombo": 5,
            "SortBy": "pr_name", "StartingRow": 1, "RowCount": 2})",
        R"({"includeCols": "profileNo,pr_name,prA_city,prP_commValue", "ProfileName": "S", "profileNameCombo": 5,
            "SortBy": "pr_name", "StartingRow": 3, "RowCount": 2})",
    };
    QStringList names;
    for (const char *page : pages) {
        // Only the page's few joined rows are sorted again once read.
        const QString plan = pagePlan(module, page);
        EXPECT_TRUE(plan.contains(QLatin1String("PW P ORDER IX_PROFILE_AGENCY_NAMEORDER"))) << plan.toStdString();
        // The walk alone: no bitmap of another index over the agency's profiles beside it.
        EXPECT_FALSE(plan.contains(QLatin1String("PW P ORDER IX_PROFILE_AGENCY_NAMEORDER INDEX"))) << plan.toStdString();
        DataSet &rows = module.MainCDSQuery();
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.fieldByName(QStringLiteral("pr_name")).asString();
    }
    EXPECT_TRUE(module.MainQuery().sql().contains(QLatin1String("P.NameUpper >= Upper(:PageMark_1)")));
    // The search and the order both ignore case.
    EXPECT_EQ(names, QStringList({"Shaw, Cy", "Smith, Ann", "stone, bob"}));
}

TEST_F(QueryPagePlanTest, ResCardPagesAfterOneReadWalkTheTripStartIndexFromItsLastCardAndKeepTheOrderOfOneRead)
{
    const auto request = [](int first, int count) {
        return QStringLiteral(R"({"includeCols": "resCardNo,rc_tripStartDate", "tripStartDateFrom": "2024-01-01",
            "SortBy": "rc_tripStartDate", "StartingRow": %1, "RowCount": %2})")
            .arg(first)
            .arg(count)
            .toStdString();
    };
    TdmServerResCardQuery whole;
    whole.SetDatabaseDM(m_session.get());
    pagePlan(whole, request(1, 100).c_str());
    const QList<qint64> order = resCardsFound(whole);
    // Equal starts in card order, a later time of the same day after them.
    ASSERT_EQ(order, QList<qint64>({602, 601, 603, 607, 610, 605, 606, 609, 611}));

    struct Case
    {
        const char *name;
        std::vector<int> firstRows; ///< the pages asked for in turn, of two rows each
    };
    const Case cases[] = {
        {"page after page", {1, 3, 5, 7, 9}},
        {"a page further on than the next", {1, 5, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TdmServerResCardQuery module;
        module.SetDatabaseDM(m_session.get());
        for (const int first : c.firstRows) {
            SCOPED_TRACE(first);
            const QString plan = pagePlan(module, request(first, 2).c_str());
            EXPECT_EQ(resCardsFound(module), order.mid(first - 1, 2));
            if (first == 1)
                continue;
            // The cards after the last one read at its start, and those starting later: each half walks the
            // index from its first row.
            EXPECT_TRUE(module.MainQuery().sql().contains(QLatin1String("Union All")));
            EXPECT_EQ(plan.count(QLatin1String("R ORDER IX_RESCARD_AGENCY_TRIPSTART")), 2) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << plan.toStdString();
        }
    }
}

TEST_F(QueryPagePlanTest, APageReadAgainStartsAfterWhereThePageBeforeItEndedWhenLastRead)
{
    const auto request = [](int first) {
        return QStringLiteral(R"({"includeCols": "resCardNo,rc_tripStartDate", "tripStartDateFrom": "2024-01-01",
            "SortBy": "rc_tripStartDate", "StartingRow": %1, "RowCount": 2})")
            .arg(first)
            .toStdString();
    };
    TdmServerResCardQuery module;
    module.SetDatabaseDM(m_session.get());
    const auto page = [&](int first) {
        pagePlan(module, request(first).c_str());
        return resCardsFound(module);
    };
    EXPECT_EQ(page(1), QList<qint64>({602, 601}));
    EXPECT_EQ(page(3), QList<qint64>({603, 607}));
    EXPECT_EQ(page(3), QList<qint64>({603, 607}));

    // A card starting between the first two moves the end of page 1: page 2 then follows the new end.
    run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, TRIPSTARTDATE, AGENCY_LINKNO) "
        "values (600, 101, 'Trip', '2024-02-29 00:00', 1)");
    struct Removal
    {
        ~Removal() { run("delete from RESCARD where RESCARDNO = 600"); }
    } removal;
    EXPECT_EQ(page(1), QList<qint64>({602, 600}));
    EXPECT_EQ(page(3), QList<qint64>({601, 603}));
    EXPECT_EQ(page(5), QList<qint64>({607, 610}));
}
