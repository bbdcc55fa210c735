/*
 * Turns JSON text into a tree of values and back, and converts the numbers in that tree between
 * integer, decimal, double and currency form. Text in UTF-8 is validated first and then decoded to
 * UTF-16, which a recursive-descent parser reads in one forward pass; the first failure ends the
 * pass and becomes the message. A number that fits is kept as an integer mantissa and a count of
 * decimals, so it survives reading and writing digit for digit, and the rest become doubles.
 * Writing walks the tree and appends to a single buffer. The number formatters are shared by the
 * writer, the size estimate and the conversions.
 */
#include "data/json/jsonvalue.h"

#include <QHash>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Objects and arrays are read by recursion, so this bounds the stack that a document can use. 512
// nested levels are accepted and the 513th is refused.
constexpr int MaxDepth = 512;
constexpr qsizetype MaxSharedLength = 16; // longer string values are rarely repeated
// Limits each of the two string tables separately. A full table is still searched, but takes no
// new entries.
constexpr qsizetype MaxShared = 8192;
// A short document (a request, one row) repeats too little to pay for the tables that share its strings.
constexpr qsizetype MinSharingDocument = 4096;
// 10^18 is the largest power of ten in a qint64, so a larger scale would have no entry in
// WholePowers.
constexpr int MaxDecimalDigits = 18;

// Powers of ten exactly representable both as qint64 (to 10^18) and as double (to 10^22).
constexpr std::array<qint64, 19> WholePowers = {
    1LL,
    10LL,
    100LL,
    1000LL,
    10000LL,
    100000LL,
    1000000LL,
    10000000LL,
    100000000LL,
    1000000000LL,
    10000000000LL,
    100000000000LL,
    1000000000000LL,
    10000000000000LL,
    100000000000000LL,
    1000000000000000LL,
    10000000000000000LL,
    100000000000000000LL,
    1000000000000000000LL,
};

// Writes `value` as decimal digits at `out`; answers the number of characters.
int formatWhole(qint64 value, char *out)
{
    // The longest qint64, "-9223372036854775808", has 20 characters, so 24 suffice. No terminating
    // zero is written, here or in the other formatters; callers must use the returned count.
    const auto result = std::to_chars(out, out + 24, value);
    return int(result.ptr - out);
}

// Decimal text of mantissa / 10^scale with exactly `scale` decimals.
int formatDecimal(qint64 mantissa, int scale, char *out)
{
    // Expects a scale of at least 1, because the decimal point is written in either branch;
    // callers send scale 0 to formatWhole. The caller's buffer must hold a sign, "0." and up to 18
    // decimals, or 19 digits with a sign and a point.
    char digits[24];
    const bool negative = mantissa < 0;
    // The magnitude in unsigned arithmetic, so the lowest value has one too.
    const quint64 magnitude = negative ? 0 - quint64(mantissa) : quint64(mantissa);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    int count = int(end - digits);
    char *p = out;
    if (negative)
        *p++ = '-';
    // With no digit left for the whole part, a zero is put there and the gap is padded: mantissa
    // -5 with scale 2 has one digit, so it becomes "-0.05".
    if (count <= scale) {
        *p++ = '0';
        *p++ = '.';
        for (int i = count; i < scale; ++i)
            *p++ = '0';
        std::memcpy(p, digits, size_t(count));
        p += count;
    } else {
        // The last `scale` digits go behind the point: 12345 with scale 2 has five digits, three
        // of them whole, and gives "123.45". Trailing zeros stay, so 150 with scale 2 gives
        // "1.50".
        const int whole = count - scale;
        std::memcpy(p, digits, size_t(whole));
        p += whole;
        *p++ = '.';
        std::memcpy(p, digits + whole, size_t(scale));
        p += scale;
    }
    return int(p - out);
}

// General format with up to 15 significant digits ("12.5", "1e+20"); non-finite gives "null".
int formatReal(double value, char *out)
{
    // JSON has no spelling for infinity or NaN, and to_chars would write "inf" or "nan", which no
    // JSON reader accepts.
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return 4;
    }
    const auto result = std::to_chars(out, out + 40, value, std::chars_format::general, 15);
    return int(result.ptr - out);
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool isSurrogate(char16_t c)
{
    // The values D800 to DFFF share their top five bits, 11011, so one mask tests both halves of a
    // pair.
    return (c & 0xF800) == 0xD800;
}

/// The value of four hexadecimal digits at `p`; false when one is not.
bool readHex4(const char16_t *p, char16_t &unit)
{
    // The caller must have checked that four characters remain, as no end is known here. Four
    // digits fill exactly 16 bits, so the sum cannot overflow: "00e9" gives 0x00E9. After a false
    // answer `unit` holds a partial value.
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const char16_t h = p[i];
        int digit = -1;
        if (h >= u'0' && h <= u'9')
            digit = h - u'0';
        else if (h >= u'a' && h <= u'f')
            digit = h - u'a' + 10;
        else if (h >= u'A' && h <= u'F')
            digit = h - u'A' + 10;
        if (digit < 0)
            return false;
        unit = char16_t(unit * 16 + digit);
    }
    return true;
}

