/*
 * Checks that a section design survives being stored and loaded, as tagged binary, as text, and
 * through a string, a blob field or a file. The fixture builds one design of eight elements; tests
 * save it from one model, load it into another and compare bytes, text or elements. Hand-written
 * byte sequences pin the binary layout and the way damaged streams fail. List-view definitions
 * live outside the model, which reads and rewrites them through a pointer, so tests that compare
 * them load into a separate host object. The last tests cover element order, layers, the default
 * font and the clipboard text.
 */
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/sectionreaderror.h"
#include "features/templates/client/sections/taggedvaluereader.h"
#include "features/templates/client/sections/taggedvaluewriter.h"
#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "util/iconfirm.h"
#include "sectiontestsupport.h"

#include <QBuffer>
#include <QTemporaryDir>

/// Answers every question the same and keeps what was asked.
class RecordedAnswer : public IConfirm
{
public:
    explicit RecordedAnswer(bool answer) : m_answer(answer) {}
    bool askYesNo(const QString &text) override
    {
        asked << text;
        return m_answer;
    }
    // Errors go to the same list as questions, so an empty list shows that neither was raised.
    void showError(const QString &text) override { asked << text; }
    QStringList asked;

private:
    bool m_answer;
};

/// A design with an element of every kind, each with IndexNo at its place, and the host's list-view definitions.
class SectionStream : public Screen96Test
{
protected:
    void SetUp() override
    {
        Screen96Test::SetUp();
        m_fields.Add(QStringLiteral("Passengers"), QStringLiteral("NAME"), QStringLiteral("Name"), 160, true);
        m_fields.Add(QStringLiteral("Passengers"), QStringLiteral("SALUTATION"), QStringLiteral("Salutation"), 80,
                     true);
        m_fields.Add(QStringLiteral("Passengers"), QStringLiteral("BIRTHDATE"), QStringLiteral("Born"), 72, false);
        // The title itself holds a semicolon and quotes. The definition is stored as the line
        // Cards;CCNO;Card; "No";20;N with the title unescaped, so a reader cannot simply split at
        // every semicolon.
        m_fields.Add(QStringLiteral("Cards"), QStringLiteral("CCNO"), QStringLiteral("Card; \"No\""), 20, false);
    }

    // Adds the shape, text, rich text, grid, list view, progress bar, bitmap and PNG at places 0
    // to 7; tests fetch the two pictures by 6 and 7, so that order must stay. With plainText the
    // text is a ctText, which loads back as ctTextExt. The section is given a pointer to m_fields,
    // which must outlive its use.
    void fillDesign(SectionModel &section, bool plainText)
    {
        section.SetListViewFields(&m_fields);
        auto &shape = static_cast<TSDShape &>(section.AddElement(ctShape));
        place(shape, 6, 204, 462, 136);
        shape.BrushColor = 8421376;
        shape.ShapeType = 2;
        auto &text = static_cast<TSDText &>(section.AddElement(plainText ? ctText : ctTextExt));
        place(text, 256, 10, 200, 18);
        // The euro sign lies outside Latin-1, and the apostrophe is the text form's own quote
        // character, which has to be doubled there.
        text.Caption = QStringLiteral("\u00ABPrimaryPhone\u00BB it's Z\u00FCrich \u20AC\r\nsecond line");
        text.Font.styles.bold = true;
        auto &rich = static_cast<TSDRtfText &>(section.AddElement(ctRtfText));
        place(rich, 10, 40, 300, 60);
        rich.Rtf = QByteArray("{\\rtf1\\ansi Booked {\\b today}}");
        auto &grid = static_cast<TSDGrid &>(section.AddElement(ctGrid));
        place(grid, 10, 120, 300, 80);
        grid.SetColumnCount(2);
        grid.ColumnWidths = {70, 110};
        grid.FieldsText = QStringLiteral("Date;Vendor");
        auto &view = static_cast<TSDListView &>(section.AddElement(ctListView));
        place(view, 320, 120, 300, 80);
        view.Caption = QStringLiteral("Travelers");
        view.Fields->SelectedTableName = QStringLiteral("Passengers");
        auto &bar = static_cast<TSDProgressBar &>(section.AddElement(ctProgressBar));
        place(bar, 10, 300, 200, 16);
        bar.ProgressName = QStringLiteral("Paid");
        auto &bitmap = static_cast<TSDImage &>(section.AddElement(ctGraphic));
        place(bitmap, 500, 10, 40, 30);
        bitmap.Picture.setBitmap(testImage(5, 3));
        auto &png = static_cast<TSDImage &>(section.AddElement(ctGraphic));
        place(png, 560, 10, 40, 30);
        // A failed ASSERT leaves only this helper, not the calling test, and the IndexNo values
        // below would stay unset.
        ASSERT_TRUE(png.Picture.load(itPNG, pngBytes()));
        for (int index = 0; index < section.GetSDControlCount(); ++index)
            section.GetSDControls(index)->IndexNo = index;
        section.DesignScreenWidth = 795;
        section.DesignScreenHeight = 657;
    }

