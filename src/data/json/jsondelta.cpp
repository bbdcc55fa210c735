/*
 * Writes the changes of a dataset as JSON and rebuilds them from such JSON. Each row becomes one
 * entry named insert, delete, update or none, and nested datasets repeat this form inside their
 * row. Reading goes over the entries twice: rebuildRows restores the rows from before the changes,
 * mergeChangeLog makes them the baseline, and applyEntries carries out the changes against it,
 * which fills the change log anew. LevelCursor supplies the cursors for both directions, and
 * replayDelta keeps the steps in order on a dataset of its own.
 */
#include "data/json/datasetjsonconverter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fieldvalue.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/json/datasetjsonreading.h"
#include "data/json/deltaroutines.h"
#include "data/json/jsonutils.h"
#include "data/json/jsonvalueforms.h"
#include "data/velorfielddefs.h"

namespace {

const QString ReplayMethod = QStringLiteral("JSONObjectToDeltaDataset");
// Lets a member called ITEMS find the field ITEMSquery when a delta is read.
const QString NestedSuffix = QStringLiteral("query");

// Deleted rows are part of the set, so a cursor filtered with it stops on them too; the writer
// needs that for its delete entries.
UpdateStatuses allStatuses()
{
    return UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted
           | UpdateStatus::Deleted;
}

// A cursor on one level of a dataset, with cursors on its nested fields made
// when first needed; they follow this cursor's current row.
struct LevelCursor
{
    DataSet *cursor = nullptr;
    // Null at the top level, where the caller owns the dataset. It is declared before nested and
    // so destroyed after it: deeper cursors go before the cursor whose fields they are bound to.
    std::unique_ptr<DataSet> ownCursor;
    std::vector<Field *> fields; // by column
    std::vector<std::unique_ptr<LevelCursor>> nested;

    explicit LevelCursor(DataSet &dataSet)
        : cursor(&dataSet)
        , nested(size_t(dataSet.fieldCount()))
    {
        for (int column = 0; column < dataSet.fieldCount(); ++column)
            fields.push_back(&dataSet.fieldOfColumn(column));
    }

    const FieldDefs &level() const { return cursor->fieldDefs(); }

