#pragma once

#include "data/dataset/fieldtype.h"
#include "data/updatekind.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class DataSet;
class FieldDefs;
class TVelorFieldDefs;
class TdmServerBaseDataset;
struct TableDecl;

/// The flags of a field definition.
enum TVelorFieldFlags : quint32 {
    tffRequired = 1u << 0,
    tffReadOnly = 1u << 1,
    tffInsertOnly = 1u << 2, ///< written on insert, never on update
    tffUpdateOnly = 1u << 3, ///< written on update, never on insert
    tffHidden = 1u << 4,
    tffPKField = 1u << 5,
    tffCalculated = 1u << 6, ///< never selected, inserted or updated
    tffDefault = 1u << 7, ///< filled by a database default; never updated
    tffUpdateCustom = 1u << 8, ///< left out of generated updates
    tffAutoAssign = 1u << 9, ///< filled from a generator on insert
    tffSelectOnly = 1u << 10, ///< an expression or another column; never written
    tffCustom = 1u << 11, ///< left out of generated inserts and updates
    tffDeprecated = 1u << 12,
    tffEncrypted = 1u << 13,
    tffNoSelect = 1u << 14,
    tffFKField = 1u << 15,
    tffNested = 1u << 16, ///< key of the parent row of the nested table it lives in
};
Q_DECLARE_FLAGS(TVelorFieldFlagsSet, TVelorFieldFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVelorFieldFlagsSet)

/// The flags of a table: the operations its update path accepts, and read-only.
enum TVelorDatasetFlags : quint32 {
    tdfInsert = 1u << 0,
    tdfUpdate = 1u << 1,
    tdfDelete = 1u << 2,
    tdfReadOnly = 1u << 3,
};
Q_DECLARE_FLAGS(TVelorDatasetFlagsSet, TVelorDatasetFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVelorDatasetFlagsSet)

/// Computes a field's value from a source dataset.
using TVelorFieldDefOnCalcValueEvent = std::function<QVariant(const DataSet &sourceDS)>;

/**
 * A statement the update path keeps in the field definitions of a table. The
 * server layer's query class derives from it; the definitions only hold it.
 */
class UpdateStatement
{
public:
    virtual ~UpdateStatement();
};

/// One column of a table, as declared by a server module.
class TVelorFieldDef
{
public:
    TVelorFieldDef();
    ~TVelorFieldDef();
    TVelorFieldDef(const TVelorFieldDef &) = delete;
    TVelorFieldDef &operator=(const TVelorFieldDef &) = delete;

    const QString &Name() const { return m_name; }
    /// Raises "Duplicate Field Def Name: " when another field of the same list has the name.
    void SetName(const QString &name);
    FieldType DataType() const { return m_dataType; }
    void SetDataType(FieldType type);
    qint32 Size() const { return m_size; }
    void SetSize(qint32 size) { m_size = size; }
    TVelorFieldFlagsSet Flags() const { return m_flags; }
    void SetFlags(TVelorFieldFlagsSet flags);
    /// How a money field's column keeps its amounts; None for every other field.
    MoneyUnit moneyUnit() const { return m_moneyUnit; }
    void setMoneyUnit(MoneyUnit unit) { m_moneyUnit = unit; }

    /// The list that holds this definition.
    TVelorFieldDefs *ParentTable() const { return m_parentTable; }
    /// For a relation: the parent table's key field.
    TVelorFieldDef *ParentField() const { return m_parentField; }
    void SetParentField(TVelorFieldDef *field) { m_parentField = field; }
    const QString &ParentTableName() const { return m_parentTableName; }
    void SetParentTableName(const QString &name) { m_parentTableName = name; }
    const QString &ParentFieldName() const { return m_parentFieldName; }
    void SetParentFieldName(const QString &name) { m_parentFieldName = name; }

    /// For an ftDataSet field: the nested table's definitions, else nullptr.
    TVelorFieldDefs *ChildDefs() const { return m_childDefs; }
    /// True unless the nested list was attached with LinkChild.
    bool ChildDefsOwned() const { return m_childDefs == nullptr || m_ownedChildDefs != nullptr; }

