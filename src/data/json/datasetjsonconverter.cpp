/*
 * Turns an open dataset, with its nested datasets, into the "dataset" JSON document, or adds its
 * rows to an existing one. A DocumentWriter first prepares a tree of Levels, settling once which
 * fields are listed, their member names and the cursors for nested rows. writeRows then walks each
 * cursor and calls rowObject, which calls writeRows again for nested datasets, while fieldEntries
 * describes the same tree as metadata. Preparation must come first, since the other two steps read
 * only what it stored. The remaining functions map type names, check the kind of a JSON value,
 * count rows and load a document from text.
 */
#include "data/json/datasetjsonconverter.h"

#include "platform/exception.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/debuglog.h"
#include "data/json/datasetjsonreading.h"
#include "data/json/jsonutils.h"
#include "data/json/jsonvalueforms.h"
#include "data/velorfielddefs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>

namespace {

// The limit is compared with a strict "greater than" and only decides whether a line is logged; a
// slow conversion still completes.
constexpr qint64 SlowMilliseconds = 5000;

// Dividing by 1000.0 keeps the fraction: 5234 ms gives "5.23".
QString seconds(const QElapsedTimer &timer)
{
    return QString::number(double(timer.elapsed()) / 1000.0, 'f', 2);
}

// Upper-cased names of a list separated by commas or blanks.
QSet<QString> nameSet(const QString &list)
{
    QSet<QString> names;
    // A run of commas and blanks counts as one separator, so "id, name" yields ID and NAME. The
    // pattern is static so that it is built once, not on each call.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString &name : list.split(separators, Qt::SkipEmptyParts))
        names.insert(name.toUpper());
    return names;
}

// The definition of a field within one level's definitions (its own list first).
const TVelorFieldDef *definitionOf(const TVelorFieldDefs *defs, const QString &name)
{
    // Null definitions give the same answer as an undefined field, so callers need one null check
    // for both cases.
    return defs ? defs->FindField(name) : nullptr;
}

// Declared ahead because the two structs refer to each other: a ListedField owns a Level, and a
// Level holds ListedFields.
struct Level;

// One listed field of a level and how it is written.
struct ListedField
{
    // Borrowed from the level's cursor, which must stay alive and keep its fields for as long as
    // the rows are written.
    Field *field = nullptr;
    const TVelorFieldDef *def = nullptr;
    QString name;        // member name: the definition's or the field's, a nested one without suffix
    QString compactName; // "0", "1", … for row members in compact mode
    std::unique_ptr<Level> nested;
};

// One dataset level: the cursor walked and its listed fields.
struct Level
{
    // The caller's dataset at the top level, the level's own ownCursor below it; this pointer owns
    // nothing.
    DataSet *cursor = nullptr;
    std::unique_ptr<DataSet> ownCursor; // nested levels walk a cursor bound to the parent's field
    const TVelorFieldDefs *defs = nullptr;
    // Declared after ownCursor so that it is destroyed before it: the nested cursors are bound to
    // this cursor's fields and have to go first.
    std::vector<ListedField> fields;
};

// Writes one dataset (and its nested ones) as rows and field entries.
class DocumentWriter
{
public:
    // The cancel callback is kept by reference, so the callable passed in must outlive the writer.
    DocumentWriter(bool fullFieldNames, bool includeNull, const QString &includeCols,
                   const QString &excludeCols, const TCheckCancelMethod &checkCancel)
        : m_fullFieldNames(fullFieldNames)
        , m_includeNull(includeNull)
        , m_checkCancel(checkCancel)
    {
        // An include list wins over an exclude list.
        if (!includeCols.trimmed().isEmpty())
            m_include = nameSet(includeCols);
        else
            m_exclude = nameSet(excludeCols);
        // Tested on the parsed set, not the text: a list of nothing but separators, such as ",",
        // gives an empty set and filters no field, and excludeCols is not consulted then either.
        m_filterByInclude = !m_include.isEmpty();
    }

