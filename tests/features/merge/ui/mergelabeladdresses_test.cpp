#include "features/merge/ui/mergelabeladdresses.h"

#include "data/dataset/dataset.h"
#include "data/sessionconnection.h"
#include "features/merge/client/mergegridrows.h"
#include "features/merge/client/tdmmergelabelclient.h"
#include "platform/exception.h"
#include "server/serverquery.h"

#include "client/clientmodulefixture.h"

#include <QDate>

#include <gtest/gtest.h>

/// Two clients of agency 1 with their addresses, a traveler and a phone; one client of agency 2.
class MergeLabelAddressesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        const QString month = LabelRun::MonthColumnName(QDate::currentDate());
        for (const char *table : {"COMMUNICATION", "PROFILEPASSENGER", "PASSENGER", "ADDRINSTANCE", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
            "values (30, 'A', 'Travis/Maria', 'Maria', 'Travis', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, PRIMARYAGENT_LINKNO, "
            "AGENCY_LINKNO) values (10, 'I', 'Whitaker/Nora', 'Nora', 'Whitaker', 30, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (20, 'C', 'Acme', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (90, 'I', 'Other/Ann', 2)");
        address(101, 10, 1, "Boston", "Y");
        address(102, 10, 4, "Naples", "Y");
        address(103, 10, 2, "Billing Town", "Y");
        address(201, 20, 1, "Albany", "N");
        address(202, 20, 4, "Winter Haven", "Y");
        address(901, 90, 1, "Elsewhere", "Y", 2);
        // Nora's secondary address is in effect this month; Acme's is not.
        run(QStringLiteral("update ADDRINSTANCE set %1 = 'X' where ADDRESS_LINKNO = 102").arg(month));
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (11, 'Whitaker/Tom', 'Tom', 'Whitaker', 103, 1)");
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
            "values (12, 'Whitaker/Lily', 'Lily', 'Whitaker', 1)");
        for (int passenger : {11, 12})
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                               "AGENCY_LINKNO) values (10, %1, 'N', %1, 1)")
                    .arg(passenger));
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, PERMITMARKET, "
            "AGENCY_LINKNO) values (1, 10, 2, '617-555-0101', 'Y', 'Y', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, PERMITMARKET, "
            "AGENCY_LINKNO) values (2, 10, 2, '617-555-0199', 'N', 'Y', 1)");
        connectClient(1);
    }
    void TearDown() override { disconnectClient(); }

    static void address(int no, int profile, int kind, const char *city, const char *permit, int agency = 1)
    {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, PERMITMARKET, "
                           "AGENCY_LINKNO) values (%1, %2, '%1 Harbour Street', '%3', 'MA', '%4', %5)")
                .arg(no)
                .arg(profile)
                .arg(QLatin1String(city))
                .arg(QLatin1String(permit))
                .arg(agency));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, %4)")
                .arg(profile)
                .arg(kind)
                .arg(no)
                .arg(agency));
    }
    QList<LabelAddressRow> rows(const LabelAddressRequest &request)
    {
        MergeLabelAddresses addresses([this] { return m_manager.get(); });
        return addresses.Rows(request);
    }
    /// A manager's result as its grid holds it: the rows `sql` fetched.
    std::shared_ptr<DataSet> fetched(const QString &sql)
    {
        SessionConnectionHold hold(m_session->Connection(), QStringLiteral("ManagerResult"));
        ServerQuery query(QStringLiteral("ManagerResult"));
        query.setSql(sql);
        query.open(*m_session);
        auto rows = std::make_shared<DataSet>();
        snapshotDataSet(query.result(), *rows);
        return rows;
    }
    static QList<int> allRows(const DataSet &rows)
    {
        QList<int> all;
        for (int row = 0; row < rows.recordCount(); ++row)
            all << row;
        return all;
    }
    /// `count` more clients of agency 1, numbered from 1001 and named "Bulk n", and one of agency 2.
    static void addBulkProfiles(int count)
    {
        run(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1001; BEGIN WHILE (N < %1) DO BEGIN "
                           "INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "VALUES (:N, 'I', 'Bulk ' || :N, 1); N = N + 1; END END")
                .arg(1001 + count));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (99001, 'I', 'Bulk other', 2)");
    }
    static QStringList column(const QList<LabelAddressRow> &found, const char *name)
    {
        QStringList values;
        for (const LabelAddressRow &row : found)
            values << row.value(QLatin1String(name));
        return values;
    }
};

