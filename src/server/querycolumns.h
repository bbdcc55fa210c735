#pragma once

#include "data/dataset/fieldtype.h"
#include "data/tabledeclaration.h"
#include "server/tdmserverbasequery.h"

#include <QString>

#include <span>

class DataSet;
class TVelorFieldDefs;

/**
 * Column declarations and result post-processing shared by the query modules
 * that return one row per record of a main table joined to others.
 */
namespace QueryColumns {

/**
 * Declares a query column. A `source` of the form "Alias.Column" reads that
 * column of the joined table; any other source is a select-only expression.
 * `size` counts for strings only.
 */
TVelorFieldDef &add(TVelorFieldDefs &defs, const QString &name, FieldType type, int size, const QString &source,
                    const QString &displayName = {});

/**
 * Declares a query column reading "Alias.Column" of the declared `table`,
 * spelled in the statement as `source` spells it: its type, size and money
 * unit are the declaration's. A column the table does not declare raises.
 */
TVelorFieldDef &add(TVelorFieldDefs &defs, const QString &name, const TableDecl &table, const QString &source,
                    const QString &displayName = {});

/// Declares a money column (a Currency) whose `source` keeps its amounts in `unit`.
TVelorFieldDef &addMoney(TVelorFieldDefs &defs, const QString &name, MoneyUnit unit, const QString &source,
                         const QString &displayName = {});

/**
 * One entry of a module's fixed column list, declared through add(): with a
 * type and size, an amount with the unit its source keeps it in, or reading
 * "Alias.Column" of a declared table, whose declaration gives the type and size.
 */
struct Column
{
    constexpr Column(const char *name, FieldType type, int size, const char *source)
        : name(name)
        , type(type)
        , size(size)
        , source(source)
    {
    }
    constexpr Column(const char *name, MoneyUnit unit, const char *source)
        : name(name)
        , type(ftCurrency)
        , source(source)
        , unit(unit)
    {
    }
    constexpr Column(const char *name, const TableDecl &table, const char *source)
        : name(name)
        , source(source)
        , table(&table)
    {
    }

    const char *name;
    FieldType type = ftUnknown;
    int size = 0;
    const char *source;
    MoneyUnit unit = MoneyUnit::None;
    const TableDecl *table = nullptr;
};

/// Declares every column of `columns`, each with the display name `displayNameOf` gives it.
void addColumns(TVelorFieldDefs &defs, std::span<const Column> columns, QString (*displayNameOf)(const QString &));

/**
 * The display name of a column "<prefix>_<rest>": `word`, an underscore and
 * the rest with its first letter in upper case ("Profile_FirstName").
 */
QString displayName(const QString &word, const QString &name);

/**
 * The change-log sub-select of the earliest 'Create' (`created`) or latest
 * 'Update' of a record between the two modification-date request parameters.
 */
QString changeLogStatusSQL(bool created, const QString &tableName, const QString &alias, const QString &keyColumn,
                           const QString &fromParam, const QString &toParam);

/// Deletes every row of `rows` whose `keyField` is in the ascending `keys`; the index is kept.
void deleteRowsWithKeys(DataSet &rows, const QString &keyField, const RecNoArray &keys);

/**
 * Fills the calculated status pair of every row from the hidden change-log
 * columns: created rows get status 0 and their creation time, rows only
 * updated status 1 and the update time. Only the requested columns are written.
 */
void fillModifyStatus(DataSet &rows, const QString &createdField, const QString &updatedField,
                      const QString &statusField, const QString &dateTimeField, bool writeStatus,
                      bool writeDateTime);

/**
 * The parameter definitions of `module` built as a nested module (without
 * nested groups of its own) with their parameters declared, to be attached
 * as a nested group of another module.
 */
TVelorParamDefs &nestedParamDefs(TdmServerBaseDataset &module);

/**
 * Fills the change-history group `groupName` of `module` from its
 * modification criteria (dates `fromParam`/`toParam`, user `byParam`,
 * actions `actionParam`, "Create,Update" when empty) for `tableName`; the
 * group is left empty when neither a date nor a user is given.
 */
void fillHistoryGroup(TdmServerBaseQuery &module, const QString &groupName, const QString &tableName,
                      const QString &fromParam, const QString &toParam, const QString &byParam,
                      const QString &actionParam);

/// Whether the parameter `paramName` of `module` holds a non-empty text.
bool hasValue(TdmServerBaseQuery &module, const QString &paramName);

/// The parameter `paramName` of `module` as a number, 0 when it is null.
qint64 number(TdmServerBaseQuery &module, const QString &paramName);

/**
 * Takes the keys of `exclude` out of `keys` when both hold some, and then
 * empties `exclude`; false when no key remains.
 */
bool subtractExcluded(RecNoArray &keys, RecNoArray &exclude);

/**
 * Clears a module's "lists prepared" flag now and again when the request
 * ends, however it ends: lists built for one request never restrict the next.
 */
class ListsPreparedReset
{
public:
    explicit ListsPreparedReset(bool &listsPrepared)
        : m_listsPrepared(listsPrepared)
    {
        m_listsPrepared = false;
    }
    ~ListsPreparedReset() { m_listsPrepared = false; }
    ListsPreparedReset(const ListsPreparedReset &) = delete;
    ListsPreparedReset &operator=(const ListsPreparedReset &) = delete;

private:
    bool &m_listsPrepared;
};

} // namespace QueryColumns
