/*
 * Runs one set of cases against two profile modules, TdmServerProfile and TdmServerNewProfile,
 * which have to give identical answers. The cases cover balances and accounting links, agent
 * commissions, interface IDs, card and bank numbers, and bulk changes of groups and marketing
 * codes. The fixture clears the tables, opens a session of agency 1 with every record right and
 * connects the module to it; tests needing other rights or another agency build their own session
 * and module. Seeds go straight into the database, except for cards, which are saved through a
 * profile module. Progress reports are gathered in a list of the fixture, so that their order can
 * be compared along with the stored rows.
 */
#include "data/dataset/dataset.h"
#include "data/userpermissions.h"
#include "features/profiles/server/tdmservernewprofile.h"
#include "features/profiles/server/tdmserverprofile.h"

#include "server/recordmoduletest.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

// One progress report. The defaulted comparison lets a test compare whole vectors, which checks
// the number and the order of the reports at once.
struct Report
{
    QString msg;
    int progress;
    bool operator==(const Report &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Report.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Report &report, std::ostream *os)
{
    *os << report.msg.toStdString() << ' ' << report.progress;
}

} // namespace

/// Both profile modules answer through the same services: every case runs against each of them.
template<class Module>
class ProfileServicesTest : public RecordModuleTest<Module>
{
protected:
    using TestFixtureBase = RecordModuleTest<Module>;

    void SetUp() override
    {
        // The base class depends on the template parameter, so its members are not found by an
        // unqualified name. That is why they are reached through this, TestFixtureBase or the full
        // base name.
        RecordModuleTest<Module>::SetUp();
        // Details come before the rows they refer to, for example PAYDTL before PAYMENT and
        // PROFILEPASSENGER before PASSENGER, so that foreign keys do not stop the clean-up.
        for (const char *table : {"PAYDTL", "PAYMENT", "BOOKING", "INVOICE", "RESCARDPASSENGERS", "RESCARD", "CC",
                                  "PROFILEPASSENGER", "PASSENGER", "ADDRINSTANCE", "ADDRESS", "PROFILE",
                                  "TRAVELTYPE", "MARKETINGCODE", "CARDTYPE"})
            TestFixtureBase::run(QStringLiteral("delete from ") + QLatin1String(table));
        // CARDTYPE has just been emptied. The card test stores its cards with types 0 and 6, so
        // both have to be put back.
        TestFixtureBase::run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card')");
        TestFixtureBase::run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (6, 'Bank Account')");
        this->m_session = TestFixtureBase::makeSession(Agency);
        // The screens asking these questions are an agent's, who reads every kind of profile.
        TestFixtureBase::grantEveryRecordRight(*this->m_session);
        this->m_module.SetDatabaseDM(this->m_session.get());
    }

    // The extra columns let a test set just the fields it is about. A call without them inserts a
    // row with number, type, name and agency.
    static void profile(qint64 profileNo, const char *type, const QString &more = {}, qint64 agency = Agency)
    {
        // `more` is ", COLUMN, …" and ", value, …" separated by a '|'.
        const QString columns = more.section(u'|', 0, 0);
        // With ", RATE1|, 500" the columns part is ", RATE1" and the values part ", 500". An empty
        // text gives two empty parts, and the statement stays valid. Each part has to start with
        // its own comma.
        const QString values = more.section(u'|', 1, 1);
        // The columns are filled in first and the later calls scan the result again, so the extra
        // text must not contain a percent sign followed by a digit.
        TestFixtureBase::run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO%1) values "
                           "(%2, '%3', 'Profile %2', %4%5)")
                .arg(columns)
                .arg(profileNo)
                .arg(QLatin1String(type))
                .arg(agency)
                .arg(values));
    }

    // The condition is pasted in as SQL. The default 1=1 counts the whole table across agencies,
    // which is what the rollback check needs.
    static qint64 marketingRows(const QString &condition = QStringLiteral("1=1"))
    {
        return TestFixtureBase::count(QStringLiteral("select count(*) from MARKETING where ") + condition);
    }

    // The seeds leave MODIFYBY unset, so the count equals the number of profiles a service has
    // marked as changed.
    static qint64 stamped()
    {
        return TestFixtureBase::count("select count(*) from PROFILE where MODIFYBY = 'AGENT1'");
    }

    /// Collects the reports the module sends in m_reports, answering a report of `cancelAt` with a cancel.
    void watchProgress(int cancelAt = -1)
    {
        // Starting from an empty list allows one test to watch two runs in turn and compare each
        // by itself.
        this->m_reports.clear();
        // The cancel flag is assigned on each report, true only when the progress equals cancelAt.
        // The default -1 matches none of the reported 0, 40 and 80. The callback holds the
        // fixture's address, so the module must not report after the fixture is gone.
        this->m_module.SetLocalQueryStatusCallback([this, cancelAt](const QString &msg, int progress, bool &cancel) {
            this->m_reports.push_back({msg, progress});
            cancel = progress == cancelAt;
        });
    }

    std::vector<Report> m_reports;
};


