/*
 * Tells a picture's format from its leading bytes, decodes it through QImageReader under a pixel
 * limit and keeps the stored bytes beside the decoded image. Loading a file finds the type first
 * and passes type and bytes to the same load that takes them from a saved design; saving writes
 * the kept bytes, so nothing is encoded again on the way. A known type with a null image means a
 * picture that is kept but cannot be shown, and the shown image and the size then both come from
 * the placeholder.
 */
#include "features/templates/client/sections/sectionpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace {

// Null, as for itWIC, leaves the choice of reader to the content in decode.
const char *readerFormatOf(TImageType type)
{
    switch (type) {
    case itBitmap:
        return "BMP";
    case itIcon:
        return "ICO";
    case itJPeg:
        return "JPG";
    case itGif:
        return "GIF";
    case itPNG:
        return "PNG";
    default:
        return nullptr;
    }
}

bool startsWith(const QByteArray &bytes, QByteArrayView head)
{
    return bytes.startsWith(head);
}

} // namespace

QImage SectionPicture::decode(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(format == nullptr);
    // The header's size is checked before anything is allocated: a small file may claim a huge picture.
    const QSize claimed = reader.size();
    // The product is taken in 64 bits because 60000 x 60000 no longer fits an int. Exactly 8000 x
    // 5000 still passes. A reader that cannot tell the size beforehand skips this test and is held
    // by the allocation limit below.
    if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > MaxPixels)
        return {};
    // The limit is in megabytes at four bytes a pixel: 160,000,000 / 1,048,576 gives 152, and one
    // more makes up for the fraction cut off.
    reader.setAllocationLimit(int(MaxPixels * 4 / (1024 * 1024)) + 1);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

TImageType SectionPicture::typeOfBytes(const QByteArray &bytes)
{
    if (startsWith(bytes, "BM"))
        return itBitmap;
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return itPNG;
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return itJPeg;
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a"))
        return itGif;
    // The length is given because the signature holds zero bytes: a view made from the bare
    // literal would end at the first one, be empty here and match whatever bytes come in.
    if (startsWith(bytes, QByteArrayView("\x00\x00\x01\x00", 4)))
        return itIcon;
    // An enhanced metafile's header record (type 1) holds " EMF" at offset 40; a placeable metafile opens
    // with its key, a plain one with its header of nine words.
    if ((bytes.size() >= 44 && startsWith(bytes, QByteArrayView("\x01\x00\x00\x00", 4))
         && bytes.mid(40, 4) == " EMF")
        || startsWith(bytes, "\xD7\xCD\xC6\x9A") || startsWith(bytes, QByteArrayView("\x01\x00\x09\x00", 4))
        || startsWith(bytes, QByteArrayView("\x02\x00\x09\x00", 4)))
        return itMetafile;
    // Signatures not listed above are left to Qt, so whether bytes count as itWIC or itUnknown
    // depends on the image plug-ins installed. Empty bytes end as itUnknown.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).isEmpty() ? itUnknown : itWIC;
}

// Placeable and plain metafiles share itMetafile with the enhanced ones, so they get "emf" too;
// itWIC and itUnknown fall to "img".
QString SectionPicture::extensionOf(TImageType type)
{
    switch (type) {
    case itBitmap:
        return QStringLiteral("bmp");
    case itMetafile:
        return QStringLiteral("emf");
    case itIcon:
        return QStringLiteral("ico");
    case itJPeg:
        return QStringLiteral("jpg");
    case itGif:
        return QStringLiteral("gif");
    case itPNG:
        return QStringLiteral("png");
    default:
        return QStringLiteral("img");
    }
}

bool SectionPicture::load(TImageType type, const QByteArray &bytes)
{
    // A type code outside the known range counts as no picture, not as an error: the object ends
    // empty and the caller sees success.
    if (type <= itUnknown || type > itWIC) {
        clear();
        return true;
    }
    // Metafiles are not offered to Qt, so they stay undecoded and show the placeholder.
    const QImage image = type == itMetafile ? QImage() : decode(bytes, readerFormatOf(type));
    // Qt reads bitmaps and PNG itself: bytes that are not one at all are a damaged design. One that is,
    // but too large or broken inside, is kept undecoded, as are formats whose reader a workstation lacks.
    if (image.isNull() && (type == itBitmap || type == itPNG)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!QImageReader(&buffer, readerFormatOf(type)).canRead())
            return false;
    }
    // The members are set only once the bytes are accepted, so a refused load leaves the earlier
    // picture in place.
    m_type = type;
    m_bytes = bytes;
    m_image = image;
    return true;
}

bool SectionPicture::loadFromFile(const QString &fileName, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    const TImageType type = typeOfBytes(bytes);
    if (type == itUnknown) {
        error = QStringLiteral("The file holds no picture format this program reads.");
        return false;
    }
    // Reading into a separate object keeps this picture untouched until the end. When load refuses
    // the bytes it has set nothing, so type and bytes are filled in by hand.
    SectionPicture read;
    if (!read.load(type, bytes)) {
        // A damaged file of a known format is kept as it is: it shows as a placeholder and saves unchanged.
        read.m_type = type;
        read.m_bytes = bytes;
        read.m_image = QImage();
    }
    *this = read;
    return true;
}

bool SectionPicture::saveToFile(const QString &fileName, QString &error) const
{
    // QSaveFile writes to a temporary file that commit puts in place, so an existing file survives
    // when opening, writing or committing fails.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QImage SectionPicture::shownImage() const
{
    if (isEmpty() || !m_image.isNull())
        return m_image;
    QImage placeholder(PlaceholderSize, PlaceholderSize, QImage::Format_RGB32);
    placeholder.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&placeholder);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel outline reaches one pixel past the rectangle's width, so the rectangle is made
    // 99 wide to keep its right and bottom edges inside the 100-pixel image.
    painter.drawRect(placeholder.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(placeholder.rect().topLeft(), placeholder.rect().bottomRight());
    painter.drawLine(placeholder.rect().topRight(), placeholder.rect().bottomLeft());
    return placeholder;
}

// Follows the same cases as shownImage, so that boxes worked out from the size fit the image
// drawn.
QSize SectionPicture::size() const
{
    if (isEmpty())
        return {};
    return m_image.isNull() ? QSize(PlaceholderSize, PlaceholderSize) : m_image.size();
}

void SectionPicture::setBitmap(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // The image shown is the one passed in, not a decode of the new BMP bytes, so MaxPixels plays
    // no part here.
    m_type = itBitmap;
    m_bytes = bytes;
    m_image = image;
}

void SectionPicture::clear()
{
    *this = SectionPicture();
}

// The decoded image is left out because it follows from the bytes; comparing it would only cost
// time.
bool operator==(const SectionPicture &a, const SectionPicture &b)
{
    return a.type() == b.type() && a.bytes() == b.bytes();
}
