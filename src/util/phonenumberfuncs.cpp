/*
 * Turns typed phone text into the display form by cutting it into tokens and choosing a layout
 * from their number, lengths and brackets. NormalizePhoneNumber picks one of two routes: the North
 * American rules work on the tokens, while the rules for other countries mostly work on the text
 * itself and strip known prefixes from its front. Both routes write the result to `formatted` and
 * leftovers to `extra`, and on failure `extra` becomes the whole text. The split and format
 * functions at the end convert between that form and its parts, and both routes rely on them.
 */
#include "util/phonenumberfuncs.h"

#include <QStringList>

#include <algorithm>

namespace PhoneNumberFuncs {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isTokenChar(QChar c)
{
    return c == u'(' || c == u')' || c == u'+' || isAsciiDigit(c) || (c >= u'a' && c <= u'z')
        || (c >= u'A' && c <= u'Z');
}

// Callers use this for code and number parts, so a part of blanks only counts as missing.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Dashes, dots, slashes and blanks separate tokens; a ")" closes its token,
// so "(212)5551234" gives the area and the number apart. The whole text is
// scanned, however long: a part after a long run of separators (an extension)
// must not vanish unseen.
QStringList TokenizePhone(const QString &text)
{
    QStringList tokens;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && !isTokenChar(text.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < size && isTokenChar(text.at(i))) {
            const bool closing = text.at(i) == u')';
            ++i;
            if (closing)
                break;
        }
        if (i > start)
            tokens << text.mid(start, i - start);
    }
    return tokens;
}

// The empty pair "()" passes too, and InsideParens then gives an empty text.
bool IsParenthesized(const QString &token)
{
    const QString t = token.trimmed();
    return !t.isEmpty() && t.startsWith(u'(') && t.endsWith(u')');
}

// An opening bracket without a closing one takes the rest of the token: "(212" gives "212".
QString InsideParens(const QString &token)
{
    const qsizetype open = token.indexOf(u'(');
    if (open < 0)
        return {};
    const qsizetype close = token.indexOf(u')', open + 1);
    return close < 0 ? token.mid(open + 1) : token.mid(open + 1, close - open - 1);
}

// An empty token is not a number. Only ASCII digits count, because the callers cut and measure
// tokens by character.
bool IsDigits(const QString &token)
{
    if (token.isEmpty())
        return false;
    for (const QChar c : token) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

bool isDigitsOfLength(const QString &token, qsizetype length)
{
    return token.size() == length && IsDigits(token);
}

// Cuts at the first change between digit and non-digit. "5551234x12" gives digits "5551234" and
// other "x12"; "Tel5551234" gives other "Tel" and digits "5551234". In the second form everything
// from the first digit on lands in `digits`, later letters included.
void SplitDigits(const QString &token, QString &other, QString &digits)
{
    qsizetype i = 0;
    if (!token.isEmpty() && isAsciiDigit(token.at(0))) {
        while (i < token.size() && isAsciiDigit(token.at(i)))
            ++i;
        digits = token.left(i);
        other = token.mid(i);
    } else {
        while (i < token.size() && !isAsciiDigit(token.at(i)))
            ++i;
        other = token.left(i);
        digits = token.mid(i);
    }
}

// Position of the first digit 1 to 9: what comes before it is a "+", blanks,
// trunk zeros or a label, never part of the number. -1 when there is none.
qsizetype firstSignificantDigit(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) >= u'1' && text.at(i) <= u'9')
            return i;
    }
    return -1;
}

// Removes the brackets but keeps blanks and dashes: "+49 (0)30 123" becomes "49 030 123". Empty
// when the text has no digit from 1 to 9.
QString StripToFirstDigit(const QString &text)
{
    const qsizetype first = firstSignificantDigit(text);
    if (first < 0)
        return {};
    QString result = text.mid(first);
    result.remove(u'(');
    result.remove(u')');
    return result;
}

