#pragma once

#include "features/templates/client/sections/sectionoutput.h"

#include <QByteArray>
#include <QList>

/**
 * A word-processor header or footer written as RTF: each text box a framed paragraph placed in
 * twips from the margins (its font, size, colour, style and alignment), each picture a framed PNG
 * \pict. RtfHeaderFooter() puts a header and a footer group into an RTF document.
 */
class RtfWordSink : public WordSink
{
public:
    void AddTextBox(const WordTextBox &textBox) override { m_texts.append(textBox); }
    void AddPicture(const QImage &picture, const QRectF &box) override { m_pictures.append({picture, box}); }
    bool IsEmpty() const { return m_texts.isEmpty() && m_pictures.isEmpty(); }

    /// The group ("header" or "footer") with the fonts and colours it uses added to the lists; a
    /// font's number is `firstFont` plus its place in `fonts`, a colour's `firstColour` plus its place.
    QByteArray Group(const char *destination, QStringList &fonts, int firstFont, QList<QColor> &colours,
                     int firstColour) const;

private:
    struct Picture
    {
        QImage image;
        QRectF box;
    };
    QList<WordTextBox> m_texts;
    QList<Picture> m_pictures;
};

/// `document` (RTF as RtfCodec writes it) with the header and the footer groups after its tables.
QByteArray RtfHeaderFooter(const QByteArray &document, const RtfWordSink &header, const RtfWordSink &footer);

/// An RTF picture group of the image as PNG, shown at `box` (points).
QByteArray RtfPngPicture(const QImage &image, const QRectF &box);
