#include "data/velorfielddefs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/textroutines.h"
#include "platform/exception.h"

#include <QStringList>

#include <atomic>

namespace {

// Output names of nested columns stay within the 30 characters an identifier
// may have on every database the program serves.
constexpr int MaxOutputNameLength = 30;
constexpr int NestedPrefixBudget = 28;

const QString AgencyLinkNoName = QStringLiteral("agency_LinkNo");

std::atomic<quint64> shapeChanges{0};

QString nestedOutputName(const QString &name, const QString &childDatasetName)
{
    if (name.size() < MaxOutputNameLength)
        return childDatasetName.left(qMax(0, NestedPrefixBudget - int(name.size()))) + u'_' + name;
    return name.left(MaxOutputNameLength);
}

} // namespace

UpdateStatement::~UpdateStatement() = default;

// ---- TVelorFieldDef ----

TVelorFieldDef::TVelorFieldDef() = default;

TVelorFieldDef::~TVelorFieldDef() = default;

quint64 TVelorFieldDefs::ShapeChanges()
{
    return shapeChanges.load(std::memory_order_acquire);
}

void TVelorFieldDefs::noteShapeChange()
{
    shapeChanges.fetch_add(1, std::memory_order_acq_rel);
}

void TVelorFieldDef::SetName(const QString &name)
{
    if (m_parentTable)
        m_parentTable->checkUnique(name, this);
    TVelorFieldDefs::setNoted(m_name, name);
}

void TVelorFieldDef::SetDataType(FieldType type)
{
    TVelorFieldDefs::setNoted(m_dataType, type);
}

void TVelorFieldDef::SetTableAlias(const QString &alias)
{
    TVelorFieldDefs::setNoted(m_tableAlias, alias);
}

void TVelorFieldDef::SetFlags(TVelorFieldFlagsSet flags)
{
    m_flags = flags;
    TVelorFieldDefs::noteShapeChange();
}

void TVelorFieldDef::SetSQL(const QString &sql)
{
    TVelorFieldDefs::setNoted(m_sql, sql);
    if (!sql.isEmpty())
        TVelorFieldDefs::setNoted(m_flags, m_flags | tffSelectOnly);
}

void TVelorFieldDef::SetDBFieldName(const QString &name)
{
    TVelorFieldDefs::setNoted(m_dbFieldName, name);
    if (!name.isEmpty())
        TVelorFieldDefs::setNoted(m_flags, m_flags | tffSelectOnly);
}

void TVelorFieldDef::SetGeneratorName(const QString &name)
{
    m_generatorName = name;
    if (!name.isEmpty()) {
        m_flags |= tffInsertOnly | tffAutoAssign;
        TVelorFieldDefs::noteShapeChange();
    }
}

void TVelorFieldDef::SetOnCalcValue(TVelorFieldDefOnCalcValueEvent handler)
{
    m_onCalcValue = std::move(handler);
}

QVariant TVelorFieldDef::Value(const DataSet &sourceDS) const
{
    if (m_onCalcValue)
        return m_onCalcValue(sourceDS);
    return sourceDS.fieldByName(m_name).value();
}

// ---- TVelorFieldDefs ----

void TVelorFieldDefs::HeldStatement::set(UpdateStatement *statement)
{
    if (statement == owned.get())
        return;
    owned.reset();
    query = statement;
}

void TVelorFieldDefs::HeldStatement::adopt(std::unique_ptr<UpdateStatement> statement)
{
    owned = std::move(statement);
    query = owned.get();
}

TVelorFieldDefs::TVelorFieldDefs() = default;

TVelorFieldDefs::~TVelorFieldDefs()
{
    // The statements go before the definitions they were generated from.
    m_insertQuery.owned.reset();
    m_updateQuery.owned.reset();
    m_deleteQuery.owned.reset();
    m_defs.clear();
    noteShapeChange();
}

void TVelorFieldDefs::SetInsertQuery(std::unique_ptr<UpdateStatement> query)
{
    m_insertQuery.adopt(std::move(query));
}

