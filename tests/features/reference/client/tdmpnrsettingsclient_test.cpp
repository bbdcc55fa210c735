#include "features/reference/client/tdmpnrsettingsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

class TdmPNRSettingsClientTest : public ClientModuleFixture
{
protected:
    void TearDown() override { disconnectClient(); }

    static QStringList systems(DataSet &rows)
    {
        QStringList result;
        for (rows.first(); !rows.eof(); rows.next())
            result << rows.fieldByName(QStringLiteral("CRS")).asString();
        return result;
    }
};

TEST_F(TdmPNRSettingsClientTest, SettingsSavedInOneAgencyWithGeneratorKeysServeEveryAgency)
{
    run("delete from PNRSETTING");
    connectClient(1);
    {
        auto module = CreateClientDM<TdmPNRSettingsClient>(m_manager.get());
        module->PrepareQuery();
        module->RunQuery();
        DataSet &rows = module->GetMainQueryDataset();
        for (const char *crs : {"Sabre", "Apollo"}) {
            module->InsertRow();
            rows.fieldByName(QStringLiteral("CRS")).setAsString(QString::fromLatin1(crs));
            rows.fieldByName(QStringLiteral("FONTSIZE")).setAsInteger(10);
            rows.post();
        }
        module->ApplyUpdates(QStringLiteral("PNR Settings"));
    }
    EXPECT_EQ(value("select count(*) from PNRSETTING where PNRSETTINGNO > 0").toLongLong(), 2);
    disconnectClient();

    connectClient(2);
    auto module = CreateClientDM<TdmPNRSettingsClient>(m_manager.get());
    module->PrepareQuery();
    module->RunQuery();
    EXPECT_EQ(systems(module->GetMainQueryDataset()), (QStringList{"Sabre", "Apollo"}));
}