    static void place(TSDElement &element, int left, int top, int width, int height)
    {
        element.Left = left;
        element.Top = top;
        element.Width = width;
        element.Height = height;
    }

    static QImage testImage(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // Colours follow from the coordinates, so a shifted or flipped image is noticed: pixel (2,
        // 1) is 80, 60, 27. Red and green stay within 255 up to a size of 7 x 5.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(40 * x, 60 * y, (x * 7 + y * 13) % 256));
        }
        return image;
    }

    static QByteArray pngBytes()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        testImage(4, 4).save(&buffer, "PNG");
        return bytes;
    }

    static QStringList blockOf(const TSDElement &element)
    {
        QStringList lines;
        element.WriteProperties(lines, 0, 0);
        return lines;
    }

    TListViewFieldsStrings m_fields;
};

TEST_F(SectionStream, an_empty_section_writes_the_eight_empty_kind_blocks_and_the_screen_size)
{
    SectionModel section;
    // Tag 02 marks a one-byte integer, so 02 08 announces eight blocks. Each block here is its
    // kind code and an element count of 0.
    QByteArray expected = hexBytes("02 08");
    for (int kind = 0; kind < 8; ++kind)
        expected += hexBytes("02") + char(kind) + hexBytes("02 00");
    // Two named values follow. Each is a name with tag 06 and a one-byte length (0x11 = 17
    // letters), then a type code, a size and the value.
    expected += hexBytes("02 02");
    expected += hexBytes("06 11") + "DESIGNSCREENWIDTH" + hexBytes("02 03 02 04 02 00");
    expected += hexBytes("06 12") + "DESIGNSCREENHEIGHT" + hexBytes("02 03 02 04 02 00");
    EXPECT_EQ(section.SaveToBytes().toHex(' '), expected.toHex(' '));

    section.DesignScreenWidth = 795;
    const QByteArray sized = section.SaveToBytes();
    // 795 is 0x031B, too large for one signed byte, so it is written with tag 03 and two
    // little-endian bytes, 1B 03. The size before it stays 4 although the integer now takes more
    // bytes.
    EXPECT_TRUE(sized.contains(QByteArray("DESIGNSCREENWIDTH") + hexBytes("02 03 02 04 03 1B 03")));
}

