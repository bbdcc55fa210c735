/*
 * Pins down the text forms that section values are written in and read back from: quoted strings,
 * flags, key lines, field lists, base64, hex, colour and style names, and inches. The tests share
 * no data and need no fixture. Several walk a table of input and expected output, with a trace
 * that names the failing row. The locale test changes a process-wide setting and puts it back
 * before it checks its result.
 */
#include "features/templates/client/sections/sectionvalues.h"

#include "platform/exception.h"
#include "sectiontestsupport.h"

using namespace SectionDesigner;

TEST(SectionValues, quote_unquote_and_flags_follow_the_saved_forms)
{
    EXPECT_EQ(QuoteText(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    // Unquoting takes off the outer quotes and halves the doubled ones inside: 'x''' becomes x'.
    // Text without quotes comes back unchanged, so plain and empty input are both accepted.
    const struct
    {
        const char *quoted;
        const char *plain;
    } cases[] = {{"'it''s'", "it's"}, {"plain", "plain"}, {"''", ""}, {"", ""}, {"'a'", "a"}, {"'x'''", "x'"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(UnquoteText(QString::fromUtf8(c.quoted)), QString::fromUtf8(c.plain));
    }
    EXPECT_EQ(BoolToText(true), QStringLiteral("TRUE"));
    EXPECT_EQ(BoolToText(false), QStringLiteral("FALSE"));
    // Reading a flag ignores case, but a word other than TRUE, such as "yes", counts as false and
    // raises no error.
    EXPECT_TRUE(TextToBool(QStringLiteral("tRuE")));
    EXPECT_FALSE(TextToBool(QStringLiteral("yes")));
    EXPECT_EQ(BoolToYN(true), QStringLiteral("Y"));
}

TEST(SectionValues, key_lines_and_delimited_fields_split_at_the_first_separator)
{
    QString key;
    QString value;
    // The key comes back trimmed and in upper case, while the value keeps its case and its quotes.
    // Callers can therefore compare keys without regard to how the line was typed.
    SplitKeyValue(QStringLiteral("  Font.Name = 'Arial'"), QLatin1Char('='), key, value);
    EXPECT_EQ(key, QStringLiteral("FONT.NAME"));
    EXPECT_EQ(value, QStringLiteral("'Arial'"));
    // Only the first separator splits the line, so a value may itself contain an equals sign.
    SplitKeyValue(QStringLiteral("  Caption = a = b"), QLatin1Char('='), key, value);
    EXPECT_EQ(value, QStringLiteral("a = b"));
    // Both variables still hold text from the call before, so the empty results show that a line
    // without a separator clears them.
    SplitKeyValue(QStringLiteral("no separator"), QLatin1Char('='), key, value);
    EXPECT_TRUE(key.isEmpty());
    EXPECT_TRUE(value.isEmpty());

    // Each call cuts the returned field and its separator off the front of rest. The last field
    // has no separator after it, so the second call takes "b" and leaves rest empty.
    QString rest = QStringLiteral("a;b");
    EXPECT_EQ(NextDelimitedField(QLatin1Char(';'), rest), QStringLiteral("a"));
    EXPECT_EQ(NextDelimitedField(QLatin1Char(';'), rest), QStringLiteral("b"));
    EXPECT_TRUE(rest.isEmpty());

    // Missing trailing fields fall back to empty, 0 and false. A width that is not wholly a
    // number, such as "2x", also reads as 0. Selection needs exactly "Y" at the end: a lower-case
    // "y", or "Y" with another separator after it, leaves the field unselected.
    const struct
    {
        const char *line;
        const char *table, *field, *display;
        int width;
        bool selected;
    } lines[] = {{"Cards;CCNO;CCNo;20;N", "Cards", "CCNO", "CCNo", 20, false},
                 {"Passengers;NAME", "Passengers", "NAME", "", 0, false},
                 {"Cards;CCNO;CCNo;2x;y", "Cards", "CCNO", "CCNo", 0, false},
                 {"Passengers;NAME;Name;160;Y", "Passengers", "NAME", "Name", 160, true},
                 {"Passengers;NAME;Name;160;Y;", "Passengers", "NAME", "Name", 160, false}};
    for (const auto &c : lines) {
        SCOPED_TRACE(c.line);
        const ListViewFieldLine parsed = ParseListViewFieldLine(QString::fromUtf8(c.line));
        EXPECT_EQ(parsed.tableName, QString::fromUtf8(c.table));
        EXPECT_EQ(parsed.fieldName, QString::fromUtf8(c.field));
        EXPECT_EQ(parsed.displayName, QString::fromUtf8(c.display));
        EXPECT_EQ(parsed.width, c.width);
        EXPECT_EQ(parsed.selected, c.selected);
    }
}

TEST(SectionValues, base64_follows_the_rfc_4648_vectors_both_ways)
{
    const struct
    {
        const char *plain;
        const char *encoded;
    } vectors[] = {{"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"},
                   {"ab", "YWI="},     {"a", "YQ=="}};
    for (const auto &v : vectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(Base64Encode(QByteArray(v.plain)), QString::fromLatin1(v.encoded));
        EXPECT_EQ(Base64Decode(QString::fromLatin1(v.encoded)), QByteArray(v.plain));
    }
    // Five characters cannot form whole groups of four. The result is empty as a whole, not the
    // "abc" that the first four would give.
    EXPECT_TRUE(Base64Decode(QStringLiteral("YWJjZ")).isEmpty());
    // The text vectors cover only a few byte values. All 256 together also bring in zero bytes and
    // bytes above 127, and Qt's own encoder serves as an independent check of the output.
    const QByteArray everyByte = [] {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
        return bytes;
    }();
    EXPECT_EQ(Base64Decode(Base64Encode(everyByte)), everyByte);
    EXPECT_EQ(Base64Encode(everyByte), QString::fromLatin1(everyByte.toBase64()));
}

TEST(SectionValues, hex_routines_write_upper_case_digits_and_refuse_other_text)
{
    EXPECT_EQ(StreamToHex(hexBytes("00 7F FF")), QStringLiteral("007FFF"));
    EXPECT_EQ(HexToStream(QStringLiteral("007FFF")), hexBytes("00 7F FF"));
    // An odd digit at the end is dropped: "7B5" gives the single byte 7B.
    EXPECT_EQ(HexToStream(QStringLiteral("7B5")), hexBytes("7B"));
    EXPECT_EQ(ByteToHex(10), QStringLiteral("0A"));
    // The digit count is a minimum. 255 is padded to six digits, while 0x123456 keeps all six
    // although two were asked for.
    EXPECT_EQ(IntToHexDigits(255, 6), QStringLiteral("0000FF"));
    EXPECT_EQ(IntToHexDigits(0x123456, 2), QStringLiteral("123456"));
    EXPECT_EQ(HexToInt(QStringLiteral("ff")), 255);
    EXPECT_THROW(HexToInt(QStringLiteral("G1")), ConversionError);
    EXPECT_THROW(HexToStream(QStringLiteral("0Z")), ConversionError);
}

TEST(SectionValues, colours_and_styles_have_their_names)
{
    // Red sits in the lowest byte, so 0x0000FF is clRed and 0xFF0000 is clBlue. Values from
    // 0xFF000000 up can name system colours, but not each has a name here: 0xFF000019 falls back
    // to a dollar sign and hex digits. That fallback is not padded, so 12345 gives $3039 and 1
    // gives $1.
    const struct
    {
        quint32 color;
        const char *name;
    } colours[] = {{8421504, "clGray"},        {0x0000FF, "clRed"},        {0xFF0000, "clBlue"},
                   {0xFFFFFF, "clWhite"},      {0x000000, "clBlack"},      {0xF0CAA6, "clSkyBlue"},
                   {0x1FFFFFFF, "clNone"},     {0x20000000, "clDefault"},  {0xFF00000F, "clBtnFace"},
                   {0xFF000000, "clScrollBar"}, {0xFF00001E, "clMenuBar"}, {0xFF000019, "$FF000019"},
                   {12345, "$3039"},           {0, "clBlack"},             {0xFFFFFFFE, "$FFFFFFFE"},
                   {1, "$1"}};
    for (const auto &c : colours) {
        SCOPED_TRACE(c.name);
        // The function takes a signed value, so entries such as 0xFF00000F arrive as negative
        // numbers and must still be found.
        EXPECT_EQ(ColorToName(qint32(c.color)), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(BrushStyleToName(7), QStringLiteral("bsDiagCross"));
    // An index past the last style, or below zero as with the pen mode, gives an empty name and no
    // exception.
    EXPECT_EQ(BrushStyleToName(8), QString());
    EXPECT_EQ(ShapeTypeToName(5), QStringLiteral("stCircle"));
    EXPECT_EQ(PenStyleToName(6), QStringLiteral("psInsideFrame"));
    EXPECT_EQ(PenModeToName(4), QStringLiteral("pmCopy"));
    EXPECT_EQ(PenModeToName(-1), QString());
    EXPECT_EQ(PageAlignToName(2), QStringLiteral("paCenter"));
    EXPECT_EQ(FontStylesToText({true, false, true, false}), QStringLiteral("[fsBold,fsUnderline]"));
    EXPECT_EQ(FontStylesToText({}), QStringLiteral("[]"));
    // Older text holds each field bracket as a pair of characters starting with U+0081. The pairs
    // ending in U+00E1 and U+00E2 become the single opening and closing brackets U+00AB and
    // U+00BB.
    EXPECT_EQ(RepairFieldBrackets(QString::fromUtf16(u"\u0081\u00E1Name\u0081\u00E2")),
              QString::fromUtf16(u"\u00ABName\u00BB"));
}

TEST(SectionValues, inches_round_halves_to_even_and_read_either_decimal_separator)
{
    // A half goes to the even neighbour, so 1.5 and 2.5 both give 2 and 3.5 gives 4. Other values
    // go to the nearest whole number: 2.4999 gives 2.
    const struct
    {
        double pixels;
        int rounded;
    } halves[] = {{1.5, 2}, {2.5, 2}, {3.5, 4}, {-1.5, -2}, {96.48, 96}, {2.4999, 2}, {0.5, 0}};
    for (const auto &h : halves) {
        SCOPED_TRACE(h.pixels);
        EXPECT_EQ(RoundHalfEven(h.pixels), h.rounded);
    }
    EXPECT_EQ(InchesToText(0.0625), QStringLiteral("0.0625"));
    // 136 pixels at 96 per inch is a repeating decimal; the text stops at 15 significant digits,
    // with the last one rounded up.
    EXPECT_EQ(InchesToText(136.0 / 96), QStringLiteral("1.41666666666667"));
    EXPECT_DOUBLE_EQ(TextToInches(QStringLiteral("2,125")), 2.125);
    EXPECT_DOUBLE_EQ(TextToInches(QStringLiteral("2.125")), 2.125);
    EXPECT_THROW(TextToInches(QStringLiteral("two")), ConversionError);
}

TEST(SectionValues, inch_text_is_written_with_a_point_under_a_comma_locale)
{
    // A default-constructed QLocale takes on the current default, so this copy is what gets
    // restored below. German writes a decimal comma, which would show up as "2,125" if the
    // conversion followed the locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString written = InchesToText(2.125);
    QLocale::setDefault(before);
    EXPECT_EQ(written, QStringLiteral("2.125"));
}
