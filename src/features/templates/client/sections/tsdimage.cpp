#include "features/templates/client/sections/tsdimage.h"

using namespace SectionDesigner;

namespace {

/// The colour number of a pixel: red in the low byte.
qint64 colorOf(QRgb pixel)
{
    return qint64(qRed(pixel)) | (qint64(qGreen(pixel)) << 8) | (qint64(qBlue(pixel)) << 16);
}

int hexDigits(qint64 value)
{
    int digits = 1;
    while (value >>= 4)
        ++digits;
    return digits;
}

} // namespace

void TSDImage::writeBlock(PropertyLines &list, int h, int v, bool pixelData) const
{
    beginBlock(list);
    addLine(list, QStringLiteral("IndexNo"), IndexNo);
    addLine(list, QStringLiteral("PageAlign"), PageAlign);
    writePositions(list, h, v);
    addLine(list, QStringLiteral("Tag"), Tag);
    addLine(list, QStringLiteral("MergeField"), MergeField);
    addFlag(list, QStringLiteral("Proportional"), Proportional);
    if (pixelData)
        writePixels(list);
    list.append(QStringLiteral("end"));
}

void TSDImage::writePixels(PropertyLines &list) const
{
    const QImage bitmap = Picture.image().convertToFormat(QImage::Format_RGB32);
    addFlag(list, QStringLiteral("Bitmap.IgnorePalette"), IgnorePalette);
    addFlag(list, QStringLiteral("Bitmap.Monochrome"), Monochrome);
    addLine(list, QStringLiteral("Bitmap.PixelFormat"), PixelFormat);
    addFlag(list, QStringLiteral("Bitmap.Transparent"), Transparent);
    addLine(list, QStringLiteral("Bitmap.TransparentMode"), TransparentMode);
    addLine(list, QStringLiteral("Bitmap.TransparentColor"), TransparentColor);
    addFlag(list, QStringLiteral("Picture.Empty"), bitmap.isNull());
    addLine(list, QStringLiteral("Picture.Width"), bitmap.width());
    addLine(list, QStringLiteral("Picture.Height"), bitmap.height());
    int digits = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            digits = qMax(digits, hexDigits(colorOf(bitmap.pixel(x, y))));
    }
    if (digits == 0)
        digits = 8;
    addLine(list, QStringLiteral("Picture.MaxDigits"), digits);
    addLine(list, QStringLiteral("Picture.Data"), QStringLiteral("{"));
    QString line = QStringLiteral("    ");
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            line += IntToHexDigits(colorOf(bitmap.pixel(x, y)), digits);
            if (line.size() - 4 > 55) {
                list.append(line);
                line = QStringLiteral("    ");
            }
        }
    }
    if (line.size() > 4)
        list.append(line);
    list.append(QStringLiteral("        }"));
}

void TSDImage::readKey(QStringView key, QStringView value, const SectionLines &list, int &index)
{
    ShowHint = false;
    if (isKey(key, "INDEXNO"))
        IndexNo = TextToInt(value);
    else if (isKey(key, "PAGEALIGN"))
        PageAlign = TextToInt(value);
    else if (isKey(key, "TAG"))
        Tag = TextToInt(value);
    else if (isKey(key, "MERGEFIELD"))
        MergeField = value.toString();
    else if (isKey(key, "PROPORTIONAL"))
        Proportional = TextToBool(value);
    else if (isKey(key, "BITMAP.IGNOREPALETTE"))
        IgnorePalette = TextToBool(value);
    else if (isKey(key, "BITMAP.MONOCHROME"))
        Monochrome = TextToBool(value);
    else if (isKey(key, "BITMAP.PIXELFORMAT"))
        PixelFormat = TextToInt(value);
    else if (isKey(key, "BITMAP.TRANSPARENT"))
        Transparent = TextToBool(value);
    else if (isKey(key, "BITMAP.TRANSPARENTMODE"))
        TransparentMode = TextToInt(value);
    else if (isKey(key, "BITMAP.TRANSPARENTCOLOR"))
        TransparentColor = TextToInt(value);
    else if (isKey(key, "PICTURE.EMPTY"))
        m_readEmpty = TextToBool(value);
    else if (isKey(key, "PICTURE.WIDTH") || isKey(key, "PICTURE.HEIGHT")) {
        if (m_readEmpty)
            return;
        const int size = TextToInt(value);
        if (size < 0)
            throw ConversionError(QStringLiteral("'%1' is not a valid picture size").arg(value));
        (isKey(key, "PICTURE.WIDTH") ? m_readWidth : m_readHeight) = size;
    } else if (isKey(key, "PICTURE.MAXDIGITS")) {
        m_readDigits = TextToInt(value);
        if (m_readDigits < 1 || m_readDigits > 8)
            throw ConversionError(QStringLiteral("'%1' is not a valid number of digits").arg(value));
    } else if (isKey(key, "PICTURE.DATA")) {
        readPixels(list, index);
    }
}

void TSDImage::readPixels(const SectionLines &list, int &index)
{
    // Every pixel takes at least one digit of the lines that follow: a larger picture is a damaged
    // design, and nothing is allocated for it.
    qint64 digits = 0;
    for (qsizetype at = index; at < qsizetype(list.size()) && digits < qint64(m_readWidth) * m_readHeight; ++at)
        digits += list[at].size();
    if (qint64(m_readWidth) * m_readHeight > digits)
        throw ConversionError(QStringLiteral("A picture of %1 x %2 pixels holds fewer pixels than that")
                                  .arg(m_readWidth)
                                  .arg(m_readHeight));
    m_readBitmap = QImage(m_readWidth, m_readHeight, QImage::Format_RGB32);
    m_readBitmap.fill(Qt::white);
    int x = 0;
    int y = 0;
    while (index < qsizetype(list.size()) && y < m_readBitmap.height()) {
        QStringView line = list[index++].trimmed();
        const qsizetype brace = line.indexOf(QLatin1Char('}'));
        if (brace >= 0)
            line = line.left(brace).trimmed();
        for (qsizetype at = 0; at < line.size() && y < m_readBitmap.height(); at += m_readDigits) {
            const qint64 color = HexToInt(line.mid(at, m_readDigits));
            m_readBitmap.setPixel(x, y, qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
            if (++x == m_readBitmap.width()) {
                x = 0;
                ++y;
            }
        }
        if (brace >= 0)
            return;
    }
}

void TSDImage::afterRead()
{
    ShowHint = false;
    if (!m_readEmpty && !m_readBitmap.isNull())
        Picture.setBitmap(m_readBitmap);
    OriginalPicture = Picture;
}

void TSDImage::WriteComponentText(const QString &name, QStringList &list) const
{
    list.append(QStringLiteral("object ") + name + QStringLiteral(": TSDImage"));
    writeComponentPosition(list);
    addLine(list, QStringLiteral("Picture.Data"), QStringLiteral("{"));
    list.append(QStringLiteral("    "));
    list.append(QStringLiteral("  }"));
    addFlag(list, QStringLiteral("Stretch"), Stretch);
    list.append(QStringLiteral("end"));
}
