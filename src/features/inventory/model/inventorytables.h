/*
 * Describes the seven inventory tables as compile-time data: a constexpr column array for each,
 * followed by a TableDecl that pairs the array with the table name. INVENTORY is the root;
 * details, itineraries, destinations and marketing values link to its INVENTORYNO, while instances
 * and itemized amounts hang one level lower, on INVENTORYDETAILNO.
 * RegisterInventoryCatalogueTables hands the whole set to the column catalogue through the All
 * span. The filter tabs spell the same column names in their SQL strings, so renaming a column
 * here means changing those strings too.
 */
#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the group-inventory feature, each declared once.
namespace InventoryTables {

// Amounts are whole hundredths, percents whole hundredths of a percent. Every row carries where it was
// first made and when it last changed (the database fills them; no statement writes them).

/// A block of places held with a vendor.
inline constexpr ColumnDecl InventoryColumns[] = {
    Col::key("INVENTORYNO").generatedBy("INVENTORYNO_GENERATOR"),
    Col::link("VENDOR_LINKNO").to("PROFILE", "PROFILENO"),
    Col::agency("AGENCY_LINKNO"),
    Col::link("TRAVELCATEGORY_LINKNO"),
    Col::text("CONFIRMATIONNUMBER", 20),
    Col::memo("INVOICEREMARKS"),
    Col::memo("AGENTREMARKS"),
    Col::dateTime("STARTDATE"),
    Col::dateTime("ENDDATE"),
    Col::number("DURATION"),
    Col::text("GROUPID", 128),
    Col::text("SERVICEPROVIDERNAME", 80),
    Col::text("SERVICEPROVIDERCODE", 8),
    Col::text("ADDRLINE1", 50),
    Col::text("ADDRLINE2", 50),
    Col::text("CITY", 30),
    Col::text("STATE", 15),
    Col::text("ZIP", 12),
    Col::text("COUNTRY", 20),
    Col::text("PHONE", 40),
    Col::text("FAX", 40),
    Col::text("FLIGHTNO", 10),
    Col::text("AIRCRAFTTYPE", 15),
    Col::text("MEALSERVICE", 20),
    Col::text("FLIGHTLENGTH", 6),
    Col::dateTime("CHECKINTIME"),
    Col::number("SEGMENTMILEAGE"),
    Col::text("AIRCRAFTLOCATOR", 12),
    Col::number("NOOFSTOPS"),
    Col::text("MISCELLANEOUS", 128),
    Col::number("DEPOSITDUEREFERENCE"),
    Col::code("DEPOSITDUEPLUSMINUS"),
    Col::number("DEPOSITDUENOOFDAYS"),
    Col::dateTime("VENDEPOSITPAYDATE"),
    Col::number("FINALPAYREFERENCE"),
    Col::code("FINALPAYPLUSMINUS"),
    Col::number("FINALPAYNOOFDAYS"),
    Col::dateTime("VENFINALPAYDATE"),
    Col::text("INVENTORYID", 30).addedIn(25),
    Col::dateTime("DATERESERVED").addedIn(26),
    Col::dateTime("EXPIREDATE").addedIn(26),
    Col::text("DESCRIPTION", 80).addedIn(26),
    Col::dateTime("UTILIZATIONDATE").addedIn(26),
    Col::link("REGION_LINKNO").addedIn(26),
    Col::link("SERVICEPROVIDER_LINKNO").addedIn(26),
    Col::flag("GROUPPULL").addedIn(26),
    Col::text("REGION", 30).addedIn(35),
    Col::bigNumber("CREATE_DBGUIDNO").addedIn(35),
    Col::bigNumber("CREATE_RECNO1").addedIn(35),
    Col::dateTime("SYNCMODDATETIME").addedIn(35),
};
// The address columns ADDRLINE1 to FAX sit directly on this row, which is why the Address tab
// filters them without a join of its own. The columns marked addedIn carry 25, 26 or 35, so they
// arrived in steps; the unmarked ones carry no such number. VENDOR_LINKNO points at PROFILE, a
// table that is not declared in this namespace.
inline constexpr TableDecl Inventory{"INVENTORY", InventoryColumns};

/// A cabin or room category of an inventory record with its prices.
inline constexpr ColumnDecl InventoryDetailColumns[] = {
    Col::key("INVENTORYDETAILNO").generatedBy("INVENTORYDETAILNO_GENERATOR"),
    Col::link("INVENTORY_LINKNO").required().to("INVENTORY", "INVENTORYNO"),
    Col::number("QUANTITY"),
    Col::text("DESCRIPTION", 128),
    Col::text("CATEGORY", 40),
    Col::text("DECK", 20),
    Col::text("MISC", 80),
    Col::money("UNITBASE", MoneyUnit::Cents),
    Col::money("UNITTAX", MoneyUnit::Cents),
    Col::money("UNITCOMM", MoneyUnit::Cents),
    Col::money("PERPERSONBASE", MoneyUnit::Cents),
    Col::money("PERPERSONTAX", MoneyUnit::Cents),
    Col::money("PERPERSONCOMM", MoneyUnit::Cents),
    Col::money("SINGLESUPPBASE", MoneyUnit::Cents),
    Col::money("SINGLESUPPTAX", MoneyUnit::Cents),
    Col::money("SINGLESUPPCOMM", MoneyUnit::Cents),
    Col::money("ADULTSUPPBASE", MoneyUnit::Cents),
    Col::money("ADULTSUPPTAX", MoneyUnit::Cents),
    Col::money("ADULTSUPPCOMM", MoneyUnit::Cents),
    Col::money("CHILDSUPPBASE", MoneyUnit::Cents),
    Col::money("CHILDSUPPTAX", MoneyUnit::Cents),
    Col::money("CHILDSUPPCOMM", MoneyUnit::Cents),
    Col::memo("INVOICEREMARKS"),
    Col::memo("AGENTREMARKS"),
    Col::text("GROUPRATECODE", 128),
    Col::agency("AGENCY_LINKNO"),
    Col::bigNumber("CREATE_DBGUIDNO").addedIn(35),
    Col::bigNumber("CREATE_RECNO1").addedIn(35),
    Col::dateTime("SYNCMODDATETIME").addedIn(35),
};
inline constexpr TableDecl InventoryDetail{"INVENTORYDETAIL", InventoryDetailColumns};

/// One sellable share of a detail line; SHAREQTY is 0 once a reservation or a traveler took it.
inline constexpr ColumnDecl InventoryInstanceColumns[] = {
    Col::key("INVENTORYINSTANCENO").generatedBy("INVENTORYINSTANCENO_GENERATOR"),
    Col::link("INVENTORYDETAIL_LINKNO").required().to("INVENTORYDETAIL", "INVENTORYDETAILNO"),
    Col::number("SHAREQTY"),
    Col::link("SYNCDBGUID_LINKNO"),
    Col::agency("AGENCY_LINKNO"),
    Col::bigNumber("CREATE_DBGUIDNO").addedIn(35),
    Col::bigNumber("CREATE_RECNO1").addedIn(35),
    Col::dateTime("SYNCMODDATETIME").addedIn(35),
};
// Sold places are found by counting rows with SHAREQTY 0, not by adding up SHAREQTY. A line with
// QUANTITY 10 and three such rows therefore has 7 places available. SYNCDBGUID_LINKNO names the
// database a place is allocated to, and the Allocated To criterion compares it.
inline constexpr TableDecl InventoryInstance{"INVENTORYINSTANCE", InventoryInstanceColumns};

/// An itemized item of a detail line; PLUSMINUS 'T' adds, 'F' subtracts.
inline constexpr ColumnDecl InventoryItemizeColumns[] = {
    Col::key("INVENTORYITEMIZENO").generatedBy("INVENTORYITEMIZENO_GENERATOR"),
    Col::link("INVENTORYDETAIL_LINKNO").required().to("INVENTORYDETAIL", "INVENTORYDETAILNO"),
    Col::number("QUANTITY"),
    Col::text("DESCRIPTION", 40),
    Col::code("PLUSMINUS"),
    Col::money("BASE", MoneyUnit::Cents),
    Col::money("TAX", MoneyUnit::Cents),
    Col::number("TAXPERCENT"),
    Col::money("COMMISSION", MoneyUnit::Cents),
    Col::number("COMMPERCENT"),
    Col::bigNumber("SORTNO"),
    Col::agency("AGENCY_LINKNO"),
    Col::bigNumber("CREATE_DBGUIDNO").addedIn(35),
    Col::bigNumber("CREATE_RECNO1").addedIn(35),
    Col::dateTime("SYNCMODDATETIME").addedIn(35),
};
inline constexpr TableDecl InventoryItemize{"INVENTORYITEMIZE", InventoryItemizeColumns};

/// The itinerary of an inventory record.
inline constexpr ColumnDecl InventoryItinColumns[] = {
    Col::key("INVENTORYITINNO").generatedBy("INVENTORYITINNO_GENERATOR"),
    Col::link("INVENTORY_LINKNO").required().to("INVENTORY", "INVENTORYNO"),
    Col::dateTime("STARTDATETIME"),
    Col::dateTime("ENDDATETIME"),
    Col::code("STARTCITYCODE", 3),
    Col::text("STARTCITYNAME", 80),
    Col::code("ENDCITYCODE", 3),
    Col::text("ENDCITYNAME", 80),
    Col::text("STARTTERMINAL", 20),
    Col::text("ENDTERMINAL", 20),
    Col::text("DESCRIPTION", 256),
    Col::bigNumber("SORTNO"),
    Col::agency("AGENCY_LINKNO"),
    Col::bigNumber("CREATE_DBGUIDNO").addedIn(35),
    Col::bigNumber("CREATE_RECNO1").addedIn(35),
    Col::dateTime("SYNCMODDATETIME").addedIn(35),
};
// The rows link to the inventory itself rather than to a detail line, so one itinerary serves all
// the price lines of the record. SORTNO gives the rows an explicit number to order by, separate
// from their key.
inline constexpr TableDecl InventoryItin{"INVENTORYITIN", InventoryItinColumns};

/// The destinations an inventory record is filed under.
inline constexpr ColumnDecl InventoryDestinationColumns[] = {
    Col::key("INVDESTINATIONNO").generatedBy("INVDESTINATIONNO_GEN").addedIn(26),
    Col::link("INVENTORY_LINKNO").required().to("INVENTORY", "INVENTORYNO").addedIn(26),
    Col::text("DESTINATION", 80).addedIn(26),
    Col::agency("AGENCY_LINKNO").addedIn(26),
    Col::bigNumber("CREATE_DBGUIDNO").addedIn(35),
    Col::bigNumber("CREATE_RECNO1").addedIn(35),
    Col::dateTime("SYNCMODDATETIME").addedIn(35),
};
// The 26 given to the table matches the addedIn(26) on its key, its link and its other first
// columns. The three columns marked 35 came later than the table, so the two numbers must not be
// merged.
inline constexpr TableDecl InventoryDestination{"INVENTORYDESTINATION", InventoryDestinationColumns, 26};

/// The marketing values of an inventory record; MARKETINGTYPE_LINKNO 1 is an inventory group.
inline constexpr ColumnDecl InventoryMarketingColumns[] = {
    Col::key("INVMARKETINGNO").generatedBy("INVMARKETINGNO_GENERATOR").addedIn(26),
    Col::link("INVENTORY_LINKNO").required().to("INVENTORY", "INVENTORYNO").addedIn(26),
    Col::link("MARKETINGTYPE_LINKNO").addedIn(26),
    Col::text("MARKETINGVALUE", 128).addedIn(26),
    Col::agency("AGENCY_LINKNO").addedIn(26),
    Col::bigNumber("CREATE_DBGUIDNO").addedIn(35),
    Col::bigNumber("CREATE_RECNO1").addedIn(35),
    Col::dateTime("SYNCMODDATETIME").addedIn(35),
};
// The value is stored as text together with a type number, so a search for an inventory group has
// to test MARKETINGTYPE_LINKNO as well as MARKETINGVALUE. As with the destinations, the table's 26
// agrees with its first columns.
inline constexpr TableDecl InventoryMarketing{"INVENTORYMARKETING", InventoryMarketingColumns, 26};

// Holds pointers to the declarations above, so it has to follow them. A new table must be added
// here by hand, or it stays out of All and is not registered with the catalogue. Parents stand
// before the tables that link to them.
inline constexpr const TableDecl *AllTables[] = {
    &Inventory,        &InventoryDetail,      &InventoryInstance,  &InventoryItemize,
    &InventoryItin,    &InventoryDestination, &InventoryMarketing,
};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace InventoryTables