void TVelorFieldDefs::SetUpdateQuery(std::unique_ptr<UpdateStatement> query)
{
    m_updateQuery.adopt(std::move(query));
}

void TVelorFieldDefs::SetDeleteQuery(std::unique_ptr<UpdateStatement> query)
{
    m_deleteQuery.adopt(std::move(query));
}

void TVelorFieldDefs::SetOnPrepareQueries(PrepareQueriesHandler handler)
{
    m_onPrepareQueries = std::move(handler);
}

void TVelorFieldDefs::SetOnProcessUpdates(ProcessUpdatesHandler handler)
{
    m_onProcessUpdates = std::move(handler);
}

void TVelorFieldDefs::SetOnBeforeProcessUpdates(ProcessUpdatesHandler handler)
{
    m_onBeforeProcessUpdates = std::move(handler);
}

void TVelorFieldDefs::SetOnAfterProcessUpdates(ProcessUpdatesHandler handler)
{
    m_onAfterProcessUpdates = std::move(handler);
}

void TVelorFieldDefs::SetOnBeforeUpdateDataRow(UpdateDataRowHandler handler)
{
    m_onBeforeUpdateDataRow = std::move(handler);
}

void TVelorFieldDefs::SetOnAfterUpdateDataRow(UpdateDataRowHandler handler)
{
    m_onAfterUpdateDataRow = std::move(handler);
}

void TVelorFieldDefs::checkUnique(const QString &name, const TVelorFieldDef *except) const
{
    for (const auto &def : m_defs) {
        if (def.get() != except && SameNameIgnoringCase(def->m_name, name))
            throw Exception(QStringLiteral("Duplicate Field Def Name: ") + name);
    }
}

bool TVelorFieldDefs::holdsNestedList(const TVelorFieldDefs &list) const
{
    for (const auto &def : m_defs) {
        if (def->m_dataType == ftDataSet && def->m_childDefs == &list)
            return true;
    }
    return false;
}

TVelorFieldDef &TVelorFieldDefs::Add(const QString &name, FieldType dataType,
                                     const QString &tableAlias, const QString &sql,
                                     const QString &displayName)
{
    checkUnique(name);
    auto def = std::make_unique<TVelorFieldDef>();
    def->m_name = name;
    def->m_dataType = dataType;
    def->m_tableAlias = tableAlias.isEmpty() ? m_tableAlias : tableAlias;
    def->m_displayName = displayName;
    def->SetSQL(sql);
    def->m_parentTable = this;
    if (dataType == ftDataSet) {
        def->m_ownedChildDefs = std::make_unique<TVelorFieldDefs>();
        def->m_ownedChildDefs->m_name = name;
        def->m_childDefs = def->m_ownedChildDefs.get();
    }
    m_defs.push_back(std::move(def));
    noteShapeChange();
    return *m_defs.back();
}

TVelorFieldDef &TVelorFieldDefs::Add(const QString &name, FieldType dataType,
                                     TVelorFieldFlagsSet flags, const QString &tableAlias,
                                     const QString &sql)
{
    TVelorFieldDef &def = Add(name, dataType, tableAlias, sql);
    def.m_flags |= flags;
    noteShapeChange();
    return def;
}

TVelorFieldDef &TVelorFieldDefs::AddString(const QString &name, qint32 size,
                                           const QString &tableAlias, const QString &sql,
                                           const QString &displayName)
{
    if (size <= 0) {
        throw Exception(
            QStringLiteral("TVelorFieldDefs.Add Error: Size Must Be non-Zero for String DataType, ")
            + name);
    }
    TVelorFieldDef &def = Add(name, ftString, tableAlias, sql, displayName);
    def.m_size = size;
    return def;
}

TVelorFieldDef &TVelorFieldDefs::AddString(const QString &name, qint32 size,
                                           TVelorFieldFlagsSet flags, const QString &tableAlias,
                                           const QString &sql)
{
    TVelorFieldDef &def = AddString(name, size, tableAlias, sql);
    def.m_flags = flags;
    noteShapeChange();
    return def;
}