using ProfileModules = ::testing::Types<TdmServerProfile, TdmServerNewProfile>;
// Each case is instantiated once per module in the list. Inside a case TypeParam is the module's
// type and TestFixture the matching fixture.
TYPED_TEST_SUITE(ProfileServicesTest, ProfileModules);

// ---------------------------------------------------------------------------
// Balances and accounting links

TYPED_TEST(ProfileServicesTest, BalancesOfTwoAgenciesAreKeptApart)
{
    // Profile 10 gets a first ledger link of 7 and a second rate of 1250, while the second link
    // and the branch are left out on purpose for the ledger question below.
    TestFixture::profile(10, "C", ", UNAPPLIEDBALANCE, CREDITLIMIT, GL_LINKNO, GL2RATE|, 1000, 500000, 7, 1250");
    TestFixture::profile(20, "C", ", UNAPPLIEDBALANCE, CREDITLIMIT|, 0, 900000", OtherAgency);
    // The invoice number serves as key and as printed number. The status decides whether the
    // invoice counts: O is open, V is void.
    const auto invoice = [](qint64 invoiceNo, qint64 client, const char *status, qint64 agency) {
        TestFixture::run(QStringLiteral("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, "
                           "INVOICETYPE_LINKCODE, CLIENT_LINKNO, PAYSTATUS_LINKCODE, AGENCY_LINKNO) values "
                           "(%1, '2026-01-05', %1, 1, 'S', %2, '%3', %4)")
                .arg(invoiceNo)
                .arg(client)
                .arg(QLatin1String(status))
                .arg(agency));
    };
    const auto booking = [](qint64 bookingNo, qint64 invoiceNo, qint64 amount, qint64 agency) {
        TestFixture::run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, AGENCY_LINKNO) values "
                           "(%1, %2, %3, %4)")
                .arg(bookingNo)
                .arg(invoiceNo)
                .arg(amount)
                .arg(agency));
    };
    // The payee type is a parameter because one invoice can carry payments to different parties.
    // The agency is fixed at 1.
    const auto paid = [](qint64 detailNo, qint64 invoiceNo, qint64 amount, const char *payee) {
        TestFixture::run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, INVOICE_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
                           "AGENCY_LINKNO) values (%1, %2, %3, '%4', 1)")
                .arg(detailNo)
                .arg(invoiceNo)
                .arg(amount)
                .arg(QLatin1String(payee)));
    };
    invoice(1, 10, "O", Agency);
    booking(1, 1, 100000, Agency);
    booking(2, 1, 25050, Agency);
    paid(1, 1, 30000, "C");
    paid(2, 1, 99999, "V"); // a vendor payment does not pay the client's bill
    invoice(2, 10, "V", Agency);
    booking(3, 2, 7777, Agency); // a void invoice owes nothing
    invoice(3, 20, "O", OtherAgency);
    booking(4, 3, 5000, OtherAgency);

    // Remembered after the seeding and before the first question, so a connection that a service
    // fails to release shows up as a difference at the end.
    const int holds = this->m_session->DatabaseConnectionCount();
    auto other = TestFixture::makeSession(OtherAgency);
    TestFixture::grantEveryRecordRight(*other);
    // A second module on a session of agency 2, alive at the same time as the first. An answer
    // leaking from one agency to the other would show in the alternating calls.
    TypeParam otherModule;
    otherModule.SetDatabaseDM(other.get());

    // The bookings give 100000 + 25050 = 125050. Less the client's payment of 30000 and the
    // unapplied 1000, this leaves 94050. The vendor's 99999 and the void invoice's 7777 do not
    // enter.
    EXPECT_EQ(this->m_module.GetProfileOpenBalance(10), 125050 - 30000 - 1000);
    EXPECT_EQ(this->m_module.GetProfileOpenBalance(20), 0) << "another agency's client";
    // Profile 20 has one booking of 5000, no payment and an unapplied balance of 0, so the full
    // amount is open.
    EXPECT_EQ(otherModule.GetProfileOpenBalance(20), 5000);
    EXPECT_EQ(otherModule.GetProfileOpenBalance(10), 0);
    // Another agency's invoice naming agency 1's client never moves that client's balance.
    invoice(4, 10, "O", OtherAgency);
    // Without a filter on the agency of the invoice, this 3333 would raise the balance from 94050
    // to 97383.
    booking(5, 4, 3333, OtherAgency);
    EXPECT_EQ(this->m_module.GetProfileOpenBalance(10), 125050 - 30000 - 1000);
    EXPECT_EQ(this->m_module.GetProfileCreditLimit(10), 500000);
    // A client of another agency yields 0, just as the open balance does, and no exception. A
    // caller cannot tell this 0 from a limit that is really zero.
    EXPECT_EQ(this->m_module.GetProfileCreditLimit(20), 0);
    EXPECT_EQ(otherModule.GetProfileCreditLimit(20), 900000);
    EXPECT_EQ(this->m_module.GetUnappliedBalance(10), 1000);
    EXPECT_EQ(otherModule.GetUnappliedBalance(10), 0);

    qint64 gl1 = 0, gl2 = 0, branch = 0;
    int gl2Rate = 0;
    this->m_module.GetGLNumbers(10, gl1, gl2, gl2Rate, branch);
    // What is not set has two forms here: a missing ledger link is 0, while a missing branch is
    // -1.
    EXPECT_EQ((std::vector<qint64>{gl1, gl2, gl2Rate, branch}), (std::vector<qint64>{7, 0, 1250, -1}));
    otherModule.GetGLNumbers(10, gl1, gl2, gl2Rate, branch);
    // The variables still hold 7 and 1250 from the call before, so this also shows that the
    // outputs are overwritten for a profile the agency does not have. The rate then turns to -1.
    EXPECT_EQ((std::vector<qint64>{gl1, gl2, gl2Rate, branch}), (std::vector<qint64>{0, 0, -1, -1}));
    EXPECT_EQ(this->m_session->DatabaseConnectionCount(), holds) << "each question gives its hold back";
}

