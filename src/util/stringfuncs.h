#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

/**
 * Free routines on texts and numbers used all over the client: testing and
 * cutting SQL texts, cleaning and splitting names, formatting amounts, rates
 * and quantities, filling simple templates.
 *
 * Positions that routines take or return are 1-based, as the callers count
 * them. Character classes are ASCII only: a letter is A-Z or a-z, a word
 * character a letter, a digit or "_", a blank a tab, line feed, carriage
 * return or space.
 */
namespace StringFuncs {

// Texts and tests

/// Text in double quotes when it contains a space.
QString QuoteIfHasBlank(const QString &text);
/// The first `index` characters, then `newText`, then the text after the
/// following `count` characters.
QString ReplaceAt(const QString &text, const QString &newText, int index, int count);
/// `prefix` before the first and `suffix` after the last character that is
/// not a space; a text of spaces only is returned unchanged.
QString WrapNonBlank(const QString &text, const QString &prefix, const QString &suffix);
/// `prefix` before the first and `suffix` after the last character above a
/// space (tabs and line breaks count as blanks, as in a trim); blanks stay
/// outside. A text that trims to nothing is returned unchanged.
QString SurroundNonBlank(const QString &text, const QString &prefix, const QString &suffix);
/// The characters in reverse order, keeping carriage return + line feed pairs
/// in that order.
QString ReverseText(const QString &text);
/// `pad` prepended while the text is shorter than `len` (may overshoot).
QString PadLeftWith(const QString &text, int len, const QString &pad);
/// Left-padded with `padChar` to `len` characters.
QString PadLeft(const QString &text, QChar padChar, int len);
/// True when the text reads as a floating-point number in the current locale.
bool IsFloat(const QString &text);
bool ContainsLetter(const QString &text);
/// The leading run of digits and "." characters.
QString LeadingNumber(const QString &text);
bool IsWordText(const QString &text);
bool IsAllDigits(const QString &text);
/// True when empty or made of tabs, line feeds, carriage returns and spaces only.
bool IsBlank(const QString &text);
/// Empty for a number typed only as zeros and the locale's separators ("0,000.00"), else the text.
QString ZeroToBlank(const QString &text);
QString AlphaNumericOnly(const QString &text);
QString DigitsOnly(const QString &text);
QString RemoveChar(QChar ch, const QString &text);
int CountChar(QChar ch, const QString &text);
/// Menu accelerator marks removed ("&&" gives "&").
QString StripAccelerators(const QString &text);
/// One comma-delimited field, quoted as AppendDelimitedField quotes (no formula guard).
QString CSVQuote(const QString &text);
/**
 * Appends `text` to `line` as one field of a delimited line (RFC 4180): a text
 * holding the delimiter, a double quote or a line break is wrapped in double
 * quotes, its quotes doubled; anything else is appended as it is. With
 * `spreadsheetSafe`, a text a spreadsheet would read as a formula ("=", "+",
 * "-", "@" first) gets a leading apostrophe, inside the quotes.
 */
void AppendDelimitedField(QString &line, QStringView text, QChar delimiter, bool spreadsheetSafe);
/// A text over 254 characters becomes its first 250 and "...".
QString TruncateText(const QString &text);
/// `templ` with its first "%" replaced by `value`; without "%", value + templ.
QString ReplacePercent(const QString &value, const QString &templ);
/// Line breaks replaced by `replacement`, a doubled replacement collapsed once.
QString ReplaceLineBreaks(const QString &text, const QString &replacement);
/// The text made one line.
QString FlattenText(const QString &text);
QString FlattenStrings(const QStringList &lines);
/// Lines joined by two spaces until longer than `maxLen`, cut with "..." to `maxLen`.
QString JoinLinesTruncated(const QStringList &lines, int maxLen);
/// Each run of letters (any script) starts in upper case and goes on in lower case; the rest is kept (LetterCase).
QString ProperCase(const QString &text);
/// The text up to its first tab, carriage return or space.
QString FirstToken(const QString &text);
/**
 * Markup without its "<img " tags: each from "<img " up to and including the
 * next ">" (case-sensitive, as the mail-merge previews write them); an
 * unclosed tag and the rest of the text are kept.
 */
QString RemoveImageTags(const QString &text);
/// `head` gets the part before the first `sep` and `text` keeps the rest;
/// without `sep`, head is the whole text and text becomes empty.
void SplitAt(const QString &sep, QString &text, QString &head);
/// Trimmed items found in exactly one of the lists, sorted, as comma text.
QString ListDifference(const QStringList &list1, const QStringList &list2, bool caseSensitive);
QString CommaTextDifference(const QString &text1, const QString &text2, bool caseSensitive);

// Whole words

/// 1-based start of `word` as a whole word in `text`, 0 when absent. A word of
/// word characters is bounded by any other character, any other word by blanks.
int WholeWordPos(const QString &word, const QString &text);
bool ContainsWholeWord(const QString &word, const QString &text);
/// True when `text` is `word` or begins with `word` and a space.
bool StartsWithWord(const QString &word, const QString &text);
/// After the first whole `word` and the one character following it: the text
/// up to the next space ("PASSENGER 2 ..." gives "2").
QString TextAfterWord(const QString &word, const QString &text);

// Names

bool IsCourtesyTitle(const QString &word);
/// Removes a leading courtesy title and its space from `text` and returns it.
QString TakeCourtesyTitle(QString &text);
/// Splits "LAST/FIRST MIDDLE" or "TITLE FIRST MIDDLE LAST".
void SplitPersonName(const QString &name, QString &title, QString &firstName,
                     QString &middleName, QString &lastName);
QString BuildFullName(const QString &title, const QString &firstName,
                      const QString &middleName, const QString &lastName);

// Numbers

QString AmountFormat();
QString IntegerFormat();
/// Money stored as whole hundredths, grouped, two decimals.
QString FormatCents(qint64 amount);
/// A rate stored as whole ten-thousandths, grouped, four decimals.
QString FormatRate(qint64 rate);
/// `x` grouped with `decimals` (0 to 255) decimal places in the current locale.
QString FormatFloatDecimals(int decimals, double x);
/// A text of hundredths with the current locale's decimal separator put in.
QString InsertDecimalPoint(const QString &digits);
/// The digits of the text (and a leading "-") as a number, 0 when there are
/// none. Throws ConversionError for a lone "-" or a value outside 32 bits.
int ExtractInteger(const QString &text);
/// The digits of the text (and a leading "-") as a number, 0 when there are none.
double ExtractNumber(const QString &text);

/// A date format with a two-digit year ("yy") widened to four digits; any
/// other format unchanged.
QString ForceFourDigitYear(const QString &format);
/// The current locale's short date format with four-digit years: the format
/// every screen shows short dates in.
QString ShortDateFormat();

} // namespace StringFuncs
