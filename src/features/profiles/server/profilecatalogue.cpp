/*
 * Hands the profile feature's fixed tables to the query layer's registries: table declarations,
 * join roles, aliases, companion columns and one-row joins. The data are constant arrays with
 * static storage, so they outlive the single registering call that passes them on. The arrays are
 * tied together by plain strings: the aliases listed as one-row joins are spelled as in the alias
 * table, and the companion entries name roles by the same text as the role table. A misspelt name
 * still compiles, so a renamed role or alias has to be changed in each array that uses it.
 */
#include "features/profiles/server/profilecatalogue.h"

#include "features/profiles/model/profilestables.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/query/server/managersqlsteps.h"
#include "features/query/sql/companioncolumns.h"
#include "features/query/sql/tableprefix.h"

namespace {

// Role or table name to SQL alias. One physical table can stand in a statement several times
// because each role has its own alias: ADDRESS is "A" for itself, "A_PRIM" as the primary address
// and "A_BILL" as the bill-to address. Each of the five address roles has a pair, the DEFTABLE
// name for its ADDRINSTANCE join ("AD_...") and the TABLE name for its ADDRESS join ("A_...").
constexpr TablePrefix Prefixes[] = {
    {"PRIMARYADDRDEFTABLE", "AD_PRIM"},
    {"BILLTOADDRDEFTABLE", "AD_BILL"},
    {"SHIPADDRDEFTABLE", "AD_SHIP"},
    {"SECONDARYADDRDEFTABLE", "AD_SEC"},
    {"ALTERNATEADDRDEFTABLE", "AD_BUS"},
    {"PRIMARYADDRTABLE", "A_PRIM"},
    {"BILLTOADDRTABLE", "A_BILL"},
    {"SHIPADDRTABLE", "A_SHIP"},
    {"SECONDARYADDRTABLE", "A_SEC"},
    {"ALTERNATEADDRTABLE", "A_BUS"},
    {"PRIMARYPHONETABLE", "C_PHONE"},
    {"PRIMARYFAXTABLE", "C_FAX"},
    {"PRIMARYEMAILTABLE", "C_EMAIL"},
    {"PRIMARYWEBSITETABLE", "C_WEB"},
    {"PRIMPASSPHONETABLE", "PPC_PHONE"},
    {"PRIMPASSFAXTABLE", "PPC_FAX"},
    {"PRIMPASSEMAILTABLE", "PPC_EMAIL"},
    {"PRIMPASSWEBTABLE", "PPC_WEB"},
    {"PRIMPASSPASSENGERTABLE", "T_PRIMPASS"},
    {"PRIMPASSPROFPASSTABLE", "PP_PRIMPASS"},
    {"PASSENGERADDRTABLE", "A_PASS"},
    {"TRAVELER/CONTACTPRIMARYEMAILTABLE", "C_PASSPRIMEMAIL"},
    {"TRAVELER/CONTACTPRIMARYFAXTABLE", "C_PASSPRIMFAX"},
    {"TRAVELER/CONTACTPRIMARYPHONETABLE", "C_PASSPRIMPHONE"},
    {"TRAVELER/CONTACTPRIMARYWEBSITETABLE", "C_PASSPRIMWEB"},
    {"PROFILETRVLCAT", "PTC"},
    {"PROFILE", "P"},
    {"ADDRESS", "A"},
    {"ADDRINSTANCE", "AD"},
    {"COMMUNICATION", "C"},
    {"CC", "CC"},
    {"SPECIALDATE", "SD1"},
    {"PROFILEMARKETING", "PMK"},
    {"USERPROFILE", "UP"},
    {"PASSENGER", "T"},
    {"PROFILEPASSENGER", "PP"},
};

// Several roles share one declaration, so a column added to Address or Communication concerns all
// the roles that name it here.
constexpr CatalogueDeclarations::Role Roles[] = {
    {"PRIMARYADDRTABLE", "Address"},
    {"BILLTOADDRTABLE", "Address"},
    {"SHIPADDRTABLE", "Address"},
    {"SECONDARYADDRTABLE", "Address"},
    {"ALTERNATEADDRTABLE", "Address"},
    {"PASSENGERADDRTABLE", "Address"},
    {"PRIMARYPHONETABLE", "Communication"},
    {"PRIMARYFAXTABLE", "Communication"},
    {"PRIMARYEMAILTABLE", "Communication"},
    {"PRIMARYWEBSITETABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYEMAILTABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYFAXTABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYPHONETABLE", "Communication"},
    {"TRAVELER/CONTACTPRIMARYWEBSITETABLE", "Communication"},
    {"PRIMPASSPASSENGERTABLE", "Passenger"},
    {"PROFILEAGENTTABLE", "Profile"},
    {"PROFILEBRANCHTABLE", "Branch"},
    // The user-defined field categories: MOREFIELDSTABLE and the category's place, each a ProfMoreField join.
    {"MOREFIELDSTABLE", "ProfMoreField", true},
};

// A hidden communication column also follows the selection of its whole table by its value and primary flag.
constexpr const char *CommunicationRowFields[] = {"COMMVALUE", "ISPRIMARY"};

// The four kinds differ in their table alone; all share the two row fields above.
constexpr CompanionColumns::Companion Companions[] = {
    {citHiddenPrimTravPhone, "PRIMARYPHONETABLE", CommunicationRowFields},
    {citHiddenPrimTravFAX, "PRIMARYFAXTABLE", CommunicationRowFields},
    {citHiddenPrimTravEmail, "PRIMARYEMAILTABLE", CommunicationRowFields},
    {citHiddenPrimTravWeb, "PRIMARYWEBSITETABLE", CommunicationRowFields},
};

// The profile's primary address, communication and traveler joins: at most one row per profile.
constexpr const char *OneRowJoins[] = {
    "AD_PRIM", "AD_BILL", "AD_SHIP", "AD_SEC", "AD_BUS",  "A_PRIM", "A_BILL",     "A_SHIP",
    "A_SEC",   "A_BUS",   "C_PHONE", "C_FAX",  "C_EMAIL", "C_WEB",  "T_PRIMPASS", "PP_PRIMPASS",
};

} // namespace

void RegisterProfileCatalogueTables()
{
    CatalogueDeclarations::Register(ProfilesTables::All);
    CatalogueDeclarations::RegisterRoles(Roles);
    RegisterTablePrefixes(Prefixes);
    CompanionColumns::Register(Companions);
    ManagerSteps::RegisterOneRowJoins(OneRowJoins);
}
