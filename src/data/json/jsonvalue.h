#pragma once

#include "data/currency.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <variant>
#include <vector>

class JsonValue;
struct JsonMember;
using JsonArray = std::vector<JsonValue>;

/**
 * A JSON object whose members stay in the order they were added. Lookups by
 * name are linear, which suits the small objects of these formats; repeated
 * names are kept and the first one is found.
 */
class JsonObject
{
public:
    JsonObject();
    JsonObject(const JsonObject &other);
    JsonObject(JsonObject &&other) noexcept;
    JsonObject &operator=(const JsonObject &other);
    JsonObject &operator=(JsonObject &&other) noexcept;
    ~JsonObject();

    int count() const;
    bool isEmpty() const;
    const JsonMember &at(int index) const;
    JsonMember &at(int index);
    void reserve(int count);
    void append(QString name, JsonValue value);
    void append(JsonMember member);

    /// The value of the first member named exactly `name`, or nullptr.
    const JsonValue *value(QStringView name) const;
    JsonValue *value(QStringView name);

    std::vector<JsonMember>::const_iterator begin() const;
    std::vector<JsonMember>::const_iterator end() const;
    std::vector<JsonMember>::iterator begin();
    std::vector<JsonMember>::iterator end();

    /// Compact JSON text.
    QString toJson() const;

private:
    friend class JsonParser;
    std::vector<JsonMember> m_members;
};

/**
 * One JSON value as the JSON forms of datasets, parameters and deltas use it.
 * Unlike QJsonObject, objects keep their members in the order they were
 * added (and keep repeated names), which the dataset format depends on: the
 * field entries of the metadata are the dataset's fields in order.
 *
 * A default-constructed value is undefined: "no value at all", as opposed to
 * the JSON null. Numbers keep an exact form: whole numbers as 64-bit
 * integers, decimal literals whose digits fit 64 bits as a scaled integer (so
 * 12.50 reads back as the text "12.50" and as the exact money value), and
 * anything else (exponents, more digits) as a double that keeps the number as
 * the document wrote it, so a reader that cannot take it names it as written.
 * Copies are deep; moves are cheap.
 */
class JsonValue
{
public:
    enum class Type : quint8 { Undefined, Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(bool value) : m_data(value) {}
    JsonValue(int value) : m_data(Number{qint64(value), 0}) {}
    JsonValue(qint64 value) : m_data(Number{value, 0}) {}
    JsonValue(double value);
    JsonValue(QString value) : m_data(std::move(value)) {}
    JsonValue(const char *value) : m_data(QString::fromUtf8(value)) {}
    JsonValue(JsonArray value) : m_data(std::move(value)) {}
    JsonValue(JsonObject value) : m_data(std::move(value)) {}

    static JsonValue null();
    /// The exact number mantissa / 10^scale (scale 0 to 18).
    static JsonValue decimal(qint64 mantissa, int scale);
    /// The money value as an exact decimal number ("12.5", "100").
    static JsonValue fromCurrency(Currency value);

