/*
 * Converts the values of a saved section between their stored text and numbers, flags, bytes,
 * colours and names, and splits that text into lines, keys and fields. Number parsers throw
 * ConversionError on text they cannot read, whereas the splitters and name lookups answer with
 * empty text. The conversions keep no state between calls. The one shared value is the screen
 * resolution source, which SetScreenResolution replaces and the pixels-per-inch functions consult
 * on each call.
 */
#include "features/templates/client/sections/sectionvalues.h"

#include "platform/exception.h"

#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace SectionDesigner {

namespace {

// Being local to the function, the source is created at first use, so it can be set or read
// whatever the order in which other statics start. Replacing it later is not guarded by a lock.
ScreenResolution &screenResolution()
{
    static ScreenResolution resolution;
    return resolution;
}

int screenPixelsPerInch(bool horizontal)
{
    // An injected source goes before the real screen; with it the result does not depend on the
    // machine.
    if (const ScreenResolution &injected = screenResolution())
        return injected(horizontal);
    // Asking for the primary screen needs a QGuiApplication. The cast gives null both when there
    // is no application and when it is a plain QCoreApplication, and the answer is then 96.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return 96;
    return qRound(horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY());
}

// The ordinal is the position in the list, so the names below must keep their order: brush style 2
// is "bsHorizontal". An ordinal outside the list gives an empty name.
QString nameAt(int ordinal, std::initializer_list<const char *> names)
{
    if (ordinal < 0 || ordinal >= int(names.size()))
        return {};
    return QString::fromLatin1(names.begin()[ordinal]);
}

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of a character's position in base64Alphabet: "c" gives 28, "0" gives 52. The two
// must be changed together.
int base64Value(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    return 63; // "/" and anything outside the alphabet
}

} // namespace

// An empty function brings the real screen back, since screenPixelsPerInch tests the source before
// calling it.
void SetScreenResolution(ScreenResolution resolution)
{
    screenResolution() = std::move(resolution);
}

int ScreenPixelsPerInchX() { return screenPixelsPerInch(true); }
int ScreenPixelsPerInchY() { return screenPixelsPerInch(false); }

QString BoolToText(bool flag) { return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
bool TextToBool(QStringView text)
{
    // Nothing is trimmed and nothing throws: "true" in any case is true, while "1" or " TRUE" is
    // false.
    if (text.size() != 4)
        return false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return text.toString().toUpper() == QLatin1String("TRUE");
    }
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}
QString BoolToYN(bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }

// Doubles the inner quotes and puts one at each end: it's becomes 'it''s', and an empty text
// becomes two quotes.
QString QuoteText(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

void AppendQuoted(QString &to, QStringView text)
{
    to.append(QLatin1Char('\''));
    for (qsizetype start = 0;;) {
        const qsizetype quote = text.indexOf(QLatin1Char('\''), start);
        if (quote < 0) {
            to.append(text.sliced(start));
            break;
        }
        // The slice takes the quote along and the append adds its double. For it's the quote is at
        // 2, so "it'" and another quote go out, and the next round starts at 3 with "s".
        to.append(text.sliced(start, quote + 1 - start)).append(QLatin1Char('\''));
        start = quote + 1;
    }
    to.append(QLatin1Char('\''));
}

QString UnquoteText(QStringView text)
{
    if (text.isEmpty() || text == QLatin1String("''"))
        return {};
    QString plain;
    plain.reserve(text.size());
    AppendUnquoted(plain, text);
    return plain;
}

void AppendUnquoted(QString &to, QStringView text)
{
    // The empty quoted text needs its own case: the loop would drop the first quote, keep the
    // second and return a quote instead of nothing.
    if (text.isEmpty() || text == QLatin1String("''"))
        return;
    // Each quote is dropped and the character after it kept as it is, a quote too.
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype quote = text.indexOf(QLatin1Char('\''), start);
        if (quote < 0) {
            to.append(text.sliced(start));
            return;
        }
        // For 'it''s' the quote at 0 goes and "i" stays; the quote at 3 goes and the one at 4
        // stays; the last quote has nothing after it and just goes. The result is it's.
        to.append(text.sliced(start, quote - start));
        if (quote + 1 < text.size())
            to.append(text[quote + 1]);
        start = quote + 2;
    }
}

