/*
 * Converts parameter collections to JSON objects and reads them back, either from a plain Params
 * collection or from a tree of definitions that holds its own values. Writing goes through
 * ParamsToJSON, where the null test and the omit switches decide what is left out, and nested
 * definition groups are written by recursion. Reading reduces a parameter's array, object or
 * scalar form to one text, which setParamValue then turns into the parameter's data type. The
 * string entry points add missing braces, parse, and pass the object on. Reading into Params
 * creates missing parameters, while reading into definitions ignores names without a definition.
 */
#include "data/json/datasetjsonconverter.h"

#include "data/dataset/fieldvalue.h"
#include "data/dataset/params.h"
#include "data/json/jsonutils.h"
#include "data/json/jsonvalueforms.h"
#include "data/numbertext.h"
#include "data/velorparamdefs.h"

namespace {

// Carries the three switches of ParamsToJSON unchanged through the recursion, so a nested group is
// written under the same rules as the top level.
struct WriteOptions
{
    // Drops parameters for which countsAsNull holds, and whole groups for which allNull holds.
    bool omitNullValues;
    // Writes the bare value in place of an object with "type" and "value". It is tested before
    // omitValues, which then has no effect.
    bool omitType;
    bool omitValues;
};

bool isName(const QString &name, QLatin1String wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// A parameter counts as null when it holds nothing, an empty string, or a zero date.
bool countsAsNull(const Param *param)
{
    // Callers pass the result of findParam directly, so a parameter that was never created arrives
    // here as nullptr and counts as null.
    if (!param || param->isNull())
        return true;
    switch (param->dataType()) {
    case ftString:
    case ftWideString:
        return param->value().toString().isEmpty();
    case ftDate:
        return param->value().toDate() == QDate(1899, 12, 30);
    case ftDateTime:
    case ftTimeStamp: {
        const QDateTime value = param->value().toDateTime();
        // Both halves must be zero: 1899-12-30 00:00 counts as null, but 1899-12-30 06:00 is a
        // value and gets written.
        return value.date() == QDate(1899, 12, 30) && value.time() == QTime(0, 0);
    }
    // For the other types only isNull() decides, so an integer 0 or a boolean false is a value and
    // is not omitted.
    default:
        return false;
    }
}

// Every parameter the definitions would write (nested groups included) counts as null.
bool allNull(const TVelorParamDefs &defs)
{
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorParamDef &def = defs.at(i);
        // Hidden definitions are never written, so a value in one must not keep its group alive.
        // definitionsObject skips them by the same test, and the two have to stay in step.
        if (def.Flags().testFlag(tpfHidden))
            continue;
        if (def.ChildDefs()) {
            if (!allNull(*def.ChildDefs()))
                return false;
        } else if (!countsAsNull(defs.Params().findParam(def.Name()))) {
            return false;
        }
    }
    return true;
}

// An empty collection also gives true, so ParamsToJSON returns nullopt for it when null values are
// omitted.
bool allNull(const Params &params)
{
    for (int i = 0; i < params.count(); ++i) {
        if (!countsAsNull(&params.at(i)))
            return false;
    }
    return true;
}

// Expects a parameter that holds a value; the callers test countsAsNull first. Integers, booleans
// and floats become native JSON values, dates become ISO text, and any type without a case,
// ftCurrency among them, goes out as the text FieldValue::toString gives.
JsonValue paramValue(const Param &param)
{
    const QVariant &value = param.value();
    switch (param.dataType()) {
    case ftInteger:
    case ftLargeint:
        return JsonValue(qint64(value.toLongLong()));
    case ftBoolean:
        return JsonValue(value.toBool());
    case ftFloat:
        return JsonValue(value.toDouble());
    case ftDate:
        return JsonValue(JsonValueForms::isoDateText(value.toDate()));
    case ftDateTime:
    case ftTimeStamp:
        return JsonValue(JsonValueForms::isoDateTimeText(value.toDateTime()));
    default:
        return JsonValue(FieldValue::toString(param.dataType(), value));
    }
}

// A number whose text is `text`; text that is not a JSON number stays a string.
JsonValue numberFromText(const QString &text)
{
    JsonValue number;
    // The isNumber test matters because text such as true is valid JSON without being a number. So
    // " 10 " gives the number 10, while "true" is returned as the string it was, untrimmed.
    if (parseJson(text.trimmed(), number) && number.isNumber())
        return number;
    return JsonValue(text);
}

// Builds the long form of one definition. `param` is dereferenced only when `withValue` is set, so
// the caller may pass nullptr as long as it passes false with it.
JsonObject definitionObject(const TVelorParamDef &def, const Param *param, bool withValue)
{
    JsonObject full;
    full.append(QStringLiteral("type"), TDatasetJSONConverter::FieldTypeToString(def.FieldType()));
    if (!def.Description().isEmpty())
        full.append(QStringLiteral("description"), def.Description());
    JsonArray flags;
    if (def.Flags().testFlag(tpfRequired))
        flags.emplace_back("required");
    if (def.Flags().testFlag(tpfDefault))
        flags.emplace_back("default");
    if (def.Flags().testFlag(tpfValueList))
        flags.emplace_back("valueList");
    if (def.Flags().testFlag(tpfDeprecated))
        flags.emplace_back("deprecated");
    if (!flags.empty())
        full.append(QStringLiteral("flags"), JsonValue(std::move(flags)));
    // The comma-separated list becomes an array: "1,2,3" gives [1,2,3] for an ftInteger definition
    // and ["1","2","3"] for any other type. Minimum and maximum below are tried as numbers
    // whatever the type.
    if (!def.CheckValueList().isEmpty()) {
        JsonArray values;
        for (const QString &value : def.CheckValueList().split(u',')) {
            if (def.FieldType() == ftInteger)
                values.push_back(numberFromText(value));
            else
                values.emplace_back(value);
        }
        full.append(QStringLiteral("checkValues"), JsonValue(std::move(values)));
    }
    if (!def.MinValue().isEmpty())
        full.append(QStringLiteral("minValue"), numberFromText(def.MinValue()));
    if (!def.MaxValue().isEmpty())
        full.append(QStringLiteral("maxValue"), numberFromText(def.MaxValue()));
    if (withValue)
        full.append(QStringLiteral("value"), paramValue(*param));
    return full;
}

JsonObject definitionsObject(const TVelorParamDefs &defs, const WriteOptions &options)
{
    JsonObject result;
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorParamDef &def = defs.at(i);
        if (def.Flags().testFlag(tpfHidden))
            continue;
        // A definition with children is a group: it has no value of its own and becomes a nested
        // object under its name.
        if (const TVelorParamDefs *group = def.ChildDefs()) {
            if (options.omitNullValues && allNull(*group))
                continue;
            result.append(def.Name(), JsonValue(definitionsObject(*group, options)));
            continue;
        }
        const Param *param = defs.Params().findParam(def.Name());
        const bool null = countsAsNull(param);
        // The short form has no place for a type, so a null parameter would carry no information
        // and is left out even when omitNullValues is off.
        if (options.omitType) {
            if (!null)
                result.append(def.Name(), paramValue(*param));
            continue;
        }
        // With values omitted the output describes the definitions themselves, so a parameter
        // without a value is still listed here.
        if (!options.omitValues && options.omitNullValues && null)
            continue;
        // `!null` also guarantees that `param` is not nullptr whenever definitionObject is told to
        // read it.
        result.append(def.Name(),
                      JsonValue(definitionObject(def, param, !options.omitValues && !null)));
    }
    return result;
}

