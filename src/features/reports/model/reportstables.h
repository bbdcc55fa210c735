#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the reports, each declared once.
namespace ReportsTables {

/**
 * The record keys of a report, under its report ID ("REPQ" and a number of
 * REPORTID_GENERATOR) in LOGINNAME: profile, res card or activity numbers by
 * the report's kind, with the profile type (or activity type) and the
 * traveler, -1 for none. CREATEDAT: when the row was written.
 */
inline constexpr ColumnDecl ProfileCrossRefColumns[] = {
    Col::text("LoginName", 20).required(),
    Col::link("Profile_LinkNo"),
    Col::code("ProfileType_LinkCode"),
    Col::link("Passenger_LinkNo"),
    Col::dateTime("CreatedAt").required(),
};
inline constexpr TableDecl ProfileCrossRef{"ProfileCrossRef", ProfileCrossRefColumns, 46};

/// The invoice types by code (S sale, R refund, V voucher); one list for every agency.
inline constexpr ColumnDecl InvoiceTypeColumns[] = {
    Col::code("InvoiceTypeCode").required(),
    Col::text("InvoiceType", 30),
};
inline constexpr TableDecl InvoiceType{"InvoiceType", InvoiceTypeColumns, 46};

/**
 * The marketing categories whose codes the agency's client surveys print, one row per
 * category (MARKETINGCATEGORY.CATEGORYNO), listed by the category's sort number.
 */
inline constexpr ColumnDecl ClientSurveyMarketingColumns[] = {
    Col::key("Category_LinkNo").addedIn(51),
    Col::agency().addedIn(51),
};
inline constexpr TableDecl ClientSurveyMarketing{"ClientSurveyMarketing", ClientSurveyMarketingColumns, 51};

inline constexpr const TableDecl *AllTables[] = {&ProfileCrossRef, &InvoiceType, &ClientSurveyMarketing};
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace ReportsTables
