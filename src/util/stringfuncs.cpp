/*
 * Provides stateless text, name and number routines on top of a few character tests and a
 * comma-text reader and writer in the unnamed namespace. List comparison runs from fromCommaText
 * through distinctItems to toCommaText. Name splitting works by consumption: SplitAt and
 * TakeCourtesyTitle shorten the string passed by reference, so the order of their calls decides
 * which part lands where. ContainsWholeWord and TextAfterWord both rest on WholeWordPos, where 0
 * means absent. Routines that build a QLocale here read the default locale at call time, so their
 * results follow a change of it.
 */
#include "util/stringfuncs.h"

#include "data/cardnumbers.h"
#include "data/numberformat.h"
#include "platform/exception.h"
#include "util/lettercase.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {

// Narrower than QChar::isLetter(): "é" is no letter here, which in turn makes it a word boundary
// in WholeWordPos.
bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9';
}

bool isWordChar(QChar c)
{
    return isLetter(c) || isDigit(c) || c == u'_';
}

// Narrower than QChar::isSpace(): a no-break space or a form feed does not count as blank.
bool isBlankChar(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

// Comma text as the stored lists write it: items separated by commas (or,
// outside double quotes, by blanks), an item holding a control character, a
// blank, a quote or a comma written in double quotes with its quotes doubled.
QStringList fromCommaText(const QString &text)
{
    // Traced example: the text a,"b ""c""",,d gives the four items a, b "c", an empty one and d.
    QStringList items;
    const qsizetype n = text.size();
    // The bound check is part of the test, so the loops that skip blanks stop by themselves at the
    // end of the text.
    auto isSpace = [&](qsizetype i) { return i < n && text.at(i).unicode() >= 1 && text.at(i).unicode() <= u' '; };
    qsizetype i = 0;
    while (isSpace(i))
        ++i;
    while (i < n) {
        QString item;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    // A doubled quote stands for one quote in the item; a single one closes it.
                    // When no closing quote follows, the item runs to the end of the text.
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i).unicode() > u' ' && text.at(i) != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        while (isSpace(i))
            ++i;
        if (i < n && text.at(i) == u',') {
            // A comma at the very end announces one more, empty item. The outer loop would stop
            // before adding it, so "a," would otherwise read as one item instead of two.
            if (i + 1 == n)
                items << QString();
            // Steps over the comma and the blanks after it. In "a,,b" this stops on the second
            // comma, where the next round reads an empty item.
            do {
                ++i;
            } while (isSpace(i));
        }
    }
    return items;
}

QString toCommaText(const QStringList &items)
{
    QStringList written;
    written.reserve(items.size());
    for (const QString &item : items) {
        // These are the characters that would end an unquoted item in fromCommaText, plus the
        // quote itself. Keep the two in step, or a written list will not read back as the same
        // items.
        const bool needsQuotes = std::any_of(item.cbegin(), item.cend(), [](QChar c) {
            return c.unicode() <= u' ' || c == u'"' || c == u',';
        });
        if (needsQuotes)
            written << u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            written << item;
    }
    return written.join(u',');
}

// The trimmed, non-empty items of a list, each once.
QStringList distinctItems(const QStringList &list, Qt::CaseSensitivity cs)
{
    QStringList items;
    for (const QString &raw : list) {
        const QString item = raw.trimmed();
        // The first spelling wins: without case sensitivity "Abc", "abc" leaves "Abc".
        if (!item.isEmpty() && !items.contains(item, cs))
            items << item;
    }
    return items;
}

// The digits of a text, with its minus sign when that is the first character.
QString signedDigits(const QString &text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The minus counts only at index 0, so "-1,234.56" gives "-123456" while "12-34" gives
        // "1234". Decimal separators are dropped like any other character.
        if (isDigit(c) || (i == 0 && c == u'-'))
            kept += c;
    }
    return kept;
}

} // namespace

