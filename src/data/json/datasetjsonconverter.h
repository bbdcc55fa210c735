#pragma once

#include "data/dataset/fieldtype.h"
#include "data/json/jsonvalue.h"
#include "platform/exception.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DataSet;
class Params;
class TVelorFieldDefs;
class TVelorParamDefs;

/// Base of the failures to find a section of a dataset document.
class TJSONObjectToDatasetException : public Exception
{
public:
    using Exception::Exception;
};

/// The document has no "dataset" member: "Dataset Object Not Found".
class TJSONObjectToDatasetExceptionNoDatasetOjbect : public TJSONObjectToDatasetException
{
public:
    TJSONObjectToDatasetExceptionNoDatasetOjbect();
};

/// Rows without metadata for a closed dataset: "Metadata section not found".
class TJSONObjectToDatasetExceptionNoMetadata : public TJSONObjectToDatasetException
{
public:
    TJSONObjectToDatasetExceptionNoMetadata();
};

/// The document has no "data" section: "Data section not found".
class TJSONObjectToDatasetExceptionNoData : public TJSONObjectToDatasetException
{
public:
    TJSONObjectToDatasetExceptionNoData();
};

/// Lets a long conversion report progress and abort it by raising.
using TCheckCancelMethod = std::function<void(int progress, bool forceNotify, const QString &msg)>;

/**
 * The JSON forms in which datasets, request parameters, parameter
 * definitions and update deltas travel between client and server modules.
 * Class operations only; no state.
 *
 * Dataset document: {"dataset":{"name":…,"tableName":…,"description":…,
 * "flags":[…],"metaData":{T:{fields}},"data":{T:[rows]},
 * "childDatasetNameAppend":…}}, members in that order, optional ones left
 * out. Rows name their members by field (full names) or by position "0",
 * "1", … (compact), and nested datasets are arrays of nested rows.
 *
 * Numbers are written exactly: whole numbers as integers (64-bit keys keep
 * every digit), money and FMTBcd values as their exact decimal text, floats in
 * general format with 15 significant digits. Date-times are written from
 * their stored fields with a "Z" whatever zone the column means, because
 * stored documents rely on that form.
 *
 * Reading a document into a dataset is all or nothing: the whole document is
 * read and converted first, so malformed or mistyped input raises and leaves
 * the target dataset as it was. Loaded rows are the dataset's unchanged data
 * (no pending inserts).
 */
class TDatasetJSONConverter
{
public:
    TDatasetJSONConverter() = delete;

    /// Rows are counted toward the size guard in steps of this many.
    static constexpr int SizeCheckRows = 10000;
    /// A result whose estimated size passes this at a check fails (256 MiB).
    static constexpr qint64 MaxEstimatedSize = 268435456;

    // ---- Dataset document --------------------------------------------------

    /**
     * Writes the rows of `dataset` from its first row (the cursor ends where
     * the walk stopped) into a new document. `includeCols` (when not empty,
     * `excludeCols` is then ignored) and `excludeCols` are lists separated by
     * commas or blanks, compared ignoring case, applied at every level;
     * fields hidden by their definition are left out too. `topRows` above 0
     * limits the top-level rows. Raises "Field Type Not Supported" for a type
     * without a type name, and "ChildDatasetToJSONData Error: Result too
     * large. …" when the estimate passes MaxEstimatedSize at a check.
     */
    static JsonObject DatasetToJSON(DataSet &dataset, const QString &overrideDatasetName = {},
                                    bool fullFieldNames = true, bool includeNull = false,
                                    const QString &includeCols = {}, const QString &excludeCols = {},
                                    const TVelorFieldDefs *velorFieldDefs = nullptr,
                                    int topRows = 0, const TCheckCancelMethod &checkCancel = {},
                                    bool noMetaData = false);
    /**
     * Appends the rows of `dataset` to the row array of the existing document
     * `jsonDataset` (metadata untouched) and returns it. On failure the
     * document stays valid and keeps the rows appended before the failure.
     */
    static JsonObject &DatasetToJSON(DataSet &dataset, JsonObject &jsonDataset,
                                     bool fullFieldNames = true, bool includeNull = false,
                                     const QString &includeCols = {},
                                     const QString &excludeCols = {},
                                     const TVelorFieldDefs *velorFieldDefs = nullptr,
                                     int topRows = 0, const TCheckCancelMethod &checkCancel = {});

    /**
     * Loads a dataset document into `dataset`. With metadata the dataset is
     * rebuilt with the document's structure (its index name cleared); without
     * it the dataset must be open and keeps its structure. Rows replace the
     * old ones as unchanged data (cursors bound to `dataset` close, as on any
     * reload), and the cursor ends on the first row. `metaDataOnly` builds the
     * structure and loads no rows.
     */
    static DataSet &JSONObjectToDataset(const JsonObject &jsonObject, DataSet &dataset,
                                        bool metaDataOnly = false);
    /// Parses `jsonString` (wrapped in braces when it does not begin with "{")
    /// and loads it with JSONObjectToDataset.
    static DataSet &JSONToDataset(const QString &jsonString, DataSet &dataset);
    /// The number of top-level rows of a document; 0 for none or missing sections.
    static qint64 DatasetRowCount(const JsonObject *jsonObject);

