/*
 * Runs the label address query on a small test database and compares the rows found for different
 * address kinds, switches and the marketing option. The fixture refills its tables before each
 * test and then connects a client; rows() hands a request to MergeLabelAddresses and column()
 * takes one field out of the result. The last test works one level lower, setting the parameters
 * of TdmMergeLabelClient directly to see that SQL slipped into them is refused.
 */
#include "features/reports/client/mergelabeladdresses.h"

#include "features/profiles/client/tdmmergelabelclient.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"

#include <QDate>

#include <gtest/gtest.h>

/// Two clients of agency 1 with their addresses, a traveler and a phone; one client of agency 2.
class MergeLabelAddressesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // The tests that depend on the month build the column name in the same way, so the data
        // fits whatever month they run in.
        const QString month = LabelRun::MonthColumnName(QDate::currentDate());
        // Rows that link to others are deleted before the rows they point to, with PROFILE last.
        for (const char *table : {"COMMUNICATION", "PROFILEPASSENGER", "PASSENGER", "ADDRINSTANCE", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        // The agent comes first because client 10 refers to it through PRIMARYAGENT_LINKNO.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
            "values (30, 'A', 'Travis/Maria', 'Maria', 'Travis', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, PRIMARYAGENT_LINKNO, "
            "AGENCY_LINKNO) values (10, 'I', 'Whitaker/Nora', 'Nora', 'Whitaker', 30, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (20, 'C', 'Acme', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (90, 'I', 'Other/Ann', 2)");
        address(101, 10, 1, "Boston", "Y");
        address(102, 10, 4, "Naples", "Y");
        // Serves twice: as the client's address of kind 2 and, through ADDRESS_LINKNO 103 below,
        // as the address of the traveler Tom.
        address(103, 10, 2, "Billing Town", "Y");
        // The one address without marketing permission; Acme drops out of the marketing result
        // because of it, although its address of kind 4 has permission.
        address(201, 20, 1, "Albany", "N");
        address(202, 20, 4, "Winter Haven", "Y");
        address(901, 90, 1, "Elsewhere", "Y", 2);
        // Nora's secondary address is in effect this month; Acme's is not.
        run(QStringLiteral("update ADDRINSTANCE set %1 = 'X' where ADDRESS_LINKNO = 102").arg(month));
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (11, 'Whitaker/Tom', 'Tom', 'Whitaker', 103, 1)");
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
            "values (12, 'Whitaker/Lily', 'Lily', 'Whitaker', 1)");
        // The sort numbers put Tom (11) before Lily (12), the reverse of their first names, so a
        // test can tell the two orders apart.
        for (int passenger : {11, 12})
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                               "AGENCY_LINKNO) values (10, %1, 'N', %1, 1)")
                    .arg(passenger));
        // Two phones of the same type that differ in ISPRIMARY; a query ignoring that flag would
        // return the second one or double the rows.
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, PERMITMARKET, "
            "AGENCY_LINKNO) values (1, 10, 2, '617-555-0101', 'Y', 'Y', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, PERMITMARKET, "
            "AGENCY_LINKNO) values (2, 10, 2, '617-555-0199', 'N', 'Y', 1)");
        connectClient(1);
    }
    void TearDown() override { disconnectClient(); }

    // Writes the address and the ADDRINSTANCE row that ties it to a profile under a kind. The
    // number doubles as the house number, so 101 gives "101 Harbour Street". The city goes between
    // plain SQL quotes and must not contain an apostrophe.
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
    // The manager is passed as a function and so is fetched when the query asks for it. The query
    // object lives only for this call.
    QList<LabelAddressRow> rows(const LabelAddressRequest &request)
    {
        MergeLabelAddresses addresses([this] { return m_manager.get(); });
        return addresses.Rows(request);
    }
    // A row that lacks the field adds an empty text, so the list stays as long as the result and
    // its positions match the rows.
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
    // Kind "0" means the address in effect: Nora's secondary one is marked for this month and
    // gives Naples, while Acme's is not, so its main address in Albany is used. A profile without
    // an address of the requested kind keeps its row with an empty city.
    const Case cases[] = {{"1", {"Albany", "Boston"}},
                          {"0", {"Albany", "Naples"}},
                          {"2", {"", "Billing Town"}},
                          {"5", {"", ""}}};
    for (const Case &c : cases) {
        LabelAddressRequest request;
        request.addressType = QLatin1String(c.kind);
        request.monthColumn = LabelRun::MonthColumnName(QDate::currentDate());
        // Profile 90 belongs to agency 2 and is asked for on purpose; it must be missing from the
        // result.
        request.profileNos = {10, 20, 90};
        // The names come back in alphabetical order, although Nora's number stands first in the
        // request.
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
    // One client with two travelers yields two rows, and the client's phone and agent are repeated
    // on both.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(column(found, "FAMEMPFIRSTNAME"), (QStringList{"Lily", "Tom"})) << "sorted by the traveler's first name";
    // Lily has no address of her own and gets an empty city, not that of the client.
    EXPECT_EQ(column(found, "FAMEMPCITY"), (QStringList{"", "Billing Town"}));
    EXPECT_EQ(column(found, "PHONE"), (QStringList{"617-555-0101", "617-555-0101"})) << "the primary phone only";
    EXPECT_EQ(column(found, "AGENTNAME"), (QStringList{"Travis/Maria", "Travis/Maria"}));

    // The traveler of the profile window limits its rows.
    request.passengerNos = {11};
    // The other settings of the request still apply; only the list of travelers has been narrowed.
    found = rows(request);
    EXPECT_EQ(column(found, "FAMEMPFIRSTNAME"), QStringList{"Tom"});

    // Only addresses that permit marketing.
    LabelAddressRequest marketing;
    marketing.addressType = QStringLiteral("1");
    marketing.profileNos = {10, 20};
    marketing.incMarkPermitOnly = true;
    // The filter looks at the address picked for the requested kind: of the two main addresses,
    // only the one in Boston has permission.
    EXPECT_EQ(column(rows(marketing), "NAME"), QStringList{"Whitaker/Nora"});
}

