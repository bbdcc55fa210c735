#include "features/templates/client/sections/sectionpicture.h"

#include <QBuffer>

bool SectionPicture::load(TImageType type, const QByteArray &bytes)
{
    if (type <= itUnknown || type > itWIC) {
        clear();
        return true;
    }
    const char *format = nullptr;
    switch (type) {
    case itBitmap:
        format = "BMP";
        break;
    case itIcon:
        format = "ICO";
        break;
    case itJPeg:
        format = "JPG";
        break;
    case itPNG:
        format = "PNG";
        break;
    default:
        break;
    }
    QImage image;
    const bool decoded = image.loadFromData(bytes, format);
    // Qt reads bitmaps and PNG itself; the other readers are plugins a workstation may lack.
    if (!decoded && (type == itBitmap || type == itPNG))
        return false;
    m_type = type;
    m_bytes = bytes;
    m_image = decoded ? image : QImage();
    return true;
}

void SectionPicture::setBitmap(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    m_type = itBitmap;
    m_bytes = bytes;
    m_image = image;
}

void SectionPicture::clear()
{
    *this = SectionPicture();
}