TVelorFieldDef &TVelorFieldDefs::AddYNField(const QString &name, const QString &tableAlias,
                                            const QString &sql)
{
    TVelorFieldDef &def = AddString(name, 1, tableAlias, sql);
    def.m_checkValueList = QStringLiteral("N,Y");
    def.m_defaultValue = QStringLiteral("N");
    return def;
}

TVelorFieldDef &TVelorFieldDefs::AddEncryptedField(const QString &name, const QString &tableAlias,
                                                   const QString &sql)
{
    return Add(name, ftBlob, tffHidden | tffEncrypted, tableAlias, sql);
}

TVelorFieldDef &TVelorFieldDefs::AddAgencyLinkNo()
{
    return Add(AgencyLinkNoName, ftLargeint, tffInsertOnly | tffHidden);
}

TVelorFieldDef &TVelorFieldDefs::AddGeneratorField(const QString &fieldName, const QString &genName)
{
    TVelorFieldDef &def = Add(fieldName, ftLargeint, tffPKField);
    def.SetGeneratorName(genName);
    if (m_generatorName.isEmpty())
        m_generatorName = genName;
    return def;
}

TVelorFieldDef &TVelorFieldDefs::AddRelation(const QString &name, TVelorFieldDef &parentField)
{
    TVelorFieldDef &def = Add(name, ftLargeint, tffRequired | tffInsertOnly | tffFKField);
    def.m_parentField = &parentField;
    if (parentField.m_parentTable && parentField.m_parentTable->holdsNestedList(*this))
        def.m_flags |= tffNested;
    noteShapeChange();
    return def;
}

TVelorFieldDef &TVelorFieldDefs::AddRelation(const QString &name, const QString &parentTableName,
                                             const QString &parentFieldName)
{
    TVelorFieldDef &def = Add(name, ftLargeint, tffFKField);
    def.m_parentTableName = parentTableName;
    def.m_parentFieldName = parentFieldName.isEmpty() ? name : parentFieldName;
    return def;
}

TVelorFieldDefs &TVelorFieldDefs::AddChild(const QString &name)
{
    TVelorFieldDef &def = Add(name, ftDataSet);
    def.m_childDefs->m_flags = m_flags;
    return *def.m_childDefs;
}

TVelorFieldDefs &TVelorFieldDefs::LinkChild(TVelorFieldDefs &childFieldDefs)
{
    TVelorFieldDef &def = Add(childFieldDefs.Name(), ftDataSet);
    def.m_ownedChildDefs.reset();
    def.m_childDefs = &childFieldDefs;
    noteShapeChange();
    return childFieldDefs;
}

TVelorFieldDef *TVelorFieldDefs::FindField(const QString &name, const QString &parentName,
                                           const QString &childName) const
{
    if (parentName.isEmpty() || parentName.compare(childName, Qt::CaseInsensitive) == 0) {
        for (const auto &def : m_defs) {
            if (SameNameIgnoringCase(def->m_name, name))
                return def.get();
        }
    }
    for (const auto &def : m_defs) {
        if (def->m_dataType != ftDataSet || !def->m_childDefs)
            continue;
        if (TVelorFieldDef *found = def->m_childDefs->FindField(name, parentName, def->m_name))
            return found;
    }
    return nullptr;
}

QString TVelorFieldDefs::GetFieldsByFlags(TVelorFieldFlagsSet flags) const
{
    // Asked for on every row a save writes: one text, not a list joined.
    QString names;
    bool first = true;
    for (const auto &def : m_defs) {
        if (!(def->m_flags & flags))
            continue;
        if (!first)
            names += u',';
        names += def->m_name;
        first = false;
    }
    return names;
}

QString TVelorFieldDefs::GetPrimaryKeyFields() const
{
    return GetFieldsByFlags(tffPKField);
}

QString TVelorFieldDefs::GetNonSelectFields() const
{
    return GetFieldsByFlags(tffCalculated | tffNoSelect);
}

QString TVelorFieldDefs::GetNonInsertFields() const
{
    return GetFieldsByFlags(tffUpdateOnly | tffCalculated | tffSelectOnly | tffCustom);
}

