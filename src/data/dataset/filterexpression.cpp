/*
 * Turns a filter text into a tree of operator nodes and tests rows against it with three-valued
 * logic, where a comparison with NULL is neither true nor false and only a true result accepts the
 * row. The text passes through tokenize() and the recursive Parser into a Program, whose nodes,
 * list entries and constants refer to each other by index. An Evaluator then walks that Program
 * for one row at a time, fetching field values through FilterRow. For stored tables, bind()
 * derives a Plan of steps that read typed columns directly and hand whatever they cannot treat
 * that way back to the Evaluator. Both routes must give the same answer for the same row, so a
 * change to the comparison rules in one has to be repeated in the other.
 */
#include "data/dataset/filterexpression.h"

#include "data/currency.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The context string must stay the same as the one in the QT_TRANSLATE_NOOP calls of coerceText(),
// because those messages are only marked there and are looked up later through this function.
QString tr(const char *text)
{
    return QCoreApplication::translate("FilterExpression", text);
}

// One day in milliseconds, 24 * 60 * 60 * 1000. Date-times are stored as day * MsecsPerDay + time
// of day, so this is also the factor between a number of days and a shift of a date-time.
constexpr qint64 MsecsPerDay = 86400000;
// Beyond this, a malicious or broken text would exhaust the stack while parsing.
constexpr int MaxNesting = 200;

// The kind decides which member of Value is meaningful. Float uses `real`, Text uses string(),
// Null uses nothing, and the others use `whole` in a unit that depends on the kind, so two `whole`
// numbers may be compared directly only after their kinds have been checked.
enum class Kind : quint8 { Null, Boolean, Integer, Currency, Float, DateTime, Text };

struct Literal;

/**
 * One operand while a row is tested. `whole` holds Booleans (0/1), whole
 * numbers, money (ten-thousandths) and date-times (milliseconds counted from
 * Julian day 0 on the wall clock); `real` holds floating point. A text literal
 * is not copied per row: `literal` points at it.
 */
struct Value
{
    Kind kind = Kind::Null;
    qint64 whole = 0;
    double real = 0;
    QString text;
    // Set only in the copies that Evaluator::value() hands out. It also tells a quoted constant
    // from a text that came out of a row, which changes how NULL and unreadable texts are treated.
    const Literal *literal = nullptr;

    const QString &string() const;
};

// A constant of the text, with what a quoted text reads as, worked out once.
struct Literal
{
    Value value;
    QString text;
    // The three readings are filled in for quoted texts only. Kind::Null in one of them means that
    // the text cannot be read that way, which becomes an error only when a comparison or
    // calculation asks for that reading.
    Value asNumber;
    Value asDateTime;
    Value asBoolean;
};

// Reads through the constant when there is one, since the value's own `text` is left empty in that
// case. Code that needs the characters of a Text value has to come through here rather than use
// `text`.
const QString &Value::string() const
{
    return literal && kind == Kind::Text ? literal->text : text;
}

Value nullValue()
{
    return {};
}

Value wholeValue(Kind kind, qint64 whole)
{
    Value value;
    value.kind = kind;
    value.whole = whole;
    return value;
}

// NaN and infinities become NULL. A NaN let through would be neither less nor greater than another
// number, and compareNumbers() would then report it as equal to everything.
Value realValue(double real)
{
    if (!std::isfinite(real))
        return nullValue();
    Value value;
    value.kind = Kind::Float;
    value.real = real;
    return value;
}

Value textValue(QString text)
{
    Value value;
    value.kind = Kind::Text;
    value.text = std::move(text);
    return value;
}

// Example: 1970-01-01 is Julian day 2440588, so 00:00:01 on that day gives 2440588 * 86400000 +
// 1000 = 210866803201000. No time zone takes part, so two date-times compare by their written
// fields alone.
qint64 wallClock(const QDate &date, const QTime &time)
{
    return date.toJulianDay() * MsecsPerDay + time.msecsSinceStartOfDay();
}

// The day a time without a date sits on, as the dataset reads it.
const QDate &zeroDate()
{
    static const QDate date(1899, 12, 30);
    return date;
}

// Reads exactly `count` ASCII digits. `at` moves only on success, which lets readDateTime() try
// the month as digits and then as a name from the same place. `result` may already have been
// overwritten when false is returned.
bool readDigits(QStringView text, qsizetype &at, int count, int &result)
{
    if (at + count > text.size())
        return false;
    result = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[at + i];
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 + (c.unicode() - u'0');
    }
    at += count;
    return true;
}

// Returns 1 to 12, or 0 when the three letters are no English month, which the caller takes as a
// failed reading.
int monthFromAbbreviation(QStringView text)
{
    static const char16_t *const names[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                            u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    for (int month = 0; month < 12; ++month) {
        if (text.compare(QStringView(names[month]), Qt::CaseInsensitive) == 0)
            return month + 1;
    }
    return 0;
}

/**
 * "yyyy-MM-dd" or "yyyy-MMM-dd" (English month abbreviation), optionally
 * followed by blanks and "HH:mm" or "HH:mm:ss". Parsed by hand because the
 * month names must not follow the user's locale.
 */
Value readDateTime(QStringView text)
{
    text = text.trimmed();
    qsizetype at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    // The bounds check has to stand before text[at++], because the && and || chains rely on
    // stopping early to avoid indexing past the end. The same pattern repeats for each separator
    // below.
    if (!readDigits(text, at, 4, year) || at >= text.size() || text[at++] != u'-')
        return nullValue();
    if (!readDigits(text, at, 2, month)) {
        if (at + 3 > text.size())
            return nullValue();
        month = monthFromAbbreviation(text.mid(at, 3));
        if (month == 0)
            return nullValue();
        at += 3;
    }
    if (at >= text.size() || text[at++] != u'-' || !readDigits(text, at, 2, day))
        return nullValue();
    // Digits alone do not make a date: "2024-02-30" passes the reading above and is turned away
    // here. The time gets the same check further down, so "25:00" is refused too.
    const QDate date(year, month, day);
    if (!date.isValid())
        return nullValue();
    // A date without a time means midnight, so a date-time of 2024-01-05 08:30 is greater than
    // '2024-01-05', not equal to it.
    QTime time(0, 0);
    if (at < text.size()) {
        if (text[at] != u' ')
            return nullValue();
        while (at < text.size() && text[at] == u' ')
            ++at;
        int hour = 0;
        int minute = 0;
        int second = 0;
        if (!readDigits(text, at, 2, hour) || at >= text.size() || text[at++] != u':'
            || !readDigits(text, at, 2, minute))
            return nullValue();
        if (at < text.size() && (text[at++] != u':' || !readDigits(text, at, 2, second)))
            return nullValue();
        // Anything left after the seconds makes the whole text unreadable, fractions of a second
        // included.
        if (at != text.size())
            return nullValue();
        time = QTime(hour, minute, second);
        if (!time.isValid())
            return nullValue();
    }
    return wholeValue(Kind::DateTime, wallClock(date, time));
}

Value readNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return nullValue();
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return wholeValue(Kind::Integer, whole);
    const double real = text.toDouble(&ok);
    return ok ? realValue(real) : nullValue();
}

// Only the first letter after trimming counts, in either case: "yes" and "T" are true, "No" and
// "false" are false. A digit is not understood, so "1" gives NULL.
Value readBoolean(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return nullValue();
    switch (text.front().toUpper().unicode()) {
    case u'T':
    case u'Y':
        return wholeValue(Kind::Boolean, 1);
    case u'F':
    case u'N':
        return wholeValue(Kind::Boolean, 0);
    default:
        return nullValue();
    }
}