TYPED_TEST(ProfileServicesTest, RateInfoAnswersMinusOneForWhatIsNotSet)
{
    TestFixture::profile(10, "A", ", RATE1, OUTSIDERATE, INTERFACEID|, 500, null, 'AG10'");
    int rate1 = 0, rate2 = 0;
    // A leftover text makes it visible if the call returns without writing the ID.
    QString id = QStringLiteral("stale");
    this->m_module.GetRateInfo(10, rate1, rate2, id, 3);
    EXPECT_EQ(rate1, 500);
    // The outside rate is stored as null, so the caller gets -1 and can tell it from a rate of 0.
    EXPECT_EQ(rate2, -1);
    EXPECT_EQ(id, "AG10");
    // There is no profile 99. It raises no error: both rates become -1 and the ID is emptied,
    // although it held AG10 a moment ago.
    this->m_module.GetRateInfo(99, rate1, rate2, id, 3);
    EXPECT_EQ(rate1, -1);
    EXPECT_EQ(rate2, -1);
    EXPECT_EQ(id, "");
}

// ---------------------------------------------------------------------------
// An agent's commission

TYPED_TEST(ProfileServicesTest, TheAgentRatePrecedenceTable)
{
    // Agent 100 has its own rates per travel type 1 (rates and amounts) and 2 (amounts only).
    TestFixture::profile(100, "A", ", RATE1, OUTSIDERATE, INTERFACEID|, 1000, 2000, 'AG100'");
    // Inside and outside, rate and amount all have different numbers, so a mixed-up column cannot
    // give the expected result by chance.
    TestFixture::run("insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, INSIDERATE, OUTSIDERATE, INSIDEAMT, "
        "OUTSIDEAMT, AGENCY_LINKNO) values (100, 1, 111, 222, 333, 444, 1)");
    TestFixture::run("insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, INSIDEAMT, OUTSIDEAMT, AGENCY_LINKNO) "
        "values (100, 2, 555, 666, 1)");
    // Agent 101 has no rates of its own.
    TestFixture::profile(101, "A", ", RATE1, OUTSIDERATE|, null, null");
    // Agent 102 has rates but belongs to agency 2, so a session of agency 1 must answer 0 and not
    // 1000.
    TestFixture::profile(102, "A", ", RATE1, OUTSIDERATE|, 1000, 2000", OtherAgency);
    // Travel type 1 gives rates, 2 amounts, 3 nothing, 4 a rate with a half; 3 of the other agency has rates.
    TestFixture::run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, INSIDEAGENTRATE, OUTSIDEAGENTRATE, AGENCY_LINKNO) "
        "values (1, 'Air', 250, 350, 1)");
    TestFixture::run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, INSIDEAGENTAMT, OUTSIDEAGENTAMT, AGENCY_LINKNO) "
        "values (2, 'Hotel', 1500, 2500, 1)");
    TestFixture::run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (3, 'Car', 1)");
    TestFixture::run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, INSIDEAGENTRATE, AGENCY_LINKNO) "
        "values (4, 'Cruise', 12.5, 1)");
    // Travel type 3 exists in both agencies. If the lookup ignored the agency, the 9000 of agency
    // 2 would appear where agency 1 expects nothing or the agent's own rate.
    TestFixture::run("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, INSIDEAGENTRATE, OUTSIDEAGENTRATE, AGENCY_LINKNO) "
        "values (3, 'Car', 9000, 9000, 2)");

    // Each case names agent, agent type and travel type, then the rate and amount decided on. At
    // most one of the two results is other than zero. An agent type of one blank means inside,
    // whereas an empty one means outside. The stored 12.5 comes out as 12, since halves go to the
    // even neighbour; rounding them up would give 13.
    const struct
    {
        const char *name;
        qint64 agentNo;
        const char *agentType;
        int travelType;
        int rate;
        qint64 amount;
    } cases[] = {
        {"agent's rate for the travel type, inside", 100, "I", 1, 111, 0},
        {"agent's rate for the travel type, blank type is inside", 100, " ", 1, 111, 0},
        {"agent's rate for the travel type, outside", 100, "O", 1, 222, 0},
        {"empty agent type is outside", 100, "", 1, 222, 0},
        {"agent's amount for the travel type, inside", 100, "I", 2, 0, 555},
        {"agent's amount for the travel type, outside", 100, "O", 2, 0, 666},
        {"agent's own rate when nothing else is set, inside", 100, "I", 3, 1000, 0},
        {"agent's own rate when nothing else is set, outside", 100, "O", 3, 2000, 0},
        {"travel type's rate, inside", 101, "I", 1, 250, 0},
        {"travel type's rate, outside", 101, "O", 1, 350, 0},
        {"travel type's amount, inside", 101, "I", 2, 0, 1500},
        {"travel type's outside amount with no per-type rates", 101, "O", 2, 0, 2500},
        {"travel type's rate rounds halves to even", 101, "I", 4, 12, 0},
        {"nothing set anywhere", 101, "I", 3, 0, 0},
        {"travel type the agency does not have", 101, "I", 77, 0, 0},
        {"agent of another agency", 102, "I", 3, 0, 0},
        {"no such agent", 999, "I", 1, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -5, so an output left untouched by the call cannot pass for a result.
        int rate = -5, profileInside = -5, profileOutside = -5, ttInside = -5, ttOutside = -5;
        qint64 amount = -5, ttInsideAmt = -5, ttOutsideAmt = -5;
        QString id = QStringLiteral("stale");
        this->m_module.GetAgentRateInfo(c.agentNo, QLatin1String(c.agentType), c.travelType, rate, amount, profileInside,
                                  profileOutside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt, id);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(amount, c.amount);
    }

    // What was found is handed back beside the decision.
    int rate = 0, profileInside = 0, profileOutside = 0, ttInside = 0, ttOutside = 0;
    qint64 amount = 0, ttInsideAmt = 0, ttOutsideAmt = 0;
    QString id;
    this->m_module.GetAgentRateInfo(100, QStringLiteral("I"), 1, rate, amount, profileInside, profileOutside, ttInside,
                              ttOutside, ttInsideAmt, ttOutsideAmt, id);
    // The last four come from the agent's own row for travel type 1 and not from the travel type
    // itself, whose rates are 250 and 350. The agent's general rates of 1000 and 2000 are reported
    // too, although 111 was the rate decided on.
    EXPECT_EQ((std::vector<qint64>{profileInside, profileOutside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt}),
              (std::vector<qint64>{1000, 2000, 111, 222, 333, 444}));
    EXPECT_EQ(id, "AG100");
    this->m_module.GetAgentRateInfo(999, QStringLiteral("I"), 1, rate, amount, profileInside, profileOutside, ttInside,
                              ttOutside, ttInsideAmt, ttOutsideAmt, id);
    // An unknown agent gives zeros throughout, even though travel type 1 has rates of its own.
    // GetRateInfo differs here, as it answers -1 for a missing profile.
    EXPECT_EQ((std::vector<qint64>{profileInside, profileOutside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt}),
              (std::vector<qint64>(6, 0)));
    EXPECT_EQ(id, "");
}

