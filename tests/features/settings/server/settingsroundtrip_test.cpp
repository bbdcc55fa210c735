/*
 * Puts seven settings modules through a save-and-load round trip against a database. A table of
 * cases says how to seed the tables, which row to save with which values, and which queries must
 * give which answers afterwards. One loop hands the cases in turn to the inherited roundTrip,
 * under agency 1. The seeds also plant a row of agency 2, and the checks ask whether it is still
 * as planted, so a save that strays across agencies fails here.
 */
#include "features/settings/server/tdmserverbank.h"
#include "features/settings/server/tdmserverbranch.h"
#include "features/settings/server/tdmserverglobalsettings.h"
#include "features/settings/server/tdmservergroup.h"
#include "features/settings/server/tdmserverheaderfooter.h"
#include "features/settings/server/tdmservertraveltype.h"
#include "features/settings/server/tdmvelorsettingsserver.h"

#include "server/roundtripcase.h"

// The seed and check statements spell out the same numbers as text, so a change to Wide or Largest
// has to be carried into the SQL of the table.
class SettingsRoundTripTest : public RoundTripTest
{
protected:
    // Keys and links beyond 32 bits.
    static constexpr qint64 Wide = 3'000'000'001;
    // The largest amount a BIGINT of hundredths holds that a Currency holds too.
    static constexpr const char *Largest = "92233720368.54";
    // Largest as the amount columns store it: 92233720368.54 times 100 is 9223372036854. The
    // checks compare the raw column with this text, so an amount stored in whole units or rounded
    // on the way fails.
    static inline const QString LargestCents = QStringLiteral("9223372036854");

    // Wide exceeds 2147483647, the largest signed 32-bit integer; cut down to one, 3000000001
    // would turn into -1294967295. The offset gives the links within a row different numbers, such
    // as 3000000002 for ARCNo and 3000000003 for GLBranch_LinkNo in the branch case, so swapped
    // columns show up.
    static QVariant wide(qint64 offset = 0) { return QVariant::fromValue(Wide + offset); }
    // Takes decimal text, so amounts such as 1.2345 are not rounded to a double before the test
    // begins.
    static QVariant amount(const char *text)
    {
        return QVariant::fromValue(Currency::fromString(QString::fromLatin1(text)));
    }
};

