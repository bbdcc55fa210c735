/*
 * Formats numbers, dates and masked text by pattern strings. FormatFloat picks one of the sections
 * for positive, negative and zero values, parseNumber reads it into a NumberPattern, and
 * formatNumber fills that with the digits. FormatDateTime replaces runs of the same letter by date
 * and time parts, and FormatMaskText feeds a text through placeholders one character at a time.
 * Nothing is kept between calls; separators and names come from the default QLocale.
 */
#include "render/reportformat.h"

#include "util/stringfuncs.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace ReportFormat {

namespace {

/// The pattern split at semicolons outside quotes.
QStringList sections(const QString &pattern)
{
    // Starts with one empty part, so that last() below and at(0) in FormatFloat are valid even for
    // an empty pattern.
    QStringList parts(QString{});
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            parts.append(QString());
            continue;
        }
        // The quotes stay in the part, because parseNumber needs them to tell literal text from
        // placeholders.
        parts.last() += c;
    }
    return parts;
}

bool isDigitPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

// What a section asks for: "#,##0.0#" gives grouping, at least one integer digit, and one to two
// decimals.
struct NumberPattern
{
    QString prefix, suffix;
    bool grouping = false;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// The number runs from the first to the last placeholder outside quotes; the text around it
// becomes prefix and suffix. "(0.0)" gives the prefix "(", one decimal and the suffix ")".
NumberPattern parseNumber(const QString &section)
{
    NumberPattern result;
    qsizetype first = -1, last = -1;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (isDigitPlaceholder(c)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Copies text without its quotes; the other kind of quote inside a quoted part is kept.
    auto literal = [](QStringView text) {
        QString out;
        QChar quote;
        for (const QChar c : text) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                else
                    out += c;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else {
                out += c;
            }
        }
        return out;
    };
    if (first < 0) {
        // A section of plain words works for zero: with no digit required, formatNumber drops the
        // 0 and only the words remain.
        result.prefix = literal(section);
        return result;
    }
    // A decimal point right after the last placeholder still belongs to the number.
    qsizetype end = last + 1;
    const QStringView body = QStringView(section).mid(first, end - first);
    result.prefix = literal(QStringView(section).left(first));
    result.suffix = literal(QStringView(section).mid(end));
    bool decimals = false;
    // Characters in the number other than these four are left out of the result. A '#' before the
    // decimal point asks for no digit and needs no count.
    for (const QChar c : body) {
        if (c == u'.') {
            decimals = true;
        } else if (c == u',') {
            result.grouping = true;
        } else if (c == u'0') {
            decimals ? (++result.minDecimals, ++result.maxDecimals) : ++result.minInteger;
        } else if (c == u'#' && decimals) {
            ++result.maxDecimals;
        }
    }
    return result;
}

// Expects a value without sign; FormatFloat adds the minus.
QString formatNumber(const NumberPattern &pattern, double magnitude)
{
    const QLocale locale;
    // QString::number writes a point whatever the locale, so the split at '.' holds; the locale's
    // own decimal point is put in at the end.
    QString digits = QString::number(magnitude, 'f', pattern.maxDecimals);
    QString integer = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1);
    // Zeros beyond the required decimals go: 2.5 in "0.0#" is first "2.50" and then "2.5".
    while (fraction.size() > pattern.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Without a '0' before the point the lone zero disappears, so 0.5 in "#.##" starts with the
    // decimal point.
    if (integer == u"0" && pattern.minInteger == 0)
        integer.clear();
    while (integer.size() < pattern.minInteger)
        integer.prepend(u'0');
    if (pattern.grouping) {
        const QString group = locale.groupSeparator();
        // Working from the right keeps the remaining positions valid: 1234567 is split at 4 and
        // then at 1, giving 1, 234 and 567.
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, group);
    }
    QString text = integer;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return pattern.prefix + text + pattern.suffix;
}

} // namespace

QString FormatFloat(const QString &pattern, double value)
{
    // Infinity and NaN have no digits to place in a pattern.
    if (!std::isfinite(value))
        return QString::number(value);
    const QStringList parts = sections(pattern);
    QString section = parts.at(0);
    bool signShown = true;
    // A negative section carries its own marks, so no minus is added: -5 in "0;(0)" gives "(5)".
    // If it is missing or empty, the first section is used with a minus.
    if (value < 0 && parts.size() > 1 && !parts.at(1).isEmpty()) {
        section = parts.at(1);
        signShown = false;
    }
    NumberPattern parsed = parseNumber(section);
    if (value == 0 && parts.size() > 2 && !parts.at(2).isEmpty()) {
        parsed = parseNumber(parts.at(2));
        signShown = false;
    }
    const QString text = formatNumber(parsed, std::fabs(value));
    // A value that rounds to nothing but zeros shows no sign.
    const bool roundsToZero = QString::number(std::fabs(value), 'f', parsed.maxDecimals).remove(u'0').remove(u'.').isEmpty();
    // The minus goes before the prefix: -5 in "$0" gives "-$5".
    return value < 0 && signShown && !roundsToZero ? u'-' + text : text;
}

