/*
 * Parses text into JSON objects, looks up members by name and builds new name/value members. Both
 * parse functions share objectParsed, which turns a failure into an exception, so their callers
 * get an object or a throw. The typed getters all reach FindJSONPair through GetJSONPairValue and
 * share one rule for an absent name: a default if allowMissing is set, otherwise an exception.
 * Date values pass through JsonValueForms in both directions.
 */
#include "data/json/jsonutils.h"

#include "data/dataset/fieldvalue.h"
#include "data/json/jsonvalueforms.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"

#include <QCoreApplication>

namespace {

// Names compare with only a-z folded, as the wire format has always done.
bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // Adding 32 maps A-Z to a-z, as 'A' is 65 and 'a' is 97. Letters outside ASCII must match
        // exactly, so "É" and "é" are different names.
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Being noreturn, it lets the getters dereference their pointer after the missing-name branch
// without a further check.
[[noreturn]] void pairNotFound(const char *routine, const QString &name)
{
    throw Exception(QStringLiteral("JSONUtils.%1: Pair Not Found, %2")
                        .arg(QString::fromLatin1(routine), name));
}

} // namespace

namespace {

JsonObject objectParsed(bool parsed, JsonValue &value, const QString &reason)
{
    if (!parsed) {
        // An out-of-range number is reported as a ConversionError about the number itself: the
        // marker prefix is cut off and the rest of the reason is quoted. Other failures are
        // reported as parse errors.
        if (reason.startsWith(JsonNumberOutOfRange)) {
            throw ConversionError(QCoreApplication::translate("DataSet", "'%1' is not a finite number")
                                      .arg(reason.mid(JsonNumberOutOfRange.size())));
        }
        // The reason names the place and quotes a few characters there: a document may be megabytes long.
        throw Exception(QStringLiteral("Error parsing JSON string: ") + reason);
    }
    // Valid JSON of another kind, such as [1], parses but is refused here.
    if (!value.isObject())
        throw ConversionError(QStringLiteral("Invalid class typecast"));
    // `value` is a local of the parse function that is not read again, so its content can be moved
    // out.
    return std::move(value.object());
}

} // namespace

JsonObject ParseJSONObject(const QString &text)
{
    JsonValue value;
    QString reason;
    const bool parsed = parseJson(text, value, &reason);
    return objectParsed(parsed, value, reason);
}

JsonObject ParseJSONObjectUtf8(QByteArrayView bytes)
{
    JsonValue value;
    QString reason;
    const bool parsed = parseJsonUtf8(bytes, value, &reason);
    return objectParsed(parsed, value, reason);
}

// A null pointer gives a null string, so a lookup result from GetJSONPairValue can be passed
// straight in.
QString JSONToString(const JsonValue *value)
{
    return value ? value->toJson() : QString();
}

QString JSONToString(const JsonValue &value)
{
    return value.toJson();
}

QString JSONToString(const JsonObject &value)
{
    return value.toJson();
}

// Returns the first match, so with duplicate names the later ones are not reached. The pointer
// refers into `object` and is valid only while that object lives and its members are not moved.
const JsonMember *FindJSONPair(const JsonObject &object, const QString &name)
{
    for (const JsonMember &member : object) {
        if (sameName(member.name, name))
            return &member;
    }
    return nullptr;
}

JsonMember *FindJSONPair(JsonObject &object, const QString &name)
{
    for (JsonMember &member : object) {
        if (sameName(member.name, name))
            return &member;
    }
    return nullptr;
}

const JsonValue *GetJSONPairValue(const JsonObject &object, const QString &name)
{
    const JsonMember *member = FindJSONPair(object, name);
    // nullptr means that the name is absent. A member present with a JSON null still gives a
    // pointer, so allowMissing in the getters does not cover it.
    return member ? &member->value : nullptr;
}

QString GetJSONPairValueAsString(const JsonObject &object, const QString &name, bool allowMissing)
{
    const JsonValue *value = GetJSONPairValue(object, name);
    if (!value) {
        if (allowMissing)
            return QString();
        pairNotFound("GetJSONPairValueAsString", name);
    }
    return value->text();
}

qint64 GetJSONPairValueAsInteger(const JsonObject &object, const QString &name, bool allowMissing)
{
    const JsonValue *value = GetJSONPairValue(object, name);
    if (!value) {
        if (allowMissing)
            return 0;
        pairNotFound("GetJSONPairValueAsInteger", name);
    }
    // A JSON integer is taken directly. Anything else goes through its text and the ftLargeint
    // conversion, which is how a quoted "42" is read.
    if (value->isInteger())
        return value->toInteger();
    return FieldValue::toLargeInt(ftLargeint, FieldValue::fromString(ftLargeint, value->text(), name),
                                  name);
}

bool GetJSONPairValueAsBoolean(const JsonObject &object, const QString &name, bool allowMissing)
{
    const JsonValue *value = GetJSONPairValue(object, name);
    if (!value) {
        if (allowMissing)
            return false;
        pairNotFound("GetJSONPairValueAsBoolean", name);
    }
    return value->toBool();
}

QDateTime GetJSONPairValueAsDateTime(const JsonObject &object, const QString &name,
                                     bool allowMissing)
{
    // The string getter does the lookup, so an exception for a missing name carries that getter's
    // name. A permitted absence reaches the reader as an empty string.
    return JsonValueForms::readIsoDateTime(GetJSONPairValueAsString(object, name, allowMissing));
}

JsonMember NewJSONPairStr(const QString &name, const QString &value)
{
    return JsonMember{name, JsonValue(value)};
}

JsonMember NewJSONPairInt(const QString &name, qint64 value)
{
    return JsonMember{name, JsonValue(value)};
}

JsonMember NewJSONPairBool(const QString &name, bool value)
{
    return JsonMember{name, JsonValue(value)};
}

JsonMember NewJSONPairFloat(const QString &name, double value)
{
    return JsonMember{name, JsonValue(value)};
}

JsonMember NewJSONPair(const QString &name, JsonValue value)
{
    return JsonMember{name, std::move(value)};
}

JsonMember NewJSONPairDateTime(const QString &name, bool inputIsUTC, const QDateTime &value)
{
    // An invalid date is written as an empty string, so the member is still present.
    if (!value.isValid())
        return JsonMember{name, JsonValue(QString())};
    // Takes the date and time digits as they stand and labels them UTC, whatever time spec `value`
    // has, so no zone conversion shifts them.
    const QDateTime wallClock(value.date(), value.time(), Qt::UTC);
    QString text = JsonValueForms::isoDateTimeText(wallClock);
    if (!inputIsUTC) {
        // The offset is local time minus UTC. If 12:00 local is 10:00 UTC, it is 7200 seconds, or
        // 120 minutes, and the suffix is +02:00; if it is 15:30 UTC, the offset is -12600 and the
        // suffix -03:30. A zero offset keeps the "Z".
        const qint64 offset = TimeZoneUtils::LocalToUTC(wallClock).secsTo(wallClock);
        if (offset != 0) {
            // The sign is taken off before dividing, so that hours and minutes are both positive
            // and the sign is written once, in front.
            const qint64 minutes = (offset < 0 ? -offset : offset) / 60;
            text.chop(1); // the "Z"
            text += QStringLiteral("%1%2:%3")
                        .arg(QChar(offset < 0 ? u'-' : u'+'))
                        .arg(minutes / 60, 2, 10, QChar(u'0'))
                        .arg(minutes % 60, 2, 10, QChar(u'0'));
        }
    }
    return JsonMember{name, JsonValue(text)};
}
