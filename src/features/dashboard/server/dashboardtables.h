#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the dashboard feature that its own modules own, each declared once.
namespace DashboardTables {

/// A report file the agency's dashboard offers: what the user reads, where the file lies, and the default mark.
inline constexpr ColumnDecl DashReportsColumns[] = {
    Col::key("DashRepNo").generatedBy("DashReports_Generator").addedIn(50),
    Col::text("Description", 60).addedIn(50),
    Col::text("ReportPath", 255).addedIn(50),
    Col::flag("IsDefault").addedIn(50),
    Col::agency().addedIn(50),
};
inline constexpr TableDecl DashReports{"DashReports", DashReportsColumns, 50};

inline constexpr const TableDecl *AllTables[] = {&DashReports};

inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace DashboardTables
