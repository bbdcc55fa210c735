/*
 * Tests the text form in which design elements are stored: an object line, indented properties and
 * a closing end. Most tests write an element, look for certain lines and read the block into a
 * fresh element. Others feed in handmade text to cover older or unusual spellings, bad numbers and
 * early ends. The reader is driven by a line index that it moves forward, so the caller decides
 * where reading starts and can go on from where it stopped. The last test covers a second,
 * write-only form with named constants.
 */
#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"

#include "sectiontestsupport.h"

class PropertyText : public Screen96Test
{
protected:
    /// Writes the element's block and reads it into a fresh element of the same class.
    template <typename Element> Element roundTrip(const Element &written, QStringList *lines = nullptr)
    {
        QStringList block;
        written.WriteProperties(block, 0, 0);
        if (lines)
            *lines = block;
        // A default element, so a property the reader skips shows its default and not the written
        // value.
        Element read;
        int index = 1;
        read.ReadProperties(block, index, {});
        EXPECT_EQ(index, block.size());
        return read;
    }
};

// Quotes are doubled inside a quoted line. A blank at the end survives in a caption of one line
// but is lost from the last of several lines, which the third entry pins down. An entry without a
// body line expects the block to close at once.
TEST_F(PropertyText, text_captions_are_quoted_per_line_and_read_back)
{
    const struct
    {
        const char *caption;
        const char *bodyLine;
        const char *readBack;
    } captions[] = {
        {"it's", "    'it''s'", "it's"},
        {"ends in a blank ", "    'ends in a blank '", "ends in a blank "},
        {"first\r\nsecond ", "    'first'", "first\r\nsecond"},
        {"", nullptr, ""},
    };
    for (const auto &c : captions) {
        SCOPED_TRACE(c.caption);
        TSDText text;
        text.Caption = QString::fromUtf8(c.caption);
        QStringList lines;
        const TSDText read = roundTrip(text, &lines);
        // Stops the test here if the block is too short, since the at calls below need three
        // lines.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.at(0), QStringLiteral("object : TSDText"));
        EXPECT_EQ(lines.at(1), QStringLiteral("  Text = {"));
        EXPECT_EQ(lines.at(2), c.bodyLine ? QString::fromUtf8(c.bodyLine) : QStringLiteral("        }"));
        EXPECT_EQ(read.Caption, QString::fromUtf8(c.readBack));
    }
    // The caption may also stand on the property's own line, without braces. The index starts at 0
    // because this text has no object line.
    TSDText oneLine;
    int index = 0;
    oneLine.ReadProperties(linesOf("  Text = 'abc'\nend"), index, {});
    EXPECT_EQ(oneLine.Caption, QStringLiteral("abc"));
}