// The result starts with "+" and so is not empty, even when every part is blank; ParseNANPPhone
// reads an empty result as a rejection. "1", "212", "555", "1234" give "+1 (212) 555-1234". A
// blank area leaves out the brackets and a blank second part leaves out the dash.
QString FormatNANPPhone(const QString &country, const QString &area, const QString &part1,
                        const QString &part2)
{
    QString result = u'+' + country.trimmed();
    if (isBlank(area))
        result += u' ';
    else
        result += QStringLiteral(" (") + area.trimmed() + QStringLiteral(") ");
    result += part1.trimmed();
    if (!isBlank(part2))
        result += u'-' + part2.trimmed();
    return result;
}

// Runs the remaining tokens together without a separator, so "12", "34", "56" become "123456".
// Empty when `first` is past the end.
QString joinedFrom(const QStringList &tokens, qsizetype first)
{
    QString result;
    for (qsizetype i = first; i < tokens.size(); ++i)
        result += tokens.at(i);
    return result;
}

// Keeps both a label taken off the first token and a part left over after
// the number.
void addExtra(QString &extra, const QString &text)
{
    extra = extra.isEmpty() ? text : extra + u' ' + text;
}

// The rules by token count. Returns the formatted text, empty when the
// tokens cannot make a number; what a rule leaves over goes to `extra`.
QString formatNanpTokens(QStringList t, const QString &q, const QString &d, const QString &raw,
                         QString &extra)
{
    const qsizetype count = t.size();
    // With three to six tokens the "+" is taken off here, because FormatNANPPhone puts one in
    // front of the country itself. The two-token rules strip it on their own, as they still need
    // it to tell a country code from an area code.
    const bool leadingPlus = count >= 3 && count <= 6 && t.at(0).startsWith(u'+');
    if (leadingPlus)
        t[0].remove(0, 1);

    switch (count) {
    case 1: {
        const QString &t0 = t.at(0);
        if (IsParenthesized(t0))
            return FormatNANPPhone(q, InsideParens(t0), {}, {});
        // Letters or a "+" inside a single token: the text is kept as typed, which counts as a
        // success.
        if (!IsDigits(t0))
            return raw;
        // Only these lengths can be cut without guessing. Seven digits take the default area, ten
        // are area and number ("2125551234" gives 212, 555, 1234), and eleven must start with the
        // country code 1. Another length is rejected by the empty result.
        if (t0.size() == 7)
            return FormatNANPPhone(q, d, t0.left(3), t0.mid(3));
        if (t0.size() == 10)
            return FormatNANPPhone(q, t0.left(3), t0.mid(3, 3), t0.mid(6));
        if (t0.size() == 11 && t0.startsWith(u'1'))
            return FormatNANPPhone(QStringLiteral("1"), t0.mid(1, 3), t0.mid(4, 3), t0.mid(7));
        return {};
    }
    case 2: {
        const QString &t0 = t.at(0);
        const QString &t1 = t.at(1);
        if (IsParenthesized(t0))
            return FormatNANPPhone(q, InsideParens(t0), t1, {});
        if (IsParenthesized(t1)) {
            const QString country = t0.startsWith(u'+') ? t0.mid(1) : t0;
            return FormatNANPPhone(country, InsideParens(t1), {}, {});
        }
        if (t0.startsWith(u'+'))
            return FormatNANPPhone(t0.mid(1), {}, t1, {});
        // 3 and 4 digits are a local number, 3 and 7 an area with its number. For other lengths
        // the first token is taken as the country: "44 2079460000" gives "+44 2079460000".
        if (IsDigits(t0) && IsDigits(t1)) {
            if (t0.size() == 3 && t1.size() == 4)
                return FormatNANPPhone(q, d, t0, t1);
            if (t0.size() == 3 && t1.size() == 7)
                return FormatNANPPhone(q, t0, t1.left(3), t1.mid(3));
            return FormatNANPPhone(t0, {}, t1, {});
        }
        // A number spelled in letters after its area code.
        if (isDigitsOfLength(t0, 3) && t1.size() > 6)
            return FormatNANPPhone(q, t0, t1, {});
        return raw;
    }
    case 3: {
        const QString &t0 = t.at(0);
        const QString &t1 = t.at(1);
        const QString &t2 = t.at(2);
        // The tests run from the most explicit form to the least: a "+" or brackets settle what a
        // token means, and only then do the lengths decide. Moving the length tests up would let
        // them claim texts that state their country.
        if (leadingPlus && IsParenthesized(t1))
            return FormatNANPPhone(t0, InsideParens(t1), t2, {});
        if (leadingPlus)
            return FormatNANPPhone(t0, {}, t1, t2);
        if (IsParenthesized(t1))
            return FormatNANPPhone(t0, InsideParens(t1), t2, {});
        if (t0.size() == 3 && t1.size() == 3 && t2.size() == 4)
            return FormatNANPPhone(q, t0, t1, t2);
        // Digits that are not grouped 3-3 start with a country code: "44 20 79460000" gives "+44
        // 20-79460000". Groups of 3-3 with a last group other than four long fall through to the
        // end and stay as typed, as in "212 555 12345".
        if (IsDigits(t0) && IsDigits(t1) && IsDigits(t2) && !(t0.size() == 3 && t1.size() == 3))
            return FormatNANPPhone(t0, {}, t1, t2);
        // A word of seven or more characters is taken as the whole number, so the third token is
        // left over: "212 FLOWERS x5" gives "+1 (212) FLOWERS" and extra "x5". A shorter word is
        // only its first part: "800 FL OWERS" gives "+1 (800) FL-OWERS".
        if (isDigitsOfLength(t0, 3) && !IsDigits(t1)) {
            if (t1.size() > 6) {
                addExtra(extra, t2);
                return FormatNANPPhone(q, t0, t1, {});
            }
            return FormatNANPPhone(q, t0, t1, t2);
        }
        // An extension written against the last group stays in the number: "212 555 1234x5" gives
        // "+1 (212) 555-1234x5".
        if (isDigitsOfLength(t0, 3) && isDigitsOfLength(t1, 3) && !IsDigits(t2))
            return FormatNANPPhone(q, t0, t1, t2);
        return raw;
    }
    case 4:
    case 5:
    case 6: {
        const QString &t0 = t.at(0);
        const QString &t1 = t.at(1);
        const QString &t2 = t.at(2);
        // Numbers written in many small groups are closed up after the first group: "+49 (30) 12
        // 34 56" gives "+49 (30) 12-3456".
        if (IsParenthesized(t0))
            return FormatNANPPhone(q, InsideParens(t0), t1, joinedFrom(t, 2));
        if (IsParenthesized(t1))
            return FormatNANPPhone(t0, InsideParens(t1), t2, joinedFrom(t, 3));
        if (std::all_of(t.cbegin(), t.cend(), IsDigits))
            return FormatNANPPhone(t0, t1, t2, joinedFrom(t, 3));
        // Here the first token is the area, not the country, and the fourth is an extension: "212
        // 555 1234 x99" gives "+1 (212) 555-1234" and extra "x99".
        if (count == 4 && IsDigits(t0) && IsDigits(t1) && IsDigits(t2) && !IsDigits(t.at(3))
            && t0.size() == 3 && t1.size() == 3 && t2.size() == 4) {
            addExtra(extra, t.at(3));
            return FormatNANPPhone(q, t0, t1, t2);
        }
        // At least one token is not digits here, as the all-digit case has returned above. "1 800
        // FLOWERS x 5" has its number in one word and leaves "x5" over; "1 212 555 1234 x99" has
        // it in two groups and leaves "x99".
        if (t0 == u"1" && IsDigits(t1)) {
            if (t2.size() > 6) {
                addExtra(extra, joinedFrom(t, 3));
                return FormatNANPPhone(t0, t1, t2, {});
            }
            if (count > 4)
                addExtra(extra, joinedFrom(t, 4));
            return FormatNANPPhone(t0, t1, t2, t.at(3));
        }
        return raw;
    }
    // No token at all, or more than six, is rejected.
    default:
        return {};
    }
}

