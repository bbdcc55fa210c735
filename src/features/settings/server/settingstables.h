#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the settings feature, each declared once.
namespace SettingsTables {

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{};

} // namespace SettingsTables
