#pragma once

#include "data/dataset/fieldtype.h"

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

struct FieldDef;
class FieldDefs;
class TVelorFieldDefs;

/// What a column holds: decides its dataset type and the database types it may have.
enum class ColumnKind : quint8 {
    Key, ///< the table's own 64-bit key
    Link, ///< a 64-bit key of a row of another (or the same) table
    Agency, ///< the owning agency's key; every statement binds it
    Number, ///< a whole number that is no key: a count, a sort position, a percent; 64-bit with size 8
    Text, ///< characters, up to `size`
    Code, ///< a short code of fixed values, up to `size` characters
    Flag, ///< 'Y' or 'N'
    Money, ///< an amount, kept in the database in `unit`
    Rate, ///< a rate or factor with four decimals
    Real, ///< a measurement that is no amount (a margin in inches)
    Date,
    DateTime,
    Time,
    Blob, ///< bytes
    Memo, ///< text of any length
};

/// A column the server writes itself when it saves a row: when and by whom it was created or last changed.
enum class StampRole : quint8 {
    None,
    CreatedAt,
    CreatedOn, ///< the day of the creation only, at 00:00, where the record keeps no time of it
    CreatedBy,
    ModifiedAt,
    ModifiedBy,
};

/**
 * One column of a declared table. Built with the functions of `Col` and
 * refined with the chained setters, all at compile time:
 *
 *     constexpr ColumnDecl BankColumns[] = {
 *         Col::key("BankNo").generatedBy("BankNo_Gen"),
 *         Col::text("Name", 128),
 *         Col::money("Balance", MoneyUnit::Cents),
 *         Col::agency(),
 *     };
 */
struct ColumnDecl
{
    const char *name = nullptr; ///< as the modules and the JSON forms spell it
    ColumnKind kind = ColumnKind::Text;
    int size = 0; ///< characters, for Text, Code and Flag; 8 (bytes) for a 64-bit Number
    MoneyUnit unit = MoneyUnit::None;
    bool notNull = false;
    int since = 1; ///< the schema version that added the column
    const char *generator = nullptr; ///< fills a Key on insert
    /// For a Link to an agency's own rows: the table and key column it names, so that a write
    /// may link only rows of the writer's agency.
    const char *targetTable = nullptr;
    const char *targetKey = nullptr;
    StampRole stamp = StampRole::None;

    constexpr ColumnDecl required() const
    {
        ColumnDecl copy = *this;
        copy.notNull = true;
        return copy;
    }
    constexpr ColumnDecl addedIn(int version) const
    {
        ColumnDecl copy = *this;
        copy.since = version;
        return copy;
    }
    constexpr ColumnDecl generatedBy(const char *generatorName) const
    {
        ColumnDecl copy = *this;
        copy.generator = generatorName;
        return copy;
    }
    /// The agency-owned row a Link names: `table` by its key column `key`.
    constexpr ColumnDecl to(const char *table, const char *key) const
    {
        ColumnDecl copy = *this;
        copy.targetTable = table;
        copy.targetKey = key;
        return copy;
    }

    /// A stamp of the row that the server writes on every save (RecordStamps), whatever a client sends.
    constexpr ColumnDecl stampOf(StampRole role) const
    {
        ColumnDecl copy = *this;
        copy.stamp = role;
        return copy;
    }

    QString columnName() const { return QString::fromLatin1(name); }
    /// The dataset type of the column's field.
    FieldType fieldType() const;
    /// Keys, links and the agency column: the 64-bit kinds.
    bool isKeyKind() const { return kind == ColumnKind::Key || kind == ColumnKind::Link || kind == ColumnKind::Agency; }
};