    // The cursor is made on first use and reused for later rows. The status filter counts at that
    // first call; a later call with other statuses gets the existing cursor as it is.
    LevelCursor &child(int column, UpdateStatuses statuses = {})
    {
        std::unique_ptr<LevelCursor> &slot = nested[size_t(column)];
        if (!slot) {
            auto own = std::make_unique<DataSet>();
            own->setDataSetField(fields[size_t(column)]);
            if (statuses != UpdateStatuses())
                own->setStatusFilter(statuses);
            slot = std::make_unique<LevelCursor>(*own);
            // Moving the pointer leaves the DataSet at its address, so the cursor pointer stored
            // by the constructor stays valid.
            slot->ownCursor = std::move(own);
        }
        return *slot;
    }
};

// ---- Writing -------------------------------------------------------------

JsonValue valueOf(const Field &field, const QVariant &value)
{
    return JsonValueForms::fieldToJson(field.dataType(), value, nullptr, field.fieldName());
}

void writeEntries(LevelCursor &level, JsonArray &entries);

void appendNestedEntries(LevelCursor &level, JsonObject &row)
{
    for (size_t column = 0; column < level.fields.size(); ++column) {
        const Field *field = level.fields[column];
        if (field->dataType() != ftDataSet)
            continue;
        LevelCursor &child = level.child(int(column), allStatuses());
        // The filter shows deleted rows too, so a nested dataset whose rows were all deleted still
        // gets its entries.
        if (child.cursor->isEmpty())
            continue;
        JsonArray nestedEntries;
        writeEntries(child, nestedEntries);
        if (!nestedEntries.empty())
            row.append(field->fieldName(), JsonValue(std::move(nestedEntries)));
    }
}

// NULL fields are left out, so a missing member has to be taken as NULL. Nested fields are left to
// appendNestedEntries.
JsonObject rowValues(const LevelCursor &level)
{
    JsonObject row;
    for (int i = 0; i < level.cursor->fieldCount(); ++i) {
        const Field &field = level.cursor->field(i);
        if (field.dataType() == ftDataSet || field.isNull())
            continue;
        row.append(field.fieldName(), valueOf(field, field.value()));
    }
    return row;
}

// Writes one entry per row, in cursor order. The walk restarts with first() because a reused child
// cursor may still stand where the previous parent row left it.
void writeEntries(LevelCursor &level, JsonArray &entries)
{
    DataSet &cursor = *level.cursor;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        JsonObject entry;
        switch (cursor.updateStatus()) {
        case UpdateStatus::Inserted: {
            JsonObject row = rowValues(level);
            appendNestedEntries(level, row);
            entry.append(QStringLiteral("insert"), JsonValue(std::move(row)));
            break;
        }
        // A deleted row is written with its own plain values and without its nested rows.
        case UpdateStatus::Deleted:
            entry.append(QStringLiteral("delete"), JsonValue(rowValues(level)));
            break;
        case UpdateStatus::Modified: {
            JsonObject row;
            // Each plain field is written with its old value, NULL and unchanged ones included,
            // since reading uses these to rebuild and find the row. A field changed from 1 to 2
            // gets oldValue 1 and newValue 2; an untouched one has no newValue.
            for (int i = 0; i < cursor.fieldCount(); ++i) {
                const Field &field = cursor.field(i);
                if (field.dataType() == ftDataSet)
                    continue;
                JsonObject values;
                values.append(QStringLiteral("oldValue"), valueOf(field, field.oldValue()));
                if (field.isAssigned())
                    values.append(QStringLiteral("newValue"), valueOf(field, field.value()));
                row.append(field.fieldName(), JsonValue(std::move(values)));
            }
            appendNestedEntries(level, row);
            entry.append(QStringLiteral("update"), JsonValue(std::move(row)));
            break;
        }
        // Written so that changes in nested rows have a parent under which they can be found when
        // the delta is read.
        case UpdateStatus::Unmodified: {
            JsonObject row = rowValues(level);
            appendNestedEntries(level, row);
            entry.append(QStringLiteral("none"), JsonValue(std::move(row)));
            break;
        }
        }
        entries.emplace_back(std::move(entry));
    }
}

// ---- Replaying -----------------------------------------------------------

enum class Action { None, Insert, Update, Delete };

// One parsed entry. The pointer leads into the JSON document and owns nothing, so the document
// must outlive the entry.
struct Entry
{
    Action action;
    const JsonObject *values;
};

// Takes the first member of the object as the action and ignores the rest. Its name is compared
// without regard to case, and its value has to be an object. Otherwise the exception quotes the
// member's name or, for a value that is no object, its JSON text.
Entry entryOf(const JsonValue &value)
{
    QString found = value.isObject() ? QString() : value.toJson();
    if (value.isObject() && !value.object().isEmpty()) {
        const JsonMember &member = value.object().at(0);
        found = member.name;
        static const std::pair<QLatin1String, Action> actions[] = {
            {QLatin1String("none"), Action::None},
            {QLatin1String("insert"), Action::Insert},
            {QLatin1String("update"), Action::Update},
            {QLatin1String("delete"), Action::Delete},
        };
        for (const auto &[name, action] : actions) {
            if (member.name.compare(name, Qt::CaseInsensitive) == 0 && member.value.isObject())
                return Entry{action, &member.value.object()};
        }
    }
    throw Exception(QStringLiteral("TDatasetJSONConverter.JSONObjectToDeltaDataset error: Expected "
                                   "none, insert, update or delete; found: ")
                    + found);
}

// All entries of a level are checked before the first is used, so a malformed one stops that level
// before its rows are touched.
std::vector<Entry> entriesOf(const JsonArray &array)
{
    std::vector<Entry> entries;
    entries.reserve(array.size());
    for (const JsonValue &value : array)
        entries.push_back(entryOf(value));
    return entries;
}

