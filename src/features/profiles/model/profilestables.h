#pragma once

#include "data/tabledeclaration.h"
#include "features/reference/model/referencetables.h"
#include "features/settings/model/settingstables.h"

#include <span>

/// The tables of the profiles feature, each declared once.
namespace ProfilesTables {

// Names are spelled as the profile record and its wire form spell its fields.

/// The profile. UnappliedBalance and CreditLimit are whole hundredths; the rates hundredths of a percent.
inline constexpr ColumnDecl ProfileColumns[] = {
    Col::key("ProfileNo").generatedBy("ProfileNo_generator"),
    Col::code("ProfileType_LinkCode").required(),
    Col::text("Name", 150),
    Col::text("InterfaceID", 10),
    Col::text("Title", 15),
    Col::text("BusinessType", 50),
    Col::text("FirstName", 50),
    Col::text("LastName", 50),
    Col::text("MiddleInit", 50),
    Col::text("CourtesyTitle", 15),
    Col::text("ModifyBy", 20).stampOf(StampRole::ModifiedBy),
    Col::dateTime("ModifyDateTime").stampOf(StampRole::ModifiedAt),
    Col::dateTime("CreationDate").stampOf(StampRole::CreatedAt),
    Col::link("AirlineNo"),
    Col::link("GL_LinkNo"),
    Col::flag("PreferredVendor"),
    Col::text("Notes", 128),
    Col::text("AdditionalNotes", 128),
    Col::text("Other", 128),
    Col::text("StmtRemarks", 128),
    Col::flag("IsActive"),
    Col::text("PayeeName", 128),
    Col::number("Rate1"),
    Col::number("OutsideRate"),
    Col::money("UnappliedBalance", MoneyUnit::Cents),
    Col::text("TravelPref", 128),
    Col::text("Salutation", 80),
    Col::link("PrimaryAgent_LinkNo").to("Profile", "ProfileNo"),
    Col::memo("KS_Notes"),
    Col::text("VendorId", 10),
    Col::text("ReferredBy", 30),
    Col::flag("ServiceProviderOnly"),
    Col::link("Branch_LinkNo"),
    Col::memo("AgencyRemarks"),
    Col::text("CreateBy", 20).stampOf(StampRole::CreatedBy),
    Col::text("WebId", 128),
    Col::text("WebPassword", 128),
    Col::text("Misc1", 20),
    Col::text("Misc2", 20),
    Col::link("GL2_LinkNo"),
    Col::number("GL2Rate"),
    Col::money("CreditLimit", MoneyUnit::Cents),
    Col::link("GLBranch_LinkNo"),
    Col::text("CheckRemarks", 128),
    Col::text("AltInterfaceID", 20),
    Col::text("BankAccountNo", 25),
    Col::text("BankRoutingNo", 9),
    Col::link("KSNotesBlobType_LinkNo"),
    Col::blob("BankAccountNoEncrypt"),
    Col::link("KSPLookupItem_LinkNo"),
    Col::text("AdditionalName", 80),
    Col::text("ProfileID", 80),
    Col::text("MiscEcoValue", 12),
    Col::link("PrivLabel_LinkNo1"),
    Col::link("Seg_LinkNo1"),
    Col::link("PrivLabel_LinkNo2"),
    Col::link("Seg_LinkNo2"),
    Col::agency(),
    Col::text("PCC", 5),
    Col::text("SPUniqueID", 30),
    Col::dateTime("SyncModDateTime"),
    Col::text("NameUpper", 150),
};
inline constexpr TableDecl Profile{"Profile", ProfileColumns};

/// Addresses of a profile, and a traveler's own address (without a profile link).
inline constexpr ColumnDecl AddressColumns[] = {
    Col::key("AddressNo").generatedBy("AddressNo_generator"),
    Col::link("Profile_LinkNo"),
    Col::text("Address1", 80),
    Col::text("Address2", 80),
    Col::text("City", 80),
    Col::text("State", 30),
    Col::text("Zip", 12),
    Col::text("Country", 80),
    Col::text("AptSuite", 20),
    Col::text("Description", 40),
    Col::flag("PermitMarket"),
    Col::flag("IsValid"),
    Col::agency(),
    Col::text("SPUniqueID", 30),
    Col::dateTime("SyncModDateTime"),
    Col::text("Address1Upper", 80),
    Col::link("Create_DBGuidNo"),
    Col::link("Create_RecNo"),
};
inline constexpr TableDecl Address{"Address", AddressColumns};

/// The address types each address of a profile serves, the seasonal one with its months.
inline constexpr ColumnDecl AddrInstanceColumns[] = {
    Col::key("Profile_LinkNo"),
    Col::key("AddrType_LinkNo"),
    Col::key("Address_LinkNo"),
    Col::flag("JAN1"),
    Col::flag("FEB2"),
    Col::flag("MAR3"),
    Col::flag("APR4"),
    Col::flag("MAY5"),
    Col::flag("JUN6"),
    Col::flag("JUL7"),
    Col::flag("AUG8"),
    Col::flag("SEP9"),
    Col::flag("OCT10"),
    Col::flag("NOV11"),
    Col::flag("DEC12"),
    Col::agency(),
    Col::text("SPUniqueID", 30),
    Col::dateTime("SyncModDateTime"),
};
inline constexpr TableDecl AddrInstance{"AddrInstance", AddrInstanceColumns};

/// A traveler, shared by every profile that links it.
inline constexpr ColumnDecl PassengerColumns[] = {
    Col::key("PassengerNo").generatedBy("PassengerNo_generator"),
    Col::text("Name", 150),
    Col::text("LastName", 50),
    Col::text("FirstName", 50),
    Col::text("MiddleInit", 50),
    Col::flag("Smoking"),
    Col::text("CruiseSize", 30),
    Col::text("CruiseDining", 30),
    Col::text("HtlBedding", 30),
    Col::text("HtlSpecial", 30),
    Col::text("HtlRoomLocation", 30),
    Col::text("AirSpecial", 30),
    Col::text("CarSpecial", 30),
    Col::text("Notes", 512),
    Col::text("Description", 50),
    Col::text("PassportNo", 25),
    Col::date("PassportExpire"),
    Col::text("CourtesyTitle", 15),
    Col::number("EscortPrefId"),
    Col::text("OriginCountry", 20),
    Col::number("AirMeals"),
    Col::number("AirSeats"),
    Col::number("AirClass"),
    Col::number("CarType"),
    Col::memo("SpecialServices"),
    Col::text("PassportNo2", 25),
    Col::date("PassportExpire2"),
    Col::text("OriginCountry2", 20),
    Col::date("IssueDate"),
    Col::text("IssueCity", 40),
    Col::date("IssueDate2"),
    Col::text("IssueCity2", 40),
    Col::code("Gender"),
    Col::text("Citizenship", 80),
    Col::text("Salutation", 80),
    Col::number("BirthMDYMonth"),
    Col::number("BirthMDYDay"),
    Col::number("BirthMDYYear"),
    Col::text("RedressNo", 13),
    Col::text("KnownTravNo", 25),
    Col::text("EmergncName", 50),
    Col::text("EmergncRelationship", 50),
    Col::text("EmergncPhone", 40),
    Col::text("EmergncEmail", 200),
    Col::text("EmergncMisc", 128),
    Col::text("TravelerID", 80),
    Col::text("AirMealPref", 60),
    Col::text("AirMealPrefCode", 8),
    Col::text("Aircraft", 30),
    Col::text("CruiseSpecial", 30),
    Col::text("TourSpecial", 30),
    Col::text("CruiseShipName", 30),
    Col::text("DepartPort", 80),
    Col::link("Address_LinkNo"),
    Col::text("PCC", 5),
    Col::text("SPUniqueID", 30),
    Col::dateTime("SyncModDateTime"),
    Col::agency(),
    Col::text("NameUpper", 150),
    Col::text("FirstNameUpper", 50),
    Col::text("LastNameUpper", 50),
};
inline constexpr TableDecl Passenger{"Passenger", PassengerColumns};

/// A traveler's link to one profile and what is particular to it.
inline constexpr ColumnDecl ProfilePassengerColumns[] = {
    Col::key("Profile_LinkNo"),
    Col::key("Passenger_LinkNo").to("Passenger", "PassengerNo"),
    Col::text("Relationship", 50),
    Col::text("Dept", 40),
    Col::number("SortNo"),
    Col::flag("IsPrimary"),
    Col::agency(),
};
inline constexpr TableDecl ProfilePassenger{"ProfilePassenger", ProfilePassengerColumns};

/// Cards and accounts of a profile or of a traveler: CCNumber masked for cards and bank accounts,
/// NumberEncrypt the full number enciphered.
inline constexpr ColumnDecl CardColumns[] = {
    Col::key("CCNo").generatedBy("CCNo_Generator"),
    Col::link("Profile_LinkNo"),
    Col::link("Passenger_LinkNo"),
    Col::text("CCNumber", 35),
    Col::text("NameOnAcct", 40),
    Col::dateTime("ExpDate"),
    Col::link("CardType_LinkNo"),
    Col::text("IssuedBy", 25),
    Col::text("CardCode", 8),
    Col::text("CardDescription", 25),
    Col::number("FFMiles"),
    Col::dateTime("FFMilesDate"),
    Col::money("CardLimit", MoneyUnit::TenThousandths),
    Col::text("CardDetails", 512),
    Col::text("SecurityCode", 10),
    Col::number("MergeToPNR"),
    Col::number("SortNo"),
    Col::blob("NumberEncrypt"),
    Col::flag("CCDataMasked"),
    Col::agency(),
    Col::text("SPUniqueID", 30),
    Col::dateTime("SyncModDateTime"),
};
inline constexpr TableDecl Card{"CC", CardColumns};

/// Phone, fax, e-mail, web and social-media values of a profile or of a traveler.
inline constexpr ColumnDecl CommunicationColumns[] = {
    Col::key("CommNo").generatedBy("CommNo_Generator"),
    Col::link("Profile_LinkNo"),
    Col::link("Passenger_LinkNo"),
    Col::flag("IsPrimary"),
    Col::link("CommType_LinkNo"),
    Col::text("CommValue", 200),
    Col::text("Description", 50),
    Col::flag("PermitMarket"),
    Col::number("SortNo"),
    Col::flag("IsValid"),
    Col::link("SOCMedSubType_LinkNo"),
    Col::agency(),
    Col::text("SPUniqueID", 30),
    Col::dateTime("SyncModDateTime"),
    Col::text("CommValueUpper", 200),
};
inline constexpr TableDecl Communication{"Communication", CommunicationColumns};

/// Marketing values of a profile; type 1 is a group.
inline constexpr ColumnDecl MarketingColumns[] = {
    Col::key("MarketingNo").generatedBy("MarketingNo_Generator"),
    Col::link("Profile_LinkNo").required(),
    Col::link("MarketingType_LinkNo"),
    Col::text("MarketingValue", 128),
    Col::agency(),
};
inline constexpr TableDecl Marketing{"Marketing", MarketingColumns};

/// Marketing codes ticked for a profile; unticking keeps the row with "N".
inline constexpr ColumnDecl ProfileMarketingColumns[] = {
    Col::key("Profile_LinkNo"),
    Col::key("Code_LinkNo"),
    Col::flag("Checked"),
    Col::agency(),
};
inline constexpr TableDecl ProfileMarketing{"ProfileMarketing", ProfileMarketingColumns};

inline constexpr ColumnDecl ProfileTravelCategoryColumns[] = {
    Col::key("Profile_LinkNo"),
    Col::key("TravelCategory_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl ProfileTravelCategory{"ProfileTrvlCat", ProfileTravelCategoryColumns};

/// The agents of a client profile; Amount in whole hundredths, Rate in hundredths of a percent.
inline constexpr ColumnDecl ClientAgentColumns[] = {
    Col::key("RecNo").generatedBy("ClientAgentNo_Generator"),
    Col::link("Client_LinkNo").required(),
    Col::link("Agent_LinkNo").to("Profile", "ProfileNo"),
    Col::dateTime("StartDate"),
    Col::dateTime("EndDate"),
    Col::code("AgentStatus_LinkCode"),
    Col::text("Remarks", 50),
    Col::money("Amount", MoneyUnit::Cents),
    Col::number("Rate"),
    Col::agency(),
};
inline constexpr TableDecl ClientAgent{"ClientAgent", ClientAgentColumns};

/// An agent's commission per travel type: rates in hundredths of a percent, amounts in whole
/// hundredths (the table keeps them in 32 bits).
inline constexpr ColumnDecl AgentRateColumns[] = {
    Col::key("Profile_LinkNo"),
    Col::key("TravelType_LinkNo"),
    Col::number("InsideRate"),
    Col::number("OutsideRate"),
    Col::number("InsideAmt"),
    Col::number("OutsideAmt"),
    Col::agency(),
};
inline constexpr TableDecl AgentRate{"ProfAgentRateByTT", AgentRateColumns};

/// Special dates of a profile, each perhaps of one of its travelers.
inline constexpr ColumnDecl SpecialDateColumns[] = {
    Col::key("SpecialDateNo").generatedBy("SPECIALDATENO_GEN"),
    Col::link("Profile_LinkNo").required(),
    Col::link("Passenger_LinkNo"),
    Col::link("SpecialDateType_LinkNo"),
    Col::text("MonthDay", 4),
    Col::text("YearMonthDay", 8),
    Col::text("Description", 40),
    Col::number("SortNo"),
    Col::agency(),
};
inline constexpr TableDecl SpecialDate{"SpecialDate", SpecialDateColumns};

/// Values of the user-defined profile fields.
inline constexpr ColumnDecl ProfMoreFieldColumns[] = {
    Col::key("ProfMoreFieldNo").generatedBy("PROFMOREFIELDNO_GEN"),
    Col::link("MoreFieldCat_LinkNo"),
    Col::link("Profile_LinkNo").required(),
    Col::text("FieldValue", 80),
    Col::agency(),
};
inline constexpr TableDecl ProfMoreField{"ProfMoreField", ProfMoreFieldColumns};

/// PNR entries and document remarks are shared with the branches; the settings feature declares them.
inline constexpr const TableDecl &PNREntry = SettingsTables::PNREntry;
inline constexpr const TableDecl &ItinInvRemarks = SettingsTables::ItinInvRemarks;
inline constexpr const TableDecl &ItinInvRemInstance = SettingsTables::ItinInvRemInstance;

/// A traveler's preferred vendors (vendor profiles), one row per vendor and travel category.
inline constexpr ColumnDecl PrefVendorColumns[] = {
    Col::key("Passenger_LinkNo"),
    Col::key("Vendor_LinkNo").to("Profile", "ProfileNo"),
    Col::key("TravelCategory_LinkNo"),
    Col::number("Desirability"),
    Col::text("Special", 30),
    Col::text("AirMealPref", 60),
    Col::text("AirMealPrefCode", 8),
    Col::text("Aircraft", 30),
    Col::number("AirClass"),
    Col::number("AirSeats"),
    Col::number("CarType"),
    Col::text("CruiseDining", 30),
    Col::text("CruiseSize", 30),
    Col::text("HtlRoomLocation", 30),
    Col::text("HtlBedding", 30),
    Col::number("EscortPrefId"),
    Col::text("CruiseShipName", 30),
    Col::text("DepartPort", 80),
    Col::agency(),
    Col::text("SPUniqueID", 30),
};
inline constexpr TableDecl PrefVendor{"PasPrefVendor", PrefVendorColumns};

/// A vendor's code at each supplier-connection provider.
inline constexpr ColumnDecl VendorTidewireColumns[] = {
    Col::key("Profile_LinkNo"),
    Col::key("Tidewire_LinkNo"),
    Col::text("VendorCode", 128),
    Col::agency(),
};
inline constexpr TableDecl VendorTidewire{"VendorTidewire", VendorTidewireColumns};

/// The supplier-connection providers a vendor can be linked to; one list for every agency.
inline constexpr ColumnDecl TidewireProviderColumns[] = {
    Col::key("TidewireNo").generatedBy("TIDEWIREPROVIDER_GENERATOR"),
    Col::text("ProviderName", 60),
    Col::number("ProvLevel"),
    Col::text("ProvUrl", 128),
    Col::link("TravelCat_LinkNo"),
    Col::flag("IsGeneric"),
    Col::number("XmlImportInd"),
    Col::flag("IsActive"),
    Col::number("Authentication"),
    Col::text("AuthUrl", 128),
    Col::flag("InventoryImport"),
};
inline constexpr TableDecl TidewireProvider{"TidewireProvider", TidewireProviderColumns};

/// Service-provider profiles linked to a profile.
inline constexpr ColumnDecl ProfProvLinkColumns[] = {
    Col::key("Profile_LinkNo"),
    Col::key("Provider_LinkNo").to("Profile", "ProfileNo"),
    Col::agency(),
};
inline constexpr TableDecl ProfProvLink{"ProfProvLink", ProfProvLinkColumns};

/// Files attached to profiles, res cards, invoices and payments; Data zipped when IsCompressed is "Y".
inline constexpr ColumnDecl AttachmentColumns[] = {
    Col::key("AttachNo").generatedBy("AttachNo_gen"),
    Col::number("AttachType"),
    Col::text("Filename", 128),
    Col::text("DirectoryName", 255),
    Col::text("ComputerName", 20),
    Col::number("OriginalSize"),
    Col::number("CompressedSize"),
    Col::dateTime("FileDateTime"),
    Col::dateTime("ModifiedDateTime").stampOf(StampRole::ModifiedAt),
    Col::text("ModifiedBy", 20).stampOf(StampRole::ModifiedBy),
    Col::blob("Data"),
    Col::flag("IsCompressed"),
    Col::text("Description", 255),
    Col::number("AppType_Owner"),
    Col::agency(),
};
inline constexpr TableDecl Attachment{"Attachment", AttachmentColumns};

inline constexpr ColumnDecl AttachmentProfileColumns[] = {
    Col::key("Attachment_LinkNo"),
    Col::key("Profile_LinkNo").to("Profile", "ProfileNo"),
    Col::agency(),
};
inline constexpr TableDecl AttachmentProfile{"AttachmentProfile", AttachmentProfileColumns};

/// Marketing codes are the reference feature's table, read here by the profile filters.
inline constexpr const TableDecl &MarketingCode = ReferenceTables::MarketingCode;

/// The profile types and their names (I, C, V, S, A, O); one list for every agency.
inline constexpr ColumnDecl ProfileTypeColumns[] = {
    Col::code("ProfileTypeCode").required(),
    Col::text("ProfileType", 30),
};
inline constexpr TableDecl ProfileType{"ProfileType", ProfileTypeColumns, 10};

inline constexpr const TableDecl *AllTables[] = {
    &Profile,        &Address,         &AddrInstance,          &Passenger,      &ProfilePassenger,
    &Card,           &Communication,   &Marketing,             &ProfileMarketing, &ProfileTravelCategory,
    &ClientAgent,    &AgentRate,       &SpecialDate,           &ProfMoreField,
    &PrefVendor,     &VendorTidewire,  &ProfProvLink,    &TidewireProvider,
    &Attachment,     &AttachmentProfile, &ProfileType,
};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace ProfilesTables