// A round trip through one module could hide an error made both in writing and in reading, so the
// checks query the tables directly. Where the other agency's row has the same key, as in the bank
// case, a statement that filters by key alone would hit it too.
TEST_F(SettingsRoundTripTest, EveryModuleSavesAndLoadsWideKeysAndLargeAmountsOfItsAgencyOnly)
{
    using Row = RoundTripCase::Row;
    // Only the group case fills the detail dataset name and detail row; the others pass nullptr
    // and an empty row. For generated keys the seed sets the generator to 3000000000, so the next
    // number is Wide. An amount of -0.01 must be stored as -1. The saved values for field 2016
    // contain no name, so EMAILDESC has to come from the module. The branch's INVSERVICEFEELABEL
    // must land in ITININVDEFAULTS, and the group's generated key must reach its detail row as
    // GROUPS_LINKNO.
    const RoundTripCase cases[] = {
        {"bank",
         updateDatasetModule<TdmServerBank>,
         {"delete from BANK", "set generator BANKNO_GEN to 3000000000",
          "insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (3000000001, 'Other agency', 2)"},
         {"BankNo",
          Wide,
          Row::KeyFromGenerator,
          {{"Name", "Wide"},
           {"CurrCode", "EUR"},
           {"ConvRate", amount("1.2345")},
           {"Balance", amount(Largest)},
           {"GLBranch_LinkNo", wide(1)},
           {"IsActive", "Y"},
           {"AccountNo", "123-456"}}},
         nullptr,
         {},
         {{"select NAME from BANK where BANKNO = 3000000001 and AGENCY_LINKNO = 2", "Other agency"},
          {"select BALANCE from BANK where BANKNO = 3000000001 and AGENCY_LINKNO = 1", LargestCents},
          {"select cast(CONVRATE as varchar(24)) from BANK where BANKNO = 3000000001 and AGENCY_LINKNO = 1", "1.2345"},
          {"select count(*) from BANK_CHECKNO where BANKNO = 3000000001 and AGENCY_LINKNO = 1", 1}}},
        {"travel type",
         updateDatasetModule<TdmServerTravelType>,
         {"delete from TRAVELTYPE",
          "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (3000000001, 'Air', 1)",
          "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (3000000001, 'Other agency', 2)"},
         {"TravelTypeNo",
          Wide,
          Row::Seeded,
          {{"TravelType", "Air travel"},
           {"TravelCategory_LinkNo", wide(1)},
           {"PrintInd", "P"},
           {"InsideAgentRate", amount("12.5")},
           {"OutsideAgentRate", amount("7.25")},
           {"InsideAgentAmt", amount(Largest)},
           {"OutsideAgentAmt", amount("-0.01")},
           {"DefaultSubmitTo", "A"},
           {"IsDefault", "Y"},
           {"SortNo", wide(2)}}},
         nullptr,
         {},
         {{"select TRAVELTYPE from TRAVELTYPE where TRAVELTYPENO = 3000000001 and AGENCY_LINKNO = 2",
           "Other agency"},
          {"select INSIDEAGENTAMT || ' ' || OUTSIDEAGENTAMT from TRAVELTYPE where AGENCY_LINKNO = 1",
           LargestCents + " -1"}}},
        {"global settings",
         updateDatasetModule<TdmServerGlobalSettings>,
         {"delete from VELOR_SETTINGS",
          "insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values (3000000001, 'Other agency', 2)"},
         {"FieldNo",
          Wide,
          Row::Added,
          {{"FieldName", "WIDESETTING"}, {"FieldStrValue", "Wide"}, {"AppType_LinkNo", wide(1)}}},
         nullptr,
         {},
         {{"select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 3000000001 and AGENCY_LINKNO = 2",
           "Other agency"}}},
        {"agency settings",
         providerModule<TdmVelorSettingsServer>,
         {"delete from VELOR_SETTINGS",
          "insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values (2016, 'Other agency', 2)"},
         {"FIELDNO", 2016, Row::Added, {{"FIELDSTRVALUE", "Mail"}, {"APPTYPE_LINKNO", wide()}}},
         nullptr,
         {},
         {{"select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = 2016 and AGENCY_LINKNO = 2", "Other agency"},
          {"select FIELDNAME from VELOR_SETTINGS where FIELDNO = 2016 and AGENCY_LINKNO = 1", "EMAILDESC"}}},
        {"header and footer",
         updateDatasetModule<TdmServerHeaderFooter>,
         {"delete from REPORTHEADERFOOTER", "set generator HEADERFOOTERNO_GEN to 3000000000",
          "insert into REPORTHEADERFOOTER (HEADERFOOTERNO, DESCRIPTION, AGENCY_LINKNO) values (5, 'Other agency', 2)"},
         {"HeaderFooterNo",
          Wide,
          Row::KeyFromGenerator,
          {{"Description", "Wide"},
           {"Branch_LinkNo", wide(1)},
           {"SetupInd", 3},
           {"Header", QByteArray("\x01\x02 header", 9)},
           {"ReportFooter", QByteArray("footer")},
           {"LeftMargin", 0.75},
           {"IsDefault", "Y"},
           {"HeaderPageInd", 2},
           {"DocTemp_LinkNo", wide(2)},
           {"FirstPageOnly", "N"},
           {"AppType_LinkNo", wide(3)}}},
         nullptr,
         {},
         {{"select DESCRIPTION from REPORTHEADERFOOTER where HEADERFOOTERNO = 5", "Other agency"}}},
        {"branch",
         providerModule<TdmServerBranch>,
         {"delete from ITININVDEFAULTS", "delete from BRANCH",
          "insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (3000000001, 'Other agency', 2)",
          "insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO) values (3000000001, 2)"},
         {"BranchNo",
          Wide,
          Row::Added,
          {{"Name", "Wide"},
           {"ARCNo", wide(1)},
           {"GLBranch_LinkNo", wide(2)},
           {"SalesInvoiceNextNo", wide(3)},
           {"GSTRate", amount("5")},
           {"IsActive", "Y"},
           {"SortNo", wide(4)},
           {"INVSERVICEFEELABEL", "Fee"},
           {"ITINFORMAT", 2}, 
           {"INVLANGUAGE", 3}}},
         nullptr,
         {},
         {{"select NAME from BRANCH where BRANCHNO = 3000000001 and AGENCY_LINKNO = 2", "Other agency"},
          {"select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 3000000001 and AGENCY_LINKNO = 1",
           "Fee"}}},
        {"group",
         providerModule<TdmServerGroup>,
         {"delete from GROUPS", "delete from GROUPTYPE where GROUPTYPENO = 10",
          "insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (10, 'Branch')",
          "set generator GROUPNO_GEN to 3000000000",
          "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (5, 10, 'Other agency', 2)",
          "insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5, 3000000002, 2)"},
         {"GroupNo",
          Wide,
          Row::KeyFromGenerator,
          {{"Groups", "Wide"}, {"GroupType_LinkNo", QVariant::fromValue(qint64(10))}, {"IsActive", "Y"}}},
         "BranchGroupQuery",
         {"Branch_LinkNo", Wide + 1, Row::Added, {}},
         {{"select GROUPS from GROUPS where GROUPNO = 5", "Other agency"},
          {"select count(*) from BRANCHGROUPS where GROUPS_LINKNO = 5 and BRANCH_LINKNO = 3000000002", 1},
          {"select GROUPS_LINKNO from BRANCHGROUPS where AGENCY_LINKNO = 1", wide()}}},
    };
    // Order matters little: of the two cases on VELOR_SETTINGS, for instance, the second empties
    // the table before it seeds its own row. The 1 is the agency under which the checks look for
    // the saved rows.
    for (const RoundTripCase &c : cases)
        roundTrip(1, c);
}