// The elements' texts joined by ","; one that holds "," is quoted, its quotes doubled.
QString valueListText(const JsonArray &elements)
{
    QStringList texts;
    texts.reserve(qsizetype(elements.size()));
    for (const JsonValue &element : elements) {
        QString text = element.text();
        // The quotes keep a comma inside an element apart from the separators: the elements a and
        // b,c give a,'b,c'. An element without a comma is passed through as it is, even if it
        // holds a quote.
        if (text.contains(u',')) {
            text.replace(u'\'', QStringLiteral("''"));
            text = u'\'' + text + u'\'';
        }
        texts << text;
    }
    return texts.join(u',');
}

// What one member of a parameter object gives.
struct ParamInput
{
    // The value in text form, whichever JSON form it came in. Empty means that there is nothing to
    // set.
    QString text;
    // Filled only from the object form's "type" member; fillParams uses it when it must create a
    // parameter that has no definition.
    QString typeName;
    // Set when "flags" names valueList; it can make a new parameter a string, since a joined list
    // such as 1,2 is text.
    bool valueListFlag = false;
};

// Accepts three forms: an array is a value list, an object holds named parts, and anything else is
// the value itself. For example {"type":"string","value":"a"} gives typeName string and text a.
ParamInput readInput(const JsonValue &value)
{
    ParamInput input;
    if (value.isArray()) {
        input.text = valueListText(value.array());
    } else if (value.isObject()) {
        // The last of several forms in one object wins.
        for (const JsonMember &member : value.object()) {
            if (isName(member.name, QLatin1String("value"))) {
                input.text = member.value.text();
            } else if (isName(member.name, QLatin1String("valueList"))) {
                input.text = member.value.isArray() ? valueListText(member.value.array())
                                                    : member.value.text();
            } else if (isName(member.name, QLatin1String("type"))) {
                input.typeName = member.value.text();
            } else if (isName(member.name, QLatin1String("flags"))) {
                for (const JsonValue &flag : member.value.array()) {
                    if (isName(flag.text(), QLatin1String("valueList")))
                        input.valueListFlag = true;
                }
            }
        }
    } else {
        input.text = value.text();
    }
    return input;
}