// CR, LF and CR LF each end a line. What follows the last break is added even when empty, so "a"
// with a break gives two lines and an empty text gives one. The views point into the given text,
// which must outlive them.
void SplitLineViews(QStringView text, std::vector<QStringView> &lines)
{
    lines.clear();
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    const char16_t *start = begin;
    for (const char16_t *at = begin; at < end; ++at) {
        // Most characters lie above CR, so the first comparison settles them; the second part
        // sorts out the few control characters at or below it.
        if (*at > u'\r' || (*at != u'\r' && *at != u'\n'))
            continue;
        lines.emplace_back(start, at);
        // Steps over the LF of a pair, which would otherwise open an extra empty line.
        if (*at == u'\r' && at + 1 < end && at[1] == u'\n')
            ++at;
        start = at + 1;
    }
    lines.emplace_back(start, end);
}

// Copies the views into strings, so the result does not depend on the source text staying alive.
QStringList SplitLines(QStringView text)
{
    std::vector<QStringView> views;
    SplitLineViews(text, views);
    QStringList lines;
    lines.reserve(qsizetype(views.size()));
    for (const QStringView line : views)
        lines.append(line.toString());
    return lines;
}

QString UpperCase(QStringView text)
{
    QString upper(text.size(), Qt::Uninitialized);
    QChar *out = upper.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Beyond ASCII a capital may take more room than its letter, as the German sharp s becomes
        // SS, so the buffer of equal length is given up and Qt converts the whole text.
        if (u >= 0x80)
            return text.toString().toUpper();
        *out++ = QChar(u >= 'a' && u <= 'z' ? char16_t(u - 32) : u);
    }
    return upper;
}

// Splits at the first separator only: "Text = a=b" at "=" gives the key "TEXT" and the value
// "a=b". The key comes back in capitals, the value trimmed but in its own case. A line without the
// separator clears both.
void SplitKeyValue(const QString &line, QChar separator, QString &key, QString &value)
{
    const qsizetype at = line.indexOf(separator);
    if (at < 0) {
        key.clear();
        value.clear();
        return;
    }
    key = UpperCase(QStringView(line).left(at).trimmed());
    value = QStringView(line).mid(at + 1).trimmed().toString();
}

// Takes the field off the front of the text: "a;b" returns "a" and leaves "b", the next call
// returns "b" and leaves nothing, and further calls return empty fields.
QString NextDelimitedField(QChar separator, QString &text)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return std::exchange(text, QString());
    const QString field = text.left(at);
    text.remove(0, at + 1);
    return field;
}

ListViewFieldLine ParseListViewFieldLine(const QString &line)
{
    QStringView rest = line;
    // Works like NextDelimitedField, but moves a view along instead of shifting the string for
    // each field. A line with too few fields leaves the later ones empty.
    const auto next = [&rest] {
        const qsizetype at = rest.indexOf(QLatin1Char(';'));
        if (at < 0)
            return std::exchange(rest, QStringView());
        const QStringView field = rest.first(at);
        rest = rest.sliced(at + 1);
        return field;
    };
    ListViewFieldLine parsed;
    parsed.tableName = next().toString();
    parsed.fieldName = next().toString();
    parsed.displayName = next().toString();
    bool ok = false;
    // A width that is missing or no number becomes 0 and does not throw.
    const int width = next().toInt(&ok);
    parsed.width = ok ? width : 0;
    parsed.selected = rest == QLatin1String("Y"); // the whole rest of the line
    return parsed;
}

QString ByteToHex(quint8 value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

qint64 HexToInt(QStringView text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 16);
    // Qt would accept a minus sign here, so it is refused separately. "FFFFFFFF" gives 4294967295,
    // not -1.
    if (!ok || text.trimmed().startsWith(QLatin1Char('-')))
        throw ConversionError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(text));
    return value;
}

QString IntToHexDigits(qint64 value, int digits)
{
    // A negative value is narrowed to 32 bits, so -1 gives "FFFFFFFF" and not sixteen digits. The
    // digit count is a minimum: 255 with 4 gives "00FF", but a longer number is not cut.
    const quint64 bits = value < 0 ? quint64(quint32(value)) : quint64(value);
    return QStringLiteral("%1").arg(bits, digits, 16, QLatin1Char('0')).toUpper();
}

