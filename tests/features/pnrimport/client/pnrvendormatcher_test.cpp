/*
 * Checks how a vendor named in a PNR is resolved to a vendor profile in a seeded test database.
 * Search decides from the data alone, FindPNRVendor turns to the agent where Search leaves the
 * vendor open, and ProcessFindVendor carries the result and its commission into a reservation. The
 * agent is played by RecordedAnswers, which returns preset answers and keeps what it was asked.
 * The rows are inserted once for the suite and shared by its tests, while the client connects anew
 * for each test.
 */
#include "features/pnrimport/client/pnrvendormatcher.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/pnrimport/client/pnrimportpickers.h"
#include "features/pnrimport/client/tpnrimport.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

namespace {

// The PROFILE rows and the connection use this constant, but the other inserts below spell the
// agency as a literal 1; they must agree.
const qint64 Agency = 1;
/// Above 2^31: a vendor number the model must carry whole.
const qint64 BigVendor = 3000000001LL;

/**
 * The answers an agent gives, recorded: the seam the PNR import windows fill
 * in the program (their own tests drive the real dialogs).
 */
class RecordedAnswers final : public PnrImportPickers
{
public:
    // Leaves VendorNo as the search set it unless takeVendor is positive, so a test can play an
    // agent who accepts without picking a vendor. A false answer stands for a cancelled dialog.
    bool ShowVendorQuery(TVendorInfo &info, const VendorQuery &query) override
    {
        queries.push_back(query);
        if (takeVendor > 0)
            info.VendorNo = takeVendor;
        return answer;
    }
    // Shares its answer with ShowVendorQuery, so one setting accepts or cancels both dialogs.
    bool ShowVendorNotFound(const TVendorInfo &, bool fromSupplierConnection) override
    {
        notFound.push_back(fromSupplierConnection);
        return answer;
    }
    // Part of the interface but not scripted: it returns a default choice and records nothing.
    TravelerChoice ShowTravelerMatch(const TPnrPassengerList &, TPnrPassenger &, int &) override { return {}; }

    // The defaults accept a dialog and pick nothing. Tests change these two between calls, while
    // the two vectors below keep growing, so counts taken from them are cumulative.
    bool answer = true;
    qint64 takeVendor = 0;
    std::vector<VendorQuery> queries;
    std::vector<bool> notFound;
};

} // namespace

class PnrVendorMatcherTest : public ClientModuleFixture
{
protected:
    // Hides the inherited static method of the same name, so the base setup has to be called by
    // hand, and before the first insert.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // TW, HY and SH are each shared by two vendors to make a code ambiguous; 45 has no
        // interface ID and can be reached by phone. Rates are hundredths of a percent, 1000 being
        // 10%, and are kept as text because they go into the SQL unquoted, where NULL must stay a
        // keyword.
        const struct
        {
            qint64 no;
            const char *name;
            const char *interfaceId;
            const char *rate;
            const char *active;
        } vendors[] = {
            {40, "Sole Air", "ZZ", "NULL", "Y"},
            {41, "Twin Hotel", "TW", "1000", "Y"},
            {42, "Twin Car", "TW", "800", "Y"},
            {43, "Chain One", "HY", "NULL", "Y"},
            {44, "Chain Two", "HY", "NULL", "Y"},
            {45, "Phone Inn", "", "1200", "Y"},
            {46, "Sleeping Vendor", "SV", "NULL", "N"},
            {47, "Shared A", "SH", "NULL", "Y"},
            {48, "Shared B", "SH", "NULL", "Y"},
            {BigVendor, "Big Number Lines", "BN", "1000", "Y"},
        };
        // Each arg call fills the lowest placeholders still left, so the calls must follow the
        // column order. Vendor 40 alone gets an airline number, 77.
        for (const auto &v : vendors)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, ISACTIVE, "
                               "AIRLINENO, AGENCY_LINKNO) values (%1, 'V', '%2', '%3', %4, '%5', %6, %7)")
                    .arg(v.no)
                    .arg(QLatin1String(v.name), QLatin1String(v.interfaceId), QLatin1String(v.rate),
                         QLatin1String(v.active))
                    .arg(v.no == 40 ? 77 : 0)
                    .arg(Agency));
        // Vendor 41 gets category 2 and 42 category 3, which the search pairs with ResType 1
        // (hotel) and 2 (car). The SH pair has no category row, so a category cannot separate it.
        run("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (41, 2, 1)");
        run("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (42, 3, 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (1, 45, 'Y', 2, '+1 (305) 555-1000', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (2, 45, 'Y', 1, '+1 (305) 555-1001', 1)");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
            "values (1, 45, '1 Ocean Dr', 'Miami', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (45, 1, 1, 1)");
        // Makes TWCAR a code of vendor 42 under provider 7; it differs from the vendor's interface
        // ID TW, so only a search by provider code can use it.
        run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
            "values (42, 7, 'TWCAR', 1)");
    }

    void SetUp() override { connectClient(Agency); }
    void TearDown() override { disconnectClient(); }

    // Builds the vendor as the PNR would describe it. The name FROM PNR is in no profile, so a
    // changed name shows that the profile was read. CommValue is the same for any phone given; the
    // case with 555-9999 finds nothing although CommValue still says 1000, so the formatted number
    // is the one that counts.
    static TVendorInfo vendor(const char *code, int resType, const char *chain = "", const char *phone = "")
    {
        TVendorInfo info;
        info.ClearFields(1);
        info.ResType = resType;
        info.VendorComm = 0;
        info.VendorID = QString::fromLatin1(code);
        info.VendorName = QStringLiteral("FROM PNR");
        info.ChainCode = QString::fromLatin1(chain);
        if (*phone) {
            TCommunication &comm = info.CommList.add();
            comm.CommType = 2;
            comm.CommValue = QStringLiteral("305 555 1000");
            comm.CommValueFormatted = QString::fromLatin1(phone);
        }
        return info;
    }
};

