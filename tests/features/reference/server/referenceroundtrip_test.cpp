/*
 * Runs four modules through one shared save-and-load check, each described by a row of a case
 * table. A row gives the SQL that seeds the tables, the record to save, in one case a nested
 * record as well, and queries whose answers must hold afterwards. The loop at the end hands each
 * row to the base fixture, so covering another module means adding a row.
 */
#include "features/reference/server/tdmdestbyregionserver.h"
#include "features/reference/server/tdmhomehostserver.h"
#include "features/reference/server/tdmserverlookupitem.h"

#include "server/roundtripcase.h"
#include "server/testlookupproviders.h"

// The constant is above 2147483647, the largest signed 32-bit number, so a key squeezed through an
// int on its way would come back changed.
class ReferenceRoundTripTest : public RoundTripTest
{
protected:
    // Keys and links beyond 32 bits.
    static constexpr qint64 Wide = 3'000'000'001;
};

TEST_F(ReferenceRoundTripTest, EveryModuleSavesAndLoadsWideKeysOfItsAgencyOnly)
{
    using Row = RoundTripCase::Row;
    // Generators are set to 3000000000 so that the next key drawn is 3000000001, which equals
    // Wide; change one and the other must follow. Rows marked Seeded take their key from an insert
    // in the seed list instead. Where agency 2 has rows, the closing queries read them back:
    // category 3000000001 exists in both agencies, and agency 2's copy must still read 'Other
    // agency' after agency 1's is renamed.
    const RoundTripCase cases[] = {
        {"lookup categories and their items",
         updateDatasetModule<TdmServerLookupItem>,
         {"delete from KSPLOOKUPCAT", "set generator KSPLOOKUPITEMNO_GEN to 3000000000",
          "insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) values (3000000001, 'Colours', 1)",
          "insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) "
          "values (3000000001, 'Other agency', 2)",
          "insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
          "values (3000000001, 3000000001, 'Other item', 2)"},
         {"KSPLookupCatNo", Wide, Row::Seeded, {{"Description", "Wide colours"}, {"MaxLen", 12}, {"IsFreeFlow", "Y"}}},
         "KSPLookupItem",
         {"KSPLookupItemNo",
          Wide,
          Row::KeyFromGenerator,
          {{"KSPLookupCat_LinkNo", QVariant::fromValue(Wide)}, {"ItemValue", "Blue"}}},
         {{"select DESCRIPTION from KSPLOOKUPCAT where KSPLOOKUPCATNO = 3000000001 and AGENCY_LINKNO = 2",
           "Other agency"},
          {"select ITEMVALUE from KSPLOOKUPITEM where KSPLOOKUPITEMNO = 3000000001 and AGENCY_LINKNO = 2",
           "Other item"},
          {"select KSPLOOKUPCAT_LINKNO from KSPLOOKUPITEM where AGENCY_LINKNO = 1", QVariant::fromValue(Wide)}}},
        {"a lookup table of the agency",
         providerModule<DateTypeLookup>,
         {"delete from SPECIALDATETYPE", "set generator SPECIALDATETYPENO_GEN to 3000000000",
          "insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (5, 'Other agency', 2)"},
         {"SPECIALDATETYPENO", Wide, Row::KeyFromGenerator, {{"DESCRIPTION", "Wedding"}}},
         nullptr,
         {},
         {{"select DESCRIPTION from SPECIALDATETYPE where SPECIALDATETYPENO = 5", "Other agency"}}},
        {"destinations in their regions",
         providerModule<TdmDestByRegionServer>,
         {"delete from DESTBYREGION", "set generator DESTBYREGIONNO_GEN to 3000000000"},
         {"DESTBYREGIONNO",
          Wide,
          Row::KeyFromGenerator,
          {{"DESTBYREGIONSTR", "Lisbon"}, {"REGION_LINKNO", QVariant::fromValue(Wide)}, {"MERGECODE", "LIS"}}}},
        {"home and host codes",
         providerModule<TdmHomeHostServer>,
         {"delete from HOMEHOST", "set generator HOMEHOSTNO_GENERATOR to 3000000000"},
         {"HOMEHOSTNO", Wide, Row::KeyFromGenerator, {{"CODE", "YYZ"}, {"TYPENO", 1}, {"DESCRIPTION", "Toronto"}}}},
    };
    // The first argument matches the AGENCY_LINKNO of the rows under change; the decoys carry 2.
    // Each case empties its own main table first, so the cases don't depend on their order.
    for (const RoundTripCase &c : cases)
        roundTrip(1, c);
}