/// The offset of the first byte of `bytes` that does not begin a valid UTF-8 sequence (RFC 3629: no
/// overlong forms, no surrogates, nothing above U+10FFFF); -1 when all are valid.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        // Plain ASCII, eight bytes at a time.
        while (i + 8 <= size) {
            quint64 word = 0;
            // Copying avoids a misaligned read. The mask tests the top bit of each byte, so the
            // byte order of the machine does not matter. A word with a non-ASCII byte is left to
            // the code below, which takes one character and then tries whole words again.
            std::memcpy(&word, data + i, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const uchar lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80; // the range the second byte must fall in
        uchar high = 0xBF;
        // C0 and C1 could only begin overlong two-byte forms, so the range starts at C2. Those
        // two, stray continuation bytes (80 to BF) and F5 upwards fall through to the last branch
        // and are refused.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // a surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return i;
        }
        // The length test must come first, since it keeps the reads of the following bytes inside
        // the data. The narrowed range refuses E0 80 80 (overlong) and ED A0 80 (the surrogate
        // D800) at their second byte; later bytes need only be continuation bytes.
        if (size - i < length || data[i + 1] < low || data[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return i;
        }
        i += length;
    }
    return -1;
}

/// A text quoted in a message, cut to `limit` characters with "…".
QString cutForMessage(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    return text.left(limit).toString() + u'…';
}

} // namespace

// Writes compact JSON text straight into a growing UTF-16 buffer.
class JsonWriter
{
public:
    void write(const JsonValue &value);
    void writeObject(const JsonObject &object);
    void writeArray(const JsonArray &array);
    void writeString(QStringView text);
    void writeNumber(const JsonValue::Number &number);
    void writeReal(double value);

    // Ends the writer's use: the buffer is moved out while the length and capacity stay as they
    // were, so a further write would go through a stale pointer. The resize drops the unused tail
    // of the buffer.
    QString take()
    {
        m_buffer.resize(m_length);
        return std::move(m_buffer);
    }

private:
    void reserve(qsizetype more)
    {
        if (m_length + more > m_capacity)
            grow(more);
    }
    void grow(qsizetype more)
    {
        // Doubling keeps the cost of many small appends linear, and the second term covers one
        // large append. The data pointer must be fetched again after each resize, because the
        // buffer may have moved.
        m_capacity = std::max({m_capacity * 2, m_length + more, qsizetype(256)});
        m_buffer.resize(m_capacity);
        m_data = reinterpret_cast<char16_t *>(m_buffer.data());
    }
    void put(char16_t c)
    {
        reserve(1);
        m_data[m_length++] = c;
    }
    void putLatin1(const char *text, int count)
    {
        // Reserving once for the whole text lets the loop store without a test per character. Each
        // byte becomes one UTF-16 unit, which is right for Latin-1 only.
        reserve(count);
        for (int i = 0; i < count; ++i)
            m_data[m_length + i] = char16_t(uchar(text[i]));
        m_length += count;
    }
    void putEscape(char16_t c);

    QString m_buffer;
    char16_t *m_data = nullptr;
    qsizetype m_length = 0;
    qsizetype m_capacity = 0;
};

void JsonWriter::write(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Undefined:
        // An undefined value leaves no text at all. Inside an object or array that would give
        // broken JSON such as {"a":}, so writeObject and writeArray skip such members before the
        // name or comma is written.
        break;
    case JsonValue::Type::Null:
        putLatin1("null", 4);
        break;
    case JsonValue::Type::Bool:
        if (std::get<bool>(value.m_data))
            putLatin1("true", 4);
        else
            putLatin1("false", 5);
        break;
    case JsonValue::Type::Number:
        if (const JsonValue::Real *real = value.real())
            writeReal(real->value);
        else
            writeNumber(*value.exact());
        break;
    case JsonValue::Type::String:
        writeString(std::get<QString>(value.m_data));
        break;
    case JsonValue::Type::Array:
        writeArray(value.array());
        break;
    case JsonValue::Type::Object:
        writeObject(value.object());
        break;
    }
}

void JsonWriter::writeObject(const JsonObject &object)
{
    put(u'{');
    bool first = true;
    for (const JsonMember &member : object) {
        if (member.value.isUndefined())
            continue;
        // The comma depends on what was written, not on the position, so a skipped first member
        // leaves no leading comma.
        if (!first)
            put(u',');
        first = false;
        writeString(member.name);
        put(u':');
        write(member.value);
    }
    put(u'}');
}

void JsonWriter::writeArray(const JsonArray &array)
{
    put(u'[');
    bool first = true;
    for (const JsonValue &element : array) {
        // Skipping shifts the later elements: an array of 1, undefined and 2 is written as [1,2].
        if (element.isUndefined())
            continue;
        if (!first)
            put(u',');
        first = false;
        write(element);
    }
    put(u']');
}

