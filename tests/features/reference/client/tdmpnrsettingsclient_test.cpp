/*
 * Saves two PNRSETTING rows in a session of agency 1 and reads them in a session of agency 2,
 * which must see both. SetUp is not overridden, so the test connects by itself for the agency it
 * needs, and TearDown closes the last connection.
 */
#include "features/reference/client/tdmpnrsettingsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

class TdmPNRSettingsClientTest : public ClientModuleFixture
{
protected:
    void TearDown() override { disconnectClient(); }

    static QStringList systems(DataSet &rows)
    {
        // Moves the dataset's cursor and leaves it behind the last row.
        QStringList result;
        for (rows.first(); !rows.eof(); rows.next())
            result << rows.fieldByName(QStringLiteral("CRS")).asString();
        return result;
    }
};

TEST_F(TdmPNRSettingsClientTest, SettingsSavedInOneAgencyServeEveryAgencyKeepingAKeyGivenByTheClient)
{
    run("delete from PNRSETTING");
    connectClient(1);
    {
        // The inner block ends this module's life before disconnectClient and the second session.
        auto module = CreateClientDM<TdmPNRSettingsClient>(m_manager.get());
        module->PrepareQuery();
        module->RunQuery();
        DataSet &rows = module->GetMainQueryDataset();
        // A system's row may carry its own number; a row without one takes the generator's, which starts
        // past the six systems' own rows.
        for (const auto &[crs, key] : {std::pair{"Vivaru", 6}, std::pair{"Sabre", 0}}) {
            module->InsertRow();
            // Key 0 stands for no key: PNRSETTINGNO stays unset for Sabre, and the generator
            // supplies 7.
            if (key > 0)
                rows.fieldByName(QStringLiteral("PNRSETTINGNO")).setAsLargeInt(key);
            rows.fieldByName(QStringLiteral("CRS")).setAsString(QString::fromLatin1(crs));
            rows.fieldByName(QStringLiteral("FONTSIZE")).setAsInteger(10);
            rows.post();
        }
        module->ApplyUpdates(QStringLiteral("PNR Settings"));
    }
    EXPECT_EQ(value("select list(PNRSETTINGNO || ':' || CRS, '|') from "
                    "(select PNRSETTINGNO, CRS from PNRSETTING order by PNRSETTINGNO)")
                  .toString(),
              "6:Vivaru|7:Sabre");
    disconnectClient();

    connectClient(2);
    auto module = CreateClientDM<TdmPNRSettingsClient>(m_manager.get());
    module->PrepareQuery();
    module->RunQuery();
    // The expected order follows the keys 6 and 7, not the alphabet.
    EXPECT_EQ(systems(module->GetMainQueryDataset()), (QStringList{"Vivaru", "Sabre"}));
}