// ---------------------------------------------------------------------------
// Interface IDs

TYPED_TEST(ProfileServicesTest, InterfaceIDsClashOnlyWithinTheProfileTypesGroup)
{
    // X1 is held by a leisure profile and by a vendor at the same time. This is allowed, because
    // leisure and corporate profiles form one group and vendors another.
    TestFixture::profile(1, "I", ", INTERFACEID|, 'X1'");
    TestFixture::profile(2, "C", ", INTERFACEID|, 'X2'");
    TestFixture::profile(3, "V", ", INTERFACEID|, 'X1'");
    TestFixture::profile(4, "C", ", INTERFACEID|, 'Y9'", OtherAgency);
    // The profile number is the one being edited and is left out of the search. With 50, which
    // none of the seeds uses, every holder of the ID in the group counts.
    const struct
    {
        const char *name;
        const char *id;
        const char *type;
        qint64 profileNo;
        bool clash;
    } cases[] = {
        {"corporate meets leisure", "X1", "C", 50, true},
        {"leisure meets corporate", "X2", "I", 50, true},
        {"the profile itself never clashes", "X2", "C", 2, false},
        {"a vendor's ID is not a client's", "X1", "I", 1, false},
        {"vendor meets vendor", "X1", "V", 50, true},
        {"vendor does not meet a corporate profile", "X2", "V", 50, false},
        {"the vendor itself", "X1", "V", 3, false},
        {"another agency's profile", "Y9", "C", 50, false},
        {"a type is a value, never SQL", "X1", "'", 50, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The case with a lone quote as type expects a plain false. If the type were pasted into
        // the statement, the quote would break it and the call would fail.
        EXPECT_EQ(this->m_module.CheckInterfaceID(QLatin1String(c.id), QLatin1String(c.type), c.profileNo), c.clash);
    }
}

TYPED_TEST(ProfileServicesTest, FindProfileByIDForAirlinesIgnoresVendorsWithoutAnAirline)
{
    // Both vendors of agency 1 carry the ID AA, and profile 6 alone has an airline number. The
    // flag therefore has to change the answer from 5 to 6.
    TestFixture::profile(5, "V", ", INTERFACEID|, 'AA'");
    TestFixture::profile(6, "V", ", INTERFACEID, AIRLINENO|, 'AA', 1");
    TestFixture::profile(7, "V", ", INTERFACEID, AIRLINENO|, 'BB', 2", OtherAgency);
    EXPECT_EQ(this->m_module.FindProfileByID("AA", "V", false), 5);
    EXPECT_EQ(this->m_module.FindProfileByID("AA", "V", true), 6);
    // No match is answered with -1 and no exception. The ID exists, but not for type C.
    EXPECT_EQ(this->m_module.FindProfileByID("AA", "C", false), -1);
    // Profile 7 fits the ID, the type and the airline condition, so the agency is the one thing
    // that rules it out.
    EXPECT_EQ(this->m_module.FindProfileByID("BB", "V", true), -1);
}

// ---------------------------------------------------------------------------
// Other questions

TYPED_TEST(ProfileServicesTest, ProvinceTravelersAndAgentsOfAProfile)
{
    TestFixture::profile(10, "C");
    TestFixture::profile(11, "C");
    // Each text fills three columns at once: number, state and country. The addresses are stored
    // with ON last, so the expected answer cannot come from simply taking the first row.
    for (const char *address : {"1, 'NY', 'USA'", "2, 'QC', 'ca'", "3, 'ON', 'Canada'"})
        TestFixture::run(QStringLiteral("insert into ADDRESS (ADDRESSNO, STATE, COUNTRY, PROFILE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 10, 1)")
                .arg(QLatin1String(address)));
    TestFixture::run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
        "values (10, 1, 3, 1)");
    QString name = QStringLiteral("stale");
    EXPECT_EQ(this->m_module.GetProfileProvince(10, name), "ON") << "the address serving as type 1 first";
    EXPECT_EQ(name, "Profile 10");
    // Profile 11 exists but has no address. The name comes back empty along with the province, so
    // it cannot be used to check whether the profile exists.
    EXPECT_EQ(this->m_module.GetProfileProvince(11, name), "");
    EXPECT_EQ(name, "");

    // Profile 10 is the client and 11 the agent. The question looks at the client side, so the
    // agent of this row gets false.
    TestFixture::run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENCY_LINKNO) values (1, 10, 11, 1)");
    EXPECT_TRUE(this->m_module.ProfileHasClientAgents(10));
    EXPECT_FALSE(this->m_module.ProfileHasClientAgents(11));

    // Traveler 100 (with a provider ID) belongs to profile 10 alone, 101 is shared, 102 has no ID.
    TestFixture::run("insert into PASSENGER (PASSENGERNO, NAME, SPUNIQUEID, AGENCY_LINKNO) values (100, 'ANN', 'SP1', 1)");
    TestFixture::run("insert into PASSENGER (PASSENGERNO, NAME, SPUNIQUEID, AGENCY_LINKNO) values (101, 'BOB', 'SP2', 1)");
    TestFixture::run("insert into PASSENGER (PASSENGERNO, NAME, SPUNIQUEID, AGENCY_LINKNO) values (102, 'CY', '', 1)");
    // Gives profile 10 the travelers 100 and 101, and profile 11 the travelers 101 and 102.
    for (const char *link : {"10, 100", "10, 101", "11, 101", "11, 102"})
        TestFixture::run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1)")
                .arg(QLatin1String(link)));
    // Traveler 100 is enough for profile 10, having an ID and a single link. Profile 11 fails on
    // both of its travelers: 101 has an ID but two links, 102 has one link but an empty ID.
    EXPECT_TRUE(this->m_module.ProfileHasSingleLinkSPTravelers(10));
    EXPECT_FALSE(this->m_module.ProfileHasSingleLinkSPTravelers(11));

    TestFixture::run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (1, 10, 1)");
    // Traveler 100 is entered on the res card while 101 merely belongs to the same profile, which
    // must not count as being linked.
    TestFixture::run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
        "values (1, 1, 100, 1)");
    EXPECT_TRUE(this->m_module.IsPassengerLinkedToRescardPassengers(100));
    EXPECT_FALSE(this->m_module.IsPassengerLinkedToRescardPassengers(101));
}

