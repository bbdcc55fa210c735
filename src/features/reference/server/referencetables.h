#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the reference feature, each declared once.
namespace ReferenceTables {

/// The agency's lookup categories; their items are the rows of KSPLookupItem.
inline constexpr ColumnDecl KSPLookupCatColumns[] = {
    Col::key("KSPLookupCatNo"),
    Col::text("Description", 80),
    Col::number("MaxLen"),
    Col::flag("IsFreeFlow"),
    Col::agency(),
};
inline constexpr TableDecl KSPLookupCat{"KSPLookupCat", KSPLookupCatColumns};

inline constexpr ColumnDecl KSPLookupItemColumns[] = {
    Col::key("KSPLookupItemNo").generatedBy("KSPLookupItemNo_Gen"),
    Col::link("KSPLookupCat_LinkNo").required(),
    Col::text("ItemValue", 128),
    Col::agency(),
};
inline constexpr TableDecl KSPLookupItem{"KSPLookupItem", KSPLookupItemColumns};

/// The agency's kinds of special dates (a wedding, a birthday).
inline constexpr ColumnDecl SpecialDateTypeColumns[] = {
    Col::key("SPECIALDATETYPENO").generatedBy("SPECIALDATETYPENO_GEN"),
    Col::text("DESCRIPTION", 40),
    Col::agency("AGENCY_LINKNO"),
};
inline constexpr TableDecl SpecialDateType{"SPECIALDATETYPE", SpecialDateTypeColumns};

/// The kinds of cards; one list for every agency.
inline constexpr ColumnDecl CardTypeColumns[] = {
    Col::key("CARDTYPENO"),
    Col::text("DESCRIPTION", 20),
};
inline constexpr TableDecl CardType{"CARDTYPE", CardTypeColumns};

/// The agency's defaults for new res cards: one row, whose key is always 1.
inline constexpr ColumnDecl NewRescardDefaultColumns[] = {
    Col::key("NEWRESCARDDEFAULTNO"),
    Col::text("RESCYCLE", 30),
    Col::flag("DEFALLPROFPASSENGER"),
    Col::number("DEFAULTTAB"),
    Col::number("BOOKINGSTATUS"),
    Col::number("TRAVELCATEGORY"),
    Col::flag("FILTERVENDORPROF"),
    Col::flag("FILTERPROVPROF"),
    Col::flag("DEFAULTSPNAME"),
    Col::flag("DEFAULTINVOUTOFKSP"),
    Col::flag("PRINTITINADDRHOTEL"),
    Col::flag("PRINTITINADDRCAR"),
    Col::flag("PRINTITINADDRINS"),
    Col::flag("PRINTITINADDRMISC"),
    Col::flag("PRINTITINADDRTOUR"),
    Col::flag("PRINTITINADDRTRANSPO"),
    Col::flag("CRUISEITINSORTBYDATE"),
    Col::number("ITEMIZEPRINTOPTION"),
    Col::flag("AUTOLAUNCHTIDEWIRE"),
    Col::link("DEFHOMEHOST_LINKNO"),
    Col::time("PAYMENTREMINDERTIME"),
    Col::flag("AUTOREMINDERTW"),
};
inline constexpr TableDecl NewRescardDefault{"NEWRESCARDDEFAULT", NewRescardDefaultColumns, 5};

/// The value a new res card's more field of one category starts with, and whether it prints on invoices.
inline constexpr ColumnDecl NewResMoreFieldDefaultColumns[] = {
    Col::key("RESCARDMOREFIELDCAT_LINKNO"),
    Col::text("DEFAULTVALUE", 80),
    Col::flag("PRINTONINVOICE"),
};
inline constexpr TableDecl NewResMoreFieldDefault{"NEWRESMOREFIELDDEFAULT", NewResMoreFieldDefaultColumns, 5};

inline constexpr const TableDecl *AllTables[] = {&KSPLookupCat, &KSPLookupItem, &SpecialDateType, &CardType,
                                                 &NewRescardDefault, &NewResMoreFieldDefault};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace ReferenceTables
