#pragma once

#include "features/templates/client/sections/sectionpicture.h"
#include "features/templates/client/sections/tsdelement.h"

/// A picture, or a merge field that names one.
class TSDImage : public TSDElement
{
public:
    TChildControl kind() const override { return ctGraphic; }
    QString className() const override { return QStringLiteral("TSDImage"); }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDImage>(*this); }
    using TSDElement::WriteProperties;
    /// Without pixel data: the binary form stores the picture's bytes after the block.
    void writeProperties(PropertyLines &list, int h, int v) const override { writeBlock(list, h, v, false); }
    /// With pixel data (the text form): the picture's pixels as hexadecimal colours, a rendering for formats
    /// other than a bitmap; the picture itself is left as it is.
    void WriteProperties(QStringList &list, int h, int v, bool pixelData) const
    {
        PropertyLines lines(list);
        writeBlock(lines, h, v, pixelData);
    }
    void WriteComponentText(const QString &name, QStringList &list) const override;

    SectionPicture Picture;
    SectionPicture OriginalPicture;
    QString MergeField;
    bool Proportional = false;
    bool Stretch = true;
    bool ShowHint = true;
    bool IgnorePalette = false;
    bool Monochrome = false;
    int PixelFormat = 6;
    bool Transparent = false;
    int TransparentMode = 0;
    qint32 TransparentColor = clWhite;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
    void afterRead() override;

private:
    void writeBlock(PropertyLines &list, int h, int v, bool pixelData) const;
    void writePixels(PropertyLines &list) const;
    void readPixels(const SectionLines &list, int &index);

    bool m_readEmpty = true;
    int m_readDigits = 8;
    int m_readWidth = 0;
    int m_readHeight = 0;
    QImage m_readBitmap;
};