void JsonWriter::writeNumber(const JsonValue::Number &number)
{
    char text[48];
    int count = 0;
    if (number.scale == 0)
        count = formatWhole(number.whole, text);
    else
        count = formatDecimal(number.whole, number.scale, text);
    putLatin1(text, count);
}

void JsonWriter::writeReal(double value)
{
    char text[48];
    putLatin1(text, formatReal(value, text));
}

void JsonWriter::putEscape(char16_t c)
{
    static const char hex[] = "0123456789abcdef";
    char text[6] = {'\\', 'u', '0', '0', '0', '0'};
    int count = 2;
    switch (c) {
    case u'"':
        text[1] = '"';
        break;
    case u'\\':
        text[1] = '\\';
        break;
    case u'\b':
        text[1] = 'b';
        break;
    case u'\f':
        text[1] = 'f';
        break;
    case u'\n':
        text[1] = 'n';
        break;
    case u'\r':
        text[1] = 'r';
        break;
    case u'\t':
        text[1] = 't';
        break;
    default:
        text[2] = hex[(c >> 12) & 0xF];
        text[3] = hex[(c >> 8) & 0xF];
        text[4] = hex[(c >> 4) & 0xF];
        text[5] = hex[c & 0xF];
        count = 6;
        break;
    }
    putLatin1(text, count);
}

void JsonWriter::writeString(QStringView text)
{
    const auto *chars = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    // Room for the text and both quotes, which is exact when nothing needs escaping. Escapes use
    // up more, so flush, put and putEscape reserve again for themselves.
    reserve(size + 2);
    m_data[m_length++] = u'"';
    qsizetype runStart = 0;
    // Characters that need no change are gathered as a run and copied in one block. `runStart` is
    // read by reference, so it must be moved past the special character after each flush. An empty
    // run copies nothing.
    auto flush = [&](qsizetype upTo) {
        const qsizetype count = upTo - runStart;
        if (count > 0) {
            reserve(count);
            std::memcpy(m_data + m_length, chars + runStart, size_t(count) * sizeof(char16_t));
            m_length += count;
        }
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        // The ordinary character passes with one test. Anything in the surrogate range drops
        // through, to be checked for its other half.
        if (c >= 0x20 && c != u'"' && c != u'\\' && (c < 0xD800 || c > 0xDFFF))
            continue;
        if (isHighSurrogate(c) && i + 1 < size && isLowSurrogate(chars[i + 1])) {
            ++i; // a valid pair is written as it is
            continue;
        }
        flush(i);
        // Half a surrogate pair has no UTF-8 form, and the reader refuses it: it becomes the replacement
        // character, as decoding damaged UTF-8 makes it. Control characters, quotes and backslashes are escaped.
        if (isSurrogate(c))
            put(u'\uFFFD');
        else
            putEscape(c);
        runStart = i + 1;
    }
    flush(size);
    put(u'"');
}

// Reads JSON text into values; member names that repeat (the rows of a
// dataset) share one string.
class JsonParser
{
public:
    explicit JsonParser(QStringView text)
        : m_p(reinterpret_cast<const char16_t *>(text.data()))
        , m_begin(m_p)
        , m_end(m_p + text.size())
        , m_share(text.size() >= MinSharingDocument)
    {
    }

    bool parse(JsonValue &value)
    {
        skipBlanks();
        if (!parseValue(value, 0))
            return false;
        // Only blanks may follow the value. This also catches a literal that runs on: in "truex"
        // the word is accepted and the x is refused here.
        skipBlanks();
        if (m_p != m_end)
            return fail("unexpected text after the value");
        return true;
    }

    QString error() const { return m_error; }

private:
    bool fail(const char *what) { return failAt(what, m_p); }
    /// Keeps the first failure: its reason, where it is and the text around it.
    bool failAt(const char *what, const char16_t *at)
    {
        // Failures are passed up through every level, so the innermost and most precise one must
        // win. The offset counts UTF-16 units, not bytes, even when the text came in as UTF-8.
        if (m_error.isEmpty()) {
            const qsizetype offset = at - m_begin;
            m_error = QStringLiteral("%1 at offset %2 near %3")
                          .arg(QString::fromLatin1(what))
                          .arg(qint64(offset))
                          .arg(jsonExcerpt(QStringView(m_begin, m_end - m_begin), offset));
        }
        return false;
    }
    void skipBlanks()
    {
        while (m_p < m_end && (*m_p == u' ' || *m_p == u'\n' || *m_p == u'\r' || *m_p == u'\t'))
            ++m_p;
    }
    // Moves on only when the whole word matches, so a failure is reported at its first letter.
    bool literal(const char *word, int length)
    {
        if (m_end - m_p < length)
            return false;
        for (int i = 0; i < length; ++i) {
            if (m_p[i] != char16_t(word[i]))
                return false;
        }
        m_p += length;
        return true;
    }

