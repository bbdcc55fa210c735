/*
 * Runs the program's start-up routine inside the test process and checks what can be found
 * afterwards: client module classes by server module name, a running web engine, and the criteria
 * groups that in-process queries accept. Each test that needs the registrations calls
 * InitializeProgram itself, so it does not depend on another test having run first. The alias test
 * does not call it and works on a settings sandbox instead.
 */
#include "shell/startup.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/taliaslist.h"
#include "data/velorparamdefs.h"
#include "features/profiles/server/tdmserverksprofilequery.h"

#include "common/settingssandbox.h"
#include "features/activities/server/activitycriteriagroups.h"

#include <gtest/gtest.h>

TEST(StartupTest, registers_each_client_module_under_its_server_module_name)
{
    InitializeProgram();
    InitializeProgram(); // a second start-up registers nothing twice
    for (const char *name : {"TdmServerGlobalSettings", "tdmservertraveltype", "TDMServerTVelorAppServerMethods",
                             "TdmServerBank", "TDMServerActivityQuery", "TdmServerBranch", "TdmServerHeaderFooter",
                             "TDMServerAirlineProfile", "TdmServerAttachmentData", "TdmServerLookupItem",
                             "TdmServerFareCode", "TdmServerUserProfile"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(TDMBaseLocalDatasnap::FindDMClass(QString::fromLatin1(name)), nullptr);
    }
    EXPECT_EQ(TDMBaseLocalDatasnap::FindDMClass(QStringLiteral("TVelorAppServerMethods")), nullptr)
        << "the session methods are registered under their explicit name only";
    EXPECT_TRUE(BrowserRuntimeStarted()) << "the web engine is built and installed with the program";
}

TEST(StartupTest, the_profile_and_res_card_queries_run_in_process_take_activity_criteria)
{
    InitializeProgram();
    ExpectQueriesTakeActivityCriteria();
}

TEST(StartupTest, the_profile_query_run_in_process_takes_res_card_and_invoice_criteria)
{
    InitializeProgram();
    TdmServerKSProfileQuery profiles;
    for (const char *group : {"resCardQuery", "resCardQueryExclude", "invoiceQuery", "invoiceQueryExclude"})
        EXPECT_NE(TVelorParamDefs::FindParam(&profiles.GetParamDefs(), QLatin1String(group)), nullptr) << group;
}

TEST(StartupTest, the_own_database_becomes_an_alias_only_on_a_workstation_without_aliases)
{
    // Declared first, so it is destroyed last, after the alias list that reads the settings.
    SettingsSandbox settings;
    ASSERT_TRUE(EnsureDemoAlias(QStringLiteral("/tmp/first.fdb")));
    // The first alias blocks the second: the call answers false and adds nothing, so the list
    // below still counts 1 and its path stays /tmp/first.fdb.
    EXPECT_FALSE(EnsureDemoAlias(QStringLiteral("/tmp/second.fdb")));

    TAliasList aliases(true, adtIB);
    aliases.RefreshList();
    ASSERT_EQ(aliases.Count(), 1);
    EXPECT_EQ(aliases.GetPathForAliasName(DemoAliasName()), QStringLiteral("/tmp/first.fdb"));
}
