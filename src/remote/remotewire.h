#pragma once

#include "data/currency.h"
#include "data/json/jsonvalue.h"
#include "remote/remotemethodcatalogue.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

/**
 * How a C++ type of a declared method travels: on the remote-procedure
 * channel as one element of the positional array, on the JSON path as the
 * value of a named member. Each form reads back to the value it was made
 * from, on both paths:
 *
 * | C++             | channel                                     | JSON member                            |
 * |-----------------|---------------------------------------------|----------------------------------------|
 * | qint64, int     | whole number (an int refuses a wider value) | whole number; a text holding one reads |
 * | bool            | true / false                                | true / false                           |
 * | QString         | string (null reads empty)                   | string; a number reads as its text     |
 * | Currency        | decimal text, at most four decimals         | exact decimal number                   |
 * | QDateTime       | "yyyy-MM-ddTHH:mm:ss.zzz", null for none    | ISO 8601 text, "" for none             |
 * | QDate           | the date-time at midnight, null for none    | ISO 8601 text at midnight "Z", "" for none |
 * | QList<qint64>   | array of whole numbers                      | array of whole numbers                 |
 * | std::optional<T>| null for none, else T's form                | null for none (or left out), else T's  |
 *
 * A channel value of the wrong kind reads as none, with `expected` naming
 * what was wanted ("an integer"); a JSON value that does not convert raises
 * ConversionError. A JSON member left out reads as the type's empty value.
 */
template <typename T>
struct RemoteWire;

namespace RemoteWireDetail {

/// A whole number of the channel; none for any other value.
std::optional<qint64> wholeNumber(const QJsonValue &value);
/// A JSON member's whole number: a number, or a text holding one; none and null read 0.
qint64 jsonWholeNumber(const JsonValue &value);

} // namespace RemoteWireDetail

template <>
struct RemoteWire<qint64>
{
    static constexpr RemoteType type = RemoteType::Int64;
    static QJsonValue toChannel(qint64 value) { return QJsonValue(value); }
    static std::optional<qint64> fromChannel(const QJsonValue &value, const char *&expected)
    {
        expected = "an integer";
        return RemoteWireDetail::wholeNumber(value);
    }
    static JsonValue toJson(qint64 value) { return JsonValue(value); }
    static qint64 fromJson(const JsonValue &value) { return RemoteWireDetail::jsonWholeNumber(value); }
};

template <>
struct RemoteWire<int>
{
    static constexpr RemoteType type = RemoteType::Integer;
    static QJsonValue toChannel(int value) { return QJsonValue(value); }
    static std::optional<int> fromChannel(const QJsonValue &value, const char *&expected);
    static JsonValue toJson(int value) { return JsonValue(value); }
    static int fromJson(const JsonValue &value);
};

template <>
struct RemoteWire<bool>
{
    static constexpr RemoteType type = RemoteType::Boolean;
    static QJsonValue toChannel(bool value) { return QJsonValue(value); }
    static std::optional<bool> fromChannel(const QJsonValue &value, const char *&expected)
    {
        expected = "true or false";
        return value.isBool() ? std::optional<bool>(value.toBool()) : std::nullopt;
    }
    static JsonValue toJson(bool value) { return JsonValue(value); }
    static bool fromJson(const JsonValue &value) { return value.toBool(); }
};

/// A result only (a rate): read back as the number it was sent as.
template <>
struct RemoteWire<double>
{
    static constexpr RemoteType type = RemoteType::Double;
    static QJsonValue toChannel(double value) { return QJsonValue(value); }
    static std::optional<double> fromChannel(const QJsonValue &value, const char *&expected)
    {
        expected = "a number";
        return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
    }
    static JsonValue toJson(double value) { return JsonValue(value); }
    static double fromJson(const JsonValue &value) { return value.toDouble(); }
};

template <>
struct RemoteWire<QString>
{
    static constexpr RemoteType type = RemoteType::String;
    static QJsonValue toChannel(const QString &value) { return QJsonValue(value); }
    static std::optional<QString> fromChannel(const QJsonValue &value, const char *&expected)
    {
        expected = "a text";
        if (value.isNull())
            return QString();
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    }
    static JsonValue toJson(const QString &value) { return JsonValue(value); }
    static QString fromJson(const JsonValue &value) { return value.text(); }
};

template <>
struct RemoteWire<Currency>
{
    static constexpr RemoteType type = RemoteType::Currency;
    static QJsonValue toChannel(Currency value) { return QJsonValue(value.toString()); }
    static std::optional<Currency> fromChannel(const QJsonValue &value, const char *&expected);
    static JsonValue toJson(Currency value) { return JsonValue::fromCurrency(value); }
    static Currency fromJson(const JsonValue &value);
};

template <>
struct RemoteWire<QDateTime>
{
    static constexpr RemoteType type = RemoteType::DateTime;
    static QJsonValue toChannel(const QDateTime &value);
    static std::optional<QDateTime> fromChannel(const QJsonValue &value, const char *&expected);
    static JsonValue toJson(const QDateTime &value);
    static QDateTime fromJson(const JsonValue &value);
};

template <>
struct RemoteWire<QDate>
{
    static constexpr RemoteType type = RemoteType::DateTime;
    static QJsonValue toChannel(const QDate &value);
    static std::optional<QDate> fromChannel(const QJsonValue &value, const char *&expected);
    static JsonValue toJson(const QDate &value);
    static QDate fromJson(const JsonValue &value);
};

template <>
struct RemoteWire<QList<qint64>>
{
    static constexpr RemoteType type = RemoteType::Variant;
    static QJsonValue toChannel(const QList<qint64> &value);
    static std::optional<QList<qint64>> fromChannel(const QJsonValue &value, const char *&expected);
    static JsonValue toJson(const QList<qint64> &value);
    static QList<qint64> fromJson(const JsonValue &value);
};

template <typename T>
struct RemoteWire<std::optional<T>>
{
    static constexpr RemoteType type = RemoteWire<T>::type;
    static QJsonValue toChannel(const std::optional<T> &value)
    {
        return value ? RemoteWire<T>::toChannel(*value) : QJsonValue(QJsonValue::Null);
    }
    static std::optional<std::optional<T>> fromChannel(const QJsonValue &value, const char *&expected)
    {
        if (value.isNull())
            return std::optional<T>();
        std::optional<T> read = RemoteWire<T>::fromChannel(value, expected);
        if (!read)
            return std::nullopt;
        return read;
    }
    static JsonValue toJson(const std::optional<T> &value)
    {
        return value ? RemoteWire<T>::toJson(*value) : JsonValue::null();
    }
    static std::optional<T> fromJson(const JsonValue &value)
    {
        if (value.isNull() || value.isUndefined())
            return std::nullopt;
        return RemoteWire<T>::fromJson(value);
    }
};

/// The declared type name the catalogue shows for `T` ("Int64", "string", "TDateTime").
template <typename T>
QString remoteTypeName()
{
    return RemoteMethodCatalogue::typeName(RemoteWire<T>::type);
}
