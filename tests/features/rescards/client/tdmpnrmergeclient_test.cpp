/*
 * Tests the client data module that loads one profile with its details and traveler entries. The
 * suite writes its rows once, and the tests read them without changing them. Before each test the
 * fixture connects a client and builds a fresh module. A test then calls GetProfilePNR with a
 * profile number and reads the module's detail datasets, or passes the loaded more fields on to
 * CacheProfMoreField. Profile 1 has rows of each kind, profile 2 has no details, and profile 3 has
 * one more field of a high category.
 */
#include "features/rescards/client/tdmpnrmergeclient.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "fieldreads.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The agency of each seeded row and of the connection made in SetUp.
const qint64 Agency = 1;

} // namespace

class TdmPNRMergeClientTest : public ClientModuleFixture
{
protected:
    // Runs once for the suite, so a test that changed these rows would affect the tests after it.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Entries 81 to 83 name a traveler, while 84 leaves PASSENGER_LINKNO null and so belongs
        // to the profile itself. The two more fields of profile 1 are keyed against their category
        // order: 95 is for category 3 and 96 for category 1.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (1, 'C', 'Smith/John', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'C', 'Alone', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (3, 'C', 'Odd fields', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (51, 'Smith/John', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (52, 'Smith/Jane', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, AGENCY_LINKNO) values (1, 51, 1, 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, AGENCY_LINKNO) values (1, 52, 2, 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (81, 1, 51, 'SABRE', 'John 1', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (82, 1, 51, 'SABRE', 'John 2', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (83, 1, 52, 'SABRE', 'Jane 1', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (84, 1, 'SABRE', 'Profile 1', 1)",
                 "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, AGENCY_LINKNO) values (11, 1, 'Halifax', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMVALUE, AGENCY_LINKNO) values (61, 1, 'john@example.org', 1)",
                 "insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, AGENCY_LINKNO) values (71, 1, 'XXXX1111', 1)",
                 "insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) values (91, 1, 'Golf', 1)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (95, 3, 1, 'Third', 1)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (96, 1, 1, 'First', 1)",
                 "insert into PROFMOREFIELD (PROFMOREFIELDNO, MOREFIELDCAT_LINKNO, PROFILE_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (97, 4, 3, 'Fourth', 1)",
             })
            run(QLatin1String(sql));
    }

    // The client is connected before the module is created on its manager, and each test gets a
    // module with nothing loaded yet.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(Agency);
        m_module = CreateClientDM<TdmPNRMergeClient>(m_manager.get());
    }

    // The module is released while the connection still exists, the reverse of the order in SetUp.
    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    std::unique_ptr<TdmPNRMergeClient> m_module;
};

TEST_F(TdmPNRMergeClientTest, TheDetailDatasetsShowTheLoadedProfilesRows)
{
    m_module->GetProfilePNR(1);
    EXPECT_EQ(m_module->GetMainQueryDataset().fieldByName(QStringLiteral("NAME")).asString(),
              QStringLiteral("Smith/John"));
    EXPECT_EQ(column(m_module->cdsAddress(), "CITY"), QStringList{"Halifax"});
    EXPECT_EQ(column(m_module->cdsComm(), "COMMVALUE"), QStringList{"john@example.org"});
    EXPECT_EQ(column(m_module->cdsCard(), "CCNUMBER"), QStringList{"XXXX1111"});
    EXPECT_EQ(column(m_module->cdsMarketing(), "MARKETINGVALUE"), QStringList{"Golf"});
    // Rows 95 and 96, for categories 3 and 1.
    EXPECT_EQ(m_module->cdsMoreField().recordCount(), 2);
    // Entry 84 alone is listed here; the entries that name a traveler are read through
    // cdsPassEntry instead.
    EXPECT_EQ(column(m_module->cdsPNREntry(), "ENTRY"), QStringList{"Profile 1"});
    EXPECT_EQ(m_module->cdsPassenger().recordCount(), 2);

    // A second profile replaces the first one's rows.
    m_module->GetProfilePNR(2);
    EXPECT_EQ(m_module->GetMainQueryDataset().fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Alone"));
    for (DataSet *detail : {&m_module->cdsAddress(), &m_module->cdsComm(), &m_module->cdsCard(),
                            &m_module->cdsMarketing(), &m_module->cdsMoreField(), &m_module->cdsPNREntry()})
        EXPECT_TRUE(detail->isEmpty());
}

TEST_F(TdmPNRMergeClientTest, TravelerEntriesFollowTheCurrentTraveler)
{
    m_module->GetProfilePNR(1);
    DataSet &travelers = m_module->cdsPassenger();
    const struct
    {
        qint64 passengerNo;
        QStringList entries;
    } cases[] = {
        {51, {"John 1", "John 2"}},
        {52, {"Jane 1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.passengerNo);
        // Moving the cursor of the traveler dataset is all that is done to change the entries. A
        // failed locate ends the test, because the entries would then be compared with the wrong
        // traveler.
        ASSERT_TRUE(travelers.locate(QStringLiteral("PASSENGERNO"), {c.passengerNo}));
        EXPECT_EQ(column(m_module->cdsPassEntry(), "ENTRY"), c.entries);
    }
}

TEST_F(TdmPNRMergeClientTest, AProfileWithoutTravelersHasNoTravelerRowsOrEntries)
{
    m_module->GetProfilePNR(2);
    // Active and empty are separate checks: the dataset has been opened and holds zero rows,
    // rather than having stayed closed.
    EXPECT_TRUE(m_module->cdsPassenger().isActive());
    EXPECT_TRUE(m_module->cdsPassenger().isEmpty());
    EXPECT_TRUE(m_module->cdsPassEntry().isEmpty());
}

// A value lands at its category number minus one, and a category without a value gets a single
// space. With count 3, profile 1 gives "First" at index 0 for category 1, a space at 1, and
// "Third" at 2 for category 3.
TEST_F(TdmPNRMergeClientTest, MoreFieldsBecomeOneEntryPerCategory)
{
    const struct
    {
        const char *name;
        qint64 profileNo;
        int count;
        QStringList expected;
    } cases[] = {
        {"values for categories 1 and 3", 1, 3, {"First", " ", "Third"}},
        {"more categories than values", 1, 4, {"First", " ", "Third", " "}},
        {"no categories", 1, 0, {}},
        {"no values", 2, 2, {" ", " "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_module->GetProfilePNR(c.profileNo);
        // The list starts with an old item to show that the call replaces the contents instead of
        // appending. With a count of 0 the old item must be gone too.
        QStringList cache{QStringLiteral("left over")};
        m_module->CacheProfMoreField(cache, c.count);
        EXPECT_EQ(cache, c.expected);
    }
}

// Profile 3 has a value for category 4, which would go to index 3. With a count of 3 the valid
// indexes are 0 to 2, so the call raises an error carrying index 3 rather than dropping the value
// or growing the list.
TEST_F(TdmPNRMergeClientTest, AMoreFieldOfACategoryBeyondTheCountIsAnIndexError)
{
    m_module->GetProfilePNR(3);
    QStringList cache;
    EXPECT_EQ(failureOf<Exception>([&] { m_module->CacheProfMoreField(cache, 3); }),
              QStringLiteral("List index out of bounds (3)"));
}