    bool parseValue(JsonValue &value, int depth);
    bool parseObject(JsonValue &value, int depth);
    bool parseArray(JsonValue &value, int depth);
    bool parseString(QString &text, bool isName);
    bool parseEscaped(QString &text, const char16_t *start);
    bool parseNumber(JsonValue &value);

    const char16_t *m_p;
    const char16_t *m_begin;
    const char16_t *m_end;
    const bool m_share;
    QString m_error;
    // Used as a stack shared by all nesting levels: an object remembers the size at its start,
    // appends its own members and takes them off at its end. Inner objects finish first, so an
    // outer object's members stay together, and the storage is reused between objects.
    std::vector<JsonMember> m_members; // members of the objects being read
    std::vector<JsonValue> m_elements; // elements of the arrays being read
    // The keys are views into the source text and own nothing, so a lookup needs no new string.
    // Names and values have separate tables, so many different values cannot crowd out the member
    // names.
    QHash<QStringView, QString> m_names;
    QHash<QStringView, QString> m_values;
};

bool JsonParser::parseValue(JsonValue &value, int depth)
{
    if (m_p >= m_end)
        return fail("value expected");
    switch (*m_p) {
    case u'{':
        // The depth grows here only. parseObject and parseArray hand their own depth down
        // unchanged, so the outermost container is at depth 1.
        return parseObject(value, depth + 1);
    case u'[':
        return parseArray(value, depth + 1);
    case u'"': {
        QString text;
        if (!parseString(text, false))
            return false;
        value = JsonValue(std::move(text));
        return true;
    }
    case u't':
        if (!literal("true", 4))
            return fail("invalid literal");
        value = JsonValue(true);
        return true;
    case u'f':
        if (!literal("false", 5))
            return fail("invalid literal");
        value = JsonValue(false);
        return true;
    case u'n':
        if (!literal("null", 4))
            return fail("invalid literal");
        value = JsonValue::null();
        return true;
    default:
        if (*m_p == u'-' || (*m_p >= u'0' && *m_p <= u'9'))
            return parseNumber(value);
        return fail("value expected");
    }
}

bool JsonParser::parseObject(JsonValue &value, int depth)
{
    if (depth > MaxDepth)
        return fail("nesting too deep");
    ++m_p; // '{'
    // An index rather than an iterator or pointer, because nested objects append to the same
    // vector and may move its storage.
    const size_t base = m_members.size();
    skipBlanks();
    // The empty object is settled before the loop, so the loop can insist on a name. After a comma
    // a closing brace is therefore refused: {"a":1,} fails with "member name expected".
    if (m_p < m_end && *m_p == u'}') {
        ++m_p;
        value = JsonValue(JsonObject());
        return true;
    }
    for (;;) {
        skipBlanks();
        if (m_p >= m_end || *m_p != u'"')
            return fail("member name expected");
        m_members.emplace_back();
        // Writing straight into the new member is fine here, since parseString does not touch the
        // member vector. The value below is read into a local for the opposite reason. Repeated
        // names are not checked; each is kept as a member of its own.
        if (!parseString(m_members.back().name, true))
            return false;
        skipBlanks();
        if (m_p >= m_end || *m_p != u':')
            return fail("':' expected");
        ++m_p;
        skipBlanks();
        JsonValue member;
        if (!parseValue(member, depth))
            return false;
        // The member vector may have grown while the value was read.
        m_members[m_members.size() - 1].value = std::move(member);
        skipBlanks();
        if (m_p < m_end && *m_p == u',') {
            ++m_p;
            continue;
        }
        if (m_p < m_end && *m_p == u'}') {
            ++m_p;
            break;
        }
        return fail("',' or '}' expected");
    }
    JsonObject object;
    // Moves this object's members out in one exactly sized step. The shortening that follows drops
    // the emptied slots, so the enclosing object again finds its own last member at the end.
    object.m_members.assign(std::make_move_iterator(m_members.begin() + qsizetype(base)),
                            std::make_move_iterator(m_members.end()));
    m_members.resize(base);
    value = JsonValue(std::move(object));
    return true;
}

bool JsonParser::parseArray(JsonValue &value, int depth)
{
    if (depth > MaxDepth)
        return fail("nesting too deep");
    ++m_p; // '['
    // Works as in parseObject, on a separate stack: objects inside arrays and arrays inside
    // objects each disturb only their own kind.
    const size_t base = m_elements.size();
    skipBlanks();
    if (m_p < m_end && *m_p == u']') {
        ++m_p;
        value = JsonValue(JsonArray());
        return true;
    }
    for (;;) {
        skipBlanks();
        // Read into a local and appended only when complete, so inner arrays push and remove their
        // elements before this one takes its place. In [1,] the closing bracket is met here and
        // gives "value expected".
        JsonValue element;
        if (!parseValue(element, depth))
            return false;
        m_elements.push_back(std::move(element));
        skipBlanks();
        if (m_p < m_end && *m_p == u',') {
            ++m_p;
            continue;
        }
        if (m_p < m_end && *m_p == u']') {
            ++m_p;
            break;
        }
        return fail("',' or ']' expected");
    }
    JsonArray array(std::make_move_iterator(m_elements.begin() + qsizetype(base)),
                    std::make_move_iterator(m_elements.end()));
    m_elements.resize(base);
    value = JsonValue(std::move(array));
    return true;
}

