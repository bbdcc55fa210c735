#pragma once

#include "data/currency.h"
#include "data/dataset/fieldtype.h"

#include <QDateTime>
#include <QVariant>

/**
 * Conversions between the typed forms a caller reads and writes and the one
 * form a field or parameter of a given type holds. An invalid QVariant is
 * NULL; anything else is a value, so an empty text is not NULL.
 *
 * The held forms: QString for text types, int for ftSmallint and ftInteger,
 * qlonglong for ftLargeint, bool, double for ftFloat, Currency for ftCurrency
 * and ftFMTBcd (four decimals), QDate, QTime, QDateTime for ftDateTime and
 * ftTimeStamp, QByteArray for ftBlob. An ftUnknown value is kept as given.
 *
 * Date-times are wall-clock values, kept exactly as written: a written
 * QDateTime gives its date and time whatever zone it carries, and a read one
 * carries Qt::UTC only as a gap-free holder of those fields (as
 * TimeZoneUtils does). Which zone a column means is the module's business.
 *
 * Texts are read and written in one fixed form (decimal point, ISO dates),
 * never in the user's locale. Floating-point and money values written into a
 * whole-number field round to the nearest whole number, halves to even. A
 * value that does not fit its type, or a conversion the type cannot make,
 * raises ConversionError naming the field.
 */
namespace FieldValue {

QVariant fromString(FieldType type, const QString &text, const QString &fieldName);
QVariant fromLargeInt(FieldType type, qint64 value, const QString &fieldName);
QVariant fromFloat(FieldType type, double value, const QString &fieldName);
QVariant fromCurrency(FieldType type, Currency value, const QString &fieldName);
QVariant fromDateTime(FieldType type, const QDateTime &value, const QString &fieldName);
QVariant fromBoolean(FieldType type, bool value, const QString &fieldName);
/// Dispatches on the variant's own type; an invalid variant gives NULL.
QVariant fromVariant(FieldType type, const QVariant &value, const QString &fieldName);
/// The same, taking over `value` when it is already in the held form, without copying it.
QVariant fromVariant(FieldType type, QVariant &&value, const QString &fieldName);

/// Text of a held value: empty for NULL, "True"/"False" for booleans.
QString toString(FieldType type, const QVariant &value);
/// The value as a whole number; NULL gives 0. Text types are parsed.
qint64 toLargeInt(FieldType type, const QVariant &value, const QString &fieldName);
double toFloat(FieldType type, const QVariant &value, const QString &fieldName);
Currency toCurrency(FieldType type, const QVariant &value, const QString &fieldName);
/// NULL gives an invalid QDateTime; a time alone sits on 1899-12-30.
QDateTime toDateTime(FieldType type, const QVariant &value, const QString &fieldName);
/// Text is true when it begins with T, t, Y or y; numbers when not 0; NULL is false.
bool toBoolean(FieldType type, const QVariant &value, const QString &fieldName);

/**
 * A value read from a money column kept in `unit`, in the held form of a
 * money field (Currency). With MoneyUnit::Cents a whole number counts
 * hundredths (1234 is 12.34); anything else converts as fromVariant() does
 * for ftCurrency. NULL stays NULL.
 */
QVariant fromStoredMoney(MoneyUnit unit, const QVariant &stored, const QString &fieldName);
/**
 * A money field's held value as a column kept in `unit` takes it: with
 * MoneyUnit::Cents whole hundredths (qlonglong), rounded halves away from
 * zero; otherwise the value as it is. NULL stays NULL.
 */
QVariant toStoredMoney(MoneyUnit unit, const QVariant &held);

/// Exact equality of two held values; NULL equals only NULL.
bool same(const QVariant &left, const QVariant &right);

} // namespace FieldValue
