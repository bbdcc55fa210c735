/*
 * Checks the cache's mandatory-field rules for profiles, res cards and activities. Each module
 * loads on its first read and gives out references to its rule sets; reloading the module refills
 * those sets in place, while ClearCache drops the module. The second test checks that the profile
 * rules depend on an agency setting in the database. The tests insert their rows before they make
 * the cache and read the modules.
 */
#include "client/tkscache.h"

#include "features/settings/client/cachesessionfixture.h"

#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"

#include "common/qtprinters.h"

#include <gtest/gtest.h>

class TKSCacheRulesTest : public CacheSessionFixture
{
};

TEST_F(TKSCacheRulesTest, RuleModulesLoadOnceRefillHeldSetsInPlaceAndReloadAfterAClear)
{
    startSession(1, {"MARKMANDATORY", "MOREFIELDMANDATORY", "PROFMANDATORY", "RESMANDATORY", "RESMANDATORYMF",
                     "RESMANDATORYMFTVL", "ACTMANDATORY"});
    run("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE, LASTNAME) "
        "values (1, 2000, 'I', 'M')");
    run("insert into RESMANDATORY (APPTYPE_LINKNO, TRIPNAME) values (2000, 'M')");
    run("insert into ACTMANDATORY (ACTTYPE_LINKNO, APPTYPE_LINKNO, SUBJECT) values (1, 2000, 'M')");
    auto cache = makeCache();

    TdmProfileMandatoryClient &profiles = cache->dmProfMandatory();
    TdmRescardMandatoryClient &rescards = cache->dmResMandatory();
    TdmActivityMandatoryClient &activities = cache->dmActMandatory();
    // These references are held through the whole first half, as an open editor would hold them.
    // They belong to the modules, so they are not used after the clear.
    const TProfManditoryField &individual = profiles.GetProfMandatory(TProfType::ptIndividual);
    const TResMandatoryField &rescard = rescards.ResMandatoryField();
    const TActMandatoryField &note = activities.GetActMandatory(TManActType::matNote);
    // One letter from each module, in the order profile, res card, activity, so a wrong result
    // shows which one failed: "MOM" would point at the res card.
    EXPECT_EQ(individual.Flag(ProfField::LastName) + rescard.Flag(ResField::TripName) + note.Subject, "MMM");

    run("update PROFMANDATORY set LASTNAME = 'O'");
    run("update RESMANDATORY set TRIPNAME = 'O'");
    run("update ACTMANDATORY set SUBJECT = 'O'");
    EXPECT_EQ(&cache->dmProfMandatory(), &profiles);
    EXPECT_EQ(&cache->dmResMandatory(), &rescards);
    EXPECT_EQ(&cache->dmActMandatory(), &activities);
    EXPECT_EQ(individual.Flag(ProfField::LastName) + rescard.Flag(ResField::TripName) + note.Subject, "MMM")
        << "not loaded again";

    // An administration screen reloads the cached modules: the sets editors hold see it.
    profiles.PrepareQuery();
    profiles.LoadProfileMandatory();
    rescards.PrepareQuery();
    rescards.LoadRescardMandatory();
    activities.PrepareQuery();
    activities.LoadActivityMandatory();
    EXPECT_EQ(individual.Flag(ProfField::LastName) + rescard.Flag(ResField::TripName) + note.Subject, "OOO");

    // Null differs from both earlier values, M and O, so the answer after the clear cannot be left
    // over from either load.
    run("update PROFMANDATORY set LASTNAME = null");
    run("update RESMANDATORY set TRIPNAME = null");
    run("update ACTMANDATORY set SUBJECT = null");
    cache->ClearCache();
    // A null column reads as an empty flag, so the three joined flags give an empty string. The
    // rule sets are fetched again through the cache.
    EXPECT_EQ(cache->dmProfMandatory().GetProfMandatory(TProfType::ptIndividual).Flag(ProfField::LastName)
                  + cache->dmResMandatory().ResMandatoryField().Flag(ResField::TripName)
                  + cache->dmActMandatory().GetActMandatory(TManActType::matNote).Subject,
              QString())
        << "loaded afresh after a clear";
}

TEST_F(TKSCacheRulesTest, ProfileRulesReadTheDatabaseEditionOfTheAgencySettings)
{
    startSession(1, {"MARKMANDATORY", "MOREFIELDMANDATORY", "PROFMANDATORY"});
    // Any existing row for field 39 goes first, so that the one inserted below is the only one for
    // this agency.
    run("delete from VELOR_SETTINGS where FIELDNO = 39 and AGENCY_LINKNO = 1");
    // The Australian edition has both miscellaneous rules.
    run("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values (39, 'X', '5', 1)");
    run("insert into PROFMANDATORY (PROFMANDATORYNO, APPTYPE_LINKNO, PROFILETYPE_LINKCODE, MISC1, MISC2) "
        "values (1, 2000, 'V', 'M', 'O')");
    // Made after the edition is stored, so the profile rules find it when they load.
    auto cache = makeCache();

    const TProfManditoryField &vendor = cache->dmProfMandatory().GetProfMandatory(TProfType::ptVendor);
    // MISC1 is M and MISC2 is O; joined in that order they give "MO".
    EXPECT_EQ(vendor.Flag(ProfField::Misc1) + vendor.Flag(ProfField::Misc2), "MO");
    // Takes the edition out again, so that later tests do not run with it.
    run("delete from VELOR_SETTINGS where FIELDNO = 39 and AGENCY_LINKNO = 1");
}
