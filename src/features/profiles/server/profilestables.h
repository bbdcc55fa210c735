#pragma once

#include "data/tabledeclaration.h"

#include <span>

/// The tables of the profiles feature, each declared once.
namespace ProfilesTables {

/// Every table declared here, for the test that compares them with the database.
inline constexpr std::span<const TableDecl *const> All{};

} // namespace ProfilesTables