QString StreamToHex(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

// Reads two digits a byte, so "0AFF" gives the bytes 10 and 255. A single digit left at the end is
// ignored, while a pair that is not hexadecimal throws from HexToInt.
QByteArray HexToStream(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2)
        bytes.append(char(HexToInt(text.mid(i, 2))));
    return bytes;
}

QString Base64Encode(QByteArrayView bytes)
{
    QString text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype left = bytes.size() - i;
        // Three bytes form 24 bits, which are read off as four 6-bit positions in the alphabet;
        // missing bytes count as zero and their characters become "=". The single byte 0x4D makes
        // the group 0x4D0000, positions 19 and 16, and so "TQ==".
        const quint32 group = (quint32(quint8(bytes[i])) << 16)
                              | (left > 1 ? quint32(quint8(bytes[i + 1])) << 8 : 0)
                              | (left > 2 ? quint32(quint8(bytes[i + 2])) : 0);
        text += QLatin1Char(base64Alphabet[(group >> 18) & 63]);
        text += QLatin1Char(base64Alphabet[(group >> 12) & 63]);
        text += left > 1 ? QLatin1Char(base64Alphabet[(group >> 6) & 63]) : QLatin1Char('=');
        text += left > 2 ? QLatin1Char(base64Alphabet[group & 63]) : QLatin1Char('=');
    }
    return text;
}

QByteArray Base64Decode(const QString &text)
{
    // A length that is not a multiple of four gives empty bytes, the same answer as for an empty
    // text.
    if (text.isEmpty() || text.size() % 4 != 0)
        return {};
    QByteArray bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last two places of the last group; an "=" elsewhere gets the
        // value base64Value gives to unknown characters. "TQ==" yields 19, 16, 0, 0, hence
        // 0x4D0000, of which just the top byte is kept.
        const bool oneByte = last && text.at(i + 2) == QLatin1Char('=');
        const bool twoBytes = last && !oneByte && text.at(i + 3) == QLatin1Char('=');
        quint32 group = 0;
        for (int k = 0; k < 4; ++k) {
            const QChar c = text.at(i + k);
            group = (group << 6) | quint32((c == QLatin1Char('=') && last && k >= 2) ? 0 : base64Value(c));
        }
        bytes.append(char(group >> 16));
        if (!oneByte)
            bytes.append(char(group >> 8));
        if (!oneByte && !twoBytes)
            bytes.append(char(group));
    }
    return bytes;
}

