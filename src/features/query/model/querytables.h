#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the query feature, each declared once.
namespace QueryTables {

/// A saved view of a manager screen; LOGINNAME empty or null for a view every login shares.
inline constexpr ColumnDecl ViewsColumns[] = {
    Col::key("ViewNo").generatedBy("ViewNo_Generator").addedIn(16),
    Col::number("TypeId").addedIn(16),
    Col::text("Title", 40).addedIn(16),
    Col::link("Branch_LinkNo").addedIn(16),
    Col::text("LoginName", 20).addedIn(16),
    Col::bigNumber("SortNo").addedIn(16),
    Col::link("AppType_LinkNo").addedIn(16),
    Col::link("ColumnGroup_LinkNo").addedIn(16),
    Col::agency().addedIn(16),
};
inline constexpr TableDecl Views{"Views", ViewsColumns, 16};

/// A filter dialog of a saved view (or of a reminder batch, which fills the batch and print columns).
inline constexpr ColumnDecl DialogColumns[] = {
    Col::key("DialogNo").generatedBy("DialogNo_Generator").addedIn(16),
    Col::link("Batch_LinkNo").addedIn(16),
    Col::link("NestedBatch_LinkNo").addedIn(16),
    Col::text("Title", 40).addedIn(16),
    Col::text("Description", 80).addedIn(16),
    Col::number("DialogId").addedIn(16),
    Col::number("ManagerId").addedIn(16),
    Col::text("PrinterDeviceName", 64).addedIn(16),
    Col::number("PaperOrientation").addedIn(16),
    Col::number("PaperTray").addedIn(16),
    Col::number("Copies").addedIn(16),
    Col::link("View_LinkNo").addedIn(16),
    Col::bigNumber("IndexNo").addedIn(16),
};
inline constexpr TableDecl Dialog{"Dialog", DialogColumns, 16};

/// One saved filter value of a dialog.
inline constexpr ColumnDecl ControlColumns[] = {
    Col::key("ControlNo").generatedBy("ControlNo_Gen").addedIn(16),
    Col::text("ControlName", 40).addedIn(16),
    Col::link("Dialog_LinkNo").addedIn(16),
    Col::text("TextValue", 1024).addedIn(16),
    Col::real("NumericValue").addedIn(16),
    Col::number("ControlId").addedIn(16),
    Col::blob("BlobValue").addedIn(16),
};
inline constexpr TableDecl Control{"Control", ControlColumns, 16};

/// The grid layout of a saved view: up to three sort positions (-1 for none), one agency's.
inline constexpr ColumnDecl ColumnGroupColumns[] = {
    Col::key("ColumnGroupNo").generatedBy("ColumnGroupNo_Gen").addedIn(18),
    Col::text("GroupName", 40).addedIn(18),
    Col::number("OrderByIndex").addedIn(18),
    Col::flag("AscendOrderBy").addedIn(18),
    Col::number("OrderByIndex2").addedIn(18),
    Col::flag("AscendOrderBy2").addedIn(18),
    Col::number("OrderByIndex3").addedIn(18),
    Col::flag("AscendOrderBy3").addedIn(18),
    Col::agency().addedIn(18),
};
inline constexpr TableDecl ColumnGroup{"ColumnGroup", ColumnGroupColumns, 18};

/// One shown column of a column group; TABLENAME in its stored form.
inline constexpr ColumnDecl ColumnFieldColumns[] = {
    Col::key("ColumnFieldNo").generatedBy("ColumnFieldNo_Gen").addedIn(18),
    Col::link("ColumnGroup_LinkNo").addedIn(18),
    Col::text("TableName", 30).addedIn(18),
    Col::text("FieldName", 40).addedIn(18),
    Col::number("DisplayWidth").addedIn(18),
    Col::number("Alignment").addedIn(18),
    Col::bigNumber("SortNo").addedIn(18),
    Col::flag("Visible").addedIn(18),
};
inline constexpr TableDecl ColumnField{"ColumnField", ColumnFieldColumns, 18};

/// The agency bulletin of the dashboard (HTML) and when it was last saved; one row per agency is used.
inline constexpr ColumnDecl DashSettingsColumns[] = {
    Col::key("DashSettingsNo").generatedBy("DashSettingsNo_Generator").addedIn(29),
    Col::memo("AgencyBulletin").addedIn(29),
    Col::dateTime("ModifyDateTime").stampOf(StampRole::ModifiedAt).addedIn(29),
    Col::agency().addedIn(29),
};
inline constexpr TableDecl DashSettings{"DashSettings", DashSettingsColumns, 29};

inline constexpr const TableDecl *AllTables[] = {&Views, &Dialog, &Control, &ColumnGroup, &ColumnField, &DashSettings};

inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace QueryTables
