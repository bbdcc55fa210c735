/*
 * Exercises the provider module and the vendor link module against a real database session. Before
 * each test SetUp empties the provider and link tables, refills them with plain SQL, connects as
 * agency 1 and loads the providers into the module's dataset. The tests then ask the module
 * directly, or edit that dataset and send the edits with ApplyUpdates, reading the stored rows
 * back with SQL. The dataset holds what was last loaded, so the tests load it again after a save
 * or a change made by SQL before they rely on it.
 */
#include "features/suppliers/client/tdmselectvendortidewireclient.h"
#include "features/suppliers/client/tdmtwproviderclient.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "data/dataset/field.h"

#include <gmock/gmock.h>

namespace {

// name, url, category, generic, xml import (-1: null), active
struct ProviderRow
{
    qint64 number;
    const char *name;
    const char *url;
    int category;
    const char *generic;
    int xmlImport;
    const char *active;
};

// The rows are chosen so that each filter splits them: 502 has no address, 503 is inactive, and
// 504 has an indicator that is neither null nor 1. They are not in name order, so a list that
// comes back sorted was sorted on purpose.
const ProviderRow Providers[] = {
    {501, "Zenith Tours", "https://zenith.example/post", 4, "Y", -1, "Y"},
    {502, "Atlas Cruises", "", 2, "N", 1, "Y"},
    {503, "Harbour Files", "http://harbour.example", 2, "Y", 1, "N"},
    {504, "Meridian Rail", "https://meridian.example", 10, "N", 0, "Y"},
};

} // namespace

/// Four providers shared by every agency, and vendor links of agencies 1 and 2.
class TdmTWProviderClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Links go before the providers they name, so no link is left pointing at a missing
        // provider in between.
        run("delete from VENDORTIDEWIRE");
        run("delete from TIDEWIREPROVIDER");
        run("delete from PROFILE where PROFILENO in (601, 602)");
        // The indicator %6 stands without quotes in the statement, because it becomes either a
        // number or the bare word null; 501 with -1 is stored as null, 504 with 0 as 0.
        for (const ProviderRow &row : Providers)
            run(QStringLiteral("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, PROVLEVEL, PROVURL, "
                               "TRAVELCAT_LINKNO, ISGENERIC, XMLIMPORTIND, ISACTIVE, AUTHENTICATION, AUTHURL, "
                               "INVENTORYIMPORT) values (%1, '%2', 1, '%3', %4, '%5', %6, '%7', 2, 'https://auth', 'N')")
                    .arg(row.number)
                    .arg(QLatin1String(row.name), QLatin1String(row.url))
                    .arg(row.category)
                    .arg(QLatin1String(row.generic))
                    .arg(row.xmlImport < 0 ? QStringLiteral("null") : QString::number(row.xmlImport))
                    .arg(QLatin1String(row.active)));
        // One vendor in each agency, so that a test can tell what agency 1 sees of its own links
        // from what it sees of agency 2's.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (601, 'V', 'Sea Line', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (602, 'V', 'Far Line', 2)");
        // Vendor 601 is linked to the inactive 503 as well, and 504 is linked only by agency 2.
        // The link test depends on both.
        link(601, 501, "ZEN-1", 1);
        link(601, 503, "HAR-1", 1);
        link(601, 502, "ATL-1", 1);
        link(602, 504, "MER-2", 2);
        connectClient(1);
        // The providers are every agency's: the database owner keeps them.
        m_session->SetUsername(QStringLiteral("SYSDBA"));
        // Needs the connection made above, since the module works through m_manager. The rows
        // loaded here are the ones GetMainQueryDataset hands out, and all tests start from them.
        m_providers = CreateClientDM<TdmTWProviderClient>(m_manager.get());
        m_providers->PrepareQuery();
        m_providers->LoadTWProviders();
    }

    void TearDown() override
    {
        // The module goes first because it was created on the manager, whose connection is closed
        // next.
        m_providers.reset();
        disconnectClient();
    }

    // Writes the link by SQL with an explicit agency, so links of agency 2 can be made whatever
    // agency the session belongs to.
    static void link(qint64 vendor, qint64 provider, const char *code, qint64 agency)
    {
        run(QStringLiteral("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', %4)")
                .arg(vendor)
                .arg(provider)
                .arg(QLatin1String(code))
                .arg(agency));
    }

    // A failed ASSERT in a helper leaves only the helper. The test goes on with the cursor on
    // another row, so read this failure before any later one.
    static void goTo(DataSet &rows, qint64 key)
    {
        ASSERT_TRUE(rows.locate(QStringLiteral("TIDEWIRENO"), {key}));
    }

    // Keeps the order of the list, so comparing the names also checks the sorting.
    static QStringList names(const QList<SupplierConnectionProvider> &list)
    {
        QStringList result;
        for (const SupplierConnectionProvider &provider : list)
            result << provider.name;
        return result;
    }

    std::unique_ptr<TdmTWProviderClient> m_providers;
};