// ---------------------------------------------------------------------------
// Card and bank numbers

TYPED_TEST(ProfileServicesTest, CardAndBankNumbersComeDecipheredWithTheirMaskedFormAndExpiry)
{
    TestFixture::profile(10, "I");
    TestFixture::run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (100, 'ANN SMITH', 1)");
    TestFixture::run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (10, 100, 1)");
    {
        // The cards are stored the way a saved profile stores them: through the profile module.
        struct Writer : RecordModuleTest<TdmServerProfile>
        {
            // TestBody is pure virtual in GoogleTest's base class, so a fixture created by hand
            // needs a body. The using declarations open up protected members, since the code
            // around the struct is not part of it. SetUp is not run for such an object, which
            // keeps the seeded rows.
            void TestBody() override {}
            using RecordModuleTest::apply;
            using RecordModuleTest::load;
            using RecordModuleTest::m_module;
        } writer;
        // The writer works on the fixture's own session, so the cards belong to the same agency
        // and are written with the rights granted in SetUp.
        writer.m_module.SetDatabaseDM(this->m_session.get());
        DataSet rows;
        writer.load(rows, qint64(10));
        auto cards = nested(rows, "CardQuery");
        // The expiry date of 31 March 2027 is what later appears as /0327 behind the number.
        add(*cards, {{"CCNo", qint64(90)}, {"Profile_LinkNo", qint64(10)}, {"CCNumber", "4111111111111111"},
                     {"CardType_LinkNo", 0}, {"ExpDate", QDateTime(QDate(2027, 3, 31), QTime())}});
        // Type 6 makes this a bank account. It has a description in place of an expiry date and
        // must turn up among the bank numbers, not among the cards.
        add(*cards, {{"CCNo", qint64(91)}, {"Profile_LinkNo", qint64(10)}, {"CCNumber", "123456789"},
                     {"CardType_LinkNo", 6}, {"CardDescription", "Checking"}});
        auto travelers = nested(rows, "PassengerQuery");
        // The nested cards belong to the current traveler row, so the row has to be found first.
        // The test stops if it is missing, because the card would otherwise go to the wrong place.
        ASSERT_TRUE(travelers->locate("PassengerNo", {qint64(100)}));
        add(*nested(*travelers, "PassengerCardQuery"),
            {{"CCNo", qint64(92)}, {"Passenger_LinkNo", qint64(100)}, {"CCNumber", "4012888888881881"},
             {"CardType_LinkNo", 0}});
        writer.apply(rows);
        // Detaches the writer's module from the session, which the fixture owns and goes on using
        // after the writer is gone.
        writer.m_module.SetDatabaseDM(nullptr);
    }
    TestFixture::run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, AGENCY_LINKNO) values (5, '2026-01-05', 5, 1, 'S', 10, 1)");
    // Two payments with different numbers settle the same invoice, so the order of the answer can
    // be checked: payment 40 has to come before 41.
    TestFixture::run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, CKCCNO, PAYMETHOD_LINKNO, AMOUNT, AGENCY_LINKNO) "
        "values (40, 10, '5500000000000004', 3, 100, 1)");
    TestFixture::run("insert into PAYMENT (PAYMENTNO, PROFILE_LINKNO, CKCCNO, PAYMETHOD_LINKNO, AMOUNT, AGENCY_LINKNO) "
        "values (41, 10, '9999', 3, 100, 1)");
    TestFixture::run("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
        "AGENCY_LINKNO) values (1, 40, 5, 100, 'C', 1)");
    TestFixture::run("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, AMOUNT, PROFILETYPE_LINKCODE, "
        "AGENCY_LINKNO) values (2, 41, 5, 100, 'C', 1)");

    // The expected masks are taken from the session, so the test does not fix their form. The
    // second argument is true for card numbers and false for the bank account.
    const QString card = this->m_session->MaskNo("4111111111111111", true);
    const QString travelerCard = this->m_session->MaskNo("4012888888881881", true);
    const QString account = this->m_session->MaskNo("123456789", false);
    // Saving the cards may have been logged too. Emptying the log here means that the later counts
    // concern the questions alone.
    TestFixture::run("delete from CHANGELOG");

    // A user without the right chooses among masked numbers, and nothing is deciphered.
    EXPECT_EQ(this->m_module.GetCCNumbers(10, 0),
              card + "/0327\t" + card + "\t\r" + travelerCard + "\t" + travelerCard + "\tANN SMITH");
    // Records are separated by a carriage return and fields by a tab, so section() cuts out the
    // first record. Given invoice 5, it is the card number of that invoice's payment, with the two
    // remaining fields empty.
    EXPECT_EQ(this->m_module.GetCCNumbers(10, 5).section(u'\r', 0, 0),
              this->m_session->MaskNo("5500000000000004", true) + "\t\t");
    // Two questions have been answered by now, but with masked numbers, and such answers leave no
    // trace in the log.
    EXPECT_EQ(TestFixture::value("select count(*) from CHANGELOG").toLongLong(), 0);

    auto agent = TestFixture::makeSession(Agency, 1);
    // A back-office clerk who sees profiles and their full card numbers.
    agent->VQZUserPermissions().SetProfilePermissions(0);
    // This switch is what turns the first field from the masked into the whole number. The profile
    // permission beside it stays at 0.
    agent->VQZUserPermissions().SetEnableViewFullCCNo(true);
    TypeParam module;
    module.SetDatabaseDM(agent.get());
    // The first field now holds the whole number, with the expiry if there is one. The second
    // still holds the mask, and the third names the traveler whose card it is and is empty for the
    // profile's own card.
    EXPECT_EQ(module.GetCCNumbers(10, 0),
              "4111111111111111/0327\t" + card + "\t\r4012888888881881\t" + travelerCard + "\tANN SMITH");
    EXPECT_EQ(module.GetCCNumbers(10, 5).section(u'\r', 0, 0), "5500000000000004\t\t")
        << "the invoice's first payment leads";
    EXPECT_EQ(module.GetBankNumbers(10, 5), "123456789/Checking\t" + account + "\t")
        << "a card payment is no bank payment";
    // Two questions for cards and one for bank numbers make 3. The entry is written per answer and
    // not per number, as the first answer alone held two cards.
    EXPECT_EQ(TestFixture::value("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field' and "
                    "TABLENAME = 'PROFILE' and RECNO = 10")
                  .toLongLong(),
              3)
        << "every answer with whole numbers is logged";
    module.SetDatabaseDM(nullptr);
}

