#include "features/profiles/client/cachedprofileservices.h"

#include "features/profiles/client/profilemarketingchecklist.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

#include <memory>

/// A profile model made over the application cache of agency 1's session, as the program makes it.
class CachedProfileServicesTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the base class prepares the database, startSession opens the session
        // for agency 1 with the listed tables, and only then can rights be granted on that
        // session.
        CacheSessionFixture::SetUp();
        startSession(1, {"CHANGELOG", "PROFILEPASSENGER", "PROFILEMARKETING", "PROFILE", "PASSENGER", "NEWPROFDEFAULT",
                         "MARKETINGCODE", "MARKETINGCATEGORY"});
        grantEveryRecordRight(*m_session);
    }

    void TearDown() override
    {
        // The model was made over the cache and has to go before it; both go before the base class
        // takes down the session.
        m_module.reset();
        m_cache.reset();
        CacheSessionFixture::TearDown();
    }

    /// The cache with the items the shell makes, and a profile model over it.
    void openProgram()
    {
        // Dropping the old pair, model first, lets a test call this repeatedly and start each time
        // with a cache that has read nothing.
        m_module.reset();
        m_cache.reset();
        // The items are given as functions that make them, so the cache can create each one when
        // it is needed.
        m_cache = makeCache({
            {TKSCache::Item::MyLogin,
             [] {
                 auto login = std::make_unique<TLoginSecurity>();
                 login->SetLoginName(QStringLiteral("agent1"));
                 return TKSCache::made<TLoginSecurity>(std::move(login));
             }},
            {TKSCache::Item::SelectProfile,
             [] {
                 return TKSCache::made<TdmSelectProfileClient>(
                     CreateClientDM<TdmSelectProfileClient>(ProcessAppServerClient()));
             }},
        });
        m_module = CreateProfileClientOverCache(*m_cache);
    }

    static QString text(DataSet &row, const char *column)
    {
        return row.fieldByName(QString::fromLatin1(column)).asString();
    }

    // Members are destroyed in reverse order, so declaring the cache first makes it outlive the
    // model even without the resets in TearDown.
    std::unique_ptr<TKSCache> m_cache;
    std::unique_ptr<TdmProfileClient> m_module;
};

TEST_F(CachedProfileServicesTest, ANewProfileIsNumberedByItsKeyOnlyUnderTheProfileNumberFormat)
{
    const struct
    {
        const char *name;
        const char *format; // IFIDFORMATIDX of the agency's row, or no row
        bool numbered;
    } cases[] = {
        {"the profile number format", "3", true},
        {"the generator format", "4", false},
        {"no defaults", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The table outlasts each round, so the previous case's row has to go. A null format then
        // leaves the table empty.
        run("delete from NEWPROFDEFAULT");
        if (c.format)
            run(QStringLiteral("insert into NEWPROFDEFAULT (NEWPROFDEFNO, IFIDFORMATIDX, AGENCY_LINKNO) values (1, %1, 1)")
                    .arg(QLatin1String(c.format)));
        openProgram();
        EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::NewProfDefault)) << "nothing is read before it is asked for";
        // The new profile's key is the expected INTERFACEID under format 3; in the other cases the
        // field stays empty.
        const qint64 key = m_module->NewProfile(QStringLiteral("I"));
        DataSet &profile = m_module->GetMainQueryDataset();
        EXPECT_EQ(text(profile, "INTERFACEID"), c.numbered ? QString::number(key) : QString());
        // Who made it is the server's to write when it is saved.
        EXPECT_EQ(text(profile, "CREATEBY"), QString());
        EXPECT_EQ(text(profile, "MODIFYBY"), QString());
    }
    // Another agency's defaults are not the session's.
    run("delete from NEWPROFDEFAULT");
    // The row has format 3, which would number the profile if it belonged to agency 1.
    run("insert into NEWPROFDEFAULT (NEWPROFDEFNO, IFIDFORMATIDX, AGENCY_LINKNO) values (2, 3, 2)");
    openProgram();
    m_module->NewProfile(QStringLiteral("I"));
    EXPECT_EQ(text(m_module->GetMainQueryDataset(), "INTERFACEID"), QString());
}

TEST_F(CachedProfileServicesTest, TravelersAndMarketingCodesComeFromTheCachesModules)
{
    // Profile 20 belongs to agency 1 and profile 30 to agency 2. Each traveler's number is one
    // higher than its profile's, 21 and 31, so mixing up the two keys would show.
    for (auto [profile, agency] : {std::pair{20, 1}, {30, 2}}) {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (%1, 'I', 'Profile %1', %2)")
                .arg(profile)
                .arg(agency));
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'Traveler', %2)")
                .arg(profile + 1)
                .arg(agency));
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3)")
                .arg(profile)
                .arg(profile + 1)
                .arg(agency));
    }
    run("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'When?', 1)");
    // The sort numbers run against the code numbers: code 11 has SORTNO 1 and must come first,
    // which ordering by key would not give.
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (10, 1, 'Spring', 2)");
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (11, 1, 'Winter', 1)");
    openProgram();
    // A second services object over the same cache the model uses, so its answers can be checked
    // directly.
    CachedProfileServices services(*m_cache);
    EXPECT_EQ(services.GetProfileLinkNoFromPassenger(21), 20);
    // Zero or any negative number means that no profile was found.
    EXPECT_LE(services.GetProfileLinkNoFromPassenger(31), 0) << "another agency's traveler";
    // The login was set as agent1 and is reported in capitals.
    EXPECT_EQ(services.LoginName(), QStringLiteral("AGENT1"));

    ProfileMarketingCheckList &codes = m_module->MarketingList();
    ASSERT_EQ(codes.count(), 2);
    EXPECT_EQ(codes.at(0).codeNo, 11) << "in the order of the agency's list";
    EXPECT_EQ(codes.at(0).categoryNo, 1);
    EXPECT_EQ(codes.at(0).description, QStringLiteral("Winter"));
    EXPECT_EQ(codes.at(1).description, QStringLiteral("Spring"));
    // Shows that the list above was obtained through the cache's own item and not by a separate
    // query.
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::MarketingCodes));
}