// Prepares the first tokens so that the count-based rules fit, applies the rules, then tidies the
// local number. The order matters: a label must be gone before the 011 test looks at the first
// token. A text the rules return as typed still counts as a success.
bool ParseNANPPhone(const QString &q, const QString &d, const QString &text, QStringList tokens,
                    QString &formatted, QString &extra)
{
    if (!tokens.isEmpty()) {
        // Refers into the list, so it must not be read once a token has been removed, replaced or
        // put in front.
        const QString &t0 = tokens.at(0);
        if (!t0.startsWith(u'+') && !t0.startsWith(u'(') && !IsDigits(t0)) {
            // A label before the number, or an extension written against it.
            QString other;
            QString digits;
            SplitDigits(t0, other, digits);
            extra = other;
            if (digits.isEmpty())
                tokens.removeFirst();
            else
                tokens[0] = digits;
        } else if (t0.startsWith(u'(') && t0.contains(u')') && IsDigits(InsideParens(t0))) {
            // An area in brackets gets the country in front, so the rules for a stated country
            // handle it: "(212) 5551234" becomes "+1", "(212)", "5551234".
            tokens.prepend(u'+' + q);
        }
    }
    // The international dialling prefix is replaced by a "+" on the token after it: "011 44 20
    // 79460000" becomes "+44", "20", "79460000". At least three tokens must remain after it.
    if (tokens.size() > 3 && tokens.at(0) == u"011") {
        if (!tokens.at(1).startsWith(u'+'))
            tokens[1].prepend(u'+');
        tokens.removeFirst();
    }

    formatted = formatNanpTokens(tokens, q, d, text, extra);
    // The whole text replaces a label already put in `extra`, so that nothing typed is lost or
    // given twice.
    if (formatted.isEmpty()) {
        extra = text;
        return false;
    }

    QString country;
    QString area;
    QString number;
    // Some rules leave seven digits in one piece. "+1 (212) 5551234" is split and rebuilt here as
    // "+1 (212) 555-1234"; a number that has its dash already is eight characters long and stays.
    SplitInternationalPhone(formatted, country, area, number);
    if (country == u"1" && isDigitsOfLength(area, 3) && isDigitsOfLength(number, 7)) {
        formatted = FormatInternationalPhone(q, d, country, area,
                                             number.left(3) + u'-' + number.mid(3));
    }
    return true;
}