TEST_F(PropertyText, text_blocks_carry_font_flags_and_the_extended_link)
{
    TSDTextExt text;
    text.Left = 6;
    text.Top = 204;
    text.Width = 462;
    text.Height = 136;
    text.Font = {QStringLiteral("Tahoma"), 12, 255, {true, true, false, true}};
    text.Alignment = 2;
    text.PageAlign = 3;
    text.WordWrap = true;
    text.EnableOnClick = true;
    text.Tag = 7;
    text.IndexNo = 4;
    QStringList lines;
    const TSDTextExt read = roundTrip(text, &lines);
    // Inches are pixels divided by 96: 6 / 96 = 0.0625 and 204 / 96 = 2.125. The height, 136 / 96,
    // does not end and is written with 15 significant digits.
    for (const char *line : {"  LeftInch = 0.0625", "  TopInch = 2.125", "  WidthInch = 4.8125",
                             "  HeightInch = 1.41666666666667", "  LinkToTable = ''", "  Font.Name = 'Tahoma'"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    }
    // Pins the order of the lines as well as their presence: the link comes before the tag.
    EXPECT_LT(lines.indexOf(QStringLiteral("  LinkToTable = ''")), lines.indexOf(QStringLiteral("  Tag = 7")));
    EXPECT_EQ(read.Font, text.Font);
    EXPECT_EQ(read.Left, 6);
    EXPECT_EQ(read.Height, 136);
    EXPECT_EQ(read.Alignment, 2);
    EXPECT_EQ(read.PageAlign, 3);
    EXPECT_TRUE(read.WordWrap);
    EXPECT_TRUE(read.EnableOnClick);
    EXPECT_EQ(read.Tag, 7);
    EXPECT_EQ(read.IndexNo, 4);

    // A plain text ignores the link; it keeps its font at rest for the hover styling.
    TSDTextExt linked;
    linked.LinkToTable = QStringLiteral("Passengers");
    QStringList block;
    linked.WriteProperties(block, 0, 0);
    TSDText plain;
    int index = 1;
    // Reads a block written by the extended class. The class name is not checked, as reading
    // starts after the object line, and the unknown link must not cause an error.
    plain.ReadProperties(block, index, {});
    EXPECT_EQ(plain.RestingColor, linked.Font.color);
    const TSDTextExt extended = roundTrip(linked);
    EXPECT_EQ(extended.LinkToTable, QStringLiteral("Passengers"));
}

// Inches win over pixels whichever comes first: 1 inch is 96, less a scroll of 40 gives 56. The
// scroll is taken off when the placement's last member is true, so 140 becomes 100, while with
// false 10 stays 10. A comma works as decimal sign: 1,005 inches are 96.48 pixels, rounded to 96,
// and 0.015625 inches are 1.5, rounded to 2.
TEST_F(PropertyText, positions_prefer_inches_and_take_the_designer_scroll_off)
{
    const struct
    {
        const char *block;
        SectionPlacement placement;
        int left;
        int top;
    } cases[] = {
        {"  Left = 10\n  LeftInch = 1\nend", {}, 96, 0},
        {"  LeftInch = 1\n  Left = 10\nend", {40, 0, true}, 56, 0},
        {"  Left = 10\n  Top = 20\nend", {}, 10, 20},
        {"  Left = 140\n  Top = 20\nend", {40, 5, true}, 100, 15},
        {"  LeftInch = 0.0625\nend", {3, 0, true}, 3, 0},
        {"  LeftInch = 1,005\n  TopInch = 0.015625\nend", {}, 96, 2},
        {"  Left = 10\n  Top = 20\nend", {40, 5, false}, 10, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.block);
        TSDShape shape;
        int index = 0;
        shape.ReadProperties(linesOf(c.block), index, c.placement);
        EXPECT_EQ(shape.Left, c.left);
        EXPECT_EQ(shape.Top, c.top);
        // A property that the block does not mention keeps its default.
        EXPECT_EQ(shape.Width, TSDShape().Width);
    }
    TSDShape shape;
    shape.Left = 6;
    QStringList lines;
    // The second argument is added to the left position on writing: 6 + 100 = 106.
    shape.WriteProperties(lines, 100, 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("  Left = 106")));
}

TEST_F(PropertyText, reading_ends_at_end_or_at_the_next_object_line_and_fails_on_bad_numbers)
{
    const QStringList lines = linesOf("object : TSDShape\n  PenWidth = 3\nobject : TSDShape\n  PenWidth = 5\nEND  \nrest");
    TSDShape first;
    int index = 1;
    first.ReadProperties(lines, index, {});
    EXPECT_EQ(first.PenWidth, 3);
    // Without an end, the reader stops on the next object line and does not consume it, so the
    // caller can see that another element starts.
    EXPECT_EQ(index, 2);
    TSDShape second;
    ++index;
    second.ReadProperties(lines, index, {});
    EXPECT_EQ(second.PenWidth, 5);
    EXPECT_EQ(index, 5);

    // A word for a number, a word for inches and a fraction where a whole number is needed must
    // throw, not fall back to a default.
    for (const char *bad : {"  PenWidth = wide\nend", "  LeftInch = one\nend", "  Width = 1.5\nend"}) {
        SCOPED_TRACE(bad);
        TSDShape shape;
        int at = 0;
        EXPECT_THROW(shape.ReadProperties(linesOf(bad), at, {}), ConversionError);
    }
}