// ---------------------------------------------------------------------------
// Bulk changes

TYPED_TEST(ProfileServicesTest, AddRemoveGroupsOver250ProfilesReportsProgressAndACancelRollsEverythingBack)
{
    // The recursive query counts from 1 to 250 starting from the one-row system table, which
    // creates profiles 1001 to 1250 in a single statement. The key list below has to cover the
    // same range.
    TestFixture::run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
        "with recursive n (i) as (select 1 from rdb$database union all select i + 1 from n where i < 250) "
        "select 1000 + i, 'C', 'Client', 1 from n");
    QList<qint64> keys;
    for (qint64 key = 1001; key <= 1250; ++key)
        keys << key;
    const int holds = this->m_session->DatabaseConnectionCount();

    // Cancels at the second report, when part of the profiles has been handled. Cancelling at 0
    // would leave nothing to roll back and prove less.
    this->watchProgress(40);
    int skipped = -1;
    EXPECT_EQ(failureOf<Exception>([&] { this->m_module.AddRemoveGroups(keys, "golf,ski", {}, skipped); }),
              "AddRemoveGroups Cancelled");
    // No report follows the cancelled one. The values are percentages: 100 of 250 profiles make
    // 40, and 200 make 80.
    EXPECT_EQ(this->m_reports, (std::vector<Report>{{"AddRemoveGroups", 0}, {"AddRemoveGroups", 40}}));
    // Neither group rows nor change marks of the part already handled may remain, and the
    // connection must be released although the call ended in an exception.
    EXPECT_EQ(TestFixture::marketingRows(), 0);
    EXPECT_EQ(TestFixture::stamped(), 0);
    EXPECT_EQ(this->m_session->DatabaseConnectionCount(), holds);

    this->watchProgress();
    // The same call without a cancel. The earlier run must have left nothing behind, or some
    // profiles would be counted as skipped.
    this->m_module.AddRemoveGroups(keys, "golf,ski", {}, skipped);
    // There is no closing report of 100, so a progress display cannot wait for one.
    EXPECT_EQ(this->m_reports,
              (std::vector<Report>{{"AddRemoveGroups", 0}, {"AddRemoveGroups", 40}, {"AddRemoveGroups", 80}}));
    EXPECT_EQ(skipped, 0);
    // The groups were given in small letters and are stored in capitals, one row per profile and
    // group. The profile itself is marked as changed once, even though it received two groups.
    EXPECT_EQ(TestFixture::marketingRows("MARKETINGVALUE = 'GOLF' and MARKETINGTYPE_LINKNO = 1 and AGENCY_LINKNO = 1"), 250);
    EXPECT_EQ(TestFixture::marketingRows("MARKETINGVALUE = 'SKI'"), 250);
    EXPECT_EQ(TestFixture::stamped(), 250);
    EXPECT_EQ(this->m_session->DatabaseConnectionCount(), holds);
}