namespace Col {

constexpr ColumnDecl key(const char *name) { return {name, ColumnKind::Key, 0, MoneyUnit::None, true}; }
constexpr ColumnDecl link(const char *name) { return {name, ColumnKind::Link}; }
constexpr ColumnDecl agency(const char *name = "Agency_LinkNo")
{
    return {name, ColumnKind::Agency, 0, MoneyUnit::None, true};
}
constexpr ColumnDecl number(const char *name) { return {name, ColumnKind::Number}; }
/// A whole number kept in a BIGINT (a next document number, a check number): 64-bit in datasets too.
constexpr ColumnDecl bigNumber(const char *name) { return {name, ColumnKind::Number, 8}; }
constexpr ColumnDecl text(const char *name, int size) { return {name, ColumnKind::Text, size}; }
constexpr ColumnDecl code(const char *name, int size = 1) { return {name, ColumnKind::Code, size}; }
constexpr ColumnDecl flag(const char *name) { return {name, ColumnKind::Flag, 1}; }
constexpr ColumnDecl money(const char *name, MoneyUnit unit) { return {name, ColumnKind::Money, 0, unit}; }
constexpr ColumnDecl rate(const char *name) { return {name, ColumnKind::Rate}; }
constexpr ColumnDecl real(const char *name) { return {name, ColumnKind::Real}; }
constexpr ColumnDecl date(const char *name) { return {name, ColumnKind::Date}; }
constexpr ColumnDecl dateTime(const char *name) { return {name, ColumnKind::DateTime}; }
constexpr ColumnDecl time(const char *name) { return {name, ColumnKind::Time}; }
constexpr ColumnDecl blob(const char *name) { return {name, ColumnKind::Blob}; }
constexpr ColumnDecl memo(const char *name) { return {name, ColumnKind::Memo}; }

} // namespace Col

/**
 * A table as the modules use it: every column it has, in the database's
 * order, each with its kind. The one place a table's shape is written down;
 * dataset structures, the update framework's field definitions and the
 * write statements are made from it, and a test compares every declared
 * table with the database the schema scripts create.
 *
 *     constexpr TableDecl BankTable{"Bank", BankColumns};
 */
struct TableDecl
{
    const char *name = nullptr;
    std::span<const ColumnDecl> columns;
    int since = 1; ///< the schema version that added the table

    QString tableName() const { return QString::fromLatin1(name); }
    /// The column named `name`, ignoring case, or nullptr.
    const ColumnDecl *find(QStringView columnName) const;
    /// The column named `name`, ignoring case; raises when the table has none.
    const ColumnDecl &column(QStringView columnName) const;
    /// The Key columns, in order.
    std::vector<const ColumnDecl *> keyColumns() const;
    /// The Agency column, or nullptr for a table every agency shares.
    const ColumnDecl *agencyColumn() const;
    /// The names of all columns, in order.
    QStringList columnNames() const;
    /// The key column a generator fills on insert (its name and `generator`); raises when the table has none.
    const ColumnDecl &generatedKey() const;
    /// The name of that generator.
    QString generatorName() const { return QString::fromLatin1(generatedKey().generator); }
};

/**
 * What is made from a declaration. Parameter names are the column names, so
 * a dataset row binds its own fields; the agency is bound as the parameter of
 * the agency column's name.
 */
namespace TableStatements {

/// "insert into Bank (BankNo, …, Agency_LinkNo) values (:BankNo, …, :Agency_LinkNo)"
QString insertStatement(const TableDecl &table);
/// "update Bank set Name=:Name, … where BankNo=:BankNo and Agency_LinkNo=:Agency_LinkNo";
/// the keys and the agency are never written.
QString updateStatement(const TableDecl &table);
/// "delete from Bank where BankNo=:BankNo and Agency_LinkNo=:Agency_LinkNo"
QString deleteStatement(const TableDecl &table);
/// "A.BankNo,A.Name,…": every column, qualified by `alias` when one is given.
QString selectList(const TableDecl &table, const QString &alias = {});

} // namespace TableStatements

/// Appends one column to a dataset structure with its declared type, size and money unit, named `prefix` + its name.
FieldDef &addDeclaredField(FieldDefs &defs, const ColumnDecl &column, const QString &prefix = {});
/// Appends the table's columns to a dataset structure, each name after `prefix`; none required.
void addDeclaredFields(FieldDefs &defs, const TableDecl &table, const QString &prefix = {});
/// A dataset structure holding the table's columns.
FieldDefs declaredFieldDefs(const TableDecl &table);

/**
 * Declares the table's columns to the update framework: the table name, keys
 * (with their generator), the agency column, flags with their Y/N values,
 * money with its unit. Select-only fields a module adds come after.
 */
void addDeclaredFields(TVelorFieldDefs &defs, const TableDecl &table);
