/*
 * Declares the res card tables as compile-time data: a column array describes each table, a
 * TableDecl ties it to the database name, and two lists gather the declarations. The rows form a
 * tree through their LINKNO columns. Travelers, destinations and reservations hang on a res card;
 * prices, itemized amounts and providers hang on a reservation; segments and provider travelers
 * hang on a provider. Table and column names are plain strings, so a misspelled one still compiles
 * and has to be checked against the database.
 */
#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the rescards feature, each declared once.
namespace RescardsTables {

// Amounts are whole hundredths unless a table says otherwise; rates and percents are whole
// hundredths of a percent, conversion rates ten-thousandths, all kept as plain numbers.

/// One trip of one client profile.
inline constexpr ColumnDecl RescardColumns[] = {
    Col::key("RESCARDNO").generatedBy("RESCARDNO_GENERATOR"),
    Col::link("PROFILE_LINKNO").to("PROFILE", "PROFILENO"),
    Col::number("STATUS"),
    Col::text("TRIPLOCATOR", 20),
    Col::text("TRIPTITLE", 30),
    Col::dateTime("CREATEDATE").stampOf(StampRole::CreatedOn),
    Col::text("DESTINATIONBYREGION", 30),
    Col::text("TRIPSOURCE", 30),
    Col::text("GROUPNAME", 128),
    Col::text("BILLTOADDRESS", 256),
    Col::text("SHIPTOADDRESS", 256),
    Col::text("RESCYCLE", 30),
    Col::link("CREATEAGENT_LINKNO").to("PROFILE", "PROFILENO"),
    Col::link("BRANCH_LINKNO"),
    Col::dateTime("TRIPSTARTDATE"),
    Col::dateTime("TRIPENDDATE"),
    Col::flag("USEPROFBILLTO"),
    Col::flag("USEPROFSHIPTO"),
    Col::memo("AGENTREMARKS"),
    Col::memo("CLIENTFEEDBACK"),
    Col::agency("AGENCY_LINKNO"),
    Col::link("REGION_LINKNO"),
    Col::flag("ALLOWTRACKFOREIGNCURR"),
    Col::number("DATECHANGEFLAG"),
    // The server's UTC stamp of the last save.
    Col::dateTime("ROWSTAMP").addedIn(33),
};
// The root of the tree: the other tables lead back to RESCARDNO directly or through a reservation
// or provider. Two links go to PROFILE, PROFILE_LINKNO for the client and CREATEAGENT_LINKNO for
// the agent, so a query that needs both names must join PROFILE twice under different aliases.
// CREATEDATE and ROWSTAMP are separate stamps, one for the creation and one for the last save.
inline constexpr TableDecl Rescard{"RESCARD", RescardColumns};

/// The travelers of a res card: a traveler of a profile, or a name only.
inline constexpr ColumnDecl RescardPassengersColumns[] = {
    Col::key("RESCARDPASSENGERNO").generatedBy("RESCARDPASSENGERNO_GENERATOR"),
    Col::link("RESCARD_LINKNO").required(),
    Col::link("PASSENGER_LINKNO").to("PASSENGER", "PASSENGERNO"),
    Col::text("PASSNAME", 150),
    Col::text("PASSLASTNAME", 50),
    Col::text("PASSFIRSTNAME", 50),
    Col::text("PASSTYPE", 10),
    Col::code("PRIMARYPASSENGER"),
    Col::text("MIDDLENAME", 50),
    Col::bigNumber("SORTNO"),
    Col::agency("AGENCY_LINKNO"),
};
// Only the res card link is required. PASSENGER_LINKNO stays unset for a traveler known by name
// only, so an inner join to PASSENGER would drop such rows. Prices and provider travelers refer to
// RESCARDPASSENGERNO, the number of the row in this table, and not to PASSENGERNO.
inline constexpr TableDecl RescardPassengers{"RESCARDPASSENGERS", RescardPassengersColumns};

// Each destination is a row of its own, so one res card can have several. The generator name ends
// in _GEN here, while most tables in this header use _GENERATOR; copying the longer form from a
// neighbor would name a different generator.
inline constexpr ColumnDecl RescardDestinationColumns[] = {
    Col::key("RESCARDDESTINATIONNO").generatedBy("RESCARDDESTINATIONNO_GEN"),
    Col::link("RESCARD_LINKNO").required(),
    Col::text("DESTINATION", 80),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl RescardDestination{"RESCARDDESTINATION", RescardDestinationColumns};

/// User-defined values of a res card, and with RESERVATION_LINKNO of one of its reservations.
inline constexpr ColumnDecl RescardMoreFieldColumns[] = {
    Col::key("RESCARDMOREFIELDNO").generatedBy("RESCARDMOREFIELDNO_GEN"),
    Col::link("RESCARDMOREFIELDCAT_LINKNO"),
    Col::link("RESCARD_LINKNO"),
    Col::text("FIELDVALUE", 80),
    Col::agency("AGENCY_LINKNO"),
    Col::link("RESERVATION_LINKNO"),
    Col::flag("PRINTONINVOICE"),
};
// The row's level depends on RESERVATION_LINKNO: unset, the value belongs to the whole res card;
// set, it belongs to that one reservation. Code that reads the res card's own values has to filter
// on the unset link, or it also picks up those of the reservations. The category link tells which
// user-defined field the value fills, and FIELDVALUE holds it as text of up to 80 characters.
inline constexpr TableDecl RescardMoreField{"RESCARDMOREFIELD", RescardMoreFieldColumns};

/// The reservations of res cards. The CALC* totals are filled by the res card's own rules.
inline constexpr ColumnDecl RescardReservationColumns[] = {
    Col::key("RESERVATIONNO").generatedBy("RESERVATIONNO_GENERATOR"),
    Col::link("RESCARD_LINKNO"),
    Col::link("VENDOR_LINKNO").to("PROFILE", "PROFILENO"),
    Col::dateTime("RESDATE"),
    Col::text("CONFIRMATIONNUMBER", 20),
    Col::text("RECORDLOCATOR", 20),
    Col::text("SOURCEOFBOOKING", 25),
    Col::money("TOTALBASE", MoneyUnit::Cents),
    Col::money("TOTALTAX", MoneyUnit::Cents),
    Col::money("TOTALCOMMISSION", MoneyUnit::Cents),
    Col::bigNumber("TOTALTAXPERCENT"),
    Col::bigNumber("TOTALCOMMPERCENT"),
    Col::dateTime("STARTDATE"),
    Col::dateTime("ENDDATE"),
    Col::number("DURATION"),
    Col::number("NOOFUNITS"),
    Col::number("NOOFPAX"),
    Col::number("CHARGEDAS"),
    Col::text("STATUS", 20),
    Col::dateTime("DEPOSITDUEDATE"),
    Col::dateTime("FINALPYMNTDUEDATE"),
    Col::link("TIDEWIRE_LINKNO"),
    Col::dateTime("LASTMODIFIEDDATE").stampOf(StampRole::ModifiedAt),
    Col::flag("ISSUEDTHROUGHARC"),
    Col::text("VALIDAL", 3),
    Col::money("TAX1AMT", MoneyUnit::Cents),
    Col::money("TAX2AMT", MoneyUnit::Cents),
    Col::money("TAX3AMT", MoneyUnit::Cents),
    Col::money("TAX4AMT", MoneyUnit::Cents),
    Col::bigNumber("TAX1RATE"),
    Col::bigNumber("TAX2RATE"),
    Col::bigNumber("TAX3RATE"),
    Col::bigNumber("TAX4RATE"),
    Col::flag("PRINTINDICATOR"),
    Col::bigNumber("SORTNO"),
    Col::flag("INCLUDEGST"),
    Col::money("CLIENTGSTAMT", MoneyUnit::Cents),
    Col::bigNumber("CLIENTGSTRATE"),
    Col::money("COMMGSTAMT", MoneyUnit::Cents),
    Col::bigNumber("COMMGSTRATE"),
    Col::link("RESCONFSTATUS_LINKNO"),
    Col::flag("INVOICEOUTOFKSP"),
    Col::flag("ALLOWMULTICURRENCY"),
    Col::code("VENDORCURRENCY", 3),
    Col::money("VENDORBASEAMT", MoneyUnit::Cents),
    Col::money("VENDORTAXAMT", MoneyUnit::Cents),
    Col::bigNumber("VENDORTAXRATE"),
    Col::money("VENDORCOMMAMT", MoneyUnit::Cents),
    Col::bigNumber("VENDORCOMMRATE"),
    Col::bigNumber("AGENCYCONVRATE"),
    Col::code("CLIENTCURRENCY", 3),
    Col::bigNumber("CLIENTCONVRATE"),
    Col::money("CLIENTBASEAMT", MoneyUnit::Cents),
    Col::money("CLIENTTAXAMT", MoneyUnit::Cents),
    Col::bigNumber("CLIENTTAXRATE"),
    Col::money("CLIENTCOMMAMT", MoneyUnit::Cents),
    Col::bigNumber("CLIENTCOMMRATE"),
    Col::link("INVENTORYINSTANCE_LINKNO"),
    Col::money("CALCTOTALBASE", MoneyUnit::Cents),
    Col::money("CALCTOTALTAX", MoneyUnit::Cents),
    Col::money("CALCTOTALCOMM", MoneyUnit::Cents),
    Col::money("CALCTOTALGST", MoneyUnit::Cents),
    Col::money("CALCTOTALFARE", MoneyUnit::Cents),
    Col::link("HOMEHOST_LINKNO"),
    Col::code("INTER_LINKCODE"),
    Col::money("HIGHFARE", MoneyUnit::Cents),
    Col::money("LOWFARE", MoneyUnit::Cents),
    Col::text("FARECODE", 6),
    Col::number("ADJUSTMENTTYPE"),
    Col::money("ADJUSTMENTAMT", MoneyUnit::Cents),
    Col::bigNumber("ADJUSTMENTRATE"),
    Col::money("CALCTOTALADJUSTMENT", MoneyUnit::Cents),
    Col::money("CALCTOTALAFTERADJUST", MoneyUnit::Cents),
    Col::money("PAY1TAMT", MoneyUnit::Cents),
    Col::link("PAY1PAYMETHOD_LINKNO"),
    Col::text("PAY1CHECKCCNO", 35),
    Col::text("PROMOID", 20),
    Col::number("ITEMIZEPRINTOPTION"),
    Col::flag("PLUSAPPTAXES"),
    Col::memo("AGENTREMARKS"),
    Col::memo("INVOICEREMARKS"),
    Col::blob("PAY1CHECKCCNOENCRYPT"),
    Col::agency("AGENCY_LINKNO"),
    Col::flag("TIDEWIRECREATED"),
    Col::flag("CCDATAMASKED"),
    Col::money("CLIENTQSTAMT", MoneyUnit::Cents),
    Col::bigNumber("CLIENTQSTRATE"),
    Col::money("COMMQSTAMT", MoneyUnit::Cents),
    Col::bigNumber("COMMQSTRATE"),
    Col::text("GROUPID", 128),
    Col::text("GROUPRATECODE", 128),
    Col::link("TRAVELCATEGORY_LINKNO"),
};
// Three scales meet in this table. An amount of 12345 is 123.45, a rate of 1000 is 10 %, and a
// conversion rate of 12500 is 1.25. A PNR conversion rate is therefore multiplied by 100 on its
// way in (125 becomes 12500) unless its ConvRateDivisor is 4. The VENDOR and CLIENT amounts have
// their own currency codes and cannot be added to the TOTAL amounts without conversion. Text
// widths matter to importers as well, since a QString has no limit while VALIDAL takes 3
// characters and FARECODE 6.
inline constexpr TableDecl RescardReservation{"RESCARDRESERVATION", RescardReservationColumns};

/// Per-traveler pricing of a reservation; the vendor figures are in the vendor's currency.
inline constexpr ColumnDecl ResrvtnPassengersColumns[] = {
    Col::key("RESRVTNPASSENGERNO").generatedBy("RESRVTNPASSENGERNO_GENERATOR"),
    Col::link("RESERVATION_LINKNO").required(),
    Col::link("RESCARDPASSENGER_LINKNO"),
    Col::text("STARTTICKETNUMBER", 15),
    Col::text("ENDTICKETNUMBER", 15),
    Col::money("BASE", MoneyUnit::Cents),
    Col::money("TAX", MoneyUnit::Cents),
    Col::money("COMMISSION", MoneyUnit::Cents),
    Col::text("FARELATTER", 500),
    Col::text("FAREREMARKS", 500),
    Col::money("TAX1AMT", MoneyUnit::Cents),
    Col::money("TAX2AMT", MoneyUnit::Cents),
    Col::money("TAX3AMT", MoneyUnit::Cents),
    Col::money("TAX4AMT", MoneyUnit::Cents),
    Col::bigNumber("TAX1RATE"),
    Col::bigNumber("TAX2RATE"),
    Col::bigNumber("TAX3RATE"),
    Col::bigNumber("TAX4RATE"),
    Col::flag("INCLUDEGST"),
    Col::money("CLIENTGSTAMT", MoneyUnit::Cents),
    Col::bigNumber("CLIENTGSTRATE"),
    Col::money("COMMGSTAMT", MoneyUnit::Cents),
    Col::bigNumber("COMMGSTRATE"),
    Col::bigNumber("COMMPERCENT"),
    Col::link("INVENTORYINSTANCE_LINKNO"),
    Col::money("HIGHFARE", MoneyUnit::Cents),
    Col::money("LOWFARE", MoneyUnit::Cents),
    Col::text("FARECODE", 6),
    Col::number("ADJUSTMENTTYPE"),
    Col::money("ADJUSTMENTAMT", MoneyUnit::Cents),
    Col::bigNumber("ADJUSTMENTRATE"),
    Col::code("ETICKETIND"),
    Col::bigNumber("SORTNO"),
    Col::agency("AGENCY_LINKNO"),
    Col::money("VENDORBASE", MoneyUnit::Cents),
    Col::money("VENDORTAX", MoneyUnit::Cents),
    Col::bigNumber("VENDORTAXRATE"),
    Col::money("VENDORCOMM", MoneyUnit::Cents),
    Col::bigNumber("VENDORCOMMRATE"),
    Col::bigNumber("TAXPERCENT"),
};
// Links a reservation to a traveler of its res card, though only the reservation link is required,
// so a price row may exist without a traveler. BASE 20000 with COMMPERCENT 1000 goes with a
// COMMISSION of 2000, that is 20.00 on 200.00. The currency of the vendor figures is not repeated
// here; it is VENDORCURRENCY in the reservation row.
inline constexpr TableDecl ResrvtnPassengers{"RESRVTNPASSENGERS", ResrvtnPassengersColumns};

/**
 * Itemized amounts of a reservation: BASE, TAX and COMMISSION per unit with
 * four decimals, QTY in hundredths of a unit, PLUSMINUS 'T' adds and 'F'
 * subtracts.
 */
inline constexpr ColumnDecl RescardAmountColumns[] = {
    Col::key("AMOUNTNO").generatedBy("AMOUNTNO_GENERATOR"),
    Col::link("RESERVATION_LINKNO").required(),
    Col::text("PASSENGER", 40),
    Col::text("DESCRIPTION", 100),
    Col::code("PLUSMINUS"),
    Col::number("TAXPERCENT"),
    Col::number("COMMPERCENT"),
    Col::number("QTY"),
    Col::text("REMARKS", 500),
    Col::money("BASE", MoneyUnit::TenThousandths),
    Col::money("TAX", MoneyUnit::TenThousandths),
    Col::money("COMMISSION", MoneyUnit::TenThousandths),
    Col::link("TRAVELCATEGORY_LINKNO"),
    Col::flag("PRINTREMONINV"),
    Col::agency("AGENCY_LINKNO"),
    Col::bigNumber("SORTNO"),
};
// The only table here whose money is not in hundredths, so its amounts must be rescaled before
// they are added to a reservation's totals. A unit price of 100.00 is stored as 1000000 and a
// quantity of 1.50 as 150. Their product, 150000000, divided by 10000 gives 15000 hundredths, or
// 150.00. PLUSMINUS 'F' then makes the line count as a deduction; the sign is kept there and not
// in QTY.
inline constexpr TableDecl RescardAmount{"RESCARDAMOUNT", RescardAmountColumns};

/// Service providers of a reservation. DEPARTCITYCODE '0' marks a departure city never entered.
inline constexpr ColumnDecl RescardProviderColumns[] = {
    Col::key("PROVIDERNO").generatedBy("PROVIDERNO_GENERATOR"),
    Col::link("RESERVATION_LINKNO").required(),
    Col::link("TRAVELCATEGORY_LINKNO"),
    Col::dateTime("STARTDATE"),
    Col::dateTime("ENDDATE"),
    Col::money("BASE", MoneyUnit::Cents),
    Col::money("TAX", MoneyUnit::Cents),
    Col::number("TAXPERCENT"),
    Col::money("COMMISSION", MoneyUnit::Cents),
    Col::number("COMMPERCENT"),
    Col::text("ADDRLINE1", 50),
    Col::text("ADDRLINE2", 50),
    Col::text("ADDRCITY", 30),
    Col::text("ADDRSTATE", 15),
    Col::text("ADDRZIP", 12),
    Col::text("ADDRCOUNTRY", 20),
    Col::text("ADDRPHONE", 40),
    Col::text("ADDRFAX", 40),
    Col::text("CATEGORY", 40),
    Col::text("DESCRIPTION", 256),
    Col::money("DEDUCTIBLES", MoneyUnit::Cents),
    Col::money("MAXCOVEREGE", MoneyUnit::Cents),
    Col::text("SHIPDECK", 20),
    Col::text("CABINROOM", 20),
    Col::text("DINING", 30),
    Col::code("SMOKING"),
    Col::dateTime("STARTTIME"),
    Col::dateTime("ENDTIME"),
    Col::text("SERVICEPROVIDERNAME", 150),
    Col::text("SERVICEPROVIDERCODE", 8),
    Col::text("FLIGHTNO", 10),
    Col::code("DEPARTCITYCODE", 3),
    Col::code("ARRIVECITYCODE", 3),
    Col::text("DEPARTCITYNAME", 80),
    Col::text("ARRIVECITYNAME", 80),
    Col::flag("CONNECTINGFLIGHT"),
    Col::text("AIRCRAFTTYPE", 15),
    Col::text("MEALSERVICE", 35),
    Col::text("FLIGHTLENGTH", 6),
    Col::dateTime("CHECKINTIME"),
    Col::text("CHECKINTERMINAL", 20),
    Col::text("CHECKOUTTERMINAL", 20),
    Col::number("SEGMENTMILEAGE"),
    Col::text("AIRCRAFTLOCATOR", 12),
    Col::number("NOOFSTOPS"),
    Col::text("MISCELLANEOUS", 128),
    Col::bigNumber("SORTNO"),
    Col::text("TICKETDESIG", 25),
    Col::flag("PRINTPROVADDR"),
    Col::flag("SORTITINBYDATE"),
    Col::memo("AGENTREMARKS"),
    Col::memo("CLIENTFEEDBACK"),
    Col::text("BEDDING", 128),
    Col::agency("AGENCY_LINKNO"),
};
// One row shape serves hotels, cruises and flights alike, so many columns stay unset for a given
// provider. Day and time of day are in separate columns, STARTDATE with STARTTIME and ENDDATE with
// ENDTIME, and sorting by the exact moment needs both. A DEPARTCITYCODE of '0' has to be treated
// as empty and not looked up or printed as a city. The address parts are narrow: 30 characters for
// the city, 15 for the state, 12 for the zip and 20 for the country.
inline constexpr TableDecl RescardProvider{"RESCARDPROVIDER", RescardProviderColumns};

/// The itinerary of a service provider. SEGMENTFARE is whole hundredths.
inline constexpr ColumnDecl RescardSegmentColumns[] = {
    Col::key("RESCARDSEGMENTNO").generatedBy("RESCARDSEGMENTNO_GENERATOR"),
    Col::link("PROVIDER_LINKNO").required(),
    Col::bigNumber("SEGMENTNO"),
    Col::dateTime("STARTDATETIME"),
    Col::dateTime("ENDDATETIME"),
    Col::code("STARTCITY", 3),
    Col::code("ENDCITY", 3),
    Col::text("AIRFLIGHTNUMBER", 10),
    Col::flag("AIRISCONNECTION"),
    Col::text("AIRCLASS", 10),
    Col::text("AIRFAREBASIS", 20),
    Col::money("SEGMENTFARE", MoneyUnit::Cents),
    Col::text("SEATNUMBER", 8),
    Col::text("STARTCITYNAME", 80),
    Col::text("ENDCITYNAME", 80),
    Col::text("DESCRIPTION", 256),
    Col::bigNumber("SORTNO"),
    Col::agency("AGENCY_LINKNO"),
};
// A segment reaches its res card only by way of its provider and that provider's reservation, as
// it has no link of its own to either. Unlike the provider, it keeps day and time together in
// STARTDATETIME and ENDDATETIME. AIRISCONNECTION is a flag column, while TPnrSegment holds the
// same fact as the text "Y", so the value needs converting between the two.
inline constexpr TableDecl RescardSegment{"RESCARDSEGMENT", RescardSegmentColumns};

/// The travelers on a service provider. SEGMENTFARE is whole hundredths.
inline constexpr ColumnDecl ResProvPassengersColumns[] = {
    Col::key("PROVPASSENGERNO").generatedBy("PROVPASSENGERNO_GENERATOR"),
    Col::link("PROVIDER_LINKNO").required(),
    Col::link("RESCARDPASSENGER_LINKNO"),
    Col::text("SEATNO", 4),
    Col::text("SEATTYPE", 20),
    Col::text("FAREBASIS", 20),
    Col::money("SEGMENTFARE", MoneyUnit::Cents),
    Col::text("CLASSOFSERVICE", 20),
    Col::text("STATUS", 20),
    Col::code("CLASSOFSVCCODE", 2),
    Col::bigNumber("SORTNO"),
    Col::agency("AGENCY_LINKNO"),
    Col::memo("SEGMENTINFO"),
};
// The traveler link may be unset, and the row has no name column to fall back on, so a reader must
// cope with a traveler it cannot name. SEATNO takes 4 characters, whereas SEATNUMBER of a segment
// takes 8; a longer seat text fits there but not here.
inline constexpr TableDecl ResProvPassengers{"RESPROVPASSENGERS", ResProvPassengersColumns};

/// The attachments of a res card; the attachment rows themselves are the profiles feature's.
inline constexpr ColumnDecl AttachmentRescardColumns[] = {
    Col::key("ATTACHMENT_LINKNO"),
    Col::key("RESCARD_LINKNO").to("RESCARD", "RESCARDNO"),
    Col::agency("AGENCY_LINKNO"),
};
// Both links are key columns and neither has a generator, so the pair identifies the row. An
// attachment can belong to several res cards and a res card can have several attachments, but the
// same pair cannot occur twice. Both numbers must be known before a row is inserted.
inline constexpr TableDecl AttachmentRescard{"ATTACHMENTRESCARD", AttachmentRescardColumns};

/// The names of a reservation's booking statuses (Quoted, Confirmed, Cancelled); one list for every agency.
inline constexpr ColumnDecl ResConfStatusColumns[] = {
    Col::key("RESCONFSTATUSNO").addedIn(25),
    Col::text("RESCONFSTATUS", 20).addedIn(25),
};
// The table's last argument is the same 25 that both columns carry in addedIn, so the three belong
// together. The key has no generator because the program adds no rows, and there is no agency
// column because the list is shared. A reservation can point here through RESCONFSTATUS_LINKNO and
// also has a STATUS text of the same width, 20.
inline constexpr TableDecl ResConfStatus{"RESCONFSTATUS", ResConfStatusColumns, 25};

// The list is kept by hand: a table declared above but not entered here is missing from All, and
// the comparison with the database passes over it. ResConfStatus is absent because it belongs to
// the read-only list below. A table stands after the one its required link refers to, for example
// RescardProvider before RescardSegment.
inline constexpr const TableDecl *AllTables[] = {
    &Rescard,      &RescardPassengers, &RescardDestination, &RescardMoreField,  &RescardReservation,
    &ResrvtnPassengers, &RescardAmount, &RescardProvider,   &RescardSegment,    &ResProvPassengers,
    &AttachmentRescard,
};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

/// Tables the program only reads.
inline constexpr const TableDecl *ReadOnlyTableList[] = {&ResConfStatus};
// A span only refers to its array and copies nothing, which is why the array is a named constant
// with static lifetime. Code that needs all the declarations has to go through both All and
// ReadOnly, as neither contains the other.
inline constexpr std::span<const TableDecl *const> ReadOnly{ReadOnlyTableList};

} // namespace RescardsTables
