#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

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
 * Pictures are decoded through QImageReader with a size limit: a picture larger than
 * MaxPixels (or one no installed reader knows) keeps its bytes and shows a placeholder.
 */
class SectionPicture
{
public:
    /// The most pixels a picture is decoded with; a larger one is never allocated.
    static constexpr qint64 MaxPixels = 40'000'000;
    /// The size of the placeholder of a picture that is not shown.
    static constexpr int PlaceholderSize = 100;

    TImageType type() const { return m_type; }
    const QByteArray &bytes() const { return m_bytes; }
    /// The decoded picture; null when it was not decoded.
    const QImage &image() const { return m_image; }
    /// What the picture shows: its image, or a grey crossed placeholder when it was not decoded.
    QImage shownImage() const;
    /// The picture's own size in pixels (the placeholder's for one not decoded); empty for no picture.
    QSize size() const;
    bool isEmpty() const { return m_type == itUnknown; }

    /// Takes the bytes of a format as stored. False when the bytes of a bitmap or PNG are not one; a picture
    /// too large or broken inside, and a format without an installed reader, are kept undecoded.
    bool load(TImageType type, const QByteArray &bytes);
    /// Reads a picture file, its format known from its bytes. False with `error` set when the file cannot
    /// be read or holds no picture format; a known format that does not decode is kept with its bytes.
    bool loadFromFile(const QString &fileName, QString &error);
    /// Writes the stored bytes as they are; false with `error` set when the file cannot be written.
    bool saveToFile(const QString &fileName, QString &error) const;
    /// A bitmap of these pixels, stored as a BMP file.
    void setBitmap(const QImage &image);
    void clear();

    /// The format of a picture file's bytes; itUnknown for none Qt or the stored form knows.
    static TImageType typeOfBytes(const QByteArray &bytes);
    /// The file extension of a format ("bmp", "png", ...), without the dot.
    static QString extensionOf(TImageType type);

private:
    /// The picture in the bytes, read through QImageReader within MaxPixels; null when it does not decode.
    static QImage decode(const QByteArray &bytes, const char *format);

    TImageType m_type = itUnknown;
    QByteArray m_bytes;
    QImage m_image;
};

bool operator==(const SectionPicture &a, const SectionPicture &b);
