#include "features/profiles/client/tdmselectpnrentryclient.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

class TdmSelectPNREntryClientTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (1, 'A', 'Agent Ann', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'A', 'Agent Bo', 2)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (51, 'Traveler', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (12, 1, 'SABRE', 'S2', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (11, 1, 'SABRE', 'S1', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (13, 1, 'AMADEUS', 'A1', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, AGENCY_LINKNO) "
                 "values (14, 1, 51, 'AMADEUS', 'traveler', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, AGENCY_LINKNO) values (15, 2, 'SABRE', 'Bo', 2)",
             })
            run(QLatin1String(sql));
    }
};

TEST_F(TdmSelectPNREntryClientTest, TheCallerPreparesSetsTheProfileAndRunsTheQuery)
{
    auto session = makeSession(1);
    grantEveryRecordRight(*session);
    auto manager = std::make_unique<TDMAppServerClient>();
    manager->Connect();
    manager->SetLocalDatabaseConnection(session.get());
    auto module = CreateClientDM<TdmSelectPNREntryClient>(manager.get());

    const struct
    {
        qint64 profileNo;
        QStringList entries;
    } cases[] = {
        {1, {"A1", "S1", "S2"}},
        {2, {}}, // another agency's agent profile
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profileNo);
        module->PrepareQuery();
        module->ParamByName(QStringLiteral("PROFILENO")).setAsLargeInt(c.profileNo);
        module->RunQuery();
        DataSet &rows = module->GetMainQueryDataset();
        QStringList entries;
        for (rows.first(); !rows.eof(); rows.next())
            entries << rows.fieldByName(QStringLiteral("ENTRY")).asString();
        EXPECT_EQ(entries, c.entries);
    }
    module.reset();
    manager.reset();
}