// No position map is given, so a member name that is a number within range means the column
// itself.
int columnOf(const LevelCursor &level, const QString &name)
{
    return DatasetJsonReading::columnOf(level.level(), name, NestedSuffix);
}

const JsonArray &nestedEntries(const JsonMember &member)
{
    if (member.value.isArray())
        return member.value.array();
    const QString where = QStringLiteral("after ") + JsonValue(member.name).toJson();
    TDatasetJSONConverter::CheckIsJsonArray(&member.value, ReplayMethod, where);
    throw Exception(ReplayMethod + QStringLiteral(" Error: Json Array expected, ") + where);
}

const JsonObject &updateValues(const JsonMember &member)
{
    const JsonObject *values = TDatasetJSONConverter::CheckIsJsonObject(&member.value,
                                                                        ReplayMethod);
    if (!values)
        throw Exception(ReplayMethod + QStringLiteral(" Error: Json Object expected, "));
    return *values;
}

void setField(Field &field, const JsonValue &value)
{
    field.setValue(JsonValueForms::jsonToField(field.dataType(), value, field.fieldName()));
}

// Appends the rows as they were before the changes: every entry but inserts.
void rebuildRows(LevelCursor &level, const JsonArray &array)
{
    for (const Entry &entry : entriesOf(array)) {
        // Inserted rows did not exist before the changes, so they are skipped with all their
        // nested rows. Unchanged and deleted rows carry plain values, while an updated row carries
        // an object per field with its old and new value.
        if (entry.action == Action::Insert)
            continue;
        DataSet &cursor = *level.cursor;
        cursor.append();
        for (const JsonMember &member : *entry.values) {
            const int column = columnOf(level, member.name);
            Field &field = *level.fields[size_t(column)];
            if (field.dataType() == ftDataSet)
                continue;
            if (entry.action != Action::Update) {
                setField(field, member.value);
                continue;
            }
            for (const JsonMember &part : updateValues(member)) {
                if (part.name.compare(QLatin1String("oldValue"), Qt::CaseInsensitive) == 0) {
                    setField(field, part.value);
                    break;
                }
                if (part.name.compare(QLatin1String("newValue"), Qt::CaseInsensitive) == 0) {
                    // A cleared blob sent without its old value: mark the old
                    // value so that clearing it counts as a change.
                    if (part.value.isNull() && isBlobType(field.dataType()))
                        field.setValue(QStringLiteral("NULL"));
                    break;
                }
            }
        }
        cursor.post();
        // Nested rows follow in a second pass, after the post, while the cursor is on the new row:
        // child cursors add their rows under the current one.
        for (const JsonMember &member : *entry.values) {
            const int column = columnOf(level, member.name);
            if (level.fields[size_t(column)]->dataType() == ftDataSet)
                rebuildRows(level.child(column), nestedEntries(member));
        }
    }
}

QString tableNameOf(const TVelorFieldDefs &defs)
{
    return defs.TableName().isEmpty() ? defs.Name() : defs.TableName();
}

bool refuses(const TVelorFieldDefs *defs, TVelorDatasetFlags flag)
{
    // Without definitions, or with an empty flag set, nothing is refused. Otherwise the flag must
    // be present: with tdfInsert alone, updates and deletes are refused.
    return defs && defs->Flags() != TVelorDatasetFlagsSet() && !defs->Flags().testFlag(flag);
}

// Tries the full field name, then the name as the document wrote it, for instance ITEMSquery and
// then ITEMS. Null means the nested level is applied without definitions.
const TVelorFieldDefs *childDefsOf(const TVelorFieldDefs *defs, const Field &field,
                                   const QString &memberName)
{
    if (!defs)
        return nullptr;
    const TVelorFieldDef *def = defs->FindField(field.fieldName());
    if (!def || !def->ChildDefs())
        def = defs->FindField(memberName);
    return def ? def->ChildDefs() : nullptr;
}