TEST_F(SectionStream, binary_round_trip_keeps_every_element_its_order_and_its_picture_bytes)
{
    SectionModel written;
    fillDesign(written, true);
    // Element order differs from kind order: the reader must restore it from IndexNo.
    written.MoveElement(0, 5);
    const QByteArray bytes = written.SaveToBytes();

    // The host holds the list view's table but not the rest; the saved definitions replace its lines.
    TListViewFieldsStrings host = m_fields;
    host.Lines.removeLast();
    SectionModel read;
    read.SetListViewFields(&host);
    int afterLoad = 0;
    read.OnAfterLoad = [&] { ++afterLoad; };
    read.LoadFromBytes(bytes);
    EXPECT_EQ(afterLoad, 1);
    EXPECT_FALSE(read.IsDamaged());
    ASSERT_EQ(read.GetSDControlCount(), written.GetSDControlCount());
    for (int index = 0; index < read.GetSDControlCount(); ++index) {
        const TSDElement &original = *written.GetSDControls(index);
        const TSDElement &loaded = *read.GetSDControls(index);
        SCOPED_TRACE((original.className() + QString::number(index)).toStdString());
        EXPECT_EQ(loaded.IndexNo, index);
        if (original.kind() == ctText) {
            // A plain text comes back extended.
            EXPECT_EQ(loaded.kind(), ctTextExt);
            EXPECT_EQ(static_cast<const TSDText &>(loaded).Caption, static_cast<const TSDText &>(original).Caption);
            EXPECT_EQ(static_cast<const TSDText &>(loaded).OriginalText,
                      static_cast<const TSDText &>(original).Caption.trimmed());
            continue;
        }
        EXPECT_EQ(blockOf(loaded), blockOf(original));
    }
    // The move shifted only places 0 to 5, so the bitmap and the PNG are still at 6 and 7.
    const auto &bitmap = static_cast<const TSDImage &>(*read.GetSDControls(6));
    const auto &png = static_cast<const TSDImage &>(*read.GetSDControls(7));
    EXPECT_EQ(bitmap.Picture.image().convertToFormat(QImage::Format_RGB32), testImage(5, 3));
    EXPECT_EQ(png.Picture.type(), itPNG);
    EXPECT_EQ(png.Picture.bytes(), pngBytes());
    EXPECT_EQ(png.OriginalPicture.bytes(), pngBytes());
    EXPECT_EQ(host.Lines, m_fields.Lines);
    EXPECT_EQ(read.DesignScreenWidth, 795);
    EXPECT_EQ(read.DesignScreenHeight, 657);
    // Saved again and read back, the design gives the same bytes.
    const QByteArray again = read.SaveToBytes();
    SectionModel reread;
    reread.SetListViewFields(&host);
    reread.LoadFromBytes(again);
    // Compared with again and not with bytes: the plain text came back as ctTextExt, so only a
    // design that has been loaded once is expected to repeat itself.
    EXPECT_EQ(reread.SaveToBytes(), again);
}

TEST_F(SectionStream, text_form_round_trip_through_the_binary_form_gives_the_same_text)
{
    SectionModel written;
    fillDesign(written, false);
    const QStringList text = written.Legacy_SaveToStrings();
    EXPECT_TRUE(text.contains(QStringLiteral("StrValue:LISTVIEWSETTINGS")));
    EXPECT_TRUE(text.contains(QStringLiteral("    'Cards;CCNO;Card; \"No\";20;N'")));

    TListViewFieldsStrings host;
    SectionModel fromText;
    fromText.SetListViewFields(&host);
    fromText.LoadFromString(text.join(QStringLiteral("\r\n")));
    EXPECT_EQ(host.Lines, m_fields.Lines);
    SectionModel fromBinary;
    fromBinary.SetListViewFields(&host);
    fromBinary.LoadFromBytes(fromText.SaveToBytes());
    EXPECT_EQ(fromBinary.Legacy_SaveToStrings(), text);
    const auto &bitmap = static_cast<const TSDImage &>(*fromBinary.GetSDControls(6));
    EXPECT_EQ(bitmap.Picture.image().convertToFormat(QImage::Format_RGB32), testImage(5, 3));
}