namespace StringFuncs {

QString QuoteIfHasBlank(const QString &text)
{
    return text.contains(u' ') ? u'"' + text + u'"' : text;
}

QString ReplaceAt(const QString &text, const QString &newText, int index, int count)
{
    // QString::left() and mid() read a negative position as "all", so clamp first.
    const qsizetype head = std::max(0, index);
    // The tail is computed from the unclamped index, so a negative index uses up part of the
    // count: index -1 with count 3 drops two characters. Index 2 with count 3 turns "abcdef" into
    // "ab", the new text and "f".
    const qsizetype tail = std::max<qsizetype>(0, qsizetype(index) + count);
    return text.left(head) + newText + text.mid(std::min(tail, text.size()));
}

QString WrapNonBlank(const QString &text, const QString &prefix, const QString &suffix)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    if (first == text.size())
        return text;
    qsizetype last = text.size() - 1;
    // Needs no lower bound, because the check above has proved that a character other than a space
    // exists.
    while (text.at(last) == u' ')
        --last;
    return text.left(first) + prefix + text.mid(first, last - first + 1) + suffix + text.mid(last + 1);
}

QString SurroundNonBlank(const QString &text, const QString &prefix, const QString &suffix)
{
    // Control characters count as blank here, where WrapNonBlank skips spaces alone.
    const auto isTrimmed = [](QChar ch) { return ch.unicode() <= u' '; };
    qsizetype first = 0;
    while (first < text.size() && isTrimmed(text.at(first)))
        ++first;
    if (first == text.size())
        return text;
    qsizetype last = text.size() - 1;
    while (isTrimmed(text.at(last)))
        --last;
    return text.left(first) + prefix + text.mid(first, last - first + 1) + suffix + text.mid(last + 1);
}

QString ReverseText(const QString &text)
{
    QString reversed(text.size(), Qt::Uninitialized);
    // Fills every position of the uninitialised string, which must happen before anything reads
    // it.
    std::reverse_copy(text.cbegin(), text.cend(), reversed.begin());
    // Put the halves of surrogate pairs back in order, or the text would no
    // longer be valid UTF-16.
    for (qsizetype i = 0; i + 1 < reversed.size(); ++i) {
        if (reversed.at(i).isLowSurrogate() && reversed.at(i + 1).isHighSurrogate()) {
            std::swap(reversed[i], reversed[i + 1]);
            // Steps past the repaired pair so that its second half is not compared with the next
            // character.
            ++i;
        }
    }
    // Reversal turns each CR LF into LF CR: "a\r\nb" is "b\n\ra" at this point and "b\r\na" after
    // the replacement.
    if (text.contains(u'\r') && text.contains(u'\n'))
        reversed.replace(QStringLiteral("\n\r"), QStringLiteral("\r\n"));
    return reversed;
}

QString PadLeftWith(const QString &text, int len, const QString &pad)
{
    // An empty pad would never lengthen the text, and the loop below would not end.
    if (pad.isEmpty())
        return text;
    QString result = text;
    // Whole pads are added, never cut: "7" padded with "ab" to 4 goes through "ab7" to "abab7",
    // five characters.
    while (result.size() < len)
        result.prepend(pad);
    return result;
}

QString PadLeft(const QString &text, QChar padChar, int len)
{
    if (text.size() >= len)
        return text;
    return QString(len - text.size(), padChar) + text;
}

bool IsFloat(const QString &text)
{
    if (text.isEmpty())
        return false;
    // A number as it is typed: grouping separators are not accepted.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    locale.toDouble(text, &ok);
    return ok;
}

bool ContainsLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isLetter);
}

QString LeadingNumber(const QString &text)
{
    qsizetype n = 0;
    // Dots are not counted, so "1.2.3x" gives "1.2.3"; the result need not be a valid number.
    while (n < text.size() && (isDigit(text.at(n)) || text.at(n) == u'.'))
        ++n;
    return text.left(n);
}

