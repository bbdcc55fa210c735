#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the settings feature, each declared once.
namespace SettingsTables {

/// The agency's bank accounts.
inline constexpr ColumnDecl BankColumns[] = {
    Col::key("BankNo").generatedBy("BankNo_Gen"),
    Col::code("CurrCode", 3),
    Col::text("Remarks", 128),
    Col::rate("ConvRate"),
    Col::money("Balance", MoneyUnit::Cents),
    Col::link("GLBranch_LinkNo"),
    Col::flag("IsActive"),
    Col::text("Name", 128),
    Col::text("AccountNo", 25),
    Col::text("RoutingNo", 9),
    Col::agency(),
};
inline constexpr TableDecl Bank{"Bank", BankColumns};

/// The agency's airline reporting (ARC) numbers, which its invoices name.
inline constexpr ColumnDecl ArcBranchColumns[] = {
    Col::key("ARCNo"),
    Col::text("Name", 40),
    Col::agency(),
};
inline constexpr TableDecl ArcBranch{"ARCBRANCH", ArcBranchColumns, 48};

/// Each bank's next check number, written and removed with its bank.
inline constexpr ColumnDecl BankCheckNoColumns[] = {
    Col::key("BankNo"),
    Col::agency(),
    Col::bigNumber("CheckNo"),
};
inline constexpr TableDecl BankCheckNo{"Bank_CheckNo", BankCheckNoColumns};

/// The agency's branches; their print defaults are the rows of ItinInvDefaults.
inline constexpr ColumnDecl BranchColumns[] = {
    Col::key("BranchNo"),
    Col::text("Address", 50),
    Col::text("CityStZip", 50),
    Col::bigNumber("ARCNo"),
    Col::code("PseudoCity", 5),
    Col::link("GLBranch_LinkNo"),
    Col::link("Bank_LinkNo"),
    Col::link("BankCCMerchant_LinkNo"),
    Col::link("BankEFT_LinkNo"),
    Col::bigNumber("SalesInvoiceNextNo"),
    Col::bigNumber("RefundInvoiceNextNo"),
    Col::bigNumber("AdjustmentInvoiceNextNo"),
    Col::bigNumber("VoucherInvoiceNextNo"),
    Col::bigNumber("SpoiledInvoiceNextNo"),
    Col::bigNumber("KSPInvoiceNextNo"),
    Col::bigNumber("KSPRefundInvoiceNextNo"),
    Col::text("TicketNo", 10),
    Col::text("Name", 40),
    Col::text("BranchID", 12),
    Col::text("Phone", 40),
    Col::text("Fax", 40),
    Col::text("Email", 40),
    Col::text("WebSite", 128),
    Col::text("MailmergeID", 255),
    Col::text("BranchCode", 12),
    Col::text("Misc1", 20),
    Col::text("Misc2", 20),
    Col::bigNumber("SalesInvoiceMaxNo"),
    Col::flag("DefaultPrintInvOnly"),
    Col::flag("DefaultItinInvTextFormat"),
    Col::flag("DefaultInvIncldSum"),
    Col::flag("DefaultInvPrevBefPrint"),
    Col::flag("DefaultInvPrintSPGraphics"),
    Col::rate("GSTRate"),
    Col::rate("QSTRate"),
    Col::flag("IsActive"),
    Col::bigNumber("SortNo"),
    Col::agency(),
};
inline constexpr TableDecl Branch{"Branch", BranchColumns};

/// One row of print defaults per branch. The names are upper case as the branch record carries them.
inline constexpr ColumnDecl ItinInvDefaultsColumns[] = {
    Col::key("ITININVDEFNO").generatedBy("ITININVDEFNO_GEN"),
    Col::link("BRANCH_LINKNO").required(),
    Col::agency("AGENCY_LINKNO"),
    Col::flag("INVUSEGLOBALHEADER"),
    Col::flag("INVUSEGLOBALREMARKS"),
    Col::flag("INVUSEGLOBALSETTINGS"),
    Col::flag("INVPRINTINVONLY"),
    Col::flag("INVINCLUDESUMM"),
    Col::flag("INVPREVBEFOREPRINT"),
    Col::flag("INVPRINTGRAPHICS"),
    Col::flag("INVHIDEVENNAME"),
    Col::flag("INVHIDERESTOTALS"),
    Col::flag("INVPRINTSFASLINE"),
    Col::text("INVSERVICEFEELABEL", 25),
    Col::flag("INVPRINTAIRASLINE"),
    Col::flag("INVPRINTHOTELASLINE"),
    Col::flag("INVPRINTCARASLINE"),
    Col::flag("INVPRINTCRUISEASLINE"),
    Col::flag("INVPRINTINSASLINE"),
    Col::flag("INVPRINTMISCASLINE"),
    Col::flag("INVPRINTRAILASLINE"),
    Col::flag("INVPRINTTOURASLINE"),
    Col::flag("INVPRINTTRANSASLINE"),
    Col::flag("ITINUSEGLOBALHEADER"),
    Col::flag("ITINUSEGLOBALREMARKS"),
    Col::flag("ITINUSEGLOBALSETTINGS"),
    Col::number("ITINFORMAT"),
    Col::flag("ITININCREMARKS"),
    Col::flag("ITINPRINTGRAPHICS"),
    Col::flag("ITINHIDEVENNAME"),
    Col::flag("ITINHIDERESTOTALS"),
    Col::flag("ITINPRINTSFASLINE"),
    Col::text("ITINSERVICEFEELABEL", 25),
    Col::flag("ITINPRINTAIRASLINE"),
    Col::flag("ITINPRINTHOTELASLINE"),
    Col::flag("ITINPRINTCARASLINE"),
    Col::flag("ITINPRINTCRUISEASLINE"),
    Col::flag("ITINPRINTINSASLINE"),
    Col::flag("ITINPRINTMISCASLINE"),
    Col::flag("ITINPRINTRAILASLINE"),
    Col::flag("ITINPRINTTOURASLINE"),
    Col::flag("ITINPRINTTRANSASLINE"),
    Col::flag("TRIPSTMTUSEGLOBALHEADER"),
    Col::flag("TRIPSTMTUSEGLOBALREMARKS"),
    Col::flag("TRIPSTMTUSEGLOBALSETTINGS"),
    Col::flag("TRIPSTMTINCUNAPPBAL"),
    Col::flag("TRIPSTMTINCUNAPPVOUCH"),
    Col::flag("TRIPSTMTINCSPDETAILS"),
    Col::flag("TRIPSTMTINCREMARKS"),
    Col::flag("RCPTUSEGLOBALHEADER"),
    Col::flag("RCPTUSEGLOBALREMARKS"),
    Col::flag("RCPTUSEGLOBALSETTINGS"),
    Col::flag("RCPTINCREMINVOUCH"),
    Col::flag("RCPTINCREMINPAYMENT"),
    Col::flag("TRIPPROPUSEGLOBALHEADER"),
    Col::flag("TRIPPROPUSEGLOBALREMARKS"),
    Col::flag("TRIPPROPUSEGLOBALSETTINGS"),
    Col::number("TRIPPROPFORMAT"),
    Col::flag("TRIPPROPREMARKS"),
    Col::number("INVLANGUAGE"), // 1 English, 2 French, 3 Spanish
    Col::flag("INVSHOWAGENCYCURR"),
    Col::flag("INVSHOWVENDORCURR"),
    Col::flag("INVSHOWCLIENTCURR"),
    Col::flag("DISPLAYINVZEROBAL"),
};
inline constexpr TableDecl ItinInvDefaults{"ItinInvDefaults", ItinInvDefaultsColumns};

/// Page and report headers and footers of printed documents, agency-wide or per branch.
inline constexpr ColumnDecl ReportHeaderFooterColumns[] = {
    Col::key("HeaderFooterNo").generatedBy("HeaderFooterNo_Gen"),
    Col::text("Description", 80),
    Col::link("Branch_LinkNo"),
    Col::number("SetupInd"),
    Col::blob("Header"),
    Col::blob("Footer"),
    Col::blob("ReportHeader"),
    Col::blob("ReportFooter"),
    Col::real("LeftMargin"),
    Col::real("TopMargin"),
    Col::real("RightMargin"),
    Col::real("BottomMargin"),
    Col::flag("IsDefault"),
    Col::number("HeaderPageInd"), // 0 every page, 1 first page only, 2 every page but the first
    Col::number("FooterPageInd"),
    Col::link("DocTemp_LinkNo"),
    Col::flag("FirstPageOnly"),
    Col::link("AppType_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl ReportHeaderFooter{"ReportHeaderFooter", ReportHeaderFooterColumns};

/// Entries written into a reservation-system record: of a profile, of a traveler or of a branch.
inline constexpr ColumnDecl PNREntryColumns[] = {
    Col::key("EntryNo").generatedBy("EntryID_Gen"),
    Col::link("Profile_LinkNo"),
    Col::link("Branch_LinkNo"),
    Col::link("Passenger_LinkNo"),
    Col::text("CRS", 20),
    Col::text("FieldGroup", 20),
    Col::text("Description", 40),
    Col::text("Entry", 80),
    Col::flag("AlwaysMove"),
    Col::flag("DisplayOnScreen"),
    Col::flag("AssignPosition"),
    Col::number("SortNo"),
    Col::agency(),
};
inline constexpr TableDecl PNREntry{"PNREntry", PNREntryColumns};

/// Remarks printed on documents: of a profile, or of a branch (SetupInd the document kind).
inline constexpr ColumnDecl ItinInvRemarksColumns[] = {
    Col::key("ItinInvRemarksNo").generatedBy("ItinInvRemarksNo_Generator"),
    Col::link("Branch_LinkNo"),
    Col::text("Description", 15),
    Col::flag("AlwaysInclude"),
    Col::memo("Remarks"),
    Col::number("SortNo"),
    Col::number("SetupInd"),
    Col::link("Profile_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl ItinInvRemarks{"ItinInvRemarks", ItinInvRemarksColumns};

/// The documents a remark prints on.
inline constexpr ColumnDecl ItinInvRemInstanceColumns[] = {
    Col::key("ITININVREMARKS_LINKNO"),
    Col::key("RESREMARKSTYPE_LINKNO"),
    Col::agency(),
};
inline constexpr TableDecl ItinInvRemInstance{"ItinInvRemInstance", ItinInvRemInstanceColumns};

/// The travel categories (air, hotel, ...); one list for every agency.
inline constexpr ColumnDecl TravelCategoryColumns[] = {
    Col::key("TRAVELCATEGORYNO"),
    Col::text("TRAVELCATEGORY", 40),
};
inline constexpr TableDecl TravelCategory{"TRAVELCATEGORY", TravelCategoryColumns};

/// The agency's travel types with the commission of inside and outside agents.
inline constexpr ColumnDecl TravelTypeColumns[] = {
    Col::key("TravelTypeNo"),
    Col::link("TravelCategory_LinkNo"),
    Col::text("TravelType", 40),
    Col::code("PrintInd"),
    Col::rate("InsideAgentRate"),
    Col::rate("OutsideAgentRate"),
    Col::money("InsideAgentAmt", MoneyUnit::Cents),
    Col::money("OutsideAgentAmt", MoneyUnit::Cents),
    Col::code("DefaultSubmitTo"),
    Col::flag("IsDefault"),
    Col::bigNumber("SortNo"),
    Col::agency(),
};
inline constexpr TableDecl TravelType{"TravelType", TravelTypeColumns};

/// The agency settings, one row per setting number.
inline constexpr ColumnDecl VelorSettingsColumns[] = {
    Col::key("FieldNo"),
    Col::text("FieldName", 40),
    Col::text("FieldStrValue", 2048),
    Col::link("AppType_LinkNo"),
    Col::dateTime("SyncModDateTime"),
    Col::link("Create_DBGuidNo"),
    Col::link("Create_RecNo1"),
    Col::agency(),
};
inline constexpr TableDecl VelorSettings{"Velor_Settings", VelorSettingsColumns};

/// The kinds of groups; shared by every agency.
inline constexpr ColumnDecl GroupTypeColumns[] = {
    Col::key("GroupTypeNo"),
    Col::text("GroupType", 20),
};
inline constexpr TableDecl GroupType{"GroupType", GroupTypeColumns};

/// The agency's named groups.
inline constexpr ColumnDecl GroupsColumns[] = {
    Col::key("GroupNo").generatedBy("GroupNo_gen"),
    Col::link("GroupType_LinkNo"),
    Col::text("Groups", 128),
    Col::text("Description", 80),
    Col::flag("IsActive"),
    Col::agency(),
};
inline constexpr TableDecl Groups{"Groups", GroupsColumns};

// The members of the groups that collect branches, general-ledger branches, banks and
// general-ledger accounts: a member row is identified by its group and its member.
inline constexpr ColumnDecl BranchGroupsColumns[] = {
    Col::key("Groups_LinkNo"),
    Col::key("Branch_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl BranchGroups{"BranchGroups", BranchGroupsColumns};

inline constexpr ColumnDecl GLBranchGroupsColumns[] = {
    Col::key("Groups_LinkNo"),
    Col::key("GLBranch_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl GLBranchGroups{"GLBranchGroups", GLBranchGroupsColumns};

inline constexpr ColumnDecl BankGroupsColumns[] = {
    Col::key("Groups_LinkNo"),
    Col::key("Bank_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl BankGroups{"BankGroups", BankGroupsColumns};

inline constexpr ColumnDecl GLAcctGroupsColumns[] = {
    Col::key("Groups_LinkNo"),
    Col::key("GL_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl GLAcctGroups{"GLAcctGroups", GLAcctGroupsColumns};

/// The agencies of the database.
inline constexpr ColumnDecl AgencyColumns[] = {
    Col::key("AGENCYNO"),
    // Firebird keeps the current number in the SYNCDBGUIDNO_PTR generator; the column stays empty.
    Col::bigNumber("SYNCDBGUIDNO_PTR"),
};
inline constexpr TableDecl Agency{"AGENCY", AgencyColumns};

/// The table version programs and clients compare; the row with ACTIVEVERSION 'Y' counts.
inline constexpr ColumnDecl TableVersionColumns[] = {
    Col::text("MINVERSION", 20),
    Col::text("KSPMINVERSION", 20),
    Col::text("TABLEVERSIONNO", 20),
    Col::text("KSPTABLEVERSIONNO", 20),
    Col::number("VQZMINORVERSIONNO"),
    Col::number("KSPMINORVERSIONNO"),
    Col::flag("ACTIVEVERSION").required(),
};
inline constexpr TableDecl TableVersion{"TABLEVERSION", TableVersionColumns};

/// The schema version of the database, one row, written by its upgrade steps only.
inline constexpr ColumnDecl SchemaVersionColumns[] = {
    Col::number("VERSIONNO").required().addedIn(2),
    Col::dateTime("UPGRADEDAT").addedIn(2),
};
inline constexpr TableDecl SchemaVersion{"SCHEMAVERSION", SchemaVersionColumns, 2};

/// The agency's end of period.
inline constexpr ColumnDecl VelorGlobalColumns[] = {
    Col::date("EOPDATE"),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl VelorGlobal{"VELOR_GLOBAL", VelorGlobalColumns};

/// The schema upgrade scheduled for the database: both versions the same number, TARGETDATE when it is due.
inline constexpr ColumnDecl AgencyVerScheduleColumns[] = {
    Col::text("KSVERSION", 20),
    Col::text("VQZVERSION", 20),
    Col::dateTime("TARGETDATE"),
};
inline constexpr TableDecl AgencyVerSchedule{"AGENCY_VERSCHEDULE", AgencyVerScheduleColumns};

/// The pay type and method pairs that count in a bank's uncleared book balance; one list for every agency.
inline constexpr ColumnDecl BankRecReportCodeColumns[] = {
    Col::key("PAYTYPE_LINKNO"),
    Col::key("PAYMETHOD_LINKNO"),
};
inline constexpr TableDecl BankRecReportCode{"BANKRECREPORTCODE", BankRecReportCodeColumns};

/**
 * The agency's imprint on a partner publication, per branch, agent and publication (1..7): PSEUDOAGENT_LINKNO
 * is the agent profile, 0 for the branch default, and AGENT_LINKNO the same profile, null for the default.
 * The texts and their sizes came with schema version 53; the agency is a part of the key.
 */
inline constexpr ColumnDecl LumrPubColumns[] = {
    Col::key("BRANCH_LINKNO"),
    Col::key("PSEUDOAGENT_LINKNO"),
    Col::key("LUMRPUBNAME_LINKNO"),
    Col::link("AGENT_LINKNO").to("PROFILE", "PROFILENO"),
    Col::agency("AGENCY_LINKNO"),
    Col::text("COVERAGETAG", 60).addedIn(53),
    Col::text("AGENCYNAME", 80).addedIn(53),
    Col::text("ADDRESSLINE1", 80).addedIn(53),
    Col::text("ADDRESSLINE2", 80).addedIn(53),
    Col::text("CITYSTATEZIP", 80).addedIn(53),
    Col::text("SIGNATURE", 80).addedIn(53),
    Col::text("CONSULTANTNAME", 60).addedIn(53),
    Col::code("AGENTTYPE", 2).addedIn(53), // "OW" owner, "AS" associate, "AF" affiliate, or empty
    Col::text("DBANAME", 80).addedIn(53),
    Col::text("PHONE1", 30).addedIn(53),
    Col::text("PHONE2", 30).addedIn(53),
    Col::text("FAX", 30).addedIn(53),
    Col::text("WEBADDR", 128).addedIn(53),
    Col::text("EMAIL", 128).addedIn(53),
    Col::text("STATEID", 30).addedIn(53),
    Col::text("BUSINESSTYPE", 40).addedIn(53),
    Col::flag("CHANGESERVREQ").addedIn(53),
};
inline constexpr TableDecl LumrPub{"LUMRPUB", LumrPubColumns};

inline constexpr const TableDecl *AllTables[] = {
    &Agency,       &TableVersion, &VelorGlobal,    &AgencyVerSchedule, &BankRecReportCode,
    &Bank,         &BankCheckNo,  &Branch,         &ItinInvDefaults, &ReportHeaderFooter, &TravelType, &VelorSettings,
    &TravelCategory, &PNREntry,   &ItinInvRemarks, &ItinInvRemInstance,
    &GroupType,    &Groups,       &BranchGroups,   &GLBranchGroups,  &BankGroups,         &GLAcctGroups,
    &ArcBranch,    &LumrPub,
};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

/// Tables the program only reads.
inline constexpr const TableDecl *ReadOnlyTableList[] = {&SchemaVersion};
inline constexpr std::span<const TableDecl *const> ReadOnly{ReadOnlyTableList};

} // namespace SettingsTables
