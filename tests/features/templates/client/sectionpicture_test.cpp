/*
 * Checks how a section picture is recognised, kept, placed and replaced. The helpers encode a
 * small image in memory and write it to a temporary folder, from which SectionPicture loads it and
 * settles its type. Two tests then put the picture into a TSDImage, save the section to bytes and
 * read those into a second model, comparing the stored file bytes. The last two leave files aside
 * and ask SectionOutput for the picture's place and for the image to show.
 */
#include "features/templates/client/sections/sectionmodel.h"
#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/tsdimage.h"
#include "sectiontestsupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

namespace {

/// A picture of four colours written in a format.
QByteArray written(const char *format)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x60, 0xC0));
    for (int x = 0; x < 8; ++x)
        image.setPixel(x, 2, qRgb(255, 255, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A 1 x 1 GIF: Qt reads GIF but writes none.
const char *const OnePixelGif = "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b";

// The file is closed when it goes out of scope on return, so its bytes are on disk before a caller
// loads the path. The folder must outlive that use, as QTemporaryDir deletes it on destruction.
QString saved(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

using SectionPictureTest = Screen96Test;

TEST_F(SectionPictureTest, each_picture_format_loads_from_its_file_and_round_trips_byte_identical_through_a_saved_section)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QByteArray bytes;
        TImageType type;
        QSize size;
    } formats[] = {
        {"logo.png", written("PNG"), itPNG, {16, 8}},    {"logo.jpg", written("JPG"), itJPeg, {16, 8}},
        {"logo.gif", hexBytes(OnePixelGif), itGif, {1, 1}}, {"logo.ico", written("ICO"), itIcon, {16, 8}},
        {"logo.bmp", written("BMP"), itBitmap, {16, 8}},
    };
    for (const auto &format : formats) {
        SCOPED_TRACE(format.name);
        SectionPicture picture;
        QString error;
        ASSERT_TRUE(picture.loadFromFile(saved(dir, QString::fromLatin1(format.name), format.bytes), error))
            << error.toStdString();
        EXPECT_EQ(picture.type(), format.type);
        EXPECT_EQ(picture.size(), format.size);
        EXPECT_FALSE(picture.image().isNull()) << "the image-formats reader decodes it";

        SectionModel section;
        auto &image = static_cast<TSDImage &>(section.AddElement(ctGraphic));
        image.Picture = picture;
        SectionModel reloaded;
        reloaded.LoadFromBytes(section.SaveToBytes());
        ASSERT_EQ(reloaded.GetSDControlCount(), 1);
        const auto &read = static_cast<const TSDImage &>(*reloaded.GetSDControls(0));
        EXPECT_EQ(read.Picture.type(), format.type);
        // Bytes are compared, not pixels: a JPEG encoded again would differ, so equality shows
        // that the file's own bytes were stored.
        EXPECT_EQ(read.Picture.bytes(), format.bytes);

        const QString copy = dir.filePath(QStringLiteral("copy-") + QString::fromLatin1(format.name));
        ASSERT_TRUE(read.Picture.saveToFile(copy, error)) << error.toStdString();
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), format.bytes);
    }
}

