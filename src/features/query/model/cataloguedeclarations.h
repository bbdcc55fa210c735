#pragma once

#include "data/tabledeclaration.h"

#include <QMetaType>
#include <QString>

#include <span>

/**
 * The declared tables behind the column catalogue. The query engine knows
 * no feature: each feature registers its table declarations here when it
 * registers itself, and a catalogue column of a declared table takes its
 * type, size and money unit from the declaration, never from a copy typed
 * again by hand.
 *
 * A catalogue table is a table name or one of the roles a query joins a
 * table under; the feature whose queries join a table under a role registers
 * the role with its tables.
 */
namespace CatalogueDeclarations {

/// A role a query joins a declared table under; a prefix role names every catalogue table starting with it.
struct Role
{
    const char *role;
    const char *table;
    bool prefix = false;
};

/// Adds `tables` to the declarations the catalogue reads; a table registered again is kept once.
void Register(std::span<const TableDecl *const> tables);
/// Adds the roles of `roles`; a role registered again keeps its first table.
void RegisterRoles(std::span<const Role> roles);
/// The name of the declared table a catalogue table reads: the table itself or the table of its role.
QString DeclaredTableName(const QString &catalogueTable);
/// The registered declaration a catalogue table reads, or nullptr.
const TableDecl *TableOf(const QString &catalogueTable);
/// The registered declaration of `field` of a catalogue table, or nullptr.
const ColumnDecl *ColumnOf(const QString &catalogueTable, const QString &field);

/// The type a catalogue column of `column` is offered as: a memo is text, money a Currency, a key 64-bit.
QMetaType::Type MetaTypeOf(const ColumnDecl &column);
/// The type a catalogue column holding values of `type` is offered as.
QMetaType::Type MetaTypeOf(FieldType type);

} // namespace CatalogueDeclarations