TEST_F(MergeLabelAddressesTest, EachAddressKindPicksItsAddressOfTheAgencysProfilesOnly)
{
    struct Case
    {
        const char *kind;
        QStringList cities;
    };
    const Case cases[] = {{"1", {"Albany", "Boston"}},
                          {"0", {"Albany", "Naples"}},
                          {"2", {"", "Billing Town"}},
                          {"5", {"", ""}}};
    for (const Case &c : cases) {
        LabelAddressRequest request;
        request.addressType = QLatin1String(c.kind);
        request.monthColumn = LabelRun::MonthColumnName(QDate::currentDate());
        request.profileNos = {10, 20, 90};
        request.sortBy = 0;
        const QList<LabelAddressRow> found = rows(request);
        EXPECT_EQ(column(found, "NAME"), (QStringList{"Acme", "Whitaker/Nora"})) << c.kind;
        EXPECT_EQ(column(found, "CITY"), c.cities) << c.kind;
    }
}

TEST_F(MergeLabelAddressesTest, SwitchesAddTravelersPhoneAndTheAgentAndTheMarketingOptionFilters)
{
    LabelAddressRequest request;
    request.addressType = QStringLiteral("1");
    request.singleProfNo = 10;
    request.switches.travelers = true;
    request.switches.phone = true;
    request.sortBy = 7;
    QList<LabelAddressRow> found = rows(request);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(column(found, "FAMEMPFIRSTNAME"), (QStringList{"Lily", "Tom"})) << "sorted by the traveler's first name";
    EXPECT_EQ(column(found, "FAMEMPCITY"), (QStringList{"", "Billing Town"}));
    EXPECT_EQ(column(found, "PHONE"), (QStringList{"617-555-0101", "617-555-0101"})) << "the primary phone only";
    EXPECT_EQ(column(found, "AGENTNAME"), (QStringList{"Travis/Maria", "Travis/Maria"}));

    // The traveler of the profile window limits its rows.
    request.passengerNos = {11};
    found = rows(request);
    EXPECT_EQ(column(found, "FAMEMPFIRSTNAME"), QStringList{"Tom"});

    // Only addresses that permit marketing.
    LabelAddressRequest marketing;
    marketing.addressType = QStringLiteral("1");
    marketing.profileNos = {10, 20};
    marketing.incMarkPermitOnly = true;
    EXPECT_EQ(column(rows(marketing), "NAME"), QStringList{"Whitaker/Nora"});
}

TEST_F(MergeLabelAddressesTest, KindsAndMonthsOutsideTheirFixedNamesAreRefusedBeforeAnyStatement)
{
    const std::pair<const char *, const char *> cases[] = {{"1 or 1=1", "JAN1"}, {"0", "JAN1 = 'X' or 1"}, {"4", "JAN1"}};
    for (const auto &[kind, month] : cases) {
        SCOPED_TRACE(kind);
        LabelAddressRequest request;
        request.addressType = QLatin1String(kind);
        request.monthColumn = QLatin1String(month);
        request.profileNos = {10};
        EXPECT_THROW(rows(request), std::exception);
        request.profileNos.clear();
        request.singleProfNo = 10;
        EXPECT_THROW(rows(request), std::exception);
    }
    EXPECT_EQ(value("select count(*) from PROFILE").toInt(), 4);
}

TEST_F(MergeLabelAddressesTest, CurrentResultsOfAManagerQueryAreLabelledWhole)
{
    addBulkProfiles(3000);
    const QString bulk = QStringLiteral("SELECT\nP.PROFILENO,\nP.NAME\nFROM\nPROFILE P\nWHERE\n"
                                        "P.NAME STARTING WITH 'Bulk'\nORDER BY P.PROFILENO");
    // The grid has fetched the first hundred rows of the query's 3,000.
    LabelAddressRequest request;
    request.addressType = QStringLiteral("1");
    request.managerRows = fetched(QStringLiteral("select first 100 PROFILENO, NAME from PROFILE "
                                                 "where AGENCY_LINKNO = 1 and NAME starting with 'Bulk' order by PROFILENO"));
    ASSERT_EQ(request.managerRows->recordCount(), 100);
    request.managerSql = bulk.split(u'\n');
    request.isCurrentView = true;
    const QList<LabelAddressRow> found = rows(request);
    EXPECT_EQ(found.size(), 3000);
    EXPECT_FALSE(column(found, "NAME").contains(QStringLiteral("Bulk other"))) << "agency 2's client";

    // The selected rows of the same result are labelled by their keys.
    request.isCurrentView = false;
    request.selectedRows = {0, 5};
    EXPECT_EQ(column(rows(request), "NAME"), (QStringList{"Bulk 1001", "Bulk 1006"}));
}