TEST_F(SectionStream, scroll_positions_are_added_on_save_and_taken_off_by_a_designer_on_load)
{
    SectionModel written;
    auto &shape = static_cast<TSDShape &>(written.AddElement(ctShape));
    place(shape, 6, 20, 96, 48);
    // Saving adds the scroll offset to the element's place, 6 + 100 = 106, which makes the stored
    // place independent of how far the design was scrolled.
    written.SetScrollPosition(100, 0);
    const QByteArray bytes = written.SaveToBytes();
    EXPECT_TRUE(bytes.contains("  Left = 106\r\n"));

    const struct
    {
        SectionModel::Role role;
        int left;
    } loads[] = {{SectionModel::Role::Designer, 66}, {SectionModel::Role::Viewer, 106}};
    for (const auto &load : loads) {
        // A designer subtracts its own scroll offset, 106 - 40 = 66, while a viewer takes the
        // stored 106 as it is. The width is not shifted in either role.
        SectionModel read(load.role);
        read.SetScrollPosition(40, 0);
        read.LoadFromBytes(bytes);
        ASSERT_EQ(read.GetSDControlCount(), 1);
        EXPECT_EQ(read.GetSDControls(0)->Left, load.left);
        EXPECT_EQ(read.GetSDControls(0)->Width, 96);
    }
}

TEST_F(SectionStream, the_worked_text_example_loads_with_its_definitions_after_the_list_view)
{
    // The list view names its fields before LISTVIEWSETTINGS defines them, so its columns can only
    // be completed once the definitions are read. TSDBitmap and TSDImage both load as ctGraphic,
    // and TSDUnknown is dropped, which leaves five of the six objects.
    const char *example =
        "object : TSDShape\n  PageAlign = 0\n  Tag = 0\n  Left = 6\n  Top = 204\n  Width = 462\n  Height = 136\n"
        "  LeftInch = 0.0625\n  TopInch = 2.125\n  WidthInch = 4.8125\n  HeightInch = 1.41666666666667\n"
        "  ShapeType = 0\n  BrushColor = 8421376\n  BrushStyle = 0\n  PenColor = 0\n  PenMode = 4\n  PenStyle = 0\n"
        "  PenWidth = 1\n  IndexNo = 0\nend\n\n"
        "object : TSDText\n  Text = {\n    '\u00ABPrimaryPhone\u00BB'\n        }\n  Left = 10\n  LeftInch = 1\n"
        "  Top = 30\n  LinkToTable = ''\n  Tag = 0\n  IndexNo = 3\nend\n\n"
        "object : TSDListView\n  Caption = Travelers\n  Left = 20\n  Top = 40\n  TableName = Passengers\n"
        "  FieldCount = 2\n  Fields = SALUTATION,NAME\n  Widths = 80,130\n  IndexNo = 23\nend\n\n"
        "object : TSDBitmap\n  IndexNo = 1\nend\n\nobject : TSDImage\n  IndexNo = 2\nend\n\n"
        "object : TSDUnknown\n  Left = 5\nend\n\n"
        "StrValue:LISTVIEWSETTINGS\n    Rows=3\n    Text={\n    'Passengers;NAME;Name;160;Y'\n"
        "    'Passengers;SALUTATION;Salutation;80;Y'\n    'Passengers;TRAVELERID;It''s the ID;80;N'\n    }\nend\n\n"
        "IntValue:DESIGNSCREENWIDTH\n    Value=795\nend\n\nIntValue:DESIGNSCREENHEIGHT\n    Value=657\nend";
    TListViewFieldsStrings host;
    SectionModel section;
    section.SetListViewFields(&host);
    section.LoadFromBytes(QString::fromUtf8(example).toLatin1());
    EXPECT_EQ(section.DesignScreenWidth, 795);
    EXPECT_EQ(section.DesignScreenHeight, 657);
    EXPECT_EQ(host.Lines.last(), QStringLiteral("Passengers;TRAVELERID;It's the ID;80;N"));
    ASSERT_EQ(section.GetSDControlCount(), 5);
    // Sorted by IndexNo: 0 the shape, 1 and 2 the pictures, 3 the text; the list view's 23 matches no place.
    const TChildControl kinds[] = {ctShape, ctGraphic, ctGraphic, ctTextExt, ctListView};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(section.GetSDControls(index)->kind(), kinds[index]) << index;
    const auto &shape = static_cast<const TSDShape &>(*section.GetSDControls(0));
    EXPECT_EQ(shape.Height, 136);
    EXPECT_EQ(shape.BrushColor, 8421376);
    const auto &text = static_cast<const TSDText &>(*section.GetSDControls(3));
    EXPECT_EQ(text.Caption, QStringLiteral("\u00ABPrimaryPhone\u00BB"));
    // LeftInch wins over Left: 1 inch at 96 pixels per inch is 96, not the 10 also given. Top has
    // no inch value in this object, so its 30 stands.
    EXPECT_EQ(text.Left, 96);
    EXPECT_EQ(text.Top, 30);
    const auto &view = static_cast<const TSDListView &>(*section.GetSDControls(4));
    EXPECT_EQ(view.Caption, QStringLiteral("Travelers"));
    ASSERT_TRUE(view.Fields.has_value());
    EXPECT_EQ(view.Fields->SelectedTableName, QStringLiteral("Passengers"));
    // The list view's own Fields and Widths decide here: SALUTATION precedes NAME, and NAME takes
    // width 130 instead of the 160 in the definitions.
    EXPECT_EQ(view.Fields->Lines.mid(0, 2),
              (QStringList{QStringLiteral("Passengers;SALUTATION;Salutation;80;Y"), QStringLiteral("Passengers;NAME;Name;130;Y")}));
}

