/*
 * Turns a JSON document with a metaData and a data section into the contents of a dataset. The
 * method at the end picks out the sections, takes the field structure from the document or from
 * the open dataset, and runs a RowLoader over the row objects; nested levels get child loaders of
 * their own. Rows collect in a LoadedRows object apart from the dataset, so an error in the
 * document is thrown before the dataset is touched, and the hand-over comes last.
 */
#include "data/json/datasetjsonreading.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/table.h"
#include "data/debuglog.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/json/jsonvalueforms.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

const QString ReadingMethod = QStringLiteral("JSONObjectToDataset");

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

bool isName(const QString &name, QLatin1String wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// The JSON form of a member name, as the messages quote it.
QString quoted(const QString &name)
{
    return JsonValue(name).toJson();
}

// The checks below build their message only when they fail: a data section
// can be large, and its text is part of the message.
const JsonObject *objectAfterTag(const JsonValue &value, const char *tag)
{
    if (value.isObject())
        return &value.object();
    return TDatasetJSONConverter::CheckIsJsonObject(
        &value, ReadingMethod,
        QStringLiteral("after %1 tag, found ").arg(QLatin1String(tag)) + value.toJson());
}

const JsonArray &arrayAfterName(const JsonValue &value, const QString &name)
{
    if (value.isArray())
        return value.array();
    TDatasetJSONConverter::CheckIsJsonArray(&value, ReadingMethod,
                                            QStringLiteral("after ") + quoted(name));
    // A reference has to be returned, so if the check comes back without throwing, this line must
    // throw.
    throw Exception(ReadingMethod + QStringLiteral(" Error: Json Array expected, after ")
                    + quoted(name));
}

// Builds a structure from field entries: a name up to "[", a type and size;
// an entry without a type (or of type "dataset") is a nested dataset.
void buildStructure(const JsonObject &entries, FieldDefs &defs, const QString &suffix)
{
    for (const JsonMember &member : entries) {
        // Text from the first bracket on is dropped; a name without a bracket is kept whole.
        const QString name = member.name.section(u'[', 0, 0);
        const JsonObject *entry = TDatasetJSONConverter::CheckIsJsonObject(&member.value,
                                                                           ReadingMethod);
        if (!entry)
            continue;
        const JsonValue *type = GetJSONPairValue(*entry, QStringLiteral("type"));
        if (!type) {
            // The suffix goes on nested dataset names and not on plain fields. With the suffix
            // query, an untyped entry ITEMS becomes ITEMSquery, and row members may still say
            // ITEMS because columnOf retries with the suffix.
            FieldDef &nested = defs.add(name + suffix, ftDataSet);
            buildStructure(*entry, *nested.childDefs, suffix);
            continue;
        }
        const int size = int(GetJSONPairValueAsInteger(*entry, QStringLiteral("size"), true));
        // A negative size would make a text column that is written back without one, which reads as a memo.
        if (size < 0)
            throw Exception(QStringLiteral("Field %1 has the invalid size %2").arg(quoted(name)).arg(size));
        const FieldType fieldType = TDatasetJSONConverter::StringToFieldType(type->text(), size);
        // A column of no type could be read but never written again.
        if (fieldType == ftUnknown)
            throw Exception(QStringLiteral("Field %1 has no type").arg(quoted(name)));
        if (fieldType == ftDataSet) {
            // The older form keeps the nested field entries under "metaData".
            FieldDef &nested = defs.add(name + suffix, ftDataSet);
            // If the check yields no object, the nested field stays without child fields.
            if (const JsonObject *older = TDatasetJSONConverter::CheckIsJsonObject(
                    GetJSONPairValue(*entry, QStringLiteral("metaData")), ReadingMethod)) {
                buildStructure(*older, *nested.childDefs, suffix);
            }
            continue;
        }
        defs.add(name, fieldType, size);
    }
}

// The fields of an index field list all exist in `defs`.
bool indexFits(const QString &indexFieldNames, const FieldDefs &defs)
{
    for (const QString &name : indexFieldNames.split(u';', Qt::SkipEmptyParts)) {
        if (defs.indexOf(name.trimmed()) < 0)
            return false;
    }
    return true;
}

// Keeps the dataset's controls disabled for a scope. The destructor enables them again even when
// an exception leaves the scope, and copying is barred because a copy would enable them a second
// time.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
        m_dataSet.disableControls();
    }
    ~ControlsDisabled() { m_dataSet.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet &m_dataSet;
};

} // namespace