    /// A select expression used instead of the column; a non-empty one adds tffSelectOnly.
    const QString &SQL() const { return m_sql; }
    void SetSQL(const QString &sql);
    /// The real column when it differs from the name; a non-empty one adds tffSelectOnly.
    const QString &DBFieldName() const { return m_dbFieldName; }
    void SetDBFieldName(const QString &name);
    const QString &DistinctSQL() const { return m_distinctSql; }
    void SetDistinctSQL(const QString &sql) { m_distinctSql = sql; }
    const QString &TableAlias() const { return m_tableAlias; }
    void SetTableAlias(const QString &alias);
    const QString &CheckValueList() const { return m_checkValueList; }
    void SetCheckValueList(const QString &values) { m_checkValueList = values; }
    const QString &DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const QString &value) { m_defaultValue = value; }
    /// The generator that fills the field; a non-empty one adds tffInsertOnly and tffAutoAssign.
    const QString &GeneratorName() const { return m_generatorName; }
    void SetGeneratorName(const QString &name);
    const TVelorFieldDefOnCalcValueEvent &OnCalcValue() const { return m_onCalcValue; }
    void SetOnCalcValue(TVelorFieldDefOnCalcValueEvent handler);
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text; }
    const QString &DisplayName() const { return m_displayName; }
    void SetDisplayName(const QString &name) { m_displayName = name; }

    /// OnCalcValue's result when set, else the value of sourceDS's field of the same name.
    QVariant Value(const DataSet &sourceDS) const;

private:
    friend class TVelorFieldDefs;

    QString m_name;
    FieldType m_dataType = ftUnknown;
    qint32 m_size = 0;
    TVelorFieldFlagsSet m_flags;
    MoneyUnit m_moneyUnit = MoneyUnit::None;
    TVelorFieldDefs *m_parentTable = nullptr;
    TVelorFieldDef *m_parentField = nullptr;
    QString m_parentTableName;
    QString m_parentFieldName;
    TVelorFieldDefs *m_childDefs = nullptr;
    std::unique_ptr<TVelorFieldDefs> m_ownedChildDefs;
    QString m_sql;
    QString m_dbFieldName;
    QString m_distinctSql;
    QString m_tableAlias;
    QString m_checkValueList;
    QString m_defaultValue;
    QString m_generatorName;
    TVelorFieldDefOnCalcValueEvent m_onCalcValue;
    QString m_description;
    QString m_displayName;
};

/**
 * The columns of one table, and through its ftDataSet fields the columns of
 * its nested tables: the single description from which select lists, dataset
 * structures, the generated insert and update statements and the JSON
 * metadata are built. Names are unique within a list, ignoring case.
 *
 * A nested list belongs to its ftDataSet field and goes with it, unless it
 * was attached with LinkChild: then it belongs to whoever declared it and must
 * outlive every list that links it.
 *
 * Every identifier of the generated SQL text comes from these definitions;
 * include and exclude lists only select among them.
 */
class TVelorFieldDefs
{
public:
    using PrepareQueriesHandler = std::function<void(TVelorFieldDefs &fieldDefs)>;
    /// Receives one changed row; sets `applied` when it has written the row itself.
    using ProcessUpdatesHandler = std::function<void(DataSet &deltaDS, UpdateKind updateKind,
                                                     TVelorFieldDefs &fieldDefs, bool &applied)>;
    using UpdateDataRowHandler = std::function<void(DataSet &deltaDS)>;

    TVelorFieldDefs();
    ~TVelorFieldDefs();
    TVelorFieldDefs(const TVelorFieldDefs &) = delete;
    TVelorFieldDefs &operator=(const TVelorFieldDefs &) = delete;

    int count() const { return int(m_defs.size()); }
    TVelorFieldDef &at(int index) const { return *m_defs.at(size_t(index)); }

    /// Counts, for the whole process, every field added to or cleared from any definitions and every
    /// change of the names, types, flags, aliases, expressions and conditions that statements are made
    /// from: what was made from definitions still holds while the count stays.
    static quint64 ShapeChanges();

    /// The table name while no name is set.
    QString Name() const { return m_name.isEmpty() ? m_tableName : m_name; }
    void SetName(const QString &name) { m_name = name; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text; }
    const QString &TableName() const { return m_tableName; }
    void SetTableName(const QString &name) { setNoted(m_tableName, name); }
    /// The declaration the columns came from (addDeclaredFields), or nullptr.
    const TableDecl *DeclaredTable() const { return m_declaredTable; }
    void SetDeclaredTable(const TableDecl *table) { m_declaredTable = table; }
    /// The table's key generator: the first one given to AddGeneratorField.
    const QString &GeneratorName() const { return m_generatorName; }
    void SetGeneratorName(const QString &name) { m_generatorName = name; }
    /// The alias that qualifies fields declared without one.
    const QString &TableAlias() const { return m_tableAlias; }
    void SetTableAlias(const QString &alias) { setNoted(m_tableAlias, alias); }
    /// Column aliases of a nested table carry its name (see GenerateFieldList).
    bool UseUniqueNames() const { return m_useUniqueNames; }
    void SetUseUniqueNames(bool on) { m_useUniqueNames = on; }
    TVelorDatasetFlagsSet Flags() const { return m_flags; }
    void SetFlags(TVelorDatasetFlagsSet flags) { setNoted(m_flags, flags); }