TEST_F(SectionStream, a_tab_among_the_first_hundred_bytes_makes_a_text_form_read_as_binary)
{
    // Older programs tell the forms apart by a byte below 10 among the first 100; a TAB is one, so such a
    // text form is refused as a damaged binary design rather than read.
    SectionModel section;
    // The TAB is at index 19, within the first hundred bytes. CR and LF are 13 and 10, so they do
    // not count as below 10.
    EXPECT_THROW(section.LoadFromBytes("object : TSDShape\r\n\tLeft = 6\r\nend\r\n"), SectionReadError);
    EXPECT_TRUE(section.IsDamaged());
    // A hundred spaces move the TAB to index 100, just outside the bytes examined, so the text is
    // read as text. The model also recovers here from the failed load before.
    section.LoadFromBytes(QByteArray(100, ' ') + "\tobject : TSDShape\r\nend\r\n");
    EXPECT_EQ(section.GetSDControlCount(), 1);
}

TEST_F(SectionStream, a_damaged_design_fails_keeps_what_was_read_and_is_saved_back_untouched)
{
    SectionModel written;
    fillDesign(written, false);
    const QByteArray bytes = written.SaveToBytes();
    const qsizetype pngAt = bytes.indexOf(pngBytes());
    ASSERT_GT(pngAt, 0);
    // The size before the PNG's bytes (tag 2 and one byte, or tag 3 and two) grows past the end of the stream.
    const qsizetype sizeAt = quint8(bytes.at(pngAt - 2)) == 2 ? pngAt - 2 : pngAt - 3;
    ASSERT_EQ(quint8(bytes.at(sizeAt)), sizeAt == pngAt - 2 ? 2 : 3);
    const QByteArray longPicture = bytes.left(sizeAt) + hexBytes("04 FF FF FF 7F") + bytes.mid(pngAt);

    // The short cases mostly start with 02 01, one block. A count of FF is -1 as a signed byte, FE
    // blocks are -2, and tag 0C announces 65535 characters where one byte is left. Valid kind
    // codes run from 0 to 7.
    const struct
    {
        const char *name;
        QByteArray bytes;
        // Elements still in the model after the failure: what was read before the fault is kept,
        // not rolled back.
        int elementsKept;
    } damaged[] = {
        {"truncated in the shape", bytes.left(bytes.indexOf("TSDShape") + 20), 3},
        {"picture longer than the stream", longPicture, 1},
        {"kind code above 7", hexBytes("02 01 02 08 02 00"), 0},
        {"negative count", hexBytes("02 01 02 03 02 FF"), 0},
        {"text longer than the stream", hexBytes("02 01 02 03 02 01 0C FF FF 00 00 6F"), 0},
        {"wrong tag for a text", hexBytes("02 01 02 03 02 01 02 05"), 0},
        {"negative block count", hexBytes("02 FE"), 0},
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.name);
        TListViewFieldsStrings host;
        SectionModel section;
        section.SetListViewFields(&host);
        bool loaded = false;
        section.OnAfterLoad = [&] { loaded = true; };
        EXPECT_THROW(section.LoadFromBytes(d.bytes), SectionReadError);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(section.GetSDControlCount(), d.elementsKept);
        EXPECT_TRUE(section.IsDamaged());
        // Until it is changed, a damaged section gives back the loaded bytes and not what its kept
        // elements would write, so saving it loses nothing.
        EXPECT_EQ(section.SaveToBytes(), d.bytes);
        RecordedAnswer keepStored(false);
        // Overwriting with identical bytes needs no question. After MarkModified, saving would
        // replace the stored design by the partial one, so MayOverwrite asks, and the answer no
        // makes it return false.
        EXPECT_TRUE(section.MayOverwrite(keepStored));
        EXPECT_TRUE(keepStored.asked.isEmpty());
        section.MarkModified();
        EXPECT_FALSE(section.MayOverwrite(keepStored));
        EXPECT_EQ(keepStored.asked.size(), 1);
        EXPECT_NE(section.SaveToBytes(), d.bytes);
    }
}

