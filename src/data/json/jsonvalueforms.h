#pragma once

#include "data/dataset/fieldtype.h"
#include "data/json/jsonvalue.h"

#include <QDateTime>
#include <QVariant>

class TVelorFieldDef;

/**
 * The JSON forms of field and parameter values, shared by the dataset,
 * parameter and delta formats. Values cross in the held form of FieldValue.
 */
namespace JsonValueForms {

/// "yyyy-MM-dd'T'HH:mm:ss.zzz'Z'" from the date-time's own fields, no zone conversion.
QString isoDateTimeText(const QDateTime &value);
/// "yyyy-MM-dd".
QString isoDateText(const QDate &value);

/**
 * Reads ISO 8601 text: a date alone, or a date and a time ("T" or a blank
 * between, seconds and fraction optional) with no zone, "Z", or an offset
 * (+hh:mm, +hhmm, +hh). The result is a wall-clock value held in Qt::UTC:
 * as written, or moved to UTC by the offset. Empty text gives an invalid
 * date-time; anything else that is not such a text raises ConversionError.
 */
QDateTime readIsoDateTime(const QString &text);

/**
 * The JSON form of a field value (`held` in the form of `type`; NULL gives
 * JSON null). `def` is the field's definition or nullptr; memos and blobs
 * take a text form from a string or memo definition. A type without a JSON
 * form gives its text and logs that at priority 1.
 */
JsonValue fieldToJson(FieldType type, const QVariant &held, const TVelorFieldDef *def,
                      const QString &fieldName);

/**
 * A JSON value read into the held form of `type`: null (or no value) gives
 * NULL, dates read as ISO 8601, blobs decode base64, numbers stay exact, and
 * anything else converts from the value's text. Text that does not convert
 * raises ConversionError.
 */
QVariant jsonToField(FieldType type, const JsonValue &value, const QString &fieldName);

} // namespace JsonValueForms