// The parameter's existing data type decides how the text is read, so the type must be settled
// before this call. Callers handle empty text themselves.
void setParamValue(Param &param, const QString &text)
{
    switch (param.dataType()) {
    case ftInteger:
    case ftLargeint:
        param.setValue(QVariant::fromValue<qlonglong>(StrToInt64Checked(text)));
        break;
    case ftCurrency:
    case ftFloat:
        param.setValue(FieldValue::fromString(param.dataType(), text, param.name()));
        break;
    case ftBoolean:
        // Only "true", in any letter case, gives true. Other text, "1" included, gives false.
        param.setValue(text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        break;
    case ftDate: {
        const QDateTime value = JsonValueForms::readIsoDateTime(text);
        // An invalid result is stored as an empty QVariant, so the parameter becomes null rather
        // than holding an invalid date.
        param.setValue(value.isValid() ? QVariant(value.date()) : QVariant());
        break;
    }
    case ftDateTime:
    case ftTimeStamp:
        param.setValue(JsonValueForms::readIsoDateTime(text));
        break;
    default:
        param.setValue(text);
        break;
    }
}

// `ownCollection` is true when the collection was made for this call and false when the caller
// supplied it. It only affects the type chosen for a new parameter whose input carries the
// valueList flag.
void fillParams(const JsonObject &jsonObject, Params &params, const TVelorParamDefs *paramDefs,
                bool ownCollection)
{
    for (const JsonMember &member : jsonObject) {
        const TVelorParamDef *def = TVelorParamDefs::FindParam(paramDefs, member.name);
        const ParamInput input = readInput(member.value);
        if (member.name.isEmpty()) {
            JsonObject pair;
            pair.append(member);
            const QString text = pair.toJson();
            // The offending member is wrapped in an object just to get its JSON text; mid() then
            // strips the outer braces, so the message ends in the pair alone.
            throw Exception(QStringLiteral("TDatasetJSONConverter.JSONToParams Error: Param Name not specified, ")
                            + text.mid(1, text.size() - 2));
        }
        Param *param = params.findParam(member.name);
        if (!param) {
            // The type of a new parameter comes from the definition if there is one, then from the
            // valueList flag in an own collection, and last from the "type" member. An existing
            // parameter keeps its type whatever the JSON says.
            FieldType type = ftUnknown;
            if (def)
                type = def->FieldType();
            else if (ownCollection && input.valueListFlag)
                type = TDatasetJSONConverter::StringToFieldType(QStringLiteral("string"));
            else
                type = TDatasetJSONConverter::StringToFieldType(input.typeName);
            param = &params.createParam(type, member.name);
        }
        // The parameter has been created by now, so an empty value still leaves it in the
        // collection. One that existed before keeps its old value, unlike in fillParamDefs, which
        // clears it.
        if (input.text.isEmpty())
            continue;
        setParamValue(*param, input.text);
    }
}

void fillParamDefs(const JsonObject &jsonObject, TVelorParamDefs &paramDefs)
{
    // The reset runs before any member is read, and again for each nested group entered, so values
    // set by the loop are not undone by it.
    paramDefs.ResetValues(false);
    for (const JsonMember &member : jsonObject) {
        TVelorParamDef *def = TVelorParamDefs::FindParam(&paramDefs, member.name);
        if (!def)
            continue;
        if (TVelorParamDefs *group = def->ChildDefs()) {
            // The group is filled only if the check yields an object, and the recursion then
            // matches names against the group's own definitions.
            if (const JsonObject *nested = TDatasetJSONConverter::CheckIsJsonObject(
                    &member.value, QStringLiteral("JSONObjectToParamDefs"))) {
                fillParamDefs(*nested, *group);
            }
            continue;
        }
        QString text;
        if (member.value.isArray()) {
            // A list is a value only for a parameter that takes one.
            if (!def->Flags().testFlag(tpfValueList))
                continue;
            text = valueListText(member.value.array());
        } else if (member.value.isObject()) {
            for (const JsonMember &part : member.value.object()) {
                if (isName(part.name, QLatin1String("value")))
                    text = part.value.text();
                else if (isName(part.name, QLatin1String("valueList")))
                    text = part.value.isArray() ? valueListText(part.value.array())
                                                : part.value.text();
            }
        } else {
            text = member.value.text();
        }
        Param *param = paramDefs.Params().findParam(def->Name());
        if (!param) {
            // A value list arrives as joined text such as 1,2, which an integer parameter could
            // not hold, so its parameter is created as a string whatever the definition's type.
            const FieldType type = def->Flags().testFlag(tpfValueList) ? ftString
                                                                        : def->FieldType();
            param = &paramDefs.Params().createParam(type, def->Name());
        }
        if (text.isEmpty())
            param->clear();
        else
            setParamValue(*param, text);
    }
}

// Lets callers pass a bare member list: "a":1 becomes {"a":1}. An empty string becomes {}, which
// JSONToParamDefs relies on.
QString wrapped(const QString &jsonString)
{
    return jsonString.startsWith(u'{') ? jsonString : u'{' + jsonString + u'}';
}

} // namespace