QString TVelorFieldDefs::GetNonUpdateFields() const
{
    return GetFieldsByFlags(tffInsertOnly | tffPKField | tffCalculated | tffDefault
                            | tffUpdateCustom | tffSelectOnly | tffCustom);
}

QString TVelorFieldDefs::GetHiddenFields() const
{
    return GetFieldsByFlags(tffHidden);
}

void TVelorFieldDefs::PopulateFieldDefs(const TVelorFieldDefs &velorFieldDefs,
                                        FieldDefs &fieldDefs, bool mapMemoToClob)
{
    for (const auto &def : velorFieldDefs.m_defs) {
        if (def->m_dataType == ftDataSet) {
            FieldDef &nested = fieldDefs.add(def->m_name, ftDataSet);
            if (def->m_childDefs)
                PopulateFieldDefs(*def->m_childDefs, *nested.childDefs, false);
            continue;
        }
        FieldType type = def->m_dataType;
        if (mapMemoToClob && (type == ftMemo || type == ftWideMemo))
            type = ftOraClob;
        fieldDefs.add(def->m_name, type, def->m_size, false).moneyUnit = def->m_moneyUnit;
    }
}

QString TVelorFieldDefs::GenerateFieldList(const TVelorFieldDefs &velorFieldDefs,
                                           const QString &childDatasetName,
                                           bool includeTableAlias, const QString &prefix,
                                           const QString &includeFieldNames,
                                           const QString &excludeFieldNames,
                                           const QList<FieldType> &excludeFieldTypes,
                                           bool useDistinctSQL)
{
    const TVelorFieldDefs *list = &velorFieldDefs;
    // The prefix of nested output names is taken from the definition, so
    // that only declared names reach the SQL text.
    QString nestedName;
    if (!childDatasetName.isEmpty()) {
        const TVelorFieldDef *nested = velorFieldDefs.FindField(childDatasetName);
        if (!nested || nested->m_dataType != ftDataSet || !nested->m_childDefs)
            throw Exception(QStringLiteral("Nested Field Def Not Found: ") + childDatasetName);
        list = nested->m_childDefs;
        nestedName = nested->m_name;
    }
    const bool uniqueNames = !nestedName.isEmpty() && list->m_useUniqueNames;
    // Names are plain identifiers: compared ignoring case, without an upper-case copy of each.
    const QStringList included = SplitNameList(includeFieldNames);
    const QStringList excluded = SplitNameList(excludeFieldNames);

    QStringList items;
    for (const auto &def : list->m_defs) {
        if (def->m_dataType == ftDataSet || excludeFieldTypes.contains(def->m_dataType))
            continue;
        if (!included.isEmpty() && !included.contains(def->m_name, Qt::CaseInsensitive))
            continue;
        if (excluded.contains(def->m_name, Qt::CaseInsensitive))
            continue;
        if (def->m_flags & (tffCalculated | tffNoSelect))
            continue;

        const QString outputName =
            uniqueNames ? nestedOutputName(def->m_name, nestedName) : def->m_name;
        const QString &expression = useDistinctSQL && !def->m_distinctSql.isEmpty()
                                        ? def->m_distinctSql
                                        : def->m_sql;
        if (!expression.isEmpty() && prefix.isEmpty()) {
            items.append(expression + u' ' + outputName);
            continue;
        }

        const QString column = def->m_dbFieldName.isEmpty() ? def->m_name : def->m_dbFieldName;
        QString item = column;
        if (includeTableAlias) {
            const QString &alias = def->m_tableAlias.isEmpty() ? list->m_tableAlias
                                                               : def->m_tableAlias;
            // Without any alias the column stays bare: ".NAME" is no SQL.
            if (!alias.isEmpty())
                item = alias + u'.' + column;
        }
        if (outputName.compare(column, Qt::CaseInsensitive) != 0)
            item += u' ' + outputName;
        else
            item.prepend(prefix);
        items.append(item);
    }
    return items.join(u',');
}