bool IsWordText(const QString &text)
{
    // The empty check is needed because all_of is true for an empty range. IsBlank relies on just
    // that to accept empty text.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isWordChar);
}

bool IsAllDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isDigit);
}

bool IsBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isBlankChar);
}

QString ZeroToBlank(const QString &text)
{
    const QLocale locale;
    for (QChar c : text) {
        // One other character is enough to return the text untouched, so "0.50" and "-0" both stay
        // as they are.
        if (c != u'0' && QString(c) != locale.groupSeparator() && QString(c) != locale.decimalPoint())
            return text;
    }
    return {};
}

QString AlphaNumericOnly(const QString &text)
{
    QString result;
    for (QChar c : text) {
        if (isLetter(c) || isDigit(c))
            result += c;
    }
    return result;
}

QString DigitsOnly(const QString &text)
{
    return ExtractDigits(text);
}

QString RemoveChar(QChar ch, const QString &text)
{
    return QString(text).remove(ch);
}

int CountChar(QChar ch, const QString &text)
{
    return int(text.count(ch));
}

QString StripAccelerators(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            // Moves to the character after the mark and copies it without testing it, which is how
            // "&&" yields one "&": "&Save && E&xit" becomes "Save & Exit". A mark at the very end
            // is dropped.
            ++i;
            if (i == text.size())
                break;
        }
        result += text.at(i);
    }
    return result;
}

QString CSVQuote(const QString &text)
{
    QString quoted;
    AppendDelimitedField(quoted, text, u',', false);
    return quoted;
}

void AppendDelimitedField(QString &line, QStringView text, QChar delimiter, bool spreadsheetSafe)
{
    // One pass finds whether to quote and where the first quote is: an export appends every cell.
    qsizetype firstQuote = -1;
    bool special = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            if (firstQuote < 0)
                firstQuote = i;
        } else if (c == delimiter || c == u'\n' || c == u'\r') {
            special = true;
        }
    }
    const bool quoted = special || firstQuote >= 0;
    if (quoted)
        line += u'"';
    // Comes after the opening quote, so that the apostrophe belongs to the field's content: =A1,B1
    // is written as "'=A1,B1".
    if (spreadsheetSafe && !text.isEmpty() && QStringView(u"=+-@").contains(text.front()))
        line += u'\'';
    qsizetype from = 0;
    // For a"b the first quote is at 1: the loop appends a" and one more quote, and the remaining b
    // follows after it. Without quotes firstQuote is -1, the loop is skipped and the text is
    // appended in one piece.
    for (qsizetype at = firstQuote; at >= 0; at = text.indexOf(u'"', from)) {
        // The text up to and with the quote, then the quote again.
        line += text.sliced(from, at + 1 - from);
        line += u'"';
        from = at + 1;
    }
    line += text.sliced(from);
    if (quoted)
        line += u'"';
}

QString TruncateText(const QString &text)
{
    // The result is 253 characters long; texts of 251 to 254 characters are left whole.
    if (text.size() > 254)
        return text.left(250) + QStringLiteral("...");
    return text;
}

QString ReplacePercent(const QString &value, const QString &templ)
{
    const qsizetype pos = templ.indexOf(u'%');
    if (pos < 0)
        return value + templ;
    // The value is inserted without being scanned, so a "%" inside it survives, as do later ones
    // in the template.
    return templ.left(pos) + value + templ.mid(pos + 1);
}

QString ReplaceLineBreaks(const QString &text, const QString &replacement)
{
    QString result = text;
    // Both halves of a CR LF are replaced, which doubles the replacement; the collapse below
    // undoes that. With a space, "a\r\nb" goes through two spaces to "a b", while an empty line
    // between them leaves two.
    result.replace(u'\r', replacement);
    result.replace(u'\n', replacement);
    // An empty replacement has nothing to collapse (and replacing an empty
    // text would insert at every position).
    if (!replacement.isEmpty())
        result.replace(replacement + replacement, replacement);
    return result;
}