TEST_F(SectionStream, named_values_of_other_types_are_skipped_and_a_stream_may_end_before_them)
{
    SectionModel written;
    written.AddElement(ctShape);
    QByteArray bytes = written.SaveToBytes();
    // The four bytes before the name are the count of named values, 02 02, and the name's tag and
    // length, 06 11. Cutting there ends the stream right after the last block.
    const QByteArray blocksOnly = bytes.left(bytes.indexOf("DESIGNSCREENWIDTH") - 4);
    SectionModel section;
    section.DesignScreenWidth = 640;
    section.LoadFromBytes(blocksOnly);
    EXPECT_EQ(section.GetSDControlCount(), 1);
    EXPECT_EQ(section.DesignScreenWidth, 640);

    QByteArray extra = blocksOnly;
    TaggedValueWriter writer(extra);
    // Four named values follow, each with a name, a type code, a size and the value. To arrive at
    // DESIGNSCREENHEIGHT the reader has to step over the three before it exactly, including BLOB
    // with type 99 and 3 raw bytes.
    writer.writeInteger(4);
    writer.writeString(QStringLiteral("ZOOM"));
    writer.writeInteger(6);
    writer.writeInteger(8);
    writer.writeFloat(1.25);
    writer.writeString(QStringLiteral("BLOB"));
    writer.writeInteger(99);
    writer.writeInteger(3);
    writer.writeRaw("abc");
    writer.writeString(QStringLiteral("SAVED"));
    writer.writeInteger(11);
    writer.writeInteger(8);
    writer.writeDateTime(45000.5);
    writer.writeString(QStringLiteral("DESIGNSCREENHEIGHT"));
    writer.writeInteger(3);
    writer.writeInteger(4);
    writer.writeInteger(657);
    section.LoadFromBytes(extra);
    EXPECT_EQ(section.DesignScreenHeight, 657);
    EXPECT_FALSE(section.IsDamaged());
}