    // Statements of the update path. One given as a plain pointer stays its
    // owner's; one handed over is freed with these definitions (AutoInsert…).
    UpdateStatement *InsertQuery() const { return m_insertQuery.query; }
    void SetInsertQuery(UpdateStatement *query) { m_insertQuery.set(query); }
    void SetInsertQuery(std::unique_ptr<UpdateStatement> query);
    bool AutoInsert() const { return m_insertQuery.owned != nullptr; }
    UpdateStatement *UpdateQuery() const { return m_updateQuery.query; }
    void SetUpdateQuery(UpdateStatement *query) { m_updateQuery.set(query); }
    void SetUpdateQuery(std::unique_ptr<UpdateStatement> query);
    bool AutoUpdate() const { return m_updateQuery.owned != nullptr; }
    UpdateStatement *DeleteQuery() const { return m_deleteQuery.query; }
    void SetDeleteQuery(UpdateStatement *query) { m_deleteQuery.set(query); }
    void SetDeleteQuery(std::unique_ptr<UpdateStatement> query);
    bool AutoDelete() const { return m_deleteQuery.owned != nullptr; }

    const PrepareQueriesHandler &OnPrepareQueries() const { return m_onPrepareQueries; }
    void SetOnPrepareQueries(PrepareQueriesHandler handler);
    const ProcessUpdatesHandler &OnProcessUpdates() const { return m_onProcessUpdates; }
    void SetOnProcessUpdates(ProcessUpdatesHandler handler);
    const ProcessUpdatesHandler &OnBeforeProcessUpdates() const { return m_onBeforeProcessUpdates; }
    void SetOnBeforeProcessUpdates(ProcessUpdatesHandler handler);
    const ProcessUpdatesHandler &OnAfterProcessUpdates() const { return m_onAfterProcessUpdates; }
    void SetOnAfterProcessUpdates(ProcessUpdatesHandler handler);
    const UpdateDataRowHandler &OnBeforeUpdateDataRow() const { return m_onBeforeUpdateDataRow; }
    void SetOnBeforeUpdateDataRow(UpdateDataRowHandler handler);
    const UpdateDataRowHandler &OnAfterUpdateDataRow() const { return m_onAfterUpdateDataRow; }
    void SetOnAfterUpdateDataRow(UpdateDataRowHandler handler);

    /// When set, the WHERE condition of generated updates instead of the key condition.
    const QString &UpdateWhereSQL() const { return m_updateWhereSql; }
    void SetUpdateWhereSQL(const QString &sql) { setNoted(m_updateWhereSql, sql); }
    /// Appended after the key condition of generated updates.
    const QString &UpdateAppendWhereSQL() const { return m_updateAppendWhereSql; }
    void SetUpdateAppendWhereSQL(const QString &sql) { setNoted(m_updateAppendWhereSql, sql); }

    /// The server module that declared these definitions (not owned).
    TdmServerBaseDataset *ServerDM() const { return m_serverDM; }
    void SetServerDM(TdmServerBaseDataset *module) { m_serverDM = module; }

    /**
     * Appends a field: size 0, no flags, the given alias or else the list's.
     * An ftDataSet field gets its own nested list named after it. A non-empty
     * `sql` adds tffSelectOnly. A name already present (ignoring case) raises
     * "Duplicate Field Def Name: " and leaves the list unchanged.
     */
    TVelorFieldDef &Add(const QString &name, FieldType dataType, const QString &tableAlias = {},
                        const QString &sql = {}, const QString &displayName = {});
    /// As above, then `flags` added to the field's flags.
    TVelorFieldDef &Add(const QString &name, FieldType dataType, TVelorFieldFlagsSet flags,
                        const QString &tableAlias = {}, const QString &sql = {});
    /// An ftString field; a size below 1 raises and adds nothing.
    TVelorFieldDef &AddString(const QString &name, qint32 size, const QString &tableAlias = {},
                              const QString &sql = {}, const QString &displayName = {});
    /// As above, then the field's flags set to exactly `flags` (a tffSelectOnly
    /// added by `sql` is dropped unless `flags` holds it).
    TVelorFieldDef &AddString(const QString &name, qint32 size, TVelorFieldFlagsSet flags,
                              const QString &tableAlias = {}, const QString &sql = {});
    /// A one-character flag field: check values "N,Y", default "N".
    TVelorFieldDef &AddYNField(const QString &name, const QString &tableAlias = {},
                               const QString &sql = {});
    /// A hidden blob holding enciphered data.
    TVelorFieldDef &AddEncryptedField(const QString &name, const QString &tableAlias = {},
                                      const QString &sql = {});
    /// The agency key column "agency_LinkNo": insert-only and hidden.
    TVelorFieldDef &AddAgencyLinkNo();
    /// A 64-bit primary key filled from `genName`; the first such generator becomes the table's.
    TVelorFieldDef &AddGeneratorField(const QString &fieldName, const QString &genName);
    /// A required, insert-only 64-bit link to `parentField`; tffNested when this
    /// list is the nested list of a field of the parent field's table.
    TVelorFieldDef &AddRelation(const QString &name, TVelorFieldDef &parentField);
    /// A 64-bit foreign key to `parentTableName`.`parentFieldName` (default: `name`).
    TVelorFieldDef &AddRelation(const QString &name, const QString &parentTableName,
                                const QString &parentFieldName = {});
    /// A nested table with this list's table flags; returns its definitions.
    TVelorFieldDefs &AddChild(const QString &name);
    /// Attaches `childFieldDefs` as a nested table named after it, without owning it.
    TVelorFieldDefs &LinkChild(TVelorFieldDefs &childFieldDefs);

