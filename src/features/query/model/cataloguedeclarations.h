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
 * table under (PRIMARYADDRTABLE is an Address, PRIMARYPHONETABLE a
 * Communication, PRIMPASSPASSENGERTABLE the primary traveler's Passenger,
 * PROFILEAGENTTABLE the primary agent's Profile, PROFILEBRANCHTABLE the
 * profile's Branch, MOREFIELDSTABLE0, 1 ... a ProfMoreField each).
 */
namespace CatalogueDeclarations {

/// Adds `tables` to the declarations the catalogue reads; a table registered again is kept once.
void Register(std::span<const TableDecl *const> tables);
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
