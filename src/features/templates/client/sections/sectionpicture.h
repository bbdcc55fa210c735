#pragma once

#include <QByteArray>
#include <QImage>

/// The format codes of a picture's stored bytes.
enum TImageType : int {
    itUnknown = 0,
    itBitmap = 1,
    itMetafile = 2,
    itIcon = 3,
    itJPeg = 4,
    itGif = 5,
    itPNG = 6,
    itWIC = 7,
};

/**
 * A picture as its stored bytes (a BMP, EMF/WMF, ICO, JPEG, GIF or PNG file, or
 * another format's own file), kept exactly, and the image they show where Qt reads them.
 */
class SectionPicture
{
public:
    TImageType type() const { return m_type; }
    const QByteArray &bytes() const { return m_bytes; }
    const QImage &image() const { return m_image; }
    bool isEmpty() const { return m_type == itUnknown; }

    /// Takes the bytes of a format as stored. False when a bitmap or PNG does not decode;
    /// the other formats are kept undecoded where no reader of them is installed.
    bool load(TImageType type, const QByteArray &bytes);
    /// A bitmap of these pixels, stored as a BMP file.
    void setBitmap(const QImage &image);
    void clear();

private:
    TImageType m_type = itUnknown;
    QByteArray m_bytes;
    QImage m_image;
};