TEST_F(MergeLabelAddressesTest, ManagerQueriesOfSeveralPartsAndTheirOwnTravelers)
{
    struct Case
    {
        const char *name;
        QStringList sql;
        bool travelers;
        QStringList names;
        QStringList travelerNames;
    };
    const QStringList profiles{"SELECT", "P.PROFILENO", "FROM", "PROFILE P"};
    const QStringList travelers{"SELECT", "P.PROFILENO, T.PASSENGERNO", "FROM", "PROFILE P",
                                "JOIN PROFILEPASSENGER PP ON PP.PROFILE_LINKNO=P.PROFILENO",
                                "JOIN PASSENGER T ON T.PASSENGERNO=PP.PASSENGER_LINKNO"};
    const Case cases[] = {
        {"two parts by UNION ALL", profiles + QStringList{"WHERE", "P.PROFILENO = 10", "UNION ALL"} + profiles
             + QStringList{"WHERE", "P.NAME = 'Acme UNION'", "OR P.PROFILENO = 20"},
         false, {"Acme", "Whitaker/Nora"}, {"", ""}},
        {"every profile of the table, agency 2's left out", profiles, false,
         {"Acme", "Travis/Maria", "Whitaker/Nora"}, {"", "", ""}},
        {"the manager's own agency parameter", profiles + QStringList{"WHERE", "P.AGENCY_LINKNO=:AGENCY"}, false,
         {"Acme", "Travis/Maria", "Whitaker/Nora"}, {"", "", ""}},
        {"the manager's own travelers", travelers + QStringList{"WHERE", "T.FIRSTNAME = 'Tom'"}, true,
         {"Whitaker/Nora"}, {"Tom"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LabelAddressRequest request;
        request.addressType = QStringLiteral("1");
        request.switches.travelers = c.travelers;
        request.sortBy = 0;
        request.managerRows = fetched(QStringLiteral("select first 1 PROFILENO from PROFILE where AGENCY_LINKNO = 1"));
        request.managerSql = c.sql;
        request.isCurrentView = true;
        const QList<LabelAddressRow> found = rows(request);
        EXPECT_EQ(column(found, "NAME"), c.names);
        EXPECT_EQ(column(found, "FAMEMPFIRSTNAME"), c.travelerNames);
    }
}

TEST_F(MergeLabelAddressesTest, FifteenHundredChosenRowsGoThroughTheCrossReference)
{
    addBulkProfiles(1500);
    struct Case
    {
        int rows;
        bool currentView;
    };
    for (const Case &c : {Case{1499, false}, Case{1500, false}, Case{1500, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 rows, current view %2").arg(c.rows).arg(c.currentView).toStdString());
        const std::shared_ptr<DataSet> shown = fetched(
            QStringLiteral("select first %1 PROFILENO, PROFILETYPE_LINKCODE from PROFILE where NAME starting with 'Bulk' "
                           "and AGENCY_LINKNO = 1 order by PROFILENO")
                .arg(c.rows));
        // The other agency's client among the rows still gets no label.
        auto labels = CreateClientDM<TdmMergeLabelClient>(m_manager.get());
        DataSetMergeRows grid(shown.get(), allRows(*shown));
        labels->SetAddrType(QStringLiteral("1"));
        labels->SetCurrentGrid(&grid);
        labels->SetCurrentQuery(shown.get());
        labels->SetIsCurrentView(c.currentView);
        EXPECT_EQ(labels->ReportID().startsWith(QStringLiteral("REPQ")), c.rows == 1500);
        EXPECT_EQ(labels->GetCurrentView().recordCount(), c.rows);
    }
    EXPECT_EQ(value("select count(*) from PROFILECROSSREF").toInt(), 0) << "the merge's keys go with its module";
}