// Moves to the first row whose fields hold the object's values; nested and
// blob fields always match.
void findRow(LevelCursor &level, const JsonObject &values)
{
    // The wanted values are converted once, before the scan, and compared as field values rather
    // than as JSON. If nothing is left to compare, the first row matches.
    std::vector<std::pair<const Field *, QVariant>> wanted;
    for (const JsonMember &member : values) {
        const Field *field = level.fields[size_t(columnOf(level, member.name))];
        if (field->dataType() == ftDataSet || isBlobType(field->dataType()))
            continue;
        wanted.emplace_back(field, JsonValueForms::jsonToField(field->dataType(), member.value,
                                                               field->fieldName()));
    }
    DataSet &cursor = *level.cursor;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        const bool match = std::all_of(wanted.begin(), wanted.end(), [](const auto &want) {
            return FieldValue::same(want.first->value(), want.second);
        });
        if (match)
            return;
    }
    throw Exception(QStringLiteral("TDatasetJSONConverter.JSONObjectToDeltaDataset.FindRecord: "
                                   "Record Not Found, ")
                    + values.toJson());
}

// Used by both checks, so each reports all its missing columns in one message instead of stopping
// at the first.
[[noreturn]] void refuseMissingOldValues(const QString &levelName, const QStringList &missing)
{
    throw Exception(QStringLiteral("Error applying updates for ") + levelName
                    + QStringLiteral(". The following columns oldvalues need to be included "
                                     "even if the values have not changed: ")
                    + missing.join(u','));
}

// With definitions, an update must name the old value of every column it can be matched on.
void checkOldValues(const TVelorFieldDefs &defs, const JsonObject &values)
{
    // A column with any one of these flags need not send its old value.
    constexpr TVelorFieldFlagsSet exempt = TVelorFieldFlagsSet(tffHidden) | tffInsertOnly
                                           | tffSelectOnly | tffCalculated | tffDefault;
    QStringList missing;
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        if (def.DataType() == ftDataSet || isBlobType(def.DataType()) || (def.Flags() & exempt))
            continue;
        const JsonValue *member = GetJSONPairValue(values, def.Name());
        if (!member || !member->isObject()
            || !GetJSONPairValue(member->object(), QStringLiteral("oldValue"))) {
            missing << def.Name();
        }
    }
    if (!missing.isEmpty())
        refuseMissingOldValues(defs.Name(), missing);
}

using WholeRowUpdates = TDatasetJSONConverter::WholeRowUpdates;

// For a receiver writing whole rows, an update must carry every column of its level it does not set itself.
void checkWholeRow(const LevelCursor &level, const JsonObject &values, const WholeRowUpdates &wholeRows,
                   const QString &levelName)
{
    // Marks go by column, so it does not matter whether a member used the full name, the name
    // without its suffix or a position.
    std::vector<bool> carried(level.fields.size(), false);
    for (const JsonMember &member : values) {
        const int column = columnOf(level, member.name);
        const Field &field = *level.fields[size_t(column)];
        if (field.dataType() == ftDataSet)
            continue;
        const JsonObject &parts = updateValues(member);
        // A blob may come with newValue alone, as findRow does not match on blobs; any other
        // column needs its oldValue.
        carried[size_t(column)] = GetJSONPairValue(parts, QStringLiteral("oldValue"))
                                  || (isBlobType(field.dataType())
                                      && GetJSONPairValue(parts, QStringLiteral("newValue")));
    }
    QStringList missing;
    for (size_t column = 0; column < level.fields.size(); ++column) {
        // With columns ID, NAME and STAMP, where ID is carried and STAMP is in setByServer, NAME
        // is the one reported.
        const Field &field = *level.fields[column];
        if (carried[column] || field.dataType() == ftDataSet
            || wholeRows.setByServer.contains(field.fieldName(), Qt::CaseInsensitive))
            continue;
        missing << field.fieldName();
    }
    if (!missing.isEmpty())
        refuseMissingOldValues(levelName, missing);
}

// How the apply of one level is checked: by its definitions and, for whole-row writers, by its columns.
struct LevelRules
{
    const TVelorFieldDefs *defs = nullptr;
    // Null unless the receiver writes whole rows; handed on unchanged to nested levels.
    const WholeRowUpdates *wholeRows = nullptr;
    QString name;