// The held object itself: the variant's own type was checked, so no conversion runs.
template<typename T>
const T &held(const QVariant &variant)
{
    return *static_cast<const T *>(variant.constData());
}

// Brings a field's variant to one of the kinds the comparisons know. Invalid variants, and valid
// ones that hold an invalid date, time or date-time, both become NULL.
Value fromVariant(const QVariant &variant)
{
    if (!variant.isValid())
        return nullValue();
    switch (variant.metaType().id()) {
    case QMetaType::QString:
        return textValue(held<QString>(variant));
    case QMetaType::Bool:
        return wholeValue(Kind::Boolean, held<bool>(variant) ? 1 : 0);
    case QMetaType::Int:
        return wholeValue(Kind::Integer, held<int>(variant));
    case QMetaType::LongLong:
        return wholeValue(Kind::Integer, held<qlonglong>(variant));
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return wholeValue(Kind::Integer, variant.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong whole = variant.toULongLong();
        // Unsigned numbers above the qint64 range would turn negative if cast, so they go on as
        // floating point, at the price of exactness in the last digits.
        if (whole > qulonglong(std::numeric_limits<qint64>::max()))
            return realValue(double(whole));
        return wholeValue(Kind::Integer, qint64(whole));
    }
    case QMetaType::Double:
        return realValue(held<double>(variant));
    case QMetaType::Float:
        return realValue(variant.toDouble());
    case QMetaType::QDate: {
        const QDate &date = held<QDate>(variant);
        return date.isValid() ? wholeValue(Kind::DateTime, wallClock(date, QTime(0, 0))) : nullValue();
    }
    case QMetaType::QTime: {
        const QTime &time = held<QTime>(variant);
        // A time alone is placed on 1899-12-30, so 08:30 equals the date-time 1899-12-30 08:30 and
        // times still order correctly among themselves.
        return time.isValid() ? wholeValue(Kind::DateTime, wallClock(zeroDate(), time)) : nullValue();
    }
    case QMetaType::QDateTime: {
        const QDateTime &stamp = held<QDateTime>(variant);
        return stamp.isValid() ? wholeValue(Kind::DateTime, wallClock(stamp.date(), stamp.time()))
                               : nullValue();
    }
    case QMetaType::QByteArray:
        // Latin-1 maps each byte to exactly one character, so no byte is lost or merged and blobs
        // compare as texts byte by byte.
        return textValue(QString::fromLatin1(held<QByteArray>(variant)));
    default:
        break;
    }
    // Currency is not a built-in meta type and has no constant id for the switch, so it is
    // recognised by comparing meta types. The raw number goes over unchanged, already in
    // ten-thousandths.
    if (variant.metaType() == QMetaType::fromType<Currency>())
        return wholeValue(Kind::Currency, held<Currency>(variant).raw());
    return textValue(variant.toString());
}