TEST_F(PnrVendorMatcherTest, the_search_decides_by_code_category_chain_or_phone)
{
    using Outcome = PnrVendorMatcher::Outcome;
    struct Case
    {
        const char *name;
        const char *code;
        int resType;
        const char *chain;
        const char *phone;
        bool byInterfaceID;
        bool tryPhone;
        Outcome outcome;
        qint64 vendorNo;
    };
    // A category narrows a list only if some vendor in it fits: TW with ResType 1 leaves 41, but
    // with ResType 3 it stays Ambiguous instead of becoming NotFound. A chain match names no
    // vendor, so the number is -1 there as it is for Ambiguous and NotFound.
    const Case cases[] = {
        {"one vendor has the interface ID", "ZZ", 0, "", "", true, false, Outcome::Found, 40},
        {"the hotel category narrows two", "TW", 1, "", "", true, false, Outcome::Found, 41},
        {"the car category narrows two", "TW", 2, "", "", true, false, Outcome::Found, 42},
        {"no category narrows two", "SH", 1, "", "", true, false, Outcome::Ambiguous, -1},
        {"two and the cruise category has none", "TW", 3, "", "", true, false, Outcome::Ambiguous, -1},
        {"an inactive vendor is no match", "SV", 1, "", "", true, false, Outcome::NotFound, -1},
        {"the chain code is some vendor's ID", "", 1, "HY", "", true, false, Outcome::ChainMatch, -1},
        {"a hotel by its primary phone", "", 1, "", "+1 (305) 555-1000", true, true, Outcome::Found, 45},
        {"a phone not asked for", "", 1, "", "+1 (305) 555-1000", true, false, Outcome::NotFound, -1},
        {"an unknown phone", "", 1, "", "+1 (305) 555-9999", true, true, Outcome::NotFound, -1},
        {"a supplier's vendor code with its provider", "TWCAR", 2, "", "", false, false, Outcome::Found, 42},
        {"a number above 2^31", "BN", 0, "", "", true, false, Outcome::Found, BigVendor},
    };
    // Search needs no pickers. The one matcher serves all cases, so nothing may carry over from
    // one search to the next.
    PnrVendorMatcher matcher(*m_manager);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVendorInfo info = vendor(c.code, c.resType, c.chain, c.phone);
        // Without the interface ID the code is looked up per provider, and 7 is the provider of
        // the seeded TWCAR row.
        if (!c.byInterfaceID)
            info.TidewireNo = 7;
        EXPECT_EQ(matcher.Search(info, c.byInterfaceID, c.tryPhone), c.outcome);
        EXPECT_EQ(info.VendorNo, c.vendorNo);
    }

    // A find also fills the vendor data from the profile: name, rate, address and communications,
    // with the second number at index 1.
    TVendorInfo phoned = vendor("", 1, "", "+1 (305) 555-1000");
    ASSERT_EQ(matcher.Search(phoned, true, true), Outcome::Found);
    EXPECT_EQ(phoned.VendorName, QStringLiteral("Phone Inn"));
    EXPECT_EQ(phoned.VendorComm, 1200);
    ASSERT_EQ(phoned.AddressList.count(), 1);
    EXPECT_EQ(phoned.AddressList.at(0).Address1, QStringLiteral("1 Ocean Dr"));
    ASSERT_EQ(phoned.CommList.count(), 2);
    EXPECT_EQ(phoned.CommList.at(1).CommValue, QStringLiteral("+1 (305) 555-1001"));
}