TEST_F(TdmTWProviderClientTest, ProviderSettingsFollowTheStoredRow)
{
    struct Case
    {
        qint64 number;
        const char *name;
        int xmlImport, twFile, nav;
        bool generic, active;
        qint64 category;
    };
    // Nav is expected to be 1 exactly where the indicator is 1. TWFile also looks at the address:
    // with indicator 1 it is 2 for the empty address of 502 and 1 for 503, and without that
    // indicator it is 0.
    const Case cases[] = {
        {501, "Zenith Tours", -1, 0, 2, true, true, 4},   // a null indicator is none
        {502, "Atlas Cruises", 1, 2, 1, false, true, 2},  // file exchange without an address
        {503, "Harbour Files", 1, 1, 1, true, false, 2},  // file exchange with an address
        {504, "Meridian Rail", 0, 0, 2, false, true, 10}, // another indicator: no file exchange
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TWProviderRec LP;
        LP.ProviderNo = c.number;
        // No case expects 9, so a file mode that the call failed to set would show up.
        LP.TWFile = 9;
        m_providers->GetTidewireProviderSetting(LP);
        EXPECT_EQ(LP.ProviderNo, c.number);
        EXPECT_EQ(LP.Name, QLatin1String(c.name));
        EXPECT_EQ(LP.XMLImportInd, c.xmlImport);
        EXPECT_EQ(LP.TWFile, c.twFile);
        EXPECT_EQ(LP.Nav, c.nav);
        EXPECT_EQ(LP.IsGeneric, c.generic);
        EXPECT_EQ(LP.IsActive, c.active);
        EXPECT_EQ(LP.TravelCat, c.category);
        EXPECT_EQ(LP.Auth, 2);
        EXPECT_EQ(LP.AuthURL, QStringLiteral("https://auth"));
    }

    // A number without a row raises no error. The record keeps the number asked for, loses what it
    // held before, and gets defaults: generic and active, with -1 for the authentication and the
    // category.
    TWProviderRec unknown;
    unknown.ProviderNo = 999;
    unknown.Name = QStringLiteral("left over");
    m_providers->GetTidewireProviderSetting(unknown);
    EXPECT_EQ(unknown.ProviderNo, 999);
    EXPECT_TRUE(unknown.Name.isEmpty());
    EXPECT_TRUE(unknown.IsGeneric);
    EXPECT_TRUE(unknown.IsActive);
    EXPECT_EQ(unknown.Auth, -1);
    EXPECT_EQ(unknown.TravelCat, -1);
    EXPECT_EQ(unknown.Nav, 2);
}

TEST_F(TdmTWProviderClientTest, ProviderListsFilterAndSortByName)
{
    struct Case
    {
        bool activeOnly;
        qint64 category;
        bool genericOnly;
        QStringList expected;
    };
    // Category -1 means no category filter, and the filters add up. Category 2 holds 502, active
    // but not generic, and 503, generic but inactive, so asking for both properties in the last
    // case leaves nothing.
    const Case cases[] = {
        {false, -1, false, {"Atlas Cruises", "Harbour Files", "Meridian Rail", "Zenith Tours"}},
        {true, -1, false, {"Atlas Cruises", "Meridian Rail", "Zenith Tours"}},
        {false, 2, false, {"Atlas Cruises", "Harbour Files"}},
        {false, -1, true, {"Harbour Files", "Zenith Tours"}},
        {true, 2, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.join(u',').toStdString());
        EXPECT_EQ(names(m_providers->GetTidewireProviders(c.activeOnly, c.category, c.genericOnly)), c.expected);
    }
    // The vendor profile's provider list is this module.
    SupplierConnectionProviderList &list = *m_providers;
    // With one argument the interface must answer as it does for no category and no generic
    // filter.
    EXPECT_EQ(names(list.GetTidewireProviders(true)), names(m_providers->GetTidewireProviders(true, -1, false)));
}