    // Gives the rules for one level down, where messages use the nested field's own name.
    LevelRules nested(const Field &field, const QString &memberName) const
    {
        return {childDefsOf(defs, field, memberName), wholeRows, field.fieldName()};
    }
};

void applyEntries(LevelCursor &level, const JsonArray &array, const LevelRules &rules);

// Must be called with the cursor on the parent row, as the child cursors work on that row's nested
// data.
void applyNested(LevelCursor &level, const JsonObject &values, const LevelRules &rules)
{
    for (const JsonMember &member : values) {
        const int column = columnOf(level, member.name);
        const Field &field = *level.fields[size_t(column)];
        if (field.dataType() == ftDataSet)
            applyEntries(level.child(column), nestedEntries(member), rules.nested(field, member.name));
    }
}

// Carries out the entries in document order, and the change log of the working dataset records
// them. Inserts append a row; the other actions have to find theirs, so rebuildRows must have
// restored the earlier rows first.
void applyEntries(LevelCursor &level, const JsonArray &array, const LevelRules &rules)
{
    const TVelorFieldDefs *defs = rules.defs;
    DataSet &cursor = *level.cursor;
    for (const Entry &entry : entriesOf(array)) {
        switch (entry.action) {
        case Action::Insert:
            // A refused insert is logged and passed over together with its nested rows, and the
            // remaining entries go on. Refused deletes and updates throw and end the whole replay.
            if (refuses(defs, tdfInsert)) {
                DebugLog().AddPriority(
                    FormatTabArgs(QStringLiteral("Attempt to insert row in non-insertable table; "
                                                 "TableName=%1"),
                                  tableNameOf(*defs)),
                    0);
                break;
            }
            cursor.append();
            for (const JsonMember &member : *entry.values) {
                Field &field = *level.fields[size_t(columnOf(level, member.name))];
                if (field.dataType() != ftDataSet)
                    setField(field, member.value);
            }
            // Nested entries are applied while the new row is still open; its post comes after
            // them.
            applyNested(level, *entry.values, rules);
            cursor.post();
            break;
        case Action::Delete:
            if (refuses(defs, tdfDelete)) {
                throw Exception(FormatTabArgs(QStringLiteral("Attempt to delete row in "
                                                             "non-deleteable table; TableName=%1"),
                                              tableNameOf(*defs)));
            }
            findRow(level, *entry.values);
            cursor.deleteRow();
            break;
        case Action::None:
            // The row itself stays as it is; finding it puts the nested cursors under the right
            // parent.
            findRow(level, *entry.values);
            applyNested(level, *entry.values, rules);
            break;
        case Action::Update: {
            if (refuses(defs, tdfUpdate)) {
                throw Exception(FormatTabArgs(QStringLiteral("Attempt to update row in "
                                                             "non-updateable table; TableName=%1"),
                                              tableNameOf(*defs)));
            }
            // The search uses old values because the row still holds those; a new value would not
            // match.
            JsonObject oldValues;
            for (const JsonMember &member : *entry.values) {
                if (level.fields[size_t(columnOf(level, member.name))]->dataType() == ftDataSet)
                    continue;
                if (const JsonValue *old = GetJSONPairValue(updateValues(member),
                                                            QStringLiteral("oldValue"))) {
                    oldValues.append(member.name, *old);
                }
            }
            // The whole row first: its list names every column left out.
            if (rules.wholeRows)
                checkWholeRow(level, *entry.values, *rules.wholeRows, rules.name);
            // Runs before findRow, so a missing column is reported by name and not as a record
            // that cannot be found.
            if (defs)
                checkOldValues(*defs, *entry.values);
            findRow(level, oldValues);
            for (const JsonMember &member : *entry.values) {
                const int column = columnOf(level, member.name);
                Field &field = *level.fields[size_t(column)];
                if (field.dataType() == ftDataSet) {
                    applyEntries(level.child(column), nestedEntries(member), rules.nested(field, member.name));
                    continue;
                }
                if (const JsonValue *value = GetJSONPairValue(updateValues(member),
                                                              QStringLiteral("newValue"))) {
                    // Each new value has its own edit and post, so no edit is left open when a
                    // nested member comes next.
                    cursor.edit();
                    setField(field, *value);
                    cursor.post();
                }
            }
            break;
        }
        }
    }
}

} // namespace