TEST_F(SectionStream, texts_are_read_in_every_tagged_form_and_written_new_as_utf8)
{
    QByteArray stream;
    TaggedValueWriter writer(stream);
    writer.writeString(QStringLiteral("plain"));
    writer.writeString(QString(300, QLatin1Char('x')));
    writer.writeString(QStringLiteral("Z\u00FCrich \u20AC"));
    writer.writeString(QString());
    EXPECT_EQ(quint8(stream.at(0)), 6);
    // "plain" takes 7 bytes: tag 6, a one-byte length and five letters. 300 characters do not fit
    // a one-byte length, so the next text uses tag 12 and a four-byte length.
    EXPECT_EQ(quint8(stream.at(7)), 12);
    // After the first text's 7 bytes come the second's tag and length, 5 bytes, and its 300
    // letters, so the third starts at 312. Its euro sign needs UTF-8, marked by tag 20.
    const qsizetype utf8At = 7 + 5 + 300;
    EXPECT_EQ(quint8(stream.at(utf8At)), 20);
    stream += hexBytes("06 02 80 E9");                 // an old design's Windows-1252 bytes
    stream += hexBytes("12 02 00 00 00 AC 20 3D D8"); // UTF-16: the euro sign and half a surrogate pair
    TaggedValueReader reader(stream);
    EXPECT_EQ(reader.readString(), QStringLiteral("plain"));
    EXPECT_EQ(reader.readString(), QString(300, QLatin1Char('x')));
    EXPECT_EQ(reader.readString(), QStringLiteral("Z\u00FCrich \u20AC"));
    EXPECT_EQ(reader.readString(), QString());
    // In Windows-1252, 80 is the euro sign and E9 an e with an acute accent; read as Latin-1, the
    // first would be a control character.
    EXPECT_EQ(reader.readString(), QStringLiteral("\u20AC\u00E9"));
    EXPECT_EQ(reader.readString(), QString::fromUtf16(u"\u20AC\xD83D"));
    EXPECT_TRUE(reader.atEnd());

    QByteArray numbers;
    TaggedValueWriter numberWriter(numbers);
    for (qint64 value : {0LL, -128LL, 127LL, 128LL, -32769LL, 70000LL})
        numberWriter.writeInteger(value);
    // The writer takes the shortest signed form: 127 fits one byte with tag 02, 128 needs two with
    // tag 03, and -32769 and 70000 (0x00011170) need four with tag 04.
    EXPECT_EQ(numbers.toHex(' '), hexBytes("02 00 02 80 02 7F 03 80 00 04 FF 7F FF FF 04 70 11 01 00").toHex(' '));
}

TEST(SectionExtended, eighty_bit_numbers_decode_and_encode)
{
    // The last two bytes, little-endian, hold the sign and an exponent biased by 16383; the first
    // eight hold a mantissa with its leading 1 written out. For 50.0 the exponent 0x4004 means 2^5
    // = 32 and C8 means 200/128 = 1.5625, and 32 x 1.5625 = 50.
    const struct
    {
        const char *bytes;
        double value;
    } numbers[] = {
        {"00 00 00 00 00 00 00 80 FF 3F", 1.0},   {"00 00 00 00 00 00 00 C0 FF 3F", 1.5},
        {"00 00 00 00 00 00 00 88 00 40", 2.125}, {"00 00 00 00 00 00 00 80 FE BF", -0.5},
        {"00 00 00 00 00 00 00 00 00 00", 0.0},   {"00 00 00 00 00 00 00 C8 04 40", 50.0},
    };
    for (const auto &n : numbers) {
        SCOPED_TRACE(n.bytes);
        EXPECT_DOUBLE_EQ(decodeExtended(hexBytes(n.bytes)), n.value);
        EXPECT_EQ(encodeExtended(n.value).toHex(' '), hexBytes(n.bytes).toHex(' '));
    }
    EXPECT_DOUBLE_EQ(decodeExtended(encodeExtended(0.1)), 0.1);
}

TEST_F(SectionStream, string_field_and_file_entry_points_carry_the_same_design)
{
    SectionModel written;
    fillDesign(written, false);
    const QByteArray bytes = written.SaveToBytes();

    SectionModel fromString;
    fromString.SetListViewFields(&m_fields);
    const QString text = written.SaveToString();
    // The string carries one character per byte of the binary form, so the sizes agree.
    EXPECT_EQ(text.size(), bytes.size());
    fromString.LoadFromString(text);
    EXPECT_EQ(fromString.SaveToBytes(), bytes);

    FieldDefs defs;
    defs.add("HEADER", ftBlob);
    DataSet rows;
    rows.setFieldDefs(defs);
    rows.createDataSet();
    // The blob is written into a row under edit, hence append before SaveToField and post after
    // it.
    rows.append();
    written.SaveToField(rows.fieldByName("HEADER"));
    rows.post();
    SectionModel fromField;
    fromField.SetListViewFields(&m_fields);
    fromField.LoadFromField(rows.fieldByName("HEADER"));
    EXPECT_EQ(fromField.SaveToBytes(), bytes);

    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("header.sec"));
    written.SaveToFile(file);
    SectionModel fromFile;
    fromFile.SetListViewFields(&m_fields);
    fromFile.LoadFromFile(file);
    EXPECT_EQ(fromFile.SaveToBytes(), bytes);
    // A missing file must throw before the model is cleared, as the design loaded earlier is still
    // expected below.
    EXPECT_THROW(fromFile.LoadFromFile(folder.filePath(QStringLiteral("missing.sec"))), Exception);
    EXPECT_EQ(fromFile.GetSDControlCount(), written.GetSDControlCount());
}