// The common case, a string without escapes, is a plain slice of the source. At the first
// backslash parseEscaped takes over from the same position, and the results it makes do not go
// into the shared tables.
bool JsonParser::parseString(QString &text, bool isName)
{
    ++m_p; // opening quote
    const char16_t *start = m_p;
    while (m_p < m_end) {
        const char16_t c = *m_p;
        if (c == u'"') {
            const QStringView raw(start, m_p - start);
            ++m_p;
            // Rows repeat the same member names and many short values (codes,
            // flags, cities): each is made once and shared.
            if (!m_share || (!isName && raw.size() > MaxSharedLength)) {
                text = raw.toString();
                return true;
            }
            // Names are looked up whatever their length, values only up to MaxSharedLength. The
            // hit assigns the stored QString, whose characters Qt shares until one copy is
            // changed.
            QHash<QStringView, QString> &shared = isName ? m_names : m_values;
            const auto it = shared.constFind(raw);
            if (it != shared.constEnd()) {
                text = it.value();
            } else {
                text = raw.toString();
                if (shared.size() < MaxShared)
                    shared.insert(raw, text);
            }
            return true;
        }
        if (c == u'\\')
            return parseEscaped(text, start);
        if (c < 0x20)
            return fail("control character in string");
        if (isSurrogate(c)) {
            // A high half must be followed directly by a low half. The extra step taken for a
            // valid pair, with the one below, passes both units.
            if (!isHighSurrogate(c) || m_end - m_p < 2 || !isLowSurrogate(m_p[1]))
                return fail("half of a surrogate pair in string");
            ++m_p;
        }
        ++m_p;
    }
    return fail("unterminated string");
}

bool JsonParser::parseEscaped(QString &text, const char16_t *start)
{
    // Starts with the characters already passed, from the opening quote up to the first backslash,
    // so nothing is read twice.
    std::u16string buffer(start, m_p);
    while (m_p < m_end) {
        const char16_t c = *m_p;
        if (c == u'"') {
            ++m_p;
            text = QString::fromUtf16(buffer.data(), qsizetype(buffer.size()));
            return true;
        }
        if (c < 0x20)
            return fail("control character in string");
        if (c != u'\\') {
            if (isSurrogate(c)) {
                if (!isHighSurrogate(c) || m_end - m_p < 2 || !isLowSurrogate(m_p[1]))
                    return fail("half of a surrogate pair in string");
                buffer.push_back(c);
                ++m_p;
            }
            buffer.push_back(*m_p);
            ++m_p;
            continue;
        }
        if (m_end - m_p < 2)
            return fail("unterminated string");
        const char16_t escape = m_p[1];
        m_p += 2;
        switch (escape) {
        case u'"':
        case u'\\':
        case u'/':
            buffer.push_back(escape);
            break;
        case u'b':
            buffer.push_back(u'\b');
            break;
        case u'f':
            buffer.push_back(u'\f');
            break;
        case u'n':
            buffer.push_back(u'\n');
            break;
        case u'r':
            buffer.push_back(u'\r');
            break;
        case u't':
            buffer.push_back(u'\t');
            break;
        case u'u': {
            const char16_t *escapeStart = m_p - 2;
            char16_t unit = 0;
            if (m_end - m_p < 4 || !readHex4(m_p, unit))
                return fail("invalid \\u escape");
            m_p += 4;
            if (isSurrogate(unit)) {
                // Only a high half followed by the escape of a low half is a character.
                char16_t second = 0;
                if (!isHighSurrogate(unit) || m_end - m_p < 6 || m_p[0] != u'\\' || m_p[1] != u'u'
                    || !readHex4(m_p + 2, second) || !isLowSurrogate(second))
                    return failAt("\\u escape of half a surrogate pair", escapeStart);
                buffer.push_back(unit);
                unit = second;
                m_p += 6;
            }
            buffer.push_back(unit);
            break;
        }
        default:
            // Steps back to the backslash, so that the reported offset names the start of the
            // escape.
            m_p -= 2;
            return fail("invalid escape");
        }
    }
    return fail("unterminated string");
}