std::optional<JsonMember> TDatasetJSONConverter::DeltaDatasetToJSON(DataSet &dataset,
                                                                    const QString &datasetName)
{
    // A closed dataset, or one without changes, yields no member at all rather than an empty one.
    if (!dataset.isActive() || dataset.changeCount() == 0)
        return std::nullopt;
    DataSet delta;
    // The changes go to a dataset of their own, and the walk over the rows moves that one's
    // cursor.
    delta.loadDelta(dataset);
    delta.setStatusFilter(allStatuses());
    LevelCursor level(delta);
    JsonArray entries;
    writeEntries(level, entries);
    // The result is a member deltaDataset holding an object whose one member, datasetName, has the
    // entry array; replayDelta takes that inner object.
    JsonObject named;
    named.append(datasetName, JsonValue(std::move(entries)));
    return JsonMember{QStringLiteral("deltaDataset"), JsonValue(std::move(named))};
}

namespace {

DataSet *replayDelta(const JsonObject *jsonObject, DataSet &dataset, const TVelorFieldDefs *velorFieldDefs,
                     const WholeRowUpdates *wholeRows)
{
    // Null tells the caller that there was no delta to read; the dataset is not touched.
    if (!jsonObject || jsonObject->isEmpty())
        return nullptr;
    const JsonArray *entries = TDatasetJSONConverter::CheckIsJsonArray(&jsonObject->at(0).value, ReplayMethod);
    if (!entries)
        throw Exception(ReplayMethod + QStringLiteral(" Error: Json Array expected, "));

    // The delta is rebuilt apart and handed over only once all of it applies,
    // so a delta that fails leaves the dataset as it was.
    DataSet work;
    // The fields and the trimming option are copied from the target so that values are converted
    // and compared as they will be held there.
    work.setFieldDefs(dataset.fieldDefs());
    work.setTrimTrailingBlanks(dataset.trimTrailingBlanks());
    work.setLogChanges(true);
    work.createDataSet();
    {
        // The block ends these cursors before the change log is merged under them.
        LevelCursor level(work);
        rebuildRows(level, *entries);
    }
    // Turns the rebuilt rows into unmodified ones; otherwise they would count as inserts. Take an
    // update of A from 1 to 2 and an insert with A at 5: the rebuild yields a row with 1, the
    // merge makes it the baseline, and applying finds 1, sets 2 and appends 5. The log then has
    // one modified and one inserted row.
    work.mergeChangeLog();
    {
        LevelCursor level(work);
        // A name given with the whole-row rules takes precedence over the document's in messages
        // about the top level.
        const QString name = wholeRows && !wholeRows->name.isEmpty() ? wholeRows->name : jsonObject->at(0).name;
        applyEntries(level, *entries, LevelRules{velorFieldDefs, wholeRows, name});
    }
    dataset.loadDelta(work);
    return &dataset;
}

} // namespace

DataSet *TDatasetJSONConverter::JSONObjectToDeltaDataset(const JsonObject *jsonObject, DataSet &dataset,
                                                         const TVelorFieldDefs *velorFieldDefs)
{
    return replayDelta(jsonObject, dataset, velorFieldDefs, nullptr);
}

DataSet *TDatasetJSONConverter::JSONObjectToDeltaDataset(const JsonObject *jsonObject, DataSet &dataset,
                                                         const TVelorFieldDefs *velorFieldDefs,
                                                         const WholeRowUpdates &wholeRows)
{
    return replayDelta(jsonObject, dataset, velorFieldDefs, &wholeRows);
}

// Looks at the current row and stops at the first changed field. Nested datasets do not count, as
// DeltaFieldChanged returns false for them.
bool TDatasetJSONConverter::DatasetFieldsModified(const DataSet &dataset)
{
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        if (DeltaFieldChanged(dataset, dataset.field(i).fieldName()))
            return true;
    }
    return false;
}
