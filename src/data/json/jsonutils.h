#pragma once

#include "data/json/jsonvalue.h"

#include <QDateTime>
#include <QString>

/**
 * The small JSON routines every JSON user of the program shares. Failures
 * raise Exception (ConversionError for values that do not convert) with the
 * message a caller may show.
 */

/**
 * Parses `text` into an object. Text that is not JSON raises "Error parsing
 * JSON string: " followed by the reason, where it is and a short excerpt
 * there (parseJson); JSON that is not an object raises ConversionError
 * "Invalid class typecast".
 */
JsonObject ParseJSONObject(const QString &text);
/// As ParseJSONObject, for UTF-8 bytes; bytes that are not valid UTF-8 are refused the same way.
JsonObject ParseJSONObjectUtf8(QByteArrayView bytes);

/// The value's JSON text; empty text for no value (nullptr or undefined).
QString JSONToString(const JsonValue *value);
QString JSONToString(const JsonValue &value);
QString JSONToString(const JsonObject &value);

/// The first member whose name equals `name` ignoring the case of a-z only; nullptr when absent.
const JsonMember *FindJSONPair(const JsonObject &object, const QString &name);
JsonMember *FindJSONPair(JsonObject &object, const QString &name);
/// That member's value, or nullptr.
const JsonValue *GetJSONPairValue(const JsonObject &object, const QString &name);

/// The value's text (a string's characters, a number's digits). When absent:
/// empty text with `allowMissing`, else "JSONUtils.GetJSONPairValueAsString: Pair Not Found, " + name.
QString GetJSONPairValueAsString(const JsonObject &object, const QString &name, bool allowMissing);
/// The number as a 64-bit integer (a text that is not a whole number raises
/// ConversionError). When absent: 0, or "JSONUtils.GetJSONPairValueAsInteger: Pair Not Found, " + name.
qint64 GetJSONPairValueAsInteger(const JsonObject &object, const QString &name, bool allowMissing);
/// True for JSON true; JSON false and every other value give false. When absent:
/// false, or "JSONUtils.GetJSONPairValueAsBoolean: Pair Not Found, " + name.
bool GetJSONPairValueAsBoolean(const JsonObject &object, const QString &name, bool allowMissing);
/**
 * The value's text read as ISO 8601: a time without zone or with "Z" is taken
 * as UTC, one with an offset is moved to UTC. The result carries Qt::UTC; an
 * empty text gives an invalid date-time. Absent as for strings; a text that
 * is not a date raises ConversionError.
 */
QDateTime GetJSONPairValueAsDateTime(const JsonObject &object, const QString &name,
                                     bool allowMissing);

JsonMember NewJSONPairStr(const QString &name, const QString &value);
JsonMember NewJSONPairInt(const QString &name, qint64 value);
JsonMember NewJSONPairBool(const QString &name, bool value);
JsonMember NewJSONPairFloat(const QString &name, double value);
JsonMember NewJSONPair(const QString &name, JsonValue value);
/**
 * A member whose string is the ISO 8601 form of `value` with milliseconds:
 * its date and time followed by "Z" when `inputIsUTC`; else `value` is a
 * local wall-clock time and gets the local offset ("+02:00", "Z" at zero),
 * as the debug log stamps its lines.
 */
JsonMember NewJSONPairDateTime(const QString &name, bool inputIsUTC, const QDateTime &value);