TYPED_TEST(ProfileServicesTest, ProfilesNothingChangedForAreSkipped)
{
    TestFixture::profile(1, "C");
    TestFixture::profile(2, "C");
    TestFixture::profile(3, "C", {}, OtherAgency);
    // Profile 1 already has the group in capitals. The call below passes it as "Golf", so the
    // comparison has to ignore the case or a second row would appear.
    TestFixture::run("insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) "
        "values (1, 1, 1, 'GOLF', 1)");
    int skipped = -1;

    this->m_module.AddRemoveGroups({1, 2, 3}, "Golf", {}, skipped);
    EXPECT_EQ(skipped, 2) << "profile 1 had the group, profile 3 is another agency's";
    EXPECT_EQ(TestFixture::marketingRows("PROFILE_LINKNO = 2 and MARKETINGVALUE = 'GOLF'"), 1);
    EXPECT_EQ(TestFixture::marketingRows("PROFILE_LINKNO = 3"), 0);
    EXPECT_EQ(TestFixture::count("select count(*) from PROFILE where MODIFYBY = 'AGENT1' and PROFILENO = 2"), 1);
    // The total of 1 shows that the skipped profiles 1 and 3 were not marked as changed.
    EXPECT_EQ(TestFixture::stamped(), 1);

    this->m_module.AddRemoveGroups({1}, "TENNIS", "NOT THERE", skipped);
    EXPECT_EQ(skipped, 0) << "an added group changes the profile even when no removal found a row";

    this->m_module.AddRemoveGroups({1, 2}, {}, "tennis", skipped);
    // Profile 1 loses the group it was given a moment ago, while profile 2 never had it and is
    // counted as skipped.
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(TestFixture::marketingRows("MARKETINGVALUE = 'TENNIS'"), 0);

    this->m_module.ReplaceGroup({1, 2}, {}, "SKI", skipped);
    EXPECT_EQ(skipped, 2) << "an empty old group changes nothing";
    // Profile 2 now has the old and the new group together, so replacing must not leave it with
    // SKI twice.
    TestFixture::run("insert into MARKETING (MARKETINGNO, PROFILE_LINKNO, MARKETINGTYPE_LINKNO, MARKETINGVALUE, AGENCY_LINKNO) "
        "values (9, 2, 1, 'SKI', 1)");
    TestFixture::profile(4, "C");
    this->m_module.ReplaceGroup({1, 2, 4}, "golf", "ski", skipped);
    EXPECT_EQ(skipped, 1) << "profile 4 did not have the old group";
    EXPECT_EQ(TestFixture::marketingRows("MARKETINGVALUE = 'GOLF'"), 0);
    // Profile 1 had its GOLF turned into SKI, and profile 2 keeps a single SKI. That makes 2 rows
    // in all; a plain update of the old rows would give 3.
    EXPECT_EQ(TestFixture::marketingRows("MARKETINGVALUE = 'SKI'"), 2);
    EXPECT_EQ(TestFixture::marketingRows("PROFILE_LINKNO = 4"), 0);

    this->m_module.ReplaceGroup({1}, "ski", {}, skipped);
    EXPECT_EQ(skipped, 0) << "replacing by no group removes the old one";
    EXPECT_EQ(TestFixture::marketingRows("PROFILE_LINKNO = 1"), 0);
}

