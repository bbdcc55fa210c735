/*
 * Checks the hosted provider modules from two sides. The fixture tests seed rows for two agencies,
 * start a real server, log in as ADMIN01 and then read, save or try forbidden writes through
 * client modules, often comparing with the database itself. The last test needs no server: it
 * compares the registered features with the method table and the remote catalogue.
 */
#include "appserver/servedfeatures.h"
#include "appserver/remotemethodtable.h"
#include "client/remoteproviderconnection.h"
#include "server/serverregistry.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "remote/remotemethodcatalogue.h"
#include "remote/remoteprovider.h"
#include "server/tdmbasedsupdateprovider.h"

#include "appserversessiontest.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const qint64 OwnAgency = 0;
const qint64 OtherAgency = 1;
// These keys exceed 32 bits on purpose or not, and the tests depend on them arriving whole: cut to
// 32 bits, 5000000001 would become 705032705 and the lookups would miss.
const qint64 OwnBirthday = 5000000001;
const qint64 OtherAgencysType = 5000000002;

} // namespace

/*
 * The look-up, pick-list and settings provider modules, hosted by a real
 * application server on 127.0.0.1 and reached by their client modules over
 * the channel.
 */
class HostedLookupModulesTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Emptied first because the tests expect exact record counts, which leftover rows would
        // upset.
        for (const char *table : {"SPECIALDATETYPE", "AIRMEALS", "KSPLOOKUPITEM", "KSPLOOKUPCAT", "USERSECURITYITEM"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(OwnAgency);
        run(QStringLiteral("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) "
                           "values (%1, 'Birthday', %2)")
                .arg(OwnBirthday)
                .arg(OwnAgency));
        // The counterpart row: present in the table, yet expected to stay invisible and unchanged
        // for a session of agency 0.
        run(QStringLiteral("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) "
                           "values (%1, 'Not yours', %2)")
                .arg(OtherAgencysType)
                .arg(OtherAgency));
        // This insert names no agency, unlike the two above.
        run(QStringLiteral("insert into AIRMEALS (AIRMEALNO, AIRMEAL, AIRMEALCODE) values (5000000011, "
                           "'Vegetarian', 'VGML')"));
        // The seed rows are in place before the server starts and the client logs in.
        startServer(OwnAgency, 60000);
        m_remote = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        m_remote->Connect(serverAddress());
        logIn(*m_remote, QStringLiteral("ADMIN01"));
    }

    void TearDown() override
    {
        // The client goes before the base fixture is torn down.
        m_remote.reset();
        AppServerSessionTest::TearDown();
    }

    static QString text(const QString &sql) { return value(sql).toString(); }

    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_remote;
};

TEST_F(HostedLookupModulesTest, LookupModulesReadAndSaveOverTheChannelWithinTheSessionsAgency)
{
    auto meals = CreateClientDM<TdmAirMealsClient>(m_remote.get());
    auto types = CreateClientDM<TdmSpecialDateTypeClient>(m_remote.get());
    // A non-null proxy shows that the module works through the server and not on a local one.
    ASSERT_NE(types->RemoteAppServer(), nullptr);
    EXPECT_EQ(types->GetServerModuleName(), QStringLiteral("TdmSpecialDateTypeServer"));

    // A table every agency shares is read whole; an agency's table only for the session's agency.
    meals->Load();
    ASSERT_EQ(meals->GetMainQueryDataset().recordCount(), 1);
    EXPECT_EQ(meals->LookupValue(5000000011, QStringLiteral("AIRMEALCODE")).toString(), QStringLiteral("VGML"));
    types->LoadSpecialDateTypes();
    DataSet &rows = types->GetMainQueryDataset();
    // Two rows were seeded, one for each agency, so a count of 2 would mean the agency filter was
    // not applied.
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(types->LookupValue(OwnBirthday, QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Birthday"));
    // A key that was not loaded gives an invalid variant, not an empty text.
    EXPECT_FALSE(types->LookupValue(OtherAgencysType, QStringLiteral("DESCRIPTION")).isValid());

    // A new row gets a generator key and the session's agency.
    types->InsertSpecialDateType();
    rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Wedding"));
    // 0 means that no row failed. The text passed in names the data in error messages, as the
    // refused delete below shows.
    EXPECT_EQ(types->ApplyUpdates(QStringLiteral("Special Dates")), 0);
    // Read straight from the database, so that the check does not rest on the client's own copy of
    // the row.
    EXPECT_EQ(text(QStringLiteral("select AGENCY_LINKNO from SPECIALDATETYPE where DESCRIPTION = 'Wedding'")),
              QStringLiteral("0"));
    EXPECT_GT(value(QStringLiteral("select SPECIALDATETYPENO from SPECIALDATETYPE where DESCRIPTION = 'Wedding'"))
                  .toLongLong(),
              0);

    // A delta naming the other agency's key changes nothing of it: the delete touches no row of the session's agency.
    rows.append();
    rows.fieldByName(QStringLiteral("SPECIALDATETYPENO")).setAsLargeInt(OtherAgencysType);
    rows.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Not yours"));
    rows.post();
    // Merging the change log turns the forged row into one that seems to have been loaded. Without
    // it, the insert and the delete would cancel out in the log, and no delete would be sent for
    // the other agency's key.
    rows.mergeChangeLog();
    rows.deleteRow();
    // The refused delete has to surface as an exception; the prefix is built from the name passed
    // to ApplyUpdates.
    const QString failure = failureOf<Exception>([&] { types->ApplyUpdates(QStringLiteral("Special Dates")); });
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error Saving Special Dates: "))) << failure.toStdString();
    EXPECT_EQ(text(QStringLiteral("select DESCRIPTION from SPECIALDATETYPE where SPECIALDATETYPENO = %1")
                       .arg(OtherAgencysType)),
              QStringLiteral("Not yours"));
}

TEST_F(HostedLookupModulesTest, EveryReadOnlyProviderModuleRefusesAWriteOverTheChannel)
{
    // One made-up column serves for all modules, since the refusal is expected for the method
    // itself, whatever the delta contains.
    DataSet pending;
    FieldDefs defs;
    defs.add(QStringLiteral("NAME"), ftString, 20);
    pending.setFieldDefs(defs);
    pending.createDataSet();
    pending.append();
    pending.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("forged"));
    pending.post();
    int readOnly = 0;
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        if (module.kind != RemoteModuleKind::ReadOnlyProvider)
            continue;
        SCOPED_TRACE(module.className.toStdString());
        ++readOnly;
        // Talks to the provider directly by class name, so no client module can stop the write
        // before it reaches the server.
        RemoteProviderConnection connection(m_remote->SQLConnection(), module.className);
        EXPECT_EQ(failureOf<Exception>([&] {
                      connection.ApplyUpdates(QLatin1String(RemoteProvider::MainProvider), pending);
                  }),
                  RemoteMethodCatalogue::notServedMessage(module.className + u'.'
                                                          + QLatin1String(RemoteProvider::ApplyUpdatesMethod)));
    }
    // Guards against an empty pass: if the filter above matched nothing, the loop would succeed
    // without checking a module. At least six are required.
    EXPECT_GT(readOnly, 5);
}