// Strips the default country and area codes from the front of the digits and rebuilds the number
// from what was found. With defaults "49" and "30", "+49 30 123456" gives "+49 (30) 123456" and
// true; "030 123456" gives the same text but false, since its country was assumed.
bool ParseOtherPhone(const QString &q, const QString &d, const QString &text,
                     const QStringList &tokens, QString &formatted, QString &extra)
{
    // Country and bracketed area are both stated, so the text is kept exactly as typed.
    if (tokens.size() > 2 && tokens.at(0).startsWith(u'+') && IsParenthesized(tokens.at(1))) {
        formatted = text;
        return true;
    }

    QString number = StripToFirstDigit(text);
    if (number.isEmpty()) {
        // Nothing of a number: keep the text rather than make one of the defaults alone.
        extra = text;
        return false;
    }
    // A label before the number would otherwise be cut off with the "+" and trunk zeros.
    const QString skipped = text.left(firstSignificantDigit(text));
    // Searches backwards for the last letter, so punctuation and the "+" after a label drop off:
    // "Tel. +49 30 123456" skips "Tel. +" and leaves "Tel" in `extra`.
    for (qsizetype i = skipped.size() - 1; i >= 0; --i) {
        if (skipped.at(i).isLetter()) {
            extra = skipped.left(i + 1).trimmed();
            break;
        }
    }

    QString country;
    QString area;
    // The country must be taken off first, because the area code only comes to the front after
    // that. An empty default is skipped, since every text starts with an empty one.
    if (!q.isEmpty() && number.startsWith(q)) {
        country = q;
        number = number.mid(q.size()).trimmed();
    }
    if (!d.isEmpty() && number.startsWith(d)) {
        area = d;
        number = number.mid(d.size()).trimmed();
    }
    // Must be settled before the defaults are filled in below; afterwards an assumed code looks
    // like a stated one.
    const bool complete = !country.isEmpty() && !area.isEmpty();
    if (country.isEmpty())
        country = q;
    if (area.isEmpty())
        area = d;

    formatted = FormatInternationalPhone(q, d, country, area, number);
    if (formatted.isEmpty()) {
        extra = text;
        return false;
    }
    return complete;
}

} // namespace