    // Fills a Level for one cursor and, by recursion, for its nested datasets. Call it once per
    // Level, because it appends to the field list; a second call would list the fields twice.
    void prepare(Level &level, DataSet &cursor, const TVelorFieldDefs *defs);
    // Appends to `rows` and keeps what is already there. `topRows` counts the rows this call
    // writes, not the array's length; 0 means no limit.
    void writeRows(Level &level, JsonArray &rows, int topRows);
    JsonObject fieldEntries(const Level &level) const;

    const QString &suffix() const { return m_suffix; }

private:
    bool listed(const Field &field, const TVelorFieldDef *def) const;
    QString withoutSuffix(const QString &name) const;
    JsonObject rowObject(const Level &level);

    bool m_fullFieldNames;
    bool m_includeNull;
    const TCheckCancelMethod &m_checkCancel;
    QSet<QString> m_include;
    QSet<QString> m_exclude;
    bool m_filterByInclude = false;
    // Kept apart from m_suffix because "no suffix" is a decision too, and an empty string could
    // not tell it from "not decided yet".
    bool m_suffixDecided = false;
    QString m_suffix;
};

bool DocumentWriter::listed(const Field &field, const TVelorFieldDef *def) const
{
    // Comes before the name lists, so an include list cannot bring back a hidden field.
    if (def && def->Flags().testFlag(tffHidden))
        return false;
    // The field's full name is compared, with any nested suffix: excluding ITEMS does not leave
    // out ITEMSQUERY. With an include list, a nested dataset needs its own name in the list as
    // well as the names of its fields.
    const QString upper = field.fieldName().toUpper();
    if (m_filterByInclude)
        return m_include.contains(upper);
    return !m_exclude.contains(upper);
}

QString DocumentWriter::withoutSuffix(const QString &name) const
{
    // The size test keeps a field named just "query" from ending up with an empty member name.
    // With the suffix "query", "ItemsQuery" becomes "Items".
    if (!m_suffix.isEmpty() && name.size() > m_suffix.size()
        && name.endsWith(m_suffix, Qt::CaseInsensitive)) {
        return name.chopped(m_suffix.size());
    }
    return name;
}

void DocumentWriter::prepare(Level &level, DataSet &cursor, const TVelorFieldDefs *defs)
{
    level.cursor = &cursor;
    level.defs = defs;
    for (int i = 0; i < cursor.fieldCount(); ++i) {
        // Held by reference because its address is stored in the entry below and used again for
        // each row.
        Field &field = cursor.field(i);
        const TVelorFieldDef *def = definitionOf(defs, field.fieldName());
        if (!listed(field, def))
            continue;
        ListedField entry;
        entry.field = &field;
        entry.def = def;
        if (field.dataType() == ftDataSet) {
            // The suffix is decided by the first nested dataset met, once per conversion.
            if (!m_suffixDecided) {
                // Set before the endings are tested, so a first nested dataset with neither ending
                // settles on no suffix, and a later LINESCDS then keeps its full name. Nested
                // levels use the same writer and so share the decision.
                m_suffixDecided = true;
                if (field.fieldName().endsWith(QLatin1String("query"), Qt::CaseInsensitive))
                    m_suffix = QStringLiteral("query");
                else if (field.fieldName().endsWith(QLatin1String("CDS"), Qt::CaseInsensitive))
                    m_suffix = QStringLiteral("CDS");
            }
            entry.name = withoutSuffix(field.fieldName());
            const TVelorFieldDefs *childDefs = def ? def->ChildDefs() : nullptr;
            // Definitions may know the nested dataset by its shortened name. When the full name
            // leads to no child definitions, ITEMSQUERY is looked up again as ITEMS; without a
            // suffix both names are equal and the second lookup is skipped.
            if (!childDefs && defs && entry.name != field.fieldName()) {
                if (const TVelorFieldDef *byName = defs->FindField(entry.name))
                    childDefs = byName->ChildDefs();
            }
            // Allocated on the heap so that the Level keeps its address when the entry is moved
            // into the vector and when the vector grows.
            entry.nested = std::make_unique<Level>();
            entry.nested->ownCursor = std::make_unique<DataSet>();
            // The cursor has to be bound to the parent's field before the recursive call, which
            // reads the fields of the nested dataset from it.
            entry.nested->ownCursor->setDataSetField(&field);
            prepare(*entry.nested, *entry.nested->ownCursor, childDefs);
        } else {
            // The definition's spelling wins over the dataset's, so the letter case of member
            // names follows the definitions where there are any.
            entry.name = def ? def->Name() : field.fieldName();
        }
        // Numbers count listed fields only, so a skipped field leaves no gap: with A, hidden B and
        // C, the members are "0" and "1". A nested dataset takes a number as well, which keeps
        // these equal to the positions in fieldEntries.
        entry.compactName = QString::number(qsizetype(level.fields.size()));
        level.fields.push_back(std::move(entry));
    }
}

// Builds the object for the row the level's cursor stands on; the stored Field pointers read that
// row, so writeRows must have positioned the cursor first.
JsonObject DocumentWriter::rowObject(const Level &level)
{
    JsonObject row;
    row.reserve(int(level.fields.size()));
    for (const ListedField &entry : level.fields) {
        if (entry.nested) {
            JsonArray nestedRows;
            // The nested cursor is walked from its first row again for each parent row. The 0
            // lifts the row limit, which holds for the top level only.
            writeRows(*entry.nested, nestedRows, 0);
            // A nested dataset without rows is left out even when nulls are included, and one with
            // rows goes under its name in compact mode too.
            if (!nestedRows.empty())
                row.append(entry.name, JsonValue(std::move(nestedRows)));
            continue;
        }
        const QVariant value = entry.field->value();
        // An invalid QVariant stands for NULL. Leaving it out does not shift other members in
        // compact mode, since their numbers were fixed in prepare.
        if (!value.isValid() && !m_includeNull)
            continue;
        // The value is converted by the dataset field's own type, while the metadata names the
        // definition's type when there is one.
        row.append(m_fullFieldNames ? entry.name : entry.compactName,
                   JsonValueForms::fieldToJson(entry.field->dataType(), value, entry.def,
                                               entry.field->fieldName()));
    }
    return row;
}

void DocumentWriter::writeRows(Level &level, JsonArray &rows, int topRows)
{
    DataSet &cursor = *level.cursor;
    // The size estimate is kept as a running sum: rows already counted are not walked again.
    size_t counted = 0;
    // Each call keeps its own sum, so a nested array is checked against the limit separately from
    // the array that holds its parent.
    qint64 estimate = 0;
    int written = 0;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        // Called before each row at every level. A callback that raises ends the whole walk, since
        // nothing here catches it.
        if (m_checkCancel)
            m_checkCancel(0, false, QString());
        // Includes rows that were in the array before this call, so when appending to a document
        // the first check sums those too and the limit covers the whole array.
        const size_t count = rows.size();
        // The check runs before the next row is added: 10000 rows in all finish without one, and
        // the 10001st triggers the first. Estimating only at these steps keeps the cost per row
        // low.
        if (count > 0 && count % TDatasetJSONConverter::SizeCheckRows == 0) {
            for (; counted < count; ++counted)
                estimate += rows[counted].estimatedByteSize() + 1;
            // One is added per row and one for the array: 10000 rows estimated at 120 each give 1
            // + 10000 * 121 = 1210001, far below the limit.
            const qint64 size = 1 + estimate;
            const QString progress = QStringLiteral("Rows so far=%1, size so far=%2")
                                         .arg(qint64(count))
                                         .arg(size);
            DebugLog().AddPriority(QStringLiteral("ChildDatasetToJSONData: ") + progress, 0);
            if (size > TDatasetJSONConverter::MaxEstimatedSize) {
                throw Exception(QStringLiteral("ChildDatasetToJSONData Error: Result too large. ")
                                + progress);
            }
        }
        rows.emplace_back(rowObject(level));
        ++written;
        // Leaving here skips cursor.next(), so the cursor stays on the last row written rather
        // than moving past it.
        if (topRows > 0 && written >= topRows)
            break;
    }
}