TEST_F(MergeLabelAddressesTest, ListsAndKindsThatAreNoNumbersAreRefusedBeforeAnyStatement)
{
    // Sets three valid parameters and then overwrites one, so a refusal can be due to that value
    // alone. A new client each time keeps the cases apart.
    const auto refused = [this](const QString &param, const QString &value) {
        const std::unique_ptr<TdmMergeLabelClient> labels = CreateClientDM<TdmMergeLabelClient>(m_manager.get());
        labels->PrepareQuery();
        labels->ParamByName(QStringLiteral("LABELPROFILENOS")).setAsString(QStringLiteral("10"));
        labels->ParamByName(QStringLiteral("LABELADDRTYPE")).setAsString(QStringLiteral("0"));
        labels->ParamByName(QStringLiteral("LABELMONTH")).setAsString(QStringLiteral("JAN1"));
        labels->ParamByName(param).setAsString(value);
        // Only RunQuery is guarded. An exception while preparing or setting parameters would fail
        // the test and not pass for a refusal.
        try {
            labels->RunQuery();
        } catch (const std::exception &) {
            return true;
        }
        return false;
    };
    // Each value begins like a valid one and continues with SQL, so checking just its start would
    // not be enough.
    const std::pair<const char *, const char *> cases[] = {{"LABELPROFILENOS", "10,20;DROP TABLE PROFILE"},
                                                           {"LABELADDRTYPE", "1 or 1=1"},
                                                           {"LABELMONTH", "JAN1 = 'X' or 1"}};
    for (const auto &[param, value] : cases) {
        EXPECT_TRUE(refused(QLatin1String(param), QLatin1String(value))) << param;
    }
    // Profiles 10, 20, 30 and 90 are all still there, so the DROP in the first value was not
    // carried out.
    EXPECT_EQ(value("select count(*) from PROFILE").toInt(), 4);
}