TEST_F(SectionStream, an_empty_stream_empties_the_design_and_texts_are_layered_above_the_rest)
{
    SectionModel section;
    section.AddElement(ctShape);
    int loads = 0;
    section.OnAfterLoad = [&] { ++loads; };
    // No bytes at all is a valid, empty design: the shape is removed, OnAfterLoad runs and nothing
    // is thrown.
    section.LoadFromBytes({});
    EXPECT_EQ(section.GetSDControlCount(), 0);
    EXPECT_EQ(loads, 1);

    TSDElement &text = section.AddElement(ctTextExt);
    TSDElement &shape = section.AddElement(ctShape);
    TSDElement &rich = section.AddElement(ctRtfText);
    TSDElement &bar = section.AddElement(ctProgressBar);
    // The list order is text, shape, rich text, bar. The shape and the bar come first in the
    // layers and the texts last, which puts them on top; the text ends above the rich text
    // although it was added earlier.
    const std::vector<TSDElement *> layers = section.LayerOrder();
    EXPECT_EQ(layers, (std::vector<TSDElement *>{&shape, &bar, &rich, &text}));

    // IndexNo 2, 0, 1 in list order end up in that order.
    SectionModel sorted;
    for (int indexNo : {2, 0, 1})
        sorted.AddElement(ctShape).IndexNo = indexNo;
    sorted.SortByIndexNo();
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(sorted.GetSDControls(index)->IndexNo, index);
    EXPECT_EQ(sorted.CountControlsOfKind(ctShape), 3);
    // The second argument counts from 1 and the result is a place counted from 0, so the third
    // shape is at place 2. With no fourth shape the result is -1.
    EXPECT_EQ(sorted.FindControlOfKind(ctShape, 3), 2);
    EXPECT_EQ(sorted.FindControlOfKind(ctShape, 4), -1);

    SectionFont font;
    font.name = QStringLiteral("Tahoma");
    sorted.SetDefaultFont(font);
    font.name = QStringLiteral("Courier");
    EXPECT_EQ(sorted.AddElement(ctGrid).Font.name, QStringLiteral("Tahoma"));
}

TEST_F(SectionStream, the_clipboard_text_takes_the_kinds_in_their_order_and_leaves_progress_bars_out)
{
    SectionModel section;
    // The number in each name is the element's place in this list, so the first shape is 1 and the
    // second 6; 4, the progress bar, is missing below. Both text kinds are written as TSDText.
    for (TChildControl kind : {ctTextExt, ctShape, ctRtfText, ctGraphic, ctProgressBar, ctText, ctShape})
        section.AddElement(kind);
    QStringList heads;
    for (const QString &line : section.ComponentText()) {
        if (line.startsWith(QLatin1String("object ")))
            heads << line;
    }
    EXPECT_EQ(heads, (QStringList{QStringLiteral("object SDShape1: TSDShape"), QStringLiteral("object SDShape6: TSDShape"),
                                  QStringLiteral("object EnhancedImage3: TSDImage"),
                                  QStringLiteral("object SDRtfText2: TSDRtfText"), QStringLiteral("object SDText0: TSDText"),
                                  QStringLiteral("object SDText5: TSDText")}));
}