QString FlattenText(const QString &text)
{
    QString result = text;
    // Line feeds go first, so that a CR LF ends as one space, made from its carriage return.
    result.remove(u'\n');
    result.replace(u'\r', u' ');
    result.replace(u'\t', u' ');
    const QString doubleSpace = QStringLiteral("  ");
    // Each pass roughly halves a run of spaces. Two passes bring up to four spaces down to one;
    // five become three and then two.
    result.replace(doubleSpace, QStringLiteral(" "));
    result.replace(doubleSpace, QStringLiteral(" "));
    return result;
}

QString FlattenStrings(const QStringList &lines)
{
    // The carriage return in the separator is what FlattenText turns into a space; lines joined by
    // a line feed alone would run together.
    return FlattenText(lines.join(QStringLiteral("\r\n")));
}

QString RemoveImageTags(const QString &text)
{
    static const QString open = QStringLiteral("<img ");
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, from)) {
        const qsizetype end = text.indexOf(u'>', at + open.size());
        // Leaves "from" before the unclosed tag, so the append after the loop keeps the tag and
        // everything behind it.
        if (end < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        from = end + 1;
    }
    result += QStringView(text).mid(from);
    return result;
}

QString JoinLinesTruncated(const QStringList &lines, int maxLen)
{
    QString result;
    for (const QString &line : lines) {
        // Trimming on each round removes the previous separator when a line is blank, so "a", "",
        // "b" gives "a  b" and not a wider gap.
        result = (result + line).trimmed() + QStringLiteral("  ");
        if (result.size() > maxLen)
            break;
    }
    result = result.trimmed();
    // For maxLen 10 this keeps 7 characters and adds the dots. The clamp is needed because left()
    // returns the whole text for a negative length; below 3 the result is the bare "...".
    if (result.size() > maxLen)
        result = result.left(std::max(0, maxLen - 3)) + QStringLiteral("...");
    return result;
}

QString ProperCase(const QString &text)
{
    return LetterCase::Capitalized(text);
}

QString FirstToken(const QString &text)
{
    // A text that starts with one of these characters gives an empty token. A line feed does not
    // end the token.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\t' || c == u'\r' || c == u' ')
            return text.left(i);
    }
    return text;
}

void SplitAt(const QString &sep, QString &text, QString &head)
{
    // indexOf() finds an empty separator at position 0, so it is treated as absent instead.
    const qsizetype pos = sep.isEmpty() ? -1 : text.indexOf(sep);
    if (pos < 0) {
        head = text;
        text.clear();
        return;
    }
    // The head must be copied before the text is shortened, and the two arguments must be
    // different strings.
    head = text.left(pos);
    text = text.mid(pos + sep.size());
}

QString ListDifference(const QStringList &list1, const QStringList &list2, bool caseSensitive)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Removing duplicates and empty items first means each difference is listed once. Ignoring
    // case, "b", "a" against "A", "c" gives "b,c"; with case it gives "A,a,b,c".
    const QStringList items1 = distinctItems(list1, cs);
    const QStringList items2 = distinctItems(list2, cs);
    QStringList difference;
    for (const QString &item : items1) {
        if (!items2.contains(item, cs))
            difference << item;
    }
    for (const QString &item : items2) {
        if (!items1.contains(item, cs))
            difference << item;
    }
    std::stable_sort(difference.begin(), difference.end(), [cs](const QString &a, const QString &b) {
        return QString::compare(a, b, cs) < 0;
    });
    return toCommaText(difference);
}

QString CommaTextDifference(const QString &text1, const QString &text2, bool caseSensitive)
{
    return ListDifference(fromCommaText(text1), fromCommaText(text2), caseSensitive);
}