QString FormatDateTime(const QString &pattern, const QDateTime &value)
{
    const QLocale locale;
    // Without a pattern the short date is shown, and the time follows only when it is not
    // midnight.
    if (pattern.isEmpty()) {
        QString text = locale.toString(value.date(), StringFuncs::ShortDateFormat());
        if (value.time() != QTime(0, 0))
            text += u' ' + locale.toString(value.time(), QLocale::ShortFormat);
        return text;
    }
    // Letters are matched in lower case, while literal text is copied from `pattern` to keep its
    // case.
    const QString lower = pattern.toLower();
    const QDate date = value.date();
    const QTime time = value.time();
    // Looked up in advance, because the hour usually stands before the marker that makes it a
    // 12-hour one.
    const bool twelveHours = lower.contains(u"am/pm") || lower.contains(u"a/p");
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < lower.size() && lower.at(i + n) == c)
            ++n;
        return n;
    };
    auto two = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); };
    while (i < lower.size()) {
        const QChar c = lower.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            out += pattern.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        // The markers are tested before the letter runs; otherwise the "m" in "am/pm" would be
        // read as a month or minute.
        if (lower.mid(i, 5) == u"am/pm") {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (lower.mid(i, 3) == u"a/p") {
            out += time.hour() < 12 ? u'a' : u'p';
            i += 3;
            continue;
        }
        // The length of the run picks the form: on the 5th, "d" gives 5 and "dd" gives 05, while
        // "ddd" gives the short day name and longer runs the full one.
        const qsizetype n = run(c);
        switch (c.unicode()) {
        case u'd':
            out += n == 1 ? QString::number(date.day()) : n == 2 ? two(date.day())
                 : n == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) : locale.dayName(date.dayOfWeek());
            break;
        case u'm':
            // One or two "m" after an hour mean minutes, so "hh:mm" shows minutes and "mm/dd" the
            // month; three or more are a month name anywhere.
            if (afterHour && n <= 2)
                out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            else
                out += n == 1 ? QString::number(date.month()) : n == 2 ? two(date.month())
                     : n == 3 ? locale.monthName(date.month(), QLocale::ShortFormat) : locale.monthName(date.month());
            break;
        case u'y':
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year());
            break;
        case u'h': {
            int hour = time.hour();
            if (twelveHours)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += n == 1 ? QString::number(hour) : two(hour);
            break;
        }
        case u'n':
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            break;
        case u's':
            out += n == 1 ? QString::number(time.second()) : two(time.second());
            break;
        default:
            out += pattern.mid(i, n);
            break;
        }
        // Separators such as ':' keep the flag, and any letter but 'h' clears it. Quoted text and
        // am/pm markers skip this line and leave it as it was.
        afterHour = c == u'h' || (afterHour && !c.isLetter());
        i += n;
    }
    return out;
}

QString FormatMaskText(const QString &mask, const QString &text)
{
    const QStringList parts = mask.split(u';');
    const QString body = parts.at(0);
    // The third part of the mask gives the character that fills places the text does not reach:
    // "(000) 000;1;_" with "12345" gives "(123) 45_".
    const QChar blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QChar(u'_');
    enum class Case { Keep, Upper, Lower } letterCase = Case::Keep;
    QString out;
    qsizetype at = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == u'!')
            continue;
        // Must come before the single '<' and '>', which would otherwise switch to lower and then
        // to upper case.
        if (c == u'<' && i + 1 < body.size() && body.at(i + 1) == u'>') {
            letterCase = Case::Keep;
            ++i;
            continue;
        }
        if (c == u'>' || c == u'<') {
            letterCase = c == u'>' ? Case::Upper : Case::Lower;
            continue;
        }
        // The kind of placeholder is not checked against the character: each one takes whatever
        // comes next. Text left over after the mask ends is dropped.
        if (QStringLiteral("09#LlAaCc").contains(c)) {
            QChar next = at < text.size() ? text.at(at++) : blank;
            if (letterCase == Case::Upper)
                next = next.toUpper();
            else if (letterCase == Case::Lower)
                next = next.toLower();
            out += next;
            continue;
        }
        // A backslash makes the next mask character literal, even if it is a placeholder.
        const QChar literal = c == u'\\' && i + 1 < body.size() ? body.at(++i) : c;
        out += literal;
        // A literal already in the text is passed over so that it does not appear twice: "1234"
        // and "12-34" both give "12-34" in "00-00".
        if (at < text.size() && text.at(at) == literal)
            ++at;
    }
    return out;
}

} // namespace ReportFormat
