/*
 * Checks how agency settings are read, cached in the module and written back. The first read
 * brings the agency's settings into memory, later reads are answered from there, and changes wait
 * in the same dataset until Save. SetUp seeds two settings, 610 and 620, so that 630 and above
 * serve as missing ones.
 */
#include "features/settings/client/tdmlocalglobalsettings.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

namespace {

const qint64 Agency = 1;

} // namespace

class TDMLocalGlobalSettingsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from VELOR_SETTINGS");
        seed(610, "FIRSTSETTING", "Alpha");
        seed(620, "YESNOSETTING", "y");
        connectClient(Agency);
        // Agency settings are written by administrators.
        m_session->SetUserAuthorization(0);
    }

    void TearDown() override
    {
        disconnectClient();
    }

    std::unique_ptr<TDMLocalGlobalSettings> makeModule()
    {
        return CreateClientDM<TDMLocalGlobalSettings>(m_manager.get());
    }

    static void seed(int number, const QString &name, const QString &text)
    {
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, '%2', '%3', %4)")
                .arg(number)
                .arg(name, text)
                .arg(Agency));
    }

    // A setting that is not stored comes back as an invalid QVariant, which is how a test sees
    // that nothing was written yet.
    static QVariant stored(int number, const char *column = "FIELDSTRVALUE")
    {
        return value(QStringLiteral("select %1 from VELOR_SETTINGS where FIELDNO = %2 and AGENCY_LINKNO = %3")
                         .arg(QLatin1String(column))
                         .arg(number)
                         .arg(Agency));
    }

};

TEST_F(TDMLocalGlobalSettingsTest, SettingsAreReadOnceThenAnsweredFromMemory)
{
    auto module = makeModule();

    // Asking for 610 loads 620 too: the table is emptied next, and 620 is still answered although
    // it was never asked for before.
    EXPECT_EQ(module->GetGlobalSetting(0, 610, "default"), "Alpha");
    run("delete from VELOR_SETTINGS");

    EXPECT_EQ(module->GetGlobalSetting(0, 620, "default"), "y");
    EXPECT_EQ(module->GetGlobalSetting(0, 630, "default"), "default");
    // Only an upper-case "Y" counts as yes; a missing setting takes the default.
    EXPECT_FALSE(module->GetGlobalYNSetting(0, 620, true));
    EXPECT_TRUE(module->GetGlobalYNSetting(0, 630, true));
    EXPECT_FALSE(module->GetGlobalYNSetting(0, 630, false));
    EXPECT_EQ(module->MainCDS().recordCount(), 2) << "a missing setting is not added";
}

TEST_F(TDMLocalGlobalSettingsTest, ANewModuleReadsPastTheServersAgencyCache)
{
    // The temporary module dies at the end of the statement, so the second one starts with nothing
    // in memory. Reading "Beta" then means that no older copy on the server side was used.
    EXPECT_EQ(makeModule()->GetGlobalSetting(0, 610, {}), "Alpha");
    run("update VELOR_SETTINGS set FIELDSTRVALUE = 'Beta' where FIELDNO = 610");

    EXPECT_EQ(makeModule()->GetGlobalSetting(0, 610, {}), "Beta");
}

TEST_F(TDMLocalGlobalSettingsTest, ChangesReachTheDatabaseOnlyOnSave)
{
    auto module = makeModule();

    // Setting the value already held must not mark the row as changed, or Save would write it for
    // nothing.
    module->SetGlobalSetting(0, 610, "FirstSetting", "Alpha", 3);
    EXPECT_EQ(module->MainCDS().changeCount(), 0) << "an unchanged value leaves the row alone";

    module->SetGlobalSetting(0, 610, "FirstSetting", "Gamma", 3);
    // A type of -1 is stored as null, unlike the 7 below, and the name is stored in upper case.
    module->SetGlobalSetting(0, 640, "new setting", "Delta", -1);
    module->SetGlobalSetting(0, 650, "typed setting", "Eps", 7);
    EXPECT_EQ(module->GetGlobalSetting(0, 640, {}), "Delta");
    // The new values are already answered from memory, but the table must not show them before
    // Save.
    EXPECT_EQ(stored(610).toString(), "Alpha");
    EXPECT_FALSE(stored(640).isValid());

    module->Save();

    EXPECT_EQ(stored(610).toString(), "Gamma");
    EXPECT_EQ(stored(640).toString(), "Delta");
    EXPECT_EQ(stored(640, "FIELDNAME").toString(), "NEW SETTING");
    EXPECT_TRUE(stored(640, "APPTYPE_LINKNO").isNull());
    EXPECT_EQ(stored(650, "APPTYPE_LINKNO").toLongLong(), 7);
    // After a save nothing is pending, so a second Save would have nothing to write.
    EXPECT_EQ(module->MainCDS().changeCount(), 0);
}