// Describes the prepared fields without touching rows or cursors, so it gives the same result for
// an empty dataset.
JsonObject DocumentWriter::fieldEntries(const Level &level) const
{
    JsonObject entries;
    for (size_t position = 0; position < level.fields.size(); ++position) {
        const ListedField &entry = level.fields[position];
        if (entry.nested) {
            // A nested dataset becomes an object of its own field entries, with no "type" member
            // and no position in its name. It must be handled first, because FieldTypeToString
            // raises for ftDataSet.
            entries.append(entry.name, JsonValue(fieldEntries(*entry.nested)));
            continue;
        }
        const TVelorFieldDef *def = entry.def;
        const FieldType type = def ? def->DataType() : entry.field->dataType();
        JsonObject info;
        // Raises for a type without a name, which fails the whole conversion even though the rows
        // were written before.
        info.append(QStringLiteral("type"), TDatasetJSONConverter::FieldTypeToString(type));
        if (def) {
            // A defined text field writes its size even when it is 0; without a definition only a
            // positive size is written. The difference matters on reading, as StringToFieldType
            // turns "string" with size 0 into ftMemo.
            if (type == ftString || type == ftWideString)
                info.append(QStringLiteral("size"), JsonValue(qint64(def->Size())));
        } else if ((type == ftString || type == ftWideString) && entry.field->size() > 0) {
            info.append(QStringLiteral("size"), JsonValue(qint64(entry.field->size())));
        }
        if (def) {
            if (!def->DisplayName().isEmpty())
                info.append(QStringLiteral("displayName"), def->DisplayName());
            if (!def->Description().isEmpty())
                info.append(QStringLiteral("description"), def->Description());
            // The order of this table is the order of the names in "flags". Hidden has no entry
            // because such fields are dropped in prepare.
            static const std::pair<TVelorFieldFlags, const char *> flagNames[] = {
                {tffRequired, "required"},   {tffReadOnly, "readOnly"},
                {tffInsertOnly, "insertOnly"}, {tffPKField, "PKField"},
                {tffFKField, "FKField"},     {tffCalculated, "calculated"},
                {tffAutoAssign, "autoAssign"}, {tffDeprecated, "deprecated"},
                {tffNested, "nested"},
            };
            JsonArray flags;
            for (const auto &[flag, name] : flagNames) {
                if (def->Flags().testFlag(flag))
                    flags.emplace_back(QString::fromLatin1(name));
            }
            if (!flags.empty())
                info.append(QStringLiteral("flags"), JsonValue(std::move(flags)));
            // For an ftInteger field the list "1, 2,X" gives 1, 2 and "X". Blanks are trimmed only
            // for the number test, so a value kept as text keeps its blanks, and fields of other
            // types keep text throughout.
            if (!def->CheckValueList().isEmpty()) {
                JsonArray values;
                for (const QString &value : def->CheckValueList().split(u',')) {
                    bool whole = false;
                    const qint64 number = value.trimmed().toLongLong(&whole);
                    // An allowed value that is not a number stays text.
                    if (entry.field->dataType() == ftInteger && whole)
                        values.emplace_back(number);
                    else
                        values.emplace_back(value);
                }
                info.append(QStringLiteral("checkValues"), JsonValue(std::move(values)));
            }
            // A resolved parent field takes precedence over the parent names given as text, so an
            // entry has at most one of the two link members. A parent field without a table gives
            // a link that starts with the dot, such as ".ID".
            if (const TVelorFieldDef *parent = def->ParentField()) {
                const QString table = parent->ParentTable() ? parent->ParentTable()->Name() : QString();
                info.append(QStringLiteral("linkField"), table + u'.' + parent->Name());
            } else if (!def->ParentTableName().isEmpty() || !def->ParentFieldName().isEmpty()) {
                info.append(QStringLiteral("externalLinkField"),
                            def->ParentTableName() + u'.' + def->ParentFieldName());
            }
        }
        // In compact mode the position is added to the name: the entry "NAME[3]" tells a reader
        // that member "3" of a row is NAME.
        QString name = entry.name;
        if (!m_fullFieldNames)
            name += u'[' + QString::number(qsizetype(position)) + u']';
        entries.append(name, JsonValue(std::move(info)));
    }
    return entries;
}

} // namespace