TEST_F(HostedLookupModulesTest, ACachedDescendantUnderItsOwnNameReachesTheServerModuleOfItsBase)
{
    // Key 48 has to agree with ProfileColorCategory, through which the row is looked up below; 'Y'
    // and 12 are the values expected back.
    run(QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, ISFREEFLOW, MAXLEN, AGENCY_LINKNO) "
                       "values (48, 'Colours', 'Y', 12, %1)")
            .arg(OwnAgency));
    auto items = CreateClientDM<TdmKSPLookupItemsClient>(m_remote.get());
    ASSERT_NE(items->RemoteAppServer(), nullptr);
    // The proxy's name does not follow from the client class's name, which is the case under test.
    EXPECT_EQ(items->RemoteAppServer()->remoteClass().proxyName, QStringLiteral("TdmServerLookupItemClient"));
    items->LoadKSPLookupItems();
    EXPECT_TRUE(items->GetKSPLookupCatIsFreeFlow(TdmKSPLookupItemsClient::ProfileColorCategory));
    EXPECT_EQ(items->GetKSPLookupCatMaxLen(TdmKSPLookupItemsClient::ProfileColorCategory), 12);
}

// Static check: every module a feature registers is made under its class, catalogued, and hosted as the
// kind it is (a provider saves exactly when it is an update provider).
TEST(HostedProviderModules, EachIsCataloguedUnderItsClassAndHostedAsTheKindItIs)
{
    const QList<HostedModule> modules = RemoteMethodTable::hostedModules();
    // The table holds one entry more than the features register. With 60 registered modules it
    // would have to list 61.
    ASSERT_EQ(modules.size(), qsizetype(servedFeatures().modules().size()) + 1) << "the session methods come first";
    int providers = 0;
    for (const ServedModule &module : servedFeatures().modules()) {
        const QString &name = module.className;
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<TdmBaseDataSnap> created = RemoteMethodTable::createModule(name);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->ClassName(), name);
        const RemoteClass *remoteClass = RemoteMethodCatalogue::findServerModule(name);
        ASSERT_NE(remoteClass, nullptr);
        // The naming rule for proxies: a server class TdmXServer must be catalogued with the proxy
        // TdmXServerClient.
        EXPECT_EQ(remoteClass->proxyName, name + QStringLiteral("Client"));
        const auto hosted = std::find_if(modules.cbegin(), modules.cend(),
                                         [&](const HostedModule &m) { return m.className == name; });
        ASSERT_NE(hosted, modules.cend());
        EXPECT_EQ(hosted->kind, module.kind);
        // Other kinds have passed the checks above, but the rule about saving applies to providers
        // alone.
        if (module.kind != RemoteModuleKind::Provider && module.kind != RemoteModuleKind::ReadOnlyProvider)
            continue;
        ++providers;
        // The created object's real type decides, so a module registered under the wrong kind is
        // caught in either direction.
        const bool saves = dynamic_cast<TdmBaseDSUpdateProvider *>(created.get()) != nullptr;
        EXPECT_EQ(module.kind, saves ? RemoteModuleKind::Provider : RemoteModuleKind::ReadOnlyProvider);
    }
    // Keeps the provider check from passing on a list that has lost its entries; 50 would already
    // fail.
    EXPECT_GT(providers, 50);
}