TEST_F(SectionPictureTest, a_picture_that_does_not_decode_or_claims_too_many_pixels_shows_a_placeholder_and_keeps_its_bytes)
{
    QTemporaryDir dir;
    // A bitmap header claiming 100000 x 100000 pixels, a damaged JPEG and an enhanced metafile.
    QByteArray bomb = written("BMP");
    // A BMP holds width and height as little-endian 32-bit numbers at offsets 18 and 22. A0 86 01
    // 00 reads as 0x000186A0, which is 100000.
    bomb.replace(18, 8, hexBytes("A0860100A0860100"));
    // The first 40 bytes still identify a JPEG but hold no image data, so the type is found while
    // decoding fails.
    QByteArray damagedJpeg = written("JPG").left(40);
    // An enhanced metafile starts with record type 1 and has " EMF" at offset 40; the rest of this
    // 88-byte header stays zero.
    QByteArray metafile(88, '\0');
    metafile[0] = 1;
    metafile.replace(40, 4, " EMF");
    const struct
    {
        const char *name;
        QByteArray bytes;
        TImageType type;
    } cases[] = {{"bomb.bmp", bomb, itBitmap}, {"cut.jpg", damagedJpeg, itJPeg}, {"drawing.emf", metafile, itMetafile}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SectionPicture picture;
        QString error;
        // Loading succeeds for these too: it settles the type and keeps the bytes, and the failed
        // decode shows only as a null image().
        ASSERT_TRUE(picture.loadFromFile(saved(dir, QString::fromLatin1(c.name), c.bytes), error))
            << error.toStdString();
        EXPECT_EQ(picture.type(), c.type);
        EXPECT_TRUE(picture.image().isNull());
        EXPECT_EQ(picture.shownImage().size(), QSize(SectionPicture::PlaceholderSize, SectionPicture::PlaceholderSize));
        EXPECT_EQ(picture.bytes(), c.bytes);

        SectionModel section;
        static_cast<TSDImage &>(section.AddElement(ctGraphic)).Picture = picture;
        SectionModel reloaded;
        reloaded.LoadFromBytes(section.SaveToBytes());
        ASSERT_EQ(reloaded.GetSDControlCount(), 1);
        EXPECT_EQ(static_cast<const TSDImage &>(*reloaded.GetSDControls(0)).Picture.bytes(), c.bytes)
            << "saving does not drop a picture it cannot show";
    }
}

TEST_F(SectionPictureTest, a_file_of_no_picture_format_is_refused_and_named)
{
    QTemporaryDir dir;
    SectionPicture picture;
    QString error;
    EXPECT_FALSE(picture.loadFromFile(saved(dir, QStringLiteral("notes.txt"), "plain words"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_FALSE(picture.loadFromFile(dir.filePath(QStringLiteral("missing.png")), error));
}

TEST_F(SectionPictureTest, best_fit_keeps_the_top_left_and_the_pictures_proportions)
{
    TSDImage image;
    image.Left = 10;
    image.Top = 20;
    image.Width = 100;
    image.Height = 100;
    const struct
    {
        bool bestFit;
        QSize picture;
        QRect bounds;
    } cases[] = {
        {true, {200, 100}, {10, 20, 100, 50}},
        {false, {200, 100}, {10, 20, 100, 100}},
        {true, {50, 200}, {10, 20, 25, 100}},
        {true, {0, 0}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bestFit << " " << c.picture.width() << "x" << c.picture.height());
        // Best fit scales by the smaller ratio: 200 x 100 in a 100 x 100 element gives min(0.5, 1)
        // = 0.5, so 100 x 50, and 50 x 200 gives min(2, 0.5) = 0.5, so 25 x 100. Without it the
        // picture takes the element's whole box. An empty picture yields a null rectangle.
        image.Proportional = c.bestFit;
        EXPECT_EQ(SectionOutput::PictureBounds(image, c.picture), c.bounds);
    }
}

TEST_F(SectionPictureTest, a_merge_field_without_an_image_handler_outputs_the_designed_picture)
{
    SectionModel section;
    auto &image = static_cast<TSDImage &>(section.AddElement(ctGraphic));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    image.Picture.setBitmap(red);
    image.OriginalPicture = image.Picture;
    image.MergeField = QStringLiteral("Logo");
    EXPECT_EQ(SectionOutput(section).PictureOf(image).pixel(0, 0), qRgb(255, 0, 0));

    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // The handler gets the merge field's name and the picture to overwrite. It captures blue by
    // reference, so that image must live as long as the handler may be called.
    section.OnProcessImageField = [&blue](const QString &field, SectionPicture &picture) {
        if (field == QLatin1String("Logo"))
            picture.setBitmap(blue);
    };
    EXPECT_EQ(SectionOutput(section).PictureOf(image).pixel(0, 0), qRgb(0, 0, 255));
}
