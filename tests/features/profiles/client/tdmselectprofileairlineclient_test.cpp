#include "features/profiles/client/tdmselectprofileairlineclient.h"

#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

const qint64 AirlineAgency = 1;

QStringList textsOf(const LookupList &list)
{
    return list.texts();
}

} // namespace

class TdmSelectProfileAirlineClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Agency 1: an airline, a vendor of the same name, a vendor with airline number 0, a vendor that is an
        // airline, an inactive vendor and one without a code; agency 2: a vendor and an airline of its own.
        for (const char *profile : {"600, 'O', 'Nordic Air', 'NX', 123, 'Y', 1", "601, 'V', 'Nordic Air', 'NV', null, 'Y', 1",
                                    "602, 'V', 'Sky Tours', 'ST', 0, 'Y', 1", "603, 'V', 'Blue Jet', 'BJ', 77, 'Y', 1",
                                    "604, 'V', 'Sleepy Vendor', 'SV', null, 'N', 1",
                                    "605, 'V', 'No Code Vendor', null, null, 'Y', 1",
                                    "700, 'V', 'Far Vendor', 'FV', 5, 'Y', 2", "701, 'O', 'Far Air', 'FA', 9, 'Y', 2"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AIRLINENO, "
                               "ISACTIVE, AGENCY_LINKNO) values (%1)")
                    .arg(QLatin1String(profile)));
    }

    void SetUp() override
    {
        connectClient(AirlineAgency);
        m_module = CreateClientDM<TdmSelectProfileAirlineClient>(m_manager.get());
        m_module->PrepareQuery();
        m_module->LoadProfileAirlines();
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    std::unique_ptr<TdmSelectProfileAirlineClient> m_module;
};

TEST_F(TdmSelectProfileAirlineClientTest, TheListsHoldTheAgencysAirlinesAndActiveVendors)
{
    EXPECT_EQ(textsOf(m_module->AirlineCodes()), (QStringList{"BJ", "NX"}));
    EXPECT_EQ(textsOf(m_module->ProfCodes()), (QStringList{"BJ", "NV", "ST"}));
    QStringList vendorNames = textsOf(m_module->ProfNames());
    vendorNames.sort();
    EXPECT_EQ(vendorNames, (QStringList{"Blue Jet", "No Code Vendor", "Nordic Air", "Sky Tours"}));

    LookupList codes;
    LookupList names;
    m_module->GetAirCodes(&codes, &names);
    EXPECT_EQ(textsOf(codes), (QStringList{"BJ", "NX"})) << "a vendor with airline number 0 is no airline";
    EXPECT_FALSE(textsOf(names).contains(QStringLiteral("Sky Tours")));
    EXPECT_EQ(codes.object(codes.indexOf(QStringLiteral("NX"))), 600);
    m_module->GetAirCodes(nullptr, nullptr);
}

TEST_F(TdmSelectProfileAirlineClientTest, TranslationsPreferTheVendorAndIgnoreCase)
{
    const struct
    {
        const char *name;
        const char *code;
    } byName[] = {
        {"nordic air", "NV"}, {"Sky Tours", "ST"}, {"BLUE JET", "BJ"},
        {"Sleepy Vendor", ""}, {"Far Vendor", ""}, {"Far Air", ""}, {"No Code Vendor", ""},
    };
    for (const auto &c : byName) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_module->GetInterfaceIDByName(QString::fromLatin1(c.name)), QString::fromLatin1(c.code));
    }
    const struct
    {
        const char *code;
        const char *name;
    } byCode[] = {
        {"st", "Sky Tours"}, {"NX", "Nordic Air"}, {"nv", "Nordic Air"}, {"SV", ""}, {"FV", ""}, {"FA", ""},
    };
    for (const auto &c : byCode) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(m_module->GetNameByInterfaceID(QString::fromLatin1(c.code)), QString::fromLatin1(c.name));
    }
}

TEST_F(TdmSelectProfileAirlineClientTest, OneCodeAndNoVendorsNarrowTheQuery)
{
    m_module->PrepareQuery();
    m_module->ParamByName(QStringLiteral("INTERFACEID")).setAsString(QStringLiteral("BJ"));
    m_module->LoadProfileAirlines();
    EXPECT_EQ(textsOf(m_module->AirlineCodes()), QStringList{"BJ"});
    EXPECT_EQ(textsOf(m_module->ProfCodes()), QStringList{"BJ"});

    m_module->PrepareQuery();
    m_module->ParamByName(QStringLiteral("INCPROFILE")).setAsString(QStringLiteral("N"));
    m_module->LoadProfileAirlines();
    EXPECT_EQ(textsOf(m_module->AirlineCodes()), (QStringList{"BJ", "NX"}));
    EXPECT_TRUE(m_module->ProfNames().texts().isEmpty());
}

TEST_F(TdmSelectProfileAirlineClientTest, TheCacheLoadsTheListsOnceAndAfreshAfterAClear)
{
    m_module.reset();
    TdmClientDMFactory factory;
    factory.dmDBConnection()->Connect();
    factory.dmDBConnection()->SetLocalDatabaseConnection(m_session.get());
    TKSCache cache({{TKSCache::Item::SelectProfileAirline, MakeCachedSelectProfileAirline}});
    cache.SetdmFactory(&factory);

    TdmSelectProfileAirlineClient &first = cache.dmSelectProfileAirline();
    EXPECT_EQ(first.GetInterfaceIDByName(QStringLiteral("Sky Tours")), QStringLiteral("ST"));
    EXPECT_EQ(&cache.dmSelectProfileAirline(), &first);

    cache.ClearCache();
    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::SelectProfileAirline));
    EXPECT_EQ(textsOf(cache.dmSelectProfileAirline().AirlineCodes()), (QStringList{"BJ", "NX"}));
}