    /**
     * The field named `name` (ignoring case): with no `parentName` the first
     * top-level match, else the first nested match depth first; with a
     * `parentName` only a field of the nested table of that name, at any
     * depth. `childName` is the name of the list being searched (blank at the
     * top). nullptr when nothing matches.
     */
    TVelorFieldDef *FindField(const QString &name, const QString &parentName = {},
                              const QString &childName = {}) const;

    /// Names of this list's fields (not nested ones) carrying any of `flags`, joined by ",".
    QString GetFieldsByFlags(TVelorFieldFlagsSet flags) const;
    QString GetPrimaryKeyFields() const;
    QString GetNonSelectFields() const;
    QString GetNonInsertFields() const;
    QString GetNonUpdateFields() const;
    QString GetHiddenFields() const;

    /**
     * Adds to `fieldDefs` a field for each definition, nested tables included,
     * none required, each with its money unit. With
     * `mapMemoToClob` a top-level memo or wide memo becomes ftOraClob; nested
     * tables keep their memos.
     */
    static void PopulateFieldDefs(const TVelorFieldDefs &velorFieldDefs, FieldDefs &fieldDefs,
                                  bool mapMemoToClob);

    /**
     * The column list of a SELECT over `velorFieldDefs`, or of the nested
     * table `childDatasetName` within it: items joined by "," without blanks.
     * `includeFieldNames` and `excludeFieldNames` are comma-separated names
     * compared ignoring case and blanks; ftDataSet fields, `excludeFieldTypes`
     * and fields flagged tffCalculated or tffNoSelect are left out. With a
     * `prefix` (":") and no alias this is the value list of an INSERT.
     * A `childDatasetName` that names no nested table raises.
     */
    static QString GenerateFieldList(const TVelorFieldDefs &velorFieldDefs,
                                     const QString &childDatasetName = {},
                                     bool includeTableAlias = false, const QString &prefix = {},
                                     const QString &includeFieldNames = {},
                                     const QString &excludeFieldNames = {},
                                     const QList<FieldType> &excludeFieldTypes = {},
                                     bool useDistinctSQL = false);

private:
    friend class TVelorFieldDef;

    // A statement slot: `query` is what the update path uses, `owned` set
    // when these definitions free it.
    struct HeldStatement
    {
        UpdateStatement *query = nullptr;
        std::unique_ptr<UpdateStatement> owned;

        void set(UpdateStatement *statement);
        void adopt(std::unique_ptr<UpdateStatement> statement);
    };

    static void noteShapeChange();
    /// Sets `member` to `value`, counting a shape change when it differs.
    template <typename Value>
    static void setNoted(Value &member, const Value &value)
    {
        if (member == value)
            return;
        member = value;
        noteShapeChange();
    }
    void checkUnique(const QString &name, const TVelorFieldDef *except = nullptr) const;
    bool holdsNestedList(const TVelorFieldDefs &list) const;

    QString m_name;
    QString m_description;
    QString m_tableName;
    const TableDecl *m_declaredTable = nullptr;
    QString m_generatorName;
    QString m_tableAlias;
    bool m_useUniqueNames = true;
    TVelorDatasetFlagsSet m_flags;
    HeldStatement m_insertQuery;
    HeldStatement m_updateQuery;
    HeldStatement m_deleteQuery;
    PrepareQueriesHandler m_onPrepareQueries;
    ProcessUpdatesHandler m_onProcessUpdates;
    ProcessUpdatesHandler m_onBeforeProcessUpdates;
    ProcessUpdatesHandler m_onAfterProcessUpdates;
    UpdateDataRowHandler m_onBeforeUpdateDataRow;
    UpdateDataRowHandler m_onAfterUpdateDataRow;
    QString m_updateWhereSql;
    QString m_updateAppendWhereSql;
    TdmServerBaseDataset *m_serverDM = nullptr;
    std::vector<std::unique_ptr<TVelorFieldDef>> m_defs;
};