    /// The value as an object; nullptr stays nullptr; any other kind raises
    /// "<callingMethod> Error: Json Object expected, " + errMsg (or the value's
    /// first 15 characters of JSON text when errMsg is empty).
    static const JsonObject *CheckIsJsonObject(const JsonValue *json, const QString &callingMethod,
                                               const QString &errMsg = {});
    /// As CheckIsJsonObject, for arrays ("Json Array expected, ").
    static const JsonArray *CheckIsJsonArray(const JsonValue *json, const QString &callingMethod,
                                             const QString &errMsg = {});

    /// The type name written for a field type; "Field Type Not Supported" for others.
    static QString FieldTypeToString(FieldType type);
    /**
     * The field type of a type name, ignoring case: "string" is ftString
     * when `size` is not 0, else ftMemo; "dataset" is ftDataSet; empty text is
     * ftUnknown. Anything else raises "TDatasetJSONConverter.StringToFieldType:
     * Field Type <name> not supported".
     */
    static FieldType StringToFieldType(const QString &typeName, int size = 0);

    // ---- Parameters and parameter definitions -----------------------------

    /**
     * The parameters as an object: one member per parameter (without
     * definitions) or per visible definition, nested groups as nested
     * objects. `omitType` writes bare values; otherwise each member is an
     * object with "type" (and, from definitions, "description", "flags",
     * "checkValues", "minValue", "maxValue") and "value". Nothing (nullopt)
     * when `omitNullValues` is set and every parameter counts as null.
     */
    static std::optional<JsonObject> ParamsToJSON(const Params &params, bool omitNullValues,
                                                  bool omitType, bool omitValues,
                                                  const TVelorParamDefs *paramDefs = nullptr);
    /// Sets `params` from a parameter object, creating missing parameters; returns `params`.
    static Params &JSONObjectToParams(const JsonObject &jsonObject, Params &params,
                                      const TVelorParamDefs *paramDefs = nullptr);
    /// As above into a new collection owned by the caller.
    static std::unique_ptr<Params> JSONObjectToParams(const JsonObject &jsonObject,
                                                      const TVelorParamDefs *paramDefs = nullptr);
    /// Nothing (nullptr) for empty text; else parses (wrapped in braces when
    /// it does not begin with "{") and fills `params`, returning it.
    static Params *JSONToParams(const QString &jsonString, Params &params,
                                const TVelorParamDefs *paramDefs = nullptr);
    static std::unique_ptr<Params> JSONToParams(const QString &jsonString,
                                                const TVelorParamDefs *paramDefs = nullptr);
    /// Clears the definitions' values and sets those the object names; unknown names are ignored.
    static TVelorParamDefs &JSONObjectToParamDefs(const JsonObject &jsonObject,
                                                  TVelorParamDefs &paramDefs);
    static TVelorParamDefs &JSONToParamDefs(const QString &jsonString, TVelorParamDefs &paramDefs);

    // ---- Update deltas -----------------------------------------------------

    /**
     * The member "deltaDataset" holding {datasetName:[entries]}: one
     * "insert", "update" (oldValue/newValue per field), "delete" or "none"
     * entry per changed row, nested changes inside their parent's entry.
     * Nothing when the dataset has no pending changes.
     */
    static std::optional<JsonMember> DeltaDatasetToJSON(DataSet &dataset,
                                                        const QString &datasetName = {});
    /**
     * Rebuilds a delta (the value of "deltaDataset") in `dataset`, which holds
     * the table's structure: the rows as they were become its unchanged data
     * and the entries are replayed, so its pending changes are the delta.
     * Refusals by the table flags of `velorFieldDefs`: an insert is logged and
     * passed over, an update or delete raises. With definitions, an update
     * must carry the old value of every column it can be matched on. The
     * delta is rebuilt apart and `dataset` takes it over only when all of it
     * applies (cursors bound to `dataset`, clones and nested ones, close then).
     * Returns nullptr (and leaves `dataset` alone) for no object or an empty one.
     */
    static DataSet *JSONObjectToDeltaDataset(const JsonObject *jsonObject, DataSet &dataset,
                                             const TVelorFieldDefs *velorFieldDefs = nullptr);

    /**
     * What a receiver that writes whole rows asks of every update entry, at
     * every level: each column of its level but the nested datasets and
     * `setByServer` (names, any letter case), with its old value, a large
     * object with its old or its new value. A column left out would be written
     * as empty; such an entry is refused as definitions refuse one, the top
     * level named `name`, a nested one by its dataset field.
     */
    struct WholeRowUpdates
    {
        QString name;
        QStringList setByServer;
    };
    /// As above, refusing updates that leave out a column `wholeRows` asks for.
    static DataSet *JSONObjectToDeltaDataset(const JsonObject *jsonObject, DataSet &dataset,
                                             const TVelorFieldDefs *velorFieldDefs,
                                             const WholeRowUpdates &wholeRows);
    /// True when any field of the current row of a changed-rows dataset counts as changed.
    static bool DatasetFieldsModified(const DataSet &dataset);
};