namespace DatasetJsonReading {

// The fallback serves the lookup of row members; buildStructure gets the document's suffix
// unchanged. A document without a suffix can thus still write ITEMS for a field ITEMSquery of an
// open dataset.
QString lookupSuffix(const QString &documentSuffix)
{
    return documentSuffix.isEmpty() ? QStringLiteral("query") : documentSuffix;
}

// Tries a position first, then a name. With positions 2, 0, 1 the name "1" gives column 0. The
// name "7" is out of range there and is looked up as a field name, as is a number too large for
// int. A leading digit is required, so a position cannot be negative.
int columnOf(const FieldDefs &level, const QString &name, const QString &suffix,
             const std::vector<int> *positions)
{
    if (!name.isEmpty() && name.at(0) >= u'0' && name.at(0) <= u'9') {
        bool ok = false;
        const int position = name.toInt(&ok);
        const int count = positions ? int(positions->size()) : level.count();
        if (ok && position < count)
            return positions ? (*positions)[size_t(position)] : position;
    }
    // Not a position: a field's name, which may begin with a digit too ("1NAME").
    int column = level.indexOf(name);
    if (column < 0 && !suffix.isEmpty())
        column = level.indexOf(name + suffix);
    if (column >= 0)
        return column;
    throw Exception(QStringLiteral("TDatasetJSONConverter.FindField Error: Field %1 not found")
                        .arg(name));
}

// The loader keeps a reference to level and a pointer to positions and copies neither, so both
// must outlive it. Each column has a child slot, which stays empty until a nested row needs it.
RowLoader::RowLoader(const FieldDefs &level, const QString &suffix, bool trimTrailingBlanks,
                     const std::vector<int> *positions)
    : m_level(level)
    , m_suffix(suffix)
    , m_trimTrailingBlanks(trimTrailingBlanks)
    , m_positions(positions)
    , m_children(size_t(level.count()))
{
}

RowLoader::~RowLoader() = default;

// Compares names by address and length, not by characters. The QString kept in m_names shares the
// buffer and so keeps it alive, which means the address cannot pass to another name meanwhile. An
// equal name in a different buffer merely misses and goes through columnOf.
int RowLoader::columnFor(const QString &name, size_t memberIndex)
{
    const auto same = [&name](const std::pair<QString, int> &known) {
        return known.first.constData() == name.constData() && known.first.size() == name.size();
    };
    // Rows mostly name their members in the same order; a row that leaves a
    // NULL out shifts the rest, so the other known names are tried next.
    if (memberIndex < m_names.size() && same(m_names[memberIndex]))
        return m_names[memberIndex].second;
    const auto known = std::find_if(m_names.begin(), m_names.end(), same);
    if (known != m_names.end())
        return known->second;
    const int column = columnOf(m_level, name, m_suffix, m_positions);
    // Past 256 names nothing more is cached, which bounds the linear search; further names are
    // resolved by columnOf each time.
    if (m_names.size() < 256)
        m_names.emplace_back(name, column);
    return column;
}

RowLoader &RowLoader::child(int column)
{
    std::unique_ptr<RowLoader> &loader = m_children[size_t(column)];
    if (!loader) {
        // No position map is passed on, so a number in a nested row is the column itself. The
        // child is kept for later rows, and its known names with it.
        loader = std::make_unique<RowLoader>(*m_level.childDefs(column), m_suffix,
                                             m_trimTrailingBlanks);
    }
    return *loader;
}

QVariant RowLoader::fitted(const FieldDef &def, QVariant held) const
{
    // An invalid variant stands for NULL and must stay so; toString would make an empty text of
    // it.
    if (!held.isValid() || !isTextType(def.type))
        return held;
    // The cut applies to the two string types with a size above 0; other text types may be trimmed
    // but are not cut.
    const bool sized = (def.type == ftString || def.type == ftWideString) && def.size > 0;
    if (!m_trimTrailingBlanks && !sized)
        return held;
    QString text = held.toString();
    // Blanks go before the length is checked. With size 4, "AB" followed by three blanks becomes
    // "AB" when trimming is on, and "AB" with two blanks when it is off.
    if (m_trimTrailingBlanks) {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
        text.truncate(end);
    }
    if (sized && text.size() > def.size)
        text.truncate(def.size);
    return text;
}

// Works in three passes: plain values, nested datasets, then the check for required fields. The
// row is in the table before its values are converted, so an exception leaves a partly filled row
// behind.
void RowLoader::load(const JsonObject &row, Table &table)
{
    const quint32 slot = table.allocate(RowState::Unmodified);
    table.append(slot);
    // Keeps each member's column so that the nested pass need not look names up again. Child
    // loaders have their own vector, so the recursion does not overwrite this one.
    m_columns.resize(size_t(row.count()));
    for (int i = 0; i < row.count(); ++i) {
        const JsonMember &member = row.at(i);
        const int column = columnFor(member.name, size_t(i));
        m_columns[size_t(i)] = column;
        const FieldDef &def = m_level.at(column);
        if (def.type != ftDataSet) {
            table.setValue(slot, column,
                           fitted(def, JsonValueForms::jsonToField(def.type, member.value, def.name)));
        }
    }
    for (int i = 0; i < row.count(); ++i) {
        const int column = m_columns[size_t(i)];
        if (m_level.at(column).type != ftDataSet)
            continue;
        // Of several members for one nested dataset, the last one wins.
        bool later = false;
        // If members 0 and 3 both lead to column 5, as ITEMS and ITEMSquery can, member 0 finds
        // the match at 3 and is skipped.
        for (int j = i + 1; j < row.count() && !later; ++j)
            later = m_columns[size_t(j)] == column;
        const JsonValue &value = row.at(i).value;
        if (later || value.isNull())
            continue;
        const JsonArray &elements = arrayAfterName(value, row.at(i).name);
        if (elements.empty())
            continue;
        RowLoader &loader = child(column);
        Table &nested = table.ensureChild(slot, column);
        for (const JsonValue &element : elements) {
            const JsonObject *object = TDatasetJSONConverter::CheckIsJsonObject(&element,
                                                                                ReadingMethod);
            if (!object)
                throw Exception(ReadingMethod + QStringLiteral(" Error: Json Object expected, "));
            loader.load(*object, nested);
        }
    }
    for (int column = 0; column < m_level.count(); ++column) {
        const FieldDef &def = m_level.at(column);
        // Runs after all members have been stored, so it catches a field the row left out as well
        // as one given as null.
        if (def.required && def.type != ftDataSet && table.column(column).isNull(slot))
            throw DataSetError(tr("Field '%1' must have a value").arg(def.name));
    }
}

} // namespace DatasetJsonReading

