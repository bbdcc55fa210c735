#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the templates feature, each declared once.
namespace TemplatesTables {

/// Letter templates: a body with merge fields, in the format BodyBlobType_LinkNo names (1 plain text, 2 RTF,
/// 3 HTML). A template's own header/footer designs are a ReportHeaderFooter row of set-up kind 3.
inline constexpr ColumnDecl DocTemplatesColumns[] = {
    Col::key("DocTemplateNo").generatedBy("DocTemplateNo_Gen"),
    Col::text("Title", 80),
    Col::blob("Body"),
    Col::flag("IncHeader"),
    Col::flag("IncFooter"),
    Col::flag("UseSecondAddr"),
    Col::number("BodyBlobType_LinkNo"),
    Col::agency(),
};
inline constexpr TableDecl DocTemplates{"DocTemplates", DocTemplatesColumns, 52};

inline constexpr const TableDecl *AllTables[] = {&DocTemplates};

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{AllTables};

} // namespace TemplatesTables