TEST_F(TdmTWProviderClientTest, CruiseProviderIsFoundByItsSiteAddress)
{
    // The list starts with a foreign entry to show both outcomes: a failed search returns 0 and
    // leaves it alone, a successful one replaces it instead of appending.
    QList<SupplierConnectionProvider> kept{{7, QStringLiteral("kept"), true}};
    EXPECT_EQ(m_providers->SetTeskarCruiseTWProv(&kept), 0);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.front().name, QStringLiteral("kept"));

    // The marker goes into the address in lower case, so the search may not depend on the case in
    // which the constant is written.
    run(QStringLiteral("update TIDEWIREPROVIDER set PROVURL='https://%1/book' where TIDEWIRENO=504")
            .arg(TdmTWProviderClient::TeskarCruiseSiteMarker.toLower()));
    m_providers->LoadTWProviders();
    EXPECT_EQ(m_providers->SetTeskarCruiseTWProv(&kept), 504);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.front().number, 504);
    EXPECT_EQ(kept.front().name, QStringLiteral("Meridian Rail"));
    // The list is optional; the provider number is returned without it too.
    EXPECT_EQ(m_providers->SetTeskarCruiseTWProv(), 504);
}

TEST_F(TdmTWProviderClientTest, ProviderSavesTakeGeneratorKeysAndAdministrators)
{
    // A new row carries a negative key until it is saved; the save gives it a positive one.
    const qint64 temporary = m_providers->InsertTWProvider();
    EXPECT_LT(temporary, 0);
    DataSet &rows = m_providers->GetMainQueryDataset();
    rows.fieldByName(QStringLiteral("PROVIDERNAME")).setAsString(QStringLiteral("Coral Reef Stays"));
    rows.fieldByName(QStringLiteral("PROVURL")).setAsString(QStringLiteral("https://coral.example"));
    rows.fieldByName(QStringLiteral("ISACTIVE")).setAsString(QStringLiteral("Y"));
    rows.fieldByName(QStringLiteral("ISGENERIC")).setAsString(QStringLiteral("Y"));
    rows.post();
    m_providers->ApplyUpdates(QStringLiteral("Tide Wire Providers"));
    // The stored row is looked up by its name, since the negative key is not the one it was saved
    // under.
    const qint64 key = value("select TIDEWIRENO from TIDEWIREPROVIDER where PROVIDERNAME='Coral Reef Stays'").toLongLong();
    EXPECT_GT(key, 0);
    // Neither column was set above. The joined text 0N shows that the save filled in level 0 and N
    // for the inventory import.
    EXPECT_EQ(value(QStringLiteral("select PROVLEVEL || INVENTORYIMPORT from TIDEWIREPROVIDER where TIDEWIRENO=%1")
                        .arg(key))
                  .toString(),
              QStringLiteral("0N"));

    // Loading again brings the generated key into the dataset; goTo could not be sure to find it
    // otherwise.
    m_providers->LoadTWProviders();
    goTo(rows, key);
    rows.edit();
    rows.fieldByName(QStringLiteral("PROVURL")).setAsString(QStringLiteral("https://coral.example/v2"));
    rows.post();
    m_providers->ApplyUpdates(QStringLiteral("Tide Wire Providers"));
    EXPECT_EQ(value(QStringLiteral("select PROVURL from TIDEWIREPROVIDER where TIDEWIRENO=%1").arg(key)).toString(),
              QStringLiteral("https://coral.example/v2"));

    // A save needs SYSDBA: neither a user nor an agency's administrator changes what every agency uses.
    const struct
    {
        const char *login;
        int authorization;
        const char *refusal;
    } refused[] = {{"AGENT1", 1, "No permission to change settings."},
                   {"AGENT1", 0, "Only SYSDBA can change the lists every agency shares."}};
    // Authorization 0 marks an administrator. Each login tries a change and then a deletion, and
    // must be refused with its own message for both.
    for (const auto &login : refused) {
        SCOPED_TRACE(login.refusal);
        m_session->SetUsername(QLatin1String(login.login));
        m_session->SetUserAuthorization(login.authorization);
        // Drops what the previous refused save left pending in the dataset, so each attempt sends
        // one change only.
        m_providers->LoadTWProviders();
        goTo(rows, key);
        rows.edit();
        rows.fieldByName(QStringLiteral("PROVIDERNAME")).setAsString(QStringLiteral("Renamed"));
        rows.post();
        EXPECT_THAT(
            failureOf<Exception>([&] { m_providers->ApplyUpdates(QStringLiteral("Tide Wire Providers")); }).toStdString(),
            ::testing::HasSubstr(login.refusal));
        m_providers->LoadTWProviders();
        goTo(rows, key);
        rows.deleteRow();
        EXPECT_THAT(
            failureOf<Exception>([&] { m_providers->ApplyUpdates(QStringLiteral("Tide Wire Providers")); }).toStdString(),
            ::testing::HasSubstr(login.refusal));
        // The old name proves both refusals at once: the row was neither renamed nor deleted.
        EXPECT_EQ(value(QStringLiteral("select PROVIDERNAME from TIDEWIREPROVIDER where TIDEWIRENO=%1").arg(key)).toString(),
                  QStringLiteral("Coral Reef Stays"));
    }
}