TJSONObjectToDatasetExceptionNoDatasetOjbect::TJSONObjectToDatasetExceptionNoDatasetOjbect()
    : TJSONObjectToDatasetException(QStringLiteral("Dataset Object Not Found"))
{
}

TJSONObjectToDatasetExceptionNoMetadata::TJSONObjectToDatasetExceptionNoMetadata()
    : TJSONObjectToDatasetException(QStringLiteral("Metadata section not found"))
{
}

TJSONObjectToDatasetExceptionNoData::TJSONObjectToDatasetExceptionNoData()
    : TJSONObjectToDatasetException(QStringLiteral("Data section not found"))
{
}

JsonObject TDatasetJSONConverter::DatasetToJSON(DataSet &dataset,
                                                const QString &overrideDatasetName,
                                                bool fullFieldNames, bool includeNull,
                                                const QString &includeCols,
                                                const QString &excludeCols,
                                                const TVelorFieldDefs *velorFieldDefs, int topRows,
                                                const TCheckCancelMethod &checkCancel,
                                                bool noMetaData)
{
    QElapsedTimer timer;
    timer.start();
    try {
        DocumentWriter writer(fullFieldNames, includeNull, includeCols, excludeCols, checkCancel);
        Level top;
        writer.prepare(top, dataset, velorFieldDefs);
        // Rows are built before the metadata but placed after it in the document, where "data"
        // follows "metaData".
        JsonArray rows;
        writer.writeRows(top, rows, topRows);

        // The definitions' name goes before the caller's. Both may be empty; the rows then sit
        // under an empty member name and "tableName" is left out, which still works for readers
        // that take the first member of "data", as DatasetRowCount does.
        QString tableName;
        if (velorFieldDefs)
            tableName = velorFieldDefs->Name();
        if (tableName.isEmpty())
            tableName = overrideDatasetName;

        JsonObject data;
        data.append(tableName, JsonValue(std::move(rows)));

        JsonObject body;
        if (!overrideDatasetName.isEmpty())
            body.append(QStringLiteral("name"), overrideDatasetName);
        if (!tableName.isEmpty())
            body.append(QStringLiteral("tableName"), tableName);
        if (velorFieldDefs && !velorFieldDefs->Description().isEmpty())
            body.append(QStringLiteral("description"), velorFieldDefs->Description());
        if (!noMetaData && velorFieldDefs && velorFieldDefs->Flags() != TVelorDatasetFlagsSet()) {
            JsonArray flags;
            const TVelorDatasetFlagsSet set = velorFieldDefs->Flags();
            if (set.testFlag(tdfInsert))
                flags.emplace_back("insert");
            if (set.testFlag(tdfUpdate))
                flags.emplace_back("update");
            if (set.testFlag(tdfDelete))
                flags.emplace_back("delete");
            if (set.testFlag(tdfReadOnly))
                flags.emplace_back("readOnly");
            body.append(QStringLiteral("flags"), JsonValue(std::move(flags)));
        }
        if (!noMetaData) {
            JsonObject metaData;
            // Uses the same member name as "data", so structure and rows can be matched by table.
            metaData.append(tableName, JsonValue(writer.fieldEntries(top)));
            body.append(QStringLiteral("metaData"), JsonValue(std::move(metaData)));
        }
        body.append(QStringLiteral("data"), JsonValue(std::move(data)));
        // Nested names were shortened in rows and metadata alike; this records what was cut. It is
        // the fixed spelling "query" or "CDS", whatever letter case the fields used.
        if (!noMetaData && !writer.suffix().isEmpty())
            body.append(QStringLiteral("childDatasetNameAppend"), writer.suffix());

        JsonObject document;
        document.append(QStringLiteral("dataset"), JsonValue(std::move(body)));
        if (timer.elapsed() > SlowMilliseconds) {
            DebugLog().AddPriority(
                QStringLiteral("TDatasetJSONConverter.DatasetToJSON [Slow]: ") + seconds(timer), 1);
        }
        return document;
    } catch (const std::exception &error) {
        DebugLog().AddPriority(
            QStringLiteral("TDatasetJSONConverter.DatasetToJSON Error: ") + messageOf(error), 2);
        // Rethrows the same exception object, so callers can still catch it by its own type after
        // it has been logged.
        throw;
    }
}