std::optional<JsonObject> TDatasetJSONConverter::ParamsToJSON(const Params &params,
                                                              bool omitNullValues, bool omitType,
                                                              bool omitValues,
                                                              const TVelorParamDefs *paramDefs)
{
    const WriteOptions options{omitNullValues, omitType, omitValues};
    // With definitions given, `params` is not read at all; the values come from the collection
    // inside the definitions.
    if (paramDefs) {
        if (omitNullValues && allNull(*paramDefs))
            return std::nullopt;
        return definitionsObject(*paramDefs, options);
    }
    if (omitNullValues && allNull(params))
        return std::nullopt;
    JsonObject result;
    for (int i = 0; i < params.count(); ++i) {
        const Param &param = params.at(i);
        const bool null = countsAsNull(&param);
        if (omitType) {
            if (!null)
                result.append(param.name(), paramValue(param));
            continue;
        }
        // Unlike definitionsObject, this drops a null parameter even when values are omitted.
        if (null && omitNullValues)
            continue;
        JsonObject full;
        full.append(QStringLiteral("type"), FieldTypeToString(param.dataType()));
        if (!omitValues && !null)
            full.append(QStringLiteral("value"), paramValue(param));
        result.append(param.name(), JsonValue(std::move(full)));
    }
    return result;
}

Params &TDatasetJSONConverter::JSONObjectToParams(const JsonObject &jsonObject, Params &params,
                                                  const TVelorParamDefs *paramDefs)
{
    fillParams(jsonObject, params, paramDefs, false);
    return params;
}

std::unique_ptr<Params> TDatasetJSONConverter::JSONObjectToParams(const JsonObject &jsonObject,
                                                                  const TVelorParamDefs *paramDefs)
{
    auto params = std::make_unique<Params>();
    fillParams(jsonObject, *params, paramDefs, true);
    return params;
}

Params *TDatasetJSONConverter::JSONToParams(const QString &jsonString, Params &params,
                                            const TVelorParamDefs *paramDefs)
{
    // Empty input returns nullptr and leaves `params` untouched. Otherwise the returned pointer is
    // the caller's own `params`, so it must not be deleted through it.
    if (jsonString.isEmpty())
        return nullptr;
    const JsonObject jsonObject = ParseJSONObject(wrapped(jsonString));
    return &JSONObjectToParams(jsonObject, params, paramDefs);
}

std::unique_ptr<Params> TDatasetJSONConverter::JSONToParams(const QString &jsonString,
                                                            const TVelorParamDefs *paramDefs)
{
    if (jsonString.isEmpty())
        return nullptr;
    const JsonObject jsonObject = ParseJSONObject(wrapped(jsonString));
    return JSONObjectToParams(jsonObject, paramDefs);
}

TVelorParamDefs &TDatasetJSONConverter::JSONObjectToParamDefs(const JsonObject &jsonObject,
                                                              TVelorParamDefs &paramDefs)
{
    fillParamDefs(jsonObject, paramDefs);
    return paramDefs;
}

TVelorParamDefs &TDatasetJSONConverter::JSONToParamDefs(const QString &jsonString,
                                                        TVelorParamDefs &paramDefs)
{
    // There is no early return for empty input here: it parses as an empty object, and
    // fillParamDefs then still resets the values.
    const JsonObject jsonObject = ParseJSONObject(wrapped(jsonString));
    return JSONObjectToParamDefs(jsonObject, paramDefs);
}