// Gives UPPER and LOWER a text for an argument of any kind, and gives a folded constant its text.
// The form is fixed and does not follow the user's locale.
QString textOf(const Value &value)
{
    switch (value.kind) {
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return value.whole ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer:
        return QString::number(value.whole);
    case Kind::Currency:
        return Currency::fromRaw(value.whole).toString();
    case Kind::Float:
        return QString::number(value.real, 'g', QLocale::FloatingPointShortest);
    case Kind::DateTime: {
        qint64 day = value.whole / MsecsPerDay;
        // Division rounds towards zero, but the time of day must not be negative. For whole = -1
        // the quotient is 0 and the remainder -1, so the day becomes -1 and the time 86399999 ms,
        // the last millisecond of that day.
        if (value.whole % MsecsPerDay < 0)
            --day;
        const QTime time = QTime::fromMSecsSinceStartOfDay(int(value.whole - day * MsecsPerDay));
        return QDateTime(QDate::fromJulianDay(day), time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case Kind::Text:
        return value.string();
    }
    return {};
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Boolean:
        return tr("a Boolean value");
    case Kind::DateTime:
        return tr("a date and time");
    case Kind::Text:
        return tr("a text");
    default:
        return tr("a number");
    }
}

// Money is divided back to units (raw 125000 is 12.5). Booleans and whole numbers convert as they
// are. Texts and NULL must have been dealt with before, since neither keeps a number in these
// members.
double realOf(const Value &value)
{
    switch (value.kind) {
    case Kind::Currency:
        return double(value.whole) / double(Currency::Scale);
    case Kind::Float:
        return value.real;
    default:
        return double(value.whole);
    }
}

int sign(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Compares whole units with ten-thousandths exactly, without overflowing.
int compareUnitsWithRaw(qint64 units, qint64 raw)
{
    qint64 floor = raw / Currency::Scale;
    qint64 fraction = raw % Currency::Scale;
    // Makes the quotient a true floor for negative money. Raw -15000 (-1.5) first gives -1 and
    // -5000, then -2 and 5000, so -1 compares as greater and -2 as smaller.
    if (fraction < 0) {
        --floor;
        fraction += Currency::Scale;
    }
    if (units != floor)
        return sign(units, floor);
    return fraction == 0 ? 0 : -1;
}

// A Float on either side moves the comparison to doubles; otherwise it stays exact. Booleans take
// part as 0 and 1, so a true Boolean equals the number 1. The result of compareUnitsWithRaw() is
// negated when the money is on the left, because that function takes the whole number first.
int compareNumbers(const Value &left, const Value &right)
{
    if (left.kind == Kind::Float || right.kind == Kind::Float) {
        const double a = realOf(left);
        const double b = realOf(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    const bool leftMoney = left.kind == Kind::Currency;
    const bool rightMoney = right.kind == Kind::Currency;
    if (leftMoney == rightMoney)
        return sign(left.whole, right.whole);
    return leftMoney ? -compareUnitsWithRaw(right.whole, left.whole) : compareUnitsWithRaw(left.whole, right.whole);
}

// The order matters: isCondition() takes everything from Equal onwards as a condition and
// everything before it as a value. A new operator must be placed on the right side of that border.
enum class Op : quint8 {
    Field,
    Literal,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Upper,
    Lower,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    In,
    IsNull,
    IsNotNull,
    And,
    Or,
    Not,
};

bool isCondition(Op op)
{
    return op >= Op::Equal;
}

// Nodes refer to their operands by index, not by pointer, because the vector that holds them
// reallocates while the parser is still adding. Operands are added before the node that uses them,
// so they have lower indexes.
struct Node
{
    Op op;
    int position;  // 1-based, for messages
    int a = -1;    // field index, literal index or first operand
    int b = -1;    // second operand; for In the first list entry in Program::items
    int count = 0; // In: number of list entries
};

enum class Truth : quint8 { False, True, Unknown };

Truth truthOf(bool value)
{
    return value ? Truth::True : Truth::False;
}

} // namespace

struct FilterExpression::Program
{
    std::vector<Node> nodes;
    // Node indexes of the IN entries. The entries of one list lie next to each other, so a node
    // needs only the first position and the count.
    std::vector<int> items;
    std::vector<Literal> literals;
    int root = -1;
};

namespace {

// Reports a problem with the filter itself by throwing, so neither parsing nor a row's test goes
// on afterwards. The position counts characters from 1, and the full filter text goes into the
// exception as well.
[[noreturn]] void fail(const QString &expression, int position, const QString &problem)
{
    throw DataSetError(tr("Error in filter expression at position %1: %2").arg(position).arg(problem), expression);
}

// Holds the program, the row and the expression text by reference, so it must not outlive them. It
// is built for a single test and keeps no state between rows.
class Evaluator
{
public:
    Evaluator(const FilterExpression::Program &program, const FilterRow &row, Qt::CaseSensitivity textComparison,
              const QString &expression)
        : m_program(program)
        , m_row(row)
        , m_textComparison(textComparison)
        , m_expression(expression)
    {
    }

    // test() is for condition nodes and value() for value nodes. Neither checks which it was
    // given; the parser's requireCondition() and requireValue() guarantee it when the tree is
    // built.
    Truth test(int index) const;
    Value value(int index) const;

private:
    // Must differ from the -1, 0 and 1 of a real order. Callers have to check for it before
    // looking at the sign, or a comparison with NULL would count as "greater".
    static constexpr int Unordered = 2;

    int compare(const Value &left, const Value &right, const Node &node) const;
    Value coerceText(const Value &text, Kind wanted, const Node &node) const;
    Value arithmetic(const Node &node) const;
    [[noreturn]] void cannotCompare(const Node &node, Kind left, Kind right) const;
    [[noreturn]] void cannotCalculate(const Node &node, Kind left, Kind right) const;

    const FilterExpression::Program &m_program;
    const FilterRow &m_row;
    Qt::CaseSensitivity m_textComparison;
    const QString &m_expression;
};

void Evaluator::cannotCompare(const Node &node, Kind left, Kind right) const
{
    fail(m_expression, node.position, tr("cannot compare %1 with %2").arg(kindName(left), kindName(right)));
}

void Evaluator::cannotCalculate(const Node &node, Kind left, Kind right) const
{
    QString symbol;
    switch (node.op) {
    case Op::Add:
        symbol = QStringLiteral("+");
        break;
    case Op::Multiply:
        symbol = QStringLiteral("*");
        break;
    case Op::Divide:
        symbol = QStringLiteral("/");
        break;
    default:
        symbol = QStringLiteral("-");
        break;
    }
    fail(m_expression, node.position, tr("cannot calculate %1 %2 %3").arg(kindName(left), symbol, kindName(right)));
}

// A text that meets a number, a date-time or a Boolean is read as one. A quoted
// constant was read while compiling; failing to read it is the filter's fault.
Value Evaluator::coerceText(const Value &text, Kind wanted, const Node &node) const
{
    Value result;
    const char *problem = nullptr;
    if (wanted == Kind::DateTime) {
        result = text.literal ? text.literal->asDateTime : readDateTime(text.string());
        problem = QT_TRANSLATE_NOOP("FilterExpression", "'%1' is not a valid date and time");
    } else if (wanted == Kind::Boolean) {
        result = text.literal ? text.literal->asBoolean : readBoolean(text.string());
        problem = QT_TRANSLATE_NOOP("FilterExpression", "'%1' is not a Boolean value");
    } else {
        result = text.literal ? text.literal->asNumber : readNumber(text.string());
        problem = QT_TRANSLATE_NOOP("FilterExpression", "'%1' is not a number");
    }
    if (result.kind == Kind::Null && text.literal)
        fail(m_expression, node.position, tr(problem).arg(text.string()));
    return result;
}

// Returns -1, 0 or 1, or Unordered when NULL takes part. The steps go from the most special case
// to plain numbers, and each relies on the earlier ones having removed their kinds.
int Evaluator::compare(const Value &left, const Value &right, const Node &node) const
{
    if (left.kind == Kind::Null || right.kind == Kind::Null) {
        // A value never given counts as the empty text it is compared with.
        const Value &other = left.kind == Kind::Null ? right : left;
        // Only an empty text written in the filter matches NULL: with NULL in Name, Name = '' is
        // true and Name <> '' is false. An empty text found in another field does not match, nor
        // do two NULLs match each other.
        if (other.kind == Kind::Text && other.literal && other.string().isEmpty())
            return 0;
        return Unordered;
    }
    if (left.kind == Kind::Text && right.kind == Kind::Text) {
        const int order = QString::compare(left.string(), right.string(), m_textComparison);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (left.kind == Kind::Text || right.kind == Kind::Text) {
        const bool textLeft = left.kind == Kind::Text;
        const Value &other = textLeft ? right : left;
        // Any number kind asks for a number; the text's own form decides whole or not.
        const Kind wanted = other.kind == Kind::DateTime || other.kind == Kind::Boolean ? other.kind : Kind::Integer;
        const Value read = coerceText(textLeft ? left : right, wanted, node);
        if (read.kind == Kind::Null)
            return Unordered;
        // The text has now been read as the kind of the other side, or as a number, so the second
        // call cannot come back to this branch. The operands keep their sides, as swapping them
        // would turn the order round.
        return textLeft ? compare(read, right, node) : compare(left, read, node);
    }
    if (left.kind == Kind::DateTime || right.kind == Kind::DateTime) {
        // A date-time compares only with another date-time. A number or Boolean beside it is an
        // error in the filter, not an unknown result.
        if (left.kind != right.kind)
            cannotCompare(node, left.kind, right.kind);
        return sign(left.whole, right.whole);
    }
    return compareNumbers(left, right);
}

// Computes + - * / and the unary minus. NULL on either side gives NULL, and texts are read as
// numbers first, even beside a date-time, so a stamp + '2' moves it by two days.
Value Evaluator::arithmetic(const Node &node) const
{
    Value left = value(node.a);
    Value right = node.op == Op::Negate ? wholeValue(Kind::Integer, 0) : value(node.b);
    // The unary minus is worked out as 0 - x, so the swap puts the zero on the left. It then
    // shares the overflow handling of subtraction, and a negated date-time is refused like any
    // number minus a date-time.
    if (node.op == Op::Negate)
        std::swap(left, right);
    if (left.kind == Kind::Null || right.kind == Kind::Null)
        return nullValue();
    if (left.kind == Kind::Text)
        left = coerceText(left, Kind::Integer, node);
    if (right.kind == Kind::Text)
        right = coerceText(right, Kind::Integer, node);
    // Tested a second time because coerceText() may have turned a row's unreadable text into NULL.
    if (left.kind == Kind::Null || right.kind == Kind::Null)
        return nullValue();
    if (left.kind == Kind::Boolean || right.kind == Kind::Boolean)
        cannotCalculate(node, left.kind, right.kind);

    const Op op = node.op == Op::Negate ? Op::Subtract : node.op;
    if (left.kind == Kind::DateTime || right.kind == Kind::DateTime) {
        if (op == Op::Subtract && left.kind == Kind::DateTime && right.kind == Kind::DateTime)
            return realValue(double(left.whole - right.whole) / double(MsecsPerDay));
        // A number of days may be added on either side, but only subtracted from the right.
        // Date-time plus date-time, number minus date-time, and any product or quotient with a
        // date-time raise an error.
        const bool moves = (op == Op::Add && (left.kind != Kind::DateTime || right.kind != Kind::DateTime))
                           || (op == Op::Subtract && right.kind != Kind::DateTime);
        if (!moves)
            cannotCalculate(node, left.kind, right.kind);
        const Value &stamp = left.kind == Kind::DateTime ? left : right;
        const Value &days = left.kind == Kind::DateTime ? right : left;
        // Rounded to whole milliseconds because a fraction of a day is seldom exact in binary: 1.0
        // / 24 becomes 3600000. The limit that follows keeps the conversion to qint64 within its
        // range; a larger shift gives NULL.
        const double shift = std::round(realOf(days) * double(MsecsPerDay));
        if (!std::isfinite(shift) || std::fabs(shift) > 1e17)
            return nullValue();
        return wholeValue(Kind::DateTime, op == Op::Add ? stamp.whole + qint64(shift) : stamp.whole - qint64(shift));
    }

    if (op == Op::Divide) {
        const double divisor = realOf(right);
        // Division always works in floating point, so 7 / 2 is 3.5 and 6 / 2 is the Float 3. A
        // zero divisor gives NULL and thus an unknown comparison, not an error.
        return divisor == 0 ? nullValue() : realValue(realOf(left) / divisor);
    }
    // Whole numbers and money stay exact; an overflow falls back to floating point.
    if (left.kind != Kind::Float && right.kind != Kind::Float) {
        const bool money = left.kind == Kind::Currency || right.kind == Kind::Currency;
        qint64 a = left.whole;
        qint64 b = right.whole;
        qint64 result = 0;
        bool overflow = false;
        if (op == Op::Multiply) {
            // Both raw numbers carry the scale, so their product would carry it twice. Money times
            // a whole number has no such problem: raw 123400 (12.34) times 2 is 246800, which is
            // 24.68.
            if (left.kind == Kind::Currency && right.kind == Kind::Currency)
                return realValue(realOf(left) * realOf(right));
            overflow = __builtin_mul_overflow(a, b, &result);
        } else {
            // Sums need both sides in ten-thousandths. Money 12.5 plus 3 becomes 125000 + 30000 =
            // 155000, or 15.5. Only the local copies are scaled, so the floating-point fallback
            // below still starts from the untouched operands.
            if (money && left.kind != Kind::Currency)
                overflow = __builtin_mul_overflow(a, Currency::Scale, &a);
            if (money && right.kind != Kind::Currency)
                overflow = overflow || __builtin_mul_overflow(b, Currency::Scale, &b);
            overflow = overflow
                       || (op == Op::Add ? __builtin_add_overflow(a, b, &result) : __builtin_sub_overflow(a, b, &result));
        }
        if (!overflow)
            return wholeValue(money ? Kind::Currency : Kind::Integer, result);
    }
    const double a = realOf(left);
    const double b = realOf(right);
    switch (op) {
    case Op::Add:
        return realValue(a + b);
    case Op::Subtract:
        return realValue(a - b);
    default:
        return realValue(a * b);
    }
}

Value Evaluator::value(int index) const
{
    const Node &node = m_program.nodes[size_t(index)];
    switch (node.op) {
    case Op::Field:
        return fromVariant(m_row.value(node.a));
    case Op::Literal: {
        // The literal's address is taken here, not stored: the list grows while compiling.
        const Literal &literal = m_program.literals[size_t(node.a)];
        // For a quoted constant the copy carries no characters of its own, only the pointer, so
        // nothing is copied for each row beyond a few plain members. The pointer stays valid
        // during a test because the program is not changed then.
        Value constant = literal.value;
        constant.literal = &literal;
        return constant;
    }
    case Op::Upper:
    case Op::Lower: {
        const Value argument = value(node.a);
        if (argument.kind == Kind::Null)
            return argument;
        // Non-text arguments are turned into text first, so the result is always Text. It carries
        // no literal pointer and is treated from here on like a text out of the row, even for a
        // constant argument.
        return textValue(node.op == Op::Upper ? textOf(argument).toUpper() : textOf(argument).toLower());
    }
    default:
        return arithmetic(node);
    }
}

// Computes the truth of a condition node. And and Or stop as soon as the left side settles the
// result, so an error that only the right side would raise does not appear for such a row.
Truth Evaluator::test(int index) const
{
    const Node &node = m_program.nodes[size_t(index)];
    switch (node.op) {
    case Op::And: {
        const Truth left = test(node.a);
        if (left == Truth::False)
            return left;
        const Truth right = test(node.b);
        // With the left side True or Unknown, a True on the right leaves the left as the answer.
        // Otherwise the right one decides, so Unknown AND False is False and Unknown AND Unknown
        // is Unknown.
        return right == Truth::True ? left : right;
    }
    case Op::Or: {
        const Truth left = test(node.a);
        if (left == Truth::True)
            return left;
        const Truth right = test(node.b);
        return right == Truth::False ? left : right;
    }
    case Op::Not: {
        const Truth operand = test(node.a);
        return operand == Truth::Unknown ? operand : truthOf(operand == Truth::False);
    }
    case Op::IsNull:
        return truthOf(value(node.a).kind == Kind::Null);
    case Op::IsNotNull:
        return truthOf(value(node.a).kind != Kind::Null);
    // Works like a chain of = joined by OR: the first match ends it, and the entries after that
    // are not evaluated. Without a match, one entry that could not be compared makes the result
    // Unknown, which a NOT in front leaves Unknown.
    case Op::In: {
        const Value operand = value(node.a);
        bool unknown = false;
        for (int i = 0; i < node.count; ++i) {
            const int order = compare(operand, value(m_program.items[size_t(node.b + i)]), node);
            if (order == 0)
                return Truth::True;
            unknown = unknown || order == Unordered;
        }
        return unknown ? Truth::Unknown : Truth::False;
    }
    default:
        break;
    }
    const int order = compare(value(node.a), value(node.b), node);
    if (order == Unordered)
        return Truth::Unknown;
    switch (node.op) {
    case Op::Equal:
        return truthOf(order == 0);
    case Op::NotEqual:
        return truthOf(order != 0);
    case Op::Less:
        return truthOf(order < 0);
    case Op::Greater:
        return truthOf(order > 0);
    case Op::LessEqual:
        return truthOf(order <= 0);
    default:
        return truthOf(order >= 0);
    }
}

struct Token
{
    enum Type { End, Name, Number, Text, Symbol };
    Type type = End;
    QString text;
    int position = 0;
};

// Splits the text into tokens and always closes the list with an End token placed just past the
// last character. The parser relies on that end mark to look at the current token without a bounds
// check.
std::vector<Token> tokenize(const QString &expression)
{
    std::vector<Token> tokens;
    const qsizetype length = expression.size();
    qsizetype at = 0;
    while (true) {
        while (at < length && expression[at].isSpace())
            ++at;
        Token token;
        token.position = int(at + 1);
        if (at >= length) {
            tokens.push_back(token);
            return tokens;
        }
        const QChar c = expression[at];
        const qsizetype start = at;
        if (c.isLetter() || c == u'_') {
            while (at < length && (expression[at].isLetterOrNumber() || expression[at] == u'_'))
                ++at;
            token.type = Token::Name;
            token.text = expression.mid(start, at - start);
        } else if (c.isDigit()) {
            while (at < length && expression[at].isDigit())
                ++at;
            // The point belongs to the number only when a digit follows. There is no sign or
            // exponent here: a minus is a symbol of its own, and "1e3" splits into the number 1
            // and the name e3, which the parser then refuses.
            if (at + 1 < length && expression[at] == u'.' && expression[at + 1].isDigit()) {
                ++at;
                while (at < length && expression[at].isDigit())
                    ++at;
            }
            token.type = Token::Number;
            token.text = expression.mid(start, at - start);
        } else if (c == u'\'') {
            ++at;
            while (true) {
                if (at >= length)
                    fail(expression, token.position, tr("unterminated text"));
                if (expression[at] == u'\'') {
                    // A doubled quote stands for one quote inside the text: 'it''s' reads as it's.
                    // A single one closes it, so '' on its own is the empty text.
                    if (at + 1 < length && expression[at + 1] == u'\'') {
                        token.text += u'\'';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                token.text += expression[at++];
            }
            token.type = Token::Text;
        } else {
            static const QString pairs[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            token.type = Token::Symbol;
            // Two-character symbols are tried first; otherwise "<=" would be split into "<" and
            // "=". An empty token.text afterwards means that none of them matched.
            for (const QString &pair : pairs) {
                if (QStringView(expression).mid(at, 2) == pair) {
                    token.text = pair;
                    at += 2;
                    break;
                }
            }
            if (token.text.isEmpty()) {
                if (!QStringLiteral("=<>+-*/(),").contains(c))
                    fail(expression, token.position, tr("invalid character '%1'").arg(c));
                token.text = c;
                ++at;
            }
        }
        tokens.push_back(token);
    }
}

// Recursive descent with one method for each level of precedence, from OR down to single operands.
// Each method returns the index of the node it built, and reading starts in the constructor, which
// may already throw for a bad character or an unterminated text.
class Parser
{
public:
    Parser(const QString &expression, const FilterExpression::FieldResolver &resolver,
           FilterExpression::Program &program)
        : m_expression(expression)
        , m_resolver(resolver)
        , m_program(program)
        , m_tokens(tokenize(expression))
    {
    }

    int parse()
    {
        // parseOr() also returns plain values, so the root has to be checked: "Price + 1" alone is
        // no filter. Text left over after a complete condition is refused as well.
        const int root = parseOr();
        requireCondition(root);
        if (current().type != Token::End)
            unexpected();
        return root;
    }

private:
    const Token &current() const { return m_tokens[m_at]; }

    bool isSymbol(const char *symbol) const
    {
        return current().type == Token::Symbol && current().text == QLatin1String(symbol);
    }
    bool isKeyword(const char *keyword) const
    {
        return current().type == Token::Name && current().text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }
    // These words cannot be field names. UPPER and LOWER are not among them, since they count as
    // functions only when "(" follows, so a field of that name can still be used.
    bool isReserved() const
    {
        for (const char *keyword : {"AND", "OR", "NOT", "IN", "IS", "NULL"}) {
            if (isKeyword(keyword))
                return true;
        }
        return false;
    }

    [[noreturn]] void unexpected() const
    {
        if (current().type == Token::End)
            fail(m_expression, current().position, tr("unexpected end of the expression"));
        fail(m_expression, current().position, tr("unexpected '%1'").arg(current().text));
    }

    void expect(const char *wanted, bool keyword)
    {
        if (keyword ? isKeyword(wanted) : isSymbol(wanted)) {
            ++m_at;
            return;
        }
        if (current().type == Token::End)
            fail(m_expression, current().position, tr("'%1' expected but the expression ends").arg(QLatin1String(wanted)));
        fail(m_expression, current().position, tr("'%1' expected but '%2' found").arg(QLatin1String(wanted), current().text));
    }

    void requireCondition(int index) const
    {
        const Node &node = m_program.nodes[size_t(index)];
        if (!isCondition(node.op))
            fail(m_expression, node.position, tr("a comparison is needed here, not a value"));
    }
    void requireValue(int index) const
    {
        const Node &node = m_program.nodes[size_t(index)];
        if (isCondition(node.op))
            fail(m_expression, node.position, tr("a value is needed here, not a comparison"));
    }

    // Appends the node and returns its index. References to nodes taken before this call may be
    // dangling after it, so callers keep indexes.
    int add(Op op, int position, int a = -1, int b = -1)
    {
        m_program.nodes.push_back(Node{op, position, a, b, 0});
        return int(m_program.nodes.size() - 1);
    }

    int addLiteral(const Value &value, const QString &text, int position)
    {
        Literal literal;
        literal.value = value;
        // The list of constants may still move while parsing goes on, so no address is stored;
        // Evaluator::value() sets it when the constant is used.
        literal.value.literal = nullptr;
        literal.text = text;
        if (value.kind == Kind::Text) {
            literal.asNumber = readNumber(text);
            literal.asDateTime = readDateTime(text);
            literal.asBoolean = readBoolean(text);
        }
        m_program.literals.push_back(std::move(literal));
        return add(Op::Literal, position, int(m_program.literals.size() - 1));
    }

    const Literal *literalOf(int index) const
    {
        const Node &node = m_program.nodes[size_t(index)];
        return node.op == Op::Literal ? &m_program.literals[size_t(node.a)] : nullptr;
    }

    // Arithmetic on constants is done once here rather than for every row.
    int arithmetic(Op op, int position, int a, int b = -1)
    {
        requireValue(a);
        if (b >= 0)
            requireValue(b);
        // A quoted text in a calculation can only be meant as a number, so '2024-01-05' + 1
        // already fails while compiling, not on the first row.
        for (const int operand : {a, b}) {
            const Literal *literal = operand >= 0 ? literalOf(operand) : nullptr;
            if (literal && literal->value.kind == Kind::Text && literal->asNumber.kind == Kind::Null)
                fail(m_expression, m_program.nodes[size_t(operand)].position,
                     tr("'%1' is not a number").arg(literal->text));
        }
        const int index = add(op, position, a, b);
        const Literal *left = literalOf(a);
        const Literal *right = b >= 0 ? literalOf(b) : nullptr;
        // A calculation with a field or a quoted text keeps its node and is worked out again for
        // each row.
        if (!left || left->value.kind == Kind::Text || (b >= 0 && (!right || right->value.kind == Kind::Text)))
            return index;
        const ValueRow none;
        const Value folded = Evaluator(m_program, none, Qt::CaseSensitive, m_expression).value(index);
        // A constant calculation that gives NULL, such as 1 / 0, keeps its node too and gives NULL
        // again when a row is tested.
        if (folded.kind != Kind::Integer && folded.kind != Kind::Float)
            return index;
        // The calculation node is the last one added, so pop_back() removes exactly that one and
        // the constant takes its place. Its operands remain in the list without being referred to.
        m_program.nodes.pop_back();
        return addLiteral(folded, textOf(folded), position);
    }

    int parseOr()
    {
        const Nesting nesting(*this);
        int left = parseAnd();
        while (isKeyword("OR")) {
            const int position = current().position;
            ++m_at;
            const int right = parseAnd();
            // The operands are checked only once an OR is seen. Without one the method has to let
            // a value through, because parseUnary() also comes here for parentheses such as (A +
            // 1) * 2.
            requireCondition(left);
            requireCondition(right);
            left = add(Op::Or, position, left, right);
        }
        return left;
    }

    int parseAnd()
    {
        int left = parseNot();
        while (isKeyword("AND")) {
            const int position = current().position;
            ++m_at;
            const int right = parseNot();
            requireCondition(left);
            requireCondition(right);
            left = add(Op::And, position, left, right);
        }
        return left;
    }

    int parseNot()
    {
        if (!isKeyword("NOT"))
            return parseComparison();
        const Nesting nesting(*this);
        const int position = current().position;
        ++m_at;
        // NOT covers the whole comparison that follows it: NOT A = 1 is NOT (A = 1), and NOT A IN
        // (1, 2) negates the list test. AND and OR bind more loosely and stay outside.
        const int operand = parseNot();
        requireCondition(operand);
        return add(Op::Not, position, operand);
    }

    // Takes at most one comparison, so A < B < C fails at the second sign. Without any comparison
    // the sum is returned as it is, and the caller decides whether a value is acceptable there.
    int parseComparison()
    {
        const int left = parseSum();
        static const std::pair<const char *, Op> comparisons[] = {
            {"=", Op::Equal},      {"<>", Op::NotEqual},    {"<", Op::Less},
            {">", Op::Greater}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
        };
        for (const auto &[symbol, op] : comparisons) {
            if (isSymbol(symbol)) {
                const int position = current().position;
                requireValue(left);
                ++m_at;
                const int right = parseSum();
                requireValue(right);
                return add(op, position, left, right);
            }
        }
        if (isKeyword("IN")) {
            const int position = current().position;
            requireValue(left);
            ++m_at;
            expect("(", false);
            std::vector<int> items;
            while (true) {
                // The loop reads an entry before it looks for a comma, so a list has at least one
                // entry and "IN ()" is an error.
                items.push_back(parseSum());
                requireValue(items.back());
                if (!isSymbol(","))
                    break;
                ++m_at;
            }
            expect(")", false);
            const int index = add(Op::In, position, left, int(m_program.items.size()));
            // add() leaves the count at 0, so it is set afterwards. The entries go into
            // Program::items in one block at the very position that was just stored in the node.
            m_program.nodes[size_t(index)].count = int(items.size());
            m_program.items.insert(m_program.items.end(), items.begin(), items.end());
            return index;
        }
        if (isKeyword("IS")) {
            const int position = current().position;
            requireValue(left);
            ++m_at;
            const bool negated = isKeyword("NOT");
            if (negated)
                ++m_at;
            expect("NULL", true);
            return add(negated ? Op::IsNotNull : Op::IsNull, position, left);
        }
        return left;
    }

    int parseSum()
    {
        int left = parseProduct();
        while (isSymbol("+") || isSymbol("-")) {
            const Op op = isSymbol("+") ? Op::Add : Op::Subtract;
            const int position = current().position;
            ++m_at;
            // Folding into `left` makes the operators group from the left: 10 - 4 - 3 is (10 - 4)
            // - 3 = 3. parseProduct() does the same for * and /.
            left = arithmetic(op, position, left, parseProduct());
        }
        return left;
    }

    int parseProduct()
    {
        int left = parseUnary();
        while (isSymbol("*") || isSymbol("/")) {
            const Op op = isSymbol("*") ? Op::Multiply : Op::Divide;
            const int position = current().position;
            ++m_at;
            left = arithmetic(op, position, left, parseUnary());
        }
        return left;
    }

    int parseUnary()
    {
        const Nesting nesting(*this);
        // The reference stays valid after m_at moves on, because the token list is not changed
        // once the constructor has filled it.
        const Token &token = current();
        const int position = token.position;
        if (isSymbol("-")) {
            ++m_at;
            return arithmetic(Op::Negate, position, parseUnary());
        }
        if (isSymbol("(")) {
            ++m_at;
            // Starts again at the lowest precedence, so parentheses may hold a condition or a
            // value. Which of the two is allowed is checked by whoever uses the result.
            const int inner = parseOr();
            expect(")", false);
            return inner;
        }
        if (token.type == Token::Number) {
            ++m_at;
            bool whole = false;
            const qint64 number = token.text.toLongLong(&whole);
            // Digits too long for a qint64 are read as floating point, like numbers with a decimal
            // point.
            return addLiteral(whole ? wholeValue(Kind::Integer, number) : realValue(token.text.toDouble()), token.text,
                              position);
        }
        if (token.type == Token::Text) {
            ++m_at;
            Value text;
            text.kind = Kind::Text;
            return addLiteral(text, token.text, position);
        }
        if (token.type != Token::Name || isReserved()) {
            if (token.type == Token::End)
                fail(m_expression, position, tr("a value expected but the expression ends"));
            fail(m_expression, position, tr("a value expected but '%1' found").arg(token.text));
        }
        const QString name = token.text;
        ++m_at;
        if (isSymbol("(")) {
            const bool upper = name.compare(QLatin1String("UPPER"), Qt::CaseInsensitive) == 0;
            if (!upper && name.compare(QLatin1String("LOWER"), Qt::CaseInsensitive) != 0)
                fail(m_expression, position, tr("unknown function '%1'").arg(name));
            ++m_at;
            const int argument = parseSum();
            requireValue(argument);
            expect(")", false);
            return add(upper ? Op::Upper : Op::Lower, position, argument);
        }
        // The resolver gives the index of a field, and a negative one means that the name is
        // unknown. That index is stored in the node and later passed to FilterRow::value()
        // unchanged.
        const int field = m_resolver ? m_resolver(name) : -1;
        if (field < 0)
            fail(m_expression, position, tr("unknown field '%1'").arg(name));
        return add(Op::Field, position, field);
    }

    // Guards the recursion depth of the descent.
    class Nesting
    {
    public:
        explicit Nesting(Parser &parser)
            : m_parser(parser)
        {
            // parseOr(), parseUnary() and each NOT count one level, so a pair of parentheses costs
            // two: 99 nested pairs around an operand reach 200 and pass, the 100th fails. If this
            // throws, the destructor does not run and the depth stays raised, which has no effect
            // as the exception ends the parsing.
            if (++m_parser.m_depth > MaxNesting)
                fail(parser.m_expression, parser.current().position, tr("the expression is nested too deeply"));
        }
        ~Nesting() { --m_parser.m_depth; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        Parser &m_parser;
    };

    // The row a constant is evaluated against: it has no fields.
    class ValueRow final : public FilterRow
    {
    public:
        // Folding happens only when the operands are constants, so this is never asked; it exists
        // because the Evaluator needs some row.
        QVariant value(int) const override { return {}; }
    };

    const QString &m_expression;
    const FilterExpression::FieldResolver &m_resolver;
    FilterExpression::Program &m_program;
    std::vector<Token> m_tokens;
    size_t m_at = 0;
    int m_depth = 0;
};

class FunctionRow final : public FilterRow
{
public:
    explicit FunctionRow(const FilterExpression::RowReader &reader)
        : m_reader(reader)
    {
    }
    QVariant value(int fieldIndex) const override { return m_reader(fieldIndex); }

private:
    // Only a reference, so the reader must outlive the object. accepts() uses it as a temporary
    // within one call.
    const FilterExpression::RowReader &m_reader;
};

} // namespace

FilterExpression::FilterExpression() = default;

// A blank text gives an expression without a program, which accepts every row. Otherwise a syntax
// error or an unknown field throws here and no expression is returned. The text is kept because
// errors found later, while testing rows, quote it.
FilterExpression FilterExpression::compile(const QString &text, const FieldResolver &resolver,
                                           Qt::CaseSensitivity textComparison)
{
    FilterExpression expression;
    expression.m_text = text;
    expression.m_caseSensitivity = textComparison;
    if (text.trimmed().isEmpty())
        return expression;
    auto program = std::make_shared<Program>();
    program->root = Parser(text, resolver, *program).parse();
    expression.m_program = std::move(program);
    return expression;
}

bool FilterExpression::accepts(const FilterRow &row) const
{
    if (!m_program)
        return true;
    // Unknown rejects the row just as False does. The distinction matters only inside the
    // condition, where NOT turns False into True but leaves Unknown as it is.
    return Evaluator(*m_program, row, m_caseSensitivity, m_text).test(m_program->root) == Truth::True;
}

bool FilterExpression::accepts(const RowReader &row) const
{
    return accepts(FunctionRow(row));
}

namespace {

// One stored row as the general evaluation reads it.
class StoredRow final : public FilterRow
{
public:
    StoredRow(const Table &table, quint32 slot)
        : m_table(table)
        , m_slot(slot)
    {
    }
    QVariant value(int fieldIndex) const override { return m_table.value(m_slot, fieldIndex); }

private:
    const Table &m_table;
    quint32 m_slot;
};

// A step of a prepared test: the logic of the condition, with the comparisons
// that can read typed storage worked out and the rest left to the evaluator.
struct Step
{
    enum class Type : quint8 { And, Or, Not, WholeCompare, WholeIn, TextCompare, IsNull, IsNotNull, General };
    Type type = Type::General;
    Op op = Op::Equal; // comparisons, with the field on the left
    int a = -1;        // And, Or, Not: first step; comparisons: column; General: program node
    int b = -1;        // And, Or: second step; WholeIn: first entry in Plan::values;
                       // TextCompare: the literal
    int count = 0;     // WholeIn: number of entries
    qint64 whole = 0;  // WholeCompare: the constant
};

// How a field's column stores what the evaluator would read from it.
enum class Storage : quint8 { Other, Whole, Text };

// A column classed as Other gets no typed step, so even its IS NULL test goes through the
// evaluator.
Storage storageOf(FieldType type)
{
    // Whole numbers and Booleans read as numbers compared by value, exactly
    // as the stored integers compare; money and dates are scaled, so not here.
    if (isIntegerType(type) || type == ftBoolean)
        return Storage::Whole;
    if (isTextType(type))
        return Storage::Text;
    return Storage::Other;
}

// The comparison read the other way round: "1 < X" is "X > 1".
Op mirrored(Op op)
{
    switch (op) {
    case Op::Less:
        return Op::Greater;
    case Op::Greater:
        return Op::Less;
    case Op::LessEqual:
        return Op::GreaterEqual;
    case Op::GreaterEqual:
        return Op::LessEqual;
    default:
        return op;
    }
}

bool isComparison(Op op)
{
    return op == Op::Equal || op == Op::NotEqual || op == Op::Less || op == Op::Greater
           || op == Op::LessEqual || op == Op::GreaterEqual;
}

// As Evaluator::test turns an order into a truth.
Truth truthOfOrder(Op op, int order)
{
    switch (op) {
    case Op::Equal:
        return truthOf(order == 0);
    case Op::NotEqual:
        return truthOf(order != 0);
    case Op::Less:
        return truthOf(order < 0);
    case Op::Greater:
        return truthOf(order > 0);
    case Op::LessEqual:
        return truthOf(order <= 0);
    default:
        return truthOf(order >= 0);
    }
}

} // namespace

struct FilterExpression::TableTest::Plan
{
    // Shared with the FilterExpression, so the nodes and constants that the steps refer to remain
    // even when the expression is gone.
    std::shared_ptr<const Program> program;
    QString expression;
    Qt::CaseSensitivity textComparison = Qt::CaseSensitive;
    std::vector<Step> steps;
    // The constants of all WholeIn steps one after another; each step knows its own stretch by
    // first entry and count.
    std::vector<qint64> values;
    int root = -1;

    // The top-level AND parts in the order a row's evaluation meets them.
    std::vector<int> conjuncts;

    int prepare(int index, const FieldDefs &level);
    void collectConjuncts(int index);
    Truth run(int index, const Table &table, quint32 slot) const;
    void sweep(int index, const Table &table, std::vector<quint32> &rows,
               std::vector<quint8> &unknown) const;

private:
    int add(const Step &step)
    {
        steps.push_back(step);
        return int(steps.size() - 1);
    }
    // The field a node reads and how it is stored, or -1.
    int fieldOf(int index, const FieldDefs &level, Storage &storage) const
    {
        const Node &node = program->nodes[size_t(index)];
        if (node.op != Op::Field || node.a < 0 || node.a >= level.count())
            return -1;
        storage = storageOf(level.at(node.a).type);
        return storage == Storage::Other ? -1 : node.a;
    }
    const Literal *literalOf(int index) const
    {
        const Node &node = program->nodes[size_t(index)];
        return node.op == Op::Literal ? &program->literals[size_t(node.a)] : nullptr;
    }
    bool isWholeConstant(int index) const
    {
        const Literal *literal = literalOf(index);
        return literal && literal->value.kind == Kind::Integer;
    }
};

// Translates a node into steps and returns the index of the step for it. Operands are translated
// first, so they lie before their parent. Whatever is not recognised is added as a General step
// for that node, so leaving a case out costs speed but does not change the result.
int FilterExpression::TableTest::Plan::prepare(int index, const FieldDefs &level)
{
    const Node &node = program->nodes[size_t(index)];
    Step step;
    step.a = index;
    Storage storage = Storage::Other;
    switch (node.op) {
    case Op::And:
    case Op::Or: {
        const int left = prepare(node.a, level);
        const int right = prepare(node.b, level);
        step.type = node.op == Op::And ? Step::Type::And : Step::Type::Or;
        step.a = left;
        step.b = right;
        return add(step);
    }
    case Op::Not:
        step.type = Step::Type::Not;
        step.a = prepare(node.a, level);
        return add(step);
    case Op::IsNull:
    case Op::IsNotNull:
        if (const int column = fieldOf(node.a, level, storage); column >= 0) {
            step.type = node.op == Op::IsNull ? Step::Type::IsNull : Step::Type::IsNotNull;
            step.a = column;
        }
        return add(step);
    case Op::In: {
        const int column = fieldOf(node.a, level, storage);
        if (column < 0 || storage != Storage::Whole)
            return add(step);
        // The constants are all checked before the first is stored. A single entry of another
        // sort, such as a field or 2.5, sends the whole list to the evaluator.
        for (int i = 0; i < node.count; ++i) {
            if (!isWholeConstant(program->items[size_t(node.b + i)]))
                return add(step);
        }
        step.type = Step::Type::WholeIn;
        step.a = column;
        step.b = int(values.size());
        step.count = node.count;
        for (int i = 0; i < node.count; ++i)
            values.push_back(literalOf(program->items[size_t(node.b + i)])->value.whole);
        return add(step);
    }
    default:
        break;
    }
    if (!isComparison(node.op))
        return add(step);
    int field = node.a;
    int constant = node.b;
    Op op = node.op;
    int column = fieldOf(field, level, storage);
    // The field may be on either side. If the left is none, the sides are swapped and the operator
    // mirrored: 5 >= Qty becomes Qty <= 5. When that finds no column either, or the other side is
    // no constant, the step remains General.
    if (column < 0) {
        std::swap(field, constant);
        op = mirrored(op);
        column = fieldOf(field, level, storage);
    }
    const Literal *literal = column >= 0 ? literalOf(constant) : nullptr;
    if (!literal)
        return add(step);
    // The constant must fit the storage exactly. Qty < 2.5, or a text column compared with a
    // number, needs the conversions of Evaluator::compare() and is left to it.
    if (storage == Storage::Whole && literal->value.kind == Kind::Integer) {
        step.type = Step::Type::WholeCompare;
        step.whole = literal->value.whole;
    } else if (storage == Storage::Text && literal->value.kind == Kind::Text) {
        step.type = Step::Type::TextCompare;
        // `constant` is a node index; its `a` is the position in the list of literals, which is
        // what run() and sweep() look up.
        step.b = program->nodes[size_t(constant)].a;
    } else {
        return add(step);
    }
    step.op = op;
    step.a = column;
    return add(step);
}

// Tests one stored row and mirrors Evaluator::test() step by step, including the early stop of And
// and Or. `slot` is the row's place in the table's columns, the same for each column.
Truth FilterExpression::TableTest::Plan::run(int index, const Table &table, quint32 slot) const
{
    const Step &step = steps[size_t(index)];
    switch (step.type) {
    case Step::Type::And: {
        const Truth left = run(step.a, table, slot);
        if (left == Truth::False)
            return left;
        const Truth right = run(step.b, table, slot);
        return right == Truth::True ? left : right;
    }
    case Step::Type::Or: {
        const Truth left = run(step.a, table, slot);
        if (left == Truth::True)
            return left;
        const Truth right = run(step.b, table, slot);
        return right == Truth::False ? left : right;
    }
    case Step::Type::Not: {
        const Truth operand = run(step.a, table, slot);
        return operand == Truth::Unknown ? operand : truthOf(operand == Truth::False);
    }
    case Step::Type::WholeCompare: {
        const Column &column = table.column(step.a);
        if (column.isNull(slot))
            return Truth::Unknown;
        return truthOfOrder(step.op, sign(column.whole(slot), step.whole));
    }
    case Step::Type::WholeIn: {
        const Column &column = table.column(step.a);
        if (column.isNull(slot))
            return Truth::Unknown;
        const qint64 value = column.whole(slot);
        for (int i = 0; i < step.count; ++i) {
            if (values[size_t(step.b + i)] == value)
                return Truth::True;
        }
        return Truth::False;
    }
    case Step::Type::TextCompare: {
        const Column &column = table.column(step.a);
        const QString &constant = program->literals[size_t(step.b)].text;
        if (column.isNull(slot)) {
            // A value never given counts as the empty text it is compared with.
            return constant.isEmpty() ? truthOfOrder(step.op, 0) : Truth::Unknown;
        }
        const QString &text = column.text(slot);
        if ((step.op == Op::Equal || step.op == Op::NotEqual) && textComparison == Qt::CaseSensitive)
            return truthOfOrder(step.op, text == constant ? 0 : 1);
        const int order = QString::compare(text, constant, textComparison);
        return truthOfOrder(step.op, order < 0 ? -1 : (order > 0 ? 1 : 0));
    }
    case Step::Type::IsNull:
        return truthOf(table.column(step.a).isNull(slot));
    case Step::Type::IsNotNull:
        return truthOf(!table.column(step.a).isNull(slot));
    case Step::Type::General:
        break;
    }
    // The evaluator gets the program node and reads fields through the table's general value(),
    // with the same text comparison and the same error text as FilterExpression::accepts().
    const StoredRow row(table, slot);
    return Evaluator(*program, row, textComparison, expression).test(step.a);
}

// Splits nested ANDs into their parts from left to right: A AND (B AND C) gives A, B, C. An OR or
// NOT stays one part, and a condition without AND is a single one, so the list is never empty.
void FilterExpression::TableTest::Plan::collectConjuncts(int index)
{
    const Step &step = steps[size_t(index)];
    if (step.type == Step::Type::And) {
        collectConjuncts(step.a);
        collectConjuncts(step.b);
    } else {
        conjuncts.push_back(index);
    }
}

namespace {

// Applies one AND part to the rows still in the running: a false part drops
// the row, as a row's AND stops there; an unknown one keeps it (later parts
// are still evaluated, errors included) but marks it, as it can no longer be
// true. `unknown` runs beside `rows` once any row is marked.
template<typename Test>
void sweepRows(std::vector<quint32> &rows, std::vector<quint8> &unknown, Test test)
{
    size_t kept = 0;
    const size_t count = rows.size();
    for (size_t i = 0; i < count; ++i) {
        const quint32 slot = rows[i];
        const Truth truth = test(slot);
        if (truth == Truth::False)
            continue;
        // The marks are created at the first Unknown, with a zero for each row so far, so a sweep
        // without NULLs needs no second list. The full old length is needed because entries are
        // still read at position i.
        if (truth == Truth::Unknown && unknown.empty())
            unknown.assign(count, 0);
        if (!unknown.empty())
            unknown[kept] = truth == Truth::Unknown ? 1 : unknown[i];
        // Compacting in place works because `kept` never passes i, so nothing is overwritten
        // before it has been read. The rows keep their order.
        rows[kept++] = slot;
    }
    rows.resize(kept);
    if (!unknown.empty())
        unknown.resize(kept);
}

} // namespace

// The loops here repeat the rules of run() with the column looked up once for the whole list
// instead of once per row. A change to a comparison in run() must be made here too.
void FilterExpression::TableTest::Plan::sweep(int index, const Table &table,
                                              std::vector<quint32> &rows,
                                              std::vector<quint8> &unknown) const
{
    // The common leaf parts get a loop of their own; the rest go through run().
    const Step &step = steps[size_t(index)];
    switch (step.type) {
    case Step::Type::WholeCompare: {
        const Column &column = table.column(step.a);
        sweepRows(rows, unknown, [&](quint32 slot) {
            if (column.isNull(slot))
                return Truth::Unknown;
            return truthOfOrder(step.op, sign(column.whole(slot), step.whole));
        });
        return;
    }
    case Step::Type::WholeIn: {
        const Column &column = table.column(step.a);
        const qint64 *first = values.data() + step.b;
        const qint64 *last = first + step.count;
        sweepRows(rows, unknown, [&](quint32 slot) {
            if (column.isNull(slot))
                return Truth::Unknown;
            const qint64 value = column.whole(slot);
            return truthOf(std::find(first, last, value) != last);
        });
        return;
    }
    case Step::Type::TextCompare:
        if ((step.op == Op::Equal || step.op == Op::NotEqual) && textComparison == Qt::CaseSensitive) {
            const Column &column = table.column(step.a);
            const QString &constant = program->literals[size_t(step.b)].text;
            const bool equal = step.op == Op::Equal;
            sweepRows(rows, unknown, [&](quint32 slot) {
                // With an empty constant a NULL counts as equal, so = gives True and <> gives
                // False, just as truthOfOrder() does for the order 0 in run().
                if (column.isNull(slot))
                    return constant.isEmpty() ? truthOf(equal) : Truth::Unknown;
                return truthOf((column.text(slot) == constant) == equal);
            });
            return;
        }
        break;
    default:
        break;
    }
    sweepRows(rows, unknown, [&](quint32 slot) { return run(index, table, slot); });
}

// Narrows the given slots to the accepted ones, in place and in their order. Each AND part runs
// over the remaining rows before the next begins, so later parts see fewer rows. Without a plan
// the list is left untouched.
void FilterExpression::TableTest::select(const Table &table, std::vector<quint32> &rows) const
{
    if (!m_plan)
        return;
    std::vector<quint8> unknown;
    for (int conjunct : m_plan->conjuncts) {
        if (rows.empty())
            return;
        m_plan->sweep(conjunct, table, rows, unknown);
    }
    if (unknown.empty())
        return;
    // Rows that no part found false but at least one found unknown are still in the list and are
    // removed now, as an unknown condition does not accept a row.
    size_t kept = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!unknown[i])
            rows[kept++] = rows[i];
    }
    rows.resize(kept);
}

// Defined here and not where the class is declared, since Plan is complete only in this place.
// Copies share one plan, which nothing changes after bind() has returned.
FilterExpression::TableTest::TableTest() = default;
FilterExpression::TableTest::~TableTest() = default;
FilterExpression::TableTest::TableTest(const TableTest &) = default;
FilterExpression::TableTest &FilterExpression::TableTest::operator=(const TableTest &) = default;
FilterExpression::TableTest::TableTest(TableTest &&) noexcept = default;
FilterExpression::TableTest &FilterExpression::TableTest::operator=(TableTest &&) noexcept = default;

// Tests a single row from the root step, without the split into AND parts that select() uses. A
// test without a plan accepts every row.
bool FilterExpression::TableTest::accepts(const Table &table, quint32 slot) const
{
    return !m_plan || m_plan->run(m_plan->root, table, slot) == Truth::True;
}

// The field indexes in the program are used both as positions in `level` and as columns of the
// table, so `level` must list the fields in the order the resolver used. A blank filter gives a
// test that accepts everything.
FilterExpression::TableTest FilterExpression::bind(const FieldDefs &level) const
{
    TableTest test;
    if (!m_program)
        return test;
    auto plan = std::make_shared<TableTest::Plan>();
    plan->program = m_program;
    plan->expression = m_text;
    plan->textComparison = m_caseSensitivity;
    plan->root = plan->prepare(m_program->root, level);
    // Has to follow prepare(), because it walks the finished steps from the root.
    plan->collectConjuncts(plan->root);
    test.m_plan = std::move(plan);
    return test;
}