bool JsonParser::parseNumber(JsonValue &value)
{
    // Kept for the slow path and the stored literal. The digits are gathered as one whole number
    // and the decimals counted: 12.50 gives mantissa 1250 and scale 2, so its trailing zero
    // survives.
    const char16_t *start = m_p;
    bool negative = false;
    if (*m_p == u'-') {
        negative = true;
        ++m_p;
    }
    auto isDigit = [this] { return m_p < m_end && *m_p >= u'0' && *m_p <= u'9'; };
    if (!isDigit())
        return fail("digit expected");
    quint64 mantissa = 0;
    int digits = 0; // significant digits gathered into the mantissa
    bool exact = true;
    auto gather = [&] {
        const int digit = *m_p - u'0';
        // Zeros before the first significant digit do not use up the digit limit, though the
        // caller still counts them in the scale: 0.05 gives mantissa 5 with scale 2.
        if (digits == 0 && digit == 0)
            return; // leading zeros add nothing
        // Nineteen digits always fit a quint64, so the multiplication cannot wrap. A digit that is
        // dropped clears `exact`, which rules out both exact forms below.
        if (digits >= 19 || mantissa > (std::numeric_limits<quint64>::max() - quint64(digit)) / 10) {
            exact = false;
            return;
        }
        mantissa = mantissa * 10 + quint64(digit);
        ++digits;
    };
    // A leading zero must stand alone, so 0 and 0.5 are numbers and 01 is not.
    if (*m_p == u'0') {
        ++m_p;
        if (isDigit())
            return fail("leading zero in number");
    } else {
        while (isDigit()) {
            gather();
            ++m_p;
        }
    }
    int scale = 0;
    if (m_p < m_end && *m_p == u'.') {
        ++m_p;
        if (!isDigit())
            return fail("digit expected");
        while (isDigit()) {
            gather();
            ++scale;
            ++m_p;
        }
    }
    bool hasExponent = false;
    if (m_p < m_end && (*m_p == u'e' || *m_p == u'E')) {
        hasExponent = true;
        ++m_p;
        if (m_p < m_end && (*m_p == u'+' || *m_p == u'-'))
            ++m_p;
        if (!isDigit())
            return fail("digit expected");
        // The exponent is only checked for form. Any number with one, even 1e3, goes to the double
        // path.
        while (isDigit())
            ++m_p;
    }
    // The negative range reaches one further: -9223372036854775808 is still an integer, while the
    // same digits without the sign become a double. Negating in unsigned arithmetic makes that
    // lowest value without overflow.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    if (!hasExponent && exact && scale == 0 && mantissa <= limit) {
        value = JsonValue(negative ? qint64(0 - mantissa) : qint64(mantissa));
        return true;
    }
    if (!hasExponent && exact && scale <= MaxDecimalDigits && mantissa <= limit) {
        value = JsonValue::decimal(negative ? qint64(0 - mantissa) : qint64(mantissa), scale);
        return true;
    }
    // Anything else is read as the nearest double.
    std::string latin;
    // The characters passed so far are ASCII signs, digits, a point and an e, so narrowing them
    // loses nothing. from_chars reads them the same way under any locale.
    latin.reserve(size_t(m_p - start));
    for (const char16_t *c = start; c < m_p; ++c)
        latin.push_back(char(*c));
    double real = 0.0;
    const auto result = std::from_chars(latin.data(), latin.data() + latin.size(), real);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as 0; too large is refused, since no
        // field or reader can hold an infinity.
        const bool huge = latin.find_first_of("eE") == std::string::npos
                          || latin[latin.find_first_of("eE") + 1] != '-';
        if (huge) {
            m_p = start;
            if (m_error.isEmpty())
                m_error = JsonNumberOutOfRange
                    + cutForMessage(QString::fromLatin1(latin.data(), qsizetype(latin.size())), 40);
            return false;
        }
        real = 0.0;
    } else if (result.ec != std::errc()) {
        return fail("invalid number");
    }
    // The source spelling is copied next to the double, so text() can return all its digits, and
    // the value does not depend on the source text staying alive.
    value.m_data = JsonValue::Real{
        real, std::make_shared<const QString>(reinterpret_cast<const QChar *>(start), qsizetype(m_p - start))};
    return true;
}

// Has no source spelling to keep, so text() formats such a number with up to 15 significant
// digits.
JsonValue::JsonValue(double value)
    : m_data(Real{value, nullptr})
{
}

JsonValue JsonValue::null()
{
    JsonValue value;
    value.m_data = Null();
    return value;
}

JsonValue JsonValue::decimal(qint64 mantissa, int scale)
{
    JsonValue value;
    // The clamp keeps every stored scale a valid index into WholePowers. The mantissa is not
    // adjusted, so a caller should pass a scale from 0 to 18.
    value.m_data = Number{mantissa, std::clamp(scale, 0, MaxDecimalDigits)};
    return value;
}

JsonValue JsonValue::fromCurrency(Currency value)
{
    qint64 mantissa = value.raw();
    int scale = 4;
    // Drops trailing zeros from the four fixed decimals: raw 125000 is divided three times to 125
    // with scale 1, which is 12.5. Raw 0 ends at scale 0 and is written as 0.
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return decimal(mantissa, scale);
}

QString JsonValue::toString() const
{
    // Unlike text(), this does not convert: a number or boolean gives empty text.
    return isString() ? std::get<QString>(m_data) : QString();
}

bool JsonValue::isInteger() const
{
    // Asks for the stored form, not the numeric value: 1.0 was read with scale 1 and 1e3 as a
    // double, so both answer false.
    const Number *n = exact();
    return n && n->scale == 0;
}