QString ColorToName(qint32 color)
{
    static const std::array<std::pair<quint32, const char *>, 22> named{{
        {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
        {0x800000, "clNavy"}, {0x800080, "clPurple"}, {0x808000, "clTeal"}, {0x808080, "clGray"},
        {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
        {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
        {0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"},
    }};
    // Indexed by the low byte of a system colour, so FF00000F is "clBtnFace". The null entry holds
    // the place of number 25, which has no name and comes out in hexadecimal.
    static const char *const systemColors[] = {
        "clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow",
        "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder",
        "clAppWorkSpace", "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText",
        "clBtnText", "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText",
        "clInfoBk", nullptr, "clHotLight", "clGradientActiveCaption", "clGradientInactiveCaption",
        "clMenuHighlight", "clMenuBar"};
    // System colours are negative as qint32; the unsigned value lets them be compared with the
    // mask below and written without a sign.
    const quint32 value = quint32(color);
    for (const auto &[number, name] : named) {
        if (number == value)
            return QString::fromLatin1(name);
    }
    if ((value & 0xFFFFFF00u) == 0xFF000000u && (value & 0xFF) < std::size(systemColors)
        && systemColors[value & 0xFF]) {
        return QString::fromLatin1(systemColors[value & 0xFF]);
    }
    // The digits are not padded: 0x0000FE, a red just short of full, is written "$FE".
    return QLatin1Char('$') + QString::number(value, 16).toUpper();
}

QString BrushStyleToName(int style)
{
    return nameAt(style, {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                          "bsCross", "bsDiagCross"});
}

QString ShapeTypeToName(int shape)
{
    return nameAt(shape, {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
}

QString PenStyleToName(int style)
{
    return nameAt(style, {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
}

QString PenModeToName(int mode)
{
    return nameAt(mode, {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                         "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                         "pmNotMask", "pmXor", "pmNotXor"});
}

QString PageAlignToName(int align)
{
    return nameAt(align, {"paNone", "paLeft", "paCenter", "paRight"});
}

// The order is fixed whatever was set first, so equal styles give equal text: bold and underlined
// is "[fsBold,fsUnderline]", and no style is "[]".
QString FontStylesToText(const FontStyles &styles)
{
    QStringList names;
    if (styles.bold)
        names << QStringLiteral("fsBold");
    if (styles.italic)
        names << QStringLiteral("fsItalic");
    if (styles.underline)
        names << QStringLiteral("fsUnderline");
    if (styles.strikeOut)
        names << QStringLiteral("fsStrikeOut");
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Turns two character pairs into the guillemets U+00AB and U+00BB. The pair must stand together,
// so an ordinary U+00E1 or U+00E2 in the text is kept.
QString RepairFieldBrackets(QString text)
{
    text.replace(QString::fromUtf16(u"\u0081\u00E1"), QString(QChar(0x00AB)));
    text.replace(QString::fromUtf16(u"\u0081\u00E2"), QString(QChar(0x00BB)));
    return text;
}

int RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return int(floor) + 1;
    if (fraction < 0.5)
        return int(floor);
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2. The value must lie within the range of int.
    return std::fmod(floor, 2.0) == 0.0 ? int(floor) : int(floor) + 1;
}

// The buffer must hold 32 characters; no terminator is written, so the returned length is needed
// to read it. Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written "0.3". The
// decimal separator is a point in any locale.
int InchesToDigits(double inches, char *digits)
{
    const auto result = std::to_chars(digits, digits + 32, inches, std::chars_format::general, 15);
    return int(result.ptr - digits);
}

QString InchesToText(double inches)
{
    char digits[32];
    return QString::fromLatin1(digits, InchesToDigits(inches, digits));
}

double TextToInches(QStringView text)
{
    // Digits, a sign, a separator and an exponent: anything else (or more) is not a number written here.
    char digits[64];
    const QStringView trimmed = QStringView(text).trimmed();
    bool fits = !trimmed.isEmpty() && trimmed.size() < qsizetype(sizeof digits);
    for (qsizetype i = 0; fits && i < trimmed.size(); ++i) {
        const char16_t u = trimmed[i].unicode();
        fits = u < 0x80 && u != ' ';
        // A comma is taken as the decimal separator, so "0,25" is 0.25; "1,234.5" then holds two
        // points and is refused below.
        digits[i] = u == ',' ? '.' : char(u);
    }
    double inches = 0;
    // When the text does not fit, the range is empty, so characters of the buffer that were never
    // filled are not read.
    const char *end = digits + (fits ? trimmed.size() : 0);
    const auto [stop, error] = std::from_chars(digits, end, inches);
    // The stop position catches trailing characters, as in "1.5x", and the finite test catches
    // "inf" and "nan", which from_chars accepts.
    if (!fits || error != std::errc() || stop != end || !std::isfinite(inches))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return inches;
}

int TextToInt(QStringView text)
{
    // Up to nine plain digits, perhaps after a minus, are read here; anything else the way Qt reads it.
    const QStringView number = text.trimmed();
    const qsizetype sign = !number.isEmpty() && number.front() == QLatin1Char('-') ? 1 : 0;
    // Nine digits reach 999,999,999 at most, so the sum cannot overflow an int. Ten digits, a plus
    // sign or a lone minus go on to Qt, which checks the range.
    if (number.size() > sign && number.size() - sign <= 9) {
        int value = 0;
        qsizetype at = sign;
        for (; at < number.size(); ++at) {
            const char16_t digit = number[at].unicode();
            if (digit < u'0' || digit > u'9')
                break;
            value = value * 10 + (digit - u'0');
        }
        // A character that is no digit ends the loop early, so "12a" fails here, goes to Qt and
        // throws.
        if (at == number.size())
            return sign ? -value : value;
    }
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace SectionDesigner
