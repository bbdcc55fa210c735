#pragma once

#include <QString>
#include <QStringList>

class FbAttachment;
class FieldDefs;
class TVelorFieldDefs;
struct TableDecl;

/**
 * Compares a declared table with the table of an open database, from the
 * system tables (RDB$RELATION_FIELDS, RDB$FIELDS): each column's type,
 * length, precision and scale, and nullability. Each difference is one line,
 * "TABLE.COLUMN: what differs"; none when the two agree. Beyond a plain
 * mismatch it names what must never happen to a column: a key or link
 * narrower than 64 bits, and money or a rate kept as floating point.
 */
QStringList declaredTableDifferences(FbAttachment &attachment, const TableDecl &table);

/// The database type of a column as its definition reads: "BIGINT", "NUMERIC(18,4)", "VARCHAR(30)".
QString databaseTypeText(int fieldType, int subType, int precision, int scale, int characterLength);

/**
 * Compares the field definitions a module declares for one table (not its
 * nested tables) with the table's declaration: each field that reads or
 * writes a column of that name must have the column's dataset type, the
 * size of a text column and the unit of a money column; a key or link
 * field narrower than 64 bits and money through a floating-point field are
 * named as such. Calculated fields and select expressions are left alone.
 * Each difference is one line, "TABLE.field: what differs".
 */
QStringList declaredFieldDifferences(const TVelorFieldDefs &defs, const TableDecl &table);

/**
 * The same comparison for a structure a client module builds itself (not its
 * nested structures), with the same rules: each column it holds of that name
 * must have the column's dataset type, size and money unit.
 */
QStringList declaredFieldDifferences(const FieldDefs &defs, const TableDecl &table);