// Both outputs are cleared before `text` is read, so neither may be the same string as `text`.
bool NormalizePhoneNumber(const QString &defCountryCode, const QString &defAreaCode,
                          const QString &text, QString &formatted, QString &extra)
{
    formatted.clear();
    extra.clear();
    if (text.isEmpty())
        return false;

    const QStringList tokens = TokenizePhone(text);
    // A text that starts with 1 or +1 takes the North American rules whatever the default country:
    // with default "49", "+1 212 555 1234" still gives "+1 (212) 555-1234".
    const bool northAmerican = defCountryCode == u"1"
        || (!tokens.isEmpty()
            && (tokens.at(0).startsWith(u'1') || tokens.at(0).startsWith(u"+1")));
    if (northAmerican)
        return ParseNANPPhone(defCountryCode, defAreaCode, text, tokens, formatted, extra);
    return ParseOtherPhone(defCountryCode, defAreaCode, text, tokens, formatted, extra);
}

// The outputs are cleared first, so none of them may be the string passed as `text`. "+1 (212)
// 555-1234" gives "1", "212" and "555-1234".
void SplitInternationalPhone(const QString &text, QString &countryCode, QString &areaCode,
                             QString &number)
{
    countryCode.clear();
    areaCode.clear();
    number.clear();
    const QString s = text.trimmed();
    if (!s.startsWith(u'+')) {
        number = s;
        return;
    }

    const qsizetype space = s.indexOf(u' ');
    const qsizetype paren = s.indexOf(u'(');
    qsizetype end = s.size();
    // The country code ends at the first blank or opening bracket, whichever comes first, so
    // "+1(212)" splits as well as "+1 (212)". With neither, as in "+12125551234", everything lands
    // in the country code and the number stays empty.
    if (space >= 0)
        end = space;
    if (paren >= 0 && paren < end)
        end = paren;
    countryCode = s.mid(1, end - 1).trimmed();

    const QString rest = s.mid(end).trimmed();
    if (rest.startsWith(u'(')) {
        const qsizetype close = rest.indexOf(u')');
        if (close > 0) {
            areaCode = rest.mid(1, close - 1).trimmed();
            number = rest.mid(close + 1).trimmed();
            return;
        }
    }
    // Without a complete pair of brackets the area stays empty and the rest is all number: "+44
    // 2079460000" gives "44" and "2079460000".
    number = rest;
}

QString FormatInternationalPhone(const QString &defCountryCode, const QString &defAreaCode,
                                 const QString &countryCode, const QString &areaCode,
                                 const QString &number)
{
    QString result = u'+' + (isBlank(countryCode) ? defCountryCode : countryCode) + u' ';
    // The default area belongs to the default country, so it is not added to a country given
    // without an area: "44" and "123" give "+44 123", whereas "123" alone with defaults "49" and
    // "30" gives "+49 (30) 123".
    if (!isBlank(areaCode))
        result += u'(' + areaCode + QStringLiteral(") ");
    else if (isBlank(countryCode))
        result += u'(' + defAreaCode + QStringLiteral(") ");
    if (!isBlank(number))
        result += number;
    // Drops the blank left at the end when there is no number.
    return result.trimmed();
}

} // namespace PhoneNumberFuncs
