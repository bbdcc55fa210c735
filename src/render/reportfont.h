#pragma once

#include <QColor>
#include <QFont>
#include <QString>

/// Style bits of a report font.
enum ReportFontStyle : int { NoStyle = 0, BoldStyle = 1, ItalicStyle = 2, UnderlineStyle = 4, StrikeOutStyle = 8 };

/// A font as reports ask for it: name, size in points, colour and style bits.
struct ReportFont
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    QColor color = Qt::black;
    int style = NoStyle;

    bool operator==(const ReportFont &) const = default;

    /// The Qt font of this report font, sized in points.
    QFont qfont() const
    {
        QFont font(name);
        font.setPointSizeF(size > 0 ? size : 10);
        font.setBold(style & BoldStyle);
        font.setItalic(style & ItalicStyle);
        font.setUnderline(style & UnderlineStyle);
        font.setStrikeOut(style & StrikeOutStyle);
        // Widths are added up character by character, so kerning must not change a line's measure.
        font.setKerning(false);
        return font;
    }
};