// Adds rows only and writes no metadata, so the caller has to pass the same name form and field
// filters as the document was made with. In compact mode a different filter would number the
// fields differently from the existing rows.
JsonObject &TDatasetJSONConverter::DatasetToJSON(DataSet &dataset, JsonObject &jsonDataset,
                                                 bool fullFieldNames, bool includeNull,
                                                 const QString &includeCols,
                                                 const QString &excludeCols,
                                                 const TVelorFieldDefs *velorFieldDefs,
                                                 int topRows,
                                                 const TCheckCancelMethod &checkCancel)
{
    QElapsedTimer timer;
    timer.start();
    JsonMember *datasetMember = FindJSONPair(jsonDataset, QStringLiteral("dataset"));
    if (!datasetMember || !datasetMember->value.isObject())
        throw TJSONObjectToDatasetExceptionNoDatasetOjbect();
    JsonMember *dataMember = FindJSONPair(datasetMember->value.object(), QStringLiteral("data"));
    if (!dataMember || !dataMember->value.isObject() || dataMember->value.object().isEmpty())
        throw TJSONObjectToDatasetExceptionNoData();
    // The first member of "data" is taken whatever its name, so the table name in the document
    // need not match this dataset.
    JsonValue &rowsValue = dataMember->value.object().at(0).value;
    CheckIsJsonArray(&rowsValue, QStringLiteral("DatasetToJSON"));

    DocumentWriter writer(fullFieldNames, includeNull, includeCols, excludeCols, checkCancel);
    Level top;
    writer.prepare(top, dataset, velorFieldDefs);
    // Writes straight into the document's own array, which is why rows added before a failure
    // remain there.
    writer.writeRows(top, rowsValue.array(), topRows);
    if (timer.elapsed() > SlowMilliseconds) {
        DebugLog().AddPriority(
            QStringLiteral("TDatasetJSONConverter.DatasetToJSON [Slow]: ") + seconds(timer), 1);
    }
    return jsonDataset;
}