TEST_F(PropertyText, shapes_and_progress_bars_do_not_read_pen_mode_or_percent)
{
    // PenMode is set to a value other than the default, otherwise the check that it is not read
    // back would prove nothing.
    TSDShape shape;
    shape.PenMode = 14;
    shape.ShapeType = 5;
    shape.BrushColor = 8421376;
    shape.PenStyle = 2;
    const TSDShape readShape = roundTrip(shape);
    EXPECT_EQ(readShape.PenMode, TSDShape().PenMode);
    EXPECT_EQ(readShape.ShapeType, 5);
    EXPECT_EQ(readShape.BrushColor, 8421376);
    EXPECT_EQ(readShape.PenStyle, 2);

    TSDProgressBar bar;
    bar.Percent = 37;
    bar.ProgressName = QStringLiteral("Paid");
    bar.NumSegments = 4;
    QStringList lines;
    const TSDProgressBar readBar = roundTrip(bar, &lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("  ProgPercent = 37")));
    // The bar's block is expected to hold no inch line for the left edge.
    EXPECT_FALSE(lines.contains(QStringLiteral("  LeftInch = 0")));
    EXPECT_EQ(readBar.Percent, 50) << "a loaded bar shows the percent it is created with";
    EXPECT_EQ(readBar.ProgressName, QStringLiteral("Paid"));
    EXPECT_EQ(readBar.NumSegments, 4);
    EXPECT_EQ(TSDProgressBar().IndexNo, 0);
}

TEST_F(PropertyText, grids_write_each_column_width_and_read_named_headers)
{
    TSDGrid grid;
    // The column count is set first, then one width for each of the three columns.
    grid.SetColumnCount(3);
    grid.ColumnWidths = {40, 50, 60};
    grid.FieldsText = QStringLiteral("Date;Vendor");
    grid.Caption = QStringLiteral("Bookings");
    QStringList lines;
    TSDGrid read = roundTrip(grid, &lines);
    for (const char *line : {"  Columns = 3", "  FieldCount = 3", "  FieldWidth1 = 40", "  FieldWidth2 = 50",
                             "  FieldWidth3 = 60", "  Fields = Date;Vendor"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    }
    EXPECT_EQ(read.ColumnWidths, (QList<int>{40, 50, 60}));
    // Two field names for three columns leave the third header empty.
    EXPECT_EQ(read.ColumnHeaders, (QStringList{QStringLiteral("Date"), QStringLiteral("Vendor"), QString()}));
    int index = 0;
    // The number in the property name counts from 1, so FieldName2 changes the header at index 1.
    read.ReadProperties(linesOf("  FieldName2 = Code\nend"), index, {});
    EXPECT_EQ(read.ColumnHeaders.at(1), QStringLiteral("Code"));
    index = 0;
    // This element still has the three columns read above, so a ninth width has no column and is
    // refused, as is a negative count.
    EXPECT_THROW(read.ReadProperties(linesOf("  FieldWidth9 = 10\nend"), index, {}), ConversionError);
    index = 0;
    EXPECT_THROW(read.ReadProperties(linesOf("  Columns = -1\nend"), index, {}), ConversionError);
}

TEST_F(PropertyText, list_views_write_their_shown_fields_and_mark_them_on_read)
{
    TListViewFieldsStrings fields;
    // The last argument tells whether the field is shown. LASTNAME is not, so it is missing from
    // the written fields and widths, and the count is 2.
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("NAME"), QStringLiteral("Name"), 160, true);
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("SALUTATION"), QStringLiteral("Salutation"), 80, true);
    fields.Add(QStringLiteral("Passengers"), QStringLiteral("LASTNAME"), QStringLiteral("Last"), 90, false);
    fields.SelectedTableName = QStringLiteral("Passengers");
    TSDListView view;
    view.Fields = fields;
    QStringList lines;
    view.WriteProperties(lines, 0, 0);
    for (const char *line : {"  TableName = Passengers", "  FieldCount = 2", "  Fields = NAME,SALUTATION",
                             "  Widths = 160,80"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    }

    TSDListView read;
    // The field list is optional and empty at first, so one has to be put in before its lines can
    // be set.
    read.Fields = TListViewFieldsStrings();
    read.Fields->Lines = fields.Lines;
    int index = 0;
    // Field names may be separated by a blank and may be quoted, unlike the comma list the writer
    // makes.
    read.ReadProperties(linesOf("  TableName = Passengers\n  Fields = LASTNAME \"NAME\"\n  Widths = 70,150\nend"), index,
                        {});
    EXPECT_EQ(read.Fields->SelectedTableName, QStringLiteral("Passengers"));
    // Fields named in the block move to the front in the block's order, get its widths and are
    // marked Y. The unnamed SALUTATION keeps its width of 80 and is marked N.
    EXPECT_EQ(read.Fields->Lines,
              (QStringList{QStringLiteral("Passengers;LASTNAME;Last;70;Y"), QStringLiteral("Passengers;NAME;Name;150;Y"),
                           QStringLiteral("Passengers;SALUTATION;Salutation;80;N")}));

    // With a field list present, two fields and one width do not match and throw. The element
    // after it has no list to apply them to, so the same lines pass and reading goes on to the
    // caption.
    TSDListView short_;
    short_.Fields = fields;
    index = 0;
    EXPECT_THROW(short_.ReadProperties(linesOf("  TableName = Passengers\n  Fields = A,B\n  Widths = 1\nend"), index, {}),
                 ConversionError);
    TSDListView without;
    index = 0;
    without.ReadProperties(linesOf("  TableName = Passengers\n  Fields = A,B\n  Widths = 1\n  Caption = Travelers\nend"),
                           index, {});
    EXPECT_EQ(without.Caption, QStringLiteral("Travelers"));
    // An entry with a blank or a quote is quoted, and a quote inside is doubled; a plain entry
    // stays bare.
    EXPECT_EQ(SectionDesigner::ToCommaText({QStringLiteral("a b"), QStringLiteral("c\"d"), QStringLiteral("e")}),
              QStringLiteral("\"a b\",\"c\"\"d\",e"));
}

