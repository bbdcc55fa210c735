/*
 * Checks that an airline profile is found by its interface id, and only within the agency of the
 * connected session. The fixture empties PROFILE and connects as agency 1. The test then runs one
 * module's query once for each id.
 */
#include "features/profiles/client/tdmlocalairlineprofile.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 SessionAgency = 1;

} // namespace

class TdmLocalAirlineProfileTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from PROFILE");
        connectClient(SessionAgency);
    }

    void TearDown() override
    {
        disconnectClient();
    }

};

TEST_F(TdmLocalAirlineProfileTest, ReadsTheAirlineOfAnInterfaceIdWithinTheSessionsAgency)
{
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AIRLINENO, AGENCY_LINKNO) "
        "values (71, 'V', 'Blue Skies', 'BS', 125, 1)");
    // Same kind of row under agency 2, so only the agency can keep it out of the result.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AIRLINENO, AGENCY_LINKNO) "
        "values (72, 'V', 'Other Skies', 'OS', 126, 2)");
    auto module = CreateClientDM<TdmLocalAirlineProfile>(m_manager.get());
    // An empty name means no row is expected: OS exists for agency 2, ZZ nowhere.
    for (const auto &[id, name] : {std::pair{"BS", "Blue Skies"}, std::pair{"OS", ""}, std::pair{"ZZ", ""}}) {
        SCOPED_TRACE(id);
        // The parameter is set between preparing and running, anew on every pass.
        module->PrepareQuery();
        module->ParamByName(QStringLiteral("InterfaceID")).setValue(QString::fromLatin1(id));
        module->RunQuery();
        DataSet &rows = module->MainCDS();
        EXPECT_EQ(rows.recordCount(), *name ? 1 : 0);
        if (*name) {
            EXPECT_EQ(rows.fieldByName(QStringLiteral("Name")).asString(), QString::fromLatin1(name));
        }
    }
}