DataSet &TDatasetJSONConverter::JSONObjectToDataset(const JsonObject &jsonObject, DataSet &dataset,
                                                    bool metaDataOnly)
{
    using namespace DatasetJsonReading;

    const JsonValue *datasetValue = GetJSONPairValue(jsonObject, QStringLiteral("dataset"));
    if (!datasetValue)
        throw TJSONObjectToDatasetExceptionNoDatasetOjbect();
    const JsonObject *body = CheckIsJsonObject(datasetValue, ReadingMethod);
    if (!body)
        throw TJSONObjectToDatasetExceptionNoDatasetOjbect();

    const JsonObject *metaData = nullptr;
    const JsonObject *data = nullptr;
    QString suffix;
    // Tags may come in any order, as the sections are used after the loop. Unknown tags are
    // ignored, and a repeated tag replaces the earlier one.
    for (const JsonMember &member : *body) {
        if (isName(member.name, QLatin1String("metaData")))
            metaData = objectAfterTag(member.value, "metaData");
        else if (isName(member.name, QLatin1String("data")))
            data = objectAfterTag(member.value, "data");
        else if (isName(member.name, QLatin1String("childDatasetNameAppend")))
            suffix = member.value.text();
    }
    // Field entries are named up to "[": a suffix holding one would name nested fields that no
    // document can name again.
    if (suffix.contains(u'['))
        throw DataSetError(tr("The nested dataset suffix %1 is not a valid field name part").arg(quoted(suffix)));

    QElapsedTimer timer;
    timer.start();

    FieldDefs structure;
    std::vector<int> positions;
    const std::vector<int> *positionMap = nullptr;
    if (metaData) {
        if (metaData->isEmpty())
            throw TJSONObjectToDatasetExceptionNoMetadata();
        // The first member holds the field entries, whatever its name is; the data section is read
        // the same way.
        const JsonObject *entries = CheckIsJsonObject(&metaData->at(0).value, ReadingMethod);
        buildStructure(*entries, structure, suffix);
        if (structure.isEmpty())
            throw DataSetError(tr("No fields defined; cannot create the dataset"));
    } else {
        if (!dataset.isActive())
            throw TJSONObjectToDatasetExceptionNoMetadata();
        structure = dataset.fieldDefs();
        // Without metaData, numbers in the rows mean field order, not column order: if fields 0
        // and 1 sit in columns 3 and 1, member "0" is stored in column 3.
        for (int i = 0; i < dataset.fieldCount(); ++i)
            positions.push_back(dataset.field(i).column());
        positionMap = &positions;
    }

    // The rows are read into data of their own, which the dataset takes over
    // only when all of them have been read.
    LoadedRows rows(structure);
    if (!metaDataOnly) {
        if (!data || data->isEmpty())
            throw TJSONObjectToDatasetExceptionNoData();
        const JsonMember &first = data->at(0);
        const JsonArray &elements = arrayAfterName(first.value, first.name);
        // The loader refers to the structure inside rows, so it must be gone before rows is moved
        // away below; its block ends in time.
        RowLoader loader(rows.structure(), lookupSuffix(suffix), dataset.trimTrailingBlanks(),
                         positionMap);
        for (const JsonValue &element : elements) {
            const JsonObject *row = CheckIsJsonObject(&element, ReadingMethod);
            if (!row)
                throw Exception(ReadingMethod + QStringLiteral(" Error: Json Object expected, "));
            loader.load(*row, rows.rows());
        }
    }

    {
        ControlsDisabled quiet(dataset);
        if (metaData) {
            dataset.close();
            // The field list is read before the index is cleared and is set again if the new
            // structure has all its fields; otherwise the dataset goes on without it.
            const QString indexFieldNames = dataset.indexFieldNames();
            dataset.setIndexName(QString());
            if (!indexFieldNames.isEmpty() && indexFits(indexFieldNames, structure))
                dataset.setIndexFieldNames(indexFieldNames);
        }
        if (metaData)
            dataset.adoptStructureAndRows(std::move(rows));
        else
            dataset.adoptRows(std::move(rows));
    }
    if (timer.elapsed() > 5000) {
        DebugLog().AddPriority(QStringLiteral("TDatasetJSONConverter.JSONObjectToDataset [Slow]: ")
                                   + QString::number(double(timer.elapsed()) / 1000.0, 'f', 2),
                               1);
    }
    return dataset;
}