qint64 JsonValue::toInteger() const
{
    if (const Real *r = real()) {
        // Converting NaN or a double outside the qint64 range is undefined in C++, so these cases
        // are settled first: NaN gives 0 and values beyond either end give the nearest limit. The
        // constant is 2^63, the first double too large.
        if (std::isnan(r->value))
            return 0;
        if (r->value >= 9.2233720368547758e18)
            return std::numeric_limits<qint64>::max();
        if (r->value <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        return qint64(r->value);
    }
    const Number *n = exact();
    if (!n)
        return 0;
    if (n->scale == 0)
        return n->whole;
    // Integer division cuts towards zero, as the double branch does: -1.9 is -19 / 10 and gives
    // -1.
    return n->whole / WholePowers[size_t(n->scale)];
}

double JsonValue::toDouble() const
{
    if (const Real *r = real())
        return r->value;
    if (!exact())
        return 0.0;
    const Number &n = *exact();
    if (n.scale == 0)
        return double(n.whole);
    // Both operands exact, so one division gives the correctly rounded value.
    constexpr qint64 exactLimit = qint64(1) << 53;
    // Below 2^53 the mantissa converts to double without loss. A larger one would be rounded once
    // in the conversion and again in the division, so it goes through its decimal text, which
    // from_chars rounds once.
    if (n.whole > -exactLimit && n.whole < exactLimit)
        return double(n.whole) / double(WholePowers[size_t(n.scale)]);
    char text[48];
    const int count = formatDecimal(n.whole, n.scale, text);
    double value = 0.0;
    std::from_chars(text, text + count, value);
    return value;
}

// Every path goes through `result`, so a failed conversion gives a default Currency, and `ok`,
// which may be null, tells it from a real zero. Text and booleans fail; they are not converted.
Currency JsonValue::toCurrency(bool *ok) const
{
    auto result = [ok](Currency value, bool valid) {
        if (ok)
            *ok = valid;
        return valid ? value : Currency();
    };
    if (const Real *r = real()) {
        bool valid = false;
        const Currency value = Currency::fromDouble(r->value, &valid);
        return result(value, valid);
    }
    if (!exact())
        return result(Currency(), false);
    const Number &n = *exact();
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    if (n.scale <= 4) {
        // Brings the mantissa to four decimals: 12.5 is 125 with scale 1, times 1000 is raw
        // 125000. The limit is divided by the factor beforehand, since testing the product would
        // come after the overflow.
        const qint64 factor = WholePowers[size_t(4 - n.scale)];
        if (n.whole > max / factor || n.whole < -(max / factor))
            return result(Currency(), false);
        return result(Currency::fromRaw(n.whole * factor), true);
    }
    // More than four decimals: round halves away from zero, as money does.
    const qint64 divisor = WholePowers[size_t(n.scale - 4)];
    qint64 raw = n.whole / divisor;
    const qint64 rest = n.whole % divisor;
    // 1.23455 is 123455 with divisor 10: raw 12345, rest 5, and 10 >= 10 rounds up to 12346. For
    // -1.23455 the rest is -5 and the result -12346. The divisor is at most 10^14, so doubling the
    // rest cannot overflow.
    if ((rest < 0 ? -rest : rest) * 2 >= divisor)
        raw += n.whole < 0 ? -1 : 1;
    return result(Currency::fromRaw(raw), true);
}

QString JsonValue::text() const
{
    switch (type()) {
    case Type::Undefined:
    case Type::Null:
        return QString();
    case Type::Bool:
        return std::get<bool>(m_data) ? QStringLiteral("true") : QStringLiteral("false");
    case Type::String:
        return std::get<QString>(m_data);
    case Type::Number:
        // A number read from text as a double returns its source spelling here, while toJson()
        // formats the double anew. Other numbers, arrays and objects use their JSON text.
        if (const Real *r = real(); r && r->literal)
            return *r->literal;
        break;
    case Type::Array:
    case Type::Object:
        break;
    }
    return toJson();
}

QString JsonValue::toJson() const
{
    JsonWriter writer;
    writer.write(*this);
    return writer.take();
}

const JsonArray &JsonValue::array() const
{
    // One empty array serves every value that is not an array, so callers can loop over the result
    // without testing the type first.
    static const JsonArray empty;
    return isArray() ? std::get<JsonArray>(m_data) : empty;
}

JsonArray &JsonValue::array()
{
    // Asking a changeable value for its array turns it into one: a string or number held before is
    // lost. Use the const form to look without changing; object() works the same way.
    if (!isArray())
        m_data = JsonArray();
    return std::get<JsonArray>(m_data);
}

const JsonObject &JsonValue::object() const
{
    static const JsonObject empty;
    return isObject() ? std::get<JsonObject>(m_data) : empty;
}

JsonObject &JsonValue::object()
{
    if (!isObject())
        m_data = JsonObject();
    return std::get<JsonObject>(m_data);
}

qint64 JsonValue::estimatedByteSize() const
{
    switch (type()) {
    case Type::Undefined:
        return 0;
    case Type::Null:
        return 4;
    case Type::Bool:
        return toBool() ? 4 : 5;
    case Type::String:
        return 6 * qint64(std::get<QString>(m_data).size()) + 2;
    case Type::Number: {
        char text[48];
        // Formats into a scratch buffer for the length only, with the same routines the writer
        // uses, so numbers are counted exactly.
        if (const Real *r = real())
            return formatReal(r->value, text);
        const Number &n = *exact();
        if (n.scale == 0)
            return formatWhole(n.whole, text);
        return formatDecimal(n.whole, n.scale, text);
    }
    case Type::Array: {
        const JsonArray &elements = array();
        if (elements.empty())
            return 2;
        // One for the opening bracket, then one per element for the comma or closing bracket
        // behind it: [1,2] gives 1 + 2 + 2 = 5. Undefined elements add one although the writer
        // skips them.
        qint64 size = 1;
        for (const JsonValue &element : elements)
            size += element.estimatedByteSize() + 1;
        return size;
    }
    case Type::Object: {
        const JsonObject &members = object();
        if (members.isEmpty())
            return 2;
        qint64 size = 1;
        // Each member adds its name at six per unit, two quotes, the colon, the value and the
        // comma or closing brace. {"a":1} is estimated at 1 + 6 + 2 + 1 + 1 + 1 = 12, against 7
        // written.
        for (const JsonMember &member : members)
            size += 6 * qint64(member.name.size()) + 2 + 1 + member.value.estimatedByteSize() + 1;
        return size;
    }
    }
    return 0;
}

const JsonValue *JsonObject::value(QStringView name) const
{
    // Searches in order and compares case exactly, so of repeated names the first wins. The
    // pointer leads into the object's own storage and must not be kept across a change to its
    // members.
    for (const JsonMember &member : m_members) {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

JsonValue *JsonObject::value(QStringView name)
{
    for (JsonMember &member : m_members) {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

QString JsonObject::toJson() const
{
    JsonWriter writer;
    writer.writeObject(*this);
    return writer.take();
}

QString arrayToJson(const JsonArray &array)
{
    JsonWriter writer;
    writer.writeArray(array);
    return writer.take();
}

bool parseJson(QStringView text, JsonValue &value, QString *error)
{
    JsonParser parser(text);
    // Parsing into a local keeps a half-read tree from the caller: after a failure `value` is
    // undefined, not partly filled. On success `error` is left as it was, so the return value is
    // what to test.
    JsonValue parsed;
    if (!parser.parse(parsed)) {
        value = JsonValue();
        if (error)
            *error = parser.error();
        return false;
    }
    value = std::move(parsed);
    return true;
}

bool parseJsonUtf8(QByteArrayView bytes, JsonValue &value, QString *error)
{
    // Must come before the decoding, because QString::fromUtf8 silently replaces bad bytes with
    // U+FFFD and the damage would then pass as text. The position in this message counts bytes,
    // unlike the offsets from the parser.
    if (const qsizetype invalid = firstInvalidUtf8(bytes); invalid >= 0) {
        value = JsonValue();
        if (error)
            *error = QStringLiteral("text that is not valid UTF-8 at byte %1").arg(qint64(invalid));
        return false;
    }
    // The decoded text is a temporary that lives until the call returns, which is long enough for
    // the parser's views into it.
    return parseJson(QString::fromUtf8(bytes), value, error);
}

QString jsonExcerpt(QStringView text, qsizetype at)
{
    constexpr qsizetype Around = 20;
    // A position outside the text is moved to the nearest end, so an error at the very end shows
    // the last 20 characters. In a text of 100, position 30 shows characters 10 to 49 with "…" on
    // both sides.
    at = std::clamp<qsizetype>(at, 0, text.size());
    const qsizetype from = std::max<qsizetype>(0, at - Around);
    const qsizetype to = std::min<qsizetype>(text.size(), at + Around);
    const auto *chars = reinterpret_cast<const char16_t *>(text.data());
    QString excerpt;
    excerpt.reserve(to - from + 4);
    excerpt += u'"';
    if (from > 0)
        excerpt += u'…';
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = chars[i];
        // The test is against `to`, not the end of the text: a pair whose second half falls
        // outside the excerpt counts as split, and its first half is replaced below.
        if (isHighSurrogate(c) && i + 1 < to && isLowSurrogate(chars[i + 1])) {
            excerpt += QChar(c);
            excerpt += QChar(chars[++i]);
        } else if (isSurrogate(c)) {
            excerpt += QChar(u'\uFFFD'); // a half pair, or a pair the cut split: no text can carry it
        } else {
            excerpt += c < 0x20 ? QChar(u' ') : QChar(c); // one line of a log or a message box
        }
    }
    if (to < text.size())
        excerpt += u'…';
    excerpt += u'"';
    return excerpt;
}