TEST_F(PnrVendorMatcherTest, the_agent_is_asked_only_where_the_search_did_not_decide)
{
    RecordedAnswers answers;
    PnrVendorMatcher matcher(*m_manager, &answers);

    TVendorInfo found = vendor("ZZ", 0);
    EXPECT_TRUE(matcher.FindPNRVendor(found, true, false));
    EXPECT_TRUE(answers.queries.empty());

    TVendorInfo ambiguous = vendor("SH", 1);
    // Stays in force for the chain case below, until it is set back to 0.
    answers.takeVendor = 48;
    EXPECT_TRUE(matcher.FindPNRVendor(ambiguous, true, false));
    ASSERT_EQ(answers.queries.size(), 1u);
    EXPECT_TRUE(answers.queries[0].multipleFound);
    EXPECT_EQ(answers.queries[0].listKey, QStringLiteral("SH"));
    EXPECT_EQ(ambiguous.VendorNo, 48);

    // XX9 matches no vendor, so the list is keyed by the chain code HY and the message still names
    // the code from the PNR.
    TVendorInfo chain = vendor("XX9", 1, "HY");
    EXPECT_TRUE(matcher.FindPNRVendor(chain, true, false));
    ASSERT_EQ(answers.queries.size(), 2u);
    EXPECT_EQ(answers.queries[1].listKey, QStringLiteral("HY"));
    EXPECT_EQ(answers.queries[1].message,
              QStringLiteral("No match for Vendor Interface ID [XX9] FROM PNR. Possible match for chain code. "
                             "Travel Category: Hotel"));

    answers.takeVendor = 0;
    TVendorInfo unknown = vendor("NOPE", 2);
    // True although no vendor was chosen: going on without a vendor is not a cancel.
    EXPECT_TRUE(matcher.FindPNRVendor(unknown, true, false));
    // A single entry: neither the ambiguous code nor the chain match opened this dialog.
    EXPECT_EQ(answers.notFound, std::vector<bool>{false});
    ASSERT_EQ(answers.queries.size(), 3u);
    EXPECT_FALSE(answers.queries[2].multipleFound) << "by name, Use this Vendor disabled";
    EXPECT_TRUE(answers.queries[2].listKey.isEmpty());
    EXPECT_EQ(unknown.VendorNo, -1);

    answers.answer = false;
    TVendorInfo cancelled = vendor("NOPE", 2);
    EXPECT_FALSE(matcher.FindPNRVendor(cancelled, true, false));
    EXPECT_EQ(answers.queries.size(), 3u) << "a cancelled Vendor dialog opens no query";
}

TEST_F(PnrVendorMatcherTest, each_reservation_takes_its_vendor_and_the_vendors_default_commission)
{
    struct Case
    {
        const char *name;
        int resType;
        const char *code;
        const char *arc;
        qint64 expectedVendor;
        qint64 expectedCommission;
        int expectedRate;
        std::vector<qint64> passengerComms;
    };
    // With a rate of 1000 (10%), bases of 10000 and 5000 give 1000 and 500. Through ARC these go
    // to the passengers, their sum 1500 to the reservation, and its rate stays 0. Otherwise 10% of
    // the total 15000 gives the same 1500 on the reservation, with the rate, and the passengers
    // keep 0.
    const Case cases[] = {
        {"issued through ARC: each amount gets the rate, the reservation the sum", 1, "TW", "Y", 41, 1000 + 500, 0,
         {1000, 500}},
        {"not through ARC: the reservation's rate and amount", 1, "TW", "N", 41, 1500, 1000, {0, 0}},
        {"an air vendor found by its code brings its own rate", 0, "BN", "Y", BigVendor, 1500, 0, {1000, 500}},
        {"a vendor without rate leaves it", 0, "ZZ", "N", 40, 0, 0, {0, 0}},
    };
    auto profiles = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrRescard card;
        TPnrReservation &r = card.Reservations.add();
        r.ResType = c.resType;
        r.VendorCode = QString::fromLatin1(c.code);
        r.VendorName = QStringLiteral("FROM PNR");
        r.IssuedThroughARC = QString::fromLatin1(c.arc);
        // Equals the sum of the two passenger bases, so both ways of computing lead to the same
        // commission.
        r.TotalBase = 15000;
        for (qint64 base : {10000, 5000})
            r.ResPassengerAmounts.add().Base = base;
        TPnrProvider &p = r.Providers.add();
        TPNRImport import;
        import.dmSelectProfile = profiles.get();
        import.Rescard = &card;
        // No vendor picker is set up here, so each case has to be one that the search decides
        // alone.
        ASSERT_TRUE(import.ProcessFindVendor(r, p));
        EXPECT_EQ(r.VendorNo, c.expectedVendor);
        EXPECT_EQ(r.TotalCommission, c.expectedCommission);
        EXPECT_EQ(r.TotalCommPercent, c.expectedRate);
        EXPECT_EQ(r.ResPassengerAmounts.at(0).Comm, c.passengerComms[0]);
        EXPECT_EQ(r.ResPassengerAmounts.at(1).Comm, c.passengerComms[1]);
        EXPECT_TRUE(r.VendorChainCode.isEmpty());
        EXPECT_EQ(p.ServiceProviderCode, QString::fromLatin1(c.code));
        // The airline number is taken from the profile and checked for air alone: 77 for vendor
        // 40, 0 for BigVendor.
        if (c.resType == 0) {
            EXPECT_EQ(r.AirlineNo, c.expectedVendor == 40 ? 77 : 0);
        }
    }
}
