/*
 * Checks the text helpers: reshaping, searching for words, taking names apart, formatting numbers
 * and dates, and writing delimited fields. Most tests are tables. Where a result is a text, the
 * helper is called while the table is being built and expectAll compares the finished results.
 * Formatting and parsing follow the default QLocale, so those tests set it before they build a
 * table and restore the C locale at the end.
 */
#include "util/stringfuncs.h"

#include "platform/exception.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace StringFuncs;

namespace {

// Holds a result already computed, not a call to make. All helpers in a table have therefore run
// before the first comparison, under the locale in force at that point.
struct TextCase
{
    const char *name;
    QString actual;
    QString expected;
};

// Uses EXPECT, so one wrong case does not hide the ones after it; the trace adds the case's name
// to the failure.
void expectAll(std::initializer_list<TextCase> cases)
{
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// Sets the default locale for one test and puts the C locale back afterwards.
class LocaleGuard
{
public:
    explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
    // Sets the C locale rather than the one found on entry, so guards cannot be nested. A test may
    // change the default again during the guard's life and it is still reset.
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

// The two locales swap the roles of comma and point: 1,234.56 here is 1.234,56 in the German one.
const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

} // namespace

// ReplaceAt takes a zero-based position and a count, and cuts a count that runs past the end.
// PadLeftWith adds its whole pad text until the length is reached: "7" padded to 4 with "ab" grows
// to "ab7" and then "abab7", five characters. TruncateText leaves up to 254 characters alone but
// cuts a longer text to 250 plus three dots, so 255 characters become 253.
TEST(StringFuncs, reshapes_texts)
{
    // WrapNonBlank sees only the space as blank, while SurroundNonBlank also skips tabs and line
    // breaks. ReverseText moves a CR LF pair and a surrogate pair as one unit; reversed singly,
    // they would turn into LF CR and broken characters. FlattenText does not always reduce a run
    // of spaces to one: four give one, but eight give two.
    expectAll({
        {"quote text with a space", QuoteIfHasBlank("a b"), "\"a b\""},
        {"no quotes without a space", QuoteIfHasBlank("a\tb"), "a\tb"},
        {"replace inside", ReplaceAt("abcdef", "XY", 2, 2), "abXYef"},
        {"replace past the end", ReplaceAt("abc", "X", 2, 5), "abX"},
        {"insert with count 0", ReplaceAt("abc", "X", 0, 0), "Xabc"},
        {"wrap around spaces", WrapNonBlank("  ab c ", "[", "]"), "  [ab c] "},
        {"wrap only spaces is unchanged", WrapNonBlank("   ", "[", "]"), "   "},
        {"wrap counts a tab as text", WrapNonBlank("\tx", "[", "]"), "[\tx]"},
        {"surround keeps blanks outside", SurroundNonBlank("  a b \t", "(", ")"), "  (a b) \t"},
        {"surround treats a tab as blank", SurroundNonBlank("\tx", "(", ")"), "\t(x)"},
        {"surround of blanks only is unchanged", SurroundNonBlank(" \r\n ", "(", ")"), " \r\n "},
        {"surround of empty is empty", SurroundNonBlank("", "(", ")"), ""},
        {"reverse", ReverseText("abc"), "cba"},
        {"reverse keeps CR LF order", ReverseText("ab\r\ncd"), "dc\r\nba"},
        {"reverse of a lone LF", ReverseText("a\nb"), "b\na"},
        {"reverse keeps surrogate pairs", ReverseText(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")),
         QString::fromUtf8("b\xF0\x9F\x98\x80" "a")},
        {"pad with several characters overshoots", PadLeftWith("7", 4, "ab"), "abab7"},
        {"empty pad leaves text", PadLeftWith("7", 4, ""), "7"},
        {"pad char to length", PadLeft("7", u'0', 3), "007"},
        {"no pad when long enough", PadLeft("1234", u'0', 3), "1234"},
        {"leading number", LeadingNumber("12.5kg 3"), "12.5"},
        {"no leading number", LeadingNumber("x12"), ""},
        {"alphanumerics", AlphaNumericOnly("a-1_b é2"), "a1b2"},
        {"digits", DigitsOnly("(555) 123-4567"), "5551234567"},
        {"remove char", RemoveChar(u'-', "1-2-3"), "123"},
        {"accelerators", StripAccelerators("&File && &Save&"), "File & Save"},
        {"csv with quote", CSVQuote("say \"hi\", now"), "\"say \"\"hi\"\", now\""},
        {"csv with comma", CSVQuote("a,b"), "\"a,b\""},
        {"csv plain", CSVQuote("ab"), "ab"},
        {"truncate 254 unchanged", TruncateText(QString(254, u'x')), QString(254, u'x')},
        {"truncate 255", TruncateText(QString(255, u'x')), QString(250, u'x') + "..."},
        {"percent replaced once", ReplacePercent("5", "% of %"), "5 of %"},
        {"no percent puts value in front", ReplacePercent("5", " days"), "5 days"},
        {"flatten", FlattenText("a\r\nb\t\tc    d        e"), "a b c d  e"},
        {"flatten strings", FlattenStrings({"one", "two  three"}), "one two three"},
        {"proper case", ProperCase("mcDONALD-o'neil x2y"), "Mcdonald-O'Neil X2Y"},
        {"first token at tab", FirstToken("ab\tcd ef"), "ab"},
        {"first token whole text", FirstToken("abc"), "abc"},
    });
    EXPECT_EQ(CountChar(u'a', "banana"), 3);
}

// Letters here are the unaccented ones only. An empty text counts as blank, but neither as all
// digits nor as word text, so callers need no separate check for empty input before those two.
TEST(StringFuncs, tests_character_classes)
{
    const struct
    {
        const char *name;
        bool actual;
        bool expected;
    } cases[] = {
        {"letter found", ContainsLetter("12a"), true},
        {"accented letter is no letter", ContainsLetter("12é"), false},
        {"word text", IsWordText("ORDER_BY1"), true},
        {"word text with blank", IsWordText("ORDER BY"), false},
        {"empty is no word text", IsWordText(""), false},
        {"all digits", IsAllDigits("0123"), true},
        {"sign is no digit", IsAllDigits("-1"), false},
        {"empty is not all digits", IsAllDigits(""), false},
        {"three spaces are blank", IsBlank("   "), true},
        {"empty is blank", IsBlank(""), true},
        {"control blanks", IsBlank(" \t\r\n"), true},
        {"letter is not blank", IsBlank("A"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// CR and LF are each replaced, and each doubled replacement is then halved once. "a\r\nb" with ";"
// goes through "a;;b" to "a;b", and two CR LF pairs go from four semicolons to two. A CR LF thus
// gives the same result as two bare line feeds.
TEST(StringFuncs, replace_line_breaks_collapses_doubled_replacement_in_one_pass)
{
    expectAll({
        {"CR LF gives one", ReplaceLineBreaks("a\r\nb", " | "), "a | b"},
        {"two breaks give one", ReplaceLineBreaks("a\n\nb", ";"), "a;b"},
        {"four breaks give two", ReplaceLineBreaks("a\r\n\r\nb", ";"), "a;;b"},
        {"empty replacement removes breaks", ReplaceLineBreaks("a\r\nb", ""), "ab"},
    });
}

TEST(StringFuncs, join_lines_truncated_stops_once_longer_and_cuts_with_ellipsis)
{
    // Lines are joined with two spaces. The first two already make 60 + 2 + 60 = 122 characters,
    // over the limit of 80, so the third has no effect. The cut keeps 77 characters, 60 + 2 + 15,
    // and the three dots fill up the 80.
    const QStringList lines{QString(60, u'a'), QString(60, u'b'), QString(80, u'c')};
    const QString joined = JoinLinesTruncated(lines, 80);
    EXPECT_EQ(joined, QString(60, u'a') + "  " + QString(15, u'b') + "...");
    EXPECT_EQ(joined.size(), 80);

    // Each line is trimmed before joining, so the two spaces seen here are the separator alone.
    EXPECT_EQ(JoinLinesTruncated({" one ", "two"}, 80), "one  two");
    EXPECT_EQ(JoinLinesTruncated({}, 80), "");
}

TEST(StringFuncs, split_at_moves_head_out_of_text)
{
    QString text = "a, b, c";
    QString head;
    // The separator itself is dropped, and only its first occurrence counts; the later ", " stays
    // in the text.
    SplitAt(", ", text, head);
    EXPECT_EQ(head, "a");
    EXPECT_EQ(text, "b, c");

    // Without a separator the whole text becomes the head and the text is left empty, so repeated
    // calls come to an end.
    SplitAt(";", text, head);
    EXPECT_EQ(head, "b, c");
    EXPECT_EQ(text, "");
}

// The result is one comma text, with items that contain a blank or comma put in quotes. The last
// argument switches case sensitivity: ignoring case, "b" and "B" cancel out and "a,c" remains;
// otherwise both stay, with the capital sorted before the small letters.
TEST(StringFuncs, list_difference_gives_sorted_items_of_only_one_list)
{
    expectAll({
        {"case-insensitive", ListDifference({"a", "b"}, {"B", "c"}, false), "a,c"},
        {"case-sensitive", ListDifference({"a", "b"}, {"B", "c"}, true), "B,a,b,c"},
        {"trimmed, empties and repeats skipped", ListDifference({" x ", "", "x", "y"}, {"y"}, false), "x"},
        {"sorted", ListDifference({"zeta", "Alpha"}, {"mid"}, false), "Alpha,mid,zeta"},
        {"items with blanks quoted", ListDifference({"New York"}, {}, false), "\"New York\""},
        {"comma texts", CommaTextDifference("a,b,\"c d\"", "b, e", false), "a,\"c d\",e"},
        {"quoted comma item", CommaTextDifference("\"x,y\",z", "z", true), "\"x,y\""},
        {"same lists", CommaTextDifference("a,b", "B,A", false), ""},
    });
}

// Positions count from 1, and 0 means not found. A word of letters, digits and underscores may be
// bounded by any other character, so "(UNION)" gives 2. A search text that holds something else,
// such as a space or point, needs blanks, line breaks or the text's edge around it: in "X(A.B)
// A.B" the match at 3 touches brackets and is passed over for the one at 8.
TEST(StringFuncs, whole_word_pos_finds_only_whole_words)
{
    const struct
    {
        const char *name;
        const char *word;
        const char *text;
        int expected;
    } cases[] = {
        {"at the start", "UNION", "UNION SELECT A", 1},
        {"after a word", "UNION", "A UNION", 3},
        {"part of a longer run", "UNION", "UNIONS A", 0},
        {"inside a longer run", "UNION", "XUNION", 0},
        {"bounded by punctuation", "UNION", "(UNION)", 2},
        {"second occurrence is whole", "ID", "IDX, ID", 6},
        {"case matters", "union", "UNION", 0},
        {"empty text", "UNION", "", 0},
        {"empty word", "", "A B", 0},
        {"word with a space between blanks", "ORDER BY", "SELECT A\r\nORDER BY B", 11},
        {"word with a space glued to text", "ORDER BY", "XORDER BY B", 0},
        {"non-word text bounded by blanks only", "A.B", "X(A.B) A.B", 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeWordPos(c.word, c.text), c.expected);
        // Both functions have to agree on every case, including the empty word and the empty text.
        EXPECT_EQ(ContainsWholeWord(c.word, c.text), c.expected > 0);
    }
}

TEST(StringFuncs, reads_word_starts_and_the_value_after_a_word)
{
    EXPECT_TRUE(StartsWithWord("ORDER", "ORDER BY X"));
    // The end of the text bounds a word just as a blank does.
    EXPECT_TRUE(StartsWithWord("ORDER", "ORDER"));
    EXPECT_FALSE(StartsWithWord("ORDER", "ORDERS"));

    // Only the next token is returned, so "2 OF 3" gives "2". The word may stand anywhere in the
    // text, but it must be whole: "PASSENGERS" does not count as "PASSENGER".
    expectAll({
        {"value after word", TextAfterWord("PASSENGER", "PASSENGER 2 OF 3"), "2"},
        {"value to the end", TextAfterWord("PASSENGER", "X PASSENGER 12"), "12"},
        {"word ends the text", TextAfterWord("PASSENGER", "PASSENGER"), ""},
        {"word absent", TextAfterWord("PASSENGER", "PASSENGERS 2"), ""},
    });
}

TEST(StringFuncs, takes_courtesy_titles)
{
    // The full stop after a title is optional, and upper and lower case are both accepted.
    EXPECT_TRUE(IsCourtesyTitle("Mrs"));
    EXPECT_TRUE(IsCourtesyTitle("Prof."));
    EXPECT_FALSE(IsCourtesyTitle("JOHN"));
    EXPECT_FALSE(IsCourtesyTitle(""));

    // The title is returned with its full stop, and it leaves the text together with the blank
    // behind it.
    QString text = "Dr. Jane Doe";
    EXPECT_EQ(TakeCourtesyTitle(text), "Dr.");
    EXPECT_EQ(text, "Jane Doe");
    // A title with nothing after it is not taken: the result is empty and the text stays whole.
    text = "MR";
    EXPECT_EQ(TakeCourtesyTitle(text), "");
    EXPECT_EQ(text, "MR");
}

// With a slash, the last name stands in front, and the first name keeps everything after the
// title, so "JOHN ALAN" is the first name while "ALAN" is also the middle one. Without a slash,
// the parts are separate and extra words go to the last name, as in "LEE JONES". A single word
// after a title is the last name.
TEST(StringFuncs, split_person_name_reads_both_name_forms)
{
    const struct
    {
        const char *name;
        QString title, first, middle, last;
    } cases[] = {
        {"SMITH/JOHN ALAN", "", "JOHN ALAN", "ALAN", "SMITH"},
        {"SMITH/MR JOHN", "MR", "JOHN", "", "SMITH"},
        {"SMITH/", "", "", "", "SMITH"},
        {"MR JOHN SMITH", "MR", "JOHN", "", "SMITH"},
        {"DR. ANN B LEE JONES", "DR.", "ANN", "B", "LEE JONES"},
        {"MRS SMITH", "MRS", "", "", "SMITH"},
        {"SMITH", "", "", "", "SMITH"},
        {"", "", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand to show that each output is overwritten, also when the name is empty
        // or a part is absent.
        QString title = "stale", first = "stale", middle = "stale", last = "stale";
        SplitPersonName(c.name, title, first, middle, last);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(middle, c.middle);
        EXPECT_EQ(last, c.last);
    }
}

// Parts are trimmed, and title, first and middle name each bring their own trailing space. Without
// a last name the result therefore ends in a space, as in "MR JOHN ".
TEST(StringFuncs, build_full_name_shows_middle_name_only_with_first_and_last)
{
    expectAll({
        {"all parts", BuildFullName(" MR ", "JOHN", "A", "SMITH "), "MR JOHN A SMITH"},
        {"title and first name end with a space", BuildFullName("MR", "JOHN", "", ""), "MR JOHN "},
        {"middle without last is dropped", BuildFullName("", "JOHN", "A", ""), "JOHN "},
        {"middle without first is dropped", BuildFullName("MR", "", "A", "SMITH"), "MR SMITH"},
        {"last only", BuildFullName("", "", "", "SMITH"), "SMITH"},
        {"blank parts", BuildFullName(" ", " ", "", ""), ""},
    });
}

TEST(StringFuncs, formats_amounts_rates_and_decimals_in_the_current_locale)
{
    // Has to come before the table, whose texts are formatted while it is built.
    LocaleGuard locale(usEnglish);
    EXPECT_EQ(AmountFormat(), "#,##0.00");
    EXPECT_EQ(IntegerFormat(), "#,##0");
    // FormatCents and FormatRate take whole numbers with two and four implied decimals: 123456
    // gives 1,234.56 and -1234567 gives -123.4567. A half is rounded away from zero, 1234.5 to
    // 1,235, and a negative value that rounds to zero loses its sign. InsertDecimalPoint reads
    // bare digits as hundredths and leaves a text that already has a decimal sign alone.
    expectAll({
        {"cents", FormatCents(123456), "1,234.56"},
        {"rate", FormatRate(-1234567), "-123.4567"},
        {"decimals", FormatFloatDecimals(2, 1234567.891), "1,234,567.89"},
        {"no decimals", FormatFloatDecimals(0, 1234.5), "1,235"},
        {"negative", FormatFloatDecimals(1, -1234.56), "-1,234.6"},
        {"rounds to an unsigned zero", FormatFloatDecimals(2, -0.001), "0.00"},
        {"hundredths", InsertDecimalPoint("5"), "0.05"},
        {"two digits", InsertDecimalPoint("12"), "0.12"},
        {"many digits", InsertDecimalPoint("12345"), "123.45"},
        {"already decimal", InsertDecimalPoint("1.5"), "1.5"},
        {"empty", InsertDecimalPoint(""), ""},
    });
    EXPECT_TRUE(IsFloat("-1.5e3"));
    // Group separators are refused even where they are placed correctly, while a sign and an
    // exponent are accepted.
    EXPECT_FALSE(IsFloat("1,234.5"));
    EXPECT_FALSE(IsFloat("1.2.3"));
    EXPECT_FALSE(IsFloat(""));

    // Switches the locale for the rest of the test; the guard above still puts the C locale back.
    QLocale::setDefault(german);
    expectAll({
        {"german decimals", FormatFloatDecimals(2, 1234567.891), "1.234.567,89"},
        {"german hundredths", InsertDecimalPoint("12345"), "123,45"},
        {"german already decimal", InsertDecimalPoint("1,5"), "1,5"},
    });
    EXPECT_TRUE(IsFloat("1,5"));
    // The point is not the decimal sign in German, so a number written the American way is refused
    // instead of being read as 15.
    EXPECT_FALSE(IsFloat("1.5"));
}

// Everything but digits is dropped, decimal signs included, so "12.50" becomes 1250 and not 12. A
// minus counts only as the very first character: "-1,234" is negative, "a-5" is not.
TEST(StringFuncs, extracts_signed_digits_as_numbers)
{
    const struct
    {
        const char *text;
        int integer;
        double number;
    } cases[] = {
        {"12.50", 1250, 1250.0},
        {"-1,234", -1234, -1234.0},
        {"a-5", 5, 5.0},
        {"no digits", 0, 0.0},
        {"", 0, 0.0},
        {"2147483647", 2147483647, 2147483647.0},
        {"-2147483648", -2147483647 - 1, -2147483648.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExtractInteger(c.text), c.integer);
        EXPECT_EQ(ExtractNumber(c.text), c.number);
    }

    // ExtractInteger throws for a minus without digits and for values outside the int range.
    // 2147483648 is one too many, and the phone number's digits make 5551234567. A text with
    // neither minus nor digits gives 0 instead.
    for (const char *bad : {"-", "-x", "2147483648", "(555) 123-4567"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ExtractInteger(bad), ConversionError);
    }
    // ExtractNumber does not throw for the same inputs: a lone minus gives 0, and a double has
    // room for the ten digits.
    EXPECT_EQ(ExtractNumber("-"), 0.0);
    EXPECT_EQ(ExtractNumber("(555) 123-4567"), 5551234567.0);
}

TEST(StringFuncs, short_dates_show_four_digit_years)
{
    // Only a year of exactly two letters is widened, in the letter case it has; one or four
    // letters stay.
    expectAll({
        {"two-digit year", ForceFourDigitYear("M/d/yy"), "M/d/yyyy"},
        {"upper case", ForceFourDigitYear("dd.MM.YY"), "dd.MM.YYYY"},
        {"four digits unchanged", ForceFourDigitYear("yyyy-MM-dd"), "yyyy-MM-dd"},
        {"one y unchanged", ForceFourDigitYear("d/M/y"), "d/M/y"},
    });

    LocaleGuard locale(usEnglish);
    // Order and separators come from the current locale, and only the year part is widened.
    EXPECT_EQ(ShortDateFormat(), "M/d/yyyy");
    QLocale::setDefault(german);
    EXPECT_EQ(ShortDateFormat(), "dd.MM.yyyy");
}

namespace {

// Starts from an empty line, so the result is exactly what AppendDelimitedField adds for one
// field.
QString delimitedField(const QString &text, QChar delimiter, bool spreadsheetSafe)
{
    QString line;
    AppendDelimitedField(line, text, delimiter, spreadsheetSafe);
    return line;
}

} // namespace

// A field is quoted when it holds the delimiter in use, a quote, a CR or an LF, and quotes inside
// are doubled. The same text can therefore differ by delimiter: "Des Moines, IA" needs quotes in a
// comma line but none in a tab line.
TEST(StringFuncs, delimited_fields_quote_what_would_split_the_line_and_defuse_formulas)
{
    struct Case
    {
        const char *text;
        char16_t delimiter;
        const char *field;
    };
    const Case cases[] = {
        {"", u',', ""},
        {"Smith", u',', "Smith"},
        {"Des Moines, IA", u',', "\"Des Moines, IA\""},
        {"Des Moines, IA", u'\t', "Des Moines, IA"},
        {"a\tb", u'\t', "\"a\tb\""},
        {"a;b", u';', "\"a;b\""},
        {"Smith \"Jr\"", u',', "\"Smith \"\"Jr\"\"\""},
        {"\"", u',', "\"\"\"\""},
        {"\"\"", u'\t', "\"\"\"\"\"\""},
        {"line\nbreak", u',', "\"line\nbreak\""},
        {"cr\rhere", u',', "\"cr\rhere\""},
        {"é, \"ü\"", u',', "\"é, \"\"ü\"\"\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(delimitedField(QString::fromUtf8(c.text), QChar(c.delimiter), false), QString::fromUtf8(c.field));
        // The formula guard leaves a text that starts otherwise as it is.
        EXPECT_EQ(delimitedField(QString::fromUtf8(c.text), QChar(c.delimiter), true), QString::fromUtf8(c.field));
    }
    // With the guard on, a field starting with =, +, - or @ gets an apostrophe in front. This
    // comes before the quoting, so the apostrophe ends up inside the quotes: -1,5 becomes "'-1,5"
    // in a comma line. The same signs further inside a text change nothing.
    expectAll({
        {"formula", delimitedField("=SUM(A1)", u',', true), "'=SUM(A1)"},
        {"plus", delimitedField("+1", u',', true), "'+1"},
        {"minus", delimitedField("-X10", u',', true), "'-X10"},
        {"at", delimitedField("@home", u',', true), "'@home"},
        {"inside", delimitedField("a=b", u',', true), "a=b"},
        {"formula unguarded", delimitedField("=SUM(A1)", u',', false), "=SUM(A1)"},
        {"quoted after", delimitedField("=\"x\"", u',', true), "\"'=\"\"x\"\"\""},
        {"quoted after delimiter", delimitedField("-1,5", u',', true), "\"'-1,5\""},
    });
    // The field is added behind what the line already holds. The delimiter between fields is up to
    // the caller, here the comma after the 1.
    QString line = QStringLiteral("1,");
    AppendDelimitedField(line, u"a \"b\"", u',', true);
    EXPECT_EQ(line, QStringLiteral("1,\"a \"\"b\"\"\""));
}

// A tag is recognised by "<img" in small letters followed by a blank, and it ends at the next ">".
// Without that end the rest of the text is kept, so a cut-off tag does not swallow what follows
// it.
TEST(StringFuncs, image_tags_are_removed_from_markup)
{
    expectAll({
        {"two tags", RemoveImageTags("a<img src=x>b<img src=y>c"), "abc"},
        {"none", RemoveImageTags("plain <b>text</b>"), "plain <b>text</b>"},
        {"upper case kept", RemoveImageTags("a<IMG src=x>b"), "a<IMG src=x>b"},
        {"unclosed kept", RemoveImageTags("a<img src=x>b<img src=y"), "ab<img src=y"},
        {"adjacent", RemoveImageTags("<img a><img b>"), ""},
        {"img without blank", RemoveImageTags("<imgx>"), "<imgx>"},
        {"empty", RemoveImageTags(""), ""},
    });
}