TYPED_TEST(ProfileServicesTest, MarketingCodesAreTickedAndUntickedInBulk)
{
    TestFixture::profile(1, "C");
    TestFixture::profile(2, "C");
    TestFixture::run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (40, 4, 'Golf')");
    TestFixture::run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (41, 4, 'Ski')");
    // Profile 1 starts with code 41 ticked and profile 2 with no codes, so the same call meets
    // both an existing and a missing row.
    TestFixture::run("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) values (1, 41, 'Y', 1)");
    this->watchProgress();
    int skipped = -1;
    this->m_module.AddRemoveMarketingCodes({1, 2}, {40}, {41}, skipped);
    EXPECT_EQ(skipped, 0);
    // With just two profiles the opening report is the only one.
    EXPECT_EQ(this->m_reports, (std::vector<Report>{{"AddRemoveMarketingCodes", 0}}));
    // The inner query sorts the rows before they are joined, which gives the text a fixed order.
    // Unticking sets code 41 of profile 1 to N and keeps the row. Profile 2 gets no row for it, as
    // there was nothing to untick.
    EXPECT_EQ(TestFixture::value("select list(PROFILE_LINKNO || ':' || CODE_LINKNO || CHECKED, ' ') from (select * from "
                    "PROFILEMARKETING order by PROFILE_LINKNO, CODE_LINKNO)")
                  .toString(),
              "1:40Y 1:41N 2:40Y");
    this->m_module.AddRemoveMarketingCodes({2}, {}, {41}, skipped);
    EXPECT_EQ(skipped, 1) << "unticking a code the profile never had writes nothing";
}

TYPED_TEST(ProfileServicesTest, SilentLinkAddsOneLinkRowWithTheWriteRightOfTheProfilesType)
{
    TestFixture::profile(1, "C");
    TestFixture::profile(2, "V");
    TestFixture::run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (100, 'ANN SMITH', 1)");
    // A separate session, because the fixture's own has every record right and could not show a
    // refusal.
    auto clerk = TestFixture::makeSession(Agency);
    // Corporate clients may be written, vendors only read.
    clerk->KSUserPermissions().SetComProfileAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
    clerk->KSUserPermissions().SetVenProfileAccessRights(TSecAccessType::atRead);
    TypeParam module;
    module.SetDatabaseDM(clerk.get());

    // Profile 1 is corporate and may be written, so the link is made. Profile 2 is a vendor with
    // read access alone, and the same traveler is refused there.
    module.SilentLinkProfilePassenger(1, 100);
    EXPECT_EQ(failureOf<Exception>([&] { module.SilentLinkProfilePassenger(2, 100); }),
              "No permission to insert/update profiles.");
    // Lists the whole table, so it shows both that the refused link left no row and that the
    // stored one carries the agency of the session.
    EXPECT_EQ(TestFixture::value("select list(PROFILE_LINKNO || ':' || PASSENGER_LINKNO || ':' || AGENCY_LINKNO) "
                                 "from PROFILEPASSENGER")
                  .toString(),
              "1:100:1");
    EXPECT_FALSE(failureOf<Exception>([&] { module.SilentLinkProfilePassenger(1, 100); }).isEmpty())
        << "a second link of the same traveler fails and writes nothing";
    // The row from the first call is still the only one, so the failed repetition neither doubled
    // nor removed it.
    EXPECT_EQ(TestFixture::count("select count(*) from PROFILEPASSENGER"), 1);
    module.SetDatabaseDM(nullptr);
}