// Several types share a name, so the way back is not exact: ftSmallint returns as ftInteger and
// ftWideString as ftString. A new field type needs a case here before datasets with metadata can
// carry it.
QString TDatasetJSONConverter::FieldTypeToString(FieldType type)
{
    switch (type) {
    case ftString:
    case ftWideString:
        return QStringLiteral("string");
    case ftSmallint:
    case ftInteger:
        return QStringLiteral("integer");
    case ftLargeint:
        return QStringLiteral("largeInt");
    case ftBoolean:
        return QStringLiteral("boolean");
    case ftFloat:
        return QStringLiteral("double");
    case ftCurrency:
        return QStringLiteral("currency");
    case ftDate:
        return QStringLiteral("date");
    case ftDateTime:
        return QStringLiteral("dateTime");
    case ftTimeStamp:
        return QStringLiteral("timeStamp");
    case ftBlob:
        return QStringLiteral("BLOB");
    case ftMemo:
    case ftOraClob:
    case ftWideMemo:
        return QStringLiteral("memo");
    default:
        throw Exception(QStringLiteral("Field Type Not Supported"));
    }
}

FieldType TDatasetJSONConverter::StringToFieldType(const QString &typeName, int size)
{
    if (typeName.isEmpty())
        return ftUnknown;
    // Names are compared ignoring case, so "largeint" here matches the "largeInt" that
    // FieldTypeToString writes.
    static const std::pair<const char *, FieldType> names[] = {
        {"integer", ftInteger},   {"largeint", ftLargeint}, {"boolean", ftBoolean},
        {"double", ftFloat},      {"currency", ftCurrency}, {"date", ftDate},
        {"datetime", ftDateTime}, {"timestamp", ftTimeStamp}, {"blob", ftBlob},
        {"memo", ftMemo},         {"dataset", ftDataSet},
    };
    // Kept out of the table because the result depends on the size: "string" with 40 is ftString,
    // with 0 it is ftMemo.
    if (typeName.compare(QLatin1String("string"), Qt::CaseInsensitive) == 0)
        return size != 0 ? ftString : ftMemo;
    for (const auto &[name, type] : names) {
        if (typeName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return type;
    }
    throw Exception(QStringLiteral("TDatasetJSONConverter.StringToFieldType: Field Type %1 not supported")
                        .arg(typeName));
}

// The result points into `json`, so it is usable only while that value lives and is not replaced.
// An undefined value counts as missing and gives nullptr, which callers must test for.
const JsonObject *TDatasetJSONConverter::CheckIsJsonObject(const JsonValue *json,
                                                           const QString &callingMethod,
                                                           const QString &errMsg)
{
    if (!json || json->isUndefined())
        return nullptr;
    if (json->isObject())
        return &json->object();
    // For the number 42 from DatasetRowCount the text is "DatasetRowCount Error: Json Object
    // expected, 42". The cut to 15 characters keeps large documents out of messages and logs.
    throw Exception(callingMethod + QStringLiteral(" Error: Json Object expected, ")
                    + (errMsg.isEmpty() ? json->toJson().left(15) : errMsg));
}

// The same contract as CheckIsJsonObject: the pointer borrows from `json`, and nullptr means
// missing rather than wrong.
const JsonArray *TDatasetJSONConverter::CheckIsJsonArray(const JsonValue *json,
                                                         const QString &callingMethod,
                                                         const QString &errMsg)
{
    if (!json || json->isUndefined())
        return nullptr;
    if (json->isArray())
        return &json->array();
    throw Exception(callingMethod + QStringLiteral(" Error: Json Array expected, ")
                    + (errMsg.isEmpty() ? json->toJson().left(15) : errMsg));
}

// Tells a missing section from a wrong one: the first counts as no rows, while a section of
// another kind is logged and raises. Nested rows are not counted.
qint64 TDatasetJSONConverter::DatasetRowCount(const JsonObject *jsonObject)
{
    if (!jsonObject)
        return 0;
    try {
        // Names are matched exactly here.
        const JsonObject *body = CheckIsJsonObject(jsonObject->value(u"dataset"),
                                                   QStringLiteral("DatasetRowCount"));
        if (!body)
            return 0;
        const JsonObject *data = CheckIsJsonObject(body->value(u"data"),
                                                   QStringLiteral("DatasetRowCount"));
        if (!data || data->isEmpty())
            return 0;
        // Looks at the first member of "data" whatever its name, as the appending DatasetToJSON
        // does.
        const JsonArray *rows = CheckIsJsonArray(&data->at(0).value,
                                                 QStringLiteral("DatasetRowCount"));
        return rows ? qint64(rows->size()) : 0;
    } catch (const Exception &error) {
        DebugLog().AddPriority(
            QStringLiteral("TDatasetJSONConverter.DatasetRowCount Error: ") + error.message(), 2);
        throw;
    }
}

DataSet &TDatasetJSONConverter::JSONToDataset(const QString &jsonString, DataSet &dataset)
{
    // Lets a bare member such as "dataset":{...} be passed without outer braces. Only the very
    // first character is tested, so a complete document has to start with its brace, without
    // leading blanks.
    const QString text = jsonString.startsWith(u'{') ? jsonString : u'{' + jsonString + u'}';
    const JsonObject document = ParseJSONObject(text);
    // The false asks for the rows as well as the structure.
    return JSONObjectToDataset(document, dataset, false);
}