int WholeWordPos(const QString &word, const QString &text)
{
    if (word.isEmpty() || text.isEmpty())
        return 0;
    // Checking the characters around each occurrence finds the same place as
    // comparing the text's runs, and also finds a word that holds a blank.
    const bool wordMode = IsWordText(word);
    // The word itself selects the boundary rule. "ID" in "GRID,ID=5" is refused at index 2, after
    // the R, and accepted at index 5, giving 6. "a.b" holds a dot, so only blanks bound it and
    // "x,a.b" does not match.
    auto isSeparator = [wordMode](QChar c) { return wordMode ? !isWordChar(c) : isBlankChar(c); };
    qsizetype from = 0;
    qsizetype pos;
    while ((pos = text.indexOf(word, from)) >= 0) {
        const qsizetype end = pos + word.size();
        const bool startsRun = pos == 0 || isSeparator(text.at(pos - 1));
        const bool endsRun = end == text.size() || isSeparator(text.at(end));
        if (startsRun && endsRun)
            return int(pos + 1);
        // Advances by one character instead of the word's length, because occurrences can overlap:
        // "a a" in "ba a a" fails at index 1 but matches at index 3.
        from = pos + 1;
    }
    return 0;
}

bool ContainsWholeWord(const QString &word, const QString &text)
{
    return WholeWordPos(word, text) > 0;
}

bool StartsWithWord(const QString &word, const QString &text)
{
    return text == word || text.startsWith(word + u' ');
}