    Type type() const { return m_data.index() == RealIndex ? Type::Number : Type(m_data.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool toBool() const { return isBool() && std::get<bool>(m_data); }
    /// The characters of a string; empty text for any other value.
    QString toString() const;
    /// Whether the number is written as a whole number that fits 64 bits.
    bool isInteger() const;
    /// Whether the number is held as a double: written with an exponent or with more digits than 64 bits hold.
    bool isReal() const { return m_data.index() == RealIndex; }
    /// A whole number's value; other numbers are rounded toward zero, non-numbers give 0.
    qint64 toInteger() const;
    double toDouble() const;
    /// A number as money, exact up to four decimals; `ok` false for a non-number or overflow.
    Currency toCurrency(bool *ok = nullptr) const;

    /**
     * The value's text as the JSON forms read it: a string's characters, a
     * number's literal (a number read as a double: as the document wrote it),
     * "true" or "false", empty text for null and for no value, and the JSON
     * text of an array or object.
     */
    QString text() const;

    /// Compact JSON text (no blanks); empty text for an undefined value.
    QString toJson() const;

    const JsonArray &array() const;
    JsonArray &array();
    const JsonObject &object() const;
    JsonObject &object();

    /// Estimated encoded size in bytes: 6 per character of a string plus 2,
    /// a number's text length, and containers the sum of their parts.
    qint64 estimatedByteSize() const;

private:
    friend class JsonWriter;
    friend class JsonParser;

    struct Null
    {
    };
    // An exact number: `whole` alone when scale is 0, else a mantissa with `scale` decimals up to 18.
    struct Number
    {
        qint64 whole = 0;
        int scale = 0;
    };
    // A number held as the nearest double; `literal` is its text as a document wrote it (none when made
    // from a double). Shared, so that the value stays as small as the other kinds.
    struct Real
    {
        double value = 0.0;
        std::shared_ptr<const QString> literal;
    };
    static constexpr size_t RealIndex = 7;

    const Number *exact() const { return std::get_if<Number>(&m_data); }
    const Real *real() const { return std::get_if<Real>(&m_data); }

    std::variant<std::monostate, Null, bool, Number, QString, JsonArray, JsonObject, Real> m_data;
};

/// One member of a JSON object: a name and its value.
struct JsonMember
{
    QString name;
    JsonValue value;
};

inline JsonObject::JsonObject() = default;
inline JsonObject::JsonObject(const JsonObject &other) = default;
inline JsonObject::JsonObject(JsonObject &&other) noexcept = default;
inline JsonObject &JsonObject::operator=(const JsonObject &other) = default;
inline JsonObject &JsonObject::operator=(JsonObject &&other) noexcept = default;
inline JsonObject::~JsonObject() = default;
inline int JsonObject::count() const { return int(m_members.size()); }
inline bool JsonObject::isEmpty() const { return m_members.empty(); }
inline const JsonMember &JsonObject::at(int index) const { return m_members[size_t(index)]; }
inline JsonMember &JsonObject::at(int index) { return m_members[size_t(index)]; }
inline void JsonObject::reserve(int count) { m_members.reserve(size_t(count)); }
inline void JsonObject::append(QString name, JsonValue value)
{
    m_members.push_back(JsonMember{std::move(name), std::move(value)});
}
inline void JsonObject::append(JsonMember member) { m_members.push_back(std::move(member)); }
inline std::vector<JsonMember>::const_iterator JsonObject::begin() const { return m_members.begin(); }
inline std::vector<JsonMember>::const_iterator JsonObject::end() const { return m_members.end(); }
inline std::vector<JsonMember>::iterator JsonObject::begin() { return m_members.begin(); }
inline std::vector<JsonMember>::iterator JsonObject::end() { return m_members.end(); }

/// Compact JSON text of an array.
QString arrayToJson(const JsonArray &array);

/// The start of parseJson's reason for a number too large for a double; the
/// number follows as the text wrote it.
inline constexpr QLatin1StringView JsonNumberOutOfRange{"number out of range: "};

/**
 * Reads JSON text (RFC 8259: one value, blanks around it allowed) into
 * `value`. On malformed text answers false and leaves `value` undefined;
 * `error` then gets the reason, the offset (in characters from the start)
 * where reading stopped and a short excerpt of the text there, never the
 * whole text. Nesting deeper than 512 levels is refused, and so are a number
 * too large for a double (JsonNumberOutOfRange) and a string holding half of
 * a surrogate pair (escaped or not), which no UTF-8 text can carry.
 */
bool parseJson(QStringView text, JsonValue &value, QString *error = nullptr);

/// As parseJson, for UTF-8 bytes: bytes that are not valid UTF-8 are refused, naming the first one's offset.
bool parseJsonUtf8(QByteArrayView bytes, JsonValue &value, QString *error = nullptr);

/// At most a few dozen characters of `text` around offset `at`, quoted, with "…" where cut: what a
/// message about a document quotes of it.
QString jsonExcerpt(QStringView text, qsizetype at);