TEST_F(TdmTWProviderClientTest, DeletingAProviderAnotherRemovedFailsAndKeepsTheRest)
{
    DataSet &rows = m_providers->GetMainQueryDataset();
    // 502 could be deleted without trouble, while 501 is about to vanish from the table. Both
    // deletions are sent in the same save.
    goTo(rows, 502);
    rows.deleteRow();
    goTo(rows, 501);
    rows.deleteRow();
    // Removes 501 behind the module's back, as another user might. The dataset still holds its
    // deletion, which now finds no row.
    run("delete from VENDORTIDEWIRE where TIDEWIRE_LINKNO=501");
    run("delete from TIDEWIREPROVIDER where TIDEWIRENO=501");
    EXPECT_THAT(failureOf<Exception>([&] { m_providers->ApplyUpdates(QStringLiteral("Tide Wire Providers")); }).toStdString(),
                ::testing::HasSubstr("Error deleting Tide Wire provider."));
    // The whole save is rolled back.
    EXPECT_TRUE(value("select 1 from TIDEWIREPROVIDER where TIDEWIRENO=502").isValid());
}

TEST_F(TdmTWProviderClientTest, AProviderIsLinkedWhenAVendorOfAnyAgencyUsesIt)
{
    EXPECT_TRUE(m_providers->IsProviderLinkedToVendors(501));
    // Only agency 2's vendor uses 504: agency 1 must not delete it unnoticed either.
    EXPECT_TRUE(m_providers->IsProviderLinkedToVendors(504));

    // A second module on the same manager, so it works in the same session and agency as
    // m_providers.
    auto links = CreateClientDM<TdmSelectVendorTidewireClient>(m_manager.get());
    // Harbour Files is inactive: neither listed nor its code answered.
    EXPECT_EQ(names(links->GetTidewireProviderForVendor(601)), (QStringList{"Atlas Cruises", "Zenith Tours"}));
    EXPECT_EQ(links->GetTidewireVendorCode(601, 501), QStringLiteral("ZEN-1"));
    EXPECT_EQ(links->GetTidewireVendorCode(601, 503), QString());
    // Vendor 0 has no links, and the answer is an empty code, not an error.
    EXPECT_EQ(links->GetTidewireVendorCode(0, 501), QString());
    // The lookups by vendor stay within the session's agency: vendor 602 has a link to 504, but
    // agency 1 gets neither the provider nor the code. Only the check before a deletion looks
    // across agencies.
    EXPECT_TRUE(links->GetTidewireProviderForVendor(602).isEmpty());
    EXPECT_EQ(links->GetTidewireVendorCode(602, 504), QString());
    // A quote in a flag or code is a value, never text of the statement.
    run("update VENDORTIDEWIRE set VENDORCODE='O''Brien' where TIDEWIRE_LINKNO=502");
    // The doubled quote in the update is SQL's way to write one quote, so the stored code is
    // O'Brien and must come back like that.
    EXPECT_EQ(links->GetTidewireVendorCode(601, 502), QStringLiteral("O'Brien"));

    run("delete from VENDORTIDEWIRE where TIDEWIRE_LINKNO=504");
    EXPECT_FALSE(m_providers->IsProviderLinkedToVendors(504));
}
