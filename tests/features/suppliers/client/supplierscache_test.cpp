/*
 * Runs the registered supplier client against database rows, first as the provider list and then
 * as the vendor search used when a booking is read. SetUp starts a session, inserts two providers,
 * registers the feature and makes the cache, in that order. The tests then go through the
 * program's own entry points and check that the cache module and the vendor links stand behind
 * them.
 */
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "features/suppliers/client/tidewirexml.h"

#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include "features/settings/client/cachesessionfixture.h"

/// The feature's registration is what makes the cache's supplier items and the windows' provider list.
class SuppliersCacheTest : public CacheSessionFixture
{
protected:
    // The base class prepares the session and so comes first. Profiles 851 and 852 are removed
    // because the vendor test inserts them under fixed numbers. The feature is registered before
    // makeCache, so the supplier items are known when the cache is made.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VENDORTIDEWIRE"), QStringLiteral("TIDEWIREPROVIDER")});
        run("delete from PROFILE where PROFILENO in (851, 852)");
        run("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, ISACTIVE, ISGENERIC) values (811, 'Lagoon', 'Y', 'Y')");
        run("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, ISACTIVE, ISGENERIC) values (812, 'Bay', 'N', 'Y')");
        RegisterSuppliersClient();
        m_cache = makeCache();
    }
};

// The provider module is made on first use: it does not exist until the list is asked for.
TEST_F(SuppliersCacheTest, TheCachedProviderModuleIsTheProgramsProviderList)
{
    SupplierConnectionProviderList *program = ProgramSupplierProviders::Instance();
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::TWProvider));
    // The argument leaves out inactive providers, so Bay with ISACTIVE N is missing here and
    // present in the count of two below.
    const QList<SupplierConnectionProvider> active = program->GetTidewireProviders(true);
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active.front().name, QStringLiteral("Lagoon"));
    EXPECT_EQ(active.front().number, 811);
    EXPECT_EQ(program->GetTidewireProviders(false).size(), 2);
    // The rows were loaded once, into the cache's own module.
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::TWProvider));
    TWProviderRec LP;
    // The number is the key of the lookup, and the call fills in the rest of the record.
    LP.ProviderNo = 812;
    m_cache->dmTWProvider().GetTidewireProviderSetting(LP);
    EXPECT_EQ(LP.Name, QStringLiteral("Bay"));
    EXPECT_FALSE(LP.IsActive);

    EXPECT_TRUE(m_cache->IsAvailable(TKSCache::Item::UserTidewire));
    TidewireUserRec login;
    // No login has been inserted for provider 811, so the name stays empty.
    m_cache->dmUserTidewire().GetTidewireLoginDefaults(login, 1, 811);
    EXPECT_TRUE(login.LoginName.isEmpty());
}

// The code LAG-1 leads through VENDORTIDEWIRE to profile 851, whose name replaces the one sent
// with the booking.
TEST_F(SuppliersCacheTest, BookingsFindTheirVendorsThroughTheProgramsVendorSearch)
{
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (851, 'V', 'Lagoon Cruises', 1)");
    // Same provider as the first vendor but agency 2, so the agency alone keeps its link from
    // being used.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (852, 'V', 'Far Cruises', 2)");
    run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values (851, 811, 'LAG-1', 1)");
    run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) values (852, 811, 'FAR-2', 2)");
    // Builds a booking with one reservation and reads it as coming from provider 811, so both
    // codes go through the same call.
    const auto readBooking = [](const char *code, TPnrRescard &rescard) {
        QString xml = QStringLiteral("<RESCARD><RESERVATIONLIST><RESERVATION><RESTYPE>3</RESTYPE><VENDORCODE>%1</VENDORCODE>"
                                     "<VENDORNAME>As sent</VENDORNAME></RESERVATION></RESERVATIONLIST></RESCARD>")
                          .arg(QLatin1String(code));
        const TNewRescardDefaults defaults;
        return TidewireFuncs::ReadTidewireXml(rescard, xml, true, false, 811, 1, nullptr, defaults);
    };
    TPnrRescard found;
    ASSERT_TRUE(readBooking("LAG-1", found));
    EXPECT_EQ(found.Reservations.at(0).VendorNo, 851);
    EXPECT_EQ(found.Reservations.at(0).VendorName, QStringLiteral("Lagoon Cruises"));
    // Another agency's link is not this session's: nothing found, and no picker to ask here.
    TPnrRescard other;
    // The failed search returns false, but the reservation is kept with the vendor name it was
    // sent with.
    EXPECT_FALSE(readBooking("FAR-2", other));
    EXPECT_EQ(other.Reservations.at(0).VendorName, QStringLiteral("As sent"));
}