TEST_F(PropertyText, rich_text_bodies_are_encoded_and_decoded)
{
    const QByteArray rtf("{\\rtf1}");
    TSDRtfText hex;
    hex.EncodeType = etHex;
    hex.Rtf = rtf;
    QStringList lines;
    const TSDRtfText readHex = roundTrip(hex, &lines);
    // The size counts the 7 decoded bytes, not the 14 hex digits.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Size=7")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    7B5C727466317D")));
    EXPECT_EQ(readHex.Rtf, rtf);
    EXPECT_EQ(readHex.EncodeType, etHex);

    TSDRtfText unencoded;
    unencoded.EncodeType = etNone;
    unencoded.Rtf = rtf;
    const TSDRtfText readNone = roundTrip(unencoded, &lines);
    // An element set to no encoding is still written as Base64, so the stored text differs from
    // the setting.
    EXPECT_TRUE(lines.contains(QStringLiteral("  Encoded = BASE64Encode")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    e1xydGYxfQ==")));
    EXPECT_EQ(readNone.Rtf, rtf);

    // Body lines are joined without their line ends before decoding. Size cuts the result: 3 keeps
    // just the brace, the backslash and the r. Hex text without a size gives nothing, and a body
    // on one line stands between angle brackets.
    const struct
    {
        const char *block;
        const char *rtf;
    } reads[] = {
        {"  Encoded = base64encode\n  Size=3\n  RTFText = {\n    e1xy\n    dGYxfQ==\n        }\nend", "{\\r"},
        {"  Encoded = NO\n  Size=7\n  RTFText = {\n    {\\rtf\n    1}\n        }\nend", "{\\rtf1}"},
        {"  Encoded = HEXEncode\n  RTFText = {\n    7B5C\n        }\nend", ""},
        {"  RTFText = <{\\rtf1}>\nend", "{\\rtf1}"},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.block);
        TSDRtfText read;
        int index = 0;
        read.ReadProperties(linesOf(r.block), index, {});
        EXPECT_EQ(read.Rtf, QByteArray(r.rtf));
    }
}

TEST_F(PropertyText, pictures_write_pixels_as_hex_colours_of_the_fewest_digits)
{
    QImage white(3, 2, QImage::Format_RGB32);
    white.fill(Qt::white);
    TSDImage picture;
    picture.Picture.setBitmap(white);
    QStringList lines;
    picture.WriteProperties(lines, 0, 0, true);
    EXPECT_TRUE(lines.contains(QStringLiteral("  Picture.MaxDigits = 6")));
    // 3 x 2 pixels of six digits make 36 digits.
    EXPECT_TRUE(lines.contains(QStringLiteral("    ") + QString(36, QLatin1Char('F'))));
    TSDImage read;
    int index = 1;
    read.ReadProperties(lines, index, {});
    EXPECT_EQ(read.Picture.type(), itBitmap);
    EXPECT_EQ(read.Picture.image().convertToFormat(QImage::Format_RGB32), white);
    EXPECT_FALSE(read.ShowHint);

    // Ten pixels of six digits make a line of 60; red is 0000FF as a colour number.
    QImage wide(6, 2, QImage::Format_RGB32);
    wide.fill(QColor(0x12, 0x34, 0x56));
    wide.setPixel(5, 1, qRgba(255, 0, 0, 255));
    TSDImage seven;
    seven.Picture.setBitmap(wide);
    // The assignment inside the call empties the list first, so that lines of the earlier picture
    // are not found again.
    seven.WriteProperties(lines = {}, 0, 0, true);
    const int data = int(lines.indexOf(QStringLiteral("  Picture.Data = {")));
    // Output lines do not follow the image's rows: 6 x 2 = 12 pixels are written as ten and then
    // two. The four extra characters are the indent. Digits run blue, green, red, so 12 34 56
    // becomes 563412.
    EXPECT_EQ(lines.at(data + 1).size(), 4 + 60);
    EXPECT_TRUE(lines.at(data + 1).startsWith(QStringLiteral("    563412")));
    EXPECT_EQ(lines.at(data + 2), QStringLiteral("    5634120000FF"));
    TSDImage back;
    index = 1;
    back.ReadProperties(lines, index, {});
    EXPECT_EQ(back.Picture.image().convertToFormat(QImage::Format_RGB32), wide);

    // A size beyond the digits that follow is a damaged design, refused before anything is allocated.
    TSDImage huge;
    index = 0;
    EXPECT_THROW(huge.ReadProperties(linesOf("  Picture.Empty = FALSE\n  Picture.Width = 100000\n"
                                             "  Picture.Height = 100000\n  Picture.Data = {\n    FFFFFF\n"
                                             "        }\nend"),
                                     index, {}),
                 ConversionError);

    TSDImage empty;
    // The last argument decides whether the picture lines are written; with false even the mark
    // for an empty picture is left out.
    empty.WriteProperties(lines = {}, 0, 0, false);
    EXPECT_FALSE(lines.contains(QStringLiteral("  Picture.Empty = TRUE")));
    empty.WriteProperties(lines = {}, 0, 0, true);
    EXPECT_TRUE(lines.contains(QStringLiteral("  Picture.Empty = TRUE")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Picture.MaxDigits = 8")));
}

TEST_F(PropertyText, component_text_names_colours_styles_and_the_rich_text_settings)
{
    TSDShape shape;
    // Colour numbers with a known name are written as that name: 0x808080 as clGray, and
    // 0xFF00000F, a system colour, as clBtnFace.
    shape.BrushColor = 0x808080;
    shape.PenColor = qint32(0xFF00000F);
    shape.ShapeType = 4;
    QStringList lines;
    shape.WriteComponentText(QStringLiteral("SDShape0"), lines);
    EXPECT_EQ(lines.first(), QStringLiteral("object SDShape0: TSDShape"));
    for (const char *line : {"  Brush.Color = clGray", "  Brush.Style = bsSolid", "  Pen.Color = clBtnFace",
                             "  Pen.Mode = pmCopy", "  Pen.Style = psSolid", "  Shape = stEllipse"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    }

    TSDTextExt text;
    text.Caption = QStringLiteral("one\r\ntwo");
    text.Font.styles.bold = true;
    text.PageAlign = 2;
    text.WriteComponentText(QStringLiteral("SDText3"), lines = {});
    // A line break within the caption becomes the character codes 13 and 10, joined to the next
    // quoted part by plus signs.
    for (const char *line : {"  Caption = 'one'", "    +#13+#10+'two'", "  Font.Style = [fsBold]",
                             "  LinkToTable = ''", "  PageAlign = paCenter", "  Font.Height = -11"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    }

    TSDRtfText rich;
    rich.WriteComponentText(QStringLiteral("SDRtfText1"), lines = {});
    const int fixedStart = int(lines.indexOf(QStringLiteral("  Font.Color = clNone")));
    const int fixedEnd = int(lines.indexOf(QStringLiteral("  PaintGrayTable = False")));
    // Both ends belong to the block of fixed settings, hence the + 1. A line added to or dropped
    // from that block changes the count.
    EXPECT_EQ(fixedEnd - fixedStart + 1, 91);
    EXPECT_TRUE(lines.contains(QStringLiteral("  HyperlinkTextAttr.UnderlineColor = clBlue")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  BookmarkTextAttr.UnderlineColor = clGreen")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  InsertPointAttr.UseTextColor = True")));
    EXPECT_EQ(lines.last(), QStringLiteral("end"));
}