QString TextAfterWord(const QString &word, const QString &text)
{
    const int pos = WholeWordPos(word, text);
    if (pos == 0)
        return {};
    // Skip the word and the one character (normally a space) after it.
    const qsizetype start = pos - 1 + word.size() + 1;
    if (start >= text.size())
        return {};
    const qsizetype end = text.indexOf(u' ', start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

bool IsCourtesyTitle(const QString &word)
{
    if (word.isEmpty())
        return false;
    const QString upper = word.toUpper();
    // Any word ending in a dot passes, whether listed or not, so "Prof." and an initial such as
    // "J." both count.
    if (upper.endsWith(u'.'))
        return true;
    static const QStringList titles{QStringLiteral("MISS"), QStringLiteral("MS"), QStringLiteral("MRS"),
                                    QStringLiteral("MR"), QStringLiteral("DR"), QStringLiteral("SIR"),
                                    QStringLiteral("REV"), QStringLiteral("PASTOR")};
    return titles.contains(upper);
}

QString TakeCourtesyTitle(QString &text)
{
    const qsizetype space = text.indexOf(u' ');
    // A title needs something after it: "Mr" alone stays in the text and is not taken.
    if (space < 0)
        return {};
    const QString word = text.left(space);
    if (!IsCourtesyTitle(word))
        return {};
    text = text.mid(space + 1);
    return word;
}

void SplitPersonName(const QString &name, QString &title, QString &firstName,
                     QString &middleName, QString &lastName)
{
    // The outputs are cleared before the name is read, so none of them may be the same string as
    // name.
    title.clear();
    firstName.clear();
    middleName.clear();
    lastName.clear();

    QString rest = name;
    if (name.contains(u'/')) {
        // LAST/FIRST MIDDLE, as the reservation systems send names.
        SplitAt(QStringLiteral("/"), rest, lastName);
        // The title has to be taken before the first name is split off, or "MR" in "SMITH/MR JOHN"
        // would become the first name.
        title = TakeCourtesyTitle(rest);
        SplitAt(QStringLiteral(" "), rest, firstName);
        middleName = rest;
        if (!middleName.isEmpty())
            firstName += u' ' + middleName;
        return;
    }

    title = TakeCourtesyTitle(rest);
    // One remaining word is taken as the last name, so "Dr Smith" has no first name.
    if (!rest.contains(u' ')) {
        lastName = rest;
        return;
    }
    SplitAt(QStringLiteral(" "), rest, firstName);
    // The middle name is one word and the rest belongs to the last name: "A B C D" gives first
    // "A", middle "B" and last "C D". With two words the middle name stays empty.
    if (rest.contains(u' '))
        SplitAt(QStringLiteral(" "), rest, middleName);
    lastName = rest;
}

QString BuildFullName(const QString &title, const QString &firstName,
                      const QString &middleName, const QString &lastName)
{
    const QString t = title.trimmed();
    const QString first = firstName.trimmed();
    const QString middle = middleName.trimmed();
    const QString last = lastName.trimmed();

    QString result;
    if (!t.isEmpty())
        result += t + u' ';
    if (!first.isEmpty()) {
        result += first + u' ';
        // The middle name appears only between a first and a last name; if either is missing, it
        // is left out.
        if (!IsBlank(result) && !middle.isEmpty() && !last.isEmpty())
            result += middle + u' ';
    }
    if (result.trimmed().isEmpty())
        result.clear();
    return result + last;
}

QString AmountFormat()
{
    return QStringLiteral("#,##0.00");
}

QString IntegerFormat()
{
    return QStringLiteral("#,##0");
}

QString FormatCents(qint64 amount)
{
    // The leading "::" is essential: without it the name would resolve to this function, which
    // would call itself without end.
    return ::FormatCents(amount);
}

QString FormatRate(qint64 rate)
{
    return ::FormatScaled(rate, 4);
}

QString FormatFloatDecimals(int decimals, double x)
{
    QLocale locale;
    // The default locale may be set to omit grouping, so the option is cleared on this copy.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const int places = std::clamp(decimals, 0, 255);
    // A small negative value that rounds to zero is shown as zero, not "-0.00".
    if (x < 0 && locale.toString(-x, 'f', places) == locale.toString(0.0, 'f', places))
        x = 0.0;
    return locale.toString(x, 'f', places);
}

QString InsertDecimalPoint(const QString &digits)
{
    const QString separator = QLocale().decimalPoint();
    // Text that already has the separator is returned as it is, so a second call changes nothing.
    if (digits.isEmpty() || digits.contains(separator))
        return digits;
    switch (digits.size()) {
    case 1:
        // The zeros fill up to three digits: "5" becomes "0.05", "50" becomes "0.50" and "12345"
        // becomes "123.45", with the locale's own separator.
        return u'0' + separator + u'0' + digits;
    case 2:
        return u'0' + separator + digits;
    default:
        return digits.left(digits.size() - 2) + separator + digits.right(2);
    }
}

int ExtractInteger(const QString &text)
{
    const QString kept = signedDigits(text);
    if (kept.isEmpty())
        return 0;
    bool ok = false;
    const int value = kept.toInt(&ok);
    // The message quotes the extracted digits, not the text that was passed in.
    if (!ok)
        throw ConversionError(QCoreApplication::translate("StringFuncs", "'%1' is not a valid integer value").arg(kept));
    return value;
}

double ExtractNumber(const QString &text)
{
    const QString kept = signedDigits(text);
    // A lone "-" gives 0 here, whereas ExtractInteger throws for it.
    if (kept.isEmpty() || kept == u"-")
        return 0.0;
    return kept.toDouble();
}

QString ForceFourDigitYear(const QString &format)
{
    const qsizetype years = format.count(u'y', Qt::CaseInsensitive);
    // Every "y" in the format is counted in either case, and only a total of two is widened, by
    // doubling each: "dd/MM/yy" becomes "dd/MM/yyyy".
    if (years != 2)
        return format;
    QString result;
    result.reserve(format.size() + 2);
    for (QChar c : format) {
        result += c;
        if (c == u'y' || c == u'Y')
            result += c;
    }
    return result;
}

QString ShortDateFormat()
{
    return ForceFourDigitYear(QLocale().dateFormat(QLocale::ShortFormat));
}

} // namespace StringFuncs
